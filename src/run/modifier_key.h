#pragma once
// The stat keys of modifier records (0..202, 0 = none). Keys without a name here are used as
// ModifierKey{n}; their readers say what each one does.
#include "engine/core/enum_info.h"

namespace game {

inline constexpr int kModifierKeyCount = 203;

enum class ModifierKey : int {
  None = 0,
  MaxHealth = 2,
  Damage = 3,
  ExperienceGain = 7,
  Cooldown = 10,
  CritChance = 13,
  Amount = 14,
  CritDamage = 23,
  ClassDamageA = 34,
  ClassDamageB = 35,
  ClassDamageC = 36,
  Armour = 43,
  Dodge = 45,
  EvenRarity = 50,
  NoHitStreak = 65,
  ScoreGain = 71,
  Regeneration = 73,  // every run starts with a record of it scaled by scale id 22
  GrowthInterval = 92,
  PickupRadius = 97,
  Amplify = 101,
  PlayerVisual = 126,  // the first record switches on a player visual and a HUD icon
  ExtraRollChance = 166,
  KeepRunModifiers = 190,
};
// Member names for the debug list; a key without a member reads as its number.
ENGINE_ENUM(ModifierKey, None, MaxHealth, Damage, ExperienceGain, Cooldown, CritChance, Amount, CritDamage, ClassDamageA,
            ClassDamageB, ClassDamageC, Armour, Dodge, EvenRarity, NoHitStreak, ScoreGain, Regeneration,
            GrowthInterval, PickupRadius, Amplify, PlayerVisual, ExtraRollChance, KeepRunModifiers);

// True for 0..202.
constexpr bool IsValidModifierKey(int key) { return key >= 0 && key < kModifierKeyCount; }

}  // namespace game
