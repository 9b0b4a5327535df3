#pragma once
// Ready weapon objects per weapon id, instantiated once at the player's start so that showing a
// weapon never instantiates during play; and the player's weapon-mount entry.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"
#include "src/core/weapon_tables.h"

namespace game {

class WeaponBase;

// An entry of the player's weapon-mount list; entries compare whole.
struct Weapon_Data {
  int weapon_id = 0;
  engine::Ref<WeaponBase> weapon;
  std::vector<UpgradeOption> upgrade_options;
  bool operator==(const Weapon_Data& o) const {
    if (weapon_id != o.weapon_id || !(weapon == o.weapon) || upgrade_options.size() != o.upgrade_options.size()) {
      return false;
    }
    for (size_t i = 0; i < upgrade_options.size(); ++i) {
      if (upgrade_options[i].upgrade != o.upgrade_options[i].upgrade ||
          upgrade_options[i].max_count != o.upgrade_options[i].max_count) {
        return false;
      }
    }
    return true;
  }
};

class WeaponModelPool {
 public:
  static constexpr int kFirstCount = 10;     // instances before any category is seen
  static constexpr int kCategoryOneCount = 10;
  static constexpr int kOtherCategoryCount = 2;  // categories 2 and 3

  struct ModelRow {
    std::vector<engine::Ref<WeaponBase>> instances;
    int count = 0;
  };

  // One row per weapon id 0..78.
  std::array<ModelRow, kWeaponCount> rows{};

  // Fills the 79 rows from the catalogue (GameState.game_manager) and the prefab table
  // (GameState.weapon_class_table). A weapon without a prefab, or whose prefab carries no weapon
  // component, is a logged data fault and keeps an empty row.
  static void Build(WeaponModelPool& pool);
  // The first instance of the weapon's row whose object is inactive; the first one when all are
  // active; null for an id outside 0..78 or an empty row.
  static engine::Ref<WeaponBase> GetInactive(const WeaponModelPool& pool, int weapon);
};

}  // namespace game
