// The ammunition counter a held weapon carries: the count-up of a reload unit by unit within the
// reload time, the tens and hundreds drums turning only across their digit, the hundreds drum of
// type 39, the shot kick that a quicker shot does not restart, and the default weapons' counters
// with their view profile, materials and glow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "src/arena/game_manager.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class AmmoCounterTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The counter stands still while the player is paused; the player's own frame stays out.
    player->set_enabled(false);
    player->paused = false;
    GameState::options.weapon_motion_scale = 1.0f;
  }
  // A weapon of the type with a counter of three drums, each digit 36 degrees about x.
  Ref<WeaponAmmoCounter> MakeCounted(int type_id, int magazine, float reload_seconds) {
    WeaponLevelStats level = DefaultLevel();
    level.amount_bonus = magazine;
    level.base_cooldown = reload_seconds;
    weapon = MakeWeapon(type_id, level);
    auto counter = MakeWith<WeaponAmmoCounter>("counter", weapon->transform());
    counter->digit_step_euler = {36, 0, 0};
    counter->hundreds_drum = MakeObject("hundreds", counter->transform())->transform();
    counter->tens_drum = MakeObject("tens", counter->transform())->transform();
    counter->units_drum = MakeObject("units", counter->transform())->transform();
    weapon->counter = counter;
    return counter;
  }
  // The digit a drum shows: the one whose angle lies within 5 degrees of its rotation, else -1.
  static int Shown(const Ref<engine::Transform>& drum) {
    for (int d = 0; d < 10; ++d)
      if (Quaternion::Angle(drum->local_rotation(), Quaternion::Euler(-36.0f * static_cast<float>(d), 0, 0)) < 5.0f) return d;
    return -1;
  }
  // The reload's count-up from `from` rounds, frame by frame, with the weapon's own reload left out.
  void CountUp(WeaponAmmoCounter& counter, int from, int frames) {
    counter.Bind(weapon->GetAmount(), weapon);
    weapon->ammo = static_cast<float>(from);
    counter.SetCounterValue(from, false);
    counter.RefreshCounterDigits(true);
    Step(frames, kFrame);
  }

  Ref<WeaponBase> weapon;
};

TEST_F(AmmoCounterTest, AReloadCountsOneUnitPerStepOfItsTimeUpToTheMagazine) {
  // From 3 to 30 in 2.75 s less the final 0.05 s: one unit every 0.1 s.
  Ref<WeaponAmmoCounter> counter = MakeCounted(3, 30, 2.75f);
  ASSERT_FLOAT_EQ(weapon->GetCooldown(), 2.75f);
  CountUp(*counter, 3, 60);
  EXPECT_GE(counter->count_current, 12);
  EXPECT_LE(counter->count_current, 13);
  Step(60, kFrame);
  EXPECT_GE(counter->count_current, 22);
  EXPECT_LE(counter->count_current, 23);
  Step(45, kFrame);
  EXPECT_EQ(counter->count_current, 30) << "done within the reload time";
  EXPECT_EQ(Shown(counter->tens_drum), 3);
  EXPECT_EQ(Shown(counter->units_drum), 0);
}

struct RollCase {
  int from;
  int magazine;
  int hundreds;
  int tens;
  int units;
};

class AmmoCounterRollTest : public AmmoCounterTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(AmmoCounterRollTest, TheDrumsFollowTheCountAndTurnOnlyAcrossTheirDigit) {
  const RollCase& c = GetParam();
  Ref<WeaponAmmoCounter> counter = MakeCounted(3, c.magazine, 3.0f);
  CountUp(*counter, c.from, 200);
  ASSERT_EQ(counter->count_current, c.magazine);
  EXPECT_EQ(Shown(counter->hundreds_drum), c.hundreds);
  EXPECT_EQ(Shown(counter->tens_drum), c.tens);
  EXPECT_EQ(Shown(counter->units_drum), c.units);
}

INSTANTIATE_TEST_SUITE_P(Counts, AmmoCounterRollTest,
                         ::testing::Values(RollCase{2, 8, 0, 0, 8},        // within a ten: the tens stay
                                           RollCase{8, 12, 0, 1, 2},       // across one ten
                                           RollCase{7, 31, 0, 3, 1},       // across three tens
                                           RollCase{97, 103, 1, 0, 3}));  // across a hundred

TEST_F(AmmoCounterTest, OnlyType39KeepsItsHundredsDrumBelowAHundred) {
  struct Case {
    int type_id;
    int magazine;
    bool hundreds_shown;
  };
  for (const Case c : {Case{3, 50, false}, Case{39, 50, true}, Case{3, 150, true}}) {
    Ref<WeaponAmmoCounter> counter = MakeCounted(c.type_id, c.magazine, 1.0f);
    counter->Bind(weapon->GetAmount(), weapon);
    EXPECT_EQ(counter->hundreds_drum->game_object()->active_self(), c.hundreds_shown)
        << "type " << c.type_id << ", " << c.magazine << " rounds";
  }
}

TEST_F(AmmoCounterTest, ASettledDrumEasesAgainFromWhereItIsTurnedAndTowardANewDigit) {
  // The units drum eases toward its digit each fixed step; once settled it keeps coming out the
  // same, but a turn by someone else or a new digit starts it again from where it stands.
  Ref<WeaponAmmoCounter> counter = MakeCounted(3, 30, 1.0f);
  counter->Bind(weapon->GetAmount(), weapon);
  const float dt = engine::Time::fixed_delta_time();
  const float t = dt * counter->units_ease_rate;
  const Ref<engine::Transform> units = counter->units_drum;
  counter->SetCounterValue(4, true);
  Step(600, dt);
  ASSERT_EQ(Shown(units), 4);
  struct Case {
    const char* what;
    float turned_to;  // degrees about x the drum is turned to first; 0: left where it settled
    int digit;
  };
  for (const Case c : {Case{"left settled", 0, 4}, Case{"turned away", -200, 4}, Case{"a new digit", 0, 7}}) {
    if (c.turned_to != 0) units->set_local_rotation(Quaternion::Euler(c.turned_to, 0, 0));
    counter->SetCounterValue(c.digit, true);
    const Quaternion from = units->local_rotation();
    const Quaternion target = Quaternion::Euler(-36.0f * static_cast<float>(c.digit), 0, 0);
    Step(1, dt);
    const Quaternion want = Quaternion::Lerp(from, target, t);
    const Quaternion got = units->local_rotation();
    EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w) << c.what;
    Step(600, dt);
    EXPECT_EQ(Shown(units), c.digit) << c.what;
  }
}

TEST_F(AmmoCounterTest, AShotWithinTheKickDurationDoesNotRestartTheKick) {
  WeaponViewProfile profile;
  profile.kick_duration = 0.2f;
  profile.position_amplitude = {0.01f, 0.02f, 0.05f};
  profile.position_decay = {0.18f, 0.25f, 0.4f};
  profile.position_frequency = {6, 3, 4};
  profile.rotation_amplitude = {4, 2};
  profile.rotation_decay = {3.6f, 2.6f, 3.0f};
  profile.rotation_frequency = {3, 5, 5};
  // Two weapons kicked together; the second fires again three frames later, inside the duration.
  std::vector<Ref<WeaponAmmoCounter>> counters;
  std::vector<Ref<WeaponBase>> weapons;
  for (int i = 0; i < 2; ++i) {
    counters.push_back(MakeCounted(3, 6, 1.0f));
    weapons.push_back(weapon);
    counters.back()->Bind(6, weapon);
    counters.back()->view_profile = profile;
    counters.back()->StartReload();
  }
  Step(3, kFrame);
  counters[1]->StartReload();
  Step(6, kFrame);
  const Vector3 once = weapons[0]->transform()->local_position();
  const Vector3 twice = weapons[1]->transform()->local_position();
  EXPECT_GT(once.magnitude(), 0.0f) << "the kick moves the weapon";
  EXPECT_FLOAT_EQ(once.x, twice.x);
  EXPECT_FLOAT_EQ(once.y, twice.y);
  EXPECT_FLOAT_EQ(once.z, twice.z);
  // After the kick's duration a shot kicks again.
  Step(12, kFrame);
  counters[1]->StartReload();
  EXPECT_FLOAT_EQ(counters[1]->phase_a, 0.0f);
}

// The default weapons as the arena holds them: the game manager of the default content publishes
// the weapon table and the counters' materials.
class DefaultCounterTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    ASSERT_TRUE(GameState::game_manager);
    GameState::options.weapon_motion_scale = GameState::default_weapon_motion_scale;
  }
  void TearDown() override {
    GameState::game_manager = {};
    GameStateTest::TearDown();
  }
};

TEST_F(DefaultCounterTest, EveryDefaultWeaponKicksShowsItsReloadAndGlowsBesideItsDrums) {
  const GameManager& gm = *GameState::game_manager;
  ASSERT_TRUE(gm.counter_material && gm.counter_reload_material && gm.counter_glow_material);
  for (const int type_id : {0, 11, 24, 39}) {
    char name[40];
    std::snprintf(name, sizeof(name), "prefabs/weapons/weapon_%02d", type_id);
    const Ref<engine::GameObject> go = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(name));
    ASSERT_TRUE(go) << name;
    const Ref<WeaponBase> w = go->GetComponent<WeaponBase>();
    ASSERT_TRUE(w && w->counter) << name;
    Step();  // the counter's start takes its own copy of the glow
    WeaponAmmoCounter& counter = *w->counter;
    w->RefreshWeaponModel(false);
    EXPECT_GT(counter.view_profile.kick_duration, 0.0f) << name << ": a view profile from the weapon table";
    ASSERT_TRUE(counter.glow_renderer && counter.units_drum) << name;
    EXPECT_FALSE(counter.glow_renderer->game_object()->active_self()) << name << ": no glow until ready";
    EXPECT_TRUE(counter.units_drum->game_object()->active_self()) << name;
    counter.SetVisualState(true);
    EXPECT_TRUE(counter.glow_renderer->game_object()->active_self()) << name;
    EXPECT_TRUE(counter.units_drum->game_object()->active_self()) << name << ": the glow is not a drum";
    const auto glow = counter.glow_renderer->shared_materials();
    ASSERT_EQ(glow.size(), 3u) << name;
    EXPECT_NE(glow[2], gm.counter_glow_material) << name << ": each counter glows on its own";
    EXPECT_FLOAT_EQ(glow[2]->GetFloat(WeaponAmmoCounter::kGlowParameter), 0.0f) << name;
    counter.RefreshCounterDigits(true);
    ASSERT_GE(counter.body_renderer->shared_materials().size(), 2u) << name;
    EXPECT_EQ(counter.body_renderer->shared_materials()[1], gm.counter_reload_material) << name;
    counter.RefreshCounterDigits(false);
    EXPECT_EQ(counter.body_renderer->shared_materials()[1], gm.counter_material) << name;
    // A shot kicks the weapon off its rest pose.
    const Vector3 rest = w->transform()->local_position();
    counter.StartReload();
    Step(3);
    EXPECT_GT(Vector3::Distance(w->transform()->local_position(), rest), 0.001f) << name;
    engine::Object::Destroy(go);
    Step();
  }
}

TEST_F(DefaultCounterTest, AGoneCounterGivesItsGlowToTheNextOneUnlitAsTheOriginal) {
  const GameManager& gm = *GameState::game_manager;
  const float unlit = gm.counter_glow_material->GetFloat(WeaponAmmoCounter::kGlowParameter);
  auto spawn = [&] {
    const Ref<engine::GameObject> go =
        engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/weapons/weapon_00"));
    Step();  // the counter's start
    return go;
  };
  auto glow_of = [](const Ref<engine::GameObject>& go) {
    return go->GetComponent<WeaponBase>()->counter->glow_renderer->shared_materials()[2];
  };
  const Ref<engine::GameObject> first = spawn();
  const Ref<engine::GameObject> second = spawn();
  const Ref<engine::Material> first_glow = glow_of(first);
  EXPECT_NE(first_glow, glow_of(second)) << "two counters never share a glow";
  first->GetComponent<WeaponBase>()->counter->SetVisualState(true);
  ASSERT_NE(first_glow->GetFloat(WeaponAmmoCounter::kGlowParameter), unlit);

  engine::Object::Destroy(first);
  Step();
  const Ref<engine::GameObject> third = spawn();
  const Ref<engine::Material> third_glow = glow_of(third);
  EXPECT_EQ(third_glow, first_glow) << "the gone counter's copy is taken again";
  EXPECT_NE(third_glow, gm.counter_glow_material);
  EXPECT_FLOAT_EQ(third_glow->GetFloat(WeaponAmmoCounter::kGlowParameter), unlit) << "lit by its last counter no more";
  EXPECT_NE(third_glow, glow_of(second));
}

}  // namespace
}  // namespace game
