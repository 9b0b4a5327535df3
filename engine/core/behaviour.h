#pragma once
// Behaviour: the base of every game component, receiving the lifecycle messages.
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace engine {

class Collider;
class Collision;
struct ControllerColliderHit;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Sends OnEnable/OnDisable when the object is active in the hierarchy.
  void set_enabled(bool value);
  bool is_active_and_enabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Ref<Collider>) {}
  virtual void OnTriggerStay(Ref<Collider>) {}
  virtual void OnTriggerExit(Ref<Collider>) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
  virtual void OnParticleCollision(Ref<GameObject>) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool) {}
  // Never called: there is no scene view.
  virtual void OnDrawGizmos() {}

  // Runs the coroutine up to its first wait and keeps it running with this behaviour; an inactive
  // object logs an error and returns an empty handle. Stopped by deactivation or destruction, not
  // by disabling.
  Coroutine StartCoroutine(Coroutine routine);
  // Stops one of this behaviour's coroutines (a coroutine awaiting it carries on).
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
  // Calls the named message (from the class's message table) after `delay` scaled seconds, in the
  // frame's coroutine phase; dropped if the behaviour is destroyed first.
  void Invoke(std::string_view message, float delay);
  // Drops this behaviour's pending Invokes of the message.
  void CancelInvoke(std::string_view message);

 protected:
  Behaviour() = default;

 private:
  friend struct detail::ObjectAccess;
  bool enabled_ = true;
  bool awoken_ = false;        // Awake sent
  bool enable_sent_ = false;   // OnEnable sent and OnDisable not yet
  bool started_ = false;       // Start sent
  bool start_queued_ = false;  // waiting in the start pass queue
  uint8_t list_active_ = 0;    // per-frame lists it currently runs in (ScheduledMessage bits)
  uint8_t list_present_ = 0;   // per-frame lists holding an entry for it (maybe inactive)
  uint32_t coroutine_count_ = 0;  // coroutines it owns that still run
};

namespace detail {

// True when T still sees Behaviour's public message: T does not override it. An override that is
// not public makes the expression ill-formed, which also means "overridden".
template <class T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
};

// The per-frame messages T overrides; only those put it on the per-frame lists.
template <class T>
constexpr uint32_t ScheduledMessagesOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    return (InheritsFixedUpdate<T> ? 0u : kFixedUpdateBit) | (InheritsUpdate<T> ? 0u : kUpdateBit) |
           (InheritsLateUpdate<T> ? 0u : kLateUpdateBit);
  }
}

// The scheduler's facts about class T, one instance per class.
template <class T>
ComponentType& ComponentTypeOf() {
  static ComponentType info{&typeid(T), ScheduledMessagesOf<T>(), 0, {}};
  return info;
}

// Registration for ENGINE_EXECUTION_ORDER.
template <class T>
int SetExecutionOrder(int order) {
  ComponentTypeOf<T>().execution_order = order;
  return order;
}

}  // namespace detail
}  // namespace engine

// Runs the class's messages at `order` within each per-frame list and batch (lower first; default 0).
#define ENGINE_EXECUTION_ORDER(Class, order)                                       \
  [[maybe_unused]] static const int engine_execution_order_registration_##Class = \
      ::engine::detail::SetExecutionOrder<Class>(order)
