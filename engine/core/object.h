#pragma once
// Base of everything the engine owns: game objects, components and assets.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object_memory.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;
struct Vector3;
struct Quaternion;

namespace detail {
struct ObjectAccess;
}

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Objects take their memory from the engine's recycled blocks (object_memory.h).
  static void* operator new(std::size_t size) { return detail::AllocateObjectMemory(size); }
  static void operator delete(void* block, std::size_t size) noexcept { detail::ReleaseObjectMemory(block, size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return detail::AllocateObjectMemory(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    detail::ReleaseObjectMemory(block, size, static_cast<std::size_t>(alignment));
  }

  // A component's name is its game object's name.
  const std::string& name() const;
  void set_name(std::string name);

  // Clones an object with its children (defined with the prefab loader).
  template <class T>
  static Ref<T> Instantiate(Ref<T> original);
  template <class T>
  static Ref<T> Instantiate(Ref<T> original, Vector3 position, Quaternion rotation, Ref<Transform> parent = {});
  template <class T>
  static Ref<T> Instantiate(Ref<T> original, Ref<Transform> parent, bool world_position_stays = false);

  // Marks the object for the end-of-frame destruction pass, after `delay` scaled seconds.
  static void Destroy(Ref<Object> object, float delay = 0);
  // Keeps a root game object (the object's root, for a component) across scene loads.
  static void DontDestroyOnLoad(Ref<Object> object);
  // Live objects of type T in creation order; inactive game objects' only with include_inactive.
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool include_inactive = false);
  // The same into `out`, cleared first; its storage is kept, for a caller that looks again later.
  template <class T>
  static void FindObjectsOfType(std::vector<Ref<T>>& out, bool include_inactive = false);

 protected:
  Object() = default;

 private:
  friend struct detail::ObjectAccess;
  template <class U>
  friend class Ref;

  detail::ObjectName name_;
  uint64_t serial_ = 0;  // creation order
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool is_component_ = false;
  uint8_t destroy_state_ = 0;  // detail::DestroyState
  bool dont_destroy_on_load_ = false;
};

template <class T>
Ref<T>::Ref(T* object) {
  if (object != nullptr) {
    const Object* o = object;
    slot_ = o->slot_;
    generation_ = o->generation_;
  }
}

namespace detail {

// Puts a new object into the table (the table owns it from now on) and gives it a creation serial.
void AdoptObject(Object* object);
// Creates an engine object of type T owned by the table.
template <class T, class... Args>
Ref<T> NewObject(Args&&... args) {
  T* p = new T(std::forward<Args>(args)...);
  AdoptObject(p);
  return Ref<T>(p);
}
// Live objects in creation order, filtered by FindObjectsOfType's activity rule.
std::vector<Object*> FindableObjects(bool include_inactive);

// A number for each type that objects are looked up by, handed out at its first look-up.
uint32_t NextTypeQuery();
// More queried types than the program has: the answers kept by query number take this room at
// once, so that a query first made mid-run grows none of them.
constexpr std::size_t kQueryRoom = 512;
template <class T>
uint32_t TypeQuery() {
  static const uint32_t query = NextTypeQuery();
  return query;
}
// Whether an object is a T, by a cast.
using ObjectMatcher = bool (*)(const Object*);
template <class T>
bool ObjectCastMatches(const Object* o) {
  return dynamic_cast<const T*>(o) != nullptr;
}
// FindableObjects that are a T: a component is answered by its class's remembered answer (see
// ComponentType::is_a), other objects by `cast`. The list is the engine's, kept for its storage:
// valid until the next call.
const std::vector<Object*>& FindableObjectsOfType(bool include_inactive, uint32_t query, ObjectMatcher cast);

}  // namespace detail

template <class T>
void Object::FindObjectsOfType(std::vector<Ref<T>>& out, bool include_inactive) {
  const std::vector<Object*>& found =
      detail::FindableObjectsOfType(include_inactive, detail::TypeQuery<T>(), &detail::ObjectCastMatches<T>);
  out.clear();
  out.reserve(found.size());
  for (Object* o : found) out.push_back(Ref<T>(dynamic_cast<T*>(o)));
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType(bool include_inactive) {
  const std::vector<Object*>& found =
      detail::FindableObjectsOfType(include_inactive, detail::TypeQuery<T>(), &detail::ObjectCastMatches<T>);
  std::vector<Ref<T>> out;
  out.reserve(found.size());
  for (Object* o : found) out.push_back(Ref<T>(dynamic_cast<T*>(o)));
  return out;
}

}  // namespace engine
