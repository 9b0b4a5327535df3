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

// Per-class facts the scheduler needs: which per-frame messages it overrides, its execution order.
struct ComponentType {
  const std::type_info* type = nullptr;
  uint32_t scheduled = 0;  // bits of ScheduledMessage
  int execution_order = 0;
  // Whether the class is a kind of each type that components were looked up by, indexed by the
  // type's query number (TypeQuery): 0 not known yet, 1 no, 2 yes. Filled by the first look-up of
  // each pair, so that later ones make no cast, which walks the class's bases comparing names.
  mutable std::vector<uint8_t> is_a;
};
enum ScheduledMessage : uint32_t { kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4 };

// Keeps the answer of a cast for every component of the class (queries numbered by TypeQuery).
void RememberIsA(const ComponentType& type, uint32_t query, bool yes);

// Matches a component against a requested type (a captureless lambda per T).
using ComponentMatcher = bool (*)(const Component*);
template <class T>
bool CastMatches(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
// Whether the component is a T: its class's remembered answer, else a cast (remembered).
inline bool IsA(const Component* c, const ComponentType* type, uint32_t query, ComponentMatcher cast) {
  if (type != nullptr && query < type->is_a.size() && type->is_a[query] != 0) return type->is_a[query] == 2;
  const bool yes = cast(c);
  if (type != nullptr) RememberIsA(*type, query, yes);
  return yes;
}

}  // namespace detail

class Component : public Object {
 public:
  // Defined in game_object.h, which a caller includes to use the handle.
  inline Ref<GameObject> game_object() const;
  // The owner without a handle, for hot loops (a live component always has one).
  GameObject* game_object_ptr() const { return game_object_; }
  // The scheduler's facts about the component's class (null only while it is being attached).
  const detail::ComponentType* component_type() const { return type_; }
  // Defined in game_object.h, as game_object().
  inline Ref<Transform> transform() const;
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

namespace detail {
// Whether a component (possibly null) is a T, from its class's remembered answers.
template <class T>
bool MatchComponent(const Component* c) {
  return c != nullptr && IsA(c, c->component_type(), TypeQuery<T>(), &CastMatches<T>);
}
// The component as a T, or null: dynamic_cast's answer, with the class's remembered answer ruling
// out the components that are not one without a cast (an interface still takes a cast when it is).
template <class T, class C>
auto ComponentAs(C* c) -> std::conditional_t<std::is_const_v<C>, const T, T>* {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if (!MatchComponent<T>(c)) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<Out*>(c);
  } else {
    return dynamic_cast<Out*>(c);
  }
}
}  // namespace detail

}  // namespace engine
