#pragma once
// A recharging bomb thrower: a ready charge throws one sticky bomb, and firing again while it is
// out detonates it (auto-fire does so once an enemy comes within 1 m of it). A bomb sticks to the
// first enemy it touches and explodes when its fuse runs out; with upgrade 17 it splits into
// bomblets that scatter and explode on their own. The charge starts again once the bomb and all its
// bomblets are gone.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class ClusterBomblet;
class StickyBomb;

class StickyBombWeapon : public RechargingWeapon {
 public:
  static constexpr int kBombletUpgrade = 17;

  std::vector<engine::Ref<ClusterBomblet>> bomb_pool;      // inactive bomblets kept for reuse
  std::vector<engine::Ref<ClusterBomblet>> live_bomblets;  // the last split's, an entry cleared when gone
  // Storage kept for the next split's list and for the walk over the live bomblets that a
  // detonation sets off (exploding ones clear their entries as the walk goes).
  std::vector<engine::Ref<ClusterBomblet>> spare_bomblets;
  engine::Ref<StickyBomb> thrown_bomb;
  engine::Ref<engine::GameObject> bomblet_prefab;  // set in the scene

  // Upgrade 17 fills the bomblet pool once.
  void ApplyUpgrade(int index) override;
  // Throws, or detonates what is out.
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  // The run's weapon action that ends an attack: the charge starts again.
  void OnAttackDone() override { CancelReady(); }
  // The thrown bomb is this weapon's: it is given its owner as it leaves the pool.
  engine::Ref<engine::GameObject> LaunchDirection(engine::Quaternion rotation, int index, bool grid) override;

  engine::Ref<ClusterBomblet> TakeBomblet();
  void ReturnBomblet(engine::Ref<ClusterBomblet> bomblet);
  bool AnyBombletAlive() const;
  // The bomblet of that split slot is gone; the last one restarts the charge.
  void ClearBomblet(int index);
  void CancelReady();
  // What the bomb's end leaves: the charge starts again unless bomblets are still out.
  void OnBombGone();

  // The split's stats, from the weapon's stats row: the bomblets per split, their blast radius and
  // the share of the bomb's damage each deals.
  int BombletCount() const;
  float BombletRadius() const;
  float BombletDamageFactor() const;

  static const engine::FieldTable<StickyBombWeapon> fields;
  static const engine::MessageTable<StickyBombWeapon> messages;
};

}  // namespace game
