// The save-slot list of the main menu and the variant switch: every action that changes the
// profile saves the one being left, resets the pre-run selections and reloads the menu scene.
#include <algorithm>
#include <string>

#include "engine/app/application.h"
#include "engine/app/culture_info.h"
#include "engine/app/date_time.h"
#include "engine/app/debug.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/options_menu.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/menus/save_slot_entry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_files.h"
#include "src/profile/save_records.h"
#include "src/profile/startup.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/input_scheme_watcher.h"

namespace game {
namespace {

std::string FileNameOf(const std::string& path) { return engine::Path::GetFileName(path); }

// The inverse of ParseSlotFileName for numbered slots. Comparing its result with a name found on
// disk shows whether that name is exactly what a save of this slot would be written under.
std::string SaveFileName(int slot) { return FileNameOf(SaveFiles::Names(SaveFileKind::Save, slot).main); }

// An empty neighbour leaves the link in that direction as it was. LinkSlotNavigation depends on
// this: it sets an entry's up link in one step and its down link in the next, and neither wipes
// the other.
void SetNavigation(const engine::Ref<engine::Selectable>& s, const engine::Ref<engine::Selectable>& up,
                   const engine::Ref<engine::Selectable>& down, const engine::Ref<engine::Selectable>& right) {
  if (!s) return;
  engine::Navigation n = s->navigation();
  if (up) n.select_on_up = up;
  if (down) n.select_on_down = down;
  if (right) n.select_on_right = right;
  s->set_navigation(n);
}

// A missing entry or toggle gives an empty reference, which SetNavigation takes as "nothing to
// link", so callers need no check of their own.
engine::Ref<engine::Selectable> ToggleOf(const engine::Ref<SaveSlotEntry>& entry) {
  return entry && entry->toggle ? engine::Ref<engine::Selectable>(entry->toggle) : engine::Ref<engine::Selectable>{};
}

}  // namespace

// Returns the slot a file in the save folder belongs to, or nothing for a name the list must skip.
// The number is what stands between the first underscore and the first dot: in "x_12.y" they are
// at 1 and 4, so 4 - 1 - 1 = 2 characters are cut out, "12". In "x_.y" the dot directly follows
// the underscore and the name is refused before an empty number could be converted.
std::optional<int> MainMenu::ParseSlotFileName(std::string_view file_name) {
  if (file_name == SaveFiles::kExcludedName) return std::nullopt;
  // Slot 0 is recognised by its fixed name alone; the numbered path below refuses 0.
  if (file_name == SaveFiles::kSlot0SaveName) return 0;
  const size_t underscore = file_name.find('_');
  const size_t dot = file_name.find('.');
  if (underscore == std::string_view::npos || dot == std::string_view::npos || dot <= underscore + 1) return std::nullopt;
  const std::string_view digits = file_name.substr(underscore + 1, dot - underscore - 1);
  // Digits only: "-1" would be the current-slot sentinel of a save, and a number past the save
  // files' range would overflow the next slot number.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // The conversion cannot throw here: the text is not empty, holds digits only, and nine digits
  // reach 999999999 at most, which fits a 32-bit int.
  const int slot = std::stoi(std::string(digits));
  if (slot < 1 || slot > SaveFiles::kMaxSlot) return std::nullopt;
  // Only the names the save files are written under: no leading zeros, no other prefix or suffix.
  if (SaveFileName(slot) != file_name) return std::nullopt;
  return slot;
}

// The limit counts bytes, not characters. If it falls on the second byte of a two-byte character,
// the cut steps back by one, so the character's first byte goes too and the result is one byte
// shorter than the limit.
std::string MainMenu::BoundSlotName(std::string_view name) {
  if (name.size() <= kMaxSlotNameBytes) return std::string(name);
  // The name is longer than the limit at this point, so reading the byte at this index stays
  // inside it.
  size_t end = kMaxSlotNameBytes;
  // Back to the start of a UTF-8 sequence, so no character is cut in half.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return std::string(name.substr(0, end));
}

// Fills the list from the files on disk, in the order the directory search returns them, and not
// from the slot count in the settings. Entries are appended and highest_slot is only raised, so a
// second call without clearing both would list the slots twice.
void MainMenu::BuildSlotList() {
  const std::vector<std::string> files =
      engine::Directory::GetFiles(engine::Application::persistent_data_path(), SaveFiles::kSearchPattern);
  for (const std::string& path : files) {
    const std::optional<int> slot = ParseSlotFileName(FileNameOf(path));
    if (!slot) continue;
    AddSlotEntry(*slot, *slot == GameState::settings.current_slot);
    // Raised even if AddSlotEntry could not make a row, because NewSlot and CopySlot take the
    // number after this one and must not land on a save that exists.
    highest_slot = std::max(highest_slot, *slot);
  }
  if (slot_entries.empty() || !slot_side_button_parent) return;
  engine::Ref<engine::Selectable> first = ToggleOf(slot_entries.front());
  // Moving left from any side button leads to the first slot; the way back, to the right, is set
  // for each entry in LinkSlotNavigation.
  for (const engine::Ref<engine::Selectable>& s :
       slot_side_button_parent->game_object()->GetComponentsInChildren<engine::Selectable>(true)) {
    engine::Navigation n = s->navigation();
    n.select_on_left = first;
    s->set_navigation(n);
  }
}

// Makes one row of the list and fills it from the slot's header. BuildSlotList uses it for saves
// found on disk, NewSlot and CopySlot for a slot just made. It touches neither highest_slot nor
// the settings, which stay the caller's job.
void MainMenu::AddSlotEntry(int slot, bool is_current) {
  if (!slot_entry_prefab || !slot_entry_parent) return;
  engine::Ref<engine::GameObject> object = engine::Object::Instantiate(slot_entry_prefab, slot_entry_parent);
  engine::Ref<SaveSlotEntry> entry = object->GetComponent<SaveSlotEntry>();
  if (!entry) {
    engine::Debug::LogError("main menu: the slot entry prefab has no SaveSlotEntry");
    // The object is already in the scene under the list's parent, so it has to be destroyed or an
    // empty row would stay visible.
    engine::Object::Destroy(object);
    return;
  }
  entry->slotNumber = slot;
  if (entry->toggle) {
    // The toggle joins its group before it is switched, so the state set next already falls under
    // the group.
    entry->toggle->set_group(slot_toggle_group);
    entry->toggle->set_is_on(is_current);
  }
  // The entry has to be in the list before the navigation is rebuilt, since LinkSlotNavigation
  // walks slot_entries. It is also added before the header is read, so a slot with an unreadable
  // header can still be selected, renamed or deleted.
  slot_entries.push_back(entry);
  if (slot_navigator) slot_navigator->RebuildSelectableList();
  LinkSlotNavigation();

  // Read as the allow-listed header record only; a damaged or foreign file is moved aside by the
  // read and the slot is listed with the default texts.
  const bool header_file = engine::File::Exists(SaveFiles::Names(SaveFileKind::Header, slot).main);
  // Whether the file existed was noted before this read, because the read moves a damaged file
  // away. A slot that simply has no header yet is therefore not logged as an error.
  std::shared_ptr<SaveHeader> header = GameState::LoadSaveHeader(slot);
  if (!header && header_file)
    engine::Debug::LogError("main menu: the header of slot " + std::to_string(slot) + " could not be read");
  std::string name;
  std::string tag_key = kVariantATagKey;
  if (header) {
    const Save_Header_Stats& h = header->stats;
    // Only the current slot's header may change the loaded profile; the headers of other slots are
    // just displayed.
    if (is_current) GameState::stats.total_play_time = h.total_play_time;
    const std::string play_time = engine::TimeSpan::FromSeconds(h.total_play_time).ToString(kPlayTimeFormat);
    const engine::DateTime saved{h.last_time_saved.ticks, static_cast<engine::DateTimeKind>(h.last_time_saved.kind)};
    const std::string date = saved.ToString("G", engine::CultureInfo::current_culture());
    if (entry->playTimeText) Localization::SetText(entry->playTimeText, kSlotTextFormatKey, {engine::Boxed{play_time}});
    if (entry->dateText) Localization::SetText(entry->dateText, kSlotTextFormatKey, {engine::Boxed{date}});
    engine::Ref<engine::Sprite> icon;
    // Variant B has a single icon, while variant A uses the highest mode reached as an index into
    // its icons. The value comes from a file, so it is checked against the list; out of range, the
    // icon stays empty and the sprite is cleared.
    if (h.game_variant == 1) {
      if (!slot_variant_b_icons.empty()) icon = slot_variant_b_icons[0];
    } else if (h.highest_mode_reached >= 0 && h.highest_mode_reached < static_cast<int>(slot_mode_icons.size())) {
      icon = slot_mode_icons[static_cast<size_t>(h.highest_mode_reached)];
    }
    if (entry->icon) entry->icon->set_sprite(icon);
    // The length is bounded here as well as in RenameSlot, because the header file may hold a
    // longer name than this menu would write.
    if (h.slot_name && !h.slot_name->empty()) name = BoundSlotName(*h.slot_name);
    if (h.game_variant == 1) tag_key = kVariantBTagKey;
  } else {
    if (entry->icon) entry->icon->set_sprite(slot_mode_icons.empty() ? engine::Ref<engine::Sprite>{} : slot_mode_icons[0]);
    if (entry->playTimeText) entry->playTimeText->set_text("");
    if (entry->dateText) entry->dateText->set_text("");
  }
  if (!entry->nameText) return;
  // The text is built up in order: name, variant tag, then the suffix of the current slot. An
  // unnamed slot 3 reads as the translated default name followed by 3 and the tag.
  if (name.empty()) name = Localization::Translate(entry->nameText, kDefaultSlotNameKey) + std::to_string(slot);
  name += Localization::Translate(entry->nameText, tag_key);
  if (is_current) {
    entry->nameText->set_color(current_slot_colour);
    name += Localization::Translate(entry->nameText, kCurrentSlotSuffixKey);
  }
  entry->nameText->set_text(name);
}

// Links neighbours in pairs. With three entries the first pass sets 0 down to 1 and 1 up to 0, the
// second 1 down to 2 and 2 up to 1. A single entry forms no pair and is left as it is.
void MainMenu::LinkSlotNavigation() {
  for (size_t i = 1; i < slot_entries.size(); ++i) {
    engine::Ref<engine::Selectable> previous = ToggleOf(slot_entries[i - 1]);
    engine::Ref<engine::Selectable> current = ToggleOf(slot_entries[i]);
    SetNavigation(previous, {}, current, slot_side_selectable);
    SetNavigation(current, previous, {}, slot_side_selectable);
  }
}

void MainMenu::ClearActiveConstellations() { std::fill(GameState::constellations_active.begin(), GameState::constellations_active.end(), false); }

// Puts the choices made for the next run back to their starting values, so that those of the
// profile being left do not carry over to the next one. The callers save first and reset
// afterwards.
void MainMenu::ResetRunSelections() {
  ClearActiveConstellations();
  GameState::selected_items.fill(CharacterItemId{0});
  GameState::selected_character = 0;
  GameState::selected_start_index = 14;
  GameState::music_player_choice = false;
  GameState::stage_selection = 0;
}

// The scene follows the variant of the profile in memory, so the callers load the new profile
// before they come here.
void MainMenu::LoadVariantMenuScene() {
  engine::SceneManager::LoadScene(GameState::IsVariantB() ? kVariantBSceneName : kVariantASceneName);
}

// Leaves the current profile for an empty one under the next free number. The limit is tested
// before anything else, so a refused request changes nothing.
void MainMenu::NewSlot() {
  if (highest_slot >= SaveFiles::kMaxSlot) {
    engine::Debug::LogError("main menu: no slot number is left for a new slot");
    return;
  }
  // -1 means the current slot, so this must come before current_slot changes; otherwise the
  // profile being left would be written under the new slot's number.
  GameState::SaveGame(-1);
  ResetRunSelections();
  highest_slot += 1;
  AddSlotEntry(highest_slot, false);
  GameState::settings.slot_count += 1;
  GameState::settings.current_slot = highest_slot;
  // The new slot is loaded with the variant being played now, read from the stats before the load
  // replaces them.
  GameState::LoadGame(GameState::settings.current_slot, GameState::stats.game_variant);
  GameState::RememberSlotForMode();
  GameState::SaveSettings();
  UnlockRegistry::ClearGroups();
  LoadVariantMenuScene();
}

// Makes the selected slot the current one. As in NewSlot, the profile being left is saved while
// current_slot still points at it.
void MainMenu::ContinueSlot() {
  if (!selected_slot_entry) return;
  GameState::SaveGame(-1);
  ResetRunSelections();
  GameState::settings.current_slot = selected_slot_entry->slotNumber;
  GameState::SaveSettings();
  GameState::LoadGame(GameState::settings.current_slot, 1);
  GameState::RememberSlotForMode();
  UnlockRegistry::ClearGroups();
  LoadVariantMenuScene();
}

// Copies the files on disk and leaves the current slot and the scene alone. The target lies past
// the highest number and gaps are not filled: with slots 0, 2 and 5 the copy becomes 6.
void MainMenu::CopySlot() {
  if (!selected_slot_entry) return;
  if (highest_slot >= SaveFiles::kMaxSlot) {
    engine::Debug::LogError("main menu: no slot number is left for a copy");
    return;
  }
  const int target = highest_slot + 1;
  const int source = selected_slot_entry->slotNumber;
  if (!engine::File::Copy(SaveFiles::Names(SaveFileKind::Save, source).main, SaveFiles::Names(SaveFileKind::Save, target).main))
    return;
  // The number is taken as soon as a file carries it, so the next copy goes past it.
  highest_slot = target;
  // If the header cannot be copied, the new save keeps its number but gets no row and is not
  // counted until the list is built from disk again.
  if (!engine::File::Copy(SaveFiles::Names(SaveFileKind::Header, source).main,
                          SaveFiles::Names(SaveFileKind::Header, target).main))
    return;
  AddSlotEntry(target, false);
  GameState::settings.slot_count += 1;
  GameState::SaveSettings();
}

// Removes the selected slot's files and its row, then repairs what referred to it: the selection,
// the highest number, the remembered slots and the navigation. If it was the current slot, a fresh
// profile takes its place and the menu scene is reloaded.
void MainMenu::DeleteSlot() {
  if (!selected_slot_entry) return;
  const auto it = std::find(slot_entries.begin(), slot_entries.end(), selected_slot_entry);
  if (it == slot_entries.end()) return;
  // The position is kept for choosing the next selection after the row is gone.
  const size_t k = static_cast<size_t>(it - slot_entries.begin());
  const int slot = selected_slot_entry->slotNumber;
  for (SaveFileKind kind : {SaveFileKind::Save, SaveFileKind::Header}) {
    const std::string main = SaveFiles::Names(kind, slot).main;
    engine::File::Delete(main);
    // A left-over alternate copy would bring the deleted profile back at the next load.
    engine::File::Delete(SaveFiles::AlternatePath(main));
  }
  // Keeps hold of the row, which is still to be hidden after the list and the selection have let
  // go of it.
  engine::Ref<SaveSlotEntry> removed = selected_slot_entry;
  slot_entries.erase(it);
  selected_slot_entry = {};
  removed->game_object()->SetActive(false);
  if (!slot_entries.empty()) {
    // The entry that moved up into the gap is selected or, when the last one was deleted, the new
    // last one: with three entries and k = 2, min(2, 1) gives 1.
    engine::Ref<SaveSlotEntry> next = slot_entries[std::min(k, slot_entries.size() - 1)];
    if (next && next->toggle) next->toggle->set_is_on(true);
  }
  // Counted anew because the highest slot itself may have gone: if 5 is deleted from 1, 2 and 5,
  // the result is 2 and the next slot is number 3.
  highest_slot = 0;
  for (const auto& e : slot_entries)
    if (e) highest_slot = std::max(highest_slot, e->slotNumber);
  // -1 means that no slot is remembered for the variant, so SwitchVariant later picks a new number
  // instead of returning to the deleted one.
  if (slot == GameState::settings.slot_variant_b) GameState::settings.slot_variant_b = -1;
  else if (slot == GameState::settings.slot_variant_a) GameState::settings.slot_variant_a = -1;
  if (slot_navigator) slot_navigator->RebuildSelectableList();
  LinkSlotNavigation();
  if (slot == GameState::settings.current_slot) {
    // A fresh profile takes the next number in the default variant, B.
    GameState::settings.current_slot = highest_slot + 1;
    // The deleted slot cannot be saved; its unsaved play time goes with it instead of into the
    // fresh profile's first save.
    GameState::play_time_mark = engine::Time::realtime_since_startup();
    GameState::LoadGame(GameState::settings.current_slot, 1);
    GameState::RememberSlotForMode();
    LoadVariantMenuScene();
  } else {
    // Only this branch lowers the count; when the current slot is deleted, the fresh profile
    // replaces it and the count stays the same.
    GameState::settings.slot_count -= 1;
  }
  // Saved after both branches, so that the current slot, the count and the remembered slots are
  // written together.
  GameState::SaveSettings();
}

// Changes the name in the header only and leaves the save file untouched. Without a readable
// header a new one is written, which holds default values besides the name. An empty name is
// stored as it is, and AddSlotEntry shows the default name for it when the list is next built.
void MainMenu::RenameSlot() {
  if (!selected_slot_entry) return;
  const int slot = selected_slot_entry->slotNumber;
  std::shared_ptr<SaveHeader> header = GameState::LoadSaveHeader(slot);
  if (!header) header = std::make_shared<SaveHeader>();
  const std::string name = BoundSlotName(slot_name_input ? slot_name_input->text() : std::string());
  header->stats.slot_name = name;
  GameState::WriteSaveHeader(slot, *header);
  if (selected_slot_entry->nameText)
    selected_slot_entry->nameText->set_text(slot == GameState::settings.current_slot ? name + kCurrentSlotMark : name);
}

void MainMenu::ClearSlotName() {
  if (slot_name_input) slot_name_input->set_text("");
}

// The flag is cleared first because OpenSlotKeyboard returns at once while it is set. The keyboard
// comes last, when the popup with the input field is already active.
void MainMenu::OpenRenamePopup() {
  if (rename_button && selection_helper) selection_helper->SelectUIObject(rename_button->game_object());
  keyboard_open = false;
  ClearSlotName();
  if (rename_popup) rename_popup->SetActive(true);
  OpenSlotKeyboard();
}

// Does nothing unless a gamepad scheme is in use, as other schemes type into the field directly.
// Without a text viewport the size passed on stays 0 by 0.
void MainMenu::OpenSlotKeyboard() {
  if (keyboard_open || !IsGamepadScheme() || !GameState::platform_services || !slot_name_input) return;
  int width = 0;
  int height = 0;
  if (engine::Ref<engine::RectTransform> area = slot_name_input->text_viewport()) {
    width = static_cast<int>(area->rect().width);
    height = static_cast<int>(area->rect().height);
  }
  // The menu may be gone when the keyboard closes; the callback then does nothing.
  engine::Ref<MainMenu> self(this);
  const bool shown = GameState::platform_services->ShowFloatingKeyboard(
      [self]() {
        if (self) self->ReturnFromSlotName();
      },
      width, height, 0, 0);
  // If the platform shows no keyboard, the flag stays false and a later call can try again.
  if (!shown) return;
  keyboard_open = true;
  slot_name_input->ActivateInputField();
  if (selection_helper) selection_helper->lastSelected = slot_name_input->game_object();
}

// Runs when the floating keyboard closes. It gives the selection back to the rename button and
// lets the keyboard be opened again.
void MainMenu::ReturnFromSlotName() {
  if (rename_button && selection_helper) selection_helper->SelectUIObject(rename_button->game_object());
  keyboard_open = false;
}

// Moves to the other variant's profile. Everything that belongs to the variant being left, its
// options, run count and save, is dealt with before current_slot changes and the other profile is
// loaded.
void MainMenu::SwitchVariant() {
  GameState::StoreOptionsForMode();
  if (options_menu) options_menu->RefreshControls();
  ShowVariantLabel();
  Arena_Stats& arena = GameState::stats.arena;
  // Taken once at the start, because the report and the choice of the remembered slot must both
  // refer to the variant being left.
  const bool leaving_b = GameState::IsVariantB();
  // The variant left reports its own run count (variant B's under parameter 25, variant A's under
  // 26) and counts afresh from then on.
  int& runs_of_variant_left = leaving_b ? arena.variant_value_b : arena.variant_value_a;
  if (GameState::analytics_sink) {
    GameState::analytics_sink->AddInt(2, AnalyticsParam{leaving_b ? 25 : 26}, runs_of_variant_left);
  }
  // Cleared after the report and before the save, so the profile is stored with the count at zero
  // and the same runs are not reported twice.
  runs_of_variant_left = 0;
  GameState::SaveGame(-1);
  ResetRunSelections();
  // Refers to the setting of the variant being entered, so a number assigned below goes straight
  // into the settings.
  int& remembered = leaving_b ? GameState::settings.slot_variant_a : GameState::settings.slot_variant_b;
  // A negative value means this variant has no slot yet. It gets the one after the highest save
  // found: 5 if that is 4.
  if (remembered < 0) {
    remembered = GameState::FindHighestSaveSlot() + 1;
    GameState::settings.slot_count += 1;
  }
  GameState::settings.current_slot = remembered;
  GameState::SaveSettings();
  SaveRequests::RequestModeScene();
  // Variant 1 turns into 0 and any other value into 1. The argument is worked out before the call,
  // while the stats still belong to the profile being left.
  GameState::LoadGame(GameState::settings.current_slot, GameState::stats.game_variant != 1 ? 1 : 0);
  GameState::LoadModeScene();
}

}  // namespace game
