#pragma once
// A damageable collider part of an enemy (body, head and other weak spots, armour). TakeHit is the
// one way anything damages an enemy: weapons, projectiles, areas, bursts, hazards, level scripts.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Enemy;
class WeaponBase;

// What a hit does beyond its damage.
enum class DamageKind : int {
  Plain = 0,
  DamageOverTime = 1,  // as weapon upgrade 13
  Immobilize = 2,      // as upgrade 12; without a weapon a fixed 2 s with 2 s immunity
  Bursts = 3,          // arms burst charges, as upgrade 36
  SpreadOnDeath = 4,   // as upgrade 31
  HalvedKnockback = 7,
  HealPlayer = 8,      // heals the player by 0.25
  AreaBlast = 9,       // as upgrade 6
  TimedModifier = 10,  // kModLingeringDamage, flat 10, for 5 s
};

// One hit, as every caller of TakeHit describes it.
struct HitInfo {
  engine::Ref<WeaponBase> weapon;  // none for hits from no weapon (bursts, hazards, ram, debug)
  float damage = 0;
  bool continuous = false;         // the per-second damage of a damage zone, not a single hit
  bool allow_area_effects = true;  // area blast and exploding damage over time may run
  float stagger = 0;               // stun seconds when above 0
  bool ignore_weak_spot = false;   // neither the weak-spot multiplier nor its effects
  bool no_burst_mark = false;      // a weapon hit arms no burst charges
  DamageKind damage_kind = DamageKind::Plain;
  bool apply_knockback = false;                 // a strong knockback
  engine::Vector3 knockback_source{0, 0, 0};    // what upgrade 23 pushes away from; zero: the player
  engine::Vector3 source_position{0, 0, 0};     // where the hit came from; zero: no source
  bool critical = false;                        // shown as critical whatever the weapon's last roll
};

class EnemyHitbox : public engine::Behaviour {
 public:
  static constexpr std::string_view kDefaultHitSound = "EnemyHit";
  static constexpr std::string_view kDropperHitSound = "EnemyHitKind5";
  static constexpr std::string_view kShellHitSound = "EnemyHitKind6";
  static constexpr std::string_view kHeavyWeakSpotSound = "WeakSpotHeavy";
  static constexpr std::string_view kWeakSpotEffect = "WeakSpotHit";
  static constexpr std::string_view kDefaultBlastEffect = "Explosion";
  static constexpr std::string_view kExecuteEffect = "ExecuteBurst";

  engine::Ref<Enemy> owner;
  float damage_multiplier = 1.0f;  // 1 plain; 1.5 or more a weak spot
  bool ignore_hits = false;
  bool range_limited = false;  // refused while more than 30 units from the player
  std::string hit_sound{kDefaultHitSound};
  engine::Ref<engine::Component> linked_part;  // where the damage number of an accepted hit shows
  std::string hit_effect;  // pooled effect of a weapon ray's hit on this hitbox; empty: the weapon's

  // Applies the hit to the owner; true when this hit killed it. The rules run in this order:
  //  1. refusals: a dead or inactive owner, an immune hitbox, the behaviour's own guards (shields,
  //     invulnerable and range-guarded kinds), kind 85 hit from the front, kind 50 without its
  //     weapons, the 30-unit range limit; damage kind 10's timed modifier is added on the way;
  //  2. the multiplier: weak spot (kModWeakSpotMultiplier of the permanent upgrade-28 value),
  //     kModExecuteChance, kUpgradeWeakSpotDamage; event 19;
  //  3. on-hit effects: without a weapon bursts (kind 3) and immobilisation (kind 2); with one
  //     vulnerability, damage over time, immobilisation, chill, knockback, slow, vulnerable, big
  //     targets, mark, weaken, spread, bursts, lingering, tag, exposed, flee, resize, stacks, the
  //     area blast and the heal on hit, in that order; then the strong knockback, event 1 and the
  //     last attacker;
  //  4. a continuous hit adds to the owner's damage rate and kills nothing; a single hit runs the
  //     stat-3 damage query under its facts, the guard, back hits, the streak bonus, the
  //     kill-outright chances (weak spot, full health, range, executions by weapon), life steal,
  //     the heal of damage kind 8 and the stun;
  //  5. health lowered (a linked guard shares it), linked enemies hit, death at zero, the
  //     critical and weak-spot flags for the damage number;
  //  6. every accepted hit: boss bars, ammo refill, hit flash, hit sound, hit marker, weak-spot
  //     effect and reloads, the exploding damage over time, the stat-127 execute.
  // Virtual so that a test double can record the hits it receives.
  virtual bool TakeHit(const HitInfo& hit);
  // A hit of the owner's whole health (a quarter of the maximum for boss-bar enemies) unless its
  // execute cooldown runs; then the cooldown is set.
  void Execute(float cooldown);
  bool IsWeakSpot() const { return damage_multiplier >= 1.5f; }
  void ClearContinuousDamage();
  void PlayHitSound();

  static const engine::FieldTable<EnemyHitbox> fields;

  // --- Contact with the player: the hitbox's trigger collider touching the player ---
  static constexpr std::string_view kContactSound = "EnemyContact";
  static constexpr std::string_view kContactSoundA1 = "EnemyContactA1";
  static constexpr std::string_view kContactSoundA2 = "EnemyContactA2";
  static constexpr std::string_view kContactSoundC = "EnemyContactC";
  static constexpr std::string_view kContactSoundE = "EnemyContactE";
  static constexpr std::string_view kContactSoundF = "EnemyContactF";
  static constexpr std::string_view kContactSoundG = "EnemyContactG";
  static constexpr std::string_view kContactSoundH = "EnemyContactH";
  static constexpr std::string_view kContactSoundI = "EnemyContactI";
  static constexpr std::string_view kContactSoundJ = "EnemyContactJ";
  static constexpr std::string_view kResizedContactSound1 = "EnemyContactResized1";
  static constexpr std::string_view kResizedContactSound2 = "EnemyContactResized2";
  // The touch, and a lasting one again in each physics step in which the player can be hit: an
  // enemy that comes to rest inside him, or reaches him while a hit's window runs, hurts again as
  // soon as the window is over.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  // Stomp, burst, contact damage, power-up, one-touch removal, push-back and ram.
  void OnPlayerContact(engine::Ref<engine::Collider> other);
};

}  // namespace game
