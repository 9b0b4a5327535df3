/*
 * Puts the player behind the RunModifierHost interface, so run modifiers and effects can act on it
 * without including its class. Requests arrive as virtual calls and are passed on to the player,
 * its HUD and shop, or the global managers. The only state held is the reference to the player;
 * results of earlier requests live in the objects they changed.
 */
#pragma once
// The player's answers to the run modifiers, their effects and the item pool: gates, HUD gauges,
// the player's accounts, its weapons, the enemy manager and the run shop.
#include "engine/core/ref.h"
#include "src/run/run_modifier_host.h"

namespace game {

// A forward declaration is enough here, since the header only holds a Ref to the class; the source
// file includes the full definition.
class PlayerController;

class PlayerRunHost final : public RunModifierHost {
 public:
  // Accepts an empty reference: the methods check it when called, not here.
  explicit PlayerRunHost(engine::Ref<PlayerController> player) : player_(player) {}

  bool CheckPlayerGate(int gate) override;
  void ShowPlayerVisual126() override;
  int GetGaugeIconIndex(int stat_key, float percent_value) override;
  void SetGauge(int key, int icon, int mode, float value, float maximum) override;
  void SetGaugeTimed(int key, float value, int icon, int mode) override;
  void HideGauge(int key) override;
  void IncrementGauge(int key, int icon) override;
  void DecrementGauge(int key) override;

  // Without a player the getters return fallbacks, mostly 0, but 1 for the maximum health.
  float GetHealth() override;
  float GetMaxHealth() override;
  void Heal(float amount, bool forced) override;
  void TriggerInvulnerableHeal(float heal, float duration, int kind) override;
  void TakeForcedHit() override;
  void AddGold(int whole, float fraction) override;
  void AddShieldAmount(float amount) override;
  void AddAbilityCharge(float amount) override;
  float GetAbilityCharge() override;
  float GetAbilityChargeMax() override;
  void SetAbilityChargeMax(float value) override;
  void RefreshAbilityChargeDisplay() override;
  void EmptyAbilityCharge() override;
  void AdvanceSkillRecharge(int index, float delta) override;
  void SelectAbilityByItem() override;
  int GetLevel() override;
  int GetLuck() override;
  bool IsStatCapped(int stat_key) override;
  float GetRerollPeriod() override;
  bool AreSlowZonesPending() override;
  bool IsExtraEnemyTickGranted() override;
  ItemPool* GetItemPool() override;
  int CountWeaponsWithTrait(int upgrade_index) override;
  int CountEmptySlots() override;
  void ResetWeapons() override;
  void ConvertSlowZones() override;
  void ReleaseKills() override;
  void SignalSideWeapons(int code) override;
  void GrantExtraEnemyTick() override;
  void SetPlayerCycle(int duration, int period) override;
  void AddAttachmentCharge(float charge) override;
  void SetHitSwapMarker(int marker) override;
  void CreateWeaponShuffler(float interval) override;
  void ArmDeathCountdown(float countdown, float kill_bonus, float hit_change) override;
  bool ConsumeWeaponForm() override;

  // Weapons arrive as plain Behaviour references and are cast to WeaponBase in the source; one of
  // another type is ignored.
  void ApplyWeaponUpgrade(engine::Ref<engine::Behaviour> weapon, int index) override;
  void LowerWeaponUpgrade(engine::Ref<engine::Behaviour> weapon, int index) override;
  void SpawnWeapon(int weapon_id, int level, bool from_pool) override;
  void ShortenReloads(int category, float amount) override;
  void SetWeaponUpgrade(int weapon_id, int index, int count) override;
  void RunWeaponAction(engine::Ref<engine::Behaviour> weapon, int action) override;
  // Pairs with RestoreOwnLoadout, and both must get the same effect, because the saved weapons are
  // kept in its set fields.
  void SwapInSubstituteLoadout(LoadoutCycleEffect& effect) override;
  void RestoreOwnLoadout(LoadoutCycleEffect& effect) override;
  void RedispatchGroupFire() override;
  // Takes the effect by mutable reference because marking targets changes its list and its elapsed
  // time.
  void PerformPeriodicAction(PeriodicEffect& effect) override;

  void AddEnemyKindModifiers(int index, const EnemyKindModifiers& modifiers) override;
  void SetEnemyManagerMode(int mode) override;
  int GetKillTally() override;
  bool IsStageItemAllowed() override;
  int GetGameModeKind() override;

  void SetShopFreeRerolls(int count) override;
  void LevelUpRandomOwnedItems(int count) override;
  void LevelUpAllOwnedItems() override;
  bool GrantItem(int item_id, int slot, bool flag, bool skip_stats) override;
  void RefreshShop(bool keep_layout) override;
  bool IsItemExcluded(int item_id) override;
  bool IsItemOffered(int item_id) override;

 private:
  // Tested before each use, since the player may be gone while this host is still being called.
  engine::Ref<PlayerController> player_;
};

}  // namespace game
