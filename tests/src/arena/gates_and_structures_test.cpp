// The level's door and its staged structure on a default arena: the door's reach, level and key,
// once; the structure's registration, its damage bands and its early-destruction achievement.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/testing/input_driver.h"
#include "src/arena/level_gate_door.h"
#include "src/arena/staged_structure.h"
#include "src/profile/achievement_registry.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class GatesTest : public testing::LevelObjectTest {
 protected:
  // A door at the arena's north with its two approach points and one blocking object.
  Ref<LevelGateDoor> MakeDoor(int required_level) {
    auto door = MakeWith<LevelGateDoor>("door");
    door->point_a = MakeObject("a")->transform();
    door->point_a->set_position({10, 0, 10});
    door->point_b = MakeObject("b")->transform();
    door->point_b->set_position({-10, 0, 10});
    door->animator = MakeWith<engine::Animator>("door view");
    door->required_level = required_level;
    door->hidden_on_open = {MakeObject("bars"), {}};
    return door;
  }
};

struct DoorCase {
  const char* name;
  int level_offset;  // the player's level minus the required level
  Vector3 at;        // where the player stands
  bool key_m;        // the fixed key rather than the interact action
  bool opens;
};

void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class DoorTest : public GatesTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorTest, OpensForAPlayerAtTheLevelWithinReachWhileTheKeyIsHeld) {
  const DoorCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  Ref<LevelGateDoor> door = MakeDoor(3);
  player->level = 3 + c.level_offset;
  PlaceAt(c.at);
  if (c.key_m) engine::testing::InputDriver::Press("<Keyboard>/m");
  else player->input->interact_held = true;
  Step(3);
  EXPECT_EQ(door->opened, c.opens);
  EXPECT_EQ(door->hidden_on_open[0]->active_self(), !c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorTest,
    ::testing::Values(DoorCase{"at_the_level_near_a", 0, {12, 0, 10}, false, true},
                      DoorCase{"one_level_below", -1, {12, 0, 10}, false, false},
                      DoorCase{"high_above_a_counts_flat", 0, {12, 50, 10}, false, true},
                      DoorCase{"high_above_b_is_out_of_reach", 0, {-12, 50, 10}, false, false},
                      DoorCase{"near_b_with_key_m", 1, {-12, 0, 10}, true, true},
                      DoorCase{"out_of_reach", 0, {0, 0, -10}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An open door is done: holding the key through the opening frame does not open it again.
TEST_F(GatesTest, HoldingTheKeyThroughTheOpeningFrameFiresTheOpenTriggerOnce) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<LevelGateDoor> door = MakeDoor(0);
  PlaceAt({12, 0, 10});
  player->input->interact_held = true;
  int opens = 0;
  door->hidden_on_open.push_back(MakeObject("counter"));
  for (int frame = 0; frame < 5; ++frame) {
    door->hidden_on_open.back()->SetActive(true);
    Step();
    if (!door->hidden_on_open.back()->active_self()) ++opens;
  }
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(door->enabled());
}

class StructureTest : public GatesTest {
 protected:
  // The structure's visuals: stage_root children 0 to 6, 2 and 5 shown at first.
  Ref<StagedStructure> MakeStructure(Vector3 at) {
    auto s = MakeWith<StagedStructure>("structure");
    s->transform()->set_position(at);
    s->body = StandingEnemy(at + Vector3{2, 0, 0}, 100);
    s->core = StandingEnemy(at + Vector3{-2, 0, 0}, 50);
    s->animator = MakeWith<engine::Animator>("structure view");
    s->final_piece = MakeObject("spire")->transform();
    s->stage_root = MakeObject("stages")->transform();
    for (int i = 0; i < 7; ++i) MakeObject("stage" + std::to_string(i), s->stage_root)->SetActive(i == 2 || i == 5);
    s->Awake();
    return s;
  }
  bool Shown(const StagedStructure& s, int child) { return s.stage_root->GetChild(child)->game_object()->active_self(); }
  bool Listed(const Ref<Enemy>& e) {
    return std::find(enemies->live_enemies.begin(), enemies->live_enemies.end(), e) != enemies->live_enemies.end();
  }
};

TEST_F(StructureTest, JoinsTheLiveListWithinAHundredUnitsAndStepsThroughItsBands) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<StagedStructure> s = MakeStructure({0, 0, 150});
  PlaceAt({0, 0, 40});
  Step(2);
  EXPECT_FALSE(Listed(s->body)) << "110 units away";
  PlaceAt({0, 0, 60});
  Step(2);
  EXPECT_TRUE(Listed(s->body));
  EXPECT_TRUE(Listed(s->core));

  // Straight from full health to 20 %: the first band is passed (its visual hidden), the second
  // entered, the last waits for 0.
  s->body->health = 20;
  Step();
  EXPECT_EQ(s->stage, 3);
  EXPECT_FALSE(Shown(*s, 2));
  EXPECT_FALSE(Shown(*s, 3));
  EXPECT_TRUE(Shown(*s, 4));
  EXPECT_TRUE(s->final_piece->game_object()->active_self());
  s->body->health = 0;
  Step();
  EXPECT_EQ(s->stage, StagedStructure::kFinalStage);
  EXPECT_TRUE(Shown(*s, 5));
  EXPECT_FALSE(s->final_piece->game_object()->active_self());
  EXPECT_FALSE(s->destroyed) << "only the core's death destroys it";

  s->core->health = 0;
  Step();
  EXPECT_TRUE(s->destroyed);
  EXPECT_FALSE(s->body->game_object()->active_self());
  EXPECT_FALSE(Shown(*s, StagedStructure::kWreckChild));
  EXPECT_TRUE(Shown(*s, StagedStructure::kRubbleChild));
}

struct EarlyCase {
  const char* name;
  bool variant_b;
  double run_seconds;
  bool granted;
};

void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.name; }

class EarlyDestructionTest : public StructureTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyDestructionTest, GrantsTheAchievementOnlyInVariantAWithinThirtySeconds) {
  const EarlyCase c = GetParam();
  // The scene gives the variant: the corridor is variant A's level, the stages variant B's.
  ASSERT_TRUE(LoadQuietArena(c.variant_b ? "stage_01" : "corridor_01"));
  ASSERT_EQ(GameState::IsVariantB(), c.variant_b);
  AchievementRegistry::BuildIndexMap();  // as the game's start-up does
  Ref<StagedStructure> s = MakeStructure({0, 0, 20});
  player->run_time = c.run_seconds;
  s->core->health = 0;
  Step(2);
  ASSERT_TRUE(s->destroyed);
  const AchievementId early{StagedStructure::kEarlyDestructionAchievement};
  EXPECT_EQ(AchievementRegistry::IsUnlocked(early), c.granted);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyDestructionTest,
                         ::testing::Values(EarlyCase{"variant_a_early", false, 12, true},
                                           EarlyCase{"variant_a_at_thirty", false, 30, false},
                                           EarlyCase{"variant_b_early", true, 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
