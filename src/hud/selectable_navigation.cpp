/*
 * Keeps the four navigation neighbours of one selectable pointing at elements that can be reached.
 * Rebuild does the work in layers, each able to replace the one before: neighbours found by the
 * target, then containers, then candidate lists. It runs on enable, again from Update while a
 * neighbour is inactive, and once after the main menu has started. The component is also entered
 * in the shared navigation registry and taken out on disable or destroy.
 */
#include "src/hud/selectable_navigation.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"

namespace game {

namespace {

// The container's first child's selectable, else its first active selectable further down.
engine::Ref<engine::Selectable> FromContainer(const engine::Ref<engine::Transform>& container) {
  if (!container || container->child_count() == 0) return {};
  // The first child is taken without a look at whether it is active; only the search below tests
  // that.
  if (auto first = container->GetChild(0)->game_object()->GetComponent<engine::Selectable>()) return first;
  for (const auto& s : container->game_object()->GetComponentsInChildren<engine::Selectable>(false)) {
    if (s && s->game_object()->active_in_hierarchy()) return s;
  }
  return {};
}

// An empty neighbour does not count as hidden, so a direction that leads nowhere causes no
// rebuild.
bool Hidden(const engine::Ref<engine::Selectable>& s) { return s && !s->game_object()->active_in_hierarchy(); }

}  // namespace

const engine::FieldTable<SelectableNavigation> SelectableNavigation::fields{
    {"target", &SelectableNavigation::target},
    {"upCandidates", &SelectableNavigation::upCandidates},
    {"downCandidates", &SelectableNavigation::downCandidates},
    {"leftCandidates", &SelectableNavigation::leftCandidates},
    {"rightCandidates", &SelectableNavigation::rightCandidates},
    {"applyCandidatesInAuto", &SelectableNavigation::applyCandidatesInAuto},
    {"autoNeighbours", &SelectableNavigation::autoNeighbours},
    {"findUp", &SelectableNavigation::findUp},
    {"findDown", &SelectableNavigation::findDown},
    {"findLeft", &SelectableNavigation::findLeft},
    {"findRight", &SelectableNavigation::findRight},
    {"upFromContainer", &SelectableNavigation::upFromContainer},
    {"downFromContainer", &SelectableNavigation::downFromContainer},
    {"leftFromContainer", &SelectableNavigation::leftFromContainer},
    {"rightFromContainer", &SelectableNavigation::rightFromContainer},
    {"upContainer", &SelectableNavigation::upContainer},
    {"downContainer", &SelectableNavigation::downContainer},
    {"leftContainer", &SelectableNavigation::leftContainer},
    {"rightContainer", &SelectableNavigation::rightContainer}};

// The order of the list is the priority. The fallback is returned untested, so it may itself be
// inactive.
engine::Ref<engine::Selectable> SelectableNavigation::FirstActive(
    const std::vector<engine::Ref<engine::Selectable>>& candidates, engine::Ref<engine::Selectable> fallback) {
  for (const auto& c : candidates) {
    if (c && c->game_object()->active_in_hierarchy()) return c;
  }
  return fallback;
}

void SelectableNavigation::Register() {
  if (NavigationRegistry* registry = GameState::navigation_registry.get()) {
    registry->Add(engine::Ref<NavigationNode>(this));
  }
}

void SelectableNavigation::Unregister() {
  if (NavigationRegistry* registry = GameState::navigation_registry.get()) {
    registry->Remove(engine::Ref<NavigationNode>(this));
  }
}

void SelectableNavigation::OnEnable() {
  Register();
  Rebuild();
}

// When the registry did not exist yet at OnEnable, Register did nothing there, and this call makes
// up for it.
void SelectableNavigation::Start() { Register(); }
void SelectableNavigation::OnDisable() { Unregister(); }
void SelectableNavigation::OnDestroy() { Unregister(); }

void SelectableNavigation::Update() {
  if (target) {
    // The loop reads a copy taken before any Rebuild, so two hidden neighbours cause two rebuilds.
    // If no active replacement is found, the neighbour stays hidden and the next frame tries
    // again.
    const engine::Navigation nav = target->navigation();
    for (const auto& neighbour : {nav.select_on_left, nav.select_on_right, nav.select_on_up, nav.select_on_down}) {
      if (Hidden(neighbour)) Rebuild();
    }
  }
  // In the main menu the lists are built during its start-up; one rebuild follows it.
  if (!rebuiltForMenu && GameHooks::main_menu_started != nullptr && GameHooks::main_menu_started()) {
    // Set so that this rebuild happens once; until a hook is installed and reports the start, the
    // test repeats each frame.
    rebuiltForMenu = true;
    Rebuild();
  }
}

void SelectableNavigation::Rebuild() {
  if (!target) return;
  engine::Navigation nav = target->navigation();
  if (autoNeighbours) {
    // The result is stored even when nothing is found, which clears that direction.
    if (findUp) nav.select_on_up = target->FindSelectableOnUp();
    if (findDown) nav.select_on_down = target->FindSelectableOnDown();
    if (findLeft) nav.select_on_left = target->FindSelectableOnLeft();
    if (findRight) nav.select_on_right = target->FindSelectableOnRight();
    // A container without children leaves the neighbour found above in place. One that has
    // children but no usable selectable returns an empty result and clears the direction.
    if (upFromContainer && upContainer && upContainer->child_count() > 0) nav.select_on_up = FromContainer(upContainer);
    if (downFromContainer && downContainer && downContainer->child_count() > 0) nav.select_on_down = FromContainer(downContainer);
    if (leftFromContainer && leftContainer && leftContainer->child_count() > 0) nav.select_on_left = FromContainer(leftContainer);
    if (rightFromContainer && rightContainer && rightContainer->child_count() > 0) nav.select_on_right = FromContainer(rightContainer);
  }
  target->set_navigation(nav);
  if (!autoNeighbours || applyCandidatesInAuto) {
    nav = target->navigation();
    // Candidates only replace a neighbour that exists; an empty direction stays empty. If up leads
    // to A and the candidates are an inactive B and an active C, up becomes C; with both inactive
    // it stays A.
    if (nav.select_on_up) nav.select_on_up = FirstActive(upCandidates, nav.select_on_up);
    if (nav.select_on_down) nav.select_on_down = FirstActive(downCandidates, nav.select_on_down);
    if (nav.select_on_left) nav.select_on_left = FirstActive(leftCandidates, nav.select_on_left);
    if (nav.select_on_right) nav.select_on_right = FirstActive(rightCandidates, nav.select_on_right);
    target->set_navigation(nav);
  }
}

ENGINE_COMPONENT(SelectableNavigation);

}  // namespace game
