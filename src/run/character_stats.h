#pragma once
// The run character's passive block, loaded at run start, with one getter per field, and the
// character questions the menus ask (passive name and description, level counter, starting weapon).
#include <string>

#include "src/core/character_stat_block.h"
#include "src/core/ids.h"
#include "src/core/recoil_profile.h"

namespace game {

class CharacterStats {
 public:
  CharacterStats() = delete;

  static inline CharacterStatBlock active{};  // zero until the first load; kept after a run

  // Copies the character's block at its passive level (0 or 1); zeros in variant B or without a record.
  static void LoadCharacterStats(int character);

  // Passive level counter of the character; 0 for an id outside the counters.
  static int GetCharacterCounter(int character);
  // Ignored for an id outside the counters.
  static void IncrementCharacterCounter(int character);
  static std::string GetCharacterName(int character);
  static std::string GetCharacterDescription(int character);
  // Variant B: the starting weapon chosen in the menus; otherwise the character's, 79 (none) if unknown.
  static WeaponId GetStartingWeaponId(int character);
  // The recoil profile that ends the character's starting passive; logged and the default profile
  // for a character without one.
  static RecoilProfile GetPassiveTailBlock(int character);

  static float GetMaxHealthBonus() { return active.max_health_bonus; }
  static float GetDamageBonus() { return active.damage_bonus; }
  static float GetPickupRadiusBonus() { return active.pickup_radius_bonus; }
  static float GetAmountFactorBonus() { return active.amount_factor_bonus; }
  static float GetRegenerationBonus() { return active.regeneration_bonus; }
  static float GetClassADamageBonus() { return active.class_a_damage_bonus; }
  static float GetClassBDamageBonus() { return active.class_b_damage_bonus; }
  static float GetClassCDamageBonus() { return active.class_c_damage_bonus; }
  static float GetArmorBonus() { return active.armor_bonus; }
  static float GetCritChanceBonus() { return active.crit_chance_bonus; }
  static int GetLuckBonus() { return active.luck_bonus; }
  static float GetDropMultiplyChanceBonus() { return active.drop_multiply_chance_bonus; }
  static float GetDropValueBonus() { return active.drop_value_bonus; }
  static int GetExtraRerollSkipCount() { return active.extra_reroll_skip_count; }
  static float GetCritDamageBonus() { return active.crit_damage_bonus; }
  static float GetDodgeBonus() { return active.dodge_bonus; }
  static float GetNoHitBonus() { return active.no_hit_bonus; }
  static float GetLifeStealBonus() { return active.life_steal_bonus; }
  static float GetAbilityChargeGainBonus() { return active.ability_charge_gain_bonus; }
  static float GetMoveSpeedBonus() { return active.move_speed_bonus; }
  static float GetNoHitWindowBonus() { return active.no_hit_window_bonus; }
  static int GetExtraAmount() { return active.extra_amount; }
  static bool GetNoMainGroupSpecial() { return active.no_main_group_special; }
  static bool GetSecondStartingWeapon() { return active.second_starting_weapon; }
  static bool GetAltFireLayout() { return active.alt_fire_layout; }
  static bool GetReloadAlternationDamage() { return active.reload_alternation_damage; }
  static bool GetMissingHealthClassADamage() { return active.missing_health_class_a_damage; }
  static float GetRegenerationPerTaggedWeapon() { return active.regeneration_per_tagged_weapon; }
  static float GetDamagePerTaggedWeapon() { return active.damage_per_tagged_weapon; }
  static float GetMaxHealthPerTaggedWeapon() { return active.max_health_per_tagged_weapon; }
  static bool GetShopRaritySwitch() { return active.shop_rarity_switch; }
  static float GetShopPriceFactor() { return active.shop_price_factor; }
  static float GetItemPriceBonus() { return active.item_price_bonus; }
  static float GetSlotPriceFactor() { return active.slot_price_factor; }
  static float GetHealthDrain() { return active.health_drain; }
  static float GetMaxHealthPerTenKills() { return active.max_health_per_ten_kills; }
  static float GetGroup4SignalOnKill() { return active.group4_signal_on_kill; }
  static float GetGroup4SignalOnHurt() { return active.group4_signal_on_hurt; }
  static float GetDamageMultiplier() { return active.damage_multiplier; }
  static float GetMaxHealthMultiplier() { return active.max_health_multiplier; }
  static float GetArmorMultiplier() { return active.armor_multiplier; }
  static bool GetTag1HitChain() { return active.tag1_hit_chain; }
  static float GetMovingDamageBonus() { return active.moving_damage_bonus; }
};

}  // namespace game
