// The settings file: defaults, migrations of older records and the display block.
#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/io/file.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/platform_service.h"
#include "src/profile/save_files.h"
#include "src/profile/save_records.h"

namespace game {
namespace {

constexpr int kSettingsFormatVersion = 27;
constexpr int kCollectibleFlags = 16;

int PlatformLanguage() {
  const GameLanguage l =
      GameState::platform_services ? GameState::platform_services->GetLanguage() : Localization::DetectSystemLanguage();
  return static_cast<int>(l);
}

}  // namespace

// Fills the live record with defaults but leaves the options alone; ReadSettings follows it with
// ApplySettingsRecord to carry them over. The current slot equals variant B's slot, 1, so a fresh
// record starts there.
void GameState::ResetSettingsRecord() {
  settings = SettingsRecord{};
  settings.version = kSettingsFormatVersion;
  settings.slot_count = 2;
  settings.collectible_flags = BoolArray(kCollectibleFlags);
  settings.slot_variant_a = 0;
  settings.slot_variant_b = 1;
  settings.current_slot = 1;
  AppliedDisplaySettings& d = settings.display;
  d.fullscreen = d.vsync = d.option_flag_7_off = true;
  d.ui_text_scale_chosen = false;
  d.quality_level = options.quality_level;
  d.resolution_index = 0;
  d.ui_text_scale = IsHandheld() ? default_ui_text_scale_handheld : default_ui_text_scale;
  d.master_volume = default_master_volume;
  d.volume_category2 = default_volume_category2;
  d.volume_category1 = default_volume_category1;
  d.language = PlatformLanguage();
}

// The record may be the live settings themselves, as ReadSettings and the storage hook pass it.
// The version is left as read, because SyncOptionsFromSettings still branches on it; SaveSettings
// raises it later.
void GameState::ApplySettingsRecord(const SettingsRecord& record) {
  settings = record;
  // With saves in slots 0 and 3 and current slot 0, A keeps 0 and B gets 4, which becomes current.
  // With no saves the highest is -1, so next is 0; if current is 0 as well, B gets 1.
  if (settings.version < 17) {
    // Old single-save profiles become the variant-A slot; variant B starts after every slot in use.
    const int h = FindHighestSaveSlot();
    settings.slot_variant_a = settings.current_slot;
    int next = h + 1;
    // With no save file at all both variants would share slot 0: give B a slot of its own.
    if (next == settings.slot_variant_a) next = settings.slot_variant_a + 1;
    settings.slot_variant_b = next;
    settings.current_slot = next;
  }
  if (settings.version < 24) settings.display.language = PlatformLanguage();
  // Built apart from the live array, which may be the very one being copied from. Ten stored flags
  // grow to 16, while 20 stay 20.
  BoolArray flags(std::max<size_t>(kCollectibleFlags, record.collectible_flags.size()));
  std::copy(record.collectible_flags.begin(), record.collectible_flags.end(), flags.begin());
  settings.collectible_flags = std::move(flags);
  SyncOptionsFromSettings();
  SaveRequests::RequestProfileReload();
}

// Before version 19 the display block is not read: fullscreen comes from the screen, the
// resolution index becomes 0 and the other options stay as they are.
void GameState::SyncOptionsFromSettings() {
  if (settings.version < 19) {
    options.fullscreen = engine::Screen::full_screen();
    options.resolution_index = 0;
    return;
  }
  const AppliedDisplaySettings& d = settings.display;
  options.vsync = d.vsync;
  options.quality_level = d.quality_level;
  // Stored inverted, so this and CopyOptionsToSettings must both negate it.
  options.option_flag_7 = !d.option_flag_7_off;
  options.master_volume = d.master_volume;
  options.volume_category2 = d.volume_category2;
  options.volume_category1 = d.volume_category1;
  // The handheld default is also the upper limit, so a larger stored scale is cut down to it.
  options.ui_text_scale = std::min(d.ui_text_scale, default_ui_text_scale_handheld);
  options.ui_text_scale_chosen = d.ui_text_scale_chosen;
  options.fullscreen = d.fullscreen;
  options.resolution_index = d.resolution_index;
  options.language = d.language;
}

void GameState::CopyOptionsToSettings() {
  AppliedDisplaySettings& d = settings.display;
  d.vsync = options.vsync;
  d.quality_level = options.quality_level;
  d.option_flag_7_off = !options.option_flag_7;
  d.master_volume = options.master_volume;
  d.volume_category2 = options.volume_category2;
  d.volume_category1 = options.volume_category1;
  d.ui_text_scale = options.ui_text_scale;
  d.ui_text_scale_chosen = options.ui_text_scale_chosen;
  d.fullscreen = options.fullscreen;
  d.resolution_index = options.resolution_index;
  d.language = options.language;
}

// A valid file is applied and the method returns without saving; otherwise live or default
// settings are written out. Any file moved aside cancels keep_if_missing, so if nothing readable
// is left after that, the defaults apply.
void GameState::ReadSettings(bool keep_if_missing) {
  const std::string main = SaveFiles::Names(SaveFileKind::Settings).main;
  // A root of another class counts as damaged: move it aside and read again (at most the
  // alternate and the main file can be tried, so this ends).
  for (int attempt = 0; attempt < 3; ++attempt) {
    ReadResult read = SaveFiles::ReadPreferred(main);
    if (!read.moved_aside.empty()) keep_if_missing = false;
    if (!read.root) break;
    if (auto file = SettingsFileFrom(*read.root)) {
      SaveFiles::Consume(read);
      ApplySettingsRecord(file->record);
      return;
    }
    SaveFiles::MoveAside(read.path);
    keep_if_missing = false;
  }
  if (keep_if_missing) {
    if (settings.collectible_flags.empty()) settings.collectible_flags = BoolArray(kCollectibleFlags);
  } else {
    ResetSettingsRecord();
    ApplySettingsRecord(settings);
  }
  SaveSettings();
}

// The options overwrite the display block here, so a display value changed only in settings is
// lost on saving.
bool GameState::SaveSettings() {
  settings.version = kSettingsFormatVersion;
  CopyOptionsToSettings();
  // The file's root and its record are kept, so a save once warm builds neither anew.
  struct KeptSettings {
    SettingsFile file;
    engine::nrbf::Record record;
  };
  static KeptForSaves<KeptSettings> kept;
  const KeptForSaves<KeptSettings>::Use use(kept);
  use->file.record = settings;
  ToRecord(use->file, use->record);
  return static_cast<bool>(SaveFiles::WriteSafely(SaveFileKind::Settings, 0, use->record));
}

void GameState::RememberSlotForMode() {
  if (stats.game_variant == 1) settings.slot_variant_b = settings.current_slot;
  else settings.slot_variant_a = settings.current_slot;
}

// Gives -1 when no file name yields a slot number, which lets ApplySettingsRecord start at 0. Gaps
// do not matter: slots 0 and 5 give 5.
int GameState::FindHighestSaveSlot() {
  int highest = -1;
  for (const std::string& path :
       engine::Directory::GetFiles(engine::Application::persistent_data_path(), SaveFiles::kSearchPattern)) {
    if (auto slot = SaveFiles::ParseSlot(engine::Path::GetFileName(path))) highest = std::max(highest, *slot);
  }
  return highest;
}

// Negative lengths become 0, so the caller cannot tell them from an empty file.
int64_t GameState::GetFileLength(const std::string& path) {
  return std::max<int64_t>(0, engine::File::GetLength(path));
}

void GameState::DeleteDefaultSlotFile() { engine::File::Delete(SaveFiles::Names(SaveFileKind::Save, 0).main); }

}  // namespace game
