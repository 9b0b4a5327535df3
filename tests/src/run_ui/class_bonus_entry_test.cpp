// The class bonus lines: the layout of a line by class, highlighted lines, signs and units, the
// classes without a second value and class 14 without a line.
#include <gtest/gtest.h>

#include "src/run/upgrade_levels.h"
#include "src/run_ui/class_bonus_entry.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

class ClassBonusEntryTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    testing::LoadDefaultTexts();
    entry = MakeWith<ClassBonusEntry>("class");
  }
  std::string Line(int class_id, int level, bool highlighted) {
    entry->class_id = class_id;
    return entry->FormatBonusLine(levels, level, highlighted);
  }
  UpgradeLevels levels;
  engine::Ref<ClassBonusEntry> entry;
};

TEST_F(ClassBonusEntryTest, LinesByClass) {
  struct Case {
    int class_id;
    int level;
    bool highlighted;
    std::string line;
  };
  const Case cases[] = {
      {7, 3, false, "Lv 3: 5% armour"},
      {7, 3, true, "<color=#FFD24A>Lv 3: 5% armour</color>"},
      {0, 5, false, "Lv 5: 15% no-hit bonus"},
      // Class 4: a plain first value and a percent second value (negative: it keeps its sign).
      {4, 2, false, "Lv 2: 50 max health, -2% move speed"},
      {4, 4, false, "Lv 4: 150 max health, -7% move speed"},
      // Class 5: both in percent; the second value 0 adds nothing.
      {5, 3, false, "Lv 3: 5% critical chance"},
      {5, 5, false, "Lv 5: 10% critical chance, +20% critical damage"},
      // Class 6 and 10: one plain value.
      {6, 4, false, "Lv 4: 1.5 regeneration"},
      {10, 2, false, "Lv 2: 5 luck"},
      // Class 11: a percent first value and a plain second one.
      {11, 2, false, "Lv 2: 25% critical damage, -50 max health"},
      // Class 14 has no line.
      {14, 3, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.class_id, c.level, c.highlighted), c.line) << c.class_id << " " << c.level;
}

TEST_F(ClassBonusEntryTest, SignsAndUnitsOfTheStatLine) {
  EXPECT_EQ(ClassBonusEntry::FormatStatLine(2, 0.15f, "weapon_tag_bonus_1_a", true, false, -0.1f, "weapon_tag_bonus_3_a", true),
            "Lv 2: 15% damage, -10% dodge")
      << "a negative second value keeps its own sign";
  EXPECT_EQ(ClassBonusEntry::FormatStatLine(1, 2.5f, "weapon_tag_bonus_6_a", false, false, 0.0f, "", true),
            "Lv 1: 2.5 regeneration");
}

}  // namespace
}  // namespace game
