/*
 * Runs a cycle of throw, detonation and recharge. Fire picks its action from what is still out: an
 * active bomb explodes, else the live bomblets do, else a new bomb is thrown. Tick looks for
 * targets around the bomb or the player's weapon accordingly and advances the charge. Bomblets
 * leave through TakeBomblet and come back through ReturnBomblet, while live_bomblets keeps one
 * slot for each of the last split. The charge must restart only when no slot is filled, so the
 * paths that end a bomb or bomblet ask AnyBombletAlive first.
 */
#include "src/weapon_kinds/sticky_bomb_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "src/weapon_kinds/sticky_bomb.h"
#include "src/weapons/weapon_ammo_counter.h"

namespace game {

namespace {

constexpr float kBombDetonateRange = 1.0f;  // an enemy this close to the thrown bomb sets it off
constexpr float kBombThrowRange = 20.0f;

}  // namespace

const engine::FieldTable<StickyBombWeapon> StickyBombWeapon::fields{
    RechargingWeapon::fields, {{"bomblet_prefab", &StickyBombWeapon::bomblet_prefab}}};
const engine::MessageTable<StickyBombWeapon> StickyBombWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(StickyBombWeapon);
[[maybe_unused]] static const bool kStickyBombWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StickyBombWeapon>("StickyBombWeapon", {2});

// The stats row keeps the split's three values in the slots the other kinds leave unread.
int StickyBombWeapon::BombletCount() const { return StatsRow().value_21; }
float StickyBombWeapon::BombletRadius() const { return StatsRow().value_19; }
float StickyBombWeapon::BombletDamageFactor() const { return StatsRow().value_20; }

void StickyBombWeapon::ApplyUpgrade(int index) {
  WeaponBase::ApplyUpgrade(index);
  // A pool that already holds bomblets is left alone, so applying the upgrade again does not add a
  // second set.
  if (index != kBombletUpgrade || !bomblet_prefab || !bomb_pool.empty()) return;
  for (int i = 0; i < BombletCount(); ++i) {
    const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(bomblet_prefab);
    const engine::Ref<ClusterBomblet> bomblet = made ? made->GetComponent<ClusterBomblet>() : engine::Ref<ClusterBomblet>{};
    if (!bomblet) continue;
    bomb_pool.push_back(bomblet);
    made->SetActive(false);
  }
}

void StickyBombWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  // A bomb back in the pool is inactive, so a leftover thrown_bomb does not block the next throw.
  if (thrown_bomb && thrown_bomb->game_object()->active_in_hierarchy()) {
    const engine::Ref<StickyBomb> bomb = thrown_bomb;
    // The field is emptied before the explosion and the local reference carries the call, so
    // whatever runs inside Explode finds no thrown bomb on the weapon.
    thrown_bomb = {};
    bomb->Explode(1.0f);
    // If the explosion left bomblets, the charge waits: ClearBomblet starts it when the last slot
    // empties.
    if (!AnyBombletAlive()) {
      ready = false;
      OnChargeStarted();
      SetSlotVisualActive(false);
    }
    return;
  }
  if (AnyBombletAlive()) {
    // Each explosion may clear its slot in live_bomblets, so the loop runs over a copy. The copy
    // borrows the spare vector's storage and hands it back afterwards, which avoids an allocation
    // once the capacity is large enough.
    std::vector<engine::Ref<ClusterBomblet>> walk = std::move(spare_bomblets);
    walk.assign(live_bomblets.begin(), live_bomblets.end());
    for (const engine::Ref<ClusterBomblet>& bomblet : walk)
      if (bomblet) bomblet->Explode();
    spare_bomblets = std::move(walk);
    ready = false;
    OnChargeStarted();
    return;
  }
  // Fire does not clear ready after a throw: the next call needs it to pass the check at the top
  // and reach the detonation.
  const engine::Ref<engine::GameObject> thrown = ShootVariant(false, false, false, false);
  thrown_bomb = thrown ? thrown->GetComponent<StickyBomb>() : engine::Ref<StickyBomb>{};
}

void StickyBombWeapon::Tick(float /*dt*/) {
  CheckActivation();
  if (thrown_bomb && thrown_bomb->game_object()->active_in_hierarchy()) {
    TryAutoFire(kBombDetonateRange, thrown_bomb->transform(), 0.0f);
  } else {
    TryAutoFire(kBombThrowRange, {}, 0.0f);
  }
  UpdateCharge();
}

void StickyBombWeapon::RefreshWeaponModel(bool keep) {
  if (counter) counter->Bind(GetAmount(), engine::Ref<WeaponBase>(this));
  RechargingWeapon::RefreshWeaponModel(keep);
}

engine::Ref<engine::GameObject> StickyBombWeapon::LaunchDirection(engine::Quaternion rotation, int /*index*/,
                                                                  bool grid) {
  // A bomb that went off on an enemy went back to the pool under that enemy: it leaves the pool
  // loose in the world, so that it comes out active wherever its host is.
  for (const engine::Ref<engine::GameObject>& pooled : pool)
    if (pooled && pooled->transform()->parent()) pooled->transform()->SetParent({}, true);
  const engine::Ref<engine::GameObject> object = LaunchFromPool(rotation, grid);
  if (const engine::Ref<StickyBomb> bomb = object ? object->GetComponent<StickyBomb>() : engine::Ref<StickyBomb>{})
    bomb->owner = engine::Ref<StickyBombWeapon>(this);
  return object;
}

// Reuses the bomblet returned last, or instantiates one when the pool is empty. The result can be
// an empty reference, so callers must test it.
engine::Ref<ClusterBomblet> StickyBombWeapon::TakeBomblet() {
  if (!bomblet_prefab) return {};
  if (bomb_pool.empty()) {
    const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(bomblet_prefab);
    return made ? made->GetComponent<ClusterBomblet>() : engine::Ref<ClusterBomblet>{};
  }
  const engine::Ref<ClusterBomblet> bomblet = bomb_pool.back();
  bomb_pool.pop_back();
  if (bomblet) bomblet->game_object()->SetActive(true);
  return bomblet;
}

// Return a bomblet once per take: the pool does not look for duplicates, and a second entry would
// hand the same object out twice.
void StickyBombWeapon::ReturnBomblet(engine::Ref<ClusterBomblet> bomblet) {
  if (!bomblet_prefab || !bomblet) return;
  bomblet->game_object()->SetActive(false);
  bomb_pool.push_back(bomblet);
}

bool StickyBombWeapon::AnyBombletAlive() const {
  for (const engine::Ref<ClusterBomblet>& bomblet : live_bomblets)
    if (bomblet) return true;
  return false;
}

// Slots are emptied, not erased, so the other bomblets' indices stay valid. With three bomblets,
// clearing 0 and 1 leaves slot 2 alive; clearing 2 then starts the charge.
void StickyBombWeapon::ClearBomblet(int index) {
  if (index < 0 || index >= static_cast<int>(live_bomblets.size())) return;
  live_bomblets[static_cast<std::size_t>(index)] = {};
  if (!AnyBombletAlive()) {
    ready = false;
    OnChargeStarted();
  }
}

void StickyBombWeapon::CancelReady() {
  ready = false;
  OnChargeStarted();
}

void StickyBombWeapon::OnBombGone() {
  if (!AnyBombletAlive()) CancelReady();
}

}  // namespace game
