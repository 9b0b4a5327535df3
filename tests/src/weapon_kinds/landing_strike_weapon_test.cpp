// The landing strike weapon in a default arena: with an enemy in view the player throws the marker,
// which lands on the navigation ground; one landing unit a second comes down there, as many as the
// weapon's level gives, and they cost the enemy health; then the cycle starts again. A marker that
// lands off the ground, or never lands, ends the cycle early.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/weapon_kinds/landing_strike_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class LandingStrikeWeaponTest : public testing::KindArenaTest {
 protected:
  // The quiet arena without the objective's two targets, which an end phase may call up.
  bool LoadEmptyArena() {
    if (!LoadQuietArena()) return false;
    for (const Ref<Enemy>& e : engine::Object::FindObjectsOfType<Enemy>())
      if (e->kind_id == kObjectiveTargetKind) e->game_object()->SetActive(false);
    return true;
  }
  // Units called in so far (a landing unit strikes once and is gone, so the live list does not tell).
  static int Called() {
    const AlliedUnit* units = GameState::allied_unit.As<AlliedUnit>().get();
    return units != nullptr ? units->spawnCount : 0;
  }
  static constexpr int kObjectiveTargetKind = 20;
};

// The weapon's level and the landing units it calls in per landing (the content's table).
struct LandingRow {
  int level;
  int strikes;
};

class LandingStrikeLevelTest : public LandingStrikeWeaponTest, public ::testing::WithParamInterface<LandingRow> {};

TEST_P(LandingStrikeLevelTest, TheMarkerLandsAndCallsInTheLevelsUnitsOneASecondWhichHurtTheEnemy) {
  const LandingRow row = GetParam();
  ASSERT_TRUE(LoadEmptyArena());
  const Ref<LandingStrikeWeapon> weapon = HoldAs<LandingStrikeWeapon>(row.level);
  ASSERT_TRUE(weapon) << "the content's weapon 49 plays the landing strike kind";
  ASSERT_TRUE(GameState::allied_unit) << "every arena holds the allied units";
  Step(60 * 2);
  EXPECT_FALSE(weapon->thrown) << "no enemy in view: nothing is thrown";

  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  const double dealt = AlliedUnit::damage_dealt_total;
  const int before = Called();
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return weapon->landed; })) << "thrown and landed on the ground";
  EXPECT_FALSE(weapon->held_model->active_self()) << "the hand is empty while the marker is out";
  // One unit at the landing, then one a second up to the level's count.
  int frames_to_last = -1;
  for (int f = 0; f < 60 * 5 && weapon->landed; ++f) {
    KeepPlaying();
    const int called = Called();
    Step();
    if (Called() > called) frames_to_last = f;
  }
  EXPECT_EQ(static_cast<int>(weapon->strikes_done), 0) << "the cycle ended and its count was reset";
  EXPECT_FALSE(weapon->landed);
  EXPECT_TRUE(weapon->held_model->active_self());
  EXPECT_EQ(Called() - before, row.strikes);
  EXPECT_NEAR(frames_to_last, 60 * (row.strikes - 1), 2);
  // The units run to the enemy and strike it.
  EXPECT_TRUE(StepUntil(60 * 6, [&] {
    KeepPlaying();
    return enemy->health < kToughEnemy;
  })) << "the landing units reached the enemy";
  EXPECT_GT(AlliedUnit::damage_dealt_total, dealt);
}

INSTANTIATE_TEST_SUITE_P(Levels, LandingStrikeLevelTest, ::testing::Values(LandingRow{0, 1}, LandingRow{2, 2}, LandingRow{4, 3}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

// A strikes table short of the levels is named as the weapon wakes, and the levels past it call
// in as many units as its last entry.
TEST_F(LandingStrikeWeaponTest, AStrikesTableShortOfTheLevelsIsNamedAndItsLastEntryServesTheLevelsPast) {
  std::vector<std::string> errors;
  auto& log = engine::Application::log_message_received();
  const auto listener = log.AddListener([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error) errors.push_back(message);
  });
  const Ref<engine::GameObject> bare = MakeObject("short table");
  bare->SetActive(false);
  bare->AddComponent<LandingStrikeWeapon>()->strikes_per_level = {1, 2};
  bare->SetActive(true);
  log.RemoveListener(listener);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("strikes_per_level holds 2 of its 5"), std::string::npos) << errors[0];

  ASSERT_TRUE(LoadEmptyArena());
  const Ref<LandingStrikeWeapon> weapon = HoldAs<LandingStrikeWeapon>(4);
  ASSERT_TRUE(weapon);
  weapon->strikes_per_level = {1, 2};
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  const int before = Called();
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return weapon->landed; }));
  EXPECT_TRUE(StepUntil(60 * 5, [&] {
    KeepPlaying();
    return !weapon->landed;
  }));
  EXPECT_EQ(Called() - before, 2) << "level 4 strikes as the table's last level";
}

TEST_F(LandingStrikeWeaponTest, AMarkerOffTheGroundOrNeverLandingEndsTheCycleWithItsWait) {
  ASSERT_TRUE(LoadEmptyArena());
  const Ref<LandingStrikeWeapon> weapon = HoldAs<LandingStrikeWeapon>(0);
  ASSERT_TRUE(weapon && weapon->lander);
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  ASSERT_TRUE(StepUntil(60, [&] { return weapon->thrown; }));
  // Far above the navigation ground: nothing to sample within 2 units.
  weapon->lander->transform()->set_position({0, 40, 0});
  weapon->lander->body->set_velocity(engine::Vector3::zero());
  weapon->lander->body->set_use_gravity(false);
  engine::Collision touch;
  touch.game_object_ = MakeObject("ground");
  touch.game_object_->set_tag(NavLander::kGroundTag);
  weapon->lander->OnCollisionEnter(touch);
  EXPECT_FALSE(weapon->thrown);
  EXPECT_FALSE(weapon->landed);
  EXPECT_FLOAT_EQ(weapon->reload_timer, NavLander::kOffGroundWait);

  // A marker that never lands: six seconds past its cooldown the cycle ends, five seconds to wait.
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return weapon->thrown; }));
  weapon->lander->body->set_use_gravity(false);
  weapon->lander->body->set_is_kinematic(true);
  const float cooldown = weapon->GetCooldown();
  EXPECT_TRUE(StepUntil(static_cast<int>(60 * (cooldown + 7.0f)), [&] { return !weapon->thrown; }));
  EXPECT_FALSE(weapon->landed);
  EXPECT_NEAR(weapon->reload_timer, LandingStrikeWeapon::kGiveUpWait, 0.05f);
  EXPECT_EQ(Called(), 0) << "no landing, no units";
}

}  // namespace
}  // namespace game
