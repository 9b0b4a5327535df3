#include "src/player/player_controller.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapons/weapon_base.h"

namespace game {

int PlayerController::CountWeaponsWithTrait(int k) const {
  int n = 0;
  for (const auto& row : weapons) {
    for (const engine::Ref<WeaponBase>& weapon : row) {
      // An empty slot holds nothing or a destroyed object.
      if (WeaponBase* w = weapon.get(); w != nullptr && w->UpgradeCount(k) > 0) ++n;
    }
  }
  return n;
}

int PlayerController::CountWeaponsWithTrait13() {
  PlayerController* player = GameState::player.get();
  return player != nullptr ? player->CountWeaponsWithTrait(13) : 0;
}

ENGINE_COMPONENT(PlayerController);

const engine::FieldTable<PlayerController> PlayerController::fields{
    {"model_start_positions", &PlayerController::model_start_positions},
    {"model_end_positions", &PlayerController::model_end_positions},
    {"model_start_rotations", &PlayerController::model_start_rotations},
    {"model_end_rotations", &PlayerController::model_end_rotations},
    {"tracer_objects", &PlayerController::tracer_objects},
    {"tracer_timers", &PlayerController::tracer_timers},
    {"camera_transform", &PlayerController::camera_transform},
    {"on_mover", &PlayerController::on_mover},
    {"mover_carry_off", &PlayerController::mover_carry_off},
    {"distance_mode", &PlayerController::distance_mode},
    {"model_mounts", &PlayerController::model_mounts},
    {"group_capacity", &PlayerController::group_capacity},
    {"slot_parents", &PlayerController::slot_parents},
    {"slot_visuals", &PlayerController::slot_visuals},
    {"mouse_look_scale", &PlayerController::mouse_look_scale},
    {"pitch_min", &PlayerController::pitch_min},
    {"pitch_max", &PlayerController::pitch_max},
    {"pad_look_scale", &PlayerController::pad_look_scale},
    {"camera", &PlayerController::camera},
    {"default_shake", &PlayerController::default_shake},
    {"ability_charge_max", &PlayerController::ability_charge_max},
    {"ability_invulnerability_time", &PlayerController::ability_invulnerability_time},
    {"ability_dash_speed", &PlayerController::ability_dash_speed},
    {"ability_radius", &PlayerController::ability_radius},
    {"ability_fov_change", &PlayerController::ability_fov_change},
    {"ability_effect", &PlayerController::ability_effect},
    {"grapple_particles", &PlayerController::grapple_particles},
    {"ability_camera_offset", &PlayerController::ability_camera_offset},
    {"boost_percent_a", &PlayerController::boost_percent_a},
    {"boost_percent_b", &PlayerController::boost_percent_b},
    {"boost_duration_base", &PlayerController::boost_duration_base},
    {"boost_fov", &PlayerController::boost_fov},
    {"boost_offset", &PlayerController::boost_offset},
    {"sacrifice_health_fraction", &PlayerController::sacrifice_health_fraction},
    {"sacrifice_charge_gain", &PlayerController::sacrifice_charge_gain},
    {"sacrifice_bonus", &PlayerController::sacrifice_bonus},
    {"sacrifice_duration", &PlayerController::sacrifice_duration},
    {"sacrifice_cooldown", &PlayerController::sacrifice_cooldown},
    {"dash_particles", &PlayerController::dash_particles},
    {"dash_duration", &PlayerController::dash_duration},
    {"dash_trail_delay", &PlayerController::dash_trail_delay},
    {"dash_speed", &PlayerController::dash_speed},
    {"dash_cooldown", &PlayerController::dash_cooldown},
    {"dash_camera_offset", &PlayerController::dash_camera_offset},
    {"trail_damage", &PlayerController::trail_damage},
    {"slam_cooldown", &PlayerController::slam_cooldown},
    {"slam_damage", &PlayerController::slam_damage},
    {"slam_radius", &PlayerController::slam_radius},
    {"speed_boost_cooldown", &PlayerController::speed_boost_cooldown},
    {"speed_boost_hold", &PlayerController::speed_boost_hold},
    {"speed_boost_extra", &PlayerController::speed_boost_extra},
    {"skill_slot_count", &PlayerController::skill_slot_count},
    {"swap_cooldown_base", &PlayerController::swap_cooldown_base},
    {"zone_duration", &PlayerController::zone_duration},
    {"swap_cooldown_period", &PlayerController::swap_cooldown_period},
    {"swap_marker_life", &PlayerController::swap_marker_life},
    {"intro_animator", &PlayerController::intro_animator},
    {"intro_animator_b", &PlayerController::intro_animator_b},
    {"intro_director", &PlayerController::intro_director},
    {"crosshair", &PlayerController::crosshair},
    {"fade_object", &PlayerController::fade_object},
    {"fade_image", &PlayerController::fade_image},
    {"visual_set_a", &PlayerController::visual_set_a},
    {"visual_set_b", &PlayerController::visual_set_b},
    {"visual_set_c", &PlayerController::visual_set_c},
    {"visual_set_d", &PlayerController::visual_set_d},
    {"controller", &PlayerController::controller},
    {"push_wall_capacity", &PlayerController::push_wall_capacity},
    {"rearm_period", &PlayerController::rearm_period},
    {"input_state", &PlayerController::input_state},
    {"input_actions_b", &PlayerController::input_actions_b},
    {"input_actions_a", &PlayerController::input_actions_a},
    {"intro_audio", &PlayerController::intro_audio},
    {"offer_panel_a", &PlayerController::offer_panel_a},
    {"offer_panel_b", &PlayerController::offer_panel_b},
    {"weapon_item_table", &PlayerController::weapon_item_table},
    {"death_animation_count", &PlayerController::death_animation_count},
    {"end_screen_delay", &PlayerController::end_screen_delay},
    {"end_animator", &PlayerController::end_animator},
    {"end_rig", &PlayerController::end_rig},
    {"end_camera_parent", &PlayerController::end_camera_parent},
    {"end_mount_parent_b", &PlayerController::end_mount_parent_b},
    {"end_mount_parent_a", &PlayerController::end_mount_parent_a},
    {"end_hidden_a", &PlayerController::end_hidden_a},
    {"end_hidden_b", &PlayerController::end_hidden_b},
    {"end_hidden_c", &PlayerController::end_hidden_c},
    {"relay_object", &PlayerController::relay_object},
    {"post_volume", &PlayerController::post_volume},
    {"enemy_marker_object", &PlayerController::enemy_marker_object},
    {"charge_material", &PlayerController::charge_material},
    {"level_up_enabled", &PlayerController::level_up_enabled},
    {"level_up_screen", &PlayerController::level_up_screen},
    {"grapple_line", &PlayerController::grapple_line},
    {"lifts", &PlayerController::lifts},
    {"audio_source", &PlayerController::audio_source}};

}  // namespace game
