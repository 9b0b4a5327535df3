/*
 * Resolves hits on an enemy's colliders into damage, status effects, feedback and, where health
 * runs out, death. TakeHit first lets the enemy refuse the hit, then works out a multiplier and
 * applies the weapon's upgrades. After that the amount either joins the enemy's continuous damage
 * rate or passes through the run modifiers and is taken from its health at once. Both routes meet
 * again for the boss bar, sounds, hit marker and late executions. Facts about the hit are pushed
 * to the shared RunModifiers before the stats that depend on them are read, so the order of those
 * calls matters.
 */
#include "src/enemies/enemy_hitbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/area_hit_zone.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/part_boss_group.h"
#include "src/enemies/weapon_hit_stats.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/run_modifiers.h"
#include "src/scene/debug_switches.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/timed_entry_list_view.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<EnemyHitbox> EnemyHitbox::fields{
    {"owner", &EnemyHitbox::owner},
    {"damage_multiplier", &EnemyHitbox::damage_multiplier},
    {"ignore_hits", &EnemyHitbox::ignore_hits},
    {"range_limited", &EnemyHitbox::range_limited},
    {"hit_sound", &EnemyHitbox::hit_sound},
    {"linked_part", &EnemyHitbox::linked_part},
    {"hit_effect", &EnemyHitbox::hit_effect},
};
ENGINE_COMPONENT(EnemyHitbox);

namespace {

// A hit on a part of the multi-part boss: the group's bar follows the parts' summed health and a
// critical hit makes the part flinch.
void PartBossHit(Enemy& enemy, bool critical) {
  // TakeHit calls this after it has lowered the part's health, so the refreshed bar already
  // includes the current hit.
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->part_boss_group) gm->part_boss_group->RefreshBossBar();
  if (!critical) return;
  if (Ref<BossVisualHooks> hooks = enemy.GetComponent<BossVisualHooks>()) hooks->PlayRandomTrigger();
}

// A hit on the chase boss's body: its speed step and hit slow, and from 80 % health down its flyers.
void ChaseBossHit(const Enemy& enemy) {
  BossController* boss = GameState::boss.get();
  if (boss == nullptr) return;
  boss->ResetValue();
  boss->RefreshStatBars();
  // The switch is one-way here: once health has reached 80 %, for example 3900 of 5000, the flyers
  // stay enabled even if the boss heals.
  if (!boss->flyers_enabled && enemy.max_health > 0 && enemy.health / enemy.max_health <= 0.8f) boss->flyers_enabled = true;
}

// Gives the modifier system one fact about the current hit. Each push has to stay ahead of the
// stat lookup it is meant for.
void Push(int fact, float value, int scale_id, float scale_value, int max_steps) {
  RunModifiers::PushCondition(fact, value, scale_id, scale_value, max_steps);
}

// Starts from a base of zero, so the callers' tests for a positive result ask whether some
// modifier contributes.
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

float Flag(bool b) { return b ? 1.0f : 0.0f; }

// The weapon's Weaponary category: 1 for groups 0 and 1, 2 for groups 2 and 3, 3 for group 4.
int SlotCategoryOf(int weapon_id) {
  // Table keys are one above weapon ids, so weapon 0 is read from key 1. A missing table, an id
  // out of range or a missing record gives 0, which is none of the three categories.
  const WeaponaryTable* table = GameState::weaponary_table.get();
  if (table == nullptr || weapon_id < 0 || weapon_id >= kWeaponCount) return 0;
  const Weaponary* record = table->map.live_map().Get(static_cast<WeaponaryKey>(weapon_id + 1));
  return record != nullptr ? record->category : 0;
}

// The id is checked against the vector's size, so a type without an entry counts as no copies.
int OwnedCopies(const Player& player, int type_id) {
  if (type_id < 0 || type_id >= static_cast<int>(player.weapon_copies.size())) return 0;
  return player.weapon_copies[static_cast<std::size_t>(type_id)];
}

// Lists the weapons whose surviving targets flash. TakeHit starts no flash for any other type.
bool IsFlashingWeapon(int type_id) {
  switch (type_id) {
    case kWeaponStickyBomb: case kWeaponFanVariant: case kWeaponScatterVariantFire: case kWeaponSeeker:
    case kWeaponDoubleBoost: case kWeaponPelletDoubling: case kWeaponCritDamageBoost:
    case kWeaponEffectStrike: case kWeaponShotLaserLine: case kWeaponCompanion: case kWeaponFetch:
    case kWeaponSlam: case kWeaponChainStrike:
    case kWeaponZoneGrenade: case kWeaponReturningThrow:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns true only if this call killed the enemy; a refused hit and a survived one both return
// false. Three amounts run through it: damage is the unmultiplied hit, w adds the multiplier and
// weapon bonuses, and L is what is finally taken from health.
bool EnemyHitbox::TakeHit(const HitInfo& hit) {
  Enemy* enemy = owner.get();
  if (enemy == nullptr) return false;
  Player* player = GameState::player.get();
  WeaponView* weapon = WeaponView::Of(hit.weapon);
  const Ref<Enemy> self_owner = owner;
  float damage = hit.damage;
  bool killed = false;

  // Refusals and kind guards.
  if (!enemy->is_alive) {
    // Hits can still reach a body after death. Marking it inactive again keeps it out of action,
    // and nothing is granted a second time.
    enemy->is_inactive = true;
    return false;
  }
  if (enemy->is_inactive || ignore_hits) return false;
  // The behaviour may fill this in while deciding on the hit. If it does, the linked enemy shares
  // the damage further down.
  Ref<Enemy> linked;
  if (enemy->behaviour && enemy->behaviour->RefusesHit(*enemy, linked)) return false;
  // A source position of practically zero counts as not given and passes the shield. Otherwise a
  // positive dot product means the hit comes from the front: a source 5 units straight ahead gives
  // 5 and is refused, while one exactly to the side gives 0 and lands.
  if (!(player != nullptr && player->pierce_shields) && enemy->kind_id == kEnemyFrontShielded &&
      hit.source_position.sqr_magnitude() >= 1e-10f && enemy->root) {
    const Vector3 to_source = hit.source_position - enemy->root->position();
    if (Vector3::Dot(to_source, enemy->root->forward()) > 0) return false;
  }
  if (hit.damage_kind == DamageKind::TimedModifier) {
    RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(kModLingeringDamage, 10.0f, 0.0f), 5.0f));
  }
  if (enemy->behaviour) enemy->behaviour->OnHitReceived(*enemy);
  // In variant A this beam's damage on special kinds is replaced by 250 per second of frame time,
  // whatever the hit carried. A frame of 0.02 seconds deals 5.
  if (!GameState::IsVariantB() && weapon != nullptr && weapon->TypeId() == kWeaponWideBeam && enemy->IsSpecialKind()) {
    damage = engine::Time::delta_time() * 250.0f;
  }
  // Weaponless hits are refused here as well, so Execute has no effect on this kind.
  if (enemy->kind_id == kEnemyFinale && !(weapon != nullptr && (weapon->TypeId() == kWeaponSwing || weapon->TypeId() == kWeaponChargingBeam))) return false;
  // Compares squared distances, 900 being a range of 30 units, which saves a square root on each
  // hit.
  if (range_limited && player != nullptr &&
      (transform()->position() - player->transform()->position()).sqr_magnitude() > 900.0f) {
    return false;
  }

  // The hit lands: the weapon hears of it (the aura shows its effect only in such frames).
  if (weapon != nullptr) weapon->OnHitLanded();

  // The multiplier.
  if (linked_part) enemy->last_hit_part = linked_part;
  // The hitbox's damage_multiplier works as a threshold, not as a factor. From 1.5 up the hit uses
  // crit_mult, so a hitbox set to 3 multiplies no more than one set to 1.5.
  const bool weak = damage_multiplier >= 1.5f;
  const float crit_mult = RunModifiers::GetModifiedStat(MetaUpgrades::GetUpgrade28Value(), kModWeakSpotMultiplier, true);
  float v = weak ? crit_mult : 1.0f;
  float s32 = 0;
  if (weapon != nullptr) {
    Push(2, static_cast<float>(weapon->modifier_key()), 1,
         player != nullptr ? static_cast<float>(OwnedCopies(*player, weapon->TypeId())) : 0.0f, 0);
    // With any execute chance the weapon earns the weak-spot multiplier on every hitbox. The value
    // is kept because such a hit is also shown as a weak-spot hit later.
    s32 = Stat(kModExecuteChance);
    if (s32 > 0) v = crit_mult;
    if (weak && weapon->GetHitMask(kUpgradeWeakSpotDamage)) v *= 1.3f;
  }
  // This comes after all the factors so that it can cancel them together. It also keeps the
  // modifier owners from being told of a multiplied hit.
  if (hit.ignore_weak_spot) {
    v = 1.0f;
  } else if (v != 1.0f) {
    RunModifiers::NotifyModifierOwners(19);
  }
  float w = v * damage * enemy->damage_taken_factor;

  // On-hit effects.
  if (weapon == nullptr) {
    // Without a weapon there is no upgrade mask or stats row to consult, so only these two damage
    // kinds have an effect of their own here.
    if (hit.damage_kind == DamageKind::Bursts) enemy->ArmBursts();
    if (hit.damage_kind == DamageKind::Immobilize) enemy->ApplyImmobilize(2.0f, 2.0f);
  } else {
    namespace stats = weapon_hit_stats;
    const WeaponStatsRecord& row = stats::Of(weapon->TypeId());
    const DamageKind kind = hit.damage_kind;
    // The bonus is a share of the unmultiplied damage. With damage 40, a multiplier of 2 and a
    // factor of 0.5, w goes from 80 to 100. Because the test precedes the code that sets the
    // status, a hit gains nothing from the vulnerability it causes itself.
    if (enemy->vulnerable_remaining > 0) w += stats::VulnerableDamageFactor(row) * damage;
    // The class bonus becomes a whole percentage, and the integer divisions by 5 below grant it in
    // steps. A bonus of 0.27 gives 27 and then 5 steps: 0.05 more health fraction per tick, or
    // 1.25 more immobilise duration.
    const int bonus = player != nullptr ? static_cast<int>(player->GetClassDamageBonusC(true) * 100.0f) : 0;
    if (weapon->GetHitMask(kUpgradeDamageOverTime) || kind == DamageKind::DamageOverTime) {
      // Taken from current health before this hit is subtracted, so the same weapon sets weaker
      // ticks on an enemy that is already worn down.
      const float per_tick = enemy->health * (static_cast<float>(bonus / 5) * 0.01f + stats::DotHealthFraction(row));
      const float duration = RunModifiers::GetModifiedStat(stats::DotDuration(row), kModDotDuration, true);
      // Weapons with a negative fire rate add the frame time instead of a whole stack. If they hit
      // every frame they gain about one stack per second, not one per frame.
      const float stack_add = weapon->GetFireRate() < 0 ? engine::Time::delta_time() : 1.0f;
      enemy->ApplyDamageOverTime(per_tick, duration, stack_add);
    }
    if (weapon->GetHitMask(kUpgradeImmobilise) || kind == DamageKind::Immobilize) {
      enemy->ApplyImmobilize(static_cast<float>(bonus / 5) * 0.25f + stats::ImmobilizeDuration(row),
                             stats::ImmobilizeImmunity(row));
    }
    if (weapon->GetHitMask(kUpgradeChill)) enemy->AccumulateChill(weapon->TypeId());
    if (weapon->GetHitMask(kUpgradeKnockback)) enemy->ApplyKnockback(hit.weapon, false, hit.knockback_source, DamageKind::Plain);
    if (weapon->GetHitMask(kUpgradeSlow)) enemy->ApplySlow(stats::SlowDuration(row), stats::SlowFraction(row));
    if (weapon->GetHitMask(kUpgradeVulnerable)) {
      enemy->vulnerable_remaining = stats::VulnerableDuration(row);
      enemy->vulnerable_duration = stats::VulnerableDuration(row);
      enemy->ShowStatusIcon(2);
    }
    const bool big_target = enemy->IsSpecialKind() || enemy->shows_boss_bar || enemy->IsBoss();
    // The upgrade and the player's big-target bonus share one condition, so holding both adds the
    // share only once. It applies to w with the vulnerable bonus already in it.
    if (weapon->GetHitMask(kUpgradeExtraHitDamage) || (player != nullptr && player->big_target_bonus && big_target)) {
      w += weapon->GetUpgradedRowValue() * w;
    }
    if (weapon->GetHitMask(kUpgradeMark)) enemy->ApplyMark(weapon->GetRowValue());
    if (weapon->GetHitMask(kUpgradeWeaken)) enemy->is_weakened = true;
    if (weapon->GetHitMask(kUpgradeSpreadOnDeath) || kind == DamageKind::SpreadOnDeath) {
      enemy->spreads_on_death = true;
      enemy->spread_radius = weapon->GetUpgradedRowValueB();
      enemy->ShowStatusIcon(5);
    }
    if ((weapon->GetHitMask(kUpgradeBursts) || kind == DamageKind::Bursts) && !hit.no_burst_mark) enemy->ArmBursts();
    if (weapon->GetHitMask(kUpgradeLingeringDamage)) {
      if (weapon->TypeId() == kWeaponStickyThrow) enemy->lingering_area_remaining = 5.0f;
      enemy->ApplyLingeringDamage(5.0f);
    }
    if (weapon->GetHitMask(kUpgradeTag)) enemy->ApplyTag();
    if (weapon->GetHitMask(kUpgradeExpose)) enemy->ApplyExposed();
    if (weapon->GetHitMask(kUpgradeFlee)) enemy->ApplyFlee(weapon->TypeId() == kWeaponScaledBoost ? 5.0f : 2.0f);
    if (weapon->TypeId() == kWeaponBeamSweep && enemy->kind_id != kEnemyNoKind && !enemy->IsBoss() && !enemy->IsElite()) enemy->ApplyResize();
    if (weapon->TypeId() == kWeaponLevelScaledBonus && weapon->Level() == 4) {
      // The factor uses the hits stored before this one: the first hit gets none, the second 1.1,
      // and the cap of 20 limits it to 3. Each hit sets the timer back to 10.
      if (enemy->stack_hits > 0) w *= enemy->stack_hits * 0.1f + 1.0f;
      if (enemy->stack_hits < 20) enemy->stack_hits += 1;
      enemy->stack_timer = 10.0f;
    }
    if (hit.allow_area_effects &&
        (weapon->GetHitMask(kUpgradeBlast) || (weapon->TypeId() == kWeaponChargingBeam && weapon->SpecialCount() > 0) || kind == DamageKind::AreaBlast)) {
      const Vector3 center = enemy->effect_anchor ? enemy->effect_anchor->position() : enemy->transform()->position();
      // The blast is based on the unmultiplied damage, so weak-spot and vulnerable bonuses do not
      // spread to it. A hit with allow_area_effects off starts neither this blast nor the one near
      // the end.
      weapon->DealBurstDamage(self_owner.get(), center, stats::BlastDamageFactor(row) * damage, weapon->GetAreaValue(),
                              hit.source_position);
      if (!weapon->HitEffectName().empty()) PooledSpawner::SpawnAt(weapon->HitEffectName(), transform()->position());
    }
    Push(12, static_cast<float>(weapon->TypeId()), 0, 0, 0);
    const float heal = Stat(kModHitHeal);
    // The cooldown on the player limits this heal across all weapons and enemies, so fast weapons
    // cannot heal on every hit.
    if (player != nullptr && player->hit_heal_cooldown <= 0 && heal > 0.01f) {
      player->hit_heal_cooldown = 1.0f;
      enemy->EndStatus(13);
      player->Heal(heal, false);
    }
  }
  if (hit.apply_knockback) enemy->ApplyKnockback({}, true, Vector3{0, 0, 0}, hit.damage_kind);
  RunModifiers::NotifyModifierOwners(1);
  // Stored before any damage is dealt, because Die passes last_attacker to the player's kill
  // handling.
  enemy->last_attacker = hit.weapon;

  if (hit.continuous) {
    // Nothing is taken from health here. Rates from several sources add up until
    // ClearContinuousDamage resets them, and the instant-damage modifiers in the other branch do
    // not run.
    enemy->continuous_damage_rate += w;
    if (weapon != nullptr) {
      // A rate is damage per second: the weapon is credited as the enemy loses it, not at entry.
      enemy->continuous_weapon = hit.weapon;
      if (weapon->LastHitCritical()) enemy->continuous_was_critical = true;
    }
  } else {
    const float stat37 = player != nullptr ? player->GetStatItem37() : 0.0f;
    const float max_hp = player != nullptr ? player->GetMaxHealth() : 1.0f;
    const float health = player != nullptr ? player->health : 0.0f;
    const int streak = player != nullptr ? player->GetKillStreak() : 0;
    if (weapon != nullptr) {
      const float mk = static_cast<float>(weapon->modifier_key());
      const int category = SlotCategoryOf(weapon->TypeId());
      // A maximum of zero is replaced by 1 so that the division holds. The charge is then passed
      // on as a value from 0 to 100.
      const float charge_max = player != nullptr && player->ability_charge_max > 0 ? player->ability_charge_max : 1.0f;
      const float charge = player != nullptr ? std::clamp(player->ability_charge / charge_max, 0.0f, 1.0f) * 100.0f : 0;
      // From here to the kModDamage lookup, the state of the weapon, enemy and player is described
      // to the modifiers. A new fact belongs in this block, or that lookup cannot take it into
      // account.
      Push(3, 1.0f, 2, Flag(enemy->immobilize_remaining > 0), 0);
      Push(2, mk, 11, Flag(enemy->dot_remaining > 0), 0);
      Push(2, mk, 1, player != nullptr ? static_cast<float>(OwnedCopies(*player, weapon->TypeId())) : 0.0f, 0);
      Push(2, mk, 3, static_cast<float>(enemy->tier), 0);
      // Only a negative stat counts, turned into a positive whole percentage: -0.15 is pushed as
      // 15.
      Push(2, mk, 4, stat37 < 0 ? static_cast<float>(std::nearbyint(-stat37 * 100.0f)) : 0.0f, 0);
      Push(2, mk, 30, Flag(enemy->lingering_remaining > 0), 0);
      Push(1, static_cast<float>(weapon->secondary_key()), 0, 0, 0);
      Push(0, 0, 18, player != nullptr ? static_cast<float>(player->CountWeaponsWithTrait(kUpgradeBursts)) : 0.0f, 0);
      Push(0, 0, 6, player != nullptr ? static_cast<float>(player->CountEquippedInGroups(category)) : 0.0f, 100);
      Push(4, static_cast<float>(category), 19, player != nullptr ? static_cast<float>(player->CountEquippedInGroups(1)) : 0.0f, 0);
      Push(4, static_cast<float>(category), 0, 0, 0);
      Push(20, Flag(weapon->bonus_count() > 0), 0, 0, 0);
      Push(2, mk, 33, charge, 0);
    }
    Push(6, player != nullptr ? static_cast<float>(player->move_state) : 0.0f, 0, 0, 0);
    Push(7, Flag(max_hp - health < 0.001f), 0, 0, 0);
    // The share of health missing, in percent: 30 left of 120 gives 75.
    Push(0, 0, 7, (1.0f - health / max_hp) * 100.0f, 100);
    Push(0, 0, 8, player != nullptr ? static_cast<float>(player->CountGroup01WeaponsOwned()) : 0.0f, 0);
    Push(0, 0, 8, player != nullptr ? static_cast<float>(player->CountGroup0WeaponsOwned()) : 0.0f, 0);
    Push(0, 0, 5, static_cast<float>(streak), 2000);
    Push(0, 0, 13, player != nullptr ? static_cast<float>(player->CountEquippedInGroups(0)) : 0.0f, 0);
    // The active weapons: every weapon held.
    Push(0, 0, 15, player != nullptr ? static_cast<float>(player->CountWeaponsHeld()) : 0.0f, 0);
    Push(0, 0, 3, static_cast<float>(enemy->tier), 0);
    Push(0, 0, 20, static_cast<float>(GameState::CountActiveConstellations()), 0);
    Push(0, 0, 2, Flag(enemy->immobilize_remaining > 0), 0);
    Push(11, Flag(player != nullptr && player->shield_current > 0), 0, 0, 0);
    Push(0, 0, 23, player != nullptr ? static_cast<float>(player->carry_value) : 0.0f, 0);
    Push(18, Flag(enemy->exposed_remaining > 0), 0, 0, 0);
    Push(19, player != nullptr ? player->shield_current : 0.0f, 0, 0, 0);
    // The live turrets the tower driver counted in its last update (beam towers do not count).
    if (const TimedEntryListView* towers = TimedEntryListView::Current()) {
      Push(0, 0, 32, static_cast<float>(towers->turret_count), 0);
    }
    // Modifiers may push the damage below zero; the lower bound keeps such a hit from healing the
    // enemy.
    float L = std::max(RunModifiers::GetModifiedStat(w, kModDamage, true), 0.0f);
    if (enemy->guard_remaining > 0) L *= 0.75f;
    if (player != nullptr && player->back_hit_factor > 1.0f && enemy->root) {
      const Vector3 to_source = hit.source_position - enemy->root->position();
      // The opposite of the front-shield test. A dot product of exactly zero, a hit from the side,
      // counts as a back hit.
      if (Vector3::Dot(to_source, enemy->root->forward()) <= 0) L *= player->back_hit_factor;
    }
    if (weapon != nullptr) Push(2, static_cast<float>(weapon->modifier_key()), 0, 0, 0);
    const float s21 = Stat(kModStreakDamage) * 0.01f;
    // A flat amount added after the percentage modifiers, so they do not scale it. A streak of 200
    // with a stat of 5 adds 10.
    if (s21 > 0) L += static_cast<float>(streak) * s21;
    if (damage_multiplier != 1.0f && !hit.ignore_weak_spot) {
      if (weapon != nullptr && player != nullptr) {
        Push(2, static_cast<float>(weapon->modifier_key()), 1, static_cast<float>(OwnedCopies(*player, weapon->TypeId())), 0);
      }
      const float chance = Stat(kModExecuteChance);
      // Executions set L to the remaining health instead of calling Die, so the kill takes the
      // same path as any other, crediting and life steal included.
      if (!enemy->IsSpecialKind() && engine::Random::value() < chance * 0.01f && !enemy->IsBoss()) L = enemy->health;
    }
    // The comparison is exact and runs before the subtraction, so it holds for an enemy at full
    // health, such as one not hit before.
    if (enemy->health == enemy->max_health) {
      Push(25, static_cast<float>(enemy->tier), 0, 0, 0);
      const float chance = Stat(kModFullHealthExecuteChance);
      if (chance > 0 && engine::Random::value() < chance * 0.01f) L = enemy->health;
    }
    if (weapon != nullptr) {
      Push(12, static_cast<float>(weapon->TypeId()), 2, Flag(enemy->immobilize_remaining > 0), 0);
      // The modifier's value is a distance: with 3, ordinary enemies less than 3 units from the
      // player die from any weapon hit that lands.
      const float range = Stat(kModExecuteRange);
      if (!enemy->IsSpecialKind() && range > 0.01f && player != nullptr && enemy->root &&
          (enemy->root->position() - player->transform()->position()).sqr_magnitude() < range * range) {
        L = enemy->health;
      }
    }
    if (player != nullptr) {
      // Worked out before the finishing rules below, so an amount they raise does not raise the
      // heal. A stat of 10 and 100 damage heal 2.
      const float life_steal = player->GetStatItem38() * L * 0.002f;
      if (life_steal > 0) player->Heal(life_steal, false);
      if (hit.damage_kind == DamageKind::HealPlayer) player->Heal(0.25f, false);
    }
    if (hit.stagger > 0) enemy->ApplyStun(hit.stagger);
    if (weapon != nullptr && weapon->Level() == 4) {
      // Level 4 finishing rules: one weapon type finishes bosses below a tenth of their health,
      // the other kills any marked enemy that is not a boss.
      if (weapon->TypeId() == kWeaponSlamAnimation && enemy->IsBoss() && enemy->health < 0.1f * enemy->max_health) L = enemy->health;
      if (weapon->TypeId() == kWeaponSwingShot && !enemy->IsBoss() && enemy->mark_value > 0) L = enemy->health;
    }
    // The developer panel's one-hit switches (a developer build's test scenes only).
    if (const DebugSwitches* debug = GameState::debug_switches; debug != nullptr && (debug->godMode || debug->oneHitKills))
      L = enemy->health;
    Player::damage_dealt_total += static_cast<double>(L);
    // The weapon is credited with no more than the health that was left, so this must come before
    // the subtraction. The overall total above takes the whole amount, overkill included.
    if (weapon != nullptr) weapon->AddSecondaryDamage(std::min(L, enemy->health));
    enemy->health -= L;
    if (Enemy* partner = linked.get()) {
      // The linked enemy takes the same loss but stops at a tenth of its maximum, so shared damage
      // does not kill it. With 150 of 1000 health and a loss of 80, it ends at 100.
      partner->health = std::max(partner->health - L, 0.1f * partner->max_health);
      partner->recent_damage += L;
    }
    // Boss damage reaches every enemy linked to the boss, as plain hits.
    if (player != nullptr && player->link_item_count > 0 && enemy->IsBoss()) {
      if (auto* standard = dynamic_cast<StandardEnemyBehaviour*>(enemy->behaviour.get()))
        if (AreaHitZone* zone = standard->OwnLinkZone(*enemy)) zone->DamageListedEnemies(L);
    }
    if (enemy->health <= 0) {
      // Die receives the unmultiplied damage rather than L, which keeps an execution's large
      // amount out of the death explosion.
      enemy->Die(Ref<EnemyHitbox>(this), damage, hit.weapon, false, false);
      killed = true;
      if (WeaponView* w2 = WeaponView::Of(hit.weapon)) w2->ClearChargeOnPlayerFlag();
    }
    enemy->recent_damage += L;
    if (hit.critical || (weapon != nullptr && weapon->LastHitCritical())) enemy->hit_was_critical = true;
    if ((damage_multiplier != 1.0f && !hit.ignore_weak_spot) || s32 > 0) enemy->hit_was_weak_spot = true;
  }

  // Every accepted hit.
  const bool weapon_critical = weapon != nullptr && weapon->LastHitCritical();
  // Read after a possible Die, which has set health to zero, so a killing hit empties the bar
  // exactly.
  const float fraction = enemy->max_health > 0 ? enemy->health / enemy->max_health : 0.0f;
  if (enemy->shows_boss_bar) {
    HudNotices::boss_bar_fill.Invoke(fraction);
    if (enemy->health <= 0) HudNotices::boss_bar_hidden.Invoke();
  }
  if (enemy->IsSpecialKind()) {
    HudNotices::boss_bar_fill.Invoke(fraction);
    if (enemy->kind_id == kEnemyPartBoss) PartBossHit(*enemy, weapon_critical);
    if (enemy->kind_id == BossController::kBodyKind) ChaseBossHit(*enemy);
    if (enemy->behaviour) enemy->behaviour->OnSpecialKindHit(*enemy, weapon_critical);
  }
  if (weapon != nullptr) {
    const float refill = Stat(kModWeakSpotAmmoRefill);
    // The refill accepts any hitbox above 1, a lower bar than the 1.5 needed for the damage
    // multiplier, and serves weapons of category 1.
    if (refill > 0 && damage_multiplier > 1.0f && SlotCategoryOf(weapon->TypeId()) == 1 && !hit.ignore_weak_spot) {
      weapon->SetAmmo(refill + weapon->Ammo());
    }
  }
  if (!killed && weapon != nullptr && IsFlashingWeapon(weapon->TypeId())) enemy->StartHitFlash(true);
  PlayHitSound();
  HudNotices::hit_marker.Invoke(false, hit.critical || weapon_critical, enemy->hit_was_weak_spot);
  if (enemy->hit_was_weak_spot) {
    PooledSpawner::SpawnAt(std::string(kWeakSpotEffect), transform()->position());
    // The heavier sound needs w, the amount before the run modifiers, to exceed a tenth of maximum
    // health: 60 against 500 plays it, 40 does not.
    if (static_cast<double>(w) > 0.1 * static_cast<double>(enemy->max_health)) {
      if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kHeavyWeakSpotSound, 0, 1.0f);
    }
    if (weapon != nullptr && player != nullptr && Player::GetCharacterHitFlag() &&
        weapon->HasTag(1)) {
      // Weak-spot hits of a tag-1 weapon give every ready main-group weapon one round.
      for (const auto& group : player->weapons) {
        for (const Ref<WeaponBase>& held : group) {
          WeaponView* h = WeaponView::Of(held);
          if (h != nullptr && SlotCategoryOf(h->TypeId()) == 1) h->AddRoundUnlessReloading();
        }
      }
    }
  }
  if (hit.allow_area_effects && enemy->dot_remaining > 0 && weapon != nullptr) {
    Push(12, static_cast<float>(weapon->TypeId()), 0, 0, 0);
    // A stat_key of zero means that no such modifier is active. The weapon type is pushed first so
    // that a record can depend on it.
    if (RunModifiers::FindActiveModifier(kModDotHitBlast).stat_key != 0) {
      const std::string effect = weapon->HitEffectName().empty() ? std::string(kDefaultBlastEffect) : weapon->HitEffectName();
      PooledSpawner::SpawnAt(effect, transform()->position());
      const Vector3 center = enemy->root ? enemy->root->position() : enemy->transform()->position();
      // Uses half of the weapon's own computed damage, not a share of this hit, so multipliers and
      // executions do not enlarge the blast.
      weapon->DealBurstDamage(nullptr, center, weapon->ComputeDamage(0) * 0.5f, 4.0f, hit.source_position);
    }
  }
  const float execute = Stat(kModExecuteThreshold);
  // The stat is a percentage of maximum health: with 15, an enemy at 150 of 1000 dies. Continuous
  // hits reach this test too and can kill here. The is_alive test covers an enemy that died during
  // the steps above.
  if (execute > 0 && !killed && enemy->is_alive && enemy->health <= execute * 0.01f * enemy->max_health &&
      !enemy->IsBoss()) {
    enemy->Die(Ref<EnemyHitbox>(this), damage, hit.weapon, false, false);
    killed = true;
    if (enemy->root) PooledSpawner::SpawnAt(std::string(kExecuteEffect), enemy->root->position());
  }
  return killed;
}

// Sends a weaponless hit through TakeHit, so shields, guards and modifiers still apply and the
// kill is not certain. The cooldown starts even if the hit was refused.
void EnemyHitbox::Execute(float cooldown) {
  Enemy* enemy = owner.get();
  if (enemy == nullptr || enemy->execute_cooldown > 0) return;
  HitInfo hit;
  // Enemies with a boss bar lose a quarter of their maximum health, 500 of 2000 before modifiers,
  // where others are hit for all they have left.
  hit.damage = enemy->shows_boss_bar ? 0.25f * enemy->GetMaxHealth(-1) : enemy->health;
  TakeHit(hit);
  enemy->execute_cooldown = cooldown;
}

// TakeHit only ever adds to the rate, so without this reset earlier contributions would keep
// piling up. The credited weapon is cleared with it.
void EnemyHitbox::ClearContinuousDamage() {
  if (owner) {
    owner->continuous_damage_rate = 0;
    owner->continuous_weapon = {};
  }
}

void EnemyHitbox::PlayHitSound() {
  const Enemy* enemy = owner.get();
  SoundPlayer* sounds = GameState::sound_player.get();
  if (enemy == nullptr || sounds == nullptr) return;
  // Three kinds have a hit sound of their own; hits on other kinds play nothing here.
  if (enemy->kind_id == kEnemyProjectileDropper) {
    sounds->PlaySound(kDropperHitSound, 0, 1.0f);
  } else if (enemy->kind_id == kEnemyShellSprinter || enemy->kind_id == kEnemyShellCrawler) {
    sounds->PlaySound(kShellHitSound, 0, 1.0f);
  }
}

}  // namespace game
