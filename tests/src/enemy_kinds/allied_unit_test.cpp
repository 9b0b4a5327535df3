// The player's allied units on the default arena: the summoning circle of run item 53 brings
// units that cost the enemies health; units end by lifetime and kind, a dismissal takes the
// circle's units only, a removed unit is reused by the next spawn of its kind, and the target
// search respects the line of sight when asked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "src/core/process_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/enemy_kinds/invocation_attacks.h"
#include "src/player/player_attachments.h"
#include "src/player/summon_driver.h"
#include "src/run/run_modifiers.h"
#include "src/run/special_ability_data.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/touch_damage.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

constexpr int kSummonItem = 53;  // the run item whose stat makes the skill place the circle
constexpr int kStandIn = 40;     // a melee kind of the first arenas, made sturdy here

class AlliedUnitTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_02", 4));
    spawner->spawn_timer = -1e9f;  // only the enemies a test places
    SetSceneEnemiesAside();
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    units = GameState::allied_unit.As<AlliedUnit>();
    ASSERT_TRUE(units) << "every arena holds the allied units";
  }
  Ref<Enemy> Place(Vector3 at) {
    Ref<Enemy> enemy = enemies->SpawnEnemy(kStandIn, at, true, false, -1, false);
    if (enemy) {
      enemy->health = enemy->max_health = 1e6f;
      enemy->move_speed = 0;
    }
    return enemy;
  }
  static InvocationSettings Ground(int source) {
    return InvocationSettings{}.Init(source, true, false, false, false, 2.25f, 36, 81, 9);
  }
  size_t Living(int kind) const { return units->activeUnits[static_cast<size_t>(kind)].size(); }

  Ref<AlliedUnit> units;
};

TEST_F(AlliedUnitTest, TheCirclesSummonsCostTheEnemiesHealthThroughTheAlliedUnitsAlone) {
  for (const bool with_units : {true, false}) {
    SCOPED_TRACE(with_units);
    if (!with_units) {
      // A fresh arena without its allied units: the circle runs, nothing fights.
      RunModifiers::DestroyCurrent();
      ASSERT_TRUE(LoadArena("stage_02", 4));
      spawner->spawn_timer = -1e9f;
      for (auto& row : player->weapons)
        for (auto& w : row)
          if (w) w->set_enabled(false);
      engine::Object::Destroy(GameState::allied_unit->game_object());
      Step();
    }
    ASSERT_TRUE(player->shop->GrantItem(kSummonItem, -1, true, false));
    GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
    GameState::run_modifier_list->entries.resize(1);
    GameState::run_modifier_list->entries[0].charges = 1;
    GameState::run_modifier_list->entries[0].max_charges = 1;
    GameState::current_skill_entry = 0;
    player->look_angles.x = 50.0f;
    player->camera_transform->set_rotation(engine::Quaternion::Euler(50.0f, player->look_angles.y, 0));
    Step();
    SummonDriver* driver = player->attachments->summon_driver.get();
    ASSERT_NE(driver, nullptr);
    player->input->skill_pressed = true;
    player->Update();
    player->input->skill_pressed = false;
    ASSERT_TRUE(driver->circle_busy()) << "the skill placed the circle";
    const Vector3 circle = driver->circle->position();
    Ref<Enemy> enemy = Place(circle + Vector3{0, 0, 8});
    ASSERT_TRUE(enemy);
    const double dealt = AlliedUnit::damage_dealt_total;
    Step(60 * 10);
    const float lost = enemy->max_health - enemy->health;
    if (with_units) {
      EXPECT_GT(lost, 0.0f) << "the kind-0 summons walked over and struck";
      EXPECT_NEAR(AlliedUnit::damage_dealt_total - dealt, lost, 1e-2 * lost) << "counted as the allies' damage";
    } else {
      EXPECT_EQ(lost, 0.0f);
    }
  }
}

TEST_F(AlliedUnitTest, UnitsEndByLifetimeAndKindAndADismissalTakesTheCirclesOnly) {
  const Vector3 at{0, 0, -6};
  units->SpawnUnit(0, at, 0.0f, 10, Ground(0), 0);   // ends at its first update
  units->SpawnUnit(1, at, 0.0f, 10, Ground(1), 0);   // the flyer never ends by time
  units->SpawnUnit(2, at, 100.0f, 10, Ground(0), 0);  // the circle's: dismissed
  units->SpawnUnit(3, at, 100.0f, 10, Ground(2), 0);  // another spawner's: stays
  units->SpawnUnit(7, at, 100.0f, 10, Ground(0), 0);  // no such kind
  Step();
  EXPECT_EQ(Living(0), 0u);
  EXPECT_EQ(Living(1), 1u);
  EXPECT_EQ(Living(2), 1u);
  EXPECT_EQ(Living(3), 1u);
  const float before = RunModifiers::GetModifiedStat(100.0f, kModSummonDamage, true);
  SummonDriver::dismiss_circle_units();
  Step();
  EXPECT_EQ(Living(1), 1u);
  EXPECT_EQ(Living(2), 0u);
  EXPECT_EQ(Living(3), 1u);
  EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, kModSummonDamage, true), before + 1.0f, 1e-4f)
      << "one percent for the one unit dismissed";
  // The ended kind-0 unit is parked and comes back for the next spawn of its kind.
  const auto made = engine::Object::FindObjectsOfType<InvocationReferences>(true).size();
  units->SpawnUnit(0, at, 5.0f, 10, Ground(0), 0);
  EXPECT_EQ(Living(0), 1u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<InvocationReferences>(true).size(), made);
  EXPECT_TRUE(units->activeUnits[0][0].invocation_references->game_object()->active_self());
}

TEST_F(AlliedUnitTest, TheTargetSearchSkipsAnEnemyBehindAPillarOnlyWhenSightIsAsked) {
  // The pillar at (10, 10) stands between the centre and the nearer enemy.
  const Vector3 centre{10, 1, 5};
  Ref<Enemy> hidden = Place({10, 0, 14});
  Ref<Enemy> seen = Place({0, 0, 5});
  ASSERT_TRUE(hidden && seen);
  Step();
  Ref<Enemy> target;
  ASSERT_TRUE(units->FindTarget(centre, false, target));
  EXPECT_EQ(target, hidden) << "the nearest";
  target = {};
  ASSERT_TRUE(units->FindTarget(centre, true, target));
  EXPECT_EQ(target, seen) << "the nearest in sight";
  // Enemies of kind 0 are never chosen.
  hidden->kind_id = 0;
  seen->kind_id = 0;
  target = {};
  units->FindTarget(centre, false, target);
  EXPECT_NE(target, hidden);
  EXPECT_NE(target, seen);
}

// The allies' damage is one session's: a runtime made after a session that summoned allies (the
// runner's next session in the same process) reports none of it.
TEST_F(AlliedUnitTest, TheAlliesDamageTotalsStartAgainWithTheNextRuntime) {
  Ref<Enemy> enemy = Place({0, 0, -6});
  ASSERT_TRUE(enemy);
  units->SpawnUnit(0, {0, 0, -4}, 100.0f, 50, Ground(2), 0);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return AlliedUnit::damage_dealt_total > 0.0; }));
  TouchDamage::ally_damage_total = 1.0;  // as a touch of an ally's left it
  ResetProcessState();                   // what a new runtime's creation runs
  EXPECT_EQ(AlliedUnit::damage_dealt_total, 0.0);
  EXPECT_EQ(TouchDamage::ally_damage_total, 0.0);
}

}  // namespace
}  // namespace game
