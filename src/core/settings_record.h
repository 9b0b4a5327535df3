#pragma once
// The installation's settings: slot in use, slot per variant, collectible flags and the display
// options that belong to the machine rather than to a save slot. Member order is the file's order.
#include <vector>

namespace game {

struct AppliedDisplaySettings {
  bool fullscreen = false;
  bool vsync = false;
  bool option_flag_7_off = false;  // the inverse of StoredOptions.option_flag_7
  bool ui_text_scale_chosen = false;
  int quality_level = 0;
  int resolution_index = 0;
  int ui_text_scale = 0;
  float master_volume = 0;
  float volume_category2 = 0;
  float volume_category1 = 0;
  int language = 0;  // GameLanguage
};

struct SettingsRecord {
  int current_slot = 0;
  int slot_count = 0;
  std::vector<bool> collectible_flags;
  int slot_variant_b = 0;
  int slot_variant_a = 0;
  int version = 0;
  int summary_count = 0;
  AppliedDisplaySettings display;
};

}  // namespace game
