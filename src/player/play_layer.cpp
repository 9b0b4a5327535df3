#include "src/player/play_layer.h"

#include <optional>

#include "engine/app/debug.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/options_menu.h"
#include "src/player/player_controller.h"
#include "src/player/player_stat_source.h"
#include "src/run/stat_reader.h"
#include "src/scene/player_input_state.h"
#include "src/scene/scene_layer.h"

namespace game {

namespace {

std::optional<bool> SceneVariantB() {
  if (!GameState::enemy_manager) return std::nullopt;
  return GameState::enemy_manager->is_variant_b;
}

void ProfileLevelGained(bool with_point) {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  ++player->profile_levels_gained;
  if (with_point) ++player->upgrade_points_gained;
}

// The platform overlay pauses a run with the pause menu, or asks the player to once the intro ends.
void OverlayActivated(bool active) {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr || player->run_ending) return;
  // During the intro the player itself opens the menu when the intro ends.
  const bool deferred = player->cinematic;
  if (player->paused && !deferred) return;
  if (!active) {
    if (deferred) player->focus_lost_pause = false;
    return;
  }
  if (deferred) {
    player->focus_lost_pause = true;
    return;
  }
  GameHud* hud = player->hud.get();
  if (hud == nullptr) {
    // Paused without a menu the run could not be resumed.
    engine::Debug::LogError("overlay: the player has no HUD to open the pause menu on");
    return;
  }
  hud->EnableHudGroup();
  hud->OpenPauseMenu();
  player->SetPausedFlags();
}

float WeaponCountVolumeFactor() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return 1;
  const int n = player->group_count[0] + player->group_count[1];
  if (n <= 1) return 1;
  return 1.0f - static_cast<float>(n - 1) * 0.05f;
}

engine::Ref<engine::AudioSource> PlayerAudioSource() {
  PlayerController* player = PlayerController::Current();
  return player != nullptr ? player->audio_source : engine::Ref<engine::AudioSource>{};
}

// In a run, binding texts follow the player's input.
void ApplyPlayerInputContext() {
  if (!GameState::player) return;
  auto state = GameState::player->input;
  if (!state) return;
  if (state->player_input) Localization::SetInputActions(state->player_input->actions());
  Localization::SetDeviceTypeFromName(state->device_name);
}

// The player's settings input while the HUD's settings page is shown: that page's defaults.
void RestoreSettingsPage() {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud != nullptr && hud->optionsMenu) hud->optionsMenu->RestorePageDefaults();
}

}  // namespace

void RegisterPlayLayer() {
  PlayerController::hooks.options_on_option_changed = &RestoreSettingsPage;
  RegisterSceneLayer();
  GameHooks::scene_variant_b = &SceneVariantB;
  GameHooks::profile_level_gained = &ProfileLevelGained;
  GameHooks::overlay_activated = &OverlayActivated;
  GameHooks::weapon_count_volume_factor = &WeaponCountVolumeFactor;
  GameHooks::player_audio_source = &PlayerAudioSource;
  StatReader::source = PlayerStatReaderSource();
  if (GameHooks::apply_input_context == nullptr) GameHooks::apply_input_context = &ApplyPlayerInputContext;
}

}  // namespace game
