#pragma once
// What the run modifiers, their effects and the item pool need from the scene of a run: the player,
// its weapons, the HUD, the run shop and the enemy manager all live in the layer above. The player
// installs one host in RunModifiers::host while it exists; with none, gates 1-3 fail, nothing is
// shown and every effect that needs the scene does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class ItemPool;
class PeriodicEffect;
class LoadoutCycleEffect;
struct EnemyKindModifiers;

class RunModifierHost {
 public:
  virtual ~RunModifierHost() = default;

  // --- The registry ---
  // Gates 1 (boost running), 2 (health below a quarter of the maximum), 3 (moving).
  virtual bool CheckPlayerGate(int /*gate*/) { return false; }
  // The first stored record of key 126: the player's visual and HUD icon 7 with gauge key 7.
  virtual void ShowPlayerVisual126() {}
  // HudGaugeBar.GetGaugeIconIndex: the gauge icon of a timed record, 0 = none.
  virtual int GetGaugeIconIndex(int /*stat_key*/, float /*percent_value*/) { return 0; }
  virtual void SetGauge(int /*key*/, int /*icon*/, int /*mode*/, float /*value*/, float /*maximum*/) {}
  virtual void SetGaugeTimed(int /*key*/, float /*value*/, int /*icon*/, int /*mode*/) {}
  virtual void HideGauge(int /*key*/) {}
  virtual void IncrementGauge(int /*key*/, int /*icon*/) {}
  virtual void DecrementGauge(int /*key*/) {}

  // --- The player ---
  virtual float GetHealth() { return 0.0f; }
  virtual float GetMaxHealth() { return 1.0f; }
  virtual void Heal(float /*amount*/, bool /*forced*/) {}
  virtual void TriggerInvulnerableHeal(float /*heal*/, float /*duration*/, int /*kind*/) {}
  // A damage-0 hit that takes the hit path (PlayerController.TakeDamage with forced set).
  virtual void TakeForcedHit() {}
  virtual void AddGold(int /*whole*/, float /*fraction*/) {}
  virtual void AddShieldAmount(float /*amount*/) {}
  virtual void AddAbilityCharge(float /*amount*/) {}
  virtual float GetAbilityCharge() { return 0.0f; }
  virtual float GetAbilityChargeMax() { return 0.0f; }
  virtual void SetAbilityChargeMax(float /*value*/) {}
  // The HUD charge fill at charge / maximum, with the ready prompt hidden.
  virtual void RefreshAbilityChargeDisplay() {}
  // Charge 0, the HUD fill 0 and the ready prompt hidden.
  virtual void EmptyAbilityCharge() {}
  virtual void AdvanceSkillRecharge(int /*index*/, float /*delta*/) {}
  virtual void SelectAbilityByItem() {}
  virtual int GetLevel() { return 0; }
  // PlayerController.GetCappedIntStat(false).
  virtual int GetLuck() { return 0; }
  // Evaluates the getter of kModMoveSpeed, kModLifeSteal, kModLuck or kModArmour and tells whether
  // its cap state is reached.
  virtual bool IsStatCapped(int /*stat_key*/) { return false; }
  virtual float GetRerollPeriod() { return 0.0f; }
  virtual bool AreSlowZonesPending() { return false; }
  virtual bool IsExtraEnemyTickGranted() { return false; }
  virtual ItemPool* GetItemPool() { return nullptr; }
  virtual int CountWeaponsWithTrait(int /*upgrade_index*/) { return 0; }
  virtual int CountEmptySlots() { return 0; }
  // The actions of the player's stat effects (types 13, 14, 15, 18, 19).
  virtual void ResetWeapons() {}
  virtual void ConvertSlowZones() {}
  virtual void ReleaseKills() {}
  virtual void SignalSideWeapons(int /*code*/) {}
  virtual void GrantExtraEnemyTick() {}
  virtual void SetPlayerCycle(int /*duration*/, int /*period*/) {}
  virtual void AddAttachmentCharge(float /*charge*/) {}
  // -1 ends the hit swap (and hides its gauge).
  virtual void SetHitSwapMarker(int /*marker*/) {}
  virtual void CreateWeaponShuffler(float /*interval*/) {}
  virtual void ArmDeathCountdown(float /*countdown*/, float /*kill_bonus*/, float /*hit_change*/) {}
  // The weapon-form revive: the first held live weapon of type 33 whose form is not set gets it set
  // and shows form A; false when there is none.
  virtual bool ConsumeWeaponForm() { return false; }

  // --- Weapons (a weapon is passed as the behaviour it is) ---
  virtual void ApplyWeaponUpgrade(engine::Ref<engine::Behaviour> /*weapon*/, int /*index*/) {}
  // upgrade_counts[index] -= 1.
  virtual void LowerWeaponUpgrade(engine::Ref<engine::Behaviour> /*weapon*/, int /*index*/) {}
  virtual void SpawnWeapon(int /*weapon_id*/, int /*level*/, bool /*from_pool*/) {}
  // reload_timer -= amount on every held live weapon of that weaponary category.
  virtual void ShortenReloads(int /*category*/, float /*amount*/) {}
  virtual void SetWeaponUpgrade(int /*weapon_id*/, int /*index*/, int /*count*/) {}
  // 0: the reload completes at once; 1: the weapon's attack-done hook.
  virtual void RunWeaponAction(engine::Ref<engine::Behaviour> /*weapon*/, int /*action*/) {}
  // The two phases of a loadout cycle: the player's weapons out (saved into the effect) and back.
  virtual void SwapInSubstituteLoadout(LoadoutCycleEffect& /*effect*/) {}
  virtual void RestoreOwnLoadout(LoadoutCycleEffect& /*effect*/) {}
  // Re-dispatches the held group fire input after a loadout change (with the frame time).
  virtual void RedispatchGroupFire() {}
  // The action a periodic effect performs when its period is reached (types 0-2 and 5-9).
  virtual void PerformPeriodicAction(PeriodicEffect& /*effect*/) {}

  // --- Enemies and the level ---
  // Entry `index` of the enemy manager's kind modifiers becomes entry + modifiers.
  virtual void AddEnemyKindModifiers(int /*index*/, const EnemyKindModifiers& /*modifiers*/) {}
  virtual void SetEnemyManagerMode(int /*mode*/) {}
  virtual int GetKillTally() { return 0; }
  // The enemy manager lets items with key-61 or key-62 records be rolled.
  virtual bool IsStageItemAllowed() { return false; }
  // The game manager's game-mode kind (0 without one).
  virtual int GetGameModeKind() { return 0; }

  // --- The run shop ---
  virtual void SetShopFreeRerolls(int /*count*/) {}
  virtual void LevelUpRandomOwnedItems(int /*count*/) {}
  virtual void LevelUpAllOwnedItems() {}
  // RunShop.GrantItem; false when the shop refuses the item (or there is no shop).
  virtual bool GrantItem(int /*item_id*/, int /*slot*/, bool /*flag*/, bool /*skip_stats*/) { return false; }
  virtual void RefreshShop(bool /*keep_layout*/) {}
  virtual bool IsItemExcluded(int /*item_id*/) { return false; }
  virtual bool IsItemOffered(int /*item_id*/) { return false; }
};

}  // namespace game
