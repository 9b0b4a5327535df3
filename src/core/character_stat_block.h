/*
 * Holds a character's bonuses and switches as a plain value that is copied, compared and loaded as
 * a whole. Every number starts at zero and every switch off, so a block made without data adds no
 * bonus and turns nothing on.
 */
#pragma once
// The selected character's bonuses and switches for a run; the starting-passive table stores one
// block per passive level and the character stat loader copies it whole.
#include "engine/core/field_table.h"

namespace game {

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
  bool no_main_group_special = false;
  bool second_starting_weapon = false;
  bool alt_fire_layout = false;
  bool reload_alternation_damage = false;
  bool missing_health_class_a_damage = false;
  float regeneration_per_tagged_weapon = 0.0f;
  float damage_per_tagged_weapon = 0.0f;
  float max_health_per_tagged_weapon = 0.0f;
  bool shop_rarity_switch = false;
  float shop_price_factor = 0.0f;
  float item_price_bonus = 0.0f;
  float slot_price_factor = 0.0f;
  float health_drain = 0.0f;
  float max_health_per_ten_kills = 0.0f;
  float group4_signal_on_kill = 0.0f;
  float group4_signal_on_hurt = 0.0f;
  // The three multipliers start at 0 like the bonuses, not at 1, so a default block carries a zero
  // factor here.
  float damage_multiplier = 0.0f;
  float max_health_multiplier = 0.0f;
  float armor_multiplier = 0.0f;
  bool tag1_hit_chain = false;
  float moving_damage_bonus = 0.0f;

  // Compares member by member with exact float equality, so values that differ only by rounding
  // count as different; a member added above joins the comparison by itself.
  bool operator==(const CharacterStatBlock&) const = default;

  static const engine::FieldTable<CharacterStatBlock> fields;
};

}  // namespace game
