// Activation, the start pass, the per-frame lists and the destruction pass.
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/runtime_state.h"
#include "engine/core/transform.h"

namespace engine::detail {

namespace {

// The object as a Behaviour or a GameObject, or null: a component answers by its class's remembered
// answer, so that the passes over whole subtrees and destroy batches make no cast for most objects.
Behaviour* AsBehaviour(Object* o) {
  if (o == nullptr || !A::is_component(*o)) return nullptr;
  return ComponentAs<Behaviour>(static_cast<Component*>(o));
}
GameObject* AsGameObject(Object* o) { return A::is_component(*o) ? nullptr : dynamic_cast<GameObject*>(o); }

UpdateList* ListFor(uint8_t bit) {
  switch (bit) {
    case kFixedUpdateBit: return &g_state->fixed_update;
    case kUpdateBit: return &g_state->update;
    default: return &g_state->late_update;
  }
}


void Schedule(Behaviour& b) {
  const ComponentType* type = A::type(b);
  if (type == nullptr || type->scheduled == 0) return;
  for (uint8_t bit : {uint8_t(kFixedUpdateBit), uint8_t(kUpdateBit), uint8_t(kLateUpdateBit)}) {
    if ((type->scheduled & bit) == 0 || (A::list_active(b) & bit) != 0) continue;
    A::list_active(b) |= bit;
    if ((A::list_present(b) & bit) != 0) continue;  // its old entry is still there: keeps its place
    A::list_present(b) |= bit;
    UpdateList& list = *ListFor(bit);
    ListEntry entry{ListKey(type->execution_order, A::serial(b)), &b};
    if (list.dispatching) {
      list.pending.push_back(entry);
    } else {
      list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), entry), entry);
    }
  }
}

void CompactList(UpdateList& list) {
  if (list.dispatching || !list.dirty) return;
  auto drop = [&](const ListEntry& e) {
    if ((A::list_active(*e.behaviour) & list.bit) != 0) return false;
    A::list_present(*e.behaviour) &= static_cast<uint8_t>(~list.bit);
    return true;
  };
  list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(), drop), list.entries.end());
  list.pending.erase(std::remove_if(list.pending.begin(), list.pending.end(), drop), list.pending.end());
  list.dirty = false;
}

constexpr size_t kBatchRoom = 128;

// A behaviour list for one batch, with the storage of an earlier batch when one is spare.
class BatchLease {
 public:
  BatchLease() {
    if (g_state != nullptr && !g_state->spare_batches.empty()) {
      items = std::move(g_state->spare_batches.back());
      g_state->spare_batches.pop_back();
    } else {
      // A new level of nesting: room for a pooled enemy's or a shop page's behaviours at once
      // (1 KiB), so that its first few batches do not grow it step by step.
      items.reserve(kBatchRoom);
    }
  }
  ~BatchLease() {
    if (g_state == nullptr) return;
    items.clear();
    g_state->spare_batches.push_back(std::move(items));
  }
  BatchLease(const BatchLease&) = delete;
  BatchLease& operator=(const BatchLease&) = delete;

  std::vector<Ref<Behaviour>> items;
};

// Appends the behaviours of a subtree's objects, parent first, in component order.
void CollectSubtreeBehaviours(GameObject& root, bool only_active_self, std::vector<Ref<Behaviour>>& out) {
  auto visit = [&](auto& self, Transform* t) -> void {
    GameObject* go = A::owner(*t);
    if (only_active_self && go != &root && !go->active_self()) return;
    for (Component* c : A::components(*go)) {
      if (Behaviour* b = ComponentAs<Behaviour>(c)) out.push_back(Ref<Behaviour>(b));
    }
    for (Transform* child : A::children(*t)) self(self, child);
  };
  visit(visit, A::transform(root));
}

// Stable by execution order. Batches are mostly in order already or short; neither case needs the
// temporary buffer of std::stable_sort.
void SortByExecutionOrder(std::vector<Ref<Behaviour>>& list) {
  auto order = [](const Ref<Behaviour>& r) { return A::type(*r.get())->execution_order; };
  auto before = [&](const Ref<Behaviour>& a, const Ref<Behaviour>& b) { return order(a) < order(b); };
  if (std::is_sorted(list.begin(), list.end(), before)) return;
  constexpr size_t kInsertionLimit = 32;
  if (list.size() > kInsertionLimit) {
    std::stable_sort(list.begin(), list.end(), before);
    return;
  }
  for (size_t i = 1; i < list.size(); ++i) {
    const Ref<Behaviour> moving = list[i];
    size_t j = i;
    for (; j > 0 && before(moving, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = moving;
  }
}

bool IsLive(Behaviour& b) {
  GameObject* go = A::owner(b);
  return go != nullptr && go->active_in_hierarchy();
}

// All Awakes, then all OnEnables, of the behaviours that just became active.
void WakeBatch(std::vector<Ref<Behaviour>>& batch) {
  SortByExecutionOrder(batch);
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.get();
    if (b == nullptr || A::awoken(*b) || !IsLive(*b)) continue;
    A::awoken(*b) = true;
    Deliver("Awake", [&] { b->Awake(); });
  }
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.get();
    if (b == nullptr || !A::awoken(*b) || !b->enabled() || A::enable_sent(*b) || !IsLive(*b)) continue;
    SendEnable(*b);
  }
}

}  // namespace

void ReportException(const char* what, const char* message) { EngineLog(LogType::Exception, what, message); }

void SendEnable(Behaviour& b) {
  Ref<Behaviour> ref(&b);
  A::enable_sent(b) = true;
  Deliver("OnEnable", [&] { b.OnEnable(); });
  if (!ref || !A::enable_sent(b)) return;
  if (!A::started(b)) {
    if (!A::start_queued(b)) {
      A::start_queued(b) = true;
      g_state->start_queue.push_back(ref);
    }
  } else {
    Schedule(b);
  }
}

void Unschedule(Behaviour& b) {
  uint8_t active = A::list_active(b);
  if (active == 0) return;
  A::list_active(b) = 0;
  for (uint8_t bit : {uint8_t(kFixedUpdateBit), uint8_t(kUpdateBit), uint8_t(kLateUpdateBit)}) {
    if ((active & bit) != 0) ListFor(bit)->dirty = true;
  }
}

void SendDisable(Behaviour& b) {
  A::enable_sent(b) = false;
  Unschedule(b);
  Deliver("OnDisable", [&] { b.OnDisable(); });
}

void CompactLists() {
  if (g_state == nullptr) return;
  CompactList(g_state->fixed_update);
  CompactList(g_state->update);
  CompactList(g_state->late_update);
}

void ActivateSubtree(GameObject& root) {
  BatchLease batch;
  CollectSubtreeBehaviours(root, true, batch.items);
  WakeBatch(batch.items);
}

void DeactivateSubtree(GameObject& root) {
  BatchLease batch;
  CollectSubtreeBehaviours(root, true, batch.items);
  for (const Ref<Behaviour>& ref : batch.items) {
    Behaviour* b = ref.get();
    if (b == nullptr || IsLive(*b)) continue;
    if (A::enable_sent(*b)) SendDisable(*b);
    if (Behaviour* still = ref.get(); still != nullptr && !IsLive(*still)) StopCoroutinesOf(*still);
  }
}

void WakeObjects(std::span<const Ref<GameObject>> roots) {
  BatchLease batch;
  for (const Ref<GameObject>& root : roots) {
    GameObject* go = root.get();
    if (go == nullptr) continue;
    auto clear = [&](auto& self, Transform* t) -> void {
      A::dormant(*A::owner(*t)) = false;
      for (Transform* child : A::children(*t)) self(self, child);
    };
    clear(clear, A::transform(*go));
    go->RefreshActiveInHierarchy(true);
    A::transform(*go)->MarkRectsPendingBelow();  // live now: the layout may reach its rects
  }
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* go = root.get(); go != nullptr && go->active_in_hierarchy()) {
      CollectSubtreeBehaviours(*go, true, batch.items);
    }
  }
  WakeBatch(batch.items);
}

void RunStartPass() {
  if (g_state == nullptr || g_state->start_queue.empty()) return;
  // The queue keeps the lease's storage for the Starts' own activations.
  BatchLease lease;
  std::vector<Ref<Behaviour>>& batch = lease.items;
  batch.swap(g_state->start_queue);
  for (const Ref<Behaviour>& ref : batch) {
    if (Behaviour* b = ref.get()) A::start_queued(*b) = false;
  }
  std::erase_if(batch, [](const Ref<Behaviour>& r) { return !r; });
  SortByExecutionOrder(batch);
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.get();
    if (b == nullptr || A::started(*b)) continue;
    if (!A::enable_sent(*b)) continue;  // disabled before its turn: queued again at its next OnEnable
    A::started(*b) = true;
    Deliver("Start", [&] { b->Start(); });
    if (ref && A::enable_sent(*b)) Schedule(*b);
  }
}

namespace {

// Every object a destroy request covers, children before parents.
void Expand(Object* o, std::vector<Object*>& out) {
  if (A::destroy_state(*o) == kInPass) return;
  if (GameObject* go = AsGameObject(o)) {
    for (Transform* child : A::children(*A::transform(*go))) Expand(A::owner(*child), out);
    A::destroy_state(*go) = kInPass;
    for (Component* c : A::components(*go)) {
      if (A::destroy_state(*c) == kInPass) continue;  // asked for on its own, earlier in the batch
      A::destroy_state(*c) = kInPass;
      out.push_back(c);
    }
    out.push_back(go);
    return;
  }
  A::destroy_state(*o) = kInPass;
  out.push_back(o);
}

void DestroyBatch(std::vector<Ref<Object>> requests) {
  std::vector<Object*> doomed;
  for (const Ref<Object>& r : requests) {
    if (Object* o = r.get()) Expand(o, doomed);
  }
  std::vector<Ref<Object>> refs;
  refs.reserve(doomed.size());
  for (Object* o : doomed) refs.push_back(Ref<Object>(o));
  for (const Ref<Object>& r : refs) {
    Behaviour* b = AsBehaviour(r.get());
    if (b == nullptr) continue;
    if (A::enable_sent(*b)) SendDisable(*b);
    if (Behaviour* still = AsBehaviour(r.get())) StopCoroutinesOf(*still);
  }
  for (const Ref<Object>& r : refs) {
    Behaviour* b = AsBehaviour(r.get());
    if (b == nullptr || !A::awoken(*b)) continue;
    Deliver("OnDestroy", [&] { b->OnDestroy(); });
    if (Behaviour* still = AsBehaviour(r.get())) StopCoroutinesOf(*still);
  }
  CompactLists();
  // Detach from whatever survives, then free (children first, components before their object).
  for (Object* o : doomed) {
    if (GameObject* go = AsGameObject(o)) {
      Transform* t = A::transform(*go);
      if (Transform* p = A::parent(*t); p != nullptr && A::destroy_state(*A::owner(*p)) != kInPass) {
        std::erase(A::children(*p), t);
      }
      A::parent(*t) = nullptr;
      A::children(*t).clear();
    } else if (A::is_component(*o)) {
      auto* c = static_cast<Component*>(o);
      if (GameObject* go = A::owner(*c); go != nullptr && A::destroy_state(*go) != kInPass) {
        std::erase(A::components(*go), c);
      }
    }
  }
  for (Object* o : doomed) {
    if (Behaviour* b = AsBehaviour(o); b != nullptr && A::list_present(*b) != 0) {
      // Still on a list (re-enabled from OnDestroy): drop its entries before freeing.
      A::list_active(*b) = 0;
      for (UpdateList* list : {&g_state->fixed_update, &g_state->update, &g_state->late_update}) {
        std::erase_if(list->entries, [&](const ListEntry& e) { return e.behaviour == b; });
        std::erase_if(list->pending, [&](const ListEntry& e) { return e.behaviour == b; });
      }
      A::list_present(*b) = 0;
    }
    FreeObject(o);
  }
}

}  // namespace

void RunDestructionPass() {
  if (g_state == nullptr) return;
  if (!g_state->delayed_destroy.empty()) {
    std::vector<DelayedDestroy> due;
    auto& delayed = g_state->delayed_destroy;
    for (auto it = delayed.begin(); it != delayed.end();) {
      if (it->due <= g_state->time) {
        due.push_back(*it);
        it = delayed.erase(it);
      } else {
        ++it;
      }
    }
    for (const DelayedDestroy& d : due) Object::Destroy(d.object);
  }
  // OnDestroy may destroy more; those go in the same pass.
  for (int round = 0; round < 64 && !g_state->destroy_queue.empty(); ++round) {
    std::vector<Ref<Object>> batch;
    batch.swap(g_state->destroy_queue);
    DestroyBatch(std::move(batch));
  }
}

void DestroyEverything() {
  if (g_state == nullptr) return;
  for (int round = 0; round < 64; ++round) {
    std::vector<Object*> live = LiveObjectsInCreationOrder();
    if (live.empty()) break;
    std::vector<Ref<Object>> requests;
    for (Object* o : live) {
      if (A::is_component(*o) && A::owner(*static_cast<Component*>(o)) != nullptr) continue;
      if (GameObject* go = AsGameObject(o); go != nullptr && A::parent(*A::transform(*go)) != nullptr) {
        continue;
      }
      requests.push_back(Ref<Object>(o));
    }
    g_state->destroy_queue.clear();
    g_state->delayed_destroy.clear();
    DestroyBatch(std::move(requests));
    RunDestructionPass();
  }
}

}  // namespace engine::detail
