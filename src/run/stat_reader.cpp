/*
 * Computes the player statistics for display and turns them into text. Most getters choose between
 * two sources on every call: the live player of a run, or the meta upgrades plus a preview of the
 * owned modifier records. GetValue maps a display id to its getter, and BuildSnapshot stores the
 * results by id. BuildStatValueText refreshes that shared snapshot, formats one id in the current
 * culture and uses the stored value to decide whether to append the cap note.
 */
#include "src/run/stat_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

using Id = DisplayStatId;

// The modifier keys the catalogue reads.
constexpr int kKeyMaxHealth = 2;
constexpr int kKeyDamage = 3;
constexpr int kKeyCooldown = 10;
constexpr int kKeyNoHitWindow = 12;
constexpr int kKeyCritChance = 13;
constexpr int kKeyExtraAmount = 14;
constexpr int kKeyCritDamage = 23;
constexpr int kKeyMoveSpeed = 37;
constexpr int kKeyLuck = 39;
constexpr int kKeyEffectDuration = 42;
constexpr int kKeyArmor = 43;
constexpr int kKeyDodge = 45;
constexpr int kKeyAbilityCharge = 63;
constexpr int kKeyNoHitBonus = 65;
constexpr int kKeyHitInvulnerability = 70;
constexpr int kKeyScoreMultiplier = 71;
constexpr int kKeyRegeneration = 73;
// The one key of this list that key_to_stat lacks. The others are repeated there as bare numbers,
// so a changed key has to be changed in both places.
constexpr int kKeyArmorCap = 128;
constexpr int kKeyHealingFactor = 86;
constexpr int kKeyHealBonus = 87;
constexpr int kKeyPickupRadius = 97;
constexpr int kKeyHealthPickupHeal = 110;
constexpr int kKeyChargeOnHurt = 116;
constexpr int kKeyShopCloseHeal = 117;

// Condition and scale facts the damage stat pushes.
constexpr int kFactShield = 11;
// Facts and scales are numbered separately and go into different arguments of PushCondition, so
// the 7 here and the 7 of the missing-health scale don't clash.
constexpr int kFactFullHealth = 7;
constexpr int kScaleMissingHealth = 7;
constexpr int kScaleWeaponsHeld = 13;
constexpr int kScaleConstellations = 20;
constexpr int kScaleSavedRuns = 23;
constexpr int kScaleTowers = 32;

// Null both without a source and with a source that has no player. Getters test this one pointer
// to choose between run values and menu values.
PlayerStatSource* Live() { return StatReader::InRun() ? StatReader::source : nullptr; }

// Used by the getters on their in-run path only; Preview is the counterpart for the menus.
float Modified(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

// What the profile's owned sources add to a key out of a run.
float Preview(int key, bool percent_only = false) {
  // The record only names the key, so its amounts are zero. Percentages come back as fractions,
  // which is why callers add the result without multiplying by 0.01.
  return RunModifiers::PreviewModifierSum(ModifierRecord(key, 0.0f, 0.0f), percent_only);
}

// The run's stored key-14 record (the extra magazine amount).
ModifierRecord ExtraAmountRecord() { return RunModifiers::FindModifierRecord(ModifierRecord(kKeyExtraAmount, 0.0f, 0.0f)); }

// The culture is looked up on each call, so a text built after a language change follows the new
// one.
std::string Number(double value, std::string_view format) {
  return engine::NumberText::Format(value, format, engine::CultureInfo::Get(Localization::Culture));
}

// Integers only: the clock's parts.
std::string Whole(int64_t value, std::string_view format) {
  return engine::NumberText::Format(value, format, engine::CultureInfo::Get(Localization::Culture));
}

std::string DefaultNumber(float value) {
  return engine::NumberText::Format(value, engine::CultureInfo::Get(Localization::Culture));
}

std::string Localized(std::string_view key, const Localization::Args& args = {}) {
  return Localization::Translate({}, key, args);
}

// The text flags of an id whose text is its getter's value as it is.
struct TextFlags {
  // The field order matters, because FlagsOf fills these by position. A format of 1 or 2 picks a
  // number format in FormatStatValue; 0 leaves the default one.
  bool round = false, percent = false, plus_sign = false, suffix = false;
  int format = 0;
};

// Armor, Luck, RunTime, AmountFactor and HealthPickupHeal are formatted by their own cases in
// BuildStatValueText and don't take their flags from here. An id without a case, such as
// MaxHealth, prints its plain value.
TextFlags FlagsOf(Id id) {
  constexpr TextFlags kPlain{};
  constexpr TextFlags kFormat2{false, false, false, false, 2};
  constexpr TextFlags kRoundPercent{true, true, false, false, 0};
  // With these flags 0.2 becomes 20 with a plus sign; 0.125 becomes 12.5 and is then rounded to
  // 12.
  constexpr TextFlags kRoundSignedPercent{true, true, true, false, 0};
  constexpr TextFlags kSignedPercent1{false, true, true, false, 1};
  switch (id) {
    case Id::Regeneration:
    case Id::AbilityChargeGain:
    case Id::DamagePerSecond:
    case Id::ScoreMultiplier: return kFormat2;
    case Id::LifeSteal:
    case Id::PickupRadius: return kRoundPercent;
    case Id::HealingFactor: return {false, true, false, false, 0};
    case Id::Dodge: return {false, true, false, false, 1};
    case Id::Damage:
    case Id::NoHitBonus:
    case Id::Cooldown:
    case Id::CritDamage:
    case Id::MoveSpeed:
    case Id::HealBonus: return kSignedPercent1;
    case Id::ClassADamage:
    case Id::ClassBDamage:
    case Id::ClassCDamage:
    case Id::DropMultiplyChance:
    case Id::DropValue: return kRoundSignedPercent;
    case Id::CritChance: return {false, true, false, false, 2};
    case Id::NoHitWindow:
    case Id::HitInvulnerability: return {false, false, false, true, 2};
    case Id::EffectDuration: return {false, false, false, true, 0};
    default: return kPlain;
  }
}

std::string Bracket(float value, std::string_view format) {
  return std::string(StatReader::kBracketOpen) + Number(value, format) + std::string(StatReader::kBracketClose);
}

std::string Wrapped(const std::string& inner) {
  return std::string(StatReader::kValueOpen) + inner + std::string(StatReader::kValueClose);
}

}  // namespace

// Leads from a modifier record's key to the statistic it changes. Key 0 is a real entry that gives
// None, whereas a key absent from the map gives Unmapped in GetStatIdForKey.
const std::map<int, DisplayStatId> StatReader::key_to_stat{
    {0, Id::None},           {6, Id::Health},          {73, Id::Regeneration},       {110, Id::HealthPickupHeal},
    {2, Id::MaxHealth},      {38, Id::LifeSteal},      {86, Id::HealingFactor},      {43, Id::Armor},
    {45, Id::Dodge},         {3, Id::Damage},          {34, Id::ClassADamage},       {35, Id::ClassBDamage},
    {36, Id::ClassCDamage},  {65, Id::NoHitBonus},     {10, Id::Cooldown},           {13, Id::CritChance},
    {23, Id::CritDamage},    {39, Id::Luck},           {37, Id::MoveSpeed},          {97, Id::PickupRadius},
    {12, Id::NoHitWindow},   {63, Id::AbilityChargeGain}, {42, Id::EffectDuration},  {33, Id::DropValue},
    {87, Id::HealBonus},     {14, Id::AmountFactor},   {71, Id::ScoreMultiplier},    {116, Id::AbilityChargeOnHurt},
    {117, Id::ShopCloseHeal}, {70, Id::HitInvulnerability}};

// The source is tested first because the player question is asked through it.
bool StatReader::InRun() { return source != nullptr && source->HasPlayer(); }

// --- Getters ---

float StatReader::GetHealth() {
  PlayerStatSource* p = Live();
  // Health is limited to the maximum before rounding down: 105.7 of 100.5 shows 100. GetMaxHealth
  // rounds down as well, so full health and its maximum read the same.
  return p ? std::floor(std::min(p->GetHealth(), p->GetMaxHealth())) : 0.0f;
}

float StatReader::GetRegeneration() {
  if (PlayerStatSource* p = Live()) return p->GetRegeneration();
  return MetaUpgrades::GetUpgrade3Bonus() + Preview(kKeyRegeneration);
}

float StatReader::GetMaxHealth() {
  if (PlayerStatSource* p = Live()) return std::floor(p->GetMaxHealth());
  // The menus start from a base of 100, and this path does not round down.
  return 100.0f + MetaUpgrades::GetUpgrade2Bonus() + Preview(kKeyMaxHealth);
}

// There is no preview for this statistic, so it is 0 out of a run.
float StatReader::GetLifeSteal() {
  PlayerStatSource* p = Live();
  return p ? p->GetLifeSteal() : 0.0f;
}

float StatReader::GetHealingFactor() {
  if (PlayerStatSource* p = Live()) return p->GetHealingFactor();
  // A factor and not a bonus: 1 means unchanged healing, and a previewed 0.2 gives 1.2.
  return 1.0f + Preview(kKeyHealingFactor);
}

float StatReader::GetArmor() {
  if (PlayerStatSource* p = Live()) return p->GetArmor(false);
  // Out of a run the lower limit of 0 is applied here. GetArmorUncapped keeps the negative amount,
  // which the text shows in brackets beside the limited value.
  return std::max(0.0f, GetArmorUncapped());
}

float StatReader::GetArmorUncapped() {
  if (PlayerStatSource* p = Live()) return p->GetArmor(true);
  return MetaUpgrades::GetUpgrade4Bonus() + Preview(kKeyArmor);
}

float StatReader::GetDodge() {
  if (PlayerStatSource* p = Live()) return p->GetDodgeChance();
  return MetaUpgrades::GetUpgrade7Bonus() + Preview(kKeyDodge);
}

// In a run this adds the player's own multiplier to what the key-3 records give under the present
// conditions. Those conditions have to be pushed as facts first, since the records may depend on
// them.
float StatReader::GetDamage() {
  PlayerStatSource* p = Live();
  if (p == nullptr) return MetaUpgrades::GetUpgrade1Bonus() + Preview(kKeyDamage);
  const float m = p->GetMaxHealth();
  const float health = p->GetHealth();
  // The multiplier's own queries empty the pushed facts, so it is asked before they are pushed:
  // asked after them, no conditional damage record would ever show.
  const float multiplier = p->GetDamageMultiplier();
  const int weapons_held = p->CountWeaponsHeld();
  int towers = 0;
  // The return value tells whether there is a count at all, so a missing count is not pushed as 0.
  const bool has_towers = p->GetTimedEntryCount(towers);
  // From here to the final Modified call no other modifier query may be made, because a query
  // empties the pushed facts. The scale is the missing share in percent points: 30 of 120 health
  // gives (1 - 0.25) * 100 = 75.
  RunModifiers::PushCondition(0, 0, kScaleMissingHealth, (1.0f - health / m) * 100.0f, 100);
  RunModifiers::PushCondition(kFactShield, p->GetShield() > 0 ? 1.0f : 0.0f, 0, 0, 0);
  RunModifiers::PushCondition(0, 0, kScaleConstellations, static_cast<float>(GameState::CountActiveConstellations()), 0);
  RunModifiers::PushCondition(0, 0, kScaleSavedRuns, static_cast<float>(p->GetSavedRunCounter()), 0);
  RunModifiers::PushCondition(0, 0, kScaleWeaponsHeld, static_cast<float>(weapons_held), 0);
  // Full health is judged with a tolerance of 0.001, so a tiny floating-point remainder doesn't
  // switch the condition off.
  RunModifiers::PushCondition(kFactFullHealth, m - health < 0.001f ? 1.0f : 0.0f, 0, 0, 0);
  if (has_towers) RunModifiers::PushCondition(0, 0, kScaleTowers, static_cast<float>(towers), 0);
  // Modified on a base of 1 returns 1 plus the bonus, so the 1 is taken off again before the parts
  // are added: 0.2 and 1.3 give 0.5.
  return multiplier + Modified(1.0f, kKeyDamage) - 1.0f;
}

float StatReader::GetClassADamage() {
  PlayerStatSource* p = Live();
  return p ? p->GetClassDamageBonusA(false) : 0.0f;
}

float StatReader::GetClassBDamage() {
  PlayerStatSource* p = Live();
  return p ? p->GetClassDamageBonusB(true) : 0.0f;
}

float StatReader::GetClassCDamage() {
  PlayerStatSource* p = Live();
  return p ? p->GetClassDamageBonusC(false) : 0.0f;
}

float StatReader::GetNoHitBonus() {
  if (PlayerStatSource* p = Live()) return p->GetNoHitStreakBonus();
  return MetaUpgrades::GetUpgrade0Bonus() + Preview(kKeyNoHitBonus);
}

float StatReader::GetCooldown() {
  // The run's records count in percent points and the upgrade in fractions, so only the former is
  // scaled: -20 points become -0.2. The preview below is already a fraction.
  if (Live() != nullptr) return Modified(0.0f, kKeyCooldown) * 0.01f + MetaUpgrades::GetUpgrade27Bonus();
  return Preview(kKeyCooldown) + MetaUpgrades::GetUpgrade27Bonus();
}

float StatReader::GetCritChance() {
  if (PlayerStatSource* p = Live()) return p->GetCriticalChance();
  // The menus add a base chance of 0.01, shown as 1 percent; critical damage likewise starts from
  // 0.5.
  return MetaUpgrades::GetUpgrade14Bonus() + 0.01f + Preview(kKeyCritChance);
}

float StatReader::GetCritDamage() {
  if (PlayerStatSource* p = Live()) return p->GetCriticalDamage();
  return MetaUpgrades::GetUpgrade17Bonus() + 0.5f + Preview(kKeyCritDamage);
}

float StatReader::GetLuck() {
  if (PlayerStatSource* p = Live()) return static_cast<float>(p->GetLuck(false));
  return std::max(0.0f, GetLuckUncapped());
}

float StatReader::GetLuckUncapped() {
  if (PlayerStatSource* p = Live()) return static_cast<float>(p->GetLuck(true));
  // The upgrade's level itself is the bonus, on a base of 1: level 3 gives 4 before any previewed
  // records.
  return static_cast<float>(MetaUpgrades::GetUpgrade15Level()) + 1.0f + Preview(kKeyLuck);
}

float StatReader::GetMoveSpeed() {
  if (PlayerStatSource* p = Live()) return p->GetMoveSpeed();
  return MetaUpgrades::GetUpgrade21Bonus() + Preview(kKeyMoveSpeed);
}

float StatReader::GetPickupRadius() {
  if (PlayerStatSource* p = Live()) return p->GetPickupRadiusBonus();
  return MetaUpgrades::GetUpgrade8Value() + Preview(kKeyPickupRadius);
}

float StatReader::GetNoHitWindow() {
  if (PlayerStatSource* p = Live()) return p->GetNoHitWindow();
  return 2.5f + Preview(kKeyNoHitWindow);
}

float StatReader::GetAbilityChargeGain() {
  if (PlayerStatSource* p = Live()) return p->GetAbilityChargeGainFactor();
  return MetaUpgrades::GetUpgrade9Bonus() + 1.0f + Preview(kKeyAbilityCharge);
}

float StatReader::GetEffectDuration() {
  if (PlayerStatSource* p = Live()) return p->GetEffectDuration();
  return 0.5f + Preview(kKeyEffectDuration);
}

float StatReader::GetDropMultiplyChance() {
  PlayerStatSource* p = Live();
  return p ? p->GetDropMultiplyChance() : 0.0f;
}

float StatReader::GetDropValue() {
  PlayerStatSource* p = Live();
  return p ? p->GetDropValueBonus() : 0.0f;
}

float StatReader::GetHealBonus() {
  if (PlayerStatSource* p = Live()) return p->GetHealBonus();
  return MetaUpgrades::GetUpgrade26Bonus() + Preview(kKeyHealBonus);
}

int StatReader::GetLevel() {
  PlayerStatSource* p = Live();
  return p ? p->GetLevel() : 0;
}

int StatReader::GetRunScore() {
  PlayerStatSource* p = Live();
  return p ? p->GetRunScore() : 0;
}

float StatReader::GetDamagePerSecond() {
  PlayerStatSource* p = Live();
  return p ? p->GetDamagePerSecond() : 0.0f;
}

float StatReader::GetAmountFactor() {
  // Key 14 carries two statistics. Its percent part belongs to this factor, 25 adding 0.25, while
  // its flat part is reported by GetExtraAmountModifier. The menus make the same split by asking
  // the preview for percentages only.
  if (PlayerStatSource* p = Live()) return p->GetAmountFactor() + ExtraAmountRecord().percent_value * 0.01f;
  return MetaUpgrades::GetUpgrade5Bonus() + Preview(kKeyExtraAmount, true);
}

float StatReader::GetExtraAmountModifier() {
  if (Live() != nullptr) return ExtraAmountRecord().flat_value;
  return Preview(kKeyExtraAmount);
}

// Out of a run this is 0 and not a neutral 1, because there is no run to multiply for.
float StatReader::GetScoreMultiplier() { return Live() != nullptr ? Modified(1.0f, kKeyScoreMultiplier) : 0.0f; }

float StatReader::GetAbilityChargeOnHurt() {
  // Hurting gives 10 before modifiers, so the menus show 10 when no owned record touches the key.
  if (Live() != nullptr) return Modified(10.0f, kKeyChargeOnHurt);
  return 10.0f + Preview(kKeyChargeOnHurt);
}

float StatReader::GetHitInvulnerability() {
  if (Live() != nullptr) return Modified(0.0f, kKeyHitInvulnerability);
  return MetaUpgrades::GetUpgrade25Bonus() + Preview(kKeyHitInvulnerability);
}

float StatReader::GetShopCloseHeal() {
  if (Live() != nullptr) return Modified(0.0f, kKeyShopCloseHeal);
  return static_cast<float>(MetaUpgrades::GetUpgrade22Amount()) + Preview(kKeyShopCloseHeal);
}

float StatReader::GetHealthPickupHeal() {
  if (Live() != nullptr) return Modified(MetaUpgrades::GetUpgrade29Value(), kKeyHealthPickupHeal);
  // The upgrade supplies the base amount and the percentages scale it: a base of 20 with a
  // previewed 0.5 gives 30.
  return (Preview(kKeyHealthPickupHeal, true) + 1.0f) * MetaUpgrades::GetUpgrade29Value();
}

int StatReader::GetKills() {
  PlayerStatSource* p = Live();
  return p ? p->GetKills() : 0;
}

// Whole-number statistics pass through float, which is exact up to 16,777,216; larger scores may
// lose their last digits here, while GetRunScore keeps them. RunTime has no case and gives 0,
// since its text comes from the run clock.
float StatReader::GetValue(DisplayStatId id) {
  switch (id) {
    case Id::Health: return GetHealth();
    case Id::Regeneration: return GetRegeneration();
    case Id::MaxHealth: return GetMaxHealth();
    case Id::LifeSteal: return GetLifeSteal();
    case Id::HealingFactor: return GetHealingFactor();
    case Id::Armor: return GetArmor();
    case Id::Dodge: return GetDodge();
    case Id::Damage: return GetDamage();
    case Id::ClassADamage: return GetClassADamage();
    case Id::ClassBDamage: return GetClassBDamage();
    case Id::ClassCDamage: return GetClassCDamage();
    case Id::NoHitBonus: return GetNoHitBonus();
    case Id::Cooldown: return GetCooldown();
    case Id::CritChance: return GetCritChance();
    case Id::CritDamage: return GetCritDamage();
    case Id::Luck: return GetLuck();
    case Id::MoveSpeed: return GetMoveSpeed();
    case Id::PickupRadius: return GetPickupRadius();
    case Id::NoHitWindow: return GetNoHitWindow();
    case Id::AbilityChargeGain: return GetAbilityChargeGain();
    case Id::EffectDuration: return GetEffectDuration();
    case Id::DropMultiplyChance: return GetDropMultiplyChance();
    case Id::DropValue: return GetDropValue();
    case Id::HealBonus: return GetHealBonus();
    case Id::Level: return static_cast<float>(GetLevel());
    case Id::RunScore: return static_cast<float>(GetRunScore());
    case Id::DamagePerSecond: return GetDamagePerSecond();
    case Id::AmountFactor: return GetAmountFactor();
    case Id::ScoreMultiplier: return GetScoreMultiplier();
    case Id::AbilityChargeOnHurt: return GetAbilityChargeOnHurt();
    case Id::HitInvulnerability: return GetHitInvulnerability();
    case Id::ShopCloseHeal: return GetShopCloseHeal();
    case Id::HealthPickupHeal: return GetHealthPickupHeal();
    case Id::Kills: return static_cast<float>(GetKills());
    default: return 0.0f;
  }
}

// --- Caps ---

float StatReader::GetStatCap(DisplayStatId id) {
  switch (id) {
    case Id::LifeSteal: return 0.25f;
    case Id::Armor: return GetArmorCap();
    case Id::Dodge: return 0.5f;
    case Id::Luck: return GetLuckCap();
    case Id::MoveSpeed: return 1.0f;
    case Id::DropMultiplyChance: return 0.4f;
    default: return -1.0f;
  }
}

float StatReader::GetArmorCap() {
  // A run counts the cap in percent points, so it is modified as 80 and only then turned into a
  // fraction: with 5 points added, 85 becomes 0.85.
  if (Live() != nullptr) return Modified(80.0f, kKeyArmorCap) * 0.01f;
  // The menus' cap is in the same unit as the armour it caps (a fraction): 80 percent points as a
  // run counts them, and the owned key-128 records, which the preview already gives as fractions.
  return 80.0f * 0.01f + Preview(kKeyArmorCap);
}

// This is in luck points in both variants, even where the text shows luck as a percentage.
float StatReader::GetLuckCap() { return GameState::IsVariantB() ? 100.0f : 500.0f; }

// --- Snapshot and texts ---

void StatReader::BuildSnapshot() {
  // The loop walks the numeric values of the enum, so the ids from Health to ShopCloseHeal must
  // stay contiguous. An id placed outside that range is not stored by the loop. Existing entries
  // are overwritten, not cleared.
  for (int i = static_cast<int>(Id::Health); i <= static_cast<int>(Id::ShopCloseHeal); ++i) {
    const auto id = static_cast<Id>(i);
    // The run time is stored as 0 because it is shown from the clock's parts and has no single
    // value from GetValue.
    snapshot[id] = id == Id::RunTime ? 0.0f : GetValue(id);
  }
  snapshot[Id::HealthPickupHeal] = GetHealingFactor();
}

float StatReader::GetSnapshotValue(DisplayStatId id) {
  // Uses find and not the index operator, so asking for an id that was never stored returns 0
  // without adding an entry.
  const auto it = snapshot.find(id);
  return it != snapshot.end() ? it->second : 0.0f;
}

DisplayStatId StatReader::GetStatIdForKey(int key) {
  const auto it = key_to_stat.find(key);
  return it != key_to_stat.end() ? it->second : Id::Unmapped;
}

std::string StatReader::FormatStatValue(float value, bool round, bool percent, bool plus_sign, bool suffix,
                                        int format) {
  // Scaling comes before rounding, so rounding works on the number the player sees: 0.347 as a
  // percentage is 34.7 and then 35. Rounding first would leave 0.
  double v = percent ? static_cast<double>(value) * 100.0 : static_cast<double>(value);
  // Only the plus is added here, and zero gets one too; a negative number brings its own minus
  // from the formatter. The sign is decided on the value before scaling and rounding.
  const std::string sign = plus_sign && value >= 0 ? std::string(kPlusText) : std::string();
  // Halves go to the even neighbour, as the rounding of the value texts always has.
  if (round) v = std::nearbyint(v);
  std::string number;
  switch (format) {
    case 1: number = Number(v, kNumberFormat1); break;
    case 2: number = Number(v, kNumberFormat2); break;
    // Formats other than 1 and 2 end up here, and the value is narrowed back to float because
    // DefaultNumber takes one.
    default: number = DefaultNumber(static_cast<float>(v)); break;
  }
  // Sign and unit go inside the value markers together with the number; brackets and the cap note
  // are appended after them by BuildStatValueText.
  return Wrapped(sign + number + (suffix ? std::string(kUnitText) : std::string()));
}

std::string StatReader::GetRunTimeText() {
  PlayerStatSource* p = Live();
  // Without a live player there is no clock to read, so the text is empty.
  if (p == nullptr) return {};
  int hours = 0, minutes = 0;
  double seconds = 0;
  p->GetRunClock(hours, minutes, seconds);
  std::string text;
  // The hours part appears only from the first full hour on. A clock of 0 hours, 5 minutes and
  // 42.9 seconds gives two parts, 5 and 42; the fraction of a second is cut off, not rounded.
  if (hours > 0) text = Whole(hours, kClockFormat) + std::string(kClockSeparator);
  return text + Whole(minutes, kClockFormat) + std::string(kClockSeparator) +
         Whole(static_cast<int64_t>(std::floor(seconds)), kClockFormat);
}

// Returns whether there is something valid to show. None counts as valid with an empty text, while
// ids outside the real range return false. The text passed in is cleared in every case.
bool StatReader::BuildStatValueText(DisplayStatId id, std::string& text) {
  text.clear();
  // Every call refreshes the whole snapshot, so building one text runs nearly all getters. The
  // stored value is used for the cap test below; the shown number is read again from its getter.
  BuildSnapshot();
  const float b = GetSnapshotValue(id);
  const float cap = GetStatCap(id);
  const int n = static_cast<int>(id);
  // This has to come before the switch, whose default case would otherwise print a 0 for ids that
  // stand for no statistic.
  if (n <= 0 || n >= static_cast<int>(Id::Unmapped)) return id == Id::None;
  switch (id) {
    case Id::Armor: {
      // The armour shown never falls below 0 in the menus; a negative uncapped amount follows in
      // brackets so that the player can see how far below it is.
      text = FormatStatValue(GetArmor(), false, true, false, false, 1);
      if (const float uncapped = GetArmorUncapped(); uncapped < 0) text += Bracket(uncapped, kBracketFormatA);
      break;
    }
    case Id::Luck: {
      const float luck = GetLuck();
      const float uncapped = GetLuckUncapped();
      if (GameState::IsVariantB()) {
        // In this variant 50 luck is shown as a percentage. FormatStatValue multiplies by 100, so
        // the points are scaled by 0.01 first, and the bracket gets the same fraction because it
        // shares the armour's format.
        text = FormatStatValue(luck * 0.01f, true, true, true, false, 1);
        if (uncapped < 0) text += Bracket(uncapped * 0.01f, kBracketFormatA);
      } else {
        // Here luck is shown in points, so neither the number nor the bracket is scaled, and the
        // bracket uses the other format.
        text = FormatStatValue(luck, true, false, true, false, 0);
        if (uncapped < 0) text += Bracket(uncapped, kBracketFormatB);
      }
      break;
    }
    case Id::RunTime: text = Wrapped(GetRunTimeText()); break;
    case Id::AmountFactor: {
      const float extra = GetExtraAmountModifier();
      text = FormatStatValue(GetAmountFactor(), false, true, false, false, 2);
      // The flat extra amount is appended as a translated phrase after the percentage and left out
      // when it is 0 or negative. The sign is passed as an argument so that the translation can
      // place it.
      if (extra > 0) text += Localized(kExtraAmountKey, {std::string(kExtraAmountSign), extra});
      break;
    }
    // Printed as it is, without rounding, scaling or a sign.
    case Id::HealthPickupHeal: text = Wrapped(DefaultNumber(GetHealthPickupHeal())); break;
    default: {
      const TextFlags f = FlagsOf(id);
      text = FormatStatValue(GetValue(id), f.round, f.percent, f.plus_sign, f.suffix, f.format);
      break;
    }
  }
  // A cap of -1 means none, so it is excluded before the comparison; otherwise every value from -1
  // up would be marked. Reaching the cap is enough: a dodge of 0.5 gets the note, 0.48 does not.
  // Luck is compared in points, not in the scaled amount shown.
  if (cap > -1 && b >= cap) text += std::string(kCapOpen) + Localized(kMaxTextKey) + std::string(kCapClose);
  return !text.empty();
}

}  // namespace game
