#include "src/menus/rebind_row.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/player/player_controller.h"

namespace game {

void RebindRow::OnRebindStarted() {
  if (overlay) overlay->SetActive(true);
  StartCoroutine(SetRebindFlags(true));
}

void RebindRow::OnRebindEnded() {
  if (overlay) overlay->SetActive(false);
  StartCoroutine(SetRebindFlagsDelayed(false));
}

engine::Coroutine RebindRow::SetRebindFlags(bool value) {
  WriteRebindFlags(value);
  co_await engine::NextFrame{};
}

engine::Coroutine RebindRow::SetRebindFlagsDelayed(bool value) {
  float waited = 0.0f;
  while (waited < kReleaseDelay) {
    co_await engine::NextFrame{};
    waited += engine::Time::unscaled_delta_time();
  }
  WriteRebindFlags(value);
}

void RebindRow::WriteRebindFlags(bool value) const {
  if (!overlay) return;
  if (MainMenu* menu = GameState::main_menu.get()) menu->settings_back_blocked = value;
  if (PlayerController* player = GameState::player.get()) {
    if (GameHud* hud = player->hud.get()) hud->rebinding_active = value;
  }
}

const engine::FieldTable<RebindRow> RebindRow::fields{{"overlay", &RebindRow::overlay}};

ENGINE_COMPONENT(RebindRow);

}  // namespace game
