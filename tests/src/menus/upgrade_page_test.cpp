// The permanent-upgrade page of the menu scenes: its tiers open by the levels bought before them,
// a card is bought through the detail panel, the prestige wipes and gives back levels, the refund
// gives back what the levels cost, and the cards show their maxed and new looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "src/menus/meta_upgrade_shop_card.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Cases work through real clicks on the page and then read both the cards and GameState. Where a
// case writes GameState directly, the page does not know of it until a refresh.
class UpgradePageTest : public MenuContentTest {
 protected:
  // Variant A's menu after its first run, with the points given, on the upgrade page.
  MainMenu* OpenPage(int points) {
    // The callback sets the profile up as part of loading, so the page already opens with these
    // points.
    MainMenu* menu = LoadMenu(0, [points] {
      GameState::show_tutorials = false;
      GameState::stats.level_points = points;
    });
    if (menu == nullptr) return nullptr;
    Click(Find("MainPage/MainButtonsA/UpgradesA"));
    EXPECT_EQ(menu->panel_state, MainMenu::kUpgradePage);
    return menu;
  }

  // Returns null when no card has the type; empty slots in a tier are skipped. The pointer does
  // not own the card and is valid only while the menu keeps it.
  MetaUpgradeShopCard* CardOf(MainMenu* menu, int type) {
    for (const auto& tier : menu->upgrade_tiers)
      for (const auto& card : tier)
        if (card && card->upgrade_type == type) return card.get();
    return nullptr;
  }

  // The player picks the card and presses the detail panel's buy button.
  void Buy(MainMenu* menu, int type) {
    MetaUpgradeShopCard* card = CardOf(menu, type);
    // A failed ASSERT leaves only Buy, not the calling test, which goes on and fails at its own
    // checks.
    ASSERT_NE(card, nullptr) << type;
    Click(card->game_object());
    // The buy button acts on the selected card, so without this check a missed click could buy
    // another type unnoticed.
    ASSERT_TRUE(menu->selected_upgrade_card.get() == card) << "the card fills the detail panel";
    Click(Find("UpgradeDetailPanel/Buy"));
  }

  // Uses the object's world x and y directly as the pointer position, then runs one step so that
  // the move is processed.
  void Hover(const engine::Ref<engine::GameObject>& object) {
    const engine::Vector3 p = object->transform()->position();
    pointer_.MoveTo({p.x, p.y});
    Step();
  }

  // A missing label reads as empty, so the comparison fails instead of dereferencing null.
  static std::string Text(const engine::Ref<engine::TMP_Text>& t) { return t ? t->text() : std::string(); }
};

TEST_F(UpgradePageTest, ATierOpensAtSevenLevelsOfTheTierBeforeIt) {
  MainMenu* menu = OpenPage(20);
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->upgrade_tiers.size(), 6u);
  // The tier's first card stands for the whole tier.
  const auto tier_open = [&](size_t t) { return menu->upgrade_tiers[t][0]->game_object()->active_self(); };
  EXPECT_FALSE(tier_open(1));
  EXPECT_TRUE(menu->upgrade_tier_locks[1]->active_self());
  // Six levels over tier 0's cards: types 2 (three levels), 0 and 1 (one each), 3.
  for (int type : {2, 2, 2, 0, 1, 3}) Buy(menu, type);
  EXPECT_EQ(GameState::stats.level_points, 14) << "one point a level";
  EXPECT_FALSE(tier_open(1));
  EXPECT_EQ(menu->upgrade_tier_lock_texts[1]->text(), "6 / 7");
  Buy(menu, 4);
  EXPECT_TRUE(tier_open(1)) << "the seventh level opens the next tier";
  EXPECT_FALSE(menu->upgrade_tier_locks[1]->active_self());
  // Only the tier directly before counts: seven levels in tier 0 do nothing for tier 2.
  EXPECT_FALSE(tier_open(2)) << "tier 2 waits for levels in tier 1";
  EXPECT_EQ(GameState::meta_upgrade_levels[2], 3);
  EXPECT_EQ(GameState::stats.stat_34, 7) << "the points spent are counted";
}

TEST_F(UpgradePageTest, AMaxedCardShowsTheMaxedLookAndIsNeverAffordable) {
  MainMenu* menu = OpenPage(10);
  ASSERT_NE(menu, nullptr);
  MetaUpgradeShopCard* card = CardOf(menu, 2);
  ASSERT_NE(card, nullptr);
  GameState::meta_upgrade_new[2] = true;
  // The loop below relies on this: three purchases must reach the maximum exactly. They take the
  // points from 10 to 7.
  ASSERT_EQ(MetaUpgrades::GetMaxLevel(2), 3);
  for (int i = 0; i < 3; ++i) Buy(menu, 2);
  EXPECT_EQ(GameState::stats.level_points, 7);
  EXPECT_FALSE(card->CanAfford());
  EXPECT_FALSE(card->price_group->active_self());
  EXPECT_EQ(Text(card->price_text), "Max");
  EXPECT_FALSE(card->new_badge->active_self()) << "a maxed type is never affordable, so never new";
  EXPECT_FALSE(menu->upgrade_level_group->active_self());
  EXPECT_FALSE(menu->upgrade_price_text->game_object()->active_self());
  EXPECT_TRUE(menu->upgrade_maxed_mark->active_self());
  // The card is still selected and 7 points remain, so only its maximum level can stop this
  // purchase.
  Click(Find("UpgradeDetailPanel/Buy"));
  EXPECT_EQ(GameState::stats.level_points, 7) << "a maxed card is refused";
}

TEST_F(UpgradePageTest, PointingAtANewCardClearsItsFlagOnlyOnceItIsAffordable) {
  MainMenu* menu = OpenPage(0);
  ASSERT_NE(menu, nullptr);
  MetaUpgradeShopCard* card = CardOf(menu, 0);
  GameState::meta_upgrade_new[0] = true;
  // The flag was set behind the card's back; the badge changes only when the card is refreshed.
  card->RefreshCard();
  EXPECT_FALSE(card->new_badge->active_self()) << "new, but not affordable";
  Hover(card->game_object());
  EXPECT_TRUE(GameState::meta_upgrade_new[0]) << "the flag waits until the points allow the purchase";
  GameState::stats.level_points = 1;
  card->RefreshCard();
  EXPECT_TRUE(card->new_badge->active_self()) << "the badge returns once the card is affordable";
  // The pointer already rests on the card, so it must leave first for the next move to count as
  // entering it.
  Hover(Find("UpgradePage/UpgradeBack"));
  Hover(card->game_object());
  EXPECT_FALSE(card->new_badge->active_self());
  EXPECT_FALSE(GameState::meta_upgrade_new[0]);
}

TEST_F(UpgradePageTest, TheRefundGivesBackAPointALevelButNotForTheFreeTypeOrThePrestige) {
  MainMenu* menu = OpenPage(0);
  ASSERT_NE(menu, nullptr);
  // Levels are written without buying them, so the points start at 0 and all 6 afterwards come
  // from the refund: 2 for type 0, 3 for type 2 and 1 for type 5. Type 24 loses its four levels
  // for nothing, and type 19 is the prestige, which keeps its level.
  for (auto [type, level] : std::vector<std::pair<int, int>>{{0, 2}, {2, 3}, {5, 1}, {24, 4}, {19, 1}})
    GameState::meta_upgrade_levels[static_cast<size_t>(type)] = level;
  // Read before the refund, so the check below finds any change to the total.
  const int spent = GameState::stats.stat_34;
  Click(Find("UpgradePage/Refund"));
  ASSERT_TRUE(menu->refund_popup->active_self());
  Click(Find("UpgradePage/RefundPopup/Accept"));
  EXPECT_FALSE(menu->refund_popup->active_self()) << "the accepted confirmation closes";
  EXPECT_EQ(GameState::stats.level_points, 6) << "2 + 3 + 1; the free type gives nothing back";
  for (int type : {0, 2, 5, 24}) EXPECT_EQ(GameState::meta_upgrade_levels[static_cast<size_t>(type)], 0) << type;
  EXPECT_EQ(GameState::meta_upgrade_levels[19], 1) << "the prestige stays";
  EXPECT_EQ(GameState::stats.stat_34, spent) << "the lifetime spending stays";
  EXPECT_FALSE(menu->upgrade_detail_panel->active_self());
  EXPECT_EQ(Text(menu->points_text), "6");
}

struct PrestigeCase {
  // Each case starts one level below this and buys once.
  int level;  // the prestige level bought
  AchievementId achievement;
  const char* title;
};

// Reuses the upgrade page fixture, so every prestige level runs against a freshly loaded menu.
class PrestigeTest : public UpgradePageTest, public ::testing::WithParamInterface<PrestigeCase> {};

TEST_P(PrestigeTest, ThePrestigeWipesTheProfileAndGivesBackTwentyLevelsPerLevel) {
  const PrestigeCase& c = GetParam();
  MainMenu* menu = OpenPage(0);
  ASSERT_NE(menu, nullptr);
  // Set before GetPrice is called further down, so the price is asked for with the profile at the
  // level it is bought from.
  GameState::meta_upgrade_levels[19] = c.level - 1;
  GameState::meta_upgrade_levels[0] = 3;
  GameState::meta_upgrade_levels[5] = 2;
  GameState::stats.profile_level = 12;
  GameState::stats.profile_experience = 40.0f;
  GameState::mode_progress.assign(GameState::mode_progress.size(), 50.0f);
  // The 3 points beyond the price show that leftovers are wiped: kept, they would make the final
  // count 20 * level + 3.
  GameState::stats.level_points = MetaUpgrades::GetPrice(19) + 3;
  // Everything above was written straight into GameState, so the page must catch up before the
  // card is clicked.
  menu->RefreshUpgradeTiers();
  Click(CardOf(menu, 19)->game_object());
  Click(Find("UpgradeDetailPanel/Buy"));
  ASSERT_TRUE(menu->prestige_popup->active_self()) << "the prestige asks first";
  // Buy only opens the confirmation; the level rises when it is accepted.
  EXPECT_EQ(GameState::meta_upgrade_levels[19], c.level - 1);
  Click(Find("UpgradePage/PrestigePopup/Accept"));
  EXPECT_EQ(GameState::meta_upgrade_levels[19], c.level);
  EXPECT_FALSE(menu->prestige_popup->active_self()) << "the accepted confirmation closes";
  // The old level 12 does not count towards the result: prestige 1 ends at 20 and prestige 4 at
  // 80.
  EXPECT_EQ(GameState::stats.profile_level, 20 * c.level) << "each level-up through the profile's rule";
  EXPECT_EQ(GameState::stats.level_points, 20 * c.level) << "the points left are wiped; the level-ups grant theirs";
  EXPECT_FLOAT_EQ(GameState::stats.profile_experience, 0.0f);
  EXPECT_EQ(GameState::meta_upgrade_levels[0], 0);
  EXPECT_EQ(GameState::meta_upgrade_levels[5], 0);
  for (float p : GameState::mode_progress) EXPECT_EQ(p, 0.0f);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(c.achievement));
  EXPECT_EQ(Text(menu->prestige_title_text), c.title);
  EXPECT_FALSE(menu->upgrade_detail_panel->active_self());
}

// Each prestige level has its own achievement and title, so all four are run and not just the
// first.
INSTANTIATE_TEST_SUITE_P(Levels, PrestigeTest,
                         ::testing::Values(PrestigeCase{1, AchievementId{88}, "Prestige I"},
                                           PrestigeCase{2, AchievementId{89}, "Prestige II"},
                                           PrestigeCase{3, AchievementId{90}, "Prestige III"},
                                           PrestigeCase{4, AchievementId{91}, "Prestige IV"}));

}  // namespace
}  // namespace game::testing
