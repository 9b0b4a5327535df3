/*
 * Implements RunModifierHost with plain public fields and a text log, so that run effects can be
 * driven without a real scene. A test sets the fields that the queries answer from, lets an effect
 * act, and then reads the fields or the log. Calls that move amounts, such as healing, gold or
 * charge, change the fields; requests for an action are written to the log as text. Tests match
 * that text exactly, so rewording a log line can break them. Neither fields nor log are cleared
 * here, so state builds up for as long as one object lives.
 */
#pragma once
// A stand-in for the scene of a run: the player's accounts and the calls the run effects and the
// item pool make, recorded so that tests can check what an effect asked for.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "src/run/enemy_modifier_effect.h"
#include "src/run/run_modifier_host.h"

namespace game::testing {

class SceneHost : public RunModifierHost {
 public:
  // Log lines in the order of the calls, with repeats kept, so tests can check sequence and number
  // as well as presence.
  std::vector<std::string> calls;
  // Starts at half of max_health, which leaves room to heal and keeps the low-health gate closed
  // until a test lowers it.
  float health = 50.0f;
  float max_health = 100.0f;
  float charge = 0.0f;
  float charge_max = 100.0f;
  int gold = 0;
  float shield = 0.0f;
  float healed = 0.0f;
  int level = 0;
  int luck = 0;
  int kill_tally = 0;
  int traits = 0;
  int game_mode = 0;
  bool weapon_form = false;
  bool moving = false;
  std::vector<int> capped_keys;
  std::vector<int> excluded;
  std::map<int, int> gauges;  // stack counts of Increment/DecrementGauge
  // Three slots, for indices 0 to 2. What an effect adds is summed into its slot.
  std::vector<EnemyKindModifiers> kind_modifiers = std::vector<EnemyKindModifiers>(3);
  // What GrantItem returns. Set it to false to see how a caller deals with a refusal; the request
  // is logged either way.
  bool grant_result = true;

  void Log(const std::string& s) { calls.push_back(s); }
  // Matches a whole line, not a part of one: "grant 7" does not find "grant 7 bare".
  bool Called(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }

  // Gate 3 follows the moving flag and gate 2 opens strictly below a quarter of maximum health:
  // with a maximum of 100, 24 opens it and 25 does not. Any other gate is closed.
  bool CheckPlayerGate(int gate) override { return gate == 3 ? moving : gate == 2 ? health < 0.25f * max_health : false; }
  void IncrementGauge(int key, int) override { ++gauges[key]; }
  // A key not seen before starts at 0, so a decrement without its increment leaves -1 and shows
  // the imbalance.
  void DecrementGauge(int key) override { --gauges[key]; }
  // std::to_string writes floats with six decimals, so key 7, mode 1, value 2.5 and maximum 10
  // give "gauge 7 mode 1 2.500000/10.000000". The second argument is not logged.
  void SetGauge(int key, int, int mode, float value, float maximum) override {
    Log("gauge " + std::to_string(key) + " mode " + std::to_string(mode) + " " + std::to_string(value) + "/" +
        std::to_string(maximum));
  }
  void HideGauge(int key) override { Log("hide " + std::to_string(key)); }
  float GetHealth() override { return health; }
  float GetMaxHealth() override { return max_health; }
  // healed sums the amounts asked for, while health stops at the maximum: healing 80 at 50 of 100
  // leaves health at 100 and healed at 80.
  void Heal(float amount, bool) override {
    healed += amount;
    health = std::min(health + amount, max_health);
  }
  // Health below zero is lifted to 0 before the heal, so a heal of 30 at -10 gives 30 and not 20.
  // It does not count towards healed.
  void TriggerInvulnerableHeal(float heal, float duration, int kind) override {
    health = std::min(std::max(health, 0.0f) + heal, max_health);
    Log("revive " + std::to_string(static_cast<int>(heal)) + " " + std::to_string(duration) + " kind " + std::to_string(kind));
  }
  void TakeForcedHit() override { Log("forced hit"); }
  void AddGold(int whole, float) override { gold += whole; }
  void AddShieldAmount(float amount) override { shield += amount; }
  // Keeps the charge between 0 and charge_max, so a negative amount drains it down to empty at
  // most. std::clamp needs charge_max to be no less than 0.
  void AddAbilityCharge(float amount) override { charge = std::clamp(charge + amount, 0.0f, charge_max); }
  float GetAbilityCharge() override { return charge; }
  float GetAbilityChargeMax() override { return charge_max; }
  void SetAbilityChargeMax(float value) override { charge_max = value; }
  void RefreshAbilityChargeDisplay() override { Log("charge display"); }
  void EmptyAbilityCharge() override { charge = 0.0f; }
  void AdvanceSkillRecharge(int index, float delta) override {
    Log("advance " + std::to_string(index) + " " + std::to_string(delta));
  }
  int GetLevel() override { return level; }
  int GetLuck() override { return luck; }
  bool IsStatCapped(int key) override { return std::find(capped_keys.begin(), capped_keys.end(), key) != capped_keys.end(); }
  int CountWeaponsWithTrait(int) override { return traits; }
  void ResetWeapons() override { Log("reset weapons"); }
  void ConvertSlowZones() override { Log("convert zones"); }
  void ReleaseKills() override { Log("release kills"); }
  void SignalSideWeapons(int code) override { Log("signal " + std::to_string(code)); }
  void GrantExtraEnemyTick() override { Log("extra tick"); }
  void SetPlayerCycle(int d, int p) override { Log("cycle " + std::to_string(d) + " " + std::to_string(p)); }
  // The cast cuts off the fraction, so 2.9 is logged as "attachment 2".
  void AddAttachmentCharge(float c) override { Log("attachment " + std::to_string(static_cast<int>(c))); }
  void SetHitSwapMarker(int m) override { Log("swap " + std::to_string(m)); }
  void CreateWeaponShuffler(float) override { Log("shuffler"); }
  void ArmDeathCountdown(float c, float k, float h) override {
    Log("countdown " + std::to_string(static_cast<int>(c)) + " " + std::to_string(static_cast<int>(k)) + " " +
        std::to_string(static_cast<int>(h)));
  }
  // Reads and clears in one step: after weapon_form is set, the first call returns true and the
  // next returns false.
  bool ConsumeWeaponForm() override {
    const bool had = weapon_form;
    weapon_form = false;
    return had;
  }
  void ApplyWeaponUpgrade(engine::Ref<engine::Behaviour>, int index) override { Log("upgrade " + std::to_string(index)); }
  void LowerWeaponUpgrade(engine::Ref<engine::Behaviour>, int index) override { Log("lower " + std::to_string(index)); }
  // The parameter is called level_ so that it does not hide the member level.
  void SpawnWeapon(int id, int level_, bool) override { Log("spawn " + std::to_string(id) + " " + std::to_string(level_)); }
  void ShortenReloads(int category, float) override { Log("reloads " + std::to_string(category)); }
  void SetWeaponUpgrade(int id, int index, int count) override {
    Log("set upgrade " + std::to_string(id) + " " + std::to_string(index) + " " + std::to_string(count));
  }
  void RunWeaponAction(engine::Ref<engine::Behaviour>, int action) override { Log("action " + std::to_string(action)); }
  void SwapInSubstituteLoadout(LoadoutCycleEffect&) override { Log("substitute"); }
  void RestoreOwnLoadout(LoadoutCycleEffect&) override { Log("restore"); }
  void PerformPeriodicAction(PeriodicEffect&) override { Log("periodic action"); }
  // An index outside the slots is ignored, negative ones included; the range check must come
  // before the cast to an unsigned type.
  void AddEnemyKindModifiers(int index, const EnemyKindModifiers& m) override {
    if (index >= 0 && index < static_cast<int>(kind_modifiers.size())) kind_modifiers[static_cast<std::size_t>(index)] =
        kind_modifiers[static_cast<std::size_t>(index)] + m;
  }
  void SetEnemyManagerMode(int mode) override { Log("enemy mode " + std::to_string(mode)); }
  int GetKillTally() override { return kill_tally; }
  int GetGameModeKind() override { return game_mode; }
  void SetShopFreeRerolls(int n) override { Log("rerolls " + std::to_string(n)); }
  void LevelUpRandomOwnedItems(int n) override { Log("level random " + std::to_string(n)); }
  void LevelUpAllOwnedItems() override { Log("level all"); }
  // " bare" marks a grant made with the last argument true. The other two arguments leave no trace
  // in the log.
  bool GrantItem(int id, int, bool, bool skip) override {
    Log("grant " + std::to_string(id) + (skip ? " bare" : ""));
    return grant_result;
  }
  bool IsItemExcluded(int id) override { return std::find(excluded.begin(), excluded.end(), id) != excluded.end(); }
};

}  // namespace game::testing
