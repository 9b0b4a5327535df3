// The default levels' objects, each measured alone with the spawner off: the second arena's launch
// pad, mine and aura on the enemies that come to them, the corridor's death front, and the rail
// level's cart routed by a guard's death into the boss gate, which takes the player over and hands
// him back.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "src/arena/boss_gate.h"
#include "src/arena/enemy_damage_volumes.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_pads.h"
#include "src/arena/player_hazard_volumes.h"
#include "src/arena/rail_cart.h"
#include "src/arena/rail_junction.h"
#include "src/arena/staged_structure.h"
#include "src/enemies/boss_encounter.h"
#include "src/hud/game_hud.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

constexpr int kMeleeKind = 48;

template <class T>
Ref<T> Only() {
  const auto found = engine::Object::FindObjectsOfType<T>();
  return found.size() == 1 ? found[0] : Ref<T>{};
}

class LevelScenarioTest : public testing::LevelObjectTest {
 protected:
  // The player holds his fire: what hurts the enemies is the level object alone.
  bool LoadLevel(const std::string& scene) {
    if (!LoadQuietArena(scene)) return false;
    player->firing_locked = true;
    return true;
  }
  void Kill(Enemy& e) {
    HitInfo hit;
    hit.damage = e.health * 10;
    e.GetComponent<EnemyHitbox>()->TakeHit(hit);
  }
};

TEST_F(LevelScenarioTest, TheSecondArenasLaunchPadLandsAPlayerWhoStepsOnItInTheNorthWest) {
  ASSERT_TRUE(LoadLevel("stage_02"));
  Ref<ArcLaunchPad> pad = Only<ArcLaunchPad>();
  ASSERT_TRUE(pad);
  PlaceAt(pad->transform()->position() - Vector3{0, 0.5f, 0});
  ASSERT_TRUE(StepUntil(10, [&] { return player->movement_mode == 2; }));
  ASSERT_TRUE(StepUntil(240, [&] { return player->movement_mode == 0; }));
  const Vector3 p = player->transform()->position();
  const Vector3 l = pad->landing->position();
  EXPECT_LT(Vector3(p.x - l.x, 0, p.z - l.z).magnitude(), 2.0f);
  EXPECT_GT(pad->cooldown, 0.0f);
}

// The vent's beat brings its pulse up every four seconds: a player standing in it is hurt once a
// beat, however long he stays.
TEST_F(LevelScenarioTest, TheSecondArenasVentHurtsAPlayerStandingInItOncePerBeat) {
  ASSERT_TRUE(LoadLevel("stage_02"));
  Ref<HazardPulse> pulse;  // the vent's, not the crusher slab's
  for (const Ref<HazardPulse>& p : engine::Object::FindObjectsOfType<HazardPulse>(true))
    if (p->game_object()->name() == "Pulse") pulse = p;
  ASSERT_TRUE(pulse);
  PlaceAt(pulse->transform()->position() - Vector3{0, 0.5f, 0});
  player->health = 100;
  Step(2);
  const float start = player->health;
  Step(8 * 60);
  EXPECT_NEAR(start - player->health, 2 * pulse->damage, 1e-3f) << "two beats";
}

TEST_F(LevelScenarioTest, TheSecondArenasTouchMineAndAuraHurtTheEnemiesThatComeToThem) {
  ASSERT_TRUE(LoadLevel("stage_02"));
  PlaceAt({0, 0, -20});
  Ref<EnemyMine> mine;
  for (const Ref<EnemyMine>& m : engine::Object::FindObjectsOfType<EnemyMine>())
    if (!m->fire_on_enable) mine = m;
  ASSERT_TRUE(mine);
  const Vector3 at = mine->transform()->position();
  Ref<Enemy> on_mine = enemies->SpawnEnemy(kMeleeKind, {at.x, 0, at.z}, true, true, 200, true);
  ASSERT_TRUE(on_mine);
  ASSERT_TRUE(StepUntil(10, [&] { return !mine->game_object()->active_self(); })) << "set off by the enemy";
  EXPECT_NEAR(200 - on_mine->health, mine->damage, mine->damage * 0.05f);

  Ref<EnemyDamageAura> aura = Only<EnemyDamageAura>();
  ASSERT_TRUE(aura);
  const Vector3 centre = aura->transform()->position();
  Ref<Enemy> in_aura = enemies->SpawnEnemy(kMeleeKind, {centre.x, 0, centre.z}, true, true, 200, true);
  Step(30);
  EXPECT_NEAR(200 - in_aura->health, aura->damage_per_second * 0.5f, aura->damage_per_second * 0.1f)
      << "half a second in the aura";
}

TEST_F(LevelScenarioTest, TheCorridorsDeathFrontHurtsOnlyBehindIt) {
  ASSERT_TRUE(LoadLevel("corridor_01"));
  const float start = player->health;
  Step(60);
  EXPECT_FLOAT_EQ(player->health, start) << "the start is in front of it";
  PlaceAt({0, 0, -39.6f});
  Step(2);
  EXPECT_LT(player->health, start);
}

// A player standing still on the second arena's shuttle deck, or in the rail level's cart, is carried
// with it: his ground position follows the ride's.
TEST_F(LevelScenarioTest, ThePlayerRidesTheShuttleAndTheCart) {
  struct Case {
    const char* scene;
    const char* ride;  // the ridden object, its ride zone's trigger
  };
  for (const Case& c : {Case{"stage_02", "Deck"}, Case{"track_01", "Cart"}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(LoadLevel(c.scene));
    Ref<RideZone> zone;
    for (const Ref<RideZone>& z : engine::Object::FindObjectsOfType<RideZone>())
      if (z->game_object()->name() == c.ride) zone = z;
    ASSERT_TRUE(zone && zone->ridden);
    const Ref<engine::Transform> ride = zone->ridden;
    PlaceAt({ride->position().x, 0, ride->position().z});
    player->input->move = {0, 0};
    Step(2);
    const Vector3 ride_from = ride->position();
    const Vector3 from = player->transform()->position();
    const auto ground = [](Vector3 v) { return Vector3(v.x, 0, v.z).magnitude(); };
    ASSERT_TRUE(StepUntil(300, [&] { return ground(ride->position() - ride_from) > 2.0f; })) << "the ride moves";
    const Vector3 moved = ride->position() - ride_from;
    const Vector3 carried = player->transform()->position() - from;
    // The ride moves after the player in the frame: he follows a frame behind it.
    EXPECT_NEAR(carried.x, moved.x, 0.25f);
    EXPECT_NEAR(carried.z, moved.z, 0.25f);
  }
}

class TrackTest : public LevelScenarioTest {
 protected:
  bool LoadTrack() {
    if (!LoadLevel("track_01")) return false;
    cart = Only<RailCart>();
    junction = Only<RailJunction>();
    gate = Only<BossGate>();
    return cart && junction && gate;
  }
  Ref<RailCart> cart;
  Ref<RailJunction> junction;
  Ref<BossGate> gate;
};

// The right guard's death chooses the right route, the left structure's destruction closes the
// junction on it, and the cart arriving later turns right into it.
TEST_F(TrackTest, AGuardsDeathRoutesTheCartThroughTheJunction) {
  ASSERT_TRUE(LoadTrack());
  ASSERT_FALSE(GameState::IsVariantB());
  GameState::game_manager->cart_speed = 30;
  Kill(*junction->guard_right);
  Step();
  Kill(*junction->structure_left->core);
  ASSERT_TRUE(StepUntil(10, [&] { return junction->decided; }));
  EXPECT_FALSE(junction->blocker_right->game_object()->active_self());
  EXPECT_TRUE(junction->blocker_left->game_object()->active_self());
  ASSERT_TRUE(StepUntil(400, [&] { return cart->turning; }));
  ASSERT_TRUE(StepUntil(300, [&] { return !cart->turning; }));
  EXPECT_FLOAT_EQ(cart->yaw, RailJunction::kBranchAngle);
  EXPECT_GT(cart->transform()->position().x, 20.0f) << "in the right branch";
}

TEST_F(TrackTest, TheCartsArrivalShutsTheBossGateWhichTakesThePlayerInAndHandsHimBack) {
  ASSERT_TRUE(LoadTrack());
  GameState::game_manager->cart_speed = 30;
  ASSERT_TRUE(StepUntil(1200, [&] { return GameState::game_manager->cart_speed == 0.0f; })) << "stopped at the gate";
  EXPECT_TRUE(gate->structure->destroyed);
  Step(2);
  EXPECT_TRUE(gate->closed);
  EXPECT_FALSE(gate->gate_object->game_object()->active_self());

  // The player walks up to the gate's wall and is taken in.
  PlaceAt({0, 0, gate->transform()->position().z - 1});
  ASSERT_TRUE(StepUntil(10, [&] { return gate->entered; }));
  EXPECT_TRUE(player->controls_locked && player->look_locked && player->firing_locked);
  EXPECT_FALSE(player->hud->hudGroupRoot->active_self());
  ASSERT_TRUE(StepUntil(300, [&] { return gate->started; })) << "pulled out of the gate's volume";
  EXPECT_GT(player->transform()->position().z, gate->transform()->position().z);
  EXPECT_FALSE(player->controls_locked || player->look_locked);
  EXPECT_TRUE(player->hud->hudGroupRoot->active_self());
  EXPECT_TRUE(gate->gate_object->game_object()->active_self());
  // Handed back before the beam boss: its bar is up and its fight has begun.
  const auto* boss = dynamic_cast<const BossEncounter*>(gate->boss.get());  // the gate holds it by its view
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->fight_started);
  EXPECT_LT(player->transform()->position().z, boss->transform()->position().z) << "before the boss";
}

// At the boss's feet through its firing windows: whatever hurts the player there is a beam of the
// boss, counted for its body; no floor under it burns with the beams.
TEST_F(TrackTest, OnlyTheBossesBeamsHurtAPlayerStandingUnderIt) {
  ASSERT_TRUE(LoadTrack());
  GameState::game_manager->cart_speed = 30;
  ASSERT_TRUE(StepUntil(1200, [&] { return GameState::game_manager->cart_speed == 0.0f; }));
  Step(2);
  PlaceAt({0, 0, gate->transform()->position().z - 1});
  ASSERT_TRUE(StepUntil(300, [&] { return gate->started; }));
  const auto* boss = dynamic_cast<const BossEncounter*>(gate->boss.get());
  ASSERT_TRUE(boss && boss->fight_started);
  const Vector3 feet = boss->transform()->position() + Vector3{6, 0, -4};
  PlayerController::damage_taken_by_hazard.clear();
  int firing_frames = 0;
  for (int f = 0; f < 60 * 30; ++f) {
    PlaceAt({feet.x, 0, feet.z});
    Step();
    player->health = 100;
    if (player->paused) player->Resume();
    firing_frames += boss->firing;
  }
  ASSERT_GT(firing_frames, 60) << "the beams fired while he stood there";
  double hazards = 0;
  for (const auto& [name, amount] : PlayerController::damage_taken_by_hazard) hazards += amount;
  EXPECT_EQ(hazards, 0.0) << "nothing but the boss hurt him";
}

}  // namespace
}  // namespace game
