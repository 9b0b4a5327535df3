#pragma once
// The shuffle run rule: every `period` seconds of unpaused play each weapon the player holds goes
// back into a hidden reserve of its kind and a random other weapon of the same kind takes its
// place, with as many random upgrades as the old one had. The reserve holds one object of every
// unlocked weapon id, sorted into three pools by the weapon's catalogue kind (1, 2 or 3).
#include <array>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"
#include "src/player/weapon_data_list.h"

namespace game {

class WeaponBase;

class WeaponShuffler : public engine::Behaviour {
 public:
  // The weapon groups in the order a shuffle hands out the new weapons.
  static constexpr std::array<int, 5> kGroupVisitOrder{0, 1, 2, 3, 4};
  static constexpr int kPoolCount = 3;

  WeaponDataList pool_kind1;
  WeaponDataList pool_kind2;
  WeaponDataList pool_kind3;
  std::array<int, 5> saved_counts{};
  engine::Ref<engine::GameObject> holder_kind1;
  engine::Ref<engine::GameObject> holder_kind2;
  engine::Ref<engine::GameObject> holder_kind3;
  bool needs_setup = true;
  float period = 5.0f;  // seconds between shuffles
  float timer = 0.0f;   // seconds since the last shuffle

  void Update() override;

  // Creates the three holders under the shuffler and empties the pools.
  void Setup();
  // One hidden reserve object per unlocked weapon id of kind 1, 2 or 3.
  void BuildPools();
  void Shuffle();
  // The catalogue kind of the weapon id (0 when it has no entry).
  int KindOf(int weapon_id) const;
  // A random entry of the kind's pool: (id, index), or (79, index) when the draw lands outside the
  // pool, and (79, -1) for a kind without a pool. Kind 1 never draws the pool's last entry when it
  // holds two or more.
  std::pair<int, int> PickRandom(int kind);
  // A random upgrade option of `data` that the weapon has not taken up to its maximum; None when
  // there is none.
  WeaponUpgradeId PickUpgrade(const Weapon_Data& data, const WeaponBase& weapon) const;

  // The pool and holder of a kind; null for other kinds.
  WeaponDataList* PoolOf(int kind);
  engine::GameObject* HolderOf(int kind) const;

  static const engine::FieldTable<WeaponShuffler> fields;

 private:
  // Hands one held weapon's place in `group` to a reserve weapon of its kind; the old weapon goes
  // back to the reserve, or back to its place when no replacement can take it.
  void Exchange(const engine::Ref<WeaponBase>& old_weapon, int group);
  // Places the weapon on the player in `group`; false when it did not fit there.
  bool Place(const engine::Ref<WeaponBase>& weapon, int group) const;
};

}  // namespace game
