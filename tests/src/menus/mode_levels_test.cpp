// Each variant-A mode card starts its own level in its mode, and clearing it opens the next card.
// A card whose level the content does not hold yet starts the first corridor instead, with a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "src/arena/game_manager.h"
#include "src/core/mode_rules.h"
#include "src/menus/mode_page.h"
#include "src/player/player_controller.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

struct CardRow {
  int mode = 0;
  int required = 0;
  std::string level;
};

class ModeLevelsTest : public MenuContentTest {
 protected:
  // The menu's cards, read before a run replaces the menu.
  std::vector<CardRow> Rows(const MainMenu& menu) {
    std::vector<CardRow> rows;
    for (const auto& card : menu.mode_cards) rows.push_back({card->mode_kind, card->required_mode_kind, card->Level()});
    return rows;
  }
  bool Warned(const std::string& scene) const {
    for (const auto& m : LoggedOfType(engine::LogType::Warning))
      if (m.condition.find("'" + scene + "'") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ModeLevelsTest, EachCardStartsItsLevelInItsModeAndClearingItOpensTheNextCard) {
  std::vector<CardRow> rows;
  {
    MainMenu* menu = LoadMenu(0);
    ASSERT_NE(menu, nullptr);
    rows = Rows(*menu);
  }
  ASSERT_EQ(rows.size(), 7u);
  for (const char* own : {"corridor_02", "arena_09"}) ASSERT_TRUE(engine::SceneManager::CanLoadScene(own)) << own;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CardRow& row = rows[i];
    SCOPED_TRACE("mode " + std::to_string(row.mode));
    // The profile has just cleared the card before: this one is open.
    MainMenu* menu = LoadMenu(0, [&] { GameState::highest_mode_reached = row.required; });
    ASSERT_NE(menu, nullptr);
    ModeCard& card = *menu->mode_cards[i];
    ASSERT_TRUE(card.toggle->interactable());
    card.toggle->set_is_on(true);
    EXPECT_EQ(menu->run_scene_name, row.level) << "the card names its level";
    menu->StartRun();
    ASSERT_TRUE(StepUntil(300, [] { return GameState::player || ActiveScene() == kTestRunSceneA; }));
    if (!engine::SceneManager::CanLoadScene(row.level)) {
      // Until the level lands, its mode plays in the first corridor.
      EXPECT_EQ(ActiveScene(), kTestRunSceneA);
      EXPECT_TRUE(Warned(row.level));
      continue;
    }
    EXPECT_EQ(ActiveScene(), row.level);
    ASSERT_TRUE(GameState::game_manager);
    EXPECT_EQ(static_cast<int>(GameState::game_manager->mode), row.mode) << "the level plays the card's mode";
    PlayerController* player = PlayerController::Current();
    ASSERT_NE(player, nullptr);
    player->CompleteStage();
    EXPECT_EQ(GameState::highest_mode_reached, row.mode);
    if (i + 1 < rows.size()) {
      EXPECT_TRUE(ModeRules::IsModeRankReached(rows[i + 1].required)) << "the next card opens";
    }
  }
}

}  // namespace
}  // namespace game::testing
