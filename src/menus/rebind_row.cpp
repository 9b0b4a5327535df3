/*
 * Rebinds one binding of an input action and keeps two rows of the same asset from holding the
 * same control. StartRebind remembers the current path and starts an interactive operation, whose
 * complete and cancel callbacks both end in Finish. On completion, Finish gives the old path to a
 * clashing row and then has the store save. The rows share waiting_row_, so one rebind runs at a
 * time. Flags on the menu and the HUD are raised when the wait begins and lowered a short delay
 * after it ends.
 */
#include "src/menus/rebind_row.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_controller.h"

namespace game {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "<Layout>/control" split into its layout and control, both lower-case.
std::pair<std::string, std::string> SplitPath(std::string_view path) {
  const size_t close = path.find('>');
  // Text without a leading layout counts as a bare control: "Space" gives an empty layout and
  // "space", while "<Keyboard>/W" gives "keyboard" and "w".
  if (path.empty() || path.front() != '<' || close == std::string_view::npos) return {"", Lower(path)};
  const std::string_view rest = path.substr(close + 1);
  return {Lower(path.substr(1, close - 1)), Lower(rest.empty() || rest.front() != '/' ? rest : rest.substr(1))};
}

// Keyboard and mouse are one device to the player; every other layout is a gamepad.
bool IsKeyboardLayout(const std::string& layout) { return layout == "keyboard" || layout == "mouse"; }

// The same control of the same kind of device: a key held by one row cannot also be another's.
bool SameControl(std::string_view a, std::string_view b) {
  const auto [layout_a, control_a] = SplitPath(a);
  const auto [layout_b, control_b] = SplitPath(b);
  // An empty control never matches, so two unbound rows do not clash. Keyboard and mouse layouts
  // compare as one kind, while "<Keyboard>/x" and "<Gamepad>/x" stay different.
  return !control_a.empty() && control_a == control_b && IsKeyboardLayout(layout_a) == IsKeyboardLayout(layout_b);
}

}  // namespace

void RebindRow::Start() { RefreshLabel(); }

void RebindRow::OnDestroy() {
  // The operation calls back into this row; a row that goes away gives its rebind up first.
  if (operation_ == nullptr) return;
  engine::RebindingOperation* op = operation_;
  operation_ = nullptr;
  if (waiting_row_ == this) waiting_row_ = nullptr;
  // The callbacks are emptied before the cancel; otherwise Cancel would call Finish, which starts
  // a coroutine and updates the label on a row being destroyed.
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
  // The index is set per row and may not fit the action, so it is checked before use; the label
  // then keeps its old text.
  if (binding_index < 0 || binding_index >= static_cast<int>(action->bindings().size())) return;
  binding_label->set_text(action->GetBindingDisplayString(binding_index));
}

void RebindRow::RefreshLabels(const engine::Ref<engine::InputActionAsset>& actions) {
  for (const engine::Ref<RebindRow>& row : engine::Object::FindObjectsOfType<RebindRow>(true))
    if (row && row->actions == actions) row->RefreshLabel();
}

// The path in effect, overrides included. It is empty for a missing action or an index out of
// range, which SameControl treats as no match.
std::string RebindRow::BoundPath() const {
  engine::Ref<engine::InputAction> action = Action();
  if (!action || binding_index < 0 || binding_index >= static_cast<int>(action->bindings().size())) return {};
  return action->bindings()[static_cast<size_t>(binding_index)].effective_path();
}

bool RebindRow::IsGamepadRow() const {
  const std::string layout = SplitPath(BoundPath()).first;
  return !layout.empty() && !IsKeyboardLayout(layout);
}

void RebindRow::StartRebind() {
  // The first test covers this row's own rebind, the second a rebind that any other row is waiting
  // for.
  if (operation_ != nullptr || waiting_row_ != nullptr) return;
  engine::Ref<engine::InputAction> action = Action();
  if (!action || binding_index < 0 || binding_index >= static_cast<int>(action->bindings().size())) return;
  // Taken before the operation can change the binding; SwapClashingRows later hands this path to
  // the row that held the new key.
  previous_path_ = BoundPath();
  const bool gamepad = IsGamepadRow();
  engine::RebindingOperation& op = action->PerformInteractiveRebinding(binding_index);
  operation_ = &op;
  waiting_row_ = this;
  // The back controls are checked before the exclusions: either device's gives the rebind up,
  // and a control of the other device is ignored.
  op.WithControlsExcluding(kExcludedPath)
      .WithControlsExcluding(gamepad ? "<Keyboard>" : "<Gamepad>")
      .WithCancelingThrough(kCancelPath)
      .WithCancelingThrough(kGamepadCancelPath)
      .OnComplete([this](engine::RebindingOperation&) { Finish(true); })
      .OnCancel([this](engine::RebindingOperation&) { Finish(false); });
  // The overlay and the flags come before Start, so the menu is already blocked when the operation
  // begins to listen.
  OnRebindStarted();
  op.Start();
}

void RebindRow::Finish(bool completed) {
  // Clearing the pointer at the first call makes a second one do nothing.
  if (operation_ == nullptr) return;
  operation_ = nullptr;
  if (waiting_row_ == this) waiting_row_ = nullptr;
  OnRebindEnded();
  if (completed) {
    // The swap comes before the save, so the other row's changed binding is stored too. A
    // cancelled rebind skips both and only refreshes the label.
    SwapClashingRows();
    if (store) store->SaveBindings();
  }
  RefreshLabel();
}

void RebindRow::SwapClashingRows() {
  const std::string now = BoundPath();
  // Picking the same control again is no change, so there is nothing to trade.
  if (now.empty() || SameControl(now, previous_path_)) return;
  for (const engine::Ref<RebindRow>& row : engine::Object::FindObjectsOfType<RebindRow>(true)) {
    if (!row || row.get() == this || row->actions != actions) continue;
    engine::Ref<engine::InputAction> other = row->Action();
    // Another row may show this very binding. It would match the new key, and swapping it would
    // undo the rebind just made.
    if (!other || (other == Action() && row->binding_index == binding_index)) continue;
    // Say this row moves from E to Q and another row holds Q: that row receives E. A match also
    // proves the other row's index valid, since BoundPath is empty for a bad one, so the lookup
    // below stays in range.
    if (!SameControl(row->BoundPath(), now)) continue;
    const engine::InputBinding& binding = other->bindings()[static_cast<size_t>(row->binding_index)];
    // Back to the default key is no override at all.
    other->ApplyBindingOverride(row->binding_index, previous_path_ == binding.path ? std::string() : previous_path_);
    row->RefreshLabel();
  }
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
  // Written before the first wait, so raising the flags does not itself wait for a frame.
  WriteRebindFlags(value);
  co_await engine::NextFrame{};
}

engine::Coroutine RebindRow::SetRebindFlagsDelayed(bool value) {
  float waited = 0.0f;
  while (waited < kReleaseDelay) {
    co_await engine::NextFrame{};
    // Unscaled time keeps the delay running while the game's time scale is zero, as in a pause.
    // Until it has passed, the menu's back action stays blocked.
    waited += engine::Time::unscaled_delta_time();
  }
  WriteRebindFlags(value);
}

void RebindRow::WriteRebindFlags(bool value) const {
  // A row without an overlay leaves both flags alone, when raising and when lowering them. The
  // menu and the current player's HUD are tested separately, as either may be absent.
  if (!overlay) return;
  if (MainMenu* menu = GameState::main_menu.get()) menu->settings_back_blocked = value;
  if (PlayerController* player = PlayerController::Current()) {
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
