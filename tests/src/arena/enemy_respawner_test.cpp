// The respawner on a default arena: its slot is filled on the first frame, stays as it is while its
// enemy lives or lies dead, and is filled again its delay after the pool parked the body.
#include <gtest/gtest.h>

#include "src/arena/enemy_respawner.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class EnemyRespawnerTest : public testing::ArenaTest {};

TEST_F(EnemyRespawnerTest, AnEmptiedSlotFillsAgainItsDelayAfterThePoolParkedItsEnemy) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->spawn_timer = -1e9f;  // no timed spawns
  auto holder = MakeObject("respawner");
  holder->SetActive(false);
  auto point = MakeObject("point");
  point->transform()->set_position({6, 0, 12});
  Ref<EnemyRespawner> respawner = holder->AddComponent<EnemyRespawner>();
  respawner->respawn_delay = 2;
  respawner->active = true;
  respawner->slots.push_back(RespawnSlot{48, point->transform(), {}, 0});
  holder->SetActive(true);  // wakes with the level's enemy manager

  Step();
  const Ref<Enemy> first = respawner->slots[0].enemy;
  ASSERT_TRUE(first) << "an empty slot fills on the first frame";
  EXPECT_EQ(first->kind_id, 48);
  EXPECT_NEAR((first->root->position() - point->transform()->position()).magnitude(), 0, 0.5f);
  // The pool hands out the same body again: a new life shows in its spawn id.
  const int first_life = first->spawn_id;
  auto life = [&] { return respawner->slots[0].enemy ? respawner->slots[0].enemy->spawn_id : -1; };
  Step(60);
  EXPECT_EQ(life(), first_life) << "a live enemy holds its slot";

  HitInfo kill;
  kill.damage = 1e9f;
  first->main_hitbox->TakeHit(kill);
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return !first->game_object()->active_self(); })) << "its body is parked";
  EXPECT_EQ(life(), first_life) << "not refilled while the body lay";
  Step(60 * 2 - 5);
  EXPECT_EQ(life(), first_life) << "the delay runs from the parking";
  Step(10);
  EXPECT_GT(life(), first_life) << "a new life in the slot";
  EXPECT_TRUE(respawner->slots[0].enemy->is_alive);
}

}  // namespace
}  // namespace game
