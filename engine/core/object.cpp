#include "engine/core/object.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "engine/app/debug.h"
#include "engine/core/hot_memory.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"

namespace engine {
namespace detail {

namespace {
ObjectSlot g_null_slot[1] = {{nullptr, 0}};
// Slot 0 is the null slot. Grows only; freed slots are reused last-freed first.
std::vector<ObjectSlot, HotAllocator<ObjectSlot>> g_table;  // every handle's look-up reads it
std::vector<uint32_t> g_free_slots;
// Live objects in the order they were adopted (freed ones leave a hole until the next compaction),
// so that a creation-order walk needs no sort; `g_order_pos` is each slot's place in it.
std::vector<Object*> g_order;
std::vector<uint32_t> g_order_pos;
size_t g_order_holes = 0;
bool g_order_by_serial = true;  // false once an adopted serial was below the one before it
uint64_t g_last_serial = 0;
// Raised whenever places in g_order change (a compaction, a reset), which voids the type index.
uint64_t g_order_epoch = 0;

void CompactOrder() {
  size_t n = 0;
  for (Object* o : g_order) {
    if (o == nullptr) continue;
    g_order_pos[A::slot(*o)] = static_cast<uint32_t>(n);
    g_order[n++] = o;
  }
  g_order.resize(n);
  g_order_holes = 0;
  ++g_order_epoch;
}
}  // namespace

ObjectSlot* g_object_slots = g_null_slot;

void ResetObjectOrder() {
  for (Object* o : g_order)
    if (o != nullptr) return;  // objects outlive the runtime: keep their places
  // Slots are handed out again from the lowest, as to a new process; their generations stay raised,
  // so a handle kept from the last runtime still tests false.
  g_free_slots.clear();
  for (size_t slot = g_table.size(); slot-- > 1;) g_free_slots.push_back(static_cast<uint32_t>(slot));
  g_order.clear();
  g_order_holes = 0;
  ++g_order_epoch;
  g_order_by_serial = true;
  g_last_serial = 0;
}

// Room the tables take at the first object: a 20-minute run reaches about 130,000 objects at once
// (its pools, scenes and effects), so that a crowd reaching a new high mid-run does not grow them.
// 8 MiB of address space, whose pages the system provides as the tables fill.
constexpr size_t kTableRoom = size_t{1} << 18;

void AdoptObject(Object* object) {
  if (g_table.empty()) {
    g_table.reserve(kTableRoom);
    g_free_slots.reserve(kTableRoom);
    g_order.reserve(kTableRoom);
    g_order_pos.reserve(kTableRoom);
    g_table.push_back({nullptr, 0});
  }
  uint32_t slot;
  if (!g_free_slots.empty()) {
    slot = g_free_slots.back();
    g_free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(g_table.size());
    g_table.push_back({nullptr, 0});
  }
  ObjectSlot& s = g_table[slot];
  if (++s.generation == 0) s.generation = 1;
  s.object = object;
  g_object_slots = g_table.data();
  A::slot(*object) = slot;
  A::generation(*object) = s.generation;
  A::serial(*object) = g_state != nullptr ? g_state->next_serial++ : 0;
  if (A::serial(*object) < g_last_serial) g_order_by_serial = false;
  g_last_serial = A::serial(*object);
  if (g_order_pos.size() < g_table.size()) g_order_pos.resize(g_table.size());
  g_order_pos[slot] = static_cast<uint32_t>(g_order.size());
  g_order.push_back(object);
}

void FreeObject(Object* object) {
  uint32_t slot = A::slot(*object);
  if (slot != 0 && slot < g_table.size() && g_table[slot].object == object) {
    ObjectSlot& s = g_table[slot];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    g_free_slots.push_back(slot);
    const uint32_t pos = g_order_pos[slot];
    if (pos < g_order.size() && g_order[pos] == object) {
      g_order[pos] = nullptr;
      if (++g_order_holes > 64 && g_order_holes * 2 > g_order.size()) CompactOrder();
    }
  }
  delete object;
}

std::vector<Object*> LiveObjectsInCreationOrder() {
  std::vector<Object*> out;
  out.reserve(g_order.size() - g_order_holes);
  for (Object* o : g_order) {
    if (o != nullptr) out.push_back(o);
  }
  if (!g_order_by_serial) {
    std::stable_sort(out.begin(), out.end(), [](Object* a, Object* b) { return A::serial(*a) < A::serial(*b); });
  }
  return out;
}

namespace {
// FindObjectsOfType's activity rule: objects of dormant or (unless asked for) inactive game objects
// are left out. GameObject is final, so its own type says which objects are one.
bool Findable(Object* o, bool include_inactive) {
  const GameObject* go = nullptr;
  if (A::is_component(*o)) {
    go = A::owner(*static_cast<Component*>(o));
  } else if (typeid(*o) == typeid(GameObject)) {
    go = static_cast<GameObject*>(o);
  }
  if (go == nullptr) return true;
  if (A::dormant(const_cast<GameObject&>(*go))) return false;
  return include_inactive || go->active_in_hierarchy();
}
}  // namespace

std::vector<Object*> FindableObjects(bool include_inactive) {
  std::vector<Object*> out;
  for (Object* o : LiveObjectsInCreationOrder())
    if (Findable(o, include_inactive)) out.push_back(o);
  return out;
}

uint32_t NextTypeQuery() {
  static uint32_t next = 0;
  return next++;
}

namespace {
// Whether the object is of the queried type. A component answers from its class, remembered per
// class; game objects, most of what is not a component, share one remembered answer.
bool IsOfQueriedType(Object* o, uint32_t query, ObjectMatcher cast) {
  if (A::is_component(*o)) {
    const ComponentType* type = A::type(*static_cast<Component*>(o));
    if (type != nullptr && query < type->is_a.size() && type->is_a[query] != 0) return type->is_a[query] == 2;
    const bool yes = cast(o);
    if (type != nullptr) RememberIsA(*type, query, yes);
    return yes;
  }
  if (typeid(*o) == typeid(GameObject)) {
    static std::vector<uint8_t> game_object_is_a;
    if (query >= game_object_is_a.size()) game_object_is_a.resize(std::max<size_t>(query + 1, kQueryRoom), 0);
    if (game_object_is_a[query] == 0) game_object_is_a[query] = cast(o) ? 2 : 1;
    return game_object_is_a[query] == 2;
  }
  return cast(o);
}

// The objects of one queried type, as places in g_order, in that order. An object's type never
// changes, so each look-up only classifies the objects adopted since the one before; places of
// freed objects are dropped as they are met. Valid while g_order keeps its places (its epoch).
struct TypeIndex {
  uint64_t epoch = ~uint64_t{0};
  size_t scanned = 0;  // g_order places classified so far
  std::vector<uint32_t> places;
};
std::vector<TypeIndex> g_type_index;
}  // namespace

const std::vector<Object*>& FindableObjectsOfType(bool include_inactive, uint32_t query, ObjectMatcher cast) {
  // Room for the look-ups of a crowded scene (a run's level finds some 7,000 boxes), made at the
  // first one: a caller that reads the level mid-run grows nothing.
  constexpr size_t kFoundRoom = size_t{1} << 14;
  static std::vector<Object*> out = [] {
    std::vector<Object*> room;
    room.reserve(kFoundRoom);
    return room;
  }();
  out.clear();
  if (!g_order_by_serial) {
    // Adoption order is not creation order: walk the sorted creation order itself.
    for (Object* o : LiveObjectsInCreationOrder())
      if (IsOfQueriedType(o, query, cast) && Findable(o, include_inactive)) out.push_back(o);
    return out;
  }
  if (query >= g_type_index.size()) g_type_index.resize(query + 1);
  TypeIndex& index = g_type_index[query];
  if (index.epoch != g_order_epoch) {
    index.epoch = g_order_epoch;
    index.scanned = 0;
    index.places.clear();
  }
  for (; index.scanned < g_order.size(); ++index.scanned) {
    Object* o = g_order[index.scanned];
    if (o != nullptr && IsOfQueriedType(o, query, cast)) index.places.push_back(static_cast<uint32_t>(index.scanned));
  }
  size_t kept = 0;
  for (const uint32_t place : index.places) {
    Object* o = g_order[place];
    if (o == nullptr) continue;
    index.places[kept++] = place;
    if (Findable(o, include_inactive)) out.push_back(o);
  }
  index.places.resize(kept);
  return out;
}

std::vector<Ref<GameObject>> RootGameObjects() {
  std::vector<Ref<GameObject>> out;
  for (Object* o : LiveObjectsInCreationOrder()) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (go != nullptr && A::parent(*A::transform(*go)) == nullptr) out.push_back(Ref<GameObject>(go));
  }
  return out;
}

bool IsMarkedForDestroy(const Object& object) { return A::destroy_state(const_cast<Object&>(object)) != kAlive; }
bool IsDontDestroyOnLoad(const Object& object) { return A::dont_destroy_on_load(const_cast<Object&>(object)); }
uint64_t CreationSerial(const Object& object) { return A::serial(const_cast<Object&>(object)); }

}  // namespace detail

using detail::A;

Object::~Object() = default;

const std::string& Object::name() const {
  if (is_component_) {
    const auto* c = static_cast<const Component*>(this);
    if (GameObject* go = A::owner(const_cast<Component&>(*c))) return go->name_.str();
  }
  return name_.str();
}

void Object::set_name(std::string name) {
  if (is_component_) {
    auto* c = static_cast<Component*>(this);
    if (GameObject* go = A::owner(*c)) {
      go->name_.Assign(std::move(name));
      return;
    }
  }
  name_.Assign(std::move(name));
}

void Object::Destroy(Ref<Object> object, float delay) {
  Object* o = object.get();
  if (o == nullptr || detail::g_state == nullptr) return;
  if (dynamic_cast<Transform*>(o) != nullptr) {
    detail::EngineLog(LogType::Error, "Destroying the transform component is not allowed.");
    return;
  }
  if (delay > 0) {
    detail::g_state->delayed_destroy.push_back({object, detail::g_state->time + delay});
    return;
  }
  if (o->destroy_state_ != detail::kAlive) return;
  o->destroy_state_ = detail::kMarked;
  detail::g_state->destroy_queue.push_back(object);
}

void Object::DontDestroyOnLoad(Ref<Object> object) {
  Object* o = object.get();
  if (o == nullptr) return;
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (auto* c = dynamic_cast<Component*>(o)) go = A::owner(*c);
  if (go == nullptr) {
    o->dont_destroy_on_load_ = true;
    return;
  }
  Transform* t = A::transform(*go);
  while (A::parent(*t) != nullptr) t = A::parent(*t);
  A::owner(*t)->dont_destroy_on_load_ = true;
}

}  // namespace engine
