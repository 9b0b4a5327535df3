/*
 * Runs the hub as a small state machine around Show, Update and Continue. Show delivers what the
 * running transition still owes, records the kind left and the kind entered, resets the progress
 * and fires their leave and start events; Update then advances the progress to the half-way and
 * end events. Continue picks the kind that back leads to and passes it to Show. WireNavigation and
 * the header looks depend on currentKind, and ResetHeaderLooks on fromKind too, so they follow a
 * switch only once Show has set these.
 */
#include "src/menus/menu_panel_navigator.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/hud/credits_roll.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_header_tab.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<MenuBehavior> MenuBehavior::fields{
    {"speed", &MenuBehavior::speed},
    {"start_events", &MenuBehavior::start_events},
    {"half_events", &MenuBehavior::half_events},
    {"end_events", &MenuBehavior::end_events},
    {"leave_events", &MenuBehavior::leave_events},
    {"leave_half_events", &MenuBehavior::leave_half_events},
    {"leave_end_events", &MenuBehavior::leave_end_events},
};

const engine::FieldTable<MenuPanelNavigator> MenuPanelNavigator::fields{
    {"behaviours", &MenuPanelNavigator::behaviours},
    {"headers", &MenuPanelNavigator::headers},
    {"navigationTargets", &MenuPanelNavigator::navigationTargets},
    {"statsControl", &MenuPanelNavigator::statsControl},
    {"secondStatsPanel", &MenuPanelNavigator::secondStatsPanel},
    {"secondStatsControl", &MenuPanelNavigator::secondStatsControl},
};
const engine::MessageTable<MenuPanelNavigator> MenuPanelNavigator::messages{
    {"Show", &MenuPanelNavigator::Show},
    {"ShowOnStart", &MenuPanelNavigator::ShowOnStart},
    {"Continue", &MenuPanelNavigator::Continue},
    {"WireNavigation", &MenuPanelNavigator::WireNavigation},
    {"ResetHeaderLooks", &MenuPanelNavigator::ResetHeaderLooks},
    {"HoverHeader", &MenuPanelNavigator::HoverHeader},
    {"UnhoverHeader", &MenuPanelNavigator::UnhoverHeader},
    {"ShowHeadersAsHome", &MenuPanelNavigator::ShowHeadersAsHome},
    {"PlayHeaderLook2", &MenuPanelNavigator::PlayHeaderLook2},
};
ENGINE_COMPONENT(MenuPanelNavigator);

namespace {

// The kinds whose panels play the character sound as they open: the preview and the upgrades.
constexpr int kPreviewKind = 7;
constexpr int kUpgradesKind = 15;
// The headers' looks (entries of their reveal sequences) that the hub plays: on the home kind the
// pointer leaving and entering a header, elsewhere the pointer entering and leaving one.
constexpr int kHomeRestLook = 0;
constexpr int kHoverLook = 1;
constexpr int kUnhoverLook = 2;
constexpr int kHomeHoverLook = 3;
constexpr int kRightDirection = 3;

// The main menu's panel state for the kinds that have one; -1 leaves it as it is.
int PanelStateOf(int kind) {
  // Menu kinds and the main menu's panel states are separate numberings; a kind not listed here
  // keeps the state set by the kind before it.
  switch (kind) {
    case 0: return MainMenu::kMainPage;
    case 2: return MainMenu::kConstellationPage;
    case 6: return MainMenu::kHubReveal;
    case 7: return MainMenu::kCharacterPreview;
    case 15: return MainMenu::kUpgradePage;
    default: return -1;
  }
}

bool ScenePromptRunning() {
  // A prompt object of another type gives null from the cast and counts as not running, as does a
  // disabled credits roll.
  auto* prompt = GameState::prompt_object ? dynamic_cast<CreditsRoll*>(GameState::prompt_object.get()) : nullptr;
  return prompt != nullptr && prompt->enabled();
}

void SetUp(engine::Selectable& s, const engine::Ref<engine::Selectable>& up) {
  // nav is a copy: the change reaches the control only through set_navigation, and the directions
  // not touched here go back as they were.
  engine::Navigation nav = s.navigation();
  nav.select_on_up = up;
  s.set_navigation(nav);
}

void SetLeft(engine::Selectable& s, const engine::Ref<engine::Selectable>& left) {
  engine::Navigation nav = s.navigation();
  nav.select_on_left = left;
  s.set_navigation(nav);
}

}  // namespace

void MenuPanelNavigator::Awake() { instance = engine::Ref<MenuPanelNavigator>(this); }

MenuBehavior MenuPanelNavigator::BehaviourOf(int kind) const {
  if (kind >= 0 && kind < static_cast<int>(behaviours.size())) return behaviours[static_cast<std::size_t>(kind)];
  engine::Debug::LogError("menu navigator: no behaviour for menu kind " + std::to_string(kind));
  // The default entry has speed 1.0, so a switch to an unlisted kind still runs for a second
  // before it ends.
  return MenuBehavior{};
}

void MenuPanelNavigator::FireHalf() {
  if (fromKind != -1) fromBehaviour.leave_half_events.Invoke();
  if (toKind != -1) toBehaviour.half_events.Invoke();
}

void MenuPanelNavigator::FireEnd() {
  if (fromKind != -1) fromBehaviour.leave_end_events.Invoke();
  if (toKind != -1) toBehaviour.end_events.Invoke();
}

void MenuPanelNavigator::Show(int kind) {
  // This comes before the test for an unchanged kind, so asking again for the preview or the
  // upgrades plays the sound again.
  if (kind == kPreviewKind || kind == kUpgradesKind) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kCharacterSelectSound, 0, 1.0f);
  }
  // Every started transition delivers its events once, even when the next switch cuts it short.
  if (transition < 0.5f) FireHalf();
  // Cut short at 0.3, a transition fires its half-way and end events here; at 0.7 only its end
  // events. Setting the progress above 1 matters when Show then returns for an unchanged kind:
  // Update would otherwise go on and fire them a second time.
  if (transition < 1.0f) {
    FireEnd();
    transition = kCompletedEarly;
  }
  MainMenu* menu = GameState::main_menu.get();
  if (menu != nullptr) menu->ClosePopup();
  if (kind == currentKind) return;
  // previousKind and fromKind take the old value before currentKind is overwritten. The kinds and
  // the panel state are all set before the new switch fires an event, so its listeners already see
  // the new kind.
  previousKind = currentKind;
  fromKind = currentKind;
  currentKind = kind;
  toKind = kind;
  if (const int state = PanelStateOf(kind); state >= 0 && menu != nullptr) menu->panel_state = state;
  transition = 0.0f;
  fromBehaviour = BehaviourOf(fromKind);
  fromBehaviour.leave_events.Invoke();
  toBehaviour = BehaviourOf(toKind);
  toBehaviour.start_events.Invoke();
  WireNavigation();
}

void MenuPanelNavigator::Update() {
  if (!(transition < 1.0f)) return;
  // The value before the step tells whether this frame crossed the half-way point. With speed 2
  // and frames of 0.25 s, progress goes 0, 0.5, 1.0: the half-way events come on the first frame,
  // the end events on the second.
  const float before = transition;
  transition += engine::Time::delta_time() * toBehaviour.speed;
  if (transition >= 1.0f) FireEnd();
  if (before < 0.5f && transition >= 0.5f) FireHalf();
}

void MenuPanelNavigator::ShowOnStart() { Show(GameState::show_reward_popup ? kMainKind : kHomeKind); }

void MenuPanelNavigator::Continue() {
  if (MainMenu* menu = GameState::main_menu.get(); menu != nullptr && menu->tooltip_panel &&
                                                  menu->tooltip_panel->game_object()->active_in_hierarchy())
    menu->ClosePopup();
  switch (currentKind) {
    case 1: case 2: case 3: case 4: case 5: case 11: Show(kHomeKind); break;
    // Back from the upgrades takes two steps to reach home: 15 leads to 3, and 3 leads to 6. The
    // home kind itself isn't listed, so it falls to the default and leads to the main kind.
    case 7: case 15: Show(3); break;
    case 10:
      // The scene prompt keeps the hub where it is while it runs.
      if (ScenePromptRunning()) return;
      Show(previousKind == kHomeKind ? kHomeKind : kMainKind);
      break;
    case 13: Show(kSettingsKind); break;
    default: Show(kMainKind); break;
  }
}

// --- Navigation ---

MenuHeaderTab* MenuPanelNavigator::Header(int index) const {
  if (index < 0 || index >= static_cast<int>(headers.size())) return nullptr;
  return headers[static_cast<std::size_t>(index)].get();
}

void MenuPanelNavigator::SetNavigationTarget(engine::Ref<engine::Selectable> target) {
  if (!target) return;
  for (const auto& h : headers)
    if (h && h->button) SetUp(*h->button, target);
}

void MenuPanelNavigator::WireNavigation() {
  const auto target = [this](int kind) {
    // A kind beyond the list gives an empty reference, which SetNavigationTarget ignores, so the
    // headers keep the up link they had.
    return kind < static_cast<int>(navigationTargets.size()) ? navigationTargets[static_cast<std::size_t>(kind)]
                                                             : engine::Ref<engine::Selectable>{};
  };
  MenuHeaderTab* first = Header(0);
  engine::Selectable* first_button = first != nullptr ? first->button.get() : nullptr;
  switch (currentKind) {
    case 1: case 2: case 4: case 5: case 7: SetNavigationTarget(target(currentKind)); break;
    case 3:
      if (first_button != nullptr) SetLeft(*first_button, statsControl);
      SetNavigationTarget(target(currentKind));
      break;
    case 6: {
      // Of the headers, only the first is tied to the stats panel: its left leads to the stats
      // control, and the panel's rows are linked to its button.
      if (first_button != nullptr) SetLeft(*first_button, statsControl);
      MainMenu* menu = GameState::main_menu.get();
      if (menu != nullptr && menu->stats_panel && first != nullptr)
        menu->stats_panel->LinkAllRows(first->button, kRightDirection);
      SetNavigationTarget(target(currentKind));
      break;
    }
    case 15:
      if (secondStatsPanel && first != nullptr) secondStatsPanel->LinkAllRows(first->button, kRightDirection);
      if (first_button != nullptr) SetLeft(*first_button, secondStatsControl);
      SetNavigationTarget(target(currentKind));
      break;
    default: break;
  }
}

// --- The header row ---

void MenuPanelNavigator::SetTitle(int kind, engine::Ref<engine::Sprite> icon, std::string_view text_key) {
  const int index = kind >= 2 && kind <= 5 ? kind - 1 : 0;
  if (MenuHeaderTab* h = Header(index)) h->SetIconAndTitle(icon, text_key);
}

void MenuPanelNavigator::SetIconAndText(engine::Ref<engine::Sprite> icon, std::string_view text_key) {
  if (MenuHeaderTab* h = Header(1)) h->SetIconOrDefault(icon, text_key);
}

void MenuPanelNavigator::SetRowIcon(int index, engine::Ref<engine::Sprite> icon, bool enabled) {
  if (MenuHeaderTab* h = Header(3)) h->SetRowIcon(index, icon, enabled);
}

void MenuPanelNavigator::PlayLook(int header, int look) const {
  if (MenuHeaderTab* h = Header(header)) h->PlayLook(look);
}

void MenuPanelNavigator::ResetHeaderLooks() {
  // Header i belongs to kind i + 1. After a switch from 6 to 3, each header plays look 2 and then
  // look 1, except header 2, which belongs to kind 3 and stops at look 2.
  for (int i = static_cast<int>(headers.size()) - 1; i >= 0; --i) {
    if (fromKind == kHomeKind) PlayLook(i, kUnhoverLook);
    if (i + 1 != currentKind) PlayLook(i, kHoverLook);
  }
}

void MenuPanelNavigator::HoverHeader(int index) {
  if (currentKind == kHomeKind) PlayLook(index, kHomeHoverLook);
  else if (index + 1 != currentKind) PlayLook(index, kHoverLook);
}

void MenuPanelNavigator::UnhoverHeader(int index) {
  if (currentKind == kHomeKind) PlayLook(index, kHomeRestLook);
  else if (index + 1 != currentKind) PlayLook(index, kUnhoverLook);
}

void MenuPanelNavigator::ShowHeadersAsHome() {
  // Kind 3 gives headers 0 to 2, kind 6 gives 0 to 4 and kind 0 gives none; PlayLook skips indexes
  // past the row.
  const int last = std::min(currentKind, 5);
  for (int i = 0; i < last; ++i) PlayLook(i, kHomeHoverLook);
}

void MenuPanelNavigator::PlayHeaderLook2(int index) { PlayLook(index, kUnhoverLook); }

}  // namespace game
