/*
 * Turns changes of the enabled flag into lifecycle messages, with enable_sent_ guarding against a
 * repeated OnEnable or an unmatched OnDisable.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"

namespace engine {

using detail::A;

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  GameObject* go = A::owner(*this);
  // The flag is already stored; without an active owner no message goes out.
  if (go == nullptr || !go->active_in_hierarchy()) return;
  if (value) {
    if (!enable_sent_) detail::SendEnable(*this);
  } else {
    if (enable_sent_) detail::SendDisable(*this);
  }
}

bool Behaviour::is_active_and_enabled() const {
  const GameObject* go = A::owner(const_cast<Behaviour&>(*this));
  return enabled_ && go != nullptr && go->active_in_hierarchy();
}

}  // namespace engine
