#include "src/player/player_stat_source.h"

#include "src/arena/game_manager.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/stat_reader.h"

namespace game {

namespace {

// A stats screen reads every stat while the player is paused on it. Two getters write the
// player's state as they answer: the cap states (which the item pool's offers follow) and the
// guaranteed-critical timer (which the critical damage getter refills once it has run out). A
// read puts both back, so that opening the pause menu or the shop hands out no critical hit and
// offers nothing it would not have offered.
class PlayStateKeeper {
 public:
  explicit PlayStateKeeper(PlayerController& p)
      : p_(p), caps_(p.stat_cap_states), crit_timer_(p.guaranteed_crit_timer) {}
  ~PlayStateKeeper() {
    p_.stat_cap_states = caps_;
    p_.guaranteed_crit_timer = crit_timer_;
  }
  PlayStateKeeper(const PlayStateKeeper&) = delete;
  PlayStateKeeper& operator=(const PlayStateKeeper&) = delete;

 private:
  PlayerController& p_;
  StatCapStates caps_;
  float crit_timer_;
};

class LivePlayerStats final : public PlayerStatSource {
 public:
  bool HasPlayer() override { return static_cast<bool>(GameState::player); }
  float GetHealth() override { return P().health; }
  float GetMaxHealth() override { return Read(&PlayerController::GetMaxHealth); }
  float GetShield() override { return P().shield_current; }
  int GetSavedRunCounter() override { return P().carry_value; }
  int CountWeaponsHeld() override { return P().CountEquippedInGroups(0); }
  bool GetTimedEntryCount(int& count) override {
    const TimedEntryList* list = GameState::timed_entry_list.get();
    if (list == nullptr) return false;
    count = static_cast<int>(list->entries.size());
    return true;
  }
  float GetDamageMultiplier() override { return Read(&PlayerController::GetDamageMultiplier); }
  float GetRegeneration() override {
    PlayStateKeeper keep(P());
    return P().GetStatItem73(false);
  }
  float GetLifeSteal() override { return Read(&PlayerController::GetStatItem38); }
  float GetHealingFactor() override { return PlayerController::GetHealMultiplier(); }
  float GetArmor(bool allow_negative) override {
    PlayStateKeeper keep(P());
    return P().GetArmor(allow_negative);
  }
  float GetDodgeChance() override { return Read(&PlayerController::GetDodgeChance); }
  float GetClassDamageBonusA(bool redirect) override { return P().GetClassDamageBonusA(redirect); }
  float GetClassDamageBonusB(bool redirect) override { return P().GetClassDamageBonusB(redirect); }
  float GetClassDamageBonusC(bool redirect) override { return P().GetClassDamageBonusC(redirect); }
  float GetNoHitStreakBonus() override { return P().GetNoHitStreakBonus(nullptr); }
  float GetCriticalChance() override {
    PlayStateKeeper keep(P());
    return P().GetCriticalChance(nullptr);
  }
  float GetCriticalDamage() override {
    PlayStateKeeper keep(P());
    return P().GetCriticalDamage(nullptr);
  }
  int GetLuck(bool allow_negative) override {
    PlayStateKeeper keep(P());
    return P().GetCappedIntStat(allow_negative);
  }
  float GetMoveSpeed() override { return Read(&PlayerController::GetStatItem37); }
  float GetPickupRadiusBonus() override { return PlayerController::GetPickupRadiusBonus(); }
  float GetNoHitWindow() override { return PlayerController::GetStreakWindow(); }
  float GetAbilityChargeGainFactor() override { return P().GetAbilityChargeGainFactor(); }
  float GetEffectDuration() override { return P().GetAbilityDurationHalf(); }
  float GetDropMultiplyChance() override { return P().GetDropMultiplyChance(); }
  float GetDropValueBonus() override { return P().GetDropValueBonus(); }
  float GetHealBonus() override { return PlayerController::GetDropChanceBonus(); }
  float GetAmountFactor() override { return PlayerController::GetAmountBonus(); }
  float GetDamagePerSecond() override { return P().GetWeaponValueSum(); }
  void GetRunClock(int& hours, int& minutes, double& seconds) override {
    hours = P().clock_hours;
    minutes = P().clock_minutes;
    seconds = P().clock_seconds;
  }
  int GetLevel() override { return P().level; }
  int GetRunScore() override { return P().hud ? P().hud->ComputeRunScore() : 0; }
  int GetKills() override { return P().run_kills; }
  int GetGameModeKind() override {
    const GameManager* gm = GameState::game_manager.get();
    return gm != nullptr ? static_cast<int>(gm->mode) : 0;
  }

 private:
  static PlayerController& P() { return *PlayerController::Current(); }
  // A getter read with the player's state kept as it was.
  static float Read(float (PlayerController::*getter)()) {
    PlayStateKeeper keep(P());
    return (P().*getter)();
  }
};

}  // namespace

PlayerStatSource* PlayerStatReaderSource() {
  static LivePlayerStats source;
  return &source;
}

}  // namespace game
