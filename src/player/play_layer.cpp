#include "src/player/play_layer.h"

#include <optional>

#include "engine/app/debug.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/process_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/boss_bar_queue.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_layer.h"
#include "src/hud/options_menu.h"
#include "src/hud/tutorial_popup.h"
#include "src/hud/ui_tween_player.h"
#include "src/player/player_controller.h"
#include "src/player/player_stat_source.h"
#include "src/player/summon_driver.h"
#include "src/run/stat_reader.h"
#include "src/scene/player_input_state.h"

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

// The run's HUD shows the enemy's bar in its queue, and the crosshair's firing look on a shot.
void EnemyBarOpened(Enemy& enemy) {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud != nullptr && hud->bossBarQueue) hud->bossBarQueue->Show(engine::Ref<Enemy>(&enemy), false);
}

void WeaponShot() {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud != nullptr && hud->crosshairAnimator) hud->crosshairAnimator->StartLayerB();
}

// The pause key's answers while the tutorial popup shows a row or its help page.
bool TutorialAdvances() {
  const TutorialPopup* popup = GameState::tutorial_popup.get();
  return popup != nullptr && popup->ShowsSkippableRow();
}
void TutorialUpdateShown() {
  if (TutorialPopup* popup = GameState::tutorial_popup.get()) popup->CloseAndShowNext();
}
bool TutorialPanelActive() {
  const TutorialPopup* popup = GameState::tutorial_popup.get();
  return popup != nullptr && popup->HelpPanelActive();
}
void TutorialHidePanel() {
  if (TutorialPopup* popup = GameState::tutorial_popup.get()) popup->HideHelpPanel();
}

void InstallPlayHooks() {
  PlayerController::hooks.options_on_option_changed = &RestoreSettingsPage;
  PlayerController::hooks.tutorial_advances = &TutorialAdvances;
  PlayerController::hooks.tutorial_update_shown = &TutorialUpdateShown;
  PlayerController::hooks.tutorial_panel_active = &TutorialPanelActive;
  PlayerController::hooks.tutorial_hide_panel = &TutorialHidePanel;
  GameHooks::request_tutorial = &TutorialPopup::Request;
  GameHooks::scene_variant_b = &SceneVariantB;
  GameHooks::profile_level_gained = &ProfileLevelGained;
  GameHooks::overlay_activated = &OverlayActivated;
  GameHooks::weapon_count_volume_factor = &WeaponCountVolumeFactor;
  GameHooks::player_audio_source = &PlayerAudioSource;
  GameHooks::enemy_bar_opened = &EnemyBarOpened;
  GameHooks::weapon_shot = &WeaponShot;
  StatReader::source = PlayerStatReaderSource();
  if (GameHooks::apply_input_context == nullptr) GameHooks::apply_input_context = &ApplyPlayerInputContext;
}

// The controller's hooks, and this layer's hooks over the ones the core's reset cleared (the
// player's statics are the scene layer's).
void ResetPlayLayer() {
  // No concern installs the player's hooks yet.
  PlayerController::hooks = {};
  SummonDriver::spawn_unit = nullptr;
  SummonDriver::dismiss_circle_units = nullptr;
  InstallPlayHooks();
}

}  // namespace

void RegisterPlayLayer() {
  RegisterHudLayer();
  AddProcessReset(&ResetPlayLayer);
  InstallPlayHooks();
}

}  // namespace game
