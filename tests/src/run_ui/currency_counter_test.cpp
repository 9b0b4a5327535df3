// The currency counter: level, experience and bar of the selected character, its currency and
// points (the profile currency in variant A), the upgrade points, and instances with only some
// elements.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/hud/currency_counter.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

class CurrencyCounterTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    testing::LoadDefaultTexts();
    GameState::stats.arena.character_rows.resize(6);
    GameState::selected_character = 2;
    CharacterProgress& row = GameState::stats.arena.character_rows[2];
    row.level = 0;
    row.experience = 12.7f;
    row.currency = 40;
    row.points = 3;
    GameState::balance = 250;
    GameState::stats.upgrade_points = 7;
  }
  engine::Ref<engine::TMP_Text> Text(const char* name) { return MakeWith<engine::TextMeshProUGUI>(name); }
};

TEST_F(CurrencyCounterTest, ShowsTheSelectedCharactersProgressByVariant) {
  auto counter = MakeWith<CurrencyCounter>("counter");
  counter->level_text = Text("level");
  counter->experience_text = Text("experience");
  counter->currency_text = Text("currency");
  counter->points_text = Text("points");
  counter->upgrade_points_text = Text("upgrade points");
  counter->experience_bar = MakeWith<engine::Slider>("bar");

  GameState::stats.game_variant = 0;  // a requirement of 100 at profile level 0
  counter->Refresh();
  EXPECT_EQ(counter->level_text->text(), "Level 1");
  EXPECT_EQ(counter->experience_text->text(), "12 / 100");
  EXPECT_NEAR(counter->experience_bar->value(), 0.127f, 1e-5f);
  EXPECT_EQ(counter->currency_text->text(), "40");
  EXPECT_EQ(counter->points_text->text(), "250") << "variant A shows the profile currency";
  EXPECT_EQ(counter->upgrade_points_text->text(), "7");

  GameState::stats.game_variant = 1;
  counter->RefreshSecond();
  EXPECT_EQ(counter->points_text->text(), "3") << "variant B shows the character's points";
}

TEST_F(CurrencyCounterTest, AnInstanceRefreshesOnlyTheElementsItHas) {
  auto counter = MakeWith<CurrencyCounter>("counter");
  counter->currency_text = Text("currency");
  counter->Refresh();
  EXPECT_EQ(counter->currency_text->text(), "40");

  // A selection without a progress row leaves the texts it would read from it alone.
  GameState::selected_character = 9;
  GameState::stats.arena.character_rows[2].currency = 1;
  counter->Refresh();
  EXPECT_EQ(counter->currency_text->text(), "40");
}

}  // namespace
}  // namespace game
