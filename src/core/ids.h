#pragma once
// The enumerated ids shared by the whole game. Member names beyond the fixed ones come with the
// content; the counts and sentinels below are what the code relies on.

#include "engine/core/enum_info.h"

namespace game {

// Weapon type ids 0..78; 79 is "no weapon".
enum class WeaponId : int { None = 79 };
inline constexpr int kWeaponCount = 79;

// Weapon id + 1; 0 is "none".
enum class WeaponaryKey : int { None = 0 };

// Upgrade ids 0..45; 46 is "none".
enum class WeaponUpgradeId : int {
  Damage = 0,
  ReloadSpeed,
  ReloadAmount,
  DamageBoost,
  Piercing,
  ProjectileSpeed,
  AreaDamage,
  ExtraProjectile,
  FireRate,
  CloseRangeBonus,
  Spread,
  Knockback,
  Magazine,
  Burn,
  Chill,
  Ricochet,
  Homing,
  Companion,
  Overcharge,
  ChargeShot,
  LifeOnHit,
  Splinter,
  LongRangeBonus,
  Stagger,
  Bleed,
  CritChance,
  LastStand,
  Lightweight,
  Frenzy,
  Echo,
  Shock,
  Amplify,
  Burst,
  Vortex,
  Cluster,
  Sweep,
  Orbit,
  Pulse,
  Venom,
  Shatter,
  Chain,
  Volley,
  Tempest,
  Eclipse,
  Nova,
  Apex,
  None = 46
};
inline constexpr int kWeaponUpgradeCount = 46;

// Six rarity tiers, indexing the tier chances of the game manager.
enum class Rarity : int { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Mythic = 5 };
inline constexpr int kRarityCount = 6;

enum class WeaponClass : int {};
enum class WeaponStateValue : int { Locked = 0, Available = 1, Chosen = 2 };

enum class CharacterId : int {};
inline constexpr int kCharacterIdCount = 27;
// The six character kinds that own a progress row each.
enum class CharacterKind : int {};
inline constexpr int kCharacterKindCount = 6;
enum class CharacterItemId : int {};
inline constexpr int kCharacterItemCount = 56;

enum class RunItemId : int {};
inline constexpr int kRunItemCount = 136;

enum class EnemyKind : int {};
inline constexpr int kEnemyKindSlots = 135;

// Game mode, game-mode kind, stage, stage-unlock index and leaderboard index are one number space.
enum class StageId : int {};
inline constexpr int kStageCount = 17;

enum class IconId : int {};
inline constexpr int kIconCount = 39;  // HUD gauge icons 0..38
enum class InventoryItemId : int { None = 0 };
inline constexpr int kInventorySlots = 29;
enum class ConstellationId : int {};
inline constexpr int kConstellationCount = 36;
enum class StatEffectId : int {};

// Unlock ids 0..120; 0 is "none".
enum class UnlockId : int { None = 0 };
inline constexpr int kUnlockCount = 121;
enum class AchievementId : int { None = 0 };
enum class CollectionEntryId : int {};
inline constexpr int kCollectionEntryCount = 372;
enum class MetaUpgradeType : int {};
inline constexpr int kMetaUpgradeCount = 30;

enum class SoundCategory : int {};
inline constexpr int kSoundCategoryCount = 5;

// The keys by which gameplay asks for tutorial rows (key 0: rows that open at their run time).
enum class TutorialKey : int { Timed = 0, FirstKill = 2, AbilityReady = 3, FirstLevelUp = 4, Reload = 5, WeaponGroups = 9,
                               LastWeaponGroup = 10 };

// Member names are the names the weapon level map gives its entries.
ENGINE_ENUM(WeaponUpgradeId, Damage, ReloadSpeed, ReloadAmount, DamageBoost, Piercing, ProjectileSpeed, AreaDamage, ExtraProjectile, FireRate, CloseRangeBonus, Spread, Knockback, Magazine, Burn, Chill, Ricochet, Homing, Companion, Overcharge, ChargeShot, LifeOnHit, Splinter, LongRangeBonus, Stagger, Bleed, CritChance, LastStand, Lightweight, Frenzy, Echo, Shock, Amplify, Burst, Vortex, Cluster, Sweep, Orbit, Pulse, Venom, Shatter, Chain, Volley, Tempest, Eclipse, Nova, Apex, None);

}  // namespace game
