// Variant A's corridor on the real content: its enemies move themselves, held within the corridor's
// band; the boss zone calls up the multi-part boss, which floats ahead of the player; its parts fire
// weaving and falling shots, the falling ones land as patches that burn a player standing in them,
// and the last part's fall ends the encounter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/render/material.h"
#include "src/arena/game_manager.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemies/enemy_spawn_trigger.h"
#include "src/enemies/part_boss_group.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class CorridorScenarioTest : public testing::ArenaTest {
 protected:
  // Loads the corridor and walks the player north into the boss zone, which calls the boss up.
  bool Load(int seed = 5) {
    if (!LoadArena("corridor_01", seed)) return false;
    group = GameState::game_manager ? GameState::game_manager->part_boss_group : Ref<PartBossGroup>{};
    if (!group || !player->hud || !player->hud->bossBar) return false;
    EXPECT_FALSE(group->game_object()->active_self()) << "hidden until called";
    EXPECT_FALSE(BarShown());
    Ref<EnemySpawnTrigger> call;
    for (const Ref<EnemySpawnTrigger>& zone : engine::Object::FindObjectsOfType<EnemySpawnTrigger>())
      if (zone->game_object()->name() == "BossCall") call = zone;
    if (!call) return false;
    const float z = call->transform()->position().z;
    for (const float at : {z - 6, z}) {
      player->transform()->set_position({0, player->transform()->position().y, at});
      Step(3);
    }
    return group->game_object()->active_self();
  }
  float Ahead() const { return group->transform()->position().z - player->transform()->position().z; }
  Enemy& Part(int i) const { return *group->parts[static_cast<std::size_t>(i)]->owner; }
  bool BarShown() const { return player->hud->bossBar->active_self(); }
  // The run goes on: the player is kept alive and out of the level-up screens.
  void Live() {
    player->health = 100;
    if (player->paused) player->Resume();
  }

  Ref<PartBossGroup> group;
};

TEST_F(CorridorScenarioTest, TheFormationFloatsAheadAndItsPartsFireWeavingShotsAndFallingPatches) {
  ASSERT_TRUE(Load());
  EXPECT_FALSE(enemies->is_variant_b) << "variant A's own manager: no agents";
  ASSERT_EQ(group->parts.size(), 7u);
  int registered = 0;
  for (const Ref<Enemy>& e : enemies->live_enemies) registered += e && e->kind_id == PartBossGroup::kBossKind;
  EXPECT_EQ(registered, 7);
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(group->max_health_sum, 7 * Part(0).max_health);

  bool weaved = false;
  Ref<PuddleProjectile> patch;
  float nearest = 1e9f, farthest = 0;
  bool chased = false;
  for (int f = 0; f < 60 * 15 && !(weaved && patch && chased); ++f) {
    Step();
    Live();
    nearest = std::fmin(nearest, Ahead());
    farthest = std::fmax(farthest, Ahead());
    EXPECT_FLOAT_EQ(group->transform()->position().y, 6);
    for (const Ref<WaveProjectile>& w : engine::Object::FindObjectsOfType<WaveProjectile>()) {
      // Off its launch line by the swing.
      const Vector3 line = w->launch_origin + w->launch_rotation * Vector3{0, 0, w->travelled};
      weaved = weaved || (w->transform()->position() - line).magnitude() > 1.0f;
    }
    for (const Ref<PuddleProjectile>& p : engine::Object::FindObjectsOfType<PuddleProjectile>())
      if (p->landed && !patch) patch = p;
    // The corridor's enemies come straight at him without agents, within the band.
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (!e || !e->is_alive || !e->game_object()->active_self() || e->kind_id == PartBossGroup::kBossKind) continue;
      EXPECT_FALSE(e->agent);
      EXPECT_LE(std::fabs(e->transform()->position().x), 13.0f + 1e-3f);
      const Vector3 d = e->transform()->position() - player->transform()->position();
      chased = chased || Vector3{d.x, 0, d.z}.magnitude() < 3.0f;
    }
  }
  EXPECT_GE(nearest, 10.0f);
  EXPECT_LE(farthest, 45.0f) << "a standing player sees it settle some 44 m ahead";
  EXPECT_TRUE(weaved) << "the outer parts' shots weave";
  EXPECT_TRUE(chased) << "an enemy reached him";
  ASSERT_TRUE(patch) << "a falling shot landed";
  EXPECT_NEAR(patch->patch->position().y, 0.0f, 0.05f) << "on the floor";
  EXPECT_FALSE(patch->flight_visual->active_self());
  EXPECT_TRUE(patch->patch_visual->active_self());

  // Alone with the patch (the parts hold their fire, the other enemies are gone), he stands beside
  // it unharmed, then in it, where it burns him by its damage per second.
  for (int i = 0; i < 7; ++i) Part(i).projectile_kind = 3;
  for (const Ref<WaveProjectile>& w : engine::Object::FindObjectsOfType<WaveProjectile>()) enemies->ReleaseProjectile(w);
  for (const Ref<Enemy>& e : enemies->live_enemies)
    if (e && e->kind_id != PartBossGroup::kBossKind) e->game_object()->SetActive(false);
  spawner->set_enabled(false);
  patch->remaining_life = patch->lifetime;
  const Vector3 spot = patch->patch->position();
  auto stand_at = [&](Vector3 at) { player->transform()->set_position(Vector3{at.x, player->transform()->position().y, at.z}); };
  stand_at(spot + Vector3{4, 0, 0});
  player->health = 100;
  Step(30);
  EXPECT_FLOAT_EQ(player->health, 100) << "beside the patch";
  stand_at(spot);
  Step(60);
  EXPECT_NEAR(100 - player->health, patch->damage, patch->damage * 0.2f) << "one second in it";
}

TEST_F(CorridorScenarioTest, TheLastPartsFallClosesTheBarAndMarksTheProfile) {
  ASSERT_TRUE(Load());
  GameState::part_boss_defeated = false;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(BarShown()) << "before part " << i;
    Enemy& part = Part(i);
    HitInfo hit;
    hit.damage = part.health + 1;
    part.main_hitbox->TakeHit(hit);
    Step();
    Live();
    EXPECT_FALSE(part.is_alive);
    EXPECT_EQ(group->parts_remaining, 6 - i);
  }
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(GameState::part_boss_defeated);
  EXPECT_EQ(GameState::stats.kills_by_kind[PartBossGroup::kBossKind], 7);
}

// The late parts dissolve at their deaths (the early ones go dark): the dissolve plays to its end.
TEST_F(CorridorScenarioTest, ALatePartsDeathDissolvesItsBodyToTheEnd) {
  ASSERT_TRUE(Load());
  const Ref<BossVisualHooks> hooks = group->parts[3];
  Enemy& part = Part(3);
  HitInfo hit;
  hit.damage = part.health + 1;
  part.main_hitbox->TakeHit(hit);
  for (int f = 0; f < 60 * 3 && hooks->dissolve_progress < 1.0f; ++f) {
    Step();
    Live();
  }
  EXPECT_FLOAT_EQ(hooks->dissolve_progress, 1.0f);
  EXPECT_FLOAT_EQ(part.body_renderer->material()->GetFloat(BossVisualHooks::kDissolveAmount), 1.0f);
}

}  // namespace
}  // namespace game
