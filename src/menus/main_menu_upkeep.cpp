// What every menu start does to the loaded profile before a page is shown: fixed states, the
// once-per-profile achievement migration, the per-character weapon states, the first-run lock,
// the notice, the news popup and the newest unlock.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"
#include "src/core/weapon_tables.h"
#include "src/hud/level_tree_node.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/menus/unlock_popup.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/input_scheme_watcher.h"

namespace game {
namespace {

// Character key and the achievement that stands for owning it.
constexpr std::array<std::pair<int, int>, 14> kCharacterAchievements{
    {{3, 5}, {0, 4}, {1, 43}, {2, 3}, {8, 45}, {9, 48}, {10, 8}, {11, 20}, {12, 2}, {13, 6}, {14, 99}, {16, 9},
     {17, 15}, {15, 12}}};
// Achievement and the constellation whose collection entry it discovers.
constexpr std::array<std::pair<int, int>, 4> kAchievementEntries{{{74, 5}, {94, 16}, {97, 17}, {51, 18}}};

// A key outside the array reads as 0, which MigrateAchievements handles like a character that is
// not owned.
int CharacterState(int key) {
  const auto& states = GameState::character_states;
  return key >= 0 && key < static_cast<int>(states.size()) ? states[static_cast<size_t>(key)] : 0;
}

void SetUpkeepActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The weapons of the level-tree nodes above each character's current level.
std::vector<int> WeaponsAboveLevel() {
  // The same weapon may be listed more than once, which does no harm because the result is only
  // searched.
  std::vector<int> out;
  if (!GameState::character_data_table) return out;
  const auto& rows = GameState::stats.arena.character_rows;
  for (int c = 0; c < kCharacterKindCount && c < static_cast<int>(rows.size()); ++c) {
    const CharacterData data = GameState::character_data_table->Get(static_cast<CharacterKind>(c));
    // The nodes hang under the second child of the progress object, so an object with fewer than
    // two children has no tree to read.
    if (!data.progress_object || data.progress_object->transform()->child_count() < 2) continue;
    engine::Ref<engine::Transform> nodes = data.progress_object->transform()->GetChild(1);
    const int level = rows[static_cast<size_t>(c)].level;
    for (int i = 0; i < nodes->child_count(); ++i) {
      engine::Ref<LevelTreeNode> node = nodes->GetChild(i)->GetComponent<LevelTreeNode>();
      // The comparison is strict: a node that requires level 5 counts as above for a character at
      // level 4, but not at level 5.
      if (!node || node->weapon_ids.empty() || !(node->required_level > static_cast<float>(level))) continue;
      out.insert(out.end(), node->weapon_ids.begin(), node->weapon_ids.end());
    }
  }
  return out;
}

}  // namespace

// Both ends are included, so keys 19 to 26 are eight characters.
void MainMenu::GrantFixedUnlockStates() {
  for (int key = 19; key <= 26; ++key) GameState::UnlockCharacter(key);
}

void MainMenu::ShowVariantObjects() {
  const bool variant_b = GameState::IsVariantB();
  SetUpkeepActive(variant_a_object, !variant_b);
  SetUpkeepActive(variant_b_object, variant_b);
}

// Brings the achievements in line with the characters the profile owns. The flag in the stats
// makes this happen once per profile, and it is set only after all steps are done.
void MainMenu::MigrateAchievements() {
  Stats& stats = GameState::stats;
  if (stats.first_launch_c) return;
  for (int i = 0; i < AchievementRegistry::count(); ++i) {
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    const int kind = AchievementRegistry::GetReward(id).kind;
    // This relocking has to come before the loop below, which unlocks the achievements of owned
    // characters again; the other way round it could take them back.
    if (kind == 2 || kind == 5) AchievementRegistry::Relock(id);
  }
  for (const auto& [key, achievement] : kCharacterAchievements) {
    // States 1 and 2 count as owned, 0 as not owned, and any other value leaves the achievement
    // alone. For the pair {3, 5}, character 3 in state 2 unlocks achievement 5.
    const int state = CharacterState(key);
    if (state == 1 || state == 2) AchievementRegistry::Unlock(AchievementId{achievement});
    else if (state == 0) AchievementRegistry::Relock(AchievementId{achievement});
  }
  stats.first_launch_c = true;
}

// Works out each character's weapon states in two stages: first from the weapon's unlock or the
// level tree, then from the character's own weapons. A Chosen state is never lowered here, so the
// method can run at each menu start without losing a choice.
void MainMenu::SyncCharacterWeaponStates() {
  auto& rows = GameState::stats.arena.character_rows;
  const GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr || !manager->weapon_item_table) return;
  const std::vector<int> above_level = WeaponsAboveLevel();
  // The profile may hold fewer rows than there are character kinds, and the smaller number keeps
  // the row index valid.
  const int characters = std::min<int>(kCharacterKindCount, static_cast<int>(rows.size()));
  // Gives null when a character's saved list is too short for the weapon, so callers test the
  // pointer before they write.
  auto state_of = [&rows](int c, int w) -> WeaponStateValue* {
    auto& states = rows[static_cast<size_t>(c)].weapon_states;
    return w < static_cast<int>(states.size()) ? &states[static_cast<size_t>(w)] : nullptr;
  };
  for (int w = 0; w < kWeaponCount; ++w) {
    const WeaponItemRecord record = manager->weapon_item_table->Get(static_cast<WeaponId>(w));
    // A weapon with an unlock of its own is decided by that unlock alone and skips the level-tree
    // rule. While the unlock is missing, its states stay as they are; once it is there, only
    // Locked turns into Available.
    if (record.unlock_id != 0) {
      if (!UnlockRegistry::IsUnlocked(static_cast<UnlockId>(record.unlock_id))) continue;
      for (int c = 0; c < characters; ++c)
        if (WeaponStateValue* s = state_of(c, w); s != nullptr && *s == WeaponStateValue::Locked)
          *s = WeaponStateValue::Available;
      continue;
    }
    const bool in_tree = std::find(above_level.begin(), above_level.end(), w) != above_level.end();
    for (int c = 0; c < characters; ++c) {
      WeaponStateValue* s = state_of(c, w);
      if (s == nullptr) continue;
      // Weapons still above the level are locked unless already chosen. Those no longer above it
      // are opened, which is how a gained level takes effect.
      if (in_tree) {
        if (*s != WeaponStateValue::Chosen) *s = WeaponStateValue::Locked;
      } else if (*s == WeaponStateValue::Locked) {
        *s = WeaponStateValue::Available;
      }
    }
  }
  if (!GameState::character_data_table) return;
  // Must come last: a character's own weapons become Chosen even if the loop above has just locked
  // them.
  for (int c = 0; c < characters; ++c) {
    for (WeaponId w : GameState::character_data_table->Get(static_cast<CharacterKind>(c)).weapons)
      if (WeaponStateValue* s = state_of(c, static_cast<int>(w))) *s = WeaponStateValue::Chosen;
  }
}

// The flag is cleared once the notice is shown, so one request shows it once.
void MainMenu::ShowPendingNotice() {
  if (!GameState::menu_notice_pending) return;
  SetUpkeepActive(notice_object, true);
  GameState::menu_notice_pending = false;
}

// While tutorials are on in variant A, the menu offers only the first-run play button. Otherwise
// the play button of the loaded variant is shown and the first-run one is hidden.
void MainMenu::ApplyFirstRunLock() {
  if (!GameState::IsVariantB() && GameState::show_tutorials) {
    // The three lists are read side by side, so only indices present in all of them are used: with
    // 3 buttons, 3 objects and 2 marks, n is 2.
    const size_t n = std::min({first_run_locked_buttons.size(), first_run_hidden_objects.size(), first_run_marks.size()});
    for (size_t i = 0; i < n; ++i) {
      if (first_run_locked_buttons[i]) first_run_locked_buttons[i]->set_interactable(false);
      SetUpkeepActive(first_run_hidden_objects[i], false);
      if (first_run_marks[i]) first_run_marks[i]->set_enabled(true);
    }
    SetUpkeepActive(play_button_a, false);
    SetUpkeepActive(play_button_b, false);
    // The other play buttons have just been hidden, so the selection moves to the one that is
    // left.
    if (selection_helper) selection_helper->SelectUIObject(first_run_play_button);
    return;
  }
  const int variant = GameState::stats.game_variant;
  if (variant != 0 && variant != 1) return;
  SetUpkeepActive(play_button_a, variant == 0);
  SetUpkeepActive(play_button_b, variant == 1);
  SetUpkeepActive(first_run_play_button, false);
}

// Reads the digits between the first 'l' and an optional '+': "1.0l42+x" gives 42. Zero is the
// answer for any version without a usable number.
int MainMenu::ParseBuildNumber(std::string_view version) {
  const size_t l = version.find('l');
  if (l == std::string_view::npos) return 0;
  std::string_view digits = version.substr(l + 1);
  // Without a '+' the search returns npos, and substr then keeps the whole rest.
  digits = digits.substr(0, digits.find('+'));
  if (digits.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Anything but plain decimal digits that fit an int is no build number.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-') return 0;
  return value;
}

void MainMenu::ReadBuildNumber() { build_number = ParseBuildNumber(GameState::GetVersionString()); }

// Only adds entries to the collection; an achievement that is not held leaves its entry unchanged.
void MainMenu::DiscoverAchievementEntries() {
  for (const auto& [achievement, code] : kAchievementEntries) {
    if (AchievementRegistry::HasAchievement(AchievementId{achievement}))
      CollectionBook::Discover(CollectionBook::EntryIndexOfConstellation(ConstellationId{code}));
  }
}

void MainMenu::ShowNewestUnlock() {
  const UnlockId id = UnlockRegistry::GetLastNewUnlock();
  if (id != UnlockId::None) {
    if (unlock_popup) unlock_popup->Show(id);
    SetUpkeepActive(new_unlock_marker, true);
  } else {
    SetUpkeepActive(new_unlock_marker, false);
  }
}

// The opposite direction to MigrateAchievements: here an unlocked achievement gives the character.
// For the pair {2, 3}, character 2 goes from state 0 to 2 when achievement 3 is unlocked; a state
// other than 0 is kept.
void MainMenu::SyncCharacterStates() {
  auto& states = GameState::character_states;
  for (const auto& [key, achievement] : kCharacterAchievements) {
    // Keys past the end of the array are skipped, since the access below is not checked.
    if (key >= static_cast<int>(states.size())) continue;
    if (states[static_cast<size_t>(key)] == 0 && AchievementRegistry::IsUnlocked(AchievementId{achievement}))
      states[static_cast<size_t>(key)] = 2;
  }
}

// Stores the build number that ReadBuildNumber took from the version, so it has to be read before
// the popup is closed; otherwise the wrong build is remembered as seen.
void MainMenu::CloseNewsPopup() {
  SetUpkeepActive(news_popup, false);
  GameState::last_seen_build = build_number;
  // A gamepad needs a selected object to move from, and the popup that has just been hidden may
  // have held it.
  if (IsGamepadScheme()) SelectDefault();
}

// Sends the achievements the profile holds to the platform and skips the rest, so nothing is taken
// back there. Without a platform service it ends at the first step.
void MainMenu::PushAchievementsToPlatform() {
  for (int i = 0; i < AchievementRegistry::count(); ++i) {
    if (!GameState::platform_services) return;
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    if (AchievementRegistry::HasAchievement(id)) GameState::platform_services->SetAchievement(id);
  }
}

}  // namespace game
