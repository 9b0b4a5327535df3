#pragma once
// Instantiate: clones a prefab or a live object with its children (through the field tables,
// references into the clone remapped to the clones), or copies an asset.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Implemented by assets that copy themselves for Instantiate (a Material returns a copy). Assets
// without it are copied through their field table.
struct ICloneable {
  virtual ~ICloneable() = default;
  virtual Ref<Object> Clone() const = 0;
};

namespace detail {

// Where Instantiate puts the clone's root.
struct Placement {
  enum Kind { kAsOriginal, kPose, kParent };
  Kind kind = kAsOriginal;
  Vector3 position{};
  Quaternion rotation = Quaternion::identity();
  Ref<Transform> parent;
  bool world_position_stays = false;
};

// A dormant copy of `original` and its children with every field copied (references remapped);
// the copies' OnAfterDeserialize calls are left in ctx.after for the caller.
Ref<GameObject> CloneDormant(const GameObject& original, CloneContext& ctx);

// The clone of `original` (of the object itself when it is a component); null with an error
// logged when it cannot be cloned.
Ref<Object> InstantiateObject(Object* original, const Placement& where);

}  // namespace detail

template <class T>
Ref<T> Object::Instantiate(Ref<T> original) {
  return detail::InstantiateObject(original.get(), {}).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(Ref<T> original, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
  detail::Placement p;
  p.kind = detail::Placement::kPose;
  p.position = position;
  p.rotation = rotation;
  p.parent = parent;
  return detail::InstantiateObject(original.get(), p).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(Ref<T> original, Ref<Transform> parent, bool world_position_stays) {
  detail::Placement p;
  p.kind = detail::Placement::kParent;
  p.parent = parent;
  p.world_position_stays = world_position_stays;
  return detail::InstantiateObject(original.get(), p).template As<T>();
}

}  // namespace engine
