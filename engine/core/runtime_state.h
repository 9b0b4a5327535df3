#pragma once
// Private to engine/core: the running runtime's object lists and queues.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::detail {

// Friend of the object classes: core's own .cpp files reach their state through it.
struct ObjectAccess {
  static Object& O(Object& o) { return o; }
  static uint64_t& serial(Object& o) { return o.serial_; }
  static uint32_t& slot(Object& o) { return o.slot_; }
  static uint32_t& generation(Object& o) { return o.generation_; }
  static bool& is_component(Object& o) { return o.is_component_; }
  static uint8_t& destroy_state(Object& o) { return o.destroy_state_; }
  static bool& dont_destroy_on_load(Object& o) { return o.dont_destroy_on_load_; }
  static ObjectName& raw_name(Object& o) { return o.name_; }
  static const ObjectName& raw_name(const Object& o) { return o.name_; }
  static GameObject*& owner(Component& c) { return c.game_object_; }
  static const ComponentType*& type(Component& c) { return c.type_; }
  static ObjectList<Component>& components(GameObject& g) { return g.components_; }
  static Transform*& transform(GameObject& g) { return g.transform_; }
  static bool& dormant(GameObject& g) { return g.dormant_; }
  static bool& active_in_hierarchy(GameObject& g) { return g.active_in_hierarchy_; }
  static Transform*& parent(Transform& t) { return t.parent_; }
  static ObjectList<Transform>& children(Transform& t) { return t.children_; }
  static uint64_t changed_at(const Transform& t) { return t.changed_at_; }
  static Behaviour& B(Behaviour& b) { return b; }
  static bool& awoken(Behaviour& b) { return b.awoken_; }
  static bool& enable_sent(Behaviour& b) { return b.enable_sent_; }
  static bool& started(Behaviour& b) { return b.started_; }
  static bool& start_queued(Behaviour& b) { return b.start_queued_; }
  static uint8_t& list_active(Behaviour& b) { return b.list_active_; }
  static uint8_t& list_present(Behaviour& b) { return b.list_present_; }
  static uint32_t& coroutine_count(Behaviour& b) { return b.coroutine_count_; }
  static GameObject* NewGameObject() { return new GameObject(); }
};
using A = ObjectAccess;

enum DestroyState : uint8_t { kAlive = 0, kMarked = 1, kInPass = 2 };

struct ListEntry {
  uint64_t key;  // execution order (biased) in the top 24 bits, creation serial below: sorts both
  Behaviour* behaviour;
  friend bool operator<(const ListEntry& a, const ListEntry& b) { return a.key < b.key; }
};
// Orders beyond +-2^23 share the end slots (execution orders are small numbers).
inline uint64_t ListKey(int order, uint64_t serial) {
  constexpr int kLimit = 1 << 23;
  int clamped = order < -kLimit ? -kLimit : (order >= kLimit ? kLimit - 1 : order);
  return (static_cast<uint64_t>(clamped + kLimit) << 40) | (serial & ((1ull << 40) - 1));
}

// One per-frame message list (FixedUpdate, Update or LateUpdate), in (execution order, creation) order.
struct UpdateList {
  uint8_t bit = 0;
  std::vector<ListEntry> entries;
  std::vector<ListEntry> pending;  // added while the list runs; merged after
  bool dispatching = false;
  bool dirty = false;  // some entry went inactive; compact when not running
};

struct DelayedDestroy {
  Ref<Object> object;
  double due;  // scaled time
};

struct RuntimeState {
  uint64_t next_serial = 1;
  UpdateList fixed_update{kFixedUpdateBit, {}, {}, false, false};
  UpdateList update{kUpdateBit, {}, {}, false, false};
  UpdateList late_update{kLateUpdateBit, {}, {}, false, false};
  std::vector<Ref<Behaviour>> start_queue;
  // Emptied behaviour lists kept for their storage, so that activating pooled objects and the
  // start pass allocate nothing once warm. One is taken per batch in progress (batches nest when
  // an Awake or OnEnable activates another object).
  std::vector<std::vector<Ref<Behaviour>>> spare_batches;
  std::vector<Ref<Object>> destroy_queue;
  std::vector<DelayedDestroy> delayed_destroy;
  double time = 0;           // scaled
  double unscaled_time = 0;
  double fixed_time = 0;
  double level_load_time = 0;
};

// The running runtime's state; nullptr when none runs.
extern RuntimeState* g_state;

// Object table.
void FreeObject(Object* object);
std::vector<Object*> LiveObjectsInCreationOrder();
// At the end of a runtime with no object left: slots and creation order start over for the next.
void ResetObjectOrder();

// Scheduling (lifecycle.cpp).
void SendEnable(Behaviour& b);
void SendDisable(Behaviour& b);
void Unschedule(Behaviour& b);
void CompactLists();
void DestroyEverything();
// Activation changes of a subtree whose root's active_in_hierarchy flipped.
void ActivateSubtree(GameObject& root);
void DeactivateSubtree(GameObject& root);
// Coroutines of a behaviour (coroutine.cpp).
void StopCoroutinesOf(Behaviour& b);

}  // namespace engine::detail

namespace engine::detail {
// Coroutine phases of the frame (coroutine.cpp).
void RunCoroutines();
void RunEndOfFrameCoroutines();
// Drops every coroutine (the runtime is going away).
void ClearCoroutines();
// Calls the Invokes that are due (invoke.cpp); ClearInvokes drops them all.
void RunInvokes();
void ClearInvokes();
}  // namespace engine::detail
