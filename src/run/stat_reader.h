#pragma once
// The catalogue of the stats the screens list: one getter per displayed stat, answering with the
// live value in a run and with a preview of the profile's value in the menus, the stat caps the
// player's getters share, and the value texts with their cap marker. The run's player is read
// through a PlayerStatSource that the layer above installs; "in a run" means that the source
// reads a live player.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/enum_info.h"

namespace game {

enum class DisplayStatId : int {
  None = 0,
  Health = 1,
  Regeneration = 2,
  MaxHealth = 3,
  LifeSteal = 4,
  HealingFactor = 5,
  Armor = 6,
  Dodge = 7,
  Damage = 8,
  ClassADamage = 9,
  ClassBDamage = 10,
  ClassCDamage = 11,
  NoHitBonus = 12,
  Cooldown = 13,
  CritChance = 14,
  CritDamage = 15,
  Luck = 16,
  MoveSpeed = 17,
  PickupRadius = 18,
  NoHitWindow = 19,
  AbilityChargeGain = 20,
  EffectDuration = 21,
  DropMultiplyChance = 22,
  DropValue = 23,
  HealBonus = 24,
  RunTime = 25,
  Level = 26,
  RunScore = 27,
  DamagePerSecond = 28,
  AmountFactor = 29,
  ScoreMultiplier = 30,
  AbilityChargeOnHurt = 31,
  HitInvulnerability = 32,
  ShopCloseHeal = 33,
  HealthPickupHeal = 34,
  Kills = 35,
  Unmapped = 36,
};
ENGINE_ENUM(DisplayStatId, None, Health, Regeneration, MaxHealth, LifeSteal, HealingFactor, Armor, Dodge, Damage,
            ClassADamage, ClassBDamage, ClassCDamage, NoHitBonus, Cooldown, CritChance, CritDamage, Luck, MoveSpeed,
            PickupRadius, NoHitWindow, AbilityChargeGain, EffectDuration, DropMultiplyChance, DropValue, HealBonus,
            RunTime, Level, RunScore, DamagePerSecond, AmountFactor, ScoreMultiplier, AbilityChargeOnHurt,
            HitInvulnerability, ShopCloseHeal, HealthPickupHeal, Kills, Unmapped);
inline constexpr int kDisplayStatCount = 37;

// What the catalogue reads of the run's player. The getters are the player's own, asked the way
// the screens ask them (no weapon, class bonuses without redirect except group 2/3's). Reading
// must not change play: an implementation keeps the state the player's getters write (cap states,
// the guaranteed-critical timer) as it was.
class PlayerStatSource {
 public:
  virtual ~PlayerStatSource() = default;
  // A live player is published.
  virtual bool HasPlayer() = 0;
  virtual float GetHealth() = 0;
  virtual float GetMaxHealth() = 0;
  virtual float GetShield() = 0;
  // The saved-run counter carried between stages, pushed as a scale fact by the damage stat.
  virtual int GetSavedRunCounter() = 0;
  virtual int CountWeaponsHeld() = 0;
  // The scene's tower driver's entry count; false without a driver.
  virtual bool GetTimedEntryCount(int& count) = 0;
  virtual float GetDamageMultiplier() = 0;
  virtual float GetRegeneration() = 0;
  virtual float GetLifeSteal() = 0;
  virtual float GetHealingFactor() = 0;
  virtual float GetArmor(bool allow_negative) = 0;
  virtual float GetDodgeChance() = 0;
  virtual float GetClassDamageBonusA(bool redirect) = 0;
  virtual float GetClassDamageBonusB(bool redirect) = 0;
  virtual float GetClassDamageBonusC(bool redirect) = 0;
  virtual float GetNoHitStreakBonus() = 0;
  virtual float GetCriticalChance() = 0;
  virtual float GetCriticalDamage() = 0;
  virtual int GetLuck(bool allow_negative) = 0;
  virtual float GetMoveSpeed() = 0;
  virtual float GetPickupRadiusBonus() = 0;
  virtual float GetNoHitWindow() = 0;
  virtual float GetAbilityChargeGainFactor() = 0;
  virtual float GetEffectDuration() = 0;
  virtual float GetDropMultiplyChance() = 0;
  virtual float GetDropValueBonus() = 0;
  virtual float GetHealBonus() = 0;
  virtual float GetAmountFactor() = 0;
  virtual float GetDamagePerSecond() = 0;
  // The run clock as the HUD shows it.
  virtual void GetRunClock(int& hours, int& minutes, double& seconds) = 0;
  virtual int GetLevel() = 0;
  // The HUD's run score; 0 without a HUD.
  virtual int GetRunScore() = 0;
  virtual int GetKills() = 0;
  // The game manager's game-mode kind; 0 without one.
  virtual int GetGameModeKind() = 0;
};

class StatReader {
 public:
  StatReader() = delete;

  // Installed by the layer that owns the player; null leaves every stat at its preview.
  static inline PlayerStatSource* source = nullptr;
  // The values of the last BuildSnapshot, by id.
  static inline std::map<DisplayStatId, float> snapshot;

  // Markup and fixed texts of the value texts.
  static constexpr std::string_view kValueOpen = " <b>";
  static constexpr std::string_view kValueClose = "</b>";
  static constexpr std::string_view kPlusText = "+";
  static constexpr std::string_view kUnitText = "s";
  static constexpr std::string_view kBracketOpen = " (";
  static constexpr std::string_view kBracketClose = ")";
  static constexpr std::string_view kCapOpen = " <color=#FFD24A>";
  static constexpr std::string_view kCapClose = "</color>";
  static constexpr std::string_view kClockSeparator = ":";
  static constexpr std::string_view kExtraAmountSign = "+";
  // Number formats: 1 and 2 for the value texts, A and B for the brackets, and the clock's parts.
  static constexpr std::string_view kNumberFormat1 = "N1";
  static constexpr std::string_view kNumberFormat2 = "N2";
  static constexpr std::string_view kBracketFormatA = "N2";
  static constexpr std::string_view kBracketFormatB = "N0";
  static constexpr std::string_view kClockFormat = "D2";
  // Localised texts.
  static constexpr std::string_view kMaxTextKey = "stat_max";
  static constexpr std::string_view kExtraAmountKey = "stat_extra_amount";

  // A source that reads a live player.
  static bool InRun();

  // --- One getter per displayed stat ---
  static float GetHealth();
  static float GetRegeneration();
  static float GetMaxHealth();
  static float GetLifeSteal();
  static float GetHealingFactor();
  static float GetArmor();
  static float GetDodge();
  // In a run the damage multiplier plus the damage key under the player's facts of the moment.
  static float GetDamage();
  static float GetClassADamage();
  static float GetClassBDamage();
  static float GetClassCDamage();
  static float GetNoHitBonus();
  static float GetCooldown();
  static float GetCritChance();
  static float GetCritDamage();
  static float GetLuck();
  static float GetMoveSpeed();
  static float GetPickupRadius();
  static float GetNoHitWindow();
  static float GetAbilityChargeGain();
  static float GetEffectDuration();
  static float GetDropMultiplyChance();
  static float GetDropValue();
  static float GetHealBonus();
  static int GetLevel();
  static int GetRunScore();
  static float GetDamagePerSecond();
  static float GetAmountFactor();
  static float GetScoreMultiplier();
  static float GetAbilityChargeOnHurt();
  static float GetHitInvulnerability();
  static float GetShopCloseHeal();
  static float GetHealthPickupHeal();
  static int GetKills();
  // The values the armour and luck texts bracket when they are below 0.
  static float GetArmorUncapped();
  static float GetLuckUncapped();
  // The flat value of the run's key-14 record (the preview's outside a run).
  static float GetExtraAmountModifier();
  // The getter of an id as a float; 0 for ids without one.
  static float GetValue(DisplayStatId id);

  // --- Caps ---
  // 0.25 life steal, the armour cap, 0.5 dodge, the luck cap, 1.0 speed, 0.4 drop multiply; -1 none.
  static float GetStatCap(DisplayStatId id);
  static float GetArmorCap();
  // 100 in variant B, else 500.
  static float GetLuckCap();

  // --- Snapshot and texts ---
  // The values of ids 1 to 33 (25 as 0) and id 34 with the healing factor.
  static void BuildSnapshot();
  static float GetSnapshotValue(DisplayStatId id);
  // The displayed stat a run-modifier key changes; Unmapped for a key without one.
  static DisplayStatId GetStatIdForKey(int key);
  static std::string FormatStatValue(float value, bool round, bool percent, bool plus_sign, bool suffix, int format);
  // The id's value text with its cap marker; false for an empty text of an id other than None.
  static bool BuildStatValueText(DisplayStatId id, std::string& text);
  // The run clock as hours (when above 0), minutes and whole seconds; empty out of a run.
  static std::string GetRunTimeText();

  // Run-modifier key to displayed stat, for the item cards.
  static const std::map<int, DisplayStatId> key_to_stat;
};

}  // namespace game
