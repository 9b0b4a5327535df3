/*
 * Moves the UI selection to a widget while a gamepad is in use, and moves it on when Focus is
 * called. Refresh runs on enable and treats the main menu and the player's HUD separately, as
 * either may be absent: it selects what ObjectToSelect picks, can clear the input module's pointer
 * action and swaps in the gamepad sprites. Focus is the counterpart: it selects focus_object or
 * clears the selection, and can set input_action as the pointer action.
 */
#include "src/menus/gamepad_focus_hint.h"

#include "engine/core/component_registry.h"
#include "engine/input/input_device.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_module.h"
#include "engine/ui/selectable.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/player/player_controller.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"

namespace game {

const engine::FieldTable<GamepadFocusHint> GamepadFocusHint::fields{
    {"target", &GamepadFocusHint::target},
    {"focus_object", &GamepadFocusHint::focus_object},
    {"use_child", &GamepadFocusHint::use_child},
    {"search_child", &GamepadFocusHint::search_child},
    {"child_index", &GamepadFocusHint::child_index},
    {"set_input_action", &GamepadFocusHint::set_input_action},
    {"gamepad_sprite", &GamepadFocusHint::gamepad_sprite},
    {"gamepad_child_sprite", &GamepadFocusHint::gamepad_child_sprite},
    {"input_action", &GamepadFocusHint::input_action}};
// Scene events reach Focus and Refresh by name.
const engine::MessageTable<GamepadFocusHint> GamepadFocusHint::messages{{"Focus", &GamepadFocusHint::Focus},
                                                                        {"Refresh", &GamepadFocusHint::Refresh}};
ENGINE_COMPONENT(GamepadFocusHint);

namespace {

// The pointer action of the current event system's input module.
void SetModulePointAction(engine::Ref<engine::InputActionReference> action) {
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  if (!events) return;
  if (engine::Ref<engine::InputSystemUIInputModule> module =
          events->game_object()->GetComponent<engine::InputSystemUIInputModule>())
    module->set_point(action);
}

// In the menu a connected gamepad is enough, whatever the scheme; PlayerGamepadScheme asks for the
// scheme alone.
bool MenuGamepad(const MainMenu& menu) {
  return (menu.input_watcher && menu.input_watcher->IsGamepadScheme()) || static_cast<bool>(engine::Gamepad::current());
}

bool PlayerGamepadScheme(const PlayerController& player) {
  return player.input && player.input->IsGamepadScheme();
}

}  // namespace

// Without use_child the target itself is the answer. With it, child_index must lie within the
// target's children: index 2 with two children gives an empty reference, and so does a search that
// finds no selectable.
engine::Ref<engine::GameObject> GamepadFocusHint::ObjectToSelect() const {
  if (!target || !use_child) return target;
  engine::Ref<engine::Transform> t = target->transform();
  if (child_index < 0 || child_index >= t->child_count()) return {};
  engine::Ref<engine::GameObject> child = t->GetChild(child_index)->game_object();
  if (!search_child) return child;
  engine::Ref<engine::Selectable> inside = child->GetComponentInChildren<engine::Selectable>();
  return inside ? inside->game_object() : engine::Ref<engine::GameObject>{};
}

void GamepadFocusHint::ShowGamepadSprites() const {
  if (!target) return;
  if (engine::Ref<engine::Image> image = target->GetComponent<engine::Image>()) image->set_sprite(gamepad_sprite);
  // This sprite goes to the first child, not to the one at child_index; a target without children
  // or a child without an Image is left alone.
  if (gamepad_child_sprite && target->transform()->child_count() > 0)
    if (engine::Ref<engine::Image> image = target->transform()->GetChild(0)->GetComponent<engine::Image>())
      image->set_sprite(gamepad_child_sprite);
}

void GamepadFocusHint::Refresh() {
  const MainMenu* menu = GameState::main_menu.get();
  const bool menu_gamepad = menu != nullptr && MenuGamepad(*menu);
  if (menu_gamepad) {
    if (target && menu->selection_helper) menu->selection_helper->SelectUIObject(ObjectToSelect());
    // The empty reference takes the pointer action away from the module; Focus later puts
    // input_action in its place.
    if (set_input_action && menu->selection_helper) SetModulePointAction({});
  }
  const PlayerController* player = PlayerController::Current();
  const bool player_gamepad = player != nullptr && PlayerGamepadScheme(*player);
  if (player != nullptr && player->hud) {
    if (player_gamepad) {
      if (target) player->hud->SelectUIObject(ObjectToSelect());
      if (set_input_action) SetModulePointAction({});
    } else {
      // Selected once the player takes a gamepad.
      player->hud->rememberedSelection = target;
    }
  }
  // Either side using a gamepad is enough. The child sprite depends on gamepad_sprite too, since
  // ShowGamepadSprites is reached only through this test.
  if (gamepad_sprite && (menu_gamepad || player_gamepad)) ShowGamepadSprites();
}

void GamepadFocusHint::Focus() {
  if (const MainMenu* menu = GameState::main_menu.get();
      menu != nullptr && menu->input_watcher && menu->input_watcher->IsGamepadScheme()) {
    // An inactive or missing focus object is not selected; the current selection, if there is one,
    // is cleared instead.
    if (focus_object && focus_object->active_in_hierarchy()) {
      if (menu->selection_helper) menu->selection_helper->SelectUIObject(focus_object);
    } else if (engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
               events && events->current_selected_game_object()) {
      events->SetSelectedGameObject({});
    }
    if (set_input_action) SetModulePointAction(input_action);
  }
  if (const PlayerController* player = PlayerController::Current(); player != nullptr) {
    if (PlayerGamepadScheme(*player) && player->hud) {
      if (focus_object && focus_object->active_in_hierarchy()) {
        player->hud->SelectUIObject(focus_object);
      } else if (engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
                 events && events->current_selected_game_object()) {
        player->hud->SelectUIObject({});
      }
    }
    // This stands outside the scheme test, so the pointer action comes back even if the player has
    // left the gamepad since Refresh cleared it.
    if (set_input_action) SetModulePointAction(input_action);
  }
}

}  // namespace game
