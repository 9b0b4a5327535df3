/*
 * Builds the starting options of the two game variants. Both functions begin with a StoredOptions
 * whose members are all false or 0 and overwrite a selection, so an option not assigned here
 * starts at the header's value. Variant A draws nearly everything from the GameState defaults,
 * while variant B mixes those with fixed values of its own.
 */
#include "src/core/profile_block.h"

#include "src/core/game_state.h"

namespace game {

StoredOptions StoredOptions::DefaultsA(bool handheld) {
  StoredOptions o;
  o.invert_look_vertical = GameState::default_invert_look_vertical;
  o.option_flag_1 = GameState::default_option_flag_1;
  o.vsync = GameState::default_vsync;
  o.look_sensitivity = GameState::default_look_sensitivity;
  o.option_value_17 = GameState::default_option_value_17;
  // Only this option takes the weapon model default; weapon_model_value_a, _b and _c stay 0 in
  // both variants.
  o.option_value_18 = GameState::default_weapon_model_value;
  o.weapon_motion_scale = GameState::default_weapon_motion_scale;
  o.camera_shake_scale = GameState::default_camera_shake_scale;
  o.master_volume = GameState::default_master_volume;
  o.volume_category2 = GameState::default_volume_category2;
  o.volume_category1 = GameState::default_volume_category1;
  o.field_of_view = GameState::default_field_of_view;
  o.quality_level = GameState::default_quality_level;
  o.ui_text_scale = handheld ? GameState::default_ui_text_scale_handheld : GameState::default_ui_text_scale;
  o.option_value_35 = 5;
  return o;
}

// Leaves invert_look_vertical false whatever the GameState default says, unlike DefaultsA.
StoredOptions StoredOptions::DefaultsB(bool handheld) {
  StoredOptions o;
  o.option_flag_1 = true;
  o.option_flag_2 = true;
  o.option_flag_3 = true;
  o.auto_fire = true;
  o.vsync = true;
  o.option_flag_10 = true;
  o.look_sensitivity = GameState::default_look_sensitivity;
  o.option_value_16 = GameState::default_option_value_16;
  o.option_value_17 = GameState::default_option_value_17;
  o.option_value_18 = GameState::default_weapon_model_value;
  o.weapon_motion_scale = GameState::default_weapon_motion_scale;
  o.camera_shake_scale = GameState::default_camera_shake_scale;
  o.master_volume = GameState::default_master_volume;
  o.volume_category2 = GameState::default_volume_category2;
  o.volume_category1 = GameState::default_volume_category1;
  // Fixed for this variant, as is the quality level below: changing default_field_of_view or
  // default_quality_level in GameState moves variant A only.
  o.field_of_view = 70;
  o.quality_level = 0;
  o.ui_text_scale = handheld ? GameState::default_ui_text_scale_handheld : GameState::default_ui_text_scale;
  o.option_value_35 = 3;
  o.option_value_36 = 1;
  o.option_value_37 = GameState::default_option_value_37;
  o.option_value_38 = GameState::default_option_value_38;
  return o;
}

}  // namespace game
