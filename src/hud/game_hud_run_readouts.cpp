// The HUD's read-outs of the run's life cycle: health, experience, ability charge and cooldowns,
// the death countdown, the level-up prompt and the pickup panel.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run_ui/run_shop.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void GameHud::SetHealth(float value) {
  const PlayerController* player = GameState::player.get();
  // A maximum of 0 stands for "no player" and leads to an empty fill below instead of a division
  // by zero.
  const float maximum = player != nullptr ? player->GetMaxHealth() : 0.0f;
  float shown = std::round(value);
  // Rounding turns 0.3 into 0, which would read as dead, so it is raised to 1; 57.5 reads 58.
  if (value > 0.0f && shown < 1.0f) shown = 1.0f;
  health_shown = shown;
  // The fill uses the exact value, not the rounded one, so it can move while the number stands
  // still.
  health_fill = maximum > 0.0f ? value / maximum : 0.0f;
}

void GameHud::SetExperienceBar(float fill) { experience_fill = fill; }
void GameHud::SetAbilityChargeFill(float fill) { ability_charge_fill = fill; }
void GameHud::ShowAbilityReady() { SetShown(ability_ready_marker, true); }
void GameHud::HideAbilityReady() { SetShown(ability_ready_marker, false); }
bool GameHud::IsAbilityReadyShown() const { return ability_ready_marker && ability_ready_marker->active_self(); }

void GameHud::SetAbilityCooldown(float fill, bool ready) {
  ability_cooldown_fill = fill;
  // This call can only switch the marker on; a falling fill leaves it lit until HideAbilityReady.
  if (ready || fill >= 1.0f) ShowAbilityReady();
}

void GameHud::SetPrimaryCooldown(float fill) { primary_cooldown_fill = fill; }
void GameHud::SetSecondaryCooldown(float fill) { secondary_cooldown_fill = fill; }
// Rounds to the nearest whole number, so 9.6 shows 10, and anything negative shows 0.
void GameHud::SetCountdown(float seconds) { countdown_shown = std::max(0.0f, std::round(seconds)); }
void GameHud::ShowShopPrompt() { shop_prompt_shown = true; }
void GameHud::HideShopPrompt() { shop_prompt_shown = false; }

void GameHud::ShowPickupPanel(int item_id, int mode) {
  pickup_item = item_id;
  pickup_mode = mode;
  SetShown(pickup_panel, true);
  HideHudGroup();
}

// Item id 0 means no item. A pending item counts as shown even when no panel object is set.
bool GameHud::IsPickupPanelShown() const { return pickup_item != 0 || (pickup_panel && pickup_panel->active_self()); }

void GameHud::AcceptPickup() {
  const int item = pickup_item;
  PlayerController* player = GameState::player.get();
  // A refused grant (a unique item already held) leaves the run as it was.
  if (item != 0 && player != nullptr && player->shop) player->shop->GrantItem(item, -1, false, false);
  // The panel closes and play resumes whether or not the grant went through.
  ClosePickupPanel();
}

void GameHud::ClosePickupPanel() {
  // Clearing the id is what ends the offer; IsPickupPanelShown would otherwise stay true with the
  // panel hidden.
  pickup_item = 0;
  SetShown(pickup_panel, false);
  ShowHudGroup();
  if (PlayerController* player = GameState::player.get()) player->Resume();
}

}  // namespace game
