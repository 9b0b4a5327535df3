#pragma once
// Named short-lived effects served from per-name pools with a size limit and a lifetime; the
// oldest spawn is recycled when a pool is full, and serials make stale handles harmless.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/dictionary.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/core/data_table.h"

namespace game {

struct FVisualEffectSettings {
  int max_instances = 1;  // the pool's size limit
  float lifetime = 0;     // seconds an instance stays in use
  engine::Ref<engine::GameObject> prefab;

  static const engine::FieldTable<FVisualEffectSettings> fields;
};

// One spawn; {0, 0} is no effect, a failed spawn has slot -1.
struct EffectHandle {
  int serial = 0;
  int slot = 0;
};

class EffectSettingsMap : public TableMap<std::string, FVisualEffectSettings> {};

class PooledSpawner : public engine::Behaviour {
 public:
  EffectSettingsMap settings;
  engine::Dictionary<std::string, int> pool_index;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> instances;
  std::vector<std::vector<float>> remaining_life;  // 0 or less: not in use
  std::vector<std::vector<int>> serials;
  std::vector<std::vector<int>> active_slots;  // oldest first
  std::vector<std::vector<int>> free_slots;
  int next_serial = 1;

  // The spawner of the current scene.
  static inline engine::Ref<PooledSpawner> instance;

  void Awake() override;
  void Update() override;
  void InitPools();
  // Pool number of each name: its position in the settings' key order.
  void BuildIndex();

  // Takes a slot of the named pool (free, new, or the oldest in use) and its instance.
  bool SpawnOrReuse(const std::string& name, engine::Ref<engine::GameObject>& out_instance, EffectHandle& handle);
  // SpawnOrReuse, then places, scales and shows the instance.
  bool SpawnPooled(const std::string& name, engine::Vector3 position, engine::Ref<engine::Transform> parent,
                   float scale, engine::Ref<engine::GameObject>& out_instance, EffectHandle& handle,
                   bool reset_rotation);
  // True while the handle's slot still belongs to that spawn.
  bool IsHandleAlive(const std::string& name, const EffectHandle& handle) const;
  // Ends the spawn at the next update and clears the handle.
  void ReturnToPool(const std::string& name, EffectHandle& handle);
  // The gameplay facade: screens the name, applies the game manager's effect throttle, creates
  // the scene's spawner from GameManager.spawner_prefab when there is none, and spawns; null when
  // nothing was shown.
  static engine::Ref<engine::GameObject> SpawnAt(const std::string& name, engine::Vector3 position,
                                                 engine::Ref<engine::Transform> parent = {}, float scale = 1,
                                                 bool reset_rotation = false);

  static const engine::FieldTable<PooledSpawner> fields;

 private:
  int PoolOf(const std::string& name) const;
};

}  // namespace game
