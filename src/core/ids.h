#pragma once
// The enumerated ids shared by the whole game. Member names beyond the fixed ones come with the
// content; the counts and sentinels below are what the code relies on.

#include "engine/core/enum_info.h"

namespace game {

// Weapon type ids 0..78; 79 is "no weapon".
enum class WeaponId : int { None = 79 };
inline constexpr int kWeaponCount = 79;
// The weapon type ids that the code tests, named for the weapon-kind class that plays each
// (src/weapons/weapon_kind_map.h).
inline constexpr int kWeaponLevelBoost = 0;
inline constexpr int kWeaponStickyBomb = 2;  // keeps spending ammo under infinite ammo; no reload loop
inline constexpr int kWeaponTintedShot = 3;
inline constexpr int kWeaponSeeker = 9;  // two extra projectiles, its own reload loop and upgrade texts
inline constexpr int kWeaponDoubleBoost = 10;
inline constexpr int kWeaponPelletDoubling = 11;
inline constexpr int kWeaponLowHealthGuard = 12;
inline constexpr int kWeaponCritDamageBoost = 13;
inline constexpr int kWeaponStream = 15;
inline constexpr int kWeaponEffectStrike = 16;  // a health pickup lends it its level-4 upgrade
inline constexpr int kWeaponOrbitBlade = 18;
inline constexpr int kWeaponWideBeam = 22;
inline constexpr int kWeaponSegmentBeam = 24;
inline constexpr int kWeaponChainStrike = 26;
inline constexpr int kWeaponSwing = 27;  // one of the two weapons that hurt the survival stage's finale
inline constexpr int kWeaponReturningThrow = 29;
inline constexpr int kWeaponReactiveEffect = 33;  // its form flag, kept across loadouts, is the revive it grants

inline constexpr int kWeaponAura = 35;
inline constexpr int kWeaponShieldPulse = 37;
inline constexpr int kWeaponDiscThrow = 38;
inline constexpr int kWeaponSpinningVisual = 39;
inline constexpr int kWeaponRandomMode = 41;
inline constexpr int kWeaponStackingStrike = 42;
inline constexpr int kWeaponEvolvingStrike = 43;
inline constexpr int kWeaponChainSweep = 44;
inline constexpr int kWeaponStickyThrow = 47;
inline constexpr int kWeaponBurst = 48;
inline constexpr int kWeaponLandingStrike = 49;
inline constexpr int kWeaponStompZone = 52;
inline constexpr int kWeaponPickupOrb = 54;
inline constexpr int kWeaponThrownZone = 55;
inline constexpr int kWeaponDecoySummon = 56;
inline constexpr int kWeaponBeamSweep = 57;
inline constexpr int kWeaponSwingShot = 58;
inline constexpr int kWeaponSlamAnimation = 59;
inline constexpr int kWeaponLevelScaledBonus = 63;
inline constexpr int kWeaponScaledBoost = 65;
inline constexpr int kWeaponHeldVariantShot = 67;
inline constexpr int kWeaponJointBeam = 73;
// the other weapon that hurts the survival stage's finale; each one held widens the target beam
inline constexpr int kWeaponChargingBeam = 74;
inline constexpr int kWeaponCyclingProjectile = 75;  // its own fire tail sound
// The weapon type ids that the framework's per-type switches test (fire and impact sounds, shot
// visuals, evolution stages, flashing hits), named for their class as those above.
inline constexpr int kWeaponHitBoost = 1;
inline constexpr int kWeaponLoopedLaserLine = 4;  // a laser line whose loop sound plays while it fires
inline constexpr int kWeaponFanVariant = 5;
inline constexpr int kWeaponHitStack = 6;
inline constexpr int kWeaponSpinUp = 7;
inline constexpr int kWeaponScatterVariantFire = 8;  // a variant-fire weapon whose shots scatter a little
inline constexpr int kWeaponWideHitBoost = 14;
inline constexpr int kWeaponShotLaserLine = 17;  // a laser line with a fire sound per shot
inline constexpr int kWeaponCompanion = 21;
inline constexpr int kWeaponFetch = 23;
inline constexpr int kWeaponSlam = 25;
inline constexpr int kWeaponZoneGrenade = 28;
inline constexpr int kWeaponVolley = 30;
inline constexpr int kWeaponChargedShot = 32;
inline constexpr int kWeaponCritStrike = 34;
inline constexpr int kWeaponPointerBeam = 36;
inline constexpr int kWeaponChainBeam = 40;
inline constexpr int kWeaponMultiStream = 45;
inline constexpr int kWeaponFallingStrike = 46;
inline constexpr int kWeaponImpactVariantFire = 50;  // a variant-fire weapon with its own impact sound
inline constexpr int kWeaponBeam = 51;
inline constexpr int kWeaponRehitShot = 60;  // its shots strike an enemy struck before harder
inline constexpr int kWeaponSpreadShot = 61;
inline constexpr int kWeaponVariantShot = 66;
inline constexpr int kWeaponShieldFed = 68;
inline constexpr int kWeaponBonusShot = 72;
inline constexpr int kWeaponTargetBeam = 76;
// Weapons whose pools hold the shots of a projectile kind of their own.
inline constexpr int kWeaponTriggerShot = 71;
inline constexpr int kWeaponCloseHitBuff = 77;

// Weapons whose shots are projectile kinds of their own.
inline constexpr int kWeaponEffectShot = 70;  // its shots ease to a stop and hang until their life ends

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

// What the code does with the upgrade indices it tests (the member names above are the keys of the
// weapon level map, not descriptions). Each counts per weapon; most act as soon as the count is
// above 0.
inline constexpr int kUpgradeDamage = 0;  // more damage per count
inline constexpr int kUpgradeCooldown = 1;  // shorter cooldown per count
inline constexpr int kUpgradeCritChance = 3;  // more critical chance per count
inline constexpr int kUpgradeCritDamage = 4;  // more critical damage per count
inline constexpr int kUpgradeProjectileSpeed = 5;  // faster projectiles per count
inline constexpr int kUpgradeBlast = 6;  // a blast where a shot lands; the count widens it
inline constexpr int kUpgradeBounce = 7;  // shots bounce or chain on to further targets
inline constexpr int kUpgradePierce = 8;  // shots pass through what they hit
inline constexpr int kUpgradeCloseRange = 9;  // more damage up close
inline constexpr int kUpgradeEffectDuration = 10;  // longer timed effects per count
inline constexpr int kUpgradeReach = 11;  // longer reach per count
inline constexpr int kUpgradeImmobilise = 12;  // hits immobilise
inline constexpr int kUpgradeDamageOverTime = 13;  // hits deal damage over time
// More damage on every hit (the player's big-target bonus gives it against big targets).
inline constexpr int kUpgradeExtraHitDamage = 14;
inline constexpr int kUpgradeContinuousFire = 15;  // the weapon fires every frame, its ammo spent per second
inline constexpr int kUpgradeKillExplosion = 16;  // a kill sets off an explosion
inline constexpr int kUpgradeImpactBurst = 17;  // a shot bursts where it lands
inline constexpr int kUpgradeHoming = 18;  // shots seek targets
inline constexpr int kUpgradeSustainedFire = 19;  // holding fire builds up the sustained-fire time
inline constexpr int kUpgradeHealOnHit = 20;  // hits heal the player
inline constexpr int kUpgradeLongRange = 22;  // more damage far away
inline constexpr int kUpgradeKnockback = 23;  // hits knock back
inline constexpr int kUpgradeSlow = 24;  // hits slow
inline constexpr int kUpgradeVulnerable = 25;  // hits make enemies vulnerable
inline constexpr int kUpgradeLowHealthFireRate = 26;  // faster fire while the player's health is low
inline constexpr int kUpgradeWeaken = 27;  // hits weaken enemies
// The weapon's own level effect, applied again at each level change.
inline constexpr int kUpgradeLevelEffect = 29;
inline constexpr int kUpgradeMark = 30;  // hits mark enemies
inline constexpr int kUpgradeSpreadOnDeath = 31;  // hit enemies spread damage when they die
inline constexpr int kUpgradeFireRate = 32;  // a higher fire rate per count
inline constexpr int kUpgradeGridColumns = 33;  // more columns of shots per count
inline constexpr int kUpgradeGridRows = 34;  // more rows of shots per count
inline constexpr int kUpgradeLifeStealOnKill = 35;  // kills heal the player
inline constexpr int kUpgradeBursts = 36;  // hits arm bursts on enemies
inline constexpr int kUpgradeWeakSpotDamage = 37;  // more damage on weak spots
inline constexpr int kUpgradeKillScore = 39;  // each kill raises the weapon's kill score
inline constexpr int kUpgradeChill = 40;  // hits chill enemies
inline constexpr int kUpgradeLingeringDamage = 42;  // hits leave lingering damage on enemies
inline constexpr int kUpgradeTag = 43;  // hits tag enemies
inline constexpr int kUpgradeExpose = 44;  // hits expose enemies
inline constexpr int kUpgradeFlee = 45;  // hits make enemies flee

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
// The character kinds that the code tests, named for their starting passives.
inline constexpr int kCharacterHealthy = 0;  // maximum health, then regeneration
inline constexpr int kCharacterArmoured = 1;  // damage, then armour; its own hurt and death sounds
inline constexpr int kCharacterCollector = 2;  // pickup radius, then critical chance
enum class CharacterItemId : int {};
inline constexpr int kCharacterItemCount = 56;

enum class RunItemId : int {};
inline constexpr int kRunItemCount = 136;
// The run items that the code tests, named for the skill their record gives.
inline constexpr int kRunItemSummonSkill = 53;  // taken by character 2 with character item 46: an unlock
inline constexpr int kRunItemGroundSlamSkill = 103;  // its gauge shows while the kill streak is past 200

enum class EnemyKind : int {};
inline constexpr int kEnemyKindSlots = 135;
// The enemy kinds that the code tests, named for what the game makes of them or for the class
// that plays them.
inline constexpr int kEnemyNoKind = 0;  // shootable level objects that are no enemy: health points, guardians, grips
inline constexpr int kEnemyProjectileDropper = 5;
inline constexpr int kEnemyChaseBoss = 8;  // the pursuer of the chase levels
inline constexpr int kEnemyPartBoss = 10;  // the boss of many parts, the game manager's boss group
inline constexpr int kEnemySoundedCharger = 16;  // plays its own spawn sound and charge-end sound
inline constexpr int kEnemyBeamBoss = 19;  // the beam boss of its own level
inline constexpr int kEnemyHeraldBeamBrute = 31;  // arrives with its own sound, on its spawn point
inline constexpr int kEnemyMinionSpawner = 32;
inline constexpr int kEnemyBurstingExploder = 33;  // bursts when it dies, as well as by its fuse
inline constexpr int kEnemyNest = 34;  // settles on a nest point; arrives with its own sound
inline constexpr int kEnemyHeraldGunner = 35;  // arrives with its own sound in the first 14 minutes
inline constexpr int kEnemyWindUpMelee = 36;
inline constexpr int kEnemyDormantChaser = 37;
inline constexpr int kEnemyStrikeMelee = 41;
inline constexpr int kEnemyCharger = 46;
inline constexpr int kEnemyPairedStriker = 47;  // spawns two at a time
inline constexpr int kEnemyFinale = 50;  // the survival stage's last enemy: its death clears the stage
inline constexpr int kEnemyOrbitBeam = 51;
inline constexpr int kEnemySweepingBeam = 52;
inline constexpr int kEnemyGate = 53;
inline constexpr int kEnemyHazardCaster = 55;
inline constexpr int kEnemyGateMinion = 57;
inline constexpr int kEnemySummonedStriker = 58;  // the teleporting summoner's ring of strikers
inline constexpr int kEnemyHeraldLeaper = 62;  // arrives with its own sound in the first 28 minutes
inline constexpr int kEnemyBeamBrute = 68;
inline constexpr int kEnemyVolleyTurret = 70;
inline constexpr int kEnemyChargeSlamLauncher = 79;
inline constexpr int kEnemyFrontShielded = 85;  // refuses hits from the front unless shields are pierced
inline constexpr int kEnemyWebSpider = 89;
inline constexpr int kEnemyWebDormantChaser = 92;  // the dormant chaser of the web spiders' kinds
inline constexpr int kEnemyExploder = 94;
inline constexpr int kEnemyPointSpawned = 95;  // spawns on its spawn point itself, not scattered about it
inline constexpr int kEnemyTrackedNonBoss = 104;  // leaves the minimap when it dies, as bosses do
inline constexpr int kEnemyFinalBoss = 105;  // the warp-and-clone boss of the boss-objective stage
inline constexpr int kEnemyFinalBossClone = 106;  // the copies it shields itself behind
inline constexpr int kEnemyProtectorAura = 130;
// The enemy kinds of the per-kind sounds, death effects, health gauges and drops, named for the
// family or the class that plays them (kinds without a build of their own are named for their
// family and their speed row).
inline constexpr int kEnemyBasicChaser = 1;  // the basic kinds, 1 to 4: their own contact and death sounds
inline constexpr int kEnemyBasicChargeSlam = 2;
inline constexpr int kEnemyBasicGunner = 3;
inline constexpr int kEnemyBasicStrikeMelee = 4;
inline constexpr int kEnemyShellSprinter = 6;  // the shell kinds: 6, 7, 13 and 15 share contact and death sounds
inline constexpr int kEnemyShellCrawler = 7;  // 6 and 7 also share a hit sound and a death effect
inline constexpr int kEnemyLesserBeamBrute = 9;  // the plain-contact kinds: 9, 11, 12, 22 to 24, 26 to 30
inline constexpr int kEnemyLesserLeaper = 11;
inline constexpr int kEnemyLesserChargeSlamLauncher = 12;
inline constexpr int kEnemyShellRunner = 13;
inline constexpr int kEnemyHoveringShooter = 14;  // airborne, as the droppers 5 and 25
inline constexpr int kEnemyShellWalker = 15;
inline constexpr int kEnemyGroupOfFive = 22;  // the group kinds: each spawns as a group of its size
inline constexpr int kEnemyGroupOfTen = 23;
inline constexpr int kEnemyGroupOfTwenty = 24;
inline constexpr int kEnemyRoamingDropper = 25;
inline constexpr int kEnemyPlainSprinter = 26;
inline constexpr int kEnemyLesserDormantChaser = 27;
inline constexpr int kEnemyPlainCrawler = 28;
inline constexpr int kEnemyLesserExploder = 29;
inline constexpr int kEnemyLesserSprayer = 30;
inline constexpr int kEnemyArenaExploder = 38;  // with the arena leaper 39, one of the kinds of the rich drops
inline constexpr int kEnemyArenaLeaper = 39;
inline constexpr int kEnemyChannelled = 42;
inline constexpr int kEnemyHeavyWalker = 43;
inline constexpr int kEnemyCorridorChaser = 44;  // one of the corridor's timed chasers
inline constexpr int kEnemyCorridorChargeSlam = 45;
inline constexpr int kEnemyNestBrood = 49;  // what the nest brings out; its health gauge always shows
inline constexpr int kEnemyTeleportSummoner = 54;
inline constexpr int kEnemyGuardianPoint = 56;
inline constexpr int kEnemySummonedBrawler = 59;  // what the minion spawners bring out
inline constexpr int kEnemyGaugedExploder = 65;  // its health gauge shows in its first 17 minutes
inline constexpr int kEnemyEmergingTurret = 71;
inline constexpr int kEnemyGaugedProtectorAura = 73;  // its health gauge shows in its first 23 minutes
inline constexpr int kEnemyHazardEmitter = 98;
// The third arena's late arrival that its delayed spawner places: a leaper of the stage's table.
inline constexpr int kEnemyDelayedLeaper = 82;

// Game mode, game-mode kind, stage, stage-unlock index and leaderboard index are one number space.
enum class StageId : int {};
inline constexpr int kStageCount = 17;
// The game-mode kind in which a spawner nest gives its enemy a mode value of its own.
inline constexpr StageId kNestModeKind{15};
// The harder track mode, which plays the track level of mode 4: its beam boss summons faster.
inline constexpr int kModeHarderTrack = 7;

enum class IconId : int {};
inline constexpr int kIconCount = 53;  // HUD gauge icons 0..52
enum class InventoryItemId : int { None = 0 };
inline constexpr int kInventorySlots = 29;
enum class ConstellationId : int {};
inline constexpr int kConstellationCount = 36;
// The constellations that the code tests, named for the rule each brings into the run.
inline constexpr int kConstellationFullGroups = 1;  // full weapon groups, shop slots offer weapons
inline constexpr int kConstellationOneHitPoint = 3;  // the player's maximum health is 1
// No kind-1 weapons and a restart at level 1: the fire buttons fire groups 2 and 3.
inline constexpr int kConstellationNoHandWeapons = 8;
inline constexpr int kConstellationUpgradeOffers = 9;  // the shop offers upgrades in place of weapons
inline constexpr int kConstellationCountdown = 11;  // the run counts down on the HUD
inline constexpr int kConstellationBurstHit = 13;  // bursts hit near the player; plain tracers; no status upgrades
inline constexpr int kConstellationStreakCap = 15;  // the no-hit streak bonus has its own cap
inline constexpr int kConstellationOneWeaponPerKind = 17;
inline constexpr int kConstellationEvenShop = 18;  // even rarities, fixed prices, free rerolls
inline constexpr int kConstellationAltFireLayout = 19;  // groups 0 and 1 answer separate fire buttons
inline constexpr int kConstellationStrongerEnemies = 20;
inline constexpr int kConstellationNoHealing = 21;
inline constexpr int kConstellationLoopingStages = 23;  // the stage list starts over after its last stage
inline constexpr int kConstellationHazardStrikes = 24;  // kills may call a hazard strike
inline constexpr int kConstellationWeaponRerolls = 25;  // weapons are re-rolled every so often
inline constexpr int kConstellationSharedEffects = 26;  // level-4 weapons share one effect
inline constexpr int kConstellationNoRegeneration = 34;
// The constellations the developer showcase switches on at its start.
inline constexpr ConstellationId kShowcaseConstellations[] = {ConstellationId{18}, ConstellationId{23},
                                                              ConstellationId{35}};
enum class StatEffectId : int {};

// Unlock ids 0..120; 0 is "none".
enum class UnlockId : int { None = 0 };
inline constexpr int kUnlockCount = 121;
// The unlock ids that the code grants or tests by its own rule, named for what earns or opens them.
inline constexpr UnlockId kUnlockPairedKindsKilled{6};  // enemy kinds 46 and 94 both killed at least once
inline constexpr UnlockId kUnlockDotOnImmobilised{8};  // damage over time set on an immobilised enemy
inline constexpr UnlockId kUnlockKind89Killed{10};  // an enemy of kind 89 killed
inline constexpr UnlockId kUnlockTopRarityItem{11};  // a new item of the top rarity taken
inline constexpr UnlockId kUnlockHighArmour{15};  // 90 % armour reached with character 1
inline constexpr UnlockId kUnlockThreeSealsLit{20};  // three seals of a stage's seal objective lit
inline constexpr UnlockId kUnlockEveryRarity{23};  // an item of every rarity taken
// Twenty minutes of a run with character 0, constellation 8 and weapon 16.
inline constexpr UnlockId kUnlockLongRunStartWeapon{31};
// The kind-105 boss killed in a run that armed this unlock.
inline constexpr UnlockId kUnlockArmedFinalBoss{33};
// A stage cleared at level 0 with the extra lives option on.
inline constexpr UnlockId kUnlockStageAtLevelZero{35};
// Ten minutes at low health with character 2 and constellation 21.
inline constexpr UnlockId kUnlockLowHealthTenMinutes{40};
// A run with character 1, constellation 17 and weapon 39 that took five health pickups.
inline constexpr UnlockId kUnlockHealthPickupRun{44};
inline constexpr UnlockId kUnlockExtraStages{46};  // opens stages 9 and 11 in variant B
inline constexpr UnlockId kUnlockAllStages{75};  // every stage unlocked or completed
inline constexpr UnlockId kUnlockExtraClockMinute{78};  // a minute on the arena spawner's extra clock
// The last beacon of a delivery objective placed in the spawner's final five seconds (2095 to 2100 s).
inline constexpr UnlockId kUnlockLateDelivery{117};
inline constexpr UnlockId kUnlockFinalBossKilled{82};  // the kind-105 boss killed; opens the stat shop's extended tier
inline constexpr UnlockId kUnlockInvulnerableHeals{84};  // enough protected heals in one run
// Item 53 taken by character 2 holding character item 46.
inline constexpr UnlockId kUnlockItemPairCharacter2{110};
// A run with character 0 holding item 50 and inventory item 43.
inline constexpr UnlockId kUnlockItemPairCharacter0{111};
// Enough knockbacks in one run with character 1 and constellation 26.
inline constexpr UnlockId kUnlockKnockbackCount{112};
inline constexpr UnlockId kUnlockKind52Killed{113};  // an enemy of kind 52 killed
inline constexpr UnlockId kUnlockDiscoveredKinds{114};  // enough enemy kinds discovered
// A run under constellations 1, 20 and 26 together.
inline constexpr UnlockId kUnlockThreeConstellations{115};
inline constexpr UnlockId kUnlockWeaponsOwned{116};  // a first kill with enough different weapons
// Two kind-85 kills within ten seconds in game mode 9.
inline constexpr UnlockId kUnlockQuickKind85Kills{120};
// A new record of weapons held at once with the lingering-damage upgrade (the profile keeps it).
inline constexpr UnlockId kUnlockLingeringWeaponsHeld{83};
// The unlock groups (the unlock conditions, UnlockRegistry::CheckGroup) that the code checks or
// grants, named for the count or event that the group's unlocks read.
inline constexpr int kUnlockGroupHealthPickups = 1;  // health pickups of variant-B runs
inline constexpr int kUnlockGroupShopChests = 2;  // most shop chests opened in one run
inline constexpr int kUnlockGroupBossKills = 3;  // lifetime boss kills
inline constexpr int kUnlockGroupRunBossKills = 4;  // most boss kills in one run
inline constexpr int kUnlockGroupLifetimeKills = 5;  // variant-B lifetime kills
inline constexpr int kUnlockGroupBestStreak = 21;  // best kill streak
inline constexpr int kUnlockGroupCappedStreak = 22;  // best kill streak under the streak-cap constellation
inline constexpr int kUnlockGroupNearlyFullRun = 24;  // a run that ended in its last five minutes
inline constexpr int kUnlockGroupTenFirstWeaponCopies = 35;  // ten copies of the first weapon
inline constexpr int kUnlockGroupKind31HazardKill = 37;  // kind 31 killed under the hazard-strike constellation
inline constexpr int kUnlockGroupLoopingMinutes = 38;  // best minutes under the looping-stages constellation
inline constexpr int kUnlockGroupStage11 = 39;  // stage 11 unlocked
inline constexpr int kUnlockGroupStage10 = 40;  // stage 10 unlocked, or the extra stages
inline constexpr int kUnlockGroupStage9 = 65;  // stage 9 unlocked
inline constexpr int kUnlockGroupFullGroupsRun = 70;  // a stage cleared under the full-groups constellation
inline constexpr int kUnlockGroupExtraClockMinute = 71;  // a minute on the arena spawner's extra clock
inline constexpr int kUnlockGroupBossesExecuted = 73;  // best count of bosses executed by the ability
inline constexpr int kUnlockGroupUpgradeRerollRun = 74;  // a stage cleared under constellations 9 and 25
inline constexpr int kUnlockGroupClassFourWeapons = 76;  // class-4 weapons seen
inline constexpr int kUnlockGroupEliteKills = 77;  // elite kills
inline constexpr int kUnlockGroupRunHealing = 78;  // most health healed in one run
inline constexpr int kUnlockGroupCollection = 79;  // collection entries discovered
inline constexpr int kUnlockGroupWeaponKillScore = 80;  // best kill score of one weapon
inline constexpr int kUnlockGroupQuickBossKills = 81;  // bosses killed soon after they spawned
enum class AchievementId : int { None = 0 };
// The achievement ids that the code grants or tests, named for what earns them.
inline constexpr AchievementId kAchievementStreak200{2};  // a kill streak of 200
inline constexpr AchievementId kAchievementStreak400{3};  // a kill streak of 400
inline constexpr AchievementId kAchievementStreak800{4};  // a kill streak of 800
inline constexpr AchievementId kAchievementStreak1000{5};  // a kill streak of 1000
inline constexpr AchievementId kAchievementStreak1500{6};  // a kill streak of 1500
inline constexpr AchievementId kAchievementKills1000{18};  // 1000 lifetime kills
inline constexpr AchievementId kAchievementKills5000{19};  // 5000 lifetime kills
inline constexpr AchievementId kAchievementKills10000{20};  // 10000 lifetime kills
inline constexpr AchievementId kAchievementKills25000{21};  // 25000 lifetime kills
inline constexpr AchievementId kAchievementKills50000{22};  // 50000 lifetime kills
inline constexpr AchievementId kAchievementRunGold2000{23};  // 2000 gold collected in a run
inline constexpr AchievementId kAchievementRunGold3000{24};  // 3000 gold collected in a run
inline constexpr AchievementId kAchievementHealed10000{25};  // 10000 health healed over all runs
inline constexpr AchievementId kAchievementCollection50{40};  // 50 collection entries discovered
inline constexpr AchievementId kAchievementSixHandWeapons{43};  // six hand weapons held at once
inline constexpr AchievementId kAchievementMultiKillHits100{44};  // 100 hits that killed more than one enemy
inline constexpr AchievementId kAchievementCriticalHits5000{45};  // 5000 critical hits
inline constexpr AchievementId kAchievementSurvived5Minutes{47};  // five minutes survived in a run
inline constexpr AchievementId kAchievementSurvived10Minutes{48};  // ten minutes survived in a run
inline constexpr AchievementId kAchievementSurvived15Minutes{49};  // fifteen minutes survived in a run
// Ten characters that each lasted fifteen minutes.
inline constexpr AchievementId kAchievementTenCharactersQuarterHour{50};
// Ten characters that each lasted thirty minutes.
inline constexpr AchievementId kAchievementTenCharactersHalfHour{51};
// Twenty kills with one use of the special ability.
inline constexpr AchievementId kAchievementAbilityKills20{52};
inline constexpr AchievementId kAchievementCollection75{56};  // 75 collection entries discovered
// The shop left with every weapon group full and more than five items.
inline constexpr AchievementId kAchievementFullLoadout{74};
inline constexpr AchievementId kAchievementCollection100{75};  // 100 collection entries discovered
// A stage completed without ever holding a second weapon.
inline constexpr AchievementId kAchievementSingleWeaponRun{87};
inline constexpr AchievementId kAchievementStreak2000{93};  // a kill streak of 2000
inline constexpr AchievementId kAchievementTenHandWeapons{94};  // ten hand weapons held at once
inline constexpr AchievementId kAchievementFastMode3{95};  // game mode 3 cleared within four minutes
inline constexpr AchievementId kAchievementFastMode4{96};  // game mode 4 cleared within five minutes
// Game mode 4 or 7 cleared without self-inflicted damage.
inline constexpr AchievementId kAchievementNoSelfDamage{98};
inline constexpr AchievementId kAchievementWeakSpotStreak15{99};  // fifteen weak-spot hits in a row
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


// Stat keys of modifier records (ModifierKey values) that the code reads or writes by number. A key
// read as a switch turns its behaviour on while a record of it is in force; one read as a value
// feeds the stat named here.
// Level-ups a newly granted weapon brings, each offering upgrades of it.
inline constexpr int kModBonusWeaponLevels = 1;
inline constexpr int kModMaxHealth = 2;  // maximum health
inline constexpr int kModDamage = 3;  // damage dealt, in percent
inline constexpr int kModDamageTaken = 4;  // damage the player takes
inline constexpr int kModExperienceGain = 7;  // experience per pickup
// Spawn triggers call up random pooled kinds instead of their own.
inline constexpr int kModRandomSpawnKinds = 9;
inline constexpr int kModCooldown = 10;  // weapon fire interval and reload time
inline constexpr int kModWeaponEffectDuration = 11;  // duration of a weapon's timed effects
inline constexpr int kModStreakWindow = 12;  // seconds the no-hit streak survives without a kill
inline constexpr int kModCritChance = 13;  // critical chance, in percent
inline constexpr int kModAmount = 14;  // projectiles per shot
inline constexpr int kModDotDamage = 15;  // damage per tick of damage over time
inline constexpr int kModEnemySlow = 16;  // enemy movement slowed, in percent
inline constexpr int kModExtraLevelChance = 17;  // chance in percent that a level-up grants a bonus level
inline constexpr int kModHealthDrain = 18;  // percent of health the player loses over time
inline constexpr int kModAbilityHeal = 20;  // heal when the wind-wall ability is used, of maximum health
inline constexpr int kModStreakDamage = 21;  // damage added per no-hit streak step, in percent
inline constexpr int kModCritDamage = 23;  // critical damage, in percent
// One weapon of each kind: the shop holds back the rest of a held kind, the random loadout repeats
// the first hand weapon.
inline constexpr int kModOneWeaponPerKind = 24;
inline constexpr int kModDoubleSpawnChance = 25;  // chance that a spawn trigger spawns twice (0..1)
inline constexpr int kModAutoBuy = 26;  // the shop and level-up choices run without pausing the game
inline constexpr int kModAdmitGroup0 = 27;  // group-0 weapons are offered whenever group 0 has room
inline constexpr int kModBaseClassesOnly = 28;  // level-ups offer only weapons without a higher class
inline constexpr int kModAltFireLayout = 29;  // weapon groups 0 and 1 answer separate fire buttons
inline constexpr int kModExtraDamageTaken = 30;  // flat damage added to every hit on the player, past defence
// Chance in percent that a weak-spot hit kills outright; any value makes every weapon hit a
// weak-spot hit.
inline constexpr int kModExecuteChance = 32;
inline constexpr int kModGroupKillDrops = 33;  // experience drops of a group kill
inline constexpr int kModClassDamageA = 34;  // damage bonus of weapon groups 0 and 1
inline constexpr int kModClassDamageB = 35;  // damage bonus of weapon groups 2 and 3
inline constexpr int kModClassDamageC = 36;  // damage bonus of weapon group 4
inline constexpr int kModMoveSpeed = 37;  // movement speed, in percent
inline constexpr int kModLifeSteal = 38;  // life steal, in percent
inline constexpr int kModLuck = 39;  // luck points
inline constexpr int kModShopPrice = 40;  // run shop prices
inline constexpr int kModNoStreakGain = 41;  // kills no longer grow the no-hit streak
inline constexpr int kModEffectDuration = 42;  // duration of the player's timed effects
inline constexpr int kModArmour = 43;  // armour
inline constexpr int kModPulseAbility = 44;  // the special ability is the enemy pulse
inline constexpr int kModDodge = 45;  // dodge chance
inline constexpr int kModClassBonusRedirect = 46;  // the weapon-class damage bonuses trade places
inline constexpr int kModNoAmbushes = 47;  // the levels' ambush spawners stay silent for the scene
inline constexpr int kModGoldLostOnHit = 48;  // gold lost on every hit the player takes
inline constexpr int kModShopPurchaseLimit = 49;  // purchases allowed per shop visit
inline constexpr int kModEvenRarity = 50;  // all rarity weights equal
inline constexpr int kModFixedPrices = 51;  // the shop's prices stay fixed
inline constexpr int kModFreeRerolls = 52;  // free rerolls per shop visit
// Both hand groups hold their full five weapons from the start.
inline constexpr int kModFullWeaponGroups = 55;
inline constexpr int kModWeaponOffersOnly = 56;  // every standard shop slot offers a weapon
inline constexpr int kModNoKindOneWeapons = 57;  // the shop offers no kind-1 weapons, and blocks stat group 1
// Category-2 weapons fire without a cooldown; the starting weapon becomes id 16 and id 22 leaves
// the shop.
inline constexpr int kModNoCooldownCategory2 = 58;
// Levels 3, 6, 9 and 12 also level up the first group-1 weapon.
inline constexpr int kModGroupOneLevelUps = 59;
// Chance in percent that a shop purchase comes with a free copy.
inline constexpr int kModFreeCopyChance = 60;
inline constexpr int kModSelfDamage = 61;  // damage the level deals the player itself
inline constexpr int kModPushPadForce = 62;  // strength of the push pads
inline constexpr int kModAbilityChargeGain = 63;  // ability charge gained per kill
// No regeneration, and the shop holds back the regeneration items.
inline constexpr int kModNoRegeneration = 64;
inline constexpr int kModNoHitStreak = 65;  // bonus of the no-hit streak
inline constexpr int kModInfiniteAmmo = 66;  // shots use no ammo and no weapon special charges
inline constexpr int kModStreakStepBonus = 67;  // extra half-steps a kill adds to the no-hit streak
inline constexpr int kModAbilityChargeOverTime = 68;  // ability charge gained per second
// An empty ability charge drains health while charging over time.
inline constexpr int kModChargeDrainsHealth = 69;
inline constexpr int kModHitInvulnerability = 70;  // seconds of protection after a hit
inline constexpr int kModScoreGain = 71;  // run score gained
inline constexpr int kModRunClockRate = 72;  // speed of the run clock
inline constexpr int kModRegeneration = 73;  // health regenerated per second
// A level-up sends the player back to level 1 and opens the shop.
inline constexpr int kModRestartAtLevelOne = 74;
// No starting weapon and no random-loadout picks; weapon resets keep their checks.
inline constexpr int kModNoStartingWeapons = 75;
inline constexpr int kModNoKind2Weapons = 76;  // the shop offers no kind-2 weapons
inline constexpr int kModNoKind3Weapons = 77;  // the shop offers no kind-3 weapons
// A shop without kind-1 weapons offers upgrades in their place; also withholds the random loadout.
inline constexpr int kModUpgradeOffers = 78;
// The starting weapon comes twice and alternating reloads add damage.
inline constexpr int kModSecondStartingWeapon = 79;
inline constexpr int kModHealOverTime = 80;  // health healed per second, past any heal block
inline constexpr int kModNoHealing = 81;  // heals do nothing unless forced
inline constexpr int kModBeaconLifeDrain = 82;  // how fast a pickup beacon's life runs out
inline constexpr int kModLoopingStages = 83;  // the stage list starts over after its last stage
inline constexpr int kModHazardStrikeChance = 84;  // chance in percent that a kill calls a hazard strike
inline constexpr int kModRerollPeriod = 85;  // seconds between automatic weapon re-rolls
inline constexpr int kModHealingBonus = 86;  // healing received, in percent
inline constexpr int kModDropChance = 87;  // pickup drop chance, in percent
inline constexpr int kModKillHeal = 88;  // health healed per kill (variant B)
inline constexpr int kModTrueDamagePerSecond = 89;  // damage per second the player takes past every defence
inline constexpr int kModWeakSpotAmmoRefill = 90;  // ammo a weak-spot hit refills in a category-1 weapon
// The special ability is the nova; kills give no charge, walking does.
inline constexpr int kModNovaAbility = 91;
inline constexpr int kModGrowthInterval = 92;  // seconds between two +2 % steps of the damage stat
inline constexpr int kModExperienceHeal = 93;  // heal with a 2 % chance per experience pickup
inline constexpr int kModNoAbility = 94;  // the special ability cannot be used and its charge stays empty
inline constexpr int kModBeaconEarly = 95;  // percent by which pickup beacon times come early
inline constexpr int kModGuaranteedCritTime = 96;  // seconds of guaranteed critical hits
inline constexpr int kModPickupRadius = 97;  // pickup (magnet) radius
inline constexpr int kModStreakBonusCap = 98;  // cap of the no-hit streak bonus (0.3 without records)
// Damage per second while the no-hit streak is short, after the first minute.
inline constexpr int kModLowStreakDamagePerSecond = 99;
// Weapon upgrades 12, 23 to 25, 31 and 36 read as absent.
inline constexpr int kModSuppressUpgradeEffects = 100;
inline constexpr int kModWeaponDamage = 102;  // weapon damage, after the level's damage bonus
inline constexpr int kModExtraTargets = 103;  // extra targets of a weapon's hit
// A weapon hit on an enemy under damage over time sets off the weapon's blast.
inline constexpr int kModDotHitBlast = 106;
inline constexpr int kModExecuteRange = 107;  // enemies nearer to the player than this die to a weapon hit
inline constexpr int kModHitHeal = 108;  // heal on a weapon hit, at most once a second
inline constexpr int kModStatusBoost = 109;  // stronger damage over time, immobilisation and bursts
inline constexpr int kModHealthPickupHeal = 110;  // heal of a health pickup
inline constexpr int kModHealthPickupStrike = 111;  // damage of the ground strike a health pickup sets off
inline constexpr int kModHealthPickupLevel = 112;  // a health pickup gives a whole level's experience instead
inline constexpr int kModShopReopenings = 113;  // times the shop opens again right after it closes
inline constexpr int kModShieldGain = 114;  // shield gained from pickups and shield layers
inline constexpr int kModChargeSacrificeSkill = 115;  // the skill is the charge sacrifice
inline constexpr int kModHitAbilityCharge = 116;  // ability charge a hit on the player gives (variant B)
inline constexpr int kModShopCloseHeal = 117;  // heal when the run shop closes
inline constexpr int kModDashSkill = 118;  // the skill is the dash; its value is the charges of every skill
inline constexpr int kModDashInvulnerability = 119;  // the dash's trail time makes the player invulnerable
inline constexpr int kModDoubleJump = 120;  // a second jump in the air once per landing
inline constexpr int kModDashTrail = 121;  // the dash leaves a damaging trail
inline constexpr int kModVariantAAbility = 122;  // variant B uses the special ability of variant A
inline constexpr int kModGroundSlamSkill = 123;  // the skill is the ground slam
inline constexpr int kModRetaliation = 124;  // a hit by an enemy sets off a blast around the player
inline constexpr int kModSlamRadius = 125;  // radius of the ground slam
// A shield item blocks one hit per cooldown; its first record also switches on the shield's look
// (ModifierKey::PlayerVisual).
inline constexpr int kModHitShield = 126;
// A hit kills a non-boss enemy below this percent of its maximum health.
inline constexpr int kModExecuteThreshold = 127;
inline constexpr int kModArmourCap = 128;  // armour cap, in percent (80 without records)
inline constexpr int kModNoSkillInput = 129;  // the skill button does nothing
inline constexpr int kModSplitDamage = 130;  // damage factor of split projectiles
inline constexpr int kModDotStackCap = 131;  // stack cap of damage over time (10 without records)
inline constexpr int kModChargePerSecond = 132;  // ability charge gained per second
inline constexpr int kModSkillShards = 133;  // a skill use throws a ring of eight shards
inline constexpr int kModMovingDropsHurt = 134;  // drops moving over the ground hurt the enemies they pass
inline constexpr int kModSkillCooldown = 135;  // recharge time of the skills (at least 0.5 s)
inline constexpr int kModSmallHealDropChance = 136;  // chance in percent that a kill drops a small heal
inline constexpr int kModExperiencePerSecond = 137;  // experience gained per second
inline constexpr int kModAlternateRecharge = 138;  // every second charge of a recharging weapon is instant
// Copied into the player's flag_mod139 every frame; nothing reads it yet.
inline constexpr int kModPlayerFlag139 = 139;
// A skill use sets off a blast and signals the weapons of groups 2 and 3.
inline constexpr int kModSkillBlast = 140;
// Copied into the player's flag_mod141 every frame; nothing reads it yet.
inline constexpr int kModPlayerFlag141 = 141;
// Copied into the player's flag_mod142 every frame, for the weapons' muzzle marker.
inline constexpr int kModMuzzleMarker = 142;
inline constexpr int kModSkillReload = 143;  // a skill use finishes the reload of the hand weapons
// Copied into the player's link_item_count every frame: enemies carry damage-link zones.
inline constexpr int kModDamageSharing = 144;
// Copied into the player's flag_mod145 every frame; nothing reads it yet.
inline constexpr int kModPlayerFlag145 = 145;
// The speed boost also gives invulnerability and extra speed.
inline constexpr int kModSpeedBoostInvulnerability = 146;
inline constexpr int kModSpeedBoostSkill = 147;  // the skill is the speed boost
inline constexpr int kModShopAbility = 148;  // the special ability opens the run shop
inline constexpr int kModExtraDropChance = 149;  // chance in percent that a dying enemy leaves an extra drop
// Level-4 weapons sharing one effect; also the strength of the scaled blast.
inline constexpr int kModSharedEffectWeapons = 150;
inline constexpr int kModPlacedSkill = 151;  // the skill places deployables
inline constexpr int kModPlacedSkillSlot1 = 152;  // a second deployable slot
inline constexpr int kModPlacedSkillSlot2 = 153;  // a third deployable slot
inline constexpr int kModPlacedSkillSlot3 = 154;  // a fourth deployable slot
inline constexpr int kModPlacementCountsWeapons = 155;  // a placement recounts the hand weapons of kind A
inline constexpr int kModTurretLifetime = 156;  // lifetime of a deployed turret
inline constexpr int kModPlacedSkillCooldown = 157;  // recharge time of the deployable slots
// Experience requirements follow the alternative curve, scaled by the value.
inline constexpr int kModExperienceCurve = 158;
inline constexpr int kModShieldDropChance = 159;  // chance in percent that a kill drops a shield pickup
inline constexpr int kModInstantRecharge = 160;  // recharging weapons are ready again at once
inline constexpr int kModHealZoneRate = 161;  // heal per second near a healing weapon's focus
inline constexpr int kModOverdriveAbility = 162;  // the special ability is the overdrive
// The skill places a swap marker; its value shortens the recharge.
inline constexpr int kModSwapMarkerSkill = 163;
inline constexpr int kModOrbitingObjects = 164;  // objects orbiting the player, and the ability's zone
inline constexpr int kModGravity = 165;  // the player's gravity
// The first stage begins at level 1 in a shop of top rarity.
inline constexpr int kModTopRarityShopAtStart = 167;
inline constexpr int kModNoDefence = 168;  // hits on the player skip dodge, armour and shields
inline constexpr int kModFreezeAbility = 169;  // the special ability freezes the enemies for a time
inline constexpr int kModSwapMarkerBlast = 170;  // size of the blast where the swap marker lands
inline constexpr int kModBurstHit = 171;  // an enemy's burst also hits it hard near the player
inline constexpr int kModLastStand = 172;  // a killing hit is paid from the ability charge instead
inline constexpr int kModSummonSkill = 173;  // the skill summons allies; its value is the summon level
inline constexpr int kModWeakSpotMultiplier = 174;  // damage multiplier of weak-spot hits
inline constexpr int kModSummonAbility = 175;  // the special ability summons allies
inline constexpr int kModSummonDamage = 176;  // damage of the allied summons
inline constexpr int kModAllyDamage = 177;  // damage of every allied unit
inline constexpr int kModSummonExtend = 178;  // using the summon again extends it or dismisses it
inline constexpr int kModSummonKind2 = 179;  // level of the second summon kind
inline constexpr int kModSummonKind3 = 180;  // level of the third summon kind
// A health pickup counts as collected even at full health.
inline constexpr int kModHealthPickupAlwaysCounts = 181;
inline constexpr int kModRegenerationToCritDamage = 182;  // regeneration also grows critical damage over time
inline constexpr int kModGemBlast = 183;  // the largest experience gem sets off a blast when it appears
inline constexpr int kModRandomLoadout = 184;  // the run starts with a random loadout
inline constexpr int kModStartAtTopLevel = 185;  // every starting weapon starts at level 4
inline constexpr int kModLoseWeaponOnHit = 186;  // a hit takes a random weapon away
inline constexpr int kModLingeringDamage = 187;  // damage per second of the lingering effect on enemies
inline constexpr int kModFleeBlastChance = 188;  // chance in percent of a blast when an enemy stops fleeing
inline constexpr int kModKillTallyRevive = 189;  // 500 kills grant a revive
inline constexpr int kModKeepRunModifiers = 190;  // the run continues into further stages with its registry
inline constexpr int kModEliteChestChance = 191;  // chance in percent that a killed elite leaves a reward beacon
inline constexpr int kModDotDuration = 192;  // duration of a weapon's damage over time
inline constexpr int kModDotWeaponBonus = 193;  // a bonus per held weapon with the damage-over-time upgrade
inline constexpr int kModNoChargeGain = 195;  // the ability charge only goes down
inline constexpr int kModAllyCriticalDamage = 196;  // allied units roll the player's criticals, scaled by it
inline constexpr int kModSkillGroundRing = 198;  // a skill use leaves a ring on the ground
inline constexpr int kModSkillGroundWave = 199;  // a skill use sends a wave along the ground
// Copied into the player's stat200_value every frame; nothing reads it yet.
inline constexpr int kModPlayerStat200 = 200;
inline constexpr int kModImmobiliseStrength = 201;  // strength of an immobilisation
// Chance in percent that a hit kills an enemy at full health.
inline constexpr int kModFullHealthExecuteChance = 202;

}  // namespace game
