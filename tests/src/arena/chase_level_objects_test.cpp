// The chase level of the default content is built on the first corridor's set-up, but holds only
// what the chase plays: no objective, exit, seal, beacon, shop station or level object of the
// corridor waits at its start for a player who is carried away from it, and the spawner, its points
// and the corridor's spawner, which its kinds need, are still there.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/core/object.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/boss_objective.h"
#include "src/arena/charge_shrine.h"
#include "src/arena/collectible_token.h"
#include "src/arena/corridor_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/key_checkpoint_zone.h"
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

using ChaseLevelObjectsTest = testing::ArenaTest;

template <class T>
void ExpectNoneOf() {
  EXPECT_TRUE(engine::Object::FindObjectsOfType<T>(true).empty()) << typeid(T).name();
}

template <class... T>
void ExpectNone() {
  (ExpectNoneOf<T>(), ...);
}

TEST_F(ChaseLevelObjectsTest, TheChaseKeepsOnlyWhatItPlaysOfTheCorridorItIsBuiltOn) {
  ASSERT_TRUE(LoadArena("boss_corridor_01"));
  ExpectNone<LevelExit, ActivationPointsObjective, DestroyTargetsObjective, BossObjective, BeaconDeliveryObjective,
             SealObjective, ChargeShrine, PickupBeaconSpawner, LevelUpShrine, KeyCheckpointZone, CollectibleToken,
             PlayerZoneEffect, StackBurstZone>();
  const LevelPoints& points = *GameState::level_points;
  EXPECT_FALSE(points.exit_objective || points.activation_objective || points.destroy_objective ||
               points.boss_objective || points.mode11_objective || points.mode_effect_object);
  EXPECT_TRUE(points.shop_stations.empty()) << "no shop station behind the start";
  // The only way out is the corridor's own exit.
  const auto exits = engine::Object::FindObjectsOfType<PlayerSequenceObject>(true);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0], GameState::game_manager->sequence_object);
  // What the corridor's kinds need stays.
  EXPECT_FALSE(spawner->spawn_points.empty());
  EXPECT_FALSE(points.guardian_points.empty());
  EXPECT_FALSE(points.drop_spot_points.empty());
  EXPECT_EQ(engine::Object::FindObjectsOfType<CorridorEnemySpawner>(true).size(), 1u);
}

}  // namespace
}  // namespace game
