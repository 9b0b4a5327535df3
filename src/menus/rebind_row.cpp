#include "src/menus/rebind_row.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_controller.h"

namespace game {

void RebindRow::Start() { RefreshLabel(); }

void RebindRow::OnDestroy() {
  // The operation calls back into this row; a row that goes away gives its rebind up first.
  if (operation_ == nullptr) return;
  engine::RebindingOperation* op = operation_;
  operation_ = nullptr;
  if (waiting_row_ == this) waiting_row_ = nullptr;
  op->OnComplete({}).OnCancel({});
  op->Cancel();
}

engine::Ref<engine::InputAction> RebindRow::Action() const {
  if (!actions) return {};
  return actions->FindAction(action_name);
}

void RebindRow::RefreshLabel() {
  engine::Ref<engine::InputAction> action = Action();
  if (!binding_label || !action) return;
  if (binding_index < 0 || binding_index >= static_cast<int>(action->bindings().size())) return;
  binding_label->set_text(action->GetBindingDisplayString(binding_index));
}

void RebindRow::StartRebind() {
  if (operation_ != nullptr || waiting_row_ != nullptr) return;
  engine::Ref<engine::InputAction> action = Action();
  if (!action || binding_index < 0 || binding_index >= static_cast<int>(action->bindings().size())) return;
  engine::RebindingOperation& op = action->PerformInteractiveRebinding(binding_index);
  operation_ = &op;
  waiting_row_ = this;
  op.WithControlsExcluding(kExcludedPath)
      .WithCancelingThrough(kCancelPath)
      .OnComplete([this](engine::RebindingOperation&) { Finish(true); })
      .OnCancel([this](engine::RebindingOperation&) { Finish(false); });
  OnRebindStarted();
  op.Start();
}

void RebindRow::Finish(bool completed) {
  if (operation_ == nullptr) return;
  operation_ = nullptr;
  if (waiting_row_ == this) waiting_row_ = nullptr;
  OnRebindEnded();
  if (completed && store) store->SaveBindings();
  RefreshLabel();
}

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

const engine::FieldTable<RebindRow> RebindRow::fields{
    {"overlay", &RebindRow::overlay},          {"actions", &RebindRow::actions},
    {"action_name", &RebindRow::action_name},  {"binding_index", &RebindRow::binding_index},
    {"store", &RebindRow::store},              {"binding_label", &RebindRow::binding_label}};

const engine::MessageTable<RebindRow> RebindRow::messages{{"StartRebind", &RebindRow::StartRebind},
                                                          {"RefreshLabel", &RebindRow::RefreshLabel}};

ENGINE_COMPONENT(RebindRow);

}  // namespace game
