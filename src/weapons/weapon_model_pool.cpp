/*
 * Fills a fixed set of rows, one per weapon id, with inactive weapon objects, and hands out a free
 * one on request. Build runs first and writes the rows; GetInactive only reads them and does not
 * switch the object on. Two calls with no activation between them therefore return the same
 * instance.
 */
#include "src/weapons/weapon_model_pool.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "src/core/game_state.h"
#include "src/scene/game_manager_view.h"
#include "src/weapons/weapon_base.h"

namespace game {

void WeaponModelPool::Build(WeaponModelPool& pool) {
  GameManagerView* manager = GameManagerView::Current();
  const WeaponaryTable* catalogue = manager != nullptr ? manager->weaponary_table.get() : nullptr;
  const WeaponClassTable* prefabs = GameState::weapon_class_table.get();
  if (catalogue == nullptr || prefabs == nullptr) {
    engine::Debug::LogError("weapon model pool: the game manager's catalogue or the weapon prefab table is missing");
  }
  // The count lives outside the loop because it carries over: after a category 2 weapon, a
  // following weapon of category 0 also gets 2 instances. Without a catalogue every category reads
  // 0, so the count stays at kFirstCount.
  int count = kFirstCount;
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    ModelRow& row = pool.rows[static_cast<size_t>(weapon)];
    row = ModelRow{};
    const int category = catalogue != nullptr ? catalogue->GetByWeaponId(weapon).category : 0;
    // Any other category keeps the count of the weapon before it.
    if (category == 1) {
      count = kCategoryOneCount;
    } else if (category == 2 || category == 3) {
      count = kOtherCategoryCount;
    }
    const engine::Ref<engine::GameObject> prefab = prefabs != nullptr ? prefabs->GetPrefab(WeaponId{weapon}) : nullptr;
    if (!prefab) {
      // A missing table was already logged once above, so it does not log again for each weapon.
      if (prefabs != nullptr) engine::Debug::LogError("weapon model pool: no prefab for weapon " + std::to_string(weapon));
      continue;
    }
    for (int i = 0; i < count; ++i) {
      engine::Ref<engine::GameObject> instance = engine::Object::Instantiate(prefab);
      engine::Ref<WeaponBase> component = instance ? instance->GetComponent<WeaponBase>() : nullptr;
      if (!component) {
        engine::Debug::LogError("weapon model pool: the prefab of weapon " + std::to_string(weapon) +
                                " has no weapon component");
        // Another copy of the same prefab would lack the component too, so the stray object is
        // destroyed and the row ends here.
        if (instance) engine::Object::Destroy(instance);
        break;
      }
      instance->SetActive(false);
      row.instances.push_back(component);
    }
    // Counts what was really made, which can be less than the count asked for.
    row.count = static_cast<int>(row.instances.size());
  }
}

engine::Ref<WeaponBase> WeaponModelPool::GetInactive(const WeaponModelPool& pool, int weapon) {
  if (weapon < 0 || weapon >= kWeaponCount) return {};
  const ModelRow& row = pool.rows[static_cast<size_t>(weapon)];
  const int n = std::min(row.count, static_cast<int>(row.instances.size()));
  for (int i = 0; i < n; ++i) {
    const engine::Ref<WeaponBase>& instance = row.instances[static_cast<size_t>(i)];
    if (instance && !instance->game_object()->active_self()) return instance;
  }
  // This fallback is already in use, so the caller shares or takes over a weapon that is showing.
  return n > 0 ? row.instances[0] : engine::Ref<WeaponBase>{};
}

}  // namespace game
