// The chase level, the track level and the beam boss's own arena of the default content are built on
// a survival set-up (the first corridor's, or the first stage's), but hold only what they play: no
// objective, exit, seal, beacon, shop station or level object of that set-up waits in a level whose
// player never plays it, and the spawner, its points and (in the chase) the corridor's spawner,
// which their kinds need, are still there.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/core/object.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/boss_objective.h"
#include "src/arena/charge_shrine.h"
#include "src/arena/collectible_hunt.h"
#include "src/arena/collectible_token.h"
#include "src/arena/corridor_enemy_spawner.h"
#include "src/arena/crusher_machine.h"
#include "src/arena/game_manager.h"
#include "src/arena/key_checkpoint_zone.h"
#include "src/arena/launcher_console.h"
#include "src/arena/level_exit.h"
#include "src/arena/level_points.h"
#include "src/arena/level_up_shrine.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/arena/player_sequence_object.h"
#include "src/arena/player_zone_effect.h"
#include "src/arena/seal_objective.h"
#include "src/enemy_kinds/stack_burst_zone.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

struct LevelCase {
  const char* scene;
  size_t corridor_spawners;  // the chase's spawner along its whole floor
  size_t exits;              // the chase's exit at the corridor's end, the game manager's sequence
  size_t consoles;           // a crusher and a launcher each, where the level's play reaches them
};

class BuiltOnSetUpLevelTest : public testing::ArenaTest, public ::testing::WithParamInterface<LevelCase> {};

template <class T>
void ExpectNoneOf() {
  EXPECT_TRUE(engine::Object::FindObjectsOfType<T>(true).empty()) << typeid(T).name();
}

template <class... T>
void ExpectNone() {
  (ExpectNoneOf<T>(), ...);
}

TEST_P(BuiltOnSetUpLevelTest, KeepsOnlyWhatItPlaysOfTheSetUpItIsBuiltOn) {
  ASSERT_TRUE(LoadArena(GetParam().scene));
  ExpectNone<LevelExit, ActivationPointsObjective, DestroyTargetsObjective, BossObjective, BeaconDeliveryObjective,
             SealObjective, ChargeShrine, PickupBeaconSpawner, LevelUpShrine, KeyCheckpointZone, CollectibleToken,
             CollectibleHunt, PlayerZoneEffect, StackBurstZone>();
  const LevelPoints& points = *GameState::level_points;
  EXPECT_FALSE(points.exit_objective || points.activation_objective || points.destroy_objective ||
               points.boss_objective || points.mode11_objective || points.mode_effect_object);
  EXPECT_TRUE(points.shop_stations.empty()) << "no shop station of the set-up";
  // The only way out is the level's own.
  const auto exits = engine::Object::FindObjectsOfType<PlayerSequenceObject>(true);
  ASSERT_EQ(exits.size(), GetParam().exits);
  for (const auto& exit : exits) EXPECT_EQ(exit, GameState::game_manager->sequence_object);
  // What the level's kinds need stays.
  EXPECT_FALSE(spawner->spawn_points.empty());
  EXPECT_FALSE(points.guardian_points.empty());
  EXPECT_FALSE(points.drop_spot_points.empty());
  EXPECT_EQ(engine::Object::FindObjectsOfType<CorridorEnemySpawner>(true).size(), GetParam().corridor_spawners);
  EXPECT_EQ(engine::Object::FindObjectsOfType<CrusherMachine>(true).size(), GetParam().consoles);
  EXPECT_EQ(engine::Object::FindObjectsOfType<LauncherConsole>(true).size(), GetParam().consoles);
}

// The chase plays modes 3 and 6, the track modes 4 and 7; the beam boss's arena holds on its own the
// fight that ends the track. The track's cart carries the player away from where the first stage's
// consoles stand, by a gate and a wall that the track does not have.
INSTANTIATE_TEST_SUITE_P(Levels, BuiltOnSetUpLevelTest,
                         ::testing::Values(LevelCase{"boss_corridor_01", 1, 1, 1}, LevelCase{"track_01", 0, 0, 0},
                                           LevelCase{"beam_boss_01", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game
