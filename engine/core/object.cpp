#include "engine/core/object.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"

namespace engine {
namespace detail {

namespace {
ObjectSlot g_null_slot[1] = {{nullptr, 0}};
// Slot 0 is the null slot. Grows only; freed slots are reused last-freed first.
std::vector<ObjectSlot> g_table;
std::vector<uint32_t> g_free_slots;
}  // namespace

ObjectSlot* g_object_slots = g_null_slot;

void AdoptObject(Object* object) {
  if (g_table.empty()) g_table.push_back({nullptr, 0});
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
}

void FreeObject(Object* object) {
  uint32_t slot = A::slot(*object);
  if (slot != 0 && slot < g_table.size() && g_table[slot].object == object) {
    ObjectSlot& s = g_table[slot];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    g_free_slots.push_back(slot);
  }
  delete object;
}

std::vector<Object*> LiveObjectsInCreationOrder() {
  std::vector<Object*> out;
  for (size_t i = 1; i < g_table.size(); ++i) {
    if (g_table[i].object != nullptr) out.push_back(g_table[i].object);
  }
  std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return A::serial(*a) < A::serial(*b); });
  return out;
}

std::vector<Object*> FindableObjects(bool include_inactive) {
  std::vector<Object*> out;
  for (Object* o : LiveObjectsInCreationOrder()) {
    const GameObject* go = nullptr;
    if (auto* c = dynamic_cast<Component*>(o)) {
      go = A::owner(*c);
    } else {
      go = dynamic_cast<GameObject*>(o);
    }
    if (go != nullptr) {
      if (A::dormant(const_cast<GameObject&>(*go))) continue;
      if (!include_inactive && !go->active_in_hierarchy()) continue;
    }
    out.push_back(o);
  }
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
    if (GameObject* go = A::owner(const_cast<Component&>(*c))) return go->name_;
  }
  return name_;
}

void Object::set_name(std::string name) {
  if (is_component_) {
    auto* c = static_cast<Component*>(this);
    if (GameObject* go = A::owner(*c)) {
      go->name_ = std::move(name);
      return;
    }
  }
  name_ = std::move(name);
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
