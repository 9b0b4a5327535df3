// What the player does on the level-up screen: the early-click guard, taking a weapon or an
// upgrade, banishing and locking (with their limits and colours), the modes, the reveal, the
// auto-pick with fewer boxes, and the re-roll and upgrade series (both unreachable in play, as a
// run starts with no re-rolls and no series).
#include <gtest/gtest.h>

#include <algorithm>

#include "src/core/modifier_record.h"
#include "src/hud/pop_toggle_group.h"
#include "tests/src/run_ui/level_up_fixture.h"

namespace game {
namespace {

using testing::LevelUpTest;

class LevelUpChoicesTest : public LevelUpTest {
 protected:
  void SetUp() override {
    LevelUpTest::SetUp();
    // Weapons 1, 2 and 4 to offer, and a carried weapon 7 with three upgrades.
    for (int w : {1, 2, 4}) Define(w, {1});
    Define(7, {2}, {{0, 5}, {1, 5}, {3, 5}});
    seven = Give(7, 2);
    panel->SetActive(true);
    player->SetPausedFlags();
  }
  int BoxOf(int kind) const {
    for (int i = 0; i < static_cast<int>(screen->choices.size()); ++i)
      if (screen->choices[static_cast<std::size_t>(i)].kind == kind) return i;
    return -1;
  }
  static bool SameOffer(const LevelUpChoice& a, const LevelUpChoice& b) {
    return a.kind == b.kind && a.weapon_id == b.weapon_id && a.item_index == b.item_index;
  }
  engine::Ref<WeaponBase> seven;
};

TEST_F(LevelUpChoicesTest, AnEarlyClickIsRefusedThenTheBoxIsTaken) {
  screen->GenerateChoices(true, false);
  const int box = BoxOf(0);
  const int weapon = screen->choices[static_cast<std::size_t>(box)].weapon_id;
  // 0.3 s after the choices appear: refused, nothing changes.
  Step(18);
  screen->OnChoiceClicked(box);
  EXPECT_FALSE(player->HasWeapon(weapon));
  EXPECT_TRUE(panel->active_self());
  // At 0.6 s the click takes the box: the weapon is given, the screen closes and the game resumes
  // with a short invulnerability.
  Step(18);
  player->level_up_rule_flag = true;
  screen->OnChoiceClicked(box);
  EXPECT_TRUE(player->HasWeapon(weapon));
  EXPECT_FALSE(panel->active_self());
  EXPECT_FALSE(player->paused);
  EXPECT_GE(player->hit_invuln_timer, 0.5f);
  EXPECT_FALSE(player->level_up_rule_flag) << "a targeted level-up ends with the pick";
}

TEST_F(LevelUpChoicesTest, TakingAnUpgradeRaisesTheWeaponAndEveryCopyUnderTheDuplicateRule) {
  Generate();
  const int box = BoxOf(1);
  ASSERT_GE(box, 0);
  const LevelUpChoice c = screen->choices[static_cast<std::size_t>(box)];
  screen->OnChoiceClicked(box);
  EXPECT_EQ(seven->upgrade_counts[static_cast<std::size_t>(c.item_index)], 1);
  EXPECT_EQ(seven->level, 1);

  // With duplicates allowed every carried copy gains a level, the upgraded one two.
  player->offer_held_weapons = true;
  auto second = Give(7, 2);
  panel->SetActive(true);
  Generate();
  screen->choices[0] = {1, 7, 0, 0};
  screen->OnChoiceClicked(0);
  EXPECT_EQ(seven->level, 3);
  EXPECT_EQ(second->level, 1);
}

TEST_F(LevelUpChoicesTest, AWeaponOfGroupsTwoToFourComesTwiceUnderTheDuplicateRule) {
  Define(12, {3});
  player->offer_held_weapons = true;
  Generate();
  screen->choices[0] = {0, 12, 12, 0};
  screen->OnChoiceClicked(0);
  int copies = 0;
  for (const auto& row : player->weapons)
    for (const auto& w : row) copies += w && w->type_id == 12 ? 1 : 0;
  EXPECT_EQ(copies, 2);
}

TEST_F(LevelUpChoicesTest, BanishRemovesTheOfferForTheRun) {
  Generate();
  const int box = BoxOf(0);
  const LevelUpChoice banished = screen->choices[static_cast<std::size_t>(box)];
  ASSERT_TRUE(Interactable(screen->banish_button));
  screen->EnterBanishMode();
  EXPECT_TRUE(screen->banish_mode);
  EXPECT_FALSE(screen->lock_button->active_self());
  EXPECT_TRUE(screen->mode_cancel_object->active_self());
  screen->OnChoiceClicked(box);
  EXPECT_EQ(screen->banished.back(), banished);
  EXPECT_EQ(screen->banishes_left, 0);
  EXPECT_FALSE(screen->choice_buttons[static_cast<std::size_t>(box)]->interactable());
  EXPECT_EQ(screen->choice_frames[static_cast<std::size_t>(box)]->color(), screen->banish_tint);
  EXPECT_FALSE(screen->banish_mode) << "the click ends the mode";
  EXPECT_FALSE(Interactable(screen->banish_button)) << "one banish per screen";
  EXPECT_TRUE(screen->banish_unavailable_mark->active_self());
  EXPECT_TRUE(panel->active_self()) << "the banished box stays on show";
  // It never comes back in this run.
  for (int i = 0; i < 5; ++i) {
    Generate();
    for (const LevelUpChoice& c : screen->choices) EXPECT_FALSE(c.kind == 0 && c.weapon_id == banished.weapon_id);
  }
  EXPECT_EQ(screen->banishes_this_screen, 0);
}

TEST_F(LevelUpChoicesTest, ALockKeepsTheChoiceForTheNextLevelUp) {
  Generate();
  const LevelUpChoice kept = screen->choices[2];
  const std::string text = screen->choice_texts[2]->text();
  screen->EnterLockMode();
  screen->OnChoiceClicked(2);
  EXPECT_TRUE(screen->locked[2]);
  EXPECT_EQ(screen->locks_held, 1);
  EXPECT_EQ(screen->locks_left, 0);
  EXPECT_EQ(screen->choice_frames[2]->color(), screen->lock_tint);
  EXPECT_FALSE(Interactable(screen->lock_button));
  // The next level-up puts it back into the same box with its text and colour, and no other box
  // offers the same thing.
  Generate();
  EXPECT_EQ(screen->choices[2], kept);
  EXPECT_EQ(screen->choice_texts[2]->text(), text);
  EXPECT_EQ(screen->choice_frames[2]->color(), screen->lock_tint);
  EXPECT_TRUE(screen->choice_buttons[2]->interactable()) << "it can be taken now";
  for (int i : {0, 1, 3}) EXPECT_FALSE(SameOffer(screen->choices[static_cast<std::size_t>(i)], kept)) << i;
  // Lock mode on a locked box only leaves the mode.
  screen->locks_left = 1;
  screen->locks_held_limit = 2;
  screen->EnterLockMode();
  screen->OnChoiceClicked(2);
  EXPECT_FALSE(screen->lock_mode);
  EXPECT_TRUE(screen->locked[2]);
  EXPECT_EQ(screen->locks_left, 1);
  // Taking it frees the lock.
  screen->OnChoiceClicked(2);
  EXPECT_FALSE(screen->locked[2]);
  EXPECT_EQ(screen->locks_held, 0);
}

// A weapon kept by a lock that no longer fits when the next screen comes: the rules no longer admit
// it, so the lock is released and no box offers it; every box shown adds what it offers.
TEST_F(LevelUpChoicesTest, ALockedWeaponThatNoLongerFitsIsReleasedAndNoPickIsLost) {
  Generate();
  const int box = BoxOf(0);
  ASSERT_GE(box, 0);
  const int weapon = screen->choices[static_cast<std::size_t>(box)].weapon_id;
  screen->EnterLockMode();
  screen->OnChoiceClicked(box);
  ASSERT_TRUE(screen->locked[static_cast<std::size_t>(box)]);
  Give(30, 1);
  Give(31, 1);  // the second hand, the only one these weapons take, is full now
  Generate();
  EXPECT_EQ(screen->locks_held, 0);
  for (const LevelUpChoice& c : screen->choices) EXPECT_NE(c.weapon_id, weapon) << "no box offers what cannot be added";
  const int upgrade = BoxOf(1);
  ASSERT_GE(upgrade, 0);
  screen->OnChoiceClicked(upgrade);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(seven->level, 1);
}

TEST_F(LevelUpChoicesTest, NoTwoBoxesOfAScreenOfferTheSameChoiceWithALockHeld) {
  GameState::stats.choice_bonus_b = 40;
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<uint32_t>(seed));
    Generate();
    if (screen->locks_held == 0) {
      screen->EnterLockMode();
      screen->OnChoiceClicked(seed % 4);
    }
    Generate();
    ASSERT_EQ(screen->choices.size(), 4u);
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        EXPECT_FALSE(SameOffer(screen->choices[static_cast<std::size_t>(i)], screen->choices[static_cast<std::size_t>(j)]))
            << "boxes " << i << " and " << j;
  }
}

TEST_F(LevelUpChoicesTest, ALockWhoseChoiceTheRulesNoLongerAdmitIsReleased) {
  GameState::stats.choice_bonus_b = 3;
  auto lock_box_of = [&](int kind) {
    Generate();
    const int box = BoxOf(kind);
    EXPECT_GE(box, 0);
    screen->EnterLockMode();
    screen->OnChoiceClicked(box);
    return screen->choices[static_cast<std::size_t>(box)];
  };
  auto expect_released = [&](const LevelUpChoice& gone, const char* why) {
    SCOPED_TRACE(why);
    Generate();
    EXPECT_EQ(screen->locks_held, 0);
    EXPECT_TRUE(std::none_of(screen->locked.begin(), screen->locked.end(), [](bool b) { return b; }));
    EXPECT_TRUE(Interactable(screen->lock_button)) << "locks are left, so locking works again";
    for (const LevelUpChoice& c : screen->choices) EXPECT_FALSE(SameOffer(c, gone));
  };
  // A locked new weapon the player got meanwhile: no second copy with duplicates off.
  const LevelUpChoice weapon = lock_box_of(0);
  Give(weapon.weapon_id, 1);
  expect_released(weapon, "weapon carried");
  // A locked upgrade that reached its maximum meanwhile.
  const LevelUpChoice upgrade = lock_box_of(1);
  seven->upgrade_counts[static_cast<std::size_t>(upgrade.item_index)] = 5;
  expect_released(upgrade, "upgrade at its maximum");

  // A lock on the fourth box, then too few candidates for four boxes: the box is hidden and its
  // lock is not kept for a box nobody sees.
  screen->locks_left = 1;
  Generate();
  screen->EnterLockMode();
  screen->OnChoiceClicked(3);
  ASSERT_TRUE(screen->locked[3]);
  const LevelUpChoice fourth = screen->choices[3];
  if (fourth.kind == 0) {
    for (int u : {0, 1, 3}) seven->upgrade_counts[static_cast<std::size_t>(u)] = 5;
  } else {
    // The other weapon fills group 1, so only the two other upgrades remain besides the lock.
    for (int w : {1, 2, 4})
      if (!player->HasWeapon(w)) {
        Give(w, 1);
        break;
      }
  }
  Generate();
  EXPECT_LT(ActiveBoxes(), 4);
  EXPECT_FALSE(screen->locked[3]);
  EXPECT_EQ(screen->locks_held, 0);
}

TEST_F(LevelUpChoicesTest, BanishingALockedBoxFreesTheLock) {
  GameState::stats.choice_bonus_b = 2;
  Generate();
  screen->EnterLockMode();
  screen->OnChoiceClicked(1);
  Generate();
  EXPECT_FALSE(Interactable(screen->lock_button)) << "one lock held at a time";
  screen->EnterBanishMode();
  screen->OnChoiceClicked(1);
  EXPECT_FALSE(screen->locked[1]);
  EXPECT_EQ(screen->locks_held, 0);
  EXPECT_TRUE(Interactable(screen->lock_button)) << "locks are left, so locking works again";
}

TEST_F(LevelUpChoicesTest, TheRevealDisablesTheBoxesUntilTheLastOnePops) {
  GameState::options.option_flag_10 = false;
  for (const auto& button : screen->choice_buttons) {
    auto pop = MakeWith<PopToggleGroup>("pop", button->transform());
    pop->target = MakeObject("target", button->transform());
    screen->choice_pops.push_back(pop);
  }
  screen->reveal_interval = 0.1f;
  screen->GenerateChoices(true, false);
  EXPECT_TRUE(screen->revealing);
  EXPECT_FALSE(screen->choice_buttons[0]->interactable());
  EXPECT_FALSE(screen->choice_pops[0]->target->active_self());
  EXPECT_FALSE(Interactable(screen->banish_button));
  Step(20);  // 0.33 s: three boxes popped
  EXPECT_TRUE(screen->choice_pops[2]->target->active_self());
  EXPECT_FALSE(screen->choice_pops[3]->target->active_self());
  EXPECT_FALSE(screen->choice_buttons[0]->interactable());
  Step(10);
  EXPECT_FALSE(screen->revealing);
  EXPECT_TRUE(screen->choice_buttons[0]->interactable());
  EXPECT_TRUE(Interactable(screen->banish_button));
}

TEST_F(LevelUpChoicesTest, WithoutARevealTheBoxesKeepWhatBanishesAndModesGaveThem) {
  Generate();
  screen->EnterBanishMode();
  Step(3);
  EXPECT_TRUE(screen->banish_mode) << "the mode lasts until a click or a cancel";
  screen->OnChoiceClicked(0);
  Step(3);
  EXPECT_FALSE(screen->choice_buttons[0]->interactable()) << "a banished box cannot be taken later";
}

TEST_F(LevelUpChoicesTest, AutoPickTakesOneOfTheBoxesOnShow) {
  RunModifiers::AddModifier(ModifierRecord(26, 1, 0));  // no early-click guard
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<uint32_t>(seed));
    // Only upgrades of one weapon with a single upgrade left: one box.
    classes->map.Clear();
    stats->map.Clear();
    Define(7, {2}, {{0, 5}});
    seven->upgrade_counts[0] = 0;
    panel->SetActive(true);
    const int before = seven->level;
    screen->GenerateChoices(true, true);
    ASSERT_EQ(screen->choices.size(), 1u);
    EXPECT_EQ(seven->level, before + 1) << "the only box was taken";
    EXPECT_FALSE(panel->active_self());
  }
}

TEST_F(LevelUpChoicesTest, ReRollGivesNewChoicesWhileReRollsAreLeft) {
  Generate();
  EXPECT_FALSE(Interactable(screen->reroll_button)) << "a run starts without re-rolls";
  screen->rerolls_left = 1;
  screen->RefreshCounters();
  EXPECT_TRUE(Interactable(screen->reroll_button));
  const int offers_before = screen->upgrade_offer_count[7 * 46 + 0] + screen->upgrade_offer_count[7 * 46 + 1] +
                            screen->upgrade_offer_count[7 * 46 + 3];
  screen->Reroll();
  EXPECT_EQ(screen->rerolls_left, 0);
  EXPECT_FALSE(Interactable(screen->reroll_button));
  EXPECT_EQ(screen->upgrade_offer_count[7 * 46 + 0] + screen->upgrade_offer_count[7 * 46 + 1] +
                screen->upgrade_offer_count[7 * 46 + 3],
            offers_before + 3)
      << "the bookkeeping runs again";
}

TEST_F(LevelUpChoicesTest, AnUpgradeSeriesOffersOneWeaponsUpgradesPickAfterPick) {
  Generate();
  screen->series_picks_left = 2;
  screen->series_size = 2;
  screen->series_weapon = seven;
  const int box = BoxOf(1);
  screen->OnChoiceClicked(box);
  EXPECT_TRUE(panel->active_self()) << "the series continues";
  ASSERT_EQ(screen->choices.size(), 2u);
  for (const LevelUpChoice& c : screen->choices) EXPECT_EQ(c.weapon_id, 7);
  EXPECT_EQ(ActiveBoxes(), 2);
  EXPECT_EQ(screen->series_picks_left, 1);
  EXPECT_NE(screen->choice_texts[0]->text().find("Rocket Launcher"), std::string::npos);
  // A series never offers more boxes than the weapon has upgrades to take.
  seven->upgrade_counts[1] = 5;
  seven->upgrade_counts[3] = 5;
  screen->ShowUpgradeSeries(seven, 3);
  EXPECT_EQ(ActiveBoxes(), 1);
  // The last pick closes the screen.
  screen->series_picks_left = 0;
  screen->OnChoiceClicked(0);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(screen->series_size, 0);
}

}  // namespace
}  // namespace game
