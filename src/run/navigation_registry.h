#pragma once
// Scene-wide list of UI components that rebuild their own gamepad navigation; menus built at run time
// ask it to rebuild them all after their content changes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

// A component that recomputes its explicit navigation from its current neighbours.
class NavigationNode : public engine::Behaviour {
 public:
  virtual void RebuildNavigation() = 0;
};

class NavigationRegistry : public engine::Behaviour {
 public:
  std::vector<engine::Ref<NavigationNode>> entries;

  // Publishes this registry in GameState.navigation_registry (a newer one replaces it).
  void Awake() override;
  // A component added twice is listed twice.
  void Add(engine::Ref<NavigationNode> node);
  // Removes the first occurrence, if any.
  void Remove(engine::Ref<NavigationNode> node);
  // RebuildNavigation on every live entry in list order.
  void RebuildAll();
};

}  // namespace game
