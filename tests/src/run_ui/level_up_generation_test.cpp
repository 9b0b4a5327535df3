// The level-up screen's roll: the weight rule and the weighted pick, the candidate filters, the
// box composition with three and four boxes, the box texts and the offer bookkeeping, and the
// run's counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/resources.h"
#include "src/core/modifier_record.h"
#include "tests/src/run_ui/level_up_fixture.h"

namespace game {
namespace {

using testing::LevelUpTest;

std::set<int> OfferedWeapons(const LevelUpScreen& screen) {
  std::set<int> out;
  for (const LevelUpChoice& c : screen.choices)
    if (c.kind == 0) out.insert(c.weapon_id);
  return out;
}

TEST_F(LevelUpTest, WeightRuleAndWeightedPick) {
  rarities->map.SetItem(WeaponId{5}, Rarity::Uncommon);
  rarities->second_map.Add(WeaponUpgradeId{20}, Rarity::Rare);
  screen->rarity_age_bonus[1] = 0.02f;
  screen->weapon_offer_age[5] = 3;
  screen->upgrade_offer_count[7 * 46 + 20] = 10;
  screen->upgrade_offer_count[7 * 46 + 21] = 6;
  struct Case {
    int kind, weapon, item;
    float weight;
  };
  const Case cases[] = {
      {0, 5, 5, 0.30f + 3 * 0.02f},  // a weapon that waited three generations
      {0, 6, 6, 0.55f},              // common, never offered before
      {1, 7, 20, 0.10f - 0.95f},     // offered ten times: the penalty stops at 0.95
      {1, 7, 21, 0.55f - 0.6f},      // a common upgrade offered six times falls below zero
      {1, 7, 22, 0.55f},             // an upgrade without a rarity entry counts as common
  };
  for (const Case& c : cases) EXPECT_NEAR(screen->FillCandidate(c.kind, c.weapon, c.item).weight, c.weight, 1e-5f) << c.item;

  LevelUpCandidates list;
  list.entries = {{0, 1, 1, 1.0f}, {0, 2, 2, 1.0f}, {0, 3, 3, 2.0f}};
  LevelUpScreen::NormaliseWeights(list);
  EXPECT_EQ(list.shares, (std::vector<float>{0.25f, 0.5f, 1.0f}));
  // Taking an entry out and re-sharing weighs the rest by their own weights again.
  list.Take(0, true);
  EXPECT_NEAR(list.shares[0], 1.0f / 3, 1e-6f);
  EXPECT_EQ(list.shares[1], 1.0f);

  // Only the entry with a weight is ever picked; without any weight the pick is uniform.
  LevelUpCandidates one_heavy;
  one_heavy.entries = {{0, 1, 1, 0.0f}, {0, 2, 2, 0.7f}, {0, 3, 3, 0.0f}};
  LevelUpScreen::NormaliseWeights(one_heavy);
  LevelUpCandidates none;
  none.entries = {{0, 1, 1, 0.0f}, {0, 2, 2, 0.0f}, {0, 3, 3, 0.0f}};
  LevelUpScreen::NormaliseWeights(none);
  std::set<int> uniform;
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(LevelUpScreen::PickWeighted(one_heavy, 3), 1);
    const int u = LevelUpScreen::PickWeighted(none, 3);
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 3);
    uniform.insert(u);
    const int off = LevelUpScreen::PickWeighted(one_heavy, 5);  // a count that is not the length
    ASSERT_GE(off, 0);
    ASSERT_LT(off, 3);
  }
  EXPECT_EQ(uniform.size(), 3u);

  // Upgrades offered so often that their weights fell below zero never outdraw one that was never
  // offered, and a list whose weights are all below zero is drawn uniformly.
  for (int i = 0; i < 10; ++i) {
    screen->RecordOffer(1, 7, 21);
    screen->RecordOffer(1, 7, 23);
  }
  screen->upgrade_offer_count[7 * 46 + 20] = 0;
  LevelUpCandidates worn;
  for (int u : {20, 21, 23}) worn.entries.push_back(screen->FillCandidate(1, 7, u));  // 0.10, -0.40, -0.40
  LevelUpScreen::NormaliseWeights(worn);
  LevelUpCandidates all_worn;
  for (int u : {21, 23}) all_worn.entries.push_back(screen->FillCandidate(1, 7, u));
  LevelUpScreen::NormaliseWeights(all_worn);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(LevelUpScreen::PickWeighted(worn, 3), 0);
    drawn.insert(LevelUpScreen::PickWeighted(all_worn, 2));
  }
  EXPECT_EQ(drawn.size(), 2u);
}

enum class Filter { Base, Banished, Restricted, Held, DuplicateHeads, DuplicateOtherHead, FullGroup };
struct FilterCase {
  const char* name;
  Filter filter;
  std::set<int> offered;
};

class CandidateFilterTest : public LevelUpTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CandidateFilterTest, OffersOnlyWhatTheRulesAdmit) {
  Define(1, {1});
  Define(2, {1});
  Define(25, {1});                         // never a new weapon
  Define(3, {1}, {}, /*achievement=*/50);  // gated by an achievement not unlocked
  Define(4, {2});
  Define(6, {3, 2});
  Define(9, {});  // no class admits it
  switch (GetParam().filter) {
    case Filter::Base: break;
    case Filter::Banished: screen->banished.push_back({0, 2, 2, 0}); break;
    case Filter::Restricted: player->restricted_offers = true; break;
    case Filter::Held: Give(4, 2); break;
    case Filter::DuplicateHeads:
      player->offer_held_weapons = true;
      Give(4, 2);  // 4 heads group 2; weapon 6 lists group 2 too, so it waits
      break;
    case Filter::DuplicateOtherHead:
      player->offer_held_weapons = true;
      Give(6, 2);  // group 2 is headed by weapon 6: weapon 4 waits, 6 heads every group it holds
      break;
    case Filter::FullGroup:
      Give(1, 1);
      Give(2, 1);
      break;
  }
  Generate();
  EXPECT_EQ(OfferedWeapons(*screen), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CandidateFilterTest,
    ::testing::Values(FilterCase{"base", Filter::Base, {1, 2, 4, 6}},
                      FilterCase{"banished", Filter::Banished, {1, 4, 6}},
                      FilterCase{"restricted", Filter::Restricted, {1, 2}},
                      FilterCase{"held", Filter::Held, {1, 2, 6}},
                      FilterCase{"duplicate_heads", Filter::DuplicateHeads, {1, 2, 4}},
                      FilterCase{"duplicate_other_head", Filter::DuplicateOtherHead, {1, 2, 6}},
                      FilterCase{"full_group", Filter::FullGroup, {4, 6}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(LevelUpTest, GroupZeroWeaponsWaitWhileGroupOneHasRoom) {
  Define(10, {0});
  Define(11, {0});
  Define(12, {2});
  screen->luck = 1.0f;
  Generate();
  EXPECT_EQ(OfferedWeapons(*screen), (std::set<int>{12}));
}

TEST_F(LevelUpTest, TheFirstMainWeaponHeadingComesOncePerGeneration) {
  Define(10, {0});
  Define(11, {0});
  Define(12, {2});
  Define(13, {1});
  // Group 1 full, group 0 free and luck certain: group-0 weapons come in, box 0 a uniform pick
  // among them with the first-main-weapon heading and colour.
  Give(13, 1);
  Give(13, 1);
  screen->luck = 1.0f;
  Generate();
  ASSERT_EQ(screen->choices[0].kind, 0);
  EXPECT_TRUE(screen->choices[0].weapon_id == 10 || screen->choices[0].weapon_id == 11);
  const std::string& text = screen->choice_texts[0]->text();
  EXPECT_NE(text.find("FFFF00"), std::string::npos) << text;
  EXPECT_TRUE(text.find("Minigun") != std::string::npos || text.find("Laser Pistol") != std::string::npos) << text;
  EXPECT_EQ(screen->choice_frames[0]->color(), screen->rarity_colors[4]);
  int headings = 0;
  for (const auto& t : screen->choice_texts) headings += t->text().find("FFFF00") != std::string::npos ? 1 : 0;
  EXPECT_EQ(headings, 1);
}

TEST_F(LevelUpTest, UpgradeCandidatesAndTargetedLevelUps) {
  Define(7, {1}, {{0, 5}, {3, 1}, {9, 2}});
  Define(8, {1}, {{1, 5}, {4, 5}});
  Define(25, {2}, {{6, 2}});
  auto seven = Give(7, 1);
  Give(8, 1);
  Give(25, 2);
  seven->upgrade_counts[3] = 1;             // taken as often as it may be
  screen->banished.push_back({1, 7, 9, 0});  // banished for the run
  screen->first_choice_is_weapon = false;    // boxes of upgrades only: no weapon is defined to offer
  Generate();
  std::set<std::pair<int, int>> offered;
  for (const LevelUpChoice& c : screen->choices) offered.insert({c.weapon_id, c.item_index});
  EXPECT_EQ(offered, (std::set<std::pair<int, int>>{{7, 0}, {8, 1}, {8, 4}, {25, 6}}))
      << "weapon 25's upgrades come while it is carried";

  // A targeted level-up: no new weapon in box 0 and new-weapon rolls drawn again, so the target's
  // upgrades come first; once they run out, the upgrade rolls fall back to new weapons.
  Define(30, {2});
  player->weapon_bonus_levels = 1;
  player->weapon_bonus_source = 8;
  screen->first_choice_is_weapon = true;
  Generate();
  ASSERT_EQ(screen->choices.size(), 3u);
  EXPECT_EQ(screen->choices[0].kind, 1);
  EXPECT_EQ(screen->choices[0].weapon_id, 8);
  EXPECT_EQ(screen->choices[1].kind, 1);
  EXPECT_EQ(screen->choices[1].weapon_id, 8);
  EXPECT_EQ(screen->choices[2].kind, 0);
  EXPECT_EQ(screen->choices[2].weapon_id, 30);
}

TEST_F(LevelUpTest, FullGroupsOfferMoreUpgradesThanAFixedListWouldHold) {
  // Fourteen carried weapons with every upgrade open: 644 upgrade candidates.
  std::vector<std::pair<int, int>> every_upgrade;
  for (int u = 0; u < LevelUpScreen::kUpgradeIds; ++u) every_upgrade.push_back({u, 1});
  int id = 40;
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    for (int s = 0; s < player->group_capacity[static_cast<std::size_t>(g)]; ++s, ++id) {
      Define(id, {g}, every_upgrade);
      Give(id, g);
    }
  const int last = id - 1;
  screen->first_choice_is_weapon = false;
  bool last_offered = false;
  for (int generation = 0; generation < 40 && !last_offered; ++generation) {
    Generate();
    ASSERT_EQ(screen->choices.size(), 4u);
    for (const LevelUpChoice& c : screen->choices) {
      EXPECT_EQ(c.kind, 1);
      last_offered = last_offered || c.weapon_id == last;
    }
  }
  EXPECT_TRUE(last_offered) << "the upgrades of the last carried weapon are candidates too";
}

TEST_F(LevelUpTest, FourBoxesANewWeaponFirstThenAnUpgrade) {
  for (int w : {1, 2, 4}) Define(w, {1});
  Define(7, {2}, {{0, 5}, {1, 5}, {2, 5}});
  Give(7, 2);
  Generate();
  ASSERT_EQ(screen->choices.size(), 4u) << "the fourth-box chance is certain";
  EXPECT_EQ(ActiveBoxes(), 4);
  EXPECT_TRUE(four_frame->active_self());
  EXPECT_FALSE(three_frame->active_self());
  EXPECT_EQ(screen->choices[0].kind, 0);
  EXPECT_EQ(screen->choices[1].kind, 1);
  EXPECT_NE(screen->choice_texts[1]->text().find("Rocket Launcher"), std::string::npos) << screen->choice_texts[1]->text();
  // Group 1's colour in box 0's heading, the rarity colour on its frame.
  EXPECT_NE(screen->choice_texts[0]->text().find("FF0000"), std::string::npos) << screen->choice_texts[0]->text();
  EXPECT_EQ(screen->choice_frames[0]->color(), screen->rarity_colors[0]);
}

TEST_F(LevelUpTest, FewerCandidatesThanBoxes) {
  struct Case {
    int weapons;
    int upgrades;
    int boxes;
  };
  for (const Case c : {Case{1, 1, 2}, Case{1, 0, 1}, Case{0, 1, 1}, Case{2, 1, 3}}) {
    SCOPED_TRACE(std::to_string(c.weapons) + " weapons, " + std::to_string(c.upgrades) + " upgrades");
    for (int w = 0; w < c.weapons; ++w) Define(w + 1, {1});
    if (c.upgrades > 0) {
      Define(7, {2}, {{0, 5}});
      if (player->group_count[2] == 0) Give(7, 2);
    }
    Generate();
    EXPECT_EQ(static_cast<int>(screen->choices.size()), c.boxes);
    EXPECT_EQ(ActiveBoxes(), c.boxes);
    EXPECT_TRUE(four_frame->active_self()) << "the frame follows the four-box draw";
    classes->map.Clear();
    stats->map.Clear();
    player->weapons[2][0] = {};
    player->group_count[2] = 0;
  }
}

TEST_F(LevelUpTest, OfferBookkeepingAndTheRunCounters) {
  Define(1, {1});
  Define(7, {2}, {{5, 5}});
  Give(7, 2);
  screen->weapon_offer_age[40] = 2;
  Generate();
  EXPECT_EQ(screen->weapon_offer_age[1], 0) << "offered this generation";
  EXPECT_EQ(screen->weapon_offer_age[40], 3);
  EXPECT_EQ(screen->upgrade_offer_count[7 * 46 + 5], 1);
  // The first generation of the run sets the counters up; re-rolls start at 0.
  EXPECT_EQ(screen->banishes_left, PlayerController::GetExtraRerollSkipCount() + 1);
  EXPECT_EQ(screen->locks_left, PlayerController::GetExtraRerollSkipCount() + 1);
  EXPECT_EQ(screen->rerolls_left, 0);
  EXPECT_EQ(screen->locked.size(), 4u);
  EXPECT_FALSE(Interactable(screen->reroll_button));
  EXPECT_TRUE(screen->reroll_unavailable_mark->active_self());
  EXPECT_EQ(screen->rerolls_left_text->text(), "Re-rolls: 0");
  // The next generation of the run keeps what the first left.
  screen->banishes_left = 0;
  Generate();
  EXPECT_EQ(screen->banishes_left, 0);
  EXPECT_FALSE(Interactable(screen->banish_button));
}

TEST_F(LevelUpTest, NothingToOfferClosesTheScreen) {
  panel->SetActive(true);
  player->SetPausedFlags();
  Generate();
  EXPECT_TRUE(screen->choices.empty());
  EXPECT_FALSE(panel->active_self());
  EXPECT_FALSE(player->paused);
  EXPECT_GE(player->hit_invuln_timer, 0.5f);
}

// A new weapon on offer is one that a pick adds. With the default content's class lists, under the
// built-in group capacities and the default player's: in a state where the hand balance refuses
// some weapons (hand limits at 1, the first hand full, the second at its limit: a second-hand-only
// weapon would be sent to the full first hand) they are not offered, and in every state each
// offered weapon arrives when its box is taken.
TEST_F(LevelUpTest, EveryNewWeaponOfferedArrivesWhenItsBoxIsTaken) {
  const auto content = engine::Resources::Load<WeaponClassTable>("tables/weapon_classes");
  ASSERT_TRUE(content);
  for (int id = 0; id < LevelUpScreen::kWeaponIds; ++id) {
    std::vector<int> groups;
    for (WeaponClass c : content->GetClassIds(WeaponId{id})) groups.push_back(static_cast<int>(c));
    Define(id, groups);
  }
  const auto content_player = engine::Resources::Load<engine::GameObject>("prefabs/player/player");
  ASSERT_TRUE(content_player && content_player->GetComponent<PlayerController>());
  constexpr int kFull = -1;  // as many weapons as the group has slots
  struct Case {
    const char* name;
    std::array<int, 2> hands;  // weapons carried in each hand
    int limit;                 // both hands' soft limit
    bool others_full;          // groups 2 to 4 hold all they can
  };
  for (const auto& capacity : {player->group_capacity, content_player->GetComponent<PlayerController>()->group_capacity}) {
    SCOPED_TRACE(::testing::Message() << "capacities " << capacity[0] << ", " << capacity[1] << ", " << capacity[2]
                                      << ", " << capacity[3] << ", " << capacity[4]);
    player->group_capacity = capacity;
    for (int g = 0; g < PlayerController::kGroupCount; ++g)
      player->weapons[static_cast<std::size_t>(g)].resize(static_cast<std::size_t>(capacity[static_cast<std::size_t>(g)]));
    for (const Case c : {Case{"empty hands", {0, 0}, 1, false}, Case{"first hand full, second at its limit", {kFull, 1}, 1, false},
                         Case{"first hand full, limits raised", {kFull, 0}, 2, false},
                         Case{"the other groups full", {1, 1}, 2, true}}) {
      SCOPED_TRACE(c.name);
      int offered = 0;
      for (int round = 0; round < 12; ++round) {
        for (auto& row : player->weapons) std::fill(row.begin(), row.end(), engine::Ref<WeaponBase>{});
        player->group_count = {};
        for (int hand = 0; hand < 2; ++hand) {
          const int n = c.hands[static_cast<size_t>(hand)] == kFull ? capacity[static_cast<size_t>(hand)] : c.hands[static_cast<size_t>(hand)];
          for (int k = 0; k < n; ++k) Give(60 + 10 * hand + k, hand);
        }
        for (int g = 2; c.others_full && g < PlayerController::kGroupCount; ++g)
          for (int k = 0; k < capacity[static_cast<size_t>(g)]; ++k) Give(20 + 4 * g + k, g);
        player->group0_limit = player->group1_limit = c.limit;
        panel->SetActive(true);
        Generate();
        for (int box = 0; box < static_cast<int>(screen->choices.size()); ++box) {
          const LevelUpChoice choice = screen->choices[static_cast<size_t>(box)];
          if (choice.kind != 0) continue;
          ++offered;
          const int held = player->CountWeaponsHeld();
          screen->OnChoiceClicked(box);
          EXPECT_EQ(player->CountWeaponsHeld(), held + 1) << "weapon " << choice.weapon_id << " was offered";
          break;
        }
      }
      EXPECT_GT(offered, 0);
    }
  }
}

}  // namespace
}  // namespace game
