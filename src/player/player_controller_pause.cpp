// Pausing and resuming a run, and the player's way of opening the run shop. A screen that pauses
// sets paused and pause_pending; the late frame message then pauses, so the pause takes effect one
// frame after the request.
#include "engine/app/screen.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"

namespace game {

namespace {

// Sounds of this category play on through a pause (the music).
constexpr SoundCategory kPlaysThroughPause{2};

// The sound player hands its sources to the mixer twin, which pauses the listener instead.
bool ListenerMode(const SoundPlayer& sounds) { return sounds.use_mixer; }

}  // namespace

void PlayerController::Pause() {
  pause_pending = false;
  SoundPlayer* sounds = GameState::sound_player.get();
  if (!run_ending && sounds != nullptr) sounds->PauseAllExcept(kPlaysThroughPause);
  SetAllWeaponsFiring(false, false);
  engine::Time::set_time_scale(0.0f);
  if (!IsGamepad()) engine::Cursor::set_visible(true);
  engine::Cursor::set_lock_state(GameUtils::GetMenuCursorLockMode());
  if (sounds != nullptr && ListenerMode(*sounds)) return;
  if (!run_ending) {
    engine::Object::FindObjectsOfType(pause_sources_);
    for (const engine::Ref<engine::AudioSource>& source : pause_sources_)
      if (source && source->is_playing()) source->Pause();
  }
  // The loop above paused every source, the music's too; the music plays on.
  if (sounds != nullptr) sounds->UnpauseCategory(kPlaysThroughPause);
}

void PlayerController::Resume() {
  if (RunShop* s = shop.get()) s->RefreshGridCells();
  SoundPlayer* sounds = GameState::sound_player.get();
  if (sounds == nullptr || !ListenerMode(*sounds)) {
    engine::Object::FindObjectsOfType(pause_sources_);
    for (const engine::Ref<engine::AudioSource>& source : pause_sources_)
      if (source) source->UnPause();
  }
  if (sounds != nullptr) sounds->UnpauseAll();
  GameHud* h = hud.get();
  if (h != nullptr) h->ClosePauseMenu();
  // Both flags go together: a screen that opened and closed in the same frame leaves no pause
  // behind for the late frame to apply.
  paused = false;
  pause_pending = false;
  SetAllWeaponsFiring(false, false);
  engine::Time::set_time_scale(1.0f);
  engine::Cursor::set_visible(false);
  engine::Cursor::set_lock_state(engine::CursorLockMode::Locked);
  ApplyTimeScaleSwitches();
  if (h != nullptr) h->ShowHudGroup();
}

RunShopTally PlayerController::ShopTally() const {
  const RunShop* s = shop.get();
  if (s == nullptr) return {};
  return RunShopTally{s->shopKind, s->discountsUsed, s->rerollsTotal};
}

void PlayerController::GrantPendingItem() {
  if (!shop) return;
  shop->GrantItem(pending_item, -1, true, false);
  shop->RefreshRunItemIcons();
}

void PlayerController::OpenShop(bool reroll_only, bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus,
                                bool force_top_rarity, bool chained_open) {
  RunShop* s = shop.get();
  // With kModAutoBuy the shop buys on its own while the run goes on.
  if (!frame::ModifierActive(kModAutoBuy)) {
    SetPausedFlags();
    if (s != nullptr && s->shopPanel) s->shopPanel->SetActive(true);
  }
  if (s != nullptr) s->OpenShop(reroll_only, kind_one_flag_a, kind_one_flag_b, rarity_bonus, force_top_rarity, chained_open);
  if ((s == nullptr || !s->modAutoBuy) && hud) hud->HideHudGroup();
}

}  // namespace game
