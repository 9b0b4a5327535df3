// The pause menu: opening it, walking its pages, the continue button and closing it with the
// weapon hints put back.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "src/hud/character_preview_panel.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/run_summary_panel.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Builds the menu by hand from bare objects, one per page, so the tests depend on GameHud's
// switching logic and not on a prefab's layout.
class PauseTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    GameState::NewSaveData(1, 0);
    hud->pausePanel = UiObject("pause");
    auto t = hud->pausePanel->transform();
    // The loop holds the addresses of the HUD's fields, so assigning through the pointer fills the
    // HUD itself. The pages hang below the panel, as the tip and level texts do.
    for (auto* page : {&hud->pauseMainPage, &hud->pauseSubPage, &hud->pausePageB, &hud->pausePageA, &hud->pauseHelpPage,
                       &hud->pauseSecondPage, &hud->pauseMainExtra}) {
      *page = UiObject("page", t);
    }
    hud->characterPreview = MakeWith<CharacterPreviewPanel>("preview");
    // The preview page is a separate object from the component that owns it; page switches are
    // checked on this root.
    hud->characterPreview->root = UiObject("preview_page", t);
    // Starts closed, so that finding it active later proves that OpenPauseMenu switched it on.
    hud->pausePanel->SetActive(false);
    hud->hudGroupRoot = UiObject("group");
    for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::Image>("widget");
    hud->versionText = Text("version", t);
    hud->tipText = Text("tip", t);
    hud->pauseLevelText = Text("level", t);
  }
  // The page objects that are shown, by name.
  std::map<std::string, bool> Pages() const {
    // Reads the page's own flag, not whether its parents are active, so the result does not depend
    // on the panel being open. The keys are the ones PageCase::shown uses.
    return {{"main", hud->pauseMainPage->active_self()},     {"sub", hud->pauseSubPage->active_self()},
            {"B", hud->pausePageB->active_self()},           {"A", hud->pausePageA->active_self()},
            {"help", hud->pauseHelpPage->active_self()},     {"second", hud->pauseSecondPage->active_self()},
            {"preview", hud->characterPreview->root->active_self()}, {"extra", hud->pauseMainExtra->active_self()}};
  }
};

TEST_F(PauseTest, OpeningShowsTheMainPageHidesTheHudAndSaves) {
  // Level 4 with one queued level-up must read "Level 4 (+1)" below.
  player->level = 4;
  player->queued_level_ups = 1;
  hud->OpenPauseMenu();
  EXPECT_TRUE(hud->pausePanel->active_self());
  EXPECT_TRUE(hud->pauseMainPage->active_self());
  for (const auto& page : {hud->pauseSubPage, hud->pausePageB, hud->pausePageA, hud->pauseHelpPage}) {
    EXPECT_FALSE(page->active_self());
  }
  EXPECT_FALSE(hud->hudGroupRoot->active_self());
  EXPECT_EQ(hud->versionText->text(), GameState::GetVersionString());
  EXPECT_FALSE(hud->tipText->game_object()->active_self()) << "no tips in variant A";
  EXPECT_EQ(hud->pauseLevelText->text(), "Level 4 (+1)");
  EXPECT_GE(GameState::FindHighestSaveSlot(), 0) << "opening saved the profile";

  // The variant is read when the menu opens, so it is opened again. The first opening was never
  // closed, which shows that opening twice in a row works.
  GameState::stats.game_variant = 1;
  hud->OpenPauseMenu();
  EXPECT_TRUE(hud->tipText->game_object()->active_self());
  // rfind with position 0 can match only at the start, so this is a prefix test: an untranslated
  // key would still begin with PAUSE_TIP_.
  EXPECT_EQ(hud->tipText->text().rfind("PAUSE_TIP_", 0), std::string::npos) << "a translated tip: " << hud->tipText->text();
}

// One page switch: the HUD call to make and the flags expected afterwards. A page left out of the
// map is not checked for that case.
struct PageCase {
  const char* name;
  std::function<void(GameHud&)> op;
  std::map<std::string, bool> shown;  // only the pages that change
};

TEST_F(PauseTest, EachPageOperationShowsAndHidesItsPages) {
  const PageCase cases[] = {
      {"sub page", [](GameHud& h) { h.ShowPauseSubPage(); }, {{"main", false}, {"sub", true}, {"A", false}, {"B", false}}},
      {"variant page", [](GameHud& h) { h.ShowVariantPauseOptions(); }, {{"main", false}, {"sub", false}, {"A", true}}},
      {"second page", [](GameHud& h) { h.ShowPauseSecondPage(); },
       {{"main", true}, {"sub", false}, {"A", false}, {"B", false}, {"second", true}}},
      {"help page", [](GameHud& h) { h.ShowPauseHelpPage(); }, {{"main", false}, {"help", true}}},
      {"character page", [](GameHud& h) { h.ShowCharacterPreview(); }, {{"main", false}, {"extra", false}, {"preview", true}}},
      {"back", [](GameHud& h) { h.BackToPauseMainPage(); },
       {{"main", true}, {"sub", false}, {"help", false}, {"second", false}, {"preview", false}, {"extra", true}}},
  };
  for (const PageCase& c : cases) {
    // Each case starts from a menu with the sub-pages forced on, so that an operation which should
    // hide one has something to hide. Without this the "false" expectations would hold even if the
    // call did nothing.
    hud->OpenPauseMenu();
    hud->pauseSubPage->SetActive(true);
    hud->pausePageA->SetActive(true);
    hud->pausePageB->SetActive(true);
    hud->pauseHelpPage->SetActive(true);
    // The second page starts off only for the case that must switch it on. The name is compared as
    // a std::string because comparing two char pointers would compare addresses.
    hud->pauseSecondPage->SetActive(c.name != std::string("second page"));
    hud->characterPreview->root->SetActive(true);
    c.op(*hud);
    const auto shown = Pages();
    // at() throws on a page name missing from Pages(), so a misspelled key in the table cannot
    // pass unnoticed.
    for (const auto& [page, want] : c.shown) EXPECT_EQ(shown.at(page), want) << c.name << ": " << page;
  }
}

TEST_F(PauseTest, TheContinueButtonOffersTheQueuedLevelUps) {
  hud->continueButton = UiObject("continue")->AddComponent<engine::Button>();
  hud->continueText = Text("continue_text", hud->continueButton->transform());
  // The steps below build on one another: option off hides the button, option on with an empty
  // queue shows it dimmed, a queue enables it, and clearing this flag hides it again.
  player->level_up_enabled = true;
  hud->RefreshContinueButton();
  EXPECT_FALSE(hud->continueButton->game_object()->active_self()) << "only with the queued level-up option";
  GameState::options.option_flag_6 = true;
  hud->RefreshContinueButton();
  EXPECT_TRUE(hud->continueButton->game_object()->active_self());
  // With nothing queued the button stays visible but cannot be pressed, and its text drops to half
  // alpha to match.
  EXPECT_FALSE(hud->continueButton->interactable());
  EXPECT_FLOAT_EQ(hud->continueText->color().a, 0.5f);
  player->queued_level_ups = 2;
  hud->RefreshContinueButton();
  EXPECT_TRUE(hud->continueButton->interactable());
  EXPECT_FLOAT_EQ(hud->continueText->color().a, 1.0f);
  EXPECT_EQ(hud->continueText->text(), "Level-ups (+2)");
  // The queue still holds two level-ups and the option is still on, so this flag alone must be
  // enough to hide the button.
  player->level_up_enabled = false;
  hud->RefreshContinueButton();
  EXPECT_FALSE(hud->continueButton->game_object()->active_self()) << "level-ups that open the shop cannot be continued";
}

TEST_F(PauseTest, GoingBackToTheMainPageContinuesAPendingLevelUpFlush) {
  hud->OpenPauseMenu();
  // Switches the widgets' components off, the state in which the two returns to the main page are
  // compared.
  hud->DisableHudGroup();
  hud->BackToPauseMainPage();
  EXPECT_FALSE(hud->hudWidgets[0]->enabled());
  // Only this flag differs between the two calls. The queue is empty, so the flush has nothing to
  // offer and ends by enabling the widgets again.
  player->flush_queued_level_ups = true;
  hud->BackToPauseMainPage();
  EXPECT_TRUE(hud->hudWidgets[0]->enabled()) << "with nothing queued the HUD comes back";
}

// The first row of flags is the state before closing, the second the hints expected to be visible
// afterwards. The values are positional, so a new field must keep both rows in step with the table
// below.
struct HintCase {
  const char* name;
  bool hints_off, constellation_8, constellation_9, second_state, weapon_in_main_groups;
  bool a, swap, b, c;
};
class ClosingHints : public PauseTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ClosingHints, ClosingPutsTheWeaponHintsBack) {
  const HintCase c = GetParam();
  // The loop assigns through the fields' addresses, giving the HUD four separate hint objects to
  // switch.
  for (auto* hint : {&hud->weaponHintA, &hud->weaponSwapHint, &hud->weaponHintB, &hud->weaponHintC}) *hint = UiObject("hint");
  GameState::options.option_flag_3 = c.hints_off;
  GameState::constellations_active[8] = c.constellation_8;
  GameState::constellations_active[9] = c.constellation_9;
  player->alt_fire_layout = c.second_state;
  if (c.weapon_in_main_groups) {
    player->weapons[1].push_back(MakeWith<WeaponBase>("weapon"));
    // The list and the count are separate fields, so a test that fills the list directly has to
    // raise the count as well.
    player->group_count[1] = 1;  // the player counts what it holds per group
  }
  // Opening and closing have to work here without a tooltip.
  hud->tooltip = {};
  hud->OpenPauseMenu();
  hud->ClosePauseMenu();
  EXPECT_FALSE(hud->pausePanel->active_self());
  EXPECT_EQ(hud->weaponHintA->active_self(), c.a) << c.name;
  EXPECT_EQ(hud->weaponSwapHint->active_self(), c.swap) << c.name;
  EXPECT_EQ(hud->weaponHintB->active_self(), c.b) << c.name;
  EXPECT_EQ(hud->weaponHintC->active_self(), c.c) << c.name;
}
// Hints off and constellation 8 each hide all four. Constellation 9 hides only B and C, the second
// state only A and the swap hint, and the swap hint also needs a weapon in a main group.
INSTANTIATE_TEST_SUITE_P(
    Pause, ClosingHints,
    ::testing::Values(HintCase{"plain", false, false, false, false, true, true, true, true, true},
                      HintCase{"no main weapon", false, false, false, false, false, true, false, true, true},
                      HintCase{"constellation 9", false, false, true, false, true, true, true, false, false},
                      HintCase{"second state", false, false, false, true, true, false, false, true, true},
                      HintCase{"hints off", true, false, false, false, true, false, false, false, false},
                      HintCase{"constellation 8", false, true, false, false, true, false, false, false, false}));

TEST_F(PauseTest, EndingTheRunFromThePauseMenuShowsTheSummary) {
  hud->endScreenA = UiObject("summary")->AddComponent<RunSummaryPanel>();
  // Hidden beforehand, so that being active afterwards comes from EndRunFromPause. That call also
  // has to close the pause panel, since the test never calls ClosePauseMenu.
  hud->endScreenA->game_object()->SetActive(false);
  hud->menuInput = MakeWith<engine::Image>("menu_input");
  hud->OpenPauseMenu();
  hud->EndRunFromPause();
  EXPECT_FALSE(hud->pausePanel->active_self());
  EXPECT_TRUE(hud->endScreenA->game_object()->active_self());
  EXPECT_TRUE(hud->menuInput->enabled());
  EXPECT_EQ(GameState::runs_finished, 1);
}

}  // namespace
}  // namespace game
