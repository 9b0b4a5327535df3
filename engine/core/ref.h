#pragma once
// Generation-checked handles into the engine's object table.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/prefetch.h"

namespace engine {

class Object;

namespace detail {

// One entry of the object table. A freed slot has a null object and a bumped generation.
struct ObjectSlot {
  Object* object;
  uint32_t generation;
};

// The table's slots; slot 0 is the null slot and never holds an object.
extern ObjectSlot* g_object_slots;

}  // namespace detail

// A handle to an engine-owned object: slot + generation. Tests false once the object is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Upcasts are implicit.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_) {}
  // Handle of a live engine object (null for nullptr); defined in object.h.
  explicit Ref(T* object);

  // False when null or destroyed ("missing object").
  explicit operator bool() const { return get() != nullptr; }
  // The object, or nullptr once it has been freed.
  T* get() const {
    const detail::ObjectSlot& s = detail::g_object_slots[slot_];
    return s.generation == generation_ ? static_cast<T*>(s.object) : nullptr;
  }
  // Asserts (in debug builds) that the object is alive.
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a destroyed or null Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }

  // Checked downcast: null when the object is not a U (or is dead).
  template <class U>
  Ref<U> As() const {
    Ref<U> out;
    if (dynamic_cast<U*>(get()) != nullptr) {
      out.slot_ = slot_;
      out.generation_ = generation_;
    }
    return out;
  }

  // Identity: same slot and generation.
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

  // A hint: asks for the handle's slot ahead of a get() that would otherwise wait on it.
  void PrefetchSlot() const { detail::Prefetch(&detail::g_object_slots[slot_]); }

  // Raw identity bits, for hashing.
  uint64_t key() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

 private:
  template <class U>
  friend class Ref;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.key()); }
};
