// The contact zones that weapon prefabs carry, in a default arena: the stream's reach burns an enemy
// standing in the running stream and lets go of it when the stream stops.
#include <gtest/gtest.h>

#include "src/enemies/enemy.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/stream_weapon.h"
#include "src/weapons/trigger_hit_zones.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class WeaponZonesTest : public testing::KindArenaTest {
 protected:
  // The intro's end shows the view, and with it the view models the weapons' zones hang on.
  bool LoadShownArena() {
    if (!LoadQuietArena()) return false;
    if (player->camera) player->camera->game_object()->SetActive(true);
    return true;
  }
};

TEST_F(WeaponZonesTest, TheStreamsReachBurnsAnEnemyInTheRunningStreamUntilItStops) {
  ASSERT_TRUE(LoadShownArena());
  const Ref<WeaponBase> held = Hold(15, 0);
  auto* stream = dynamic_cast<StreamWeapon*>(held.get());
  ASSERT_NE(stream, nullptr) << "weapon 15 plays the stream";
  ASSERT_TRUE(stream->reach_zone) << "the content's stream carries its reach";
  EXPECT_FALSE(stream->reach_zone->active_self()) << "no stream, no reach";
  const Ref<Enemy> enemy = EnemyAt(4.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  Step(2);
  player->input->fire_a_held = false;  // tapped: the stream runs
  bool burning = false;
  for (int f = 0; f < 60 && !burning; ++f) {
    KeepPlaying();
    AimAt(*enemy);
    stream->Fire(false);
    Step();
    burning = stream->reach_zone->active_self() && enemy->continuous_damage_rate > 0.0f;
  }
  ASSERT_TRUE(burning) << "the enemy in the stream burns";
  stream->OnFiringStopped();
  Step(2);
  EXPECT_FALSE(stream->reach_zone->active_self());
  EXPECT_EQ(enemy->continuous_damage_rate, 0.0f) << "the stopped stream let go of it";
}

}  // namespace
}  // namespace game
