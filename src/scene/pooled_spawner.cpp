/*
 * Shows named effects from pools of reusable objects, one pool per settings key. Awake publishes
 * the shared instance and prepares the pools; SpawnAt reaches them through that instance, creating
 * the spawner when none exists. A spawn takes a slot, stamps it with a new serial and starts its
 * lifetime, which Update counts down before freeing the slot. The handle given out pairs slot and
 * serial, so it stops matching once the slot is freed or reused.
 */
#include "src/scene/pooled_spawner.h"

#include <algorithm>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/scene/game_manager_view.h"

namespace game {

namespace {
// A pool's lists are reserved up to this many slots; a larger pool grows past it as it fills.
constexpr int kMostReservedSlots = 256;
}  // namespace

const engine::FieldTable<FVisualEffectSettings> FVisualEffectSettings::fields{
    {"max_instances", &FVisualEffectSettings::max_instances},
    {"lifetime", &FVisualEffectSettings::lifetime},
    {"prefab", &FVisualEffectSettings::prefab},
};
const engine::FieldTable<PooledSpawner> PooledSpawner::fields{
    {"settings", &PooledSpawner::settings},
    {"next_serial", &PooledSpawner::next_serial},
};
ENGINE_COMPONENT(PooledSpawner);

void PooledSpawner::Awake() {
  instance = engine::Ref<PooledSpawner>(this);
  // Keys added to the settings after these two calls have no pool: PoolOf answers -1 until both
  // run again.
  InitPools();
  BuildIndex();
}

void PooledSpawner::InitPools() {
  const auto n = static_cast<std::size_t>(settings.Count());
  // Instances, remaining life and serials are parallel lists indexed by slot; the active and free
  // lists hold slot numbers, and a slot in use is in exactly one of them.
  instances.assign(n, {});
  remaining_life.assign(n, {});
  serials.assign(n, {});
  active_slots.assign(n, {});
  free_slots.assign(n, {});
  // Each pool's lists take their full size now, so that pools filling up mid-run do not grow them.
  const std::vector<std::string> keys = settings.Keys();
  for (std::size_t i = 0; i < n && i < keys.size(); ++i) {
    FVisualEffectSettings s;
    if (!settings.TryGetValue(keys[i], s) || s.max_instances < 1) continue;
    const auto size = static_cast<std::size_t>(std::min(s.max_instances, kMostReservedSlots));
    // Only capacity is set aside. The lists stay empty because SpawnOrReuse takes the size of the
    // serials as the number of slots made so far.
    instances[i].reserve(size);
    remaining_life[i].reserve(size);
    serials[i].reserve(size);
    active_slots[i].reserve(size);
    free_slots[i].reserve(size);
  }
}

void PooledSpawner::BuildIndex() {
  pool_index = {};
  const std::vector<std::string> keys = settings.Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) pool_index.Set(keys[i], static_cast<int>(i));
}

int PooledSpawner::PoolOf(const std::string& name) const {
  int p = -1;
  if (!pool_index.TryGetValue(name, p)) return -1;
  if (p < 0 || static_cast<std::size_t>(p) >= instances.size()) return -1;
  return p;
}

void PooledSpawner::Update() {
  const float dt = engine::Time::delta_time();
  for (std::size_t p = 0; p < remaining_life.size(); ++p) {
    for (std::size_t s = 0; s < remaining_life[p].size(); ++s) {
      float& life = remaining_life[p][s];
      // Skipping finished slots keeps a slot from being freed twice. With 0.01 s left and a 0.02 s
      // frame, life falls to -0.01, the slot is freed once, and later frames pass over it.
      if (life <= 0) continue;
      life -= dt;
      if (life > 0) continue;
      // The spawn is over: its handle stops matching, so a late return cannot free the slot again.
      serials[p][s] = 0;
      // The object may be gone by now; its slot is freed all the same, and SpawnOrReuse fills it
      // again.
      if (auto& inst = instances[p][s]) {
        inst->SetActive(false);
        inst->transform()->SetParent(transform(), true);
      }
      free_slots[p].push_back(static_cast<int>(s));
      auto& active = active_slots[p];
      // Erasing keeps the others in order, oldest spawn first, which recycling relies on.
      active.erase(std::remove(active.begin(), active.end(), static_cast<int>(s)), active.end());
    }
  }
}

bool PooledSpawner::SpawnOrReuse(const std::string& name, engine::Ref<engine::GameObject>& out_instance,
                                 EffectHandle& handle) {
  // A refused request uses up a serial too; gaps do no harm, since handles are only compared for
  // equality.
  handle.serial = next_serial;
  // Wrapped by hand: running past the int maximum is undefined, and serial 0 must never be issued.
  next_serial = next_serial == std::numeric_limits<int>::max() ? 1 : next_serial + 1;
  const int p = PoolOf(name);
  FVisualEffectSettings s;
  if (p < 0 || !settings.TryGetValue(name, s) || s.max_instances < 1) {
    out_instance = {};
    handle.slot = -1;
    return false;
  }
  const auto pi = static_cast<std::size_t>(p);
  int slot;
  if (!free_slots[pi].empty()) {
    slot = free_slots[pi].back();
    free_slots[pi].pop_back();
  } else if (static_cast<int>(serials[pi].size()) < s.max_instances) {
    slot = static_cast<int>(serials[pi].size());
    serials[pi].push_back(0);
    instances[pi].emplace_back();
    remaining_life[pi].push_back(0);
  } else {
    // No slot is free and the pool is full, so the oldest spawn gives way. With a maximum of 2 and
    // slots 0 and 1 in use, the third spawn takes 0 and the fourth takes 1.
    slot = active_slots[pi].front();
    active_slots[pi].erase(active_slots[pi].begin());
  }
  handle.slot = slot;
  const auto si = static_cast<std::size_t>(slot);
  if (!instances[pi][si]) instances[pi][si] = engine::Object::Instantiate(s.prefab);
  // Overwriting the serial cuts off the handle of the spawn that held this slot before.
  serials[pi][si] = handle.serial;
  remaining_life[pi][si] = s.lifetime;
  active_slots[pi].push_back(slot);
  out_instance = instances[pi][si];
  return true;
}

bool PooledSpawner::SpawnPooled(const std::string& name, engine::Vector3 position,
                                engine::Ref<engine::Transform> parent, float scale,
                                engine::Ref<engine::GameObject>& out_instance, EffectHandle& handle,
                                bool reset_rotation) {
  handle = {-1, -1};
  if (!SpawnOrReuse(name, out_instance, handle)) return false;
  if (!out_instance) return false;  // the settings name no prefab
  FVisualEffectSettings s;
  settings.TryGetValue(name, s);
  // A recycled object may still be showing, so it is switched off while it moves and on again once
  // placed.
  out_instance->SetActive(false);
  auto t = out_instance->transform();
  t->SetParent(parent, true);
  t->set_position(position);
  // Scaling starts from the prefab, not the instance, so reuse does not compound: a prefab scale
  // of 2 with factor 0.5 gives 1 every time.
  t->set_local_scale(s.prefab ? s.prefab->transform()->local_scale() * scale : engine::Vector3{scale, scale, scale});
  if (reset_rotation) t->set_local_rotation(engine::Quaternion::identity());
  out_instance->SetActive(true);
  return true;
}

bool PooledSpawner::IsHandleAlive(const std::string& name, const EffectHandle& handle) const {
  const int p = PoolOf(name);
  // Serial 0 is never issued: it marks a cleared handle and a slot whose spawn is over.
  if (p < 0 || handle.slot < 0 || handle.serial <= 0) return false;
  const auto& pool = serials[static_cast<std::size_t>(p)];
  return handle.slot < static_cast<int>(pool.size()) && pool[static_cast<std::size_t>(handle.slot)] == handle.serial;
}

void PooledSpawner::ReturnToPool(const std::string& name, EffectHandle& handle) {
  if (handle.serial > 0 && IsHandleAlive(name, handle)) {
    // Just above 0, because Update skips a life of 0 and would never free the slot. The object
    // stays up until Update has counted this remainder down.
    remaining_life[static_cast<std::size_t>(PoolOf(name))][static_cast<std::size_t>(handle.slot)] = 0.0001f;
  }
  handle = {0, 0};
}

engine::Ref<engine::GameObject> PooledSpawner::SpawnAt(const std::string& name, engine::Vector3 position,
                                                       engine::Ref<engine::Transform> parent, float scale,
                                                       bool reset_rotation) {
  if (name.empty()) return {};
  const GameManagerView* manager = GameManagerView::Current();
  // A scene without a game manager has no throttle and no spawner prefab: it shows nothing.
  if (manager == nullptr) return {};
  if (GameManagerView::RollNamedEffectSkip(*manager, name)) return {};
  // The new spawner's Awake is what sets the instance, hence the second test below.
  if (!instance && manager->spawner_prefab) engine::Object::Instantiate(manager->spawner_prefab);
  if (!instance) return {};
  engine::Ref<engine::GameObject> out;
  // The handle is dropped here, so such a spawn ends by its lifetime or by recycling, not by
  // ReturnToPool.
  EffectHandle handle;
  if (!instance->SpawnPooled(name, position, parent, scale, out, handle, reset_rotation)) return {};
  return out;
}

}  // namespace game
