// The pads and hazard zones on the player of a default arena: the launch pad's curve and cooldown,
// the push pad's shove and lift, the armed knockback, the boss zone's damage per second and the
// fall zone's sinking enemies.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "src/arena/level_pads.h"
#include "src/arena/pickup.h"
#include "src/scene/boss_encounter_view.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

constexpr int kTriggerLayer = 17;  // the level's trigger volumes

// An encounter in a fixed state: its zones deal `zone_damage` per second.
class FixedEncounter : public BossEncounterView {
 public:
  int bars_shown = 0;
  void ShowBossBar() override { ++bars_shown; }
};

class PadsTest : public testing::LevelObjectTest {};

TEST_F(PadsTest, TheLaunchPadThrowsThePlayerOncePerCooldownThroughAnApexHalfwayOutFromThePad) {
  ASSERT_TRUE(LoadQuietArena());
  auto pad = MakeWith<ArcLaunchPad>("pad");
  pad->transform()->set_position({0, 0, -10});
  pad->landing = MakeObject("landing")->transform();
  pad->landing->set_position({3, 0, 20});
  pad->particles = MakeWith<engine::ParticleSystem>("glow", pad->transform());
  pad->ready_audio = MakeWith<engine::AudioSource>("hum", pad->transform());
  pad->ready_audio->set_clip(engine::Resources::Load<engine::AudioClip>("audio/clips/arena_arenawarning"));
  pad->ready_audio->set_loop(true);
  pad->particles->Play();
  PlaceAt({3, 0, -8});

  pad->OnTriggerEnter(body);
  EXPECT_EQ(player->movement_mode, 2) << "the curve move";
  // 28 units to the landing: the apex is 14 out from the pad, not from the player.
  EXPECT_NEAR(player->arc_points[1].x, 0.0f, 1e-4f);
  EXPECT_NEAR(player->arc_points[1].y, 20.0f, 1e-4f);
  EXPECT_NEAR(player->arc_points[1].z, 4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(pad->cooldown, ArcLaunchPad::kCooldown);
  EXPECT_FALSE(pad->particles->is_playing());

  Step(300);
  player->movement_mode = 0;
  pad->OnTriggerEnter(body);
  EXPECT_EQ(player->movement_mode, 0) << "not launched during the cooldown";
  EXPECT_LT(pad->cooldown, 5.1f) << "the cooldown restarts only on a launch";
  ASSERT_TRUE(StepUntil(320, [&] { return pad->cooldown == 0.0f; }));
  EXPECT_TRUE(pad->particles->is_playing());
  EXPECT_TRUE(pad->ready_audio->is_playing());
}

struct PushCase {
  float push, lift;
};

class PushPadTest : public PadsTest, public ::testing::WithParamInterface<PushCase> {};

// The pad shoves along its forward axis and lifts, each part alone or both, and deals the
// self-damage a push wall left pending.
TEST_P(PushPadTest, ShovesAlongItsForwardAxisLiftsAndDealsThePendingSelfDamage) {
  const PushCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  auto pad = MakeWith<PushPad>("pad");
  pad->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
  pad->push = c.push;
  pad->lift = c.lift;
  player->rearm_flag = true;
  player->self_damage_amount = 7;
  const float before = player->health;
  pad->OnTriggerEnter(body);
  EXPECT_NEAR(player->push_velocity.x, c.push, 1e-3f);
  EXPECT_NEAR(player->push_velocity.z, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(player->push_timer, PushPad::kPushSeconds);
  EXPECT_TRUE(player->velocity_override_pending);
  EXPECT_FLOAT_EQ(player->velocity_override.y, c.lift);
  EXPECT_FLOAT_EQ(player->health, before - 7) << "the pending self-damage";
  EXPECT_FALSE(player->rearm_flag);

  // A kind-1 pickup rolling over the pad loses its glow (its second child).
  auto pickup = MakeWith<Pickup>("pickup");
  pickup->game_object()->set_tag("Pickup");
  pickup->pickup_kind = 1;
  MakeObject("model", pickup->transform());
  auto glow = MakeObject("glow", pickup->transform());
  pad->OnTriggerEnter(pickup->game_object()->AddComponent<engine::SphereCollider>());
  EXPECT_FALSE(glow->active_self());
}

INSTANTIATE_TEST_SUITE_P(Parts, PushPadTest, ::testing::Values(PushCase{600, 0}, PushCase{0, 12}, PushCase{600, 12}));

TEST_F(PadsTest, AKnockbackHazardArmedTwiceHitsOnceOnTheNextFrame) {
  ASSERT_TRUE(LoadQuietArena());
  auto hazard = MakeWith<KnockbackHazard>("hazard");
  hazard->transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));  // up lies along the floor
  hazard->push = 500;
  hazard->lift = 8;
  hazard->damage = 12;
  const float before = player->health;
  hazard->Arm();
  hazard->Arm();
  EXPECT_FLOAT_EQ(player->health, before) << "nothing before the next frame";
  Step(3);
  EXPECT_FLOAT_EQ(player->health, before - 12);
  EXPECT_FALSE(hazard->armed);
  EXPECT_NEAR(Vector3(player->push_velocity.x, 0, player->push_velocity.z).magnitude(), 500.0f, 1e-2f);
}

// A player standing in the boss's zone loses the encounter's zone damage per second of play.
TEST_F(PadsTest, TheDamageZoneBurnsAPlayerInsideAtTheEncountersRate) {
  ASSERT_TRUE(LoadQuietArena());
  auto encounter = MakeWith<FixedEncounter>("encounter");
  encounter->zone_damage = 30;
  auto zone = MakeObject("zone");
  zone->set_layer(kTriggerLayer);
  zone->transform()->set_position({10, 1, 10});
  auto box = zone->AddComponent<engine::BoxCollider>();
  box->set_is_trigger(true);
  box->set_size({6, 4, 6});
  zone->AddComponent<DamageZone>()->source = encounter;
  Step();
  const float before = player->health;
  Step(60);
  EXPECT_FLOAT_EQ(player->health, before) << "outside: nothing";
  PlaceAt({10, 0, 10});
  Step(60);
  EXPECT_NEAR(before - player->health, 30.0f, 1.5f);
  PlaceAt({0, 0, 0});
  Step(3);
  const float after = player->health;
  Step(30);
  EXPECT_FLOAT_EQ(player->health, after) << "left the zone";
}

struct FallCase {
  const char* name;
  bool flying;
  float height;        // of the enemy above the floor (the floor is out of reach above 20)
  bool obstacle_below;  // a box that is not ground between the enemy and the floor
  bool sinks;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class FallZoneTest : public PadsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallZoneTest, OnlyAGroundEnemyWithNoFloorBelowSinks) {
  const FallCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> enemy = StandingEnemy({12, c.height, -12}, 50);
  enemy->is_flying = c.flying;
  if (c.obstacle_below) {
    auto ledge = MakeObject("ledge");
    ledge->set_tag("Obstacle");
    ledge->transform()->set_position({12, c.height - 3, -12});
    ledge->AddComponent<engine::BoxCollider>()->set_size({4, 1, 4});
  }
  auto zone = MakeWith<EnemyFallZone>("fall zone");
  Step();
  const float y = enemy->transform()->position().y;
  zone->OnTriggerStay(enemy->GetComponent<engine::Collider>());
  const float sunk = y - enemy->transform()->position().y;
  EXPECT_NEAR(sunk, c.sinks ? EnemyFallZone::kSinkSpeed * engine::Time::delta_time() : 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallZoneTest,
                         ::testing::Values(FallCase{"over_the_floor", false, 5, false, false},
                                           FallCase{"over_a_ledge", false, 8, true, true},
                                           FallCase{"over_nothing_in_reach", false, 25, false, true},
                                           FallCase{"flying_over_nothing", true, 25, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
