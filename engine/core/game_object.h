#pragma once
// GameObject: a named, tagged, layered holder of a Transform and components.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object_memory.h"
#include "engine/core/message_arg.h"
#include "engine/core/object.h"
#include "engine/core/scratch.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {
// Counts layer changes, so that the physics looks at every collider's layer only after one.
extern uint64_t g_layer_epoch;
}  // namespace detail

class GameObject final : public Object {
 public:
  // `new GameObject(name)`: active, at the origin, a root of the scene.
  static Ref<GameObject> Create(std::string name = "New Game Object");

  // Inline, as are Component's game_object() and transform() below: every part of the game and the
  // engine reads them many times a frame.
  Ref<Transform> transform() const { return Ref<Transform>(transform_); }
  // The same, without making a handle: for per-frame loops over many objects.
  Transform* transform_ptr() const { return transform_; }

  // Deactivation sends OnDisable (parent first) and stops coroutines; activation wakes and enables.
  void SetActive(bool value);
  bool active_self() const { return active_self_; }
  // Active itself, under active parents, and not dormant: kept up to date at each change of any of
  // these, as it is read for every behaviour, collider and animator every frame.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Recomputes active_in_hierarchy below and at this object after its own state or its parent
  // changed; `whole` also walks branches whose top did not change (their own state did).
  void RefreshActiveInHierarchy(bool whole = false);

  const std::string& tag() const { return tag_; }
  // An undefined tag logs an error and keeps the old one.
  void set_tag(std::string_view tag);
  // False (with an error logged once per name) for an undefined tag.
  bool CompareTag(std::string_view tag) const;
  int layer() const { return layer_; }
  // 0..31; anything else logs an error and keeps the old layer.
  void set_layer(int layer);

  // Adds a T; on an active object its Awake (and OnEnable when enabled) run before returning.
  template <class T>
  Ref<T> AddComponent();
  // Calls the message on each component declaring it (message table), in component order, on an
  // active object. Under RequireReceiver, no receiver logs an error. True when one received it.
  bool SendMessage(std::string_view message, MessageArg arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // First component that is a T (or a subclass), in component order.
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>(static_cast<T*>(FindComponent(&detail::MatchComponent<T>)));
  }
  template <class T>
  bool TryGetComponent(Ref<T>& out) const {
    out = GetComponent<T>();
    return static_cast<bool>(out);
  }
  // Self first, then children depth-first; inactive objects only with include_inactive.
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const {
    return Ref<T>(static_cast<T*>(FindInChildren(&detail::MatchComponent<T>, include_inactive)));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
    // Found into a kept list first, so that the result is the only allocation.
    const detail::Scratch<std::vector<Component*>>::Lease found(FoundScratch());
    found->clear();
    CollectInChildren(&detail::MatchComponent<T>, include_inactive, *found);
    std::vector<Ref<T>> out;
    out.reserve(found->size());
    for (Component* c : *found) out.push_back(Ref<T>(static_cast<T*>(c)));
    return out;
  }
  // The same into the caller's list (emptied first), which keeps its storage from call to call.
  template <class T>
  void GetComponentsInChildren(bool include_inactive, std::vector<Ref<T>>& out) const {
    out.clear();
    VisitInChildren(&detail::MatchComponent<T>, include_inactive,
                    [](Component* c, void* list) { static_cast<std::vector<Ref<T>>*>(list)->push_back(Ref<T>(static_cast<T*>(c))); },
                    &out);
  }
  // Self first, then the parents; active objects only.
  template <class T>
  Ref<T> GetComponentInParent() const {
    return Ref<T>(static_cast<T*>(FindInParent(&detail::MatchComponent<T>)));
  }

 private:
  friend struct detail::ObjectAccess;
  GameObject() = default;

  Component* FindComponent(detail::ComponentMatcher match) const;
  Component* FindInChildren(detail::ComponentMatcher match, bool include_inactive) const;
  void CollectInChildren(detail::ComponentMatcher match, bool include_inactive, std::vector<Component*>& out) const;
  static detail::Scratch<std::vector<Component*>>& FoundScratch();
  void VisitInChildren(detail::ComponentMatcher match, bool include_inactive, void (*visit)(Component*, void*), void* data) const;
  Component* FindInParent(detail::ComponentMatcher match) const;
  // Takes ownership of a new component and runs its first messages when due.
  Component* Attach(Component* component, const detail::ComponentType& type);
  // Swaps the Transform for a subclass (RectTransform), keeping pose and hierarchy.
  Component* ReplaceTransform(Transform* replacement, const detail::ComponentType& type);

  // What every frame reads of many objects comes first, in one cache line.
  Transform* transform_ = nullptr;
  int layer_ = 0;
  bool active_self_ = true;
  bool dormant_ = false;  // a prefab or an object still being built: no messages, never active
  bool active_in_hierarchy_ = false;
  detail::ObjectList<Component> components_;  // transform first
  std::string tag_ = "Untagged";
};

template <class T>
Ref<T> GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (T* existing = dynamic_cast<T*>(transform_)) return Ref<T>(existing);
    return Ref<T>(static_cast<T*>(ReplaceTransform(new T(), detail::ComponentTypeOf<T>())));
  } else {
    return Ref<T>(static_cast<T*>(Attach(new T(), detail::ComponentTypeOf<T>())));
  }
}

inline Ref<GameObject> Component::game_object() const { return Ref<GameObject>(game_object_); }
inline Ref<Transform> Component::transform() const {
  return game_object_ != nullptr ? game_object_->transform() : Ref<Transform>();
}

template <class T>
Ref<T> Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(Ref<T>& out) const {
  return game_object_->TryGetComponent<T>(out);
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool include_inactive) const {
  return game_object_->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool include_inactive) const {
  return game_object_->GetComponentsInChildren<T>(include_inactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return game_object_->GetComponentInParent<T>();
}

}  // namespace engine
