/*
 * Builds game objects and keeps their active state, components and messages consistent. An object
 * is created with its Transform as first component, and the hierarchy is walked through
 * transforms, going back to objects by their owner link. A change of the active flag is written
 * down the branch before the lifecycle code is told, so callbacks see settled flags. Attaching a
 * component may run its Awake at once, so code after that call has to check again what it relied
 * on.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"

#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_memory.h"
#include "engine/core/runtime_state.h"
#include "engine/core/scratch.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"

namespace engine {

using detail::A;

namespace {

// Returns an empty Ref when no runtime is running. The Transform goes in first because
// ReplaceTransform writes to components_[0]. The components argument is the capacity to reserve,
// with the Transform counted in it.
Ref<GameObject> NewGameObject(std::string_view name, bool dormant, size_t components = 1) {
  if (detail::g_state == nullptr) {
    detail::EngineLog(LogType::Error, "GameObject created with no runtime running: " + std::string(name));
    return {};
  }
  GameObject* go = A::NewGameObject();
  detail::AdoptObject(go);
  A::raw_name(*go).Assign(name);
  A::dormant(*go) = dormant;
  A::active_in_hierarchy(*go) = !dormant;  // a new root, active
  auto* t = new Transform();
  detail::AdoptObject(t);
  A::is_component(*t) = true;
  A::owner(*t) = go;
  A::type(*t) = &detail::ComponentTypeOf<Transform>();
  A::transform(*go) = t;
  A::components(*go).reserve(components);
  A::components(*go).push_back(t);
  return Ref<GameObject>(go);
}

// Parents come before their children. Without include_inactive, an inactive object ends the walk
// of its branch, since nothing below it can be active in the hierarchy.
void Preorder(const Transform* t, bool include_inactive, const auto& visit) {
  GameObject* go = A::owner(const_cast<Transform&>(*t));
  if (!include_inactive && !go->active_in_hierarchy()) return;
  if (visit(go)) return;
  for (Transform* child : A::children(const_cast<Transform&>(*t))) Preorder(child, include_inactive, visit);
}

}  // namespace

namespace detail {
uint64_t g_layer_epoch = 0;
Ref<GameObject> CreateDormantGameObject(std::string_view name, size_t components) {
  return NewGameObject(name, true, components);
}
bool IsDormant(const GameObject& object) { return A::dormant(const_cast<GameObject&>(object)); }
const ObjectList<Component>& ComponentsOf(const GameObject& object) {
  return A::components(const_cast<GameObject&>(object));
}
}  // namespace detail

Ref<GameObject> GameObject::Create(std::string name) { return NewGameObject(name, false); }

namespace {

// Works out the flag from the parent's flag, the object's own switch and dormancy, then passes it
// down. For a child switched on under a parent just switched off, now is false && true, so its
// flag drops while active_self stays true.
void SetActiveBelow(GameObject& go, bool parent_active, bool whole) {
  const bool now = parent_active && go.active_self() && !A::dormant(go);
  bool& flag = A::active_in_hierarchy(go);
  // Passing whole forces the walk on even when the top is unchanged, for branches whose inner
  // flags may not agree with it.
  if (flag == now && !whole) return;  // the branch below already agrees with an unchanged top
  flag = now;
  for (Transform* child : A::children(*A::transform(go)))
    if (GameObject* owner = A::owner(*child)) SetActiveBelow(*owner, now, whole);
}

}  // namespace

void GameObject::RefreshActiveInHierarchy(bool whole) {
  const Transform* parent = transform_ ? A::parent(*transform_) : nullptr;
  const GameObject* above = parent ? A::owner(const_cast<Transform&>(*parent)) : nullptr;
  SetActiveBelow(*this, parent == nullptr || (above && above->active_in_hierarchy_), whole);
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  bool was = active_in_hierarchy();
  active_self_ = value;
  RefreshActiveInHierarchy();
  bool now = active_in_hierarchy();
  // Under an inactive parent the object's own switch changes but the hierarchy flag does not, so
  // nothing is announced.
  if (was == now) return;
  if (now) {
    // The layout skips switched-off branches; this one needs laying out again (also when it is a
    // plain transform holding rects below it).
    ++detail::g_rect_epoch;
    transform_->MarkRectsPendingBelow();
    detail::ActivateSubtree(*this);
  } else {
    detail::DeactivateSubtree(*this);
  }
}

void GameObject::set_tag(std::string_view tag) {
  if (!detail::IsTagDefined(tag)) {
    detail::EngineLog(LogType::Error, "Tag: " + std::string(tag) + " is not defined.");
    return;
  }
  if (tag_ == tag) return;
  tag_ = std::string(tag);
  detail::CountTagChange();
}

bool GameObject::CompareTag(std::string_view tag) const {
  if (!detail::IsTagDefined(tag)) {
    detail::ReportUndefinedTagOnce(tag);
    return false;
  }
  return tag_ == tag;
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    detail::EngineLog(LogType::Error,
                      "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  // Only the physics reads layers behind the scenes, and only those of objects that hold its
  // colliders or bodies (their transforms are watched): an edit elsewhere, such as a renderer's,
  // must not send it through a full sync.
  if (layer_ != layer && transform_ != nullptr && transform_->watched_below() != 0) ++detail::g_layer_epoch;
  layer_ = layer;
}

bool GameObject::SendMessage(std::string_view message, MessageArg arg, SendMessageOptions options) {
  bool any = false;
  if (active_in_hierarchy()) {
    // A snapshot: a receiver may add or destroy components (or send in turn, with its own).
    struct Buffers {
      std::vector<Ref<Component>> receivers;
      std::string name;
    };
    static detail::Scratch<Buffers> scratch;
    const detail::Scratch<Buffers>::Lease buffers(scratch);
    std::vector<Ref<Component>>& receivers = buffers->receivers;
    receivers.clear();
    // Components added by a receiver are not in this list and miss the current message; destroyed
    // ones give a null get() and are skipped.
    for (Component* c : components_) receivers.push_back(Ref<Component>(c));
    std::string& name = buffers->name;
    // A string_view need not end in a null character, and Deliver is given a C string.
    name.assign(message);
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.get();
      if (c == nullptr) continue;
      bool declared = false;
      detail::Deliver(name.c_str(), [&] { detail::InvokeMessage(*c, message, arg, declared); });
      any = any || declared;
    }
  }
  // An inactive object delivers to nobody, so it also ends up here with the error when a receiver
  // is required.
  if (!any && options == SendMessageOptions::RequireReceiver) {
    detail::EngineLog(LogType::Error, "SendMessage " + std::string(message) + " has no receiver! (on " + name() + ")");
  }
  return any;
}

Component* GameObject::FindComponent(detail::ComponentMatcher match) const {
  for (Component* c : components_) {
    if (match(c)) return c;
  }
  return nullptr;
}

Component* GameObject::FindInChildren(detail::ComponentMatcher match, bool include_inactive) const {
  Component* found = nullptr;
  Preorder(transform_, include_inactive, [&](GameObject* go) {
    found = go->FindComponent(match);
    return found != nullptr;
  });
  return found;
}

detail::Scratch<std::vector<Component*>>& GameObject::FoundScratch() {
  static detail::Scratch<std::vector<Component*>> scratch;
  return scratch;
}

void GameObject::CollectInChildren(detail::ComponentMatcher match, bool include_inactive,
                                   std::vector<Component*>& out) const {
  Preorder(transform_, include_inactive, [&](GameObject* go) {
    for (Component* c : go->components_) {
      if (match(c)) out.push_back(c);
    }
    return false;
  });
}

void GameObject::VisitInChildren(detail::ComponentMatcher match, bool include_inactive, void (*visit)(Component*, void*),
                                 void* data) const {
  Preorder(transform_, include_inactive, [&](GameObject* go) {
    for (Component* c : go->components_) {
      if (match(c)) visit(c, data);
    }
    return false;
  });
}

Component* GameObject::FindInParent(detail::ComponentMatcher match) const {
  for (const Transform* t = transform_; t != nullptr; t = A::parent(const_cast<Transform&>(*t))) {
    GameObject* go = A::owner(const_cast<Transform&>(*t));
    // An inactive object is passed over but does not stop the search, which goes on with its
    // parent; the starting object is treated the same way.
    if (!go->active_in_hierarchy()) continue;
    if (Component* c = go->FindComponent(match)) return c;
  }
  return nullptr;
}

// On an active object a Behaviour is woken before this returns. On an inactive one awoken is left
// unset here and no Awake is sent.
Component* GameObject::Attach(Component* component, const detail::ComponentType& type) {
  detail::AdoptObject(component);
  A::is_component(*component) = true;
  A::owner(*component) = this;
  A::type(*component) = &type;
  components_.push_back(component);
  if (Behaviour* b = detail::ComponentAs<Behaviour>(component); b != nullptr && active_in_hierarchy()) {
    Ref<Behaviour> ref(b);
    // Set before the call, so code run from inside Awake already finds the component marked.
    A::awoken(*b) = true;
    detail::Deliver("Awake", [&] { b->Awake(); });
    // Awake may have destroyed or disabled the component, switched the object off, or led to the
    // enable step already being sent; each case is tested before sending it here.
    if (ref && b->enabled() && !A::enable_sent(*b) && active_in_hierarchy()) detail::SendEnable(*b);
  }
  return component;
}

// Swaps in another Transform without disturbing the hierarchy: local pose, parent, children and
// watched_below_ carry over, and the old one is freed last, once the links handled here no longer
// point at it.
Component* GameObject::ReplaceTransform(Transform* replacement, const detail::ComponentType& type) {
  Transform* old = transform_;
  detail::AdoptObject(replacement);
  A::is_component(*replacement) = true;
  A::owner(*replacement) = this;
  A::type(*replacement) = &type;
  replacement->local_position_ = old->local_position_;
  replacement->local_rotation_ = old->local_rotation_;
  replacement->local_scale_ = old->local_scale_;
  Transform* parent = old->parent_;
  if (parent != nullptr) {
    for (Transform*& sibling : A::children(*parent)) {
      // Overwritten in place, so the order among siblings is kept.
      if (sibling == old) sibling = replacement;
    }
  }
  replacement->parent_ = parent;
  replacement->watched_below_ = old->watched_below_;
  if (old->watched_below_ != 0) ++detail::g_watched_hierarchy_epoch;
  replacement->children_ = std::move(old->children_);
  // A moved-from list is not promised to be empty, so it is emptied by hand before the old
  // transform is freed.
  old->children_.clear();
  old->parent_ = nullptr;
  for (Transform* child : replacement->children_) {
    child->parent_ = replacement;
    // A rect child now has a rect above it: its layout is out of line.
    if (child->is_rect_transform()) child->MarkRectPending();
  }
  transform_ = replacement;
  components_[0] = replacement;
  A::owner(*old) = nullptr;
  detail::FreeObject(old);
  return replacement;
}

}  // namespace engine
