/*
 * Awake publishes this registry in GameState; Register, Unregister and Broadcast then share one
 * list that keeps registration order.
 */
#include "src/hud/listener_registry.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<ListenerRegistry> ListenerRegistry::fields{};
ENGINE_COMPONENT(ListenerRegistry);

void ListenerRegistry::Awake() { GameState::listener_registry = engine::Ref<ListenerRegistry>(this); }

// Duplicates are kept: a listener registered twice hears each value twice and needs two Unregister
// calls to leave.
void ListenerRegistry::Register(engine::Ref<engine::Behaviour> listener) { listeners.push_back(listener); }

void ListenerRegistry::Unregister(engine::Ref<engine::Behaviour> listener) {
  const auto at = std::find(listeners.begin(), listeners.end(), listener);
  if (at != listeners.end()) listeners.erase(at);
}

void ListenerRegistry::Broadcast(int value) {
  // A copy: a listener may register or unregister while it hears the value.
  const std::vector<engine::Ref<engine::Behaviour>> now = listeners;
  for (const engine::Ref<engine::Behaviour>& l : now) {
    if (!l) continue;
    // An entry that does not implement IBroadcastListener is passed over silently.
    if (auto* listener = dynamic_cast<IBroadcastListener*>(l.get())) listener->OnBroadcast(static_cast<float>(value));
  }
}

}  // namespace game
