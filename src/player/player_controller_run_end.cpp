// The steps of the frame update that close a stage or a run: the fade overlay (and the next
// stage's load), the end-of-run sequence, the death countdown, and the per-frame level-up and
// queued-shop checks.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/volume.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"

namespace game {

namespace {

// Writes the value with its override switched on, as the end sequence's ramps do.
void Override(engine::VolumeParameter<float>& p, float value) {
  p.override_state = true;
  p.value = value;
}

}  // namespace

void PlayerController::UpdateFadeOverlay() {
  if (!fade_object || !fade_object->active_self() || !fade_image) return;
  engine::Color c = fade_image->color();
  if (!run_completed) {
    c.a -= engine::Time::delta_time();
    fade_image->set_color(c);
    if (c.a < kFadeEpsilon) HideFadeOverlay();
    return;
  }
  c.a += engine::Time::unscaled_delta_time();
  fade_image->set_color(c);
  if (c.a < 1.0f || next_stage_index < 0 || next_stage_index >= static_cast<int>(GameState::stage_ids.size())) return;
  const GameManager* gm = GameState::game_manager.get();
  if (gm == nullptr || !gm->stage_table) return;
  if (!GameState::IsVariantB()) {
    // The stage table's arenas are variant B's levels; variant A plays its one level whatever the
    // mode, so its run goes on in the scene it is playing.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
  } else {
    const Stage stage = gm->stage_table->Get(GameState::stage_ids[static_cast<std::size_t>(next_stage_index)]);
    engine::SceneManager::LoadScene(stage.scene_name);
  }
  if (GameState::sound_player) GameState::sound_player->StopAllExcept(SoundCategory{2});
}

void PlayerController::UpdateEndOfRunSequence() {
  const float u = engine::Time::unscaled_delta_time();
  if (end_fov_progress < 1.0f) {
    end_fov_progress += 5.0f * u;
    if (camera) camera->set_field_of_view(engine::Mathf::Lerp(base_fov, 50.0f, end_fov_progress));
  }
  if (end_fx_progress < 1.0f) {
    end_fx_progress += u;
    const float p = end_fx_progress;
    if (auto* vignette = dynamic_cast<engine::Vignette*>(post_fx_a.get())) {
      Override(vignette->intensity, engine::Mathf::Lerp(0.0f, 0.5f, p));
      Override(vignette->smoothness, engine::Mathf::Lerp(0.0f, 0.5f, p));
    }
    if (auto* colour = dynamic_cast<engine::ColorAdjustments*>(post_fx_b.get()))
      Override(colour->saturation, engine::Mathf::Lerp(0.0f, -75.0f, p));
  }
  if (!run_completed) {
    if (end_delay > 0.0f) end_delay -= u;
    // When the wait is over the results come as the back key gives them: a death is a lost run,
    // any other end a cleared stage.
    if (end_delay <= 0.0f) {
      if (end_reason == 0) {
        FinishRun();
      } else {
        CompleteStage();
      }
    }
  }
  const float a = -49.0f - 15.0f * velocity_y;
  const float dv = a * u;
  velocity_y += dv;
  if (controller) controller->Move(engine::Vector3{0.0f, dv * u / 2.0f + velocity_y * u, 0.0f});
}

bool PlayerController::TickDeathCountdown() {
  if (death_countdown_armed <= 0.0f || death_countdown_blocked || countdown_paused) return false;
  if (death_countdown < 0.0f) {
    death_countdown_armed = 0.0f;
    Die(-1);
    return true;
  }
  death_countdown -= engine::Time::delta_time();
  if (hud) hud->SetCountdown(death_countdown);
  if (death_countdown < 0.0f) {
    Die(-1);
    return true;
  }
  return false;
}

void PlayerController::RunLevelAndShopChecks() {
  CheckLevelUp();
  GameState::ApplyLevelUps(false);
  if (!shop_queue_blocked && queued_shops > 0 && !(shop && shop->IsOpen())) {
    if (shop) shop->queuedOpenings = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModShopReopenings, true));
    OpenShop(0, true, 0, 0, 0, false);
    --queued_shops;
  }
  if (!paused && !empty_slot_flag) empty_slot_flag = EmptySlotCount() > 1;
}

}  // namespace game
