/*
 * Copies objects at run time in two passes: the first builds the whole clone hierarchy and records
 * each original with its counterpart in a CloneContext, the second copies component fields through
 * that context. The clones stay dormant throughout, so no lifecycle message sees a half-built
 * object. InstantiateObject then names and places the root, delivers the OnAfterDeserialize
 * callbacks and wakes the result. Objects without a GameObject take the shorter CloneAsset path,
 * which has neither placement nor waking.
 */
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_memory.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime_state.h"
#include "engine/core/scratch.h"
#include "engine/core/serialization_internal.h"

namespace engine::detail {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// A component still awaiting its field copy. The raw pointers serve only within one CloneDormant
// call, which empties the list before filling it.
struct ComponentPair {
  const Component* original;
  Component* clone;
  const ContentType* type;
};

// Builds the dormant copy of `src` and its children: objects, components, local poses; fields
// come after, once every clone exists to remap to.
GameObject* CloneHierarchy(const GameObject& src, Transform* parent, CloneContext& ctx,
                           std::vector<ComponentPair>& pairs) {
  Ref<GameObject> go = CreateDormantGameObject({}, ComponentsOf(src).size());
  if (!go) return nullptr;
  A::raw_name(*go).Share(A::raw_name(src));
  ctx.Map(&src, go.get());
  if (src.tag() != go->tag()) go->set_tag(src.tag());
  go->set_layer(src.layer());
  if (!src.active_self()) go->SetActive(false);
  const Transform& st = *src.transform();
  for (const Component* c : ComponentsOf(src)) {
    const ContentType* type = FindContentType(typeid(*c));
    if (c == &st) {
      // A Transform subclass (RectTransform) replaces the plain one and copies its fields.
      if (typeid(*c) != typeid(Transform) && type != nullptr && type->is_component) {
        pairs.push_back({c, type->add(*go), type});
      }
      // Mapped after the add above, which may have swapped the clone's Transform; an earlier
      // lookup could record the replaced one.
      ctx.Map(c, go->transform().get());
      continue;
    }
    if (type == nullptr || !type->is_component) {
      EngineLog(LogType::Error, "Instantiate: " + ContentTypeName(typeid(*c)) + " on '" + src.name() +
                                    "' is not registered with ENGINE_COMPONENT; the clone goes without it");
      continue;
    }
    Component* nc = type->add(*go);
    if (nc == nullptr) continue;
    ctx.Map(c, nc);
    pairs.push_back({c, nc, type});
    if (const auto* sb = dynamic_cast<const Behaviour*>(c)) {
      // Set before waking: WakeBatch still sends Awake to a disabled behaviour on an active
      // object, but OnEnable only to an enabled one.
      if (auto* nb = dynamic_cast<Behaviour*>(nc)) nb->set_enabled(sb->enabled());
    }
  }
  // Fetched only after the component loop, for the same reason: a subclass may have taken the
  // plain Transform's place.
  Transform& t = *go->transform();
  if (parent != nullptr) t.SetParent(Ref<Transform>(parent), false);
  t.set_local_position(st.local_position());
  t.set_local_rotation(st.local_rotation());
  t.set_local_scale(st.local_scale());
  A::children(t).reserve(static_cast<size_t>(st.child_count()));
  for (int i = 0; i < st.child_count(); ++i) {
    Ref<Transform> child = st.GetChild(i);
    if (child) CloneHierarchy(*child->game_object(), &t, ctx, pairs);
  }
  return go.get();
}

Ref<Object> CloneAsset(const Object& original) {
  if (const auto* c = dynamic_cast<const ICloneable*>(&original)) return c->Clone();
  const ContentType* type = FindContentType(typeid(original));
  if (type == nullptr || type->create == nullptr) {
    EngineLog(LogType::Error, "Instantiate: " + ContentTypeName(typeid(original)) + " cannot be cloned");
    return {};
  }
  Object* copy = type->create();
  if (copy == nullptr) return {};
  A::raw_name(*copy).ShareSuffixed(A::raw_name(original), kCloneSuffix);
  // Kept for its storage, so that cloning allocates only what the clone itself holds (an
  // Instantiate from an Awake takes the next level's).
  static Scratch<CloneContext> contexts;
  const Scratch<CloneContext>::Lease lease(contexts);
  CloneContext& ctx = *lease;
  ctx.Clear();
  // Mapped before the content is copied, so that a reference the asset holds to itself can resolve
  // to the copy.
  ctx.Map(&original, copy);
  CloneContent(*type, *copy, original, ctx);
  for (ISerializationCallbackReceiver* r : ctx.after) Deliver("OnAfterDeserialize", [&] { r->OnAfterDeserialize(); });
  return Ref<Object>(copy);
}

}  // namespace

// Expects a context without leftovers, as it doesn't clear it, and leaves it filled for the
// caller, who also delivers the `after` callbacks and does the waking. Empty when the root could
// not be created.
Ref<GameObject> CloneDormant(const GameObject& original, CloneContext& ctx) {
  static Scratch<std::vector<ComponentPair>> pair_lists;  // kept for their storage
  const Scratch<std::vector<ComponentPair>>::Lease lease(pair_lists);
  std::vector<ComponentPair>& pairs = *lease;
  pairs.clear();
  GameObject* root = CloneHierarchy(original, nullptr, ctx, pairs);
  if (root == nullptr) return {};
  for (const ComponentPair& p : pairs) CloneContent(*p.type, *p.clone, *p.original, ctx);
  return Ref<GameObject>(root);
}

// Given a component, clones its whole GameObject and returns the counterpart of that component
// instead of the root.
Ref<Object> InstantiateObject(Object* original, const Placement& where) {
  if (original == nullptr) {
    EngineLog(LogType::Error, "The Object you want to instantiate is null.");
    return {};
  }
  auto* component = dynamic_cast<Component*>(original);
  GameObject* src = dynamic_cast<GameObject*>(original);
  if (component != nullptr) src = component->game_object().get();
  if (src == nullptr) return CloneAsset(*original);

  // Kept for its storage, so that cloning allocates only what the clone itself holds (an
  // Instantiate from an Awake takes the next level's).
  static Scratch<CloneContext> contexts;
  const Scratch<CloneContext>::Lease lease(contexts);
  CloneContext& ctx = *lease;
  ctx.Clear();
  Ref<GameObject> root_ref = CloneDormant(*src, ctx);
  if (!root_ref) return {};
  GameObject* root = root_ref.get();
  // Only the root gets the suffix: "Orc" becomes "Orc(Clone)", while its children keep their
  // names.
  A::raw_name(*root).ShareSuffixed(A::raw_name(*src), kCloneSuffix);

  Transform& t = *root->transform();
  const Transform& st = *src->transform();
  Transform* parent = where.parent.get();
  switch (where.kind) {
    // The root so far holds the source's local pose without its parent. A source at local x 2
    // under an unrotated, unscaled parent at x 10 moves from 2 to 12 here.
    case Placement::kAsOriginal:
      t.set_position(st.position());
      t.set_rotation(st.rotation());
      break;
    case Placement::kPose:
      // Parent first, as the given pose is in world space: under a plain parent at x 10, position
      // x 3 ends as local -7. Set before a SetParent that keeps local values, it would end at
      // world 13.
      if (parent != nullptr) t.SetParent(where.parent, false);
      t.set_position(where.position);
      t.set_rotation(where.rotation);
      break;
    case Placement::kParent:
      if (parent != nullptr && where.world_position_stays) {
        // The reverse order: the world pose is set while the clone is still a root, and SetParent
        // then preserves it.
        t.set_position(st.position());
        t.set_rotation(st.rotation());
        t.SetParent(where.parent, true);
      } else if (parent != nullptr) {
        // The copied local pose now applies relative to the new parent. With no parent at all, the
        // clone stays a root with those local values.
        t.SetParent(where.parent, false);
      }
      break;
  }
  // After the fields and the placement but before waking, so Awake finds the data these callbacks
  // rebuild.
  for (ISerializationCallbackReceiver* r : ctx.after) Deliver("OnAfterDeserialize", [&] { r->OnAfterDeserialize(); });

  // Under a prefab the clone stays dormant; otherwise every Awake, then every OnEnable, now.
  if (parent == nullptr || !IsDormant(*parent->game_object())) WakeObjects(std::span(&root_ref, 1));
  if (component != nullptr) {
    // Null when the component got no clone, as with an unregistered type; the result is then empty
    // although the new GameObject exists.
    Object* clone = ctx.CloneOf(component);
    return clone == nullptr ? Ref<Object>{} : Ref<Object>(clone);
  }
  return root_ref;
}

}  // namespace engine::detail
