// The run-choice screens' texts are in the default text table in every language.
#include <gtest/gtest.h>

#include <string>

#include "src/core/localization.h"
#include "src/menus/character_grid.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/mode_page.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

// Loads the text table in each language and checks that the run-choice screens' keys lead to a
// text that is not empty. The keys come from the constants the screen classes declare, plus
// literals for texts placed in prefabs. The localization tables are shared static state, so the
// fixture empties them after the test.
class RunChoiceTextsTest : public GameStateTest {
 protected:
  void TearDown() override {
    Localization::Rows.clear();
    // The flag goes down together with the rows, or it would claim a loaded table whose rows are
    // gone.
    Localization::rows_loaded = false;
    Localization::Texts.clear();
    Localization::TextIndex.clear();
    GameStateTest::TearDown();
  }
};

TEST_F(RunChoiceTextsTest, EveryKeyOfTheScreensHasATextInEveryLanguage) {
  const std::string keys[] = {
      StageSelectMenu::kBoardOptionKeys[0], StageSelectMenu::kBoardOptionKeys[1], StageSelectMenu::kFailureMessageKey,
      StageSelectMenu::kEndRowKey, StageCard::kPlayCountKey, StageCard::kUnlockSuffixKey, StageCard::kLockedNameKey,
      SelectionPanel::kPageTitleKey, SelectionPanel::kRequirementSuffixKey, ItemDetailPanel::kPriceKey,
      CharacterGrid::kSelectTextKey, CharacterGrid::kLockedTextKey, CharacterGrid::kWeaponLineKey,
      CharacterGrid::kPrestigeLevelKey, ModePage::kLockedTextKey, ModePage::kLockFormatKey,
      ModePage::kRequirementFormatKey, ModePage::kPlayCountFormatKey, ModePage::kNoConstellationNameKey,
      ModePage::kNoConstellationDescriptionKey, ModePage::kClearedDescriptionKey,
      // texts placed in the prefabs
      "selection_continue", "selection_next", "selection_back", "selection_loadout_empty", "loadout_equip",
      "loadout_unequip", "weapon_detail_buy", "mode_card_status", "mode_page_no_constellation_hint"};
  for (int language = 0; language < kLanguageCount; ++language) {
    Localization::LoadLanguage(static_cast<GameLanguage>(language));
    for (const std::string& key : keys) {
      // The index gives the text's position in Texts, so a key can be present and still lead to an
      // empty string; both are checked.
      auto it = Localization::TextIndex.find(key);
      // Stops the test here, because the next line reads through the iterator.
      ASSERT_NE(it, Localization::TextIndex.end()) << key;
      EXPECT_FALSE(Localization::Texts[static_cast<std::size_t>(it->second)].empty()) << key << " in " << language;
    }
  }
}

}  // namespace
}  // namespace game::testing
