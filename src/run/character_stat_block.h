/*
 * Holds one flat set of numbers and switches that describe what a character brings to a run.
 * CharacterStats keeps one such block as its active block: its loader overwrites that block in one
 * assignment, and its getters each return one member. The block has no logic of its own. The field
 * table at the end gives every member a text name, so a new member needs a default here, an entry
 * in that table and a getter in CharacterStats.
 */
#pragma once
// The selected character's bonuses and switches for a run; the starting-passive table stores one
// block per passive level and the character stat loader copies it whole.
#include "engine/core/field_table.h"

namespace game {

// Every member starts at zero or false, so a default-made block stands for a character without
// bonuses. The loader relies on this: it assigns CharacterStatBlock{} in variant B and when there
// is no passive table. A member with another default would give those runs a bonus nobody set.
struct CharacterStatBlock {
  float max_health_bonus = 0.0f;
  float damage_bonus = 0.0f;
  float pickup_radius_bonus = 0.0f;
  float amount_factor_bonus = 0.0f;
  float regeneration_bonus = 0.0f;
  float class_a_damage_bonus = 0.0f;
  float class_b_damage_bonus = 0.0f;
  float class_c_damage_bonus = 0.0f;
  float armor_bonus = 0.0f;
  float crit_chance_bonus = 0.0f;
  // Whole number, as are extra_reroll_skip_count and extra_amount; the other numeric members are
  // floats. The getters return the same types, so a type changed here must change there too.
  int luck_bonus = 0;
  float drop_multiply_chance_bonus = 0.0f;
  float drop_value_bonus = 0.0f;
  int extra_reroll_skip_count = 0;
  float crit_damage_bonus = 0.0f;
  float dodge_bonus = 0.0f;
  float no_hit_bonus = 0.0f;
  float life_steal_bonus = 0.0f;
  float ability_charge_gain_bonus = 0.0f;
  float move_speed_bonus = 0.0f;
  float no_hit_window_bonus = 0.0f;
  int extra_amount = 0;
  // The switches are plain flags that start as false, so a default block turns none of them on.
  bool no_main_group_special = false;
  bool second_starting_weapon = false;
  bool alt_fire_layout = false;
  bool reload_alternation_damage = false;
  bool missing_health_class_a_damage = false;
  float regeneration_per_tagged_weapon = 0.0f;
  float damage_per_tagged_weapon = 0.0f;
  float max_health_per_tagged_weapon = 0.0f;
  bool shop_rarity_switch = false;
  // Starts at 0 and not at 1, although it is called a factor. Code that multiplied a price of 20
  // by the default would get 0, so a reader has to treat 0 as its own case.
  float shop_price_factor = 0.0f;
  float item_price_bonus = 0.0f;
  float slot_price_factor = 0.0f;
  float health_drain = 0.0f;
  float max_health_per_ten_kills = 0.0f;
  float group4_signal_on_kill = 0.0f;
  float group4_signal_on_hurt = 0.0f;
  // This and the two multipliers after it also default to 0, which means not set; it is not a
  // neutral 1.
  float damage_multiplier = 0.0f;
  float max_health_multiplier = 0.0f;
  float armor_multiplier = 0.0f;
  bool tag1_hit_chain = false;
  float moving_damage_bonus = 0.0f;

  // Compares all members in order of declaration, and a new member joins in by itself. Floats are
  // compared exactly, with no tolerance, so two blocks whose values differ only by rounding are
  // unequal.
  bool operator==(const CharacterStatBlock&) const = default;

  // Pairs each member's name with a pointer to it. The table must stay below the members, since
  // the initializer of a static member sees only what the class has declared so far. Being static,
  // it adds nothing to the size of a block and takes no part in copies or comparisons.
  static inline const engine::FieldTable<CharacterStatBlock> fields{
      {"max_health_bonus", &CharacterStatBlock::max_health_bonus},
      {"damage_bonus", &CharacterStatBlock::damage_bonus},
      {"pickup_radius_bonus", &CharacterStatBlock::pickup_radius_bonus},
      {"amount_factor_bonus", &CharacterStatBlock::amount_factor_bonus},
      {"regeneration_bonus", &CharacterStatBlock::regeneration_bonus},
      {"class_a_damage_bonus", &CharacterStatBlock::class_a_damage_bonus},
      {"class_b_damage_bonus", &CharacterStatBlock::class_b_damage_bonus},
      {"class_c_damage_bonus", &CharacterStatBlock::class_c_damage_bonus},
      {"armor_bonus", &CharacterStatBlock::armor_bonus},
      {"crit_chance_bonus", &CharacterStatBlock::crit_chance_bonus},
      {"luck_bonus", &CharacterStatBlock::luck_bonus},
      {"drop_multiply_chance_bonus", &CharacterStatBlock::drop_multiply_chance_bonus},
      {"drop_value_bonus", &CharacterStatBlock::drop_value_bonus},
      {"extra_reroll_skip_count", &CharacterStatBlock::extra_reroll_skip_count},
      {"crit_damage_bonus", &CharacterStatBlock::crit_damage_bonus},
      {"dodge_bonus", &CharacterStatBlock::dodge_bonus},
      {"no_hit_bonus", &CharacterStatBlock::no_hit_bonus},
      {"life_steal_bonus", &CharacterStatBlock::life_steal_bonus},
      {"ability_charge_gain_bonus", &CharacterStatBlock::ability_charge_gain_bonus},
      {"move_speed_bonus", &CharacterStatBlock::move_speed_bonus},
      {"no_hit_window_bonus", &CharacterStatBlock::no_hit_window_bonus},
      {"extra_amount", &CharacterStatBlock::extra_amount},
      {"no_main_group_special", &CharacterStatBlock::no_main_group_special},
      {"second_starting_weapon", &CharacterStatBlock::second_starting_weapon},
      {"alt_fire_layout", &CharacterStatBlock::alt_fire_layout},
      {"reload_alternation_damage", &CharacterStatBlock::reload_alternation_damage},
      {"missing_health_class_a_damage", &CharacterStatBlock::missing_health_class_a_damage},
      {"regeneration_per_tagged_weapon", &CharacterStatBlock::regeneration_per_tagged_weapon},
      {"damage_per_tagged_weapon", &CharacterStatBlock::damage_per_tagged_weapon},
      {"max_health_per_tagged_weapon", &CharacterStatBlock::max_health_per_tagged_weapon},
      {"shop_rarity_switch", &CharacterStatBlock::shop_rarity_switch},
      {"shop_price_factor", &CharacterStatBlock::shop_price_factor},
      {"item_price_bonus", &CharacterStatBlock::item_price_bonus},
      {"slot_price_factor", &CharacterStatBlock::slot_price_factor},
      {"health_drain", &CharacterStatBlock::health_drain},
      {"max_health_per_ten_kills", &CharacterStatBlock::max_health_per_ten_kills},
      {"group4_signal_on_kill", &CharacterStatBlock::group4_signal_on_kill},
      {"group4_signal_on_hurt", &CharacterStatBlock::group4_signal_on_hurt},
      {"damage_multiplier", &CharacterStatBlock::damage_multiplier},
      {"max_health_multiplier", &CharacterStatBlock::max_health_multiplier},
      {"armor_multiplier", &CharacterStatBlock::armor_multiplier},
      {"tag1_hit_chain", &CharacterStatBlock::tag1_hit_chain},
      {"moving_damage_bonus", &CharacterStatBlock::moving_damage_bonus}};
};

}  // namespace game
