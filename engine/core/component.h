#pragma once
// Component: a part of a game object.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Component;

namespace detail {

// Matches a component against a requested type (a captureless lambda per T).
using ComponentMatcher = bool (*)(const Component*);
template <class T>
bool MatchComponent(const Component* c) {
  // A final class has no subclass to look for: the object's own type answers, without the walk up
  // its bases that a failing cast makes.
  if constexpr (std::is_final_v<T>) {
    return c != nullptr && typeid(*c) == typeid(T);
  } else {
    return dynamic_cast<const T*>(c) != nullptr;
  }
}

// Per-class facts the scheduler needs: which per-frame messages it overrides, its execution order.
struct ComponentType {
  const std::type_info* type = nullptr;
  uint32_t scheduled = 0;  // bits of ScheduledMessage
  int execution_order = 0;
};
enum ScheduledMessage : uint32_t { kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4 };

}  // namespace detail

class Component : public Object {
 public:
  Ref<GameObject> game_object() const;
  // The owner without a handle, for hot loops (a live component always has one).
  GameObject* game_object_ptr() const { return game_object_; }
  Ref<Transform> transform() const;
  const std::string& tag() const;
  // False (with an error logged once) for an undefined tag.
  bool CompareTag(std::string_view tag) const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  bool TryGetComponent(Ref<T>& out) const;
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

 protected:
  Component();

 private:
  friend struct detail::ObjectAccess;
  friend class GameObject;
  GameObject* game_object_ = nullptr;
  const detail::ComponentType* type_ = nullptr;
};

}  // namespace engine
