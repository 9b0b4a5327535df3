/*
 * Keeps the list of navigation nodes and rebuilds them on request, reachable through GameState
 * once Awake has run.
 */
#include "src/run/navigation_registry.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

void NavigationRegistry::Awake() { GameState::navigation_registry = engine::Ref<NavigationRegistry>(this); }

void NavigationRegistry::Add(engine::Ref<NavigationNode> node) { entries.push_back(node); }

void NavigationRegistry::Remove(engine::Ref<NavigationNode> node) {
  auto it = std::find(entries.begin(), entries.end(), node);
  if (it != entries.end()) entries.erase(it);
}

void NavigationRegistry::RebuildAll() {
  // A snapshot, so a rebuild that changes the list cannot invalidate the walk.
  const std::vector<engine::Ref<NavigationNode>> snapshot = entries;
  // Nodes added during the walk wait for the next call; one removed during it is still rebuilt if
  // its reference is live.
  for (const engine::Ref<NavigationNode>& node : snapshot)
    if (node) node->RebuildNavigation();
}

ENGINE_COMPONENT(NavigationRegistry);

}  // namespace game
