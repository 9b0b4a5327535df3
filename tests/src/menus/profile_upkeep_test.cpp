// What a menu start does to the profile: fixed states, the achievement migration once per
// profile, the per-character weapon states, the first-run lock, the build number, the collection
// entries of achievements, the newest unlock and the platform re-push.
#include <gtest/gtest.h>

#include <vector>

#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "engine/ui/event_system.h"
#include "src/core/platform_service.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/level_tree_node.h"
#include "engine/ui/selectable.h"
#include "src/menus/unlock_popup.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

class RecordingPlatform : public PlatformService {
 public:
  // Kept in call order with repeats, so comparing the whole list also catches a second push of the
  // same achievement.
  std::vector<AchievementId> achievements;
  // One entry per call: a list equal to {true} means exactly one report, made for variant A.
  std::vector<bool> menu_reports;
  void SetAchievement(AchievementId id) override { achievements.push_back(id); }
  void NotifyMainMenu(bool variant_a) override { menu_reports.push_back(variant_a); }
};

bool Unlocked(int id) { return AchievementRegistry::IsUnlocked(AchievementId{id}); }
// Writes the flag directly at the registry's index, so nothing else that an unlock might trigger
// takes place. The index is used unchecked; pass only ids the registry knows.
void SetUnlocked(int id, bool on) {
  GameState::achievements_unlocked[static_cast<size_t>(AchievementRegistry::IndexOf(AchievementId{id}))] = on;
}

class ProfileUpkeepTest : public MenuContentTest {
 protected:
  // The service pointer is global, so it is dropped before the base teardown and the next test
  // does not inherit this recorder.
  void TearDown() override {
    GameState::platform_services = {};
    MenuContentTest::TearDown();
  }
};

TEST_F(ProfileUpkeepTest, TheAchievementMigrationRunsOncePerProfile) {
  MainMenu* menu = LoadMenu(0, [] {
    // False marks the migration as still to be done. The start sets it to true, which is what
    // makes the later direct call leave achievement 74 alone.
    GameState::stats.first_launch_c = false;
    SetUnlocked(74, true);  // a constellation reward
    SetUnlocked(19, true);  // a run-item reward
    SetUnlocked(4, true);   // stands for character 0, which is locked
    SetUnlocked(53, true);  // another reward kind
    // The migration works in both directions for characters: state 1 on character 3 turns
    // achievement 5 on, while state 0 on character 0 turns achievement 4 off.
    GameState::character_states[3] = 1;
    GameState::character_states[0] = 0;
  });
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Unlocked(74));
  EXPECT_FALSE(Unlocked(19));
  EXPECT_FALSE(Unlocked(4));
  EXPECT_TRUE(Unlocked(53));
  EXPECT_TRUE(Unlocked(5)) << "character 3 is unlocked";
  EXPECT_TRUE(GameState::stats.first_launch_c);

  SetUnlocked(74, true);
  menu->MigrateAchievements();
  EXPECT_TRUE(Unlocked(74)) << "once per profile";
}

TEST_F(ProfileUpkeepTest, TheStartGrantsFixedStatesConvertsOldProfilesAndDiscoversAchievementEntries) {
  auto platform = MakeWith<RecordingPlatform>("Platform");
  engine::Object::DontDestroyOnLoad(platform->game_object());  // as the start-up's holder is
  GameState::platform_services = platform;
  // Character 19 goes from 0 to the granted 1, while character 26 starts at 2 and must not be
  // lowered. The migration flag is not reset here; if it were false, the start would clear
  // achievement 74 and the checks on it would fail.
  LoadMenu(0, [] {
    GameState::character_states[19] = 0;
    GameState::character_states[26] = 2;
    GameState::stats.first_launch_a = GameState::stats.first_launch_b = false;
    GameState::stats.total_play_time = 44 * 60;
    SetUnlocked(74, true);
  });
  EXPECT_EQ(GameState::character_states[19], 1);
  EXPECT_EQ(GameState::character_states[26], 2);
  EXPECT_TRUE(GameState::stats.first_launch_a && GameState::stats.first_launch_b);
  EXPECT_TRUE(CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfConstellation(ConstellationId{5})));
  EXPECT_EQ(platform->menu_reports, (std::vector<bool>{true})) << "variant A is reported";
  ASSERT_FALSE(platform->achievements.empty());
  EXPECT_EQ(platform->achievements.front(), AchievementId{74}) << "every unlocked achievement is pushed";

  // Emptied so that the list holds only the direct call's pushes: 74 alone, the one achievement
  // unlocked in this profile.
  platform->achievements.clear();
  MainMenu::PushAchievementsToPlatform();
  EXPECT_EQ(platform->achievements, (std::vector<AchievementId>{AchievementId{74}}));
}

TEST_F(ProfileUpkeepTest, WeaponStatesFollowTheLevelTreesTheUnlocksAndTheStartingWeapons) {
  // The menu starts on the real content first. The small tables below replace it afterwards, so
  // only the explicit sync calls work from them.
  MainMenu* menu = LoadMenu(1);
  // One tree: weapon 10 at level 3 of character 0; weapon 11 needs unlock 5; weapon 12 starts.
  auto tree = MakeObject("Tree");
  MakeObject("Art", tree->transform());
  auto nodes = MakeObject("Nodes", tree->transform());
  auto node = MakeWith<LevelTreeNode>("Node", nodes->transform());
  node->weapon_ids = {10};
  node->required_level = 3;
  auto characters = engine::detail::NewObject<CharacterDataTable>();
  CharacterData data;
  data.progress_object = tree;
  data.weapons = {WeaponId{12}};
  characters->map.Add(CharacterKind{0}, data);
  GameState::character_data_table = characters;
  auto weapons = engine::detail::NewObject<WeaponItemTable>();
  WeaponItemRecord gated;
  gated.unlock_id = 5;
  weapons->map.Add(WeaponId{11}, gated);
  GameState::game_manager->weapon_item_table = weapons;

  auto& rows = GameState::stats.arena.character_rows;
  // Looks the value up on each call through the captured reference, so the same helper shows the
  // state after either sync.
  auto state = [&rows](int c, int w) { return rows[static_cast<size_t>(c)].weapon_states[static_cast<size_t>(w)]; };
  // Level 2 is below the node's 3, so weapon 10 must fall back from Available to Locked for
  // character 0. Character 1 already has it as Chosen, which the sync must not take away.
  rows[0].level = 2;
  rows[0].weapon_states[10] = WeaponStateValue::Available;
  rows[1].weapon_states[10] = WeaponStateValue::Chosen;
  rows[0].weapon_states[11] = WeaponStateValue::Locked;
  // Weapon 13 has no tree node, no unlock record and no starting owner, so nothing holds it back
  // and the sync makes it Available.
  rows[0].weapon_states[13] = WeaponStateValue::Locked;
  // Locked explicitly, so the result for weapon 11 does not depend on what the loaded profile had.
  UnlockRegistry::Relock(UnlockId{5});
  menu->SyncCharacterWeaponStates();
  EXPECT_EQ(state(0, 10), WeaponStateValue::Locked) << "the tree reward is above the level";
  EXPECT_EQ(state(1, 10), WeaponStateValue::Chosen) << "an owned weapon stays owned";
  EXPECT_EQ(state(0, 11), WeaponStateValue::Locked) << "its unlock is missing";
  EXPECT_EQ(state(0, 12), WeaponStateValue::Chosen) << "a starting weapon is owned";
  EXPECT_EQ(state(0, 13), WeaponStateValue::Available);

  // Exactly the required level: 3 against 3 is enough.
  rows[0].level = 3;
  UnlockRegistry::Unlock(UnlockId{5}, false);
  menu->SyncCharacterWeaponStates();
  EXPECT_EQ(state(0, 10), WeaponStateValue::Available) << "the level is reached";
  // Character 3 has no entry in the small character table, yet the unlock opens weapon 11 for it
  // too.
  EXPECT_EQ(state(3, 11), WeaponStateValue::Available);
}

TEST_F(ProfileUpkeepTest, TheFirstRunLocksVariantAsMainPage) {
  MainMenu* menu = LoadMenu(0, [] { GameState::show_tutorials = true; });
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(menu->first_run_locked_buttons.empty());
  for (const auto& b : menu->first_run_locked_buttons) EXPECT_FALSE(b->interactable());
  for (const auto& o : menu->first_run_hidden_objects) EXPECT_FALSE(o->active_self());
  for (const auto& m : menu->first_run_marks) EXPECT_TRUE(m->enabled());
  EXPECT_FALSE(menu->play_button_a->active_self());
  EXPECT_FALSE(menu->play_button_b->active_self());
  EXPECT_EQ(engine::EventSystem::current()->current_selected_game_object(), menu->first_run_play_button);

  // The second load builds a new menu, so the pointer is taken again instead of using the old one.
  menu = LoadMenu(0, [] { GameState::show_tutorials = false; });
  EXPECT_TRUE(menu->play_button_a->active_self());
  EXPECT_FALSE(menu->play_button_b->active_self());
  EXPECT_FALSE(menu->first_run_play_button->active_self());
}

struct BuildCase {
  const char* version;
  int build;
};
class BuildNumberTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildNumberTest, TheBuildNumberIsReadSafely) {
  EXPECT_EQ(MainMenu::ParseBuildNumber(GetParam().version), GetParam().build) << GetParam().version;
}
// The number is the run of digits after the "l": "1.4.2l318+7f3a" gives 318. Missing digits,
// letters or a minus sign after it give 0, and so does 99999999999, which does not fit a 32-bit
// int.
INSTANTIATE_TEST_SUITE_P(Versions, BuildNumberTest,
                         ::testing::Values(BuildCase{"1.4.2l318+7f3a", 318}, BuildCase{"l12", 12},
                                           BuildCase{"1.0.0", 0}, BuildCase{"1.0l", 0}, BuildCase{"1.0l+abc", 0},
                                           BuildCase{"1.0lx+1", 0}, BuildCase{"1.0l-5", 0}, BuildCase{"test", 0},
                                           BuildCase{"1.0l99999999999", 0}, BuildCase{"release l7 ", 0}));

TEST_F(ProfileUpkeepTest, AVersionWithoutABuildNumberStillStartsTheMenu) {
  MainMenu* menu = LoadMenu(1);  // the tests' version text has no build number
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->build_number, 0);
  EXPECT_TRUE(menu->started);
  EXPECT_TRUE(GameState::sound_player->IsPlaying(kMenuMusicSoundName)) << "the steps after it ran";
  // A value other than the parsed 0 shows that closing the popup stores the menu's own build
  // number as the last one seen.
  menu->build_number = 4;
  menu->CloseNewsPopup();
  EXPECT_EQ(GameState::last_seen_build, 4);
  EXPECT_FALSE(menu->news_popup->active_self());
}

TEST_F(ProfileUpkeepTest, TheNewestUnlockOpensThePopupAndTheCharacterPageSyncsStates) {
  MainMenu* menu = LoadMenu(1);
  EXPECT_FALSE(menu->new_unlock_marker->active_self());
  EXPECT_FALSE(menu->unlock_popup->game_object()->active_self());
  UnlockRegistry::Unlock(UnlockId{12}, true);
  menu->ShowNewestUnlock();
  EXPECT_TRUE(menu->new_unlock_marker->active_self());
  EXPECT_TRUE(menu->unlock_popup->game_object()->active_self());

  // Only the achievement flag is set here, so the character's change from 0 to 2 has to come from
  // opening the page.
  GameState::character_states[8] = 0;
  SetUnlocked(45, true);
  menu->OpenCharacterPage();
  EXPECT_EQ(GameState::character_states[8], 2);
  EXPECT_EQ(menu->panel_state, MainMenu::kCharacterPage);
}

TEST_F(ProfileUpkeepTest, TheUnlockPopupsContinueShowsEachNewUnlockOnceThenCloses) {
  MainMenu* menu = LoadMenu(1);
  UnlockRegistry::Unlock(UnlockId{12}, true);
  UnlockRegistry::Unlock(UnlockId{13}, true);
  menu->ShowNewestUnlock();
  const engine::Ref<engine::GameObject> popup = menu->unlock_popup->game_object();
  // Copied before the first click, because the popup overwrites its id when it moves on. Which of
  // 12 and 13 comes first is left open; the test only needs the second to differ.
  const UnlockId first = menu->unlock_popup->unlock_id;
  ASSERT_NE(first, UnlockId::None);
  // The scene's continue button reaches the popup.
  const auto button = popup->GetComponentInChildren<engine::Button>(true);
  ASSERT_TRUE(button);
  button->on_click().Invoke();
  EXPECT_TRUE(popup->active_self()) << "the other new unlock follows";
  EXPECT_NE(menu->unlock_popup->unlock_id, first);
  button->on_click().Invoke();
  EXPECT_FALSE(popup->active_self()) << "closed once none is left";
  EXPECT_EQ(UnlockRegistry::GetLastNewUnlock(), UnlockId::None);
  EXPECT_FALSE(menu->new_unlock_marker->active_self());
}

}  // namespace
}  // namespace game::testing
