/*
 * Carries out on the live player what run modifiers and timed effects ask for, and answers their
 * questions about it. Methods that need the player test player_ on entry and do nothing or return
 * a fallback when it is gone; the HUD, shop and managers are tested where they are used. Weapon
 * work goes through the player's group rows, where a slot may be empty. Some requests span several
 * calls: SwapInSubstituteLoadout stores the loadout in the effect for RestoreOwnLoadout, and the
 * mark-and-strike action keeps its targets in the effect from one run to the next.
 */
#include "src/player/player_run_host.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/player_controller.h"
#include "src/player/weapon_shuffler.h"
#include "src/run/enemy_modifier_effect.h"
#include "src/run/loadout_cycle_effect.h"
#include "src/run/periodic_effect.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Gauge key that SetHitSwapMarker hides once the marker is -1.
constexpr int kHitSwapGauge = 16;
// The skill-tree node whose profile level sets how many objects the scatter action spreads (five
// per level), and what it spreads.
constexpr int kScatterNode = 149;
constexpr const char* kScatterObject = "SmokePuff";
// The pool kind of what the place action puts down near the player.
constexpr int kPlacedPickupKind = 11;

// Null when the player, its HUD or the bar itself is absent, so one test at the caller covers all
// three.
HudGaugeBar* GaugeBar(PlayerController* p) {
  if (p == nullptr || !p->hud) return nullptr;
  return p->hud->gaugeBar.get();
}

// Fetched anew on each call and possibly null; callers test the result before using it.
EnemyManager* Enemies() { return GameState::enemy_manager.get(); }

// The profile's level of a skill-tree node; 0 for a node outside the saved levels.
int NodeLevel(int node) {
  const std::vector<int>& levels = GameState::stats.arena.upgrade_card_values;
  return node >= 0 && node < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(node)] : 0;
}

// Every held weapon that is alive, group by group and slot by slot.
template <class F>
void ForEachWeapon(PlayerController& p, F&& f) {
  // Walks by index so the callback also gets the group and slot; empty slots are passed over.
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    const auto& row = p.weapons[static_cast<std::size_t>(g)];
    for (std::size_t s = 0; s < row.size(); ++s)
      if (WeaponBase* w = row[s].get()) f(*w, g, static_cast<int>(s));
  }
}

// A missing table or an unknown weapon id gives 0, which a caller cannot tell apart from a row
// whose category is 0.
int WeaponCategory(int weapon_id) {
  const WeaponaryTable* table = GameState::weaponary_table.get();
  const Weaponary* row = table != nullptr ? table->FindByWeaponId(weapon_id) : nullptr;
  return row != nullptr ? row->category : 0;
}

}  // namespace

// Gate numbers not listed here pass, so an effect without a special condition is let through; with
// no player even those fail.
bool PlayerRunHost::CheckPlayerGate(int gate) {
  PlayerController* p = player_.get();
  if (p == nullptr) return false;
  switch (gate) {
    case 1: return p->boost_timer > 0.0f;
    // Strictly below a quarter: with a maximum of 100, health 24 passes and 25 does not.
    case 2: return p->health < 0.25f * p->GetMaxHealth();
    case 3: return p->move_state > 0;
    default: return true;
  }
}

void PlayerRunHost::ShowPlayerVisual126() {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->ShowIconGauge(7, 7);
}

// Needs neither player nor HUD, since the lookup is a static function of the bar.
int PlayerRunHost::GetGaugeIconIndex(int stat_key, float percent_value) {
  return HudGaugeBar::GetGaugeIconIndex(stat_key, percent_value);
}

// Like the other gauge calls below, this is dropped silently while there is no bar; nothing is
// stored to be shown later.
void PlayerRunHost::SetGauge(int key, int icon, int mode, float value, float maximum) {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->SetGauge(key, icon, mode, value, maximum);
}
void PlayerRunHost::SetGaugeTimed(int key, float value, int icon, int mode) {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->SetGaugeTimed(key, value, icon, mode);
}
void PlayerRunHost::HideGauge(int key) {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->HideGauge(key);
}
void PlayerRunHost::IncrementGauge(int key, int icon) {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->IncrementGauge(key, icon);
}
void PlayerRunHost::DecrementGauge(int key) {
  if (HudGaugeBar* bar = GaugeBar(player_.get())) bar->DecrementGauge(key);
}

float PlayerRunHost::GetHealth() { return player_ ? player_->health : 0.0f; }
// The fallback is 1 rather than 0, so a caller dividing health by maximum health gets 0 / 1 = 0
// without a player.
float PlayerRunHost::GetMaxHealth() { return player_ ? player_->GetMaxHealth() : 1.0f; }
void PlayerRunHost::Heal(float amount, bool forced) {
  if (player_) player_->Heal(amount, forced);
}
void PlayerRunHost::TriggerInvulnerableHeal(float heal, float duration, int kind) {
  if (player_) player_->TriggerInvulnerableHeal(heal, duration, kind);
}
// Sends a hit of amount 0 marked unconditional, and asks for the streak to be kept.
void PlayerRunHost::TakeForcedHit() {
  if (player_) player_->TakeDamage({.amount = 0.0f, .unconditional = true, .reset_streak = false});
}
void PlayerRunHost::AddGold(int whole, float fraction) {
  if (player_) player_->AddGold(whole, fraction);
}
void PlayerRunHost::AddShieldAmount(float amount) {
  if (player_) player_->AddShieldAmount(amount);
}
void PlayerRunHost::AddAbilityCharge(float amount) {
  if (player_) player_->AddAbilityCharge(amount);
}
float PlayerRunHost::GetAbilityCharge() { return player_ ? player_->ability_charge : 0.0f; }
// Unlike GetMaxHealth this falls back to 0, so a caller that divides by it has to test it first,
// as RefreshAbilityChargeDisplay does.
float PlayerRunHost::GetAbilityChargeMax() { return player_ ? player_->ability_charge_max : 0.0f; }
// Changes the maximum alone: the current charge is not clamped and the HUD is not redrawn.
// RefreshAbilityChargeDisplay brings the bar in line afterwards.
void PlayerRunHost::SetAbilityChargeMax(float value) {
  if (player_) player_->ability_charge_max = value;
}

void PlayerRunHost::RefreshAbilityChargeDisplay() {
  PlayerController* p = player_.get();
  if (p == nullptr || !p->hud) return;
  // The fill is a fraction: charge 30 of 120 gives 0.25. A maximum of 0 draws an empty bar instead
  // of dividing by zero.
  p->hud->SetAbilityChargeFill(p->ability_charge_max > 0.0f ? p->ability_charge / p->ability_charge_max : 0.0f);
  p->hud->HideAbilityReady();
}

// The charge is cleared even when there is no HUD; only the drawing depends on it.
void PlayerRunHost::EmptyAbilityCharge() {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  p->ability_charge = 0.0f;
  if (p->hud) {
    p->hud->SetAbilityChargeFill(0.0f);
    p->hud->HideAbilityReady();
  }
}

void PlayerRunHost::AdvanceSkillRecharge(int index, float delta) {
  if (player_) player_->AdvanceSkillRecharge(index, delta);
}
void PlayerRunHost::SelectAbilityByItem() {
  if (player_) player_->SelectAbilityByItem();
}
int PlayerRunHost::GetLevel() { return player_ ? player_->level : 0; }
// Uses the same getter as key 39 in IsStatCapped, so reading luck also refreshes the stored luck
// cap state.
int PlayerRunHost::GetLuck() { return player_ ? player_->GetCappedIntStat(false) : 0; }

// The getters are called for their side effect and their results dropped. Without the call, the
// state would be the one left by whatever read the stat last. Keys outside the four cases report
// false.
bool PlayerRunHost::IsStatCapped(int stat_key) {
  PlayerController* p = player_.get();
  if (p == nullptr) return false;
  // Each getter writes its cap state; the state is read right after it.
  switch (stat_key) {
    case 38: p->GetStatItem38(); return p->stat_cap_states[StatCapStates::kLifeSteal] == StatCapStates::kReached;
    case 43: p->GetArmor(false); return p->stat_cap_states[StatCapStates::kArmorDodge] == StatCapStates::kReached;
    case 39: p->GetCappedIntStat(false); return p->stat_cap_states[StatCapStates::kLuck] == StatCapStates::kReached;
    case 37: p->GetStatItem37(); return p->stat_cap_states[StatCapStates::kMoveSpeed] == StatCapStates::kReached;
    default: return false;
  }
}

float PlayerRunHost::GetRerollPeriod() { return player_ ? player_->reroll_period : 0.0f; }
bool PlayerRunHost::AreSlowZonesPending() { return player_ && player_->slow_zones_pending; }
bool PlayerRunHost::IsExtraEnemyTickGranted() { return player_ && player_->extra_enemy_tick_granted; }
ItemPool* PlayerRunHost::GetItemPool() { return player_ ? player_->item_pool.get() : nullptr; }
int PlayerRunHost::CountWeaponsWithTrait(int upgrade_index) { return player_ ? player_->CountWeaponsWithTrait(upgrade_index) : 0; }
int PlayerRunHost::CountEmptySlots() { return player_ ? player_->EmptySlotCount() : 0; }

void PlayerRunHost::ResetWeapons() {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  const bool keep_checks = RunModifiers::FindActiveModifier(kModNoStartingWeapons).stat_key != 0;
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    // Runs from the highest slot down, so a removal that closes the gap cannot move a weapon that
    // has not been visited yet. Capacity may exceed the row's size, hence the bounds test inside.
    for (int s = p->group_capacity[static_cast<std::size_t>(g)] - 1; s >= 0; --s) {
      const auto& row = p->weapons[static_cast<std::size_t>(g)];
      if (s >= static_cast<int>(row.size())) continue;
      WeaponBase* w = row[static_cast<std::size_t>(s)].get();
      if (w == nullptr || w->serial == 0) continue;
      // The ring has to be spawned before the removal, because its position is read from the
      // weapon.
      PooledSpawner::SpawnAt("ShockRing", w->transform()->position());
      p->RemoveWeapon(g, s, false, !keep_checks, true);
    }
  }
  // Progress returns to the start of a run: level 1 with 3 experience needed and none collected.
  // The fields are written directly, so the HUD bar is reset by hand as well.
  p->level = 1;
  p->experience_needed = 3;
  p->experience = 0.0f;
  if (p->hud) p->hud->SetExperienceBar(0.0f);
}

void PlayerRunHost::ConvertSlowZones() {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  for (SlowZoneEntry& zone : p->slow_zones) {
    if (zone.converted) continue;
    zone.converted = true;
  }
  // Cleared after the loop has marked every zone, so AreSlowZonesPending answers false from here
  // on.
  p->slow_zones_pending = false;
}

void PlayerRunHost::ReleaseKills() {
  PlayerController* p = player_.get();
  // A charge below 1 leaves everything alone: no blast, no effect and no gauge change.
  if (p == nullptr || p->kill_charge < 1) return;
  const engine::Vector3 at = p->transform()->position();
  // The stored charge is itself the damage: 40 charges deal 40 to what the sphere of radius 15
  // reaches around the player.
  AreaDamage::DamageInSphere(at, 15.0f, {}, static_cast<float>(p->kill_charge), true, false, false, nullptr, 0.0f, false,
                             false, 0, engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  // Cleared only after the damage call, which reads it; charge gained while that call runs is
  // dropped too.
  p->kill_charge = 0;
  HideGauge(PlayerController::kKillChargeGauge);
  PooledSpawner::SpawnAt("Explosion", at);
}

void PlayerRunHost::SignalSideWeapons(int code) {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  // Only weapons in groups 2 and 3 hear the code; the other groups are not told.
  for (int g : {2, 3})
    for (const auto& w : p->weapons[static_cast<std::size_t>(g)])
      if (w) w->OnWeaponEvent(code);
}

// The two flags are independent: the player's records the grant for IsExtraEnemyTickGranted, the
// manager's raises the pending event. Either is set even if the other object is missing.
void PlayerRunHost::GrantExtraEnemyTick() {
  if (player_) player_->extra_enemy_tick_granted = true;
  if (EnemyManager* em = Enemies()) em->behaviour_event_pending = true;
}

void PlayerRunHost::SetPlayerCycle(int duration, int period) {
  if (!player_) return;
  player_->cycle_duration = duration;
  player_->cycle_period = period;
}

void PlayerRunHost::AddAttachmentCharge(float charge) {
  if (!player_) return;
  // The attachments pair the charge window with their glow; without them only the window runs.
  if (PlayerAttachments* attachments = player_->attachments.get()) {
    attachments->AddCharge(charge, 0);
  } else {
    // Extends the window instead of adding to it: with 3 left, a charge of 5 gives 5, while a
    // charge of 2 leaves 3.
    player_->attachment_timer = std::max(player_->attachment_timer, charge);
  }
}

void PlayerRunHost::SetHitSwapMarker(int marker) {
  if (!player_) return;
  player_->hit_swap_marker = marker;
  // -1 stands for no marker, so the gauge goes with it. Other values leave the gauge as it is.
  if (marker == -1) HideGauge(kHitSwapGauge);
}

// Needs no player. Each call creates a further shuffler object, and no handle to it is kept here.
void PlayerRunHost::CreateWeaponShuffler(float interval) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("WeaponShuffler");
  go->AddComponent<WeaponShuffler>()->period = interval;
}

void PlayerRunHost::ArmDeathCountdown(float countdown, float kill_bonus, float hit_change) {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  // All three fields start from the same value, so the remaining time, its maximum and the armed
  // amount agree when the countdown begins.
  p->death_countdown = countdown;
  p->death_countdown_max = countdown;
  p->death_countdown_armed = countdown;
  p->kill_time_bonus = kill_bonus;
  p->hit_time_change = hit_change;
}

// Gives the form to one weapon per call: the first held one of the reactive type that lacks it.
// With two such weapons, two calls return true and the third returns false, unless a flag is
// cleared in between.
bool PlayerRunHost::ConsumeWeaponForm() {
  PlayerController* p = player_.get();
  if (p == nullptr) return false;
  for (size_t g = 0; g < p->weapons.size(); ++g) {
    // The smaller of the group's count and the row's size, so a count ahead of the row cannot
    // index past its end.
    const int held = std::min(p->group_count[g], static_cast<int>(p->weapons[g].size()));
    for (int i = 0; i < held; ++i) {
      WeaponBase* w = p->weapons[g][static_cast<size_t>(i)].get();
      if (w == nullptr || w->type_id != kWeaponReactiveEffect || w->GetFormFlag()) continue;
      w->SetFormFlag(true);
      return true;
    }
  }
  return false;
}

void PlayerRunHost::ApplyWeaponUpgrade(engine::Ref<engine::Behaviour> weapon, int index) {
  // The cast yields null for a Behaviour that is not a weapon, and the request is then ignored.
  if (engine::Ref<WeaponBase> w = weapon.As<WeaponBase>()) w->ApplyUpgrade(index);
}

void PlayerRunHost::LowerWeaponUpgrade(engine::Ref<engine::Behaviour> weapon, int index) {
  engine::Ref<WeaponBase> w = weapon.As<WeaponBase>();
  // Lowers the stored count directly, without going through a weapon method as ApplyWeaponUpgrade
  // does. An index outside the weapon's counts is ignored.
  if (w && index >= 0 && index < static_cast<int>(w->upgrade_counts.size())) w->upgrade_counts[static_cast<std::size_t>(index)] -= 1;
}

void PlayerRunHost::SpawnWeapon(int weapon_id, int level, bool from_pool) {
  if (player_) player_->SpawnWeapon(weapon_id, level, from_pool);
}

void PlayerRunHost::ShortenReloads(int category, float amount) {
  if (!player_) return;
  ForEachWeapon(*player_, [&](WeaponBase& w, int, int) {
    // The timer is not held at zero: 0.3 left minus 0.5 gives -0.2. Category 0 also matches
    // weapons without a table row, since WeaponCategory returns 0 for them.
    if (WeaponCategory(w.type_id) == category) w.reload_timer -= amount;
  });
}

void PlayerRunHost::SetWeaponUpgrade(int weapon_id, int index, int count) {
  if (!player_) return;
  ForEachWeapon(*player_, [&](WeaponBase& w, int, int) {
    // Replaces the count rather than adding to it, on every held copy of the weapon; a repeated
    // call with the same count changes nothing further.
    if (w.type_id == weapon_id && index >= 0 && index < static_cast<int>(w.upgrade_counts.size()))
      w.upgrade_counts[static_cast<std::size_t>(index)] = count;
  });
}

void PlayerRunHost::RunWeaponAction(engine::Ref<engine::Behaviour> weapon, int action) {
  engine::Ref<WeaponBase> w = weapon.As<WeaponBase>();
  if (!w) return;
  // Action numbers other than 0 and 1 are ignored.
  if (action == 0) {
    w->reload_timer = 0.0f;  // the reload completes at once
  } else if (action == 1) {
    w->OnAttackDone();
  }
}

void PlayerRunHost::SwapInSubstituteLoadout(LoadoutCycleEffect& effect) {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  // Stays set for the whole substitute phase, until RestoreOwnLoadout clears it.
  p->shop_queue_blocked = true;
  if (p->queued_level_ups > 0 && p->hud) p->hud->HideShopPrompt();
  // The set is cleared first: the save writes only the slots held now, and a weapon dropped since
  // the last cycle must not come back with the return.
  PlayerController::PrepareWeaponSet(effect.set_ids, effect.set_levels, effect.set_refreshes, effect.set_forms);
  PlayerController::ClearWeaponSet(effect.set_ids, effect.set_levels, effect.set_refreshes, effect.set_forms);
  // Must come before the removal loop, which empties the slots this call records.
  p->SaveWeaponSet(effect.set_ids, effect.set_levels, effect.set_refreshes, effect.set_forms);
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    // Read once before the loop, because each substitute raises the group's count again. Three
    // weapons held mean at most three removals, however many substitutes have arrived by then.
    const int held = p->group_count[static_cast<std::size_t>(g)];
    for (int k = 0; k < held && p->group_count[static_cast<std::size_t>(g)] > 0; ++k) {
      p->RemoveWeapon(g, 0, false, true, true);
      // Groups 0 and 1 get one substitute for each pass; higher groups are only emptied.
      if (g <= 1) p->SpawnWeapon(LoadoutCycleEffect::kSubstituteWeapon, 0, false);
    }
  }
}

void PlayerRunHost::RestoreOwnLoadout(LoadoutCycleEffect& effect) {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  // Lifted before the queue is continued below, so the level-ups that waited are no longer held
  // back by the flag.
  p->shop_queue_blocked = false;
  if (p->queued_level_ups > 0) {
    // The option decides whether waiting level-ups are announced by a prompt or continued at once.
    if (GameState::options.option_flag_6) {
      if (p->hud) p->hud->ShowShopPrompt();
    } else {
      p->ContinueQueuedLevelUps();
    }
  }
  // Slot 0 is removed until the group is empty. A removal that reports failure ends the loop as
  // well, which keeps it from spinning on a count that no longer falls.
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (p->group_count[static_cast<std::size_t>(g)] > 0 && p->RemoveWeapon(g, 0, false, true, true)) {
    }
  // Runs last, so the saved weapons return to emptied groups and no substitute stays among them.
  p->RestoreWeaponSet(effect.set_ids, effect.set_levels, effect.set_refreshes, effect.set_forms);
}

// Handles the group fire input again with the current frame's delta time.
void PlayerRunHost::RedispatchGroupFire() {
  if (player_) player_->HandleGroupFireInput(engine::Time::delta_time());
}

// Runs one firing of a periodic effect, chosen by its type. The player is required for every type,
// even those that act on the level or the enemies; the manager, the pool and the level points are
// tested by the cases that use them.
void PlayerRunHost::PerformPeriodicAction(PeriodicEffect& effect) {
  PlayerController* p = player_.get();
  if (p == nullptr) return;
  const engine::Vector3 at = p->transform()->position();
  EnemyManager* em = Enemies();
  switch (effect.type) {
    case PeriodicEffectType::Immobilise: {
      for (const auto& c : engine::Physics::OverlapSphere(at, 12.0f, EnemyManager::enemy_body_mask())) {
        engine::Ref<EnemyHitbox> hitbox = c ? c->game_object()->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
        // Colliders without a hitbox or owner are skipped, and so are enemies already at zero
        // health. The call is made per collider, so an enemy with several hitboxes in range
        // receives it more than once.
        if (hitbox && hitbox->owner && hitbox->owner->health > 0.0f) hitbox->owner->ApplyImmobilize(4.0f, 2.0f);
      }
      PooledSpawner::SpawnAt("ShockRing", at);
      break;
    }
    case PeriodicEffectType::MarkAndStrike: {
      // With no live enemies neither phase runs, and marks and elapsed time stay as they are.
      if (em == nullptr || em->live_enemies.empty()) break;
      // Two phases share this case. A run with no marks picks targets; the next run finds them and
      // strikes.
      if (!effect.marked.empty()) {
        for (const auto& marked : effect.marked) {
          // A target may have died or been returned to its pool since it was marked, so inactive
          // ones are not hit.
          if (!marked || !marked->game_object()->active_in_hierarchy()) continue;
          if (engine::Ref<EnemyHitbox> hitbox = marked->game_object()->GetComponentInChildren<EnemyHitbox>()) {
            HitInfo hit;
            hit.damage = 200.0f;
            hitbox->TakeHit(hit);
          }
        }
        // An empty list is what sends the next run back to the marking phase.
        effect.marked.clear();
        break;
      }
      // One draw for each empty weapon slot, so a full loadout marks nothing.
      const int n = p->EmptySlotCount();
      // Only the first `collected` entries hold this frame's enemies; the rest of the buffer is stale.
      int collected = 0;
      const std::vector<int>& indices = em->GetCollectedEnemyIndices(collected);
      collected = std::min(collected, static_cast<int>(indices.size()));
      for (int i = 0; i < n && collected > 0; ++i) {
        // Draws are independent, so one enemy can be marked twice and is then hit twice if still
        // active after the first hit. A draw that lands on an unusable entry is spent, not
        // repeated.
        const int k = indices[static_cast<std::size_t>(engine::Random::Range(0, collected))];
        if (k < 0 || k >= static_cast<int>(em->live_enemies.size())) continue;
        const engine::Ref<Enemy>& enemy = em->live_enemies[static_cast<std::size_t>(k)];
        if (!enemy || !enemy->game_object()->active_in_hierarchy()) continue;
        effect.marked.push_back(enemy);
        PooledSpawner::SpawnAt("HitSpark", enemy->transform()->position());
      }
      if (GameState::sound_player) GameState::sound_player->PlaySound("mark_strike");
      // Sets the clock kStrikeDelay short of the period, so the strike follows after that delay
      // instead of a full period. With a period of 20 and a delay of 2, elapsed becomes 18.
      effect.elapsed = effect.GetPeriod() - PeriodicEffect::kStrikeDelay;
      break;
    }
    case PeriodicEffectType::EnemyTimedState: {
      if (em != nullptr) em->kill_all_timer = 12.0f;
      // The effect shows at the level's own effect point, not where the player happens to stand.
      const LevelPoints* points = GameState::level_points.get();
      if (points != nullptr && points->effect_point)
        PooledSpawner::SpawnAt("ShockRing", points->effect_point->position());
      break;
    }
    case PeriodicEffectType::Blast:
      AreaDamage::DamageInSphere(at, 15.0f, {}, 200.0f, true, false, false, nullptr, 0.0f, false, false, 8,
                                 engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
      // The scale of 30 is twice the damage radius of 15.
      if (engine::Ref<engine::GameObject> fx = PooledSpawner::SpawnAt("Explosion", at, p->transform()))
        fx->transform()->set_local_scale(engine::Vector3{30.0f, 30.0f, 30.0f});
      break;
    case PeriodicEffectType::ScaledBlast: {
      // With a base of 0 the result is only what the modifiers contribute. A value of 2 gives a
      // blast of 100 damage; zero or less gives none.
      const float s = RunModifiers::GetModifiedStat(0.0f, kModSharedEffectWeapons, true);
      if (s <= 0.0f) break;
      AreaDamage::DamageInSphere(at, 15.0f, {}, s * 50.0f, true, false, false, nullptr, 0.0f, false, false, 0,
                                 engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
      PooledSpawner::SpawnAt("Explosion", at, p->transform());
      break;
    }
    case PeriodicEffectType::Place: {
      PoolManager* pool = GameState::pool_manager.get();
      if (pool == nullptr) break;
      // Walls and props block the line as the floor does: nothing is put down inside or behind them.
      const int mask = EnemyManager::level_mask();
      // A random first direction keeps the object from landing on the same side each time. Later
      // tries turn by 10 degrees, and the first usable point ends the search; if all 36 fail,
      // nothing is placed.
      int a = engine::Random::Range(0, 360);
      for (int attempt = 0; attempt < 36; ++attempt) {
        const engine::Vector3 dir = engine::Quaternion::AngleAxis(static_cast<float>(a), engine::Vector3::up()) *
                                    engine::Vector3::forward();
        const engine::Vector3 point = at + dir * 5.0f;
        engine::RaycastHit hit;
        // Two tests: the line from the player to a point 5 away must be clear, and a ray down from
        // there must find a surface within 120. The object is then set 1.5 above that surface.
        if (!engine::Physics::Linecast(at, point, mask) &&
            engine::Physics::Raycast(point, engine::Vector3::down(), hit, 120.0f, mask)) {
          pool->GetPooled(kPlacedPickupKind, hit.point + engine::Vector3::up() * 1.5f, engine::Quaternion::identity());
          break;
        }
        a += 10;
        if (a >= 360) a -= 350;
      }
      break;
    }
    case PeriodicEffectType::SelectAbility:
      p->SelectAbilityByItem();
      break;
    case PeriodicEffectType::Scatter: {
      LevelPoints* points = GameState::level_points.get();
      if (points == nullptr) break;
      FixedBuffer<engine::Vector3>& spots = points->spawn_positions_a;
      // The buffer has to be filled before count and entries are read; an empty result ends the
      // loop below at once.
      spots.Fill();
      // Level 3 gives 15 tries and level 0 gives none. A spot may be drawn repeatedly.
      const int n = NodeLevel(kScatterNode) * 5;
      const engine::Vector3 up = engine::Vector3::up();
      for (int i = 0; i < n && spots.count > 0; ++i) {
        const engine::Vector3 spot = spots[engine::Random::Range(0, spots.count)];
        engine::RaycastHit hit;
        // Starts 3 above the spot and reaches 6 down, so ground up to 3 higher or lower is found.
        // A miss uses up the try.
        if (!engine::Physics::Raycast(spot + up * 3.0f, engine::Vector3::down(), hit, 6.0f, EnemyManager::ground_mask()))
          continue;
        // Lifted 0.25 off the ground, then tilted so that its up axis follows the slope.
        if (engine::Ref<engine::GameObject> o = PooledSpawner::SpawnAt(kScatterObject, hit.point + up * 0.25f))
          o->transform()->set_rotation(engine::Quaternion::FromToRotation(up, hit.normal));
      }
      break;
    }
    // These two types have no action here. They are listed instead of using a default, which lets
    // a compiler warning point out a newly added type.
    case PeriodicEffectType::ForcedHit:
    case PeriodicEffectType::ExperienceHeal:
      break;
  }
}

void PlayerRunHost::AddEnemyKindModifiers(int index, const EnemyKindModifiers& modifiers) {
  EnemyManager* em = Enemies();
  if (em == nullptr || index < 0 || index >= static_cast<int>(em->kind_modifiers.size())) return;
  auto& entry = em->kind_modifiers[static_cast<std::size_t>(index)];
  // Adds to the entry already there, so repeated calls for one kind accumulate; an index outside
  // the table is ignored.
  entry = entry + modifiers;
}

void PlayerRunHost::SetEnemyManagerMode(int mode) {
  // The mode is stored in the manager's boss_kill_frames field.
  if (EnemyManager* em = Enemies()) em->boss_kill_frames = mode;
}
int PlayerRunHost::GetKillTally() { return Enemies() != nullptr ? Enemies()->marked_kills : 0; }
bool PlayerRunHost::IsStageItemAllowed() { return Enemies() != nullptr && Enemies()->stage_item_flag; }
int PlayerRunHost::GetGameModeKind() {
  const GameManager* gm = GameState::game_manager.get();
  // Without a game manager the answer is 0, the same as for a mode whose value is 0.
  return gm != nullptr ? static_cast<int>(gm->mode) : 0;
}

void PlayerRunHost::SetShopFreeRerolls(int count) {
  // Sets the number of free rerolls, replacing what was left, rather than adding to it.
  if (player_ && player_->shop) player_->shop->freeRerolls = count;
}
void PlayerRunHost::LevelUpRandomOwnedItems(int count) {
  if (player_ && player_->shop) player_->shop->LevelUpRandomOwnedItems(count);
}
void PlayerRunHost::LevelUpAllOwnedItems() {
  if (player_ && player_->shop) player_->shop->LevelUpAllOwnedItems();
}
bool PlayerRunHost::GrantItem(int item_id, int slot, bool flag, bool skip_stats) {
  // False means either that the shop refused the item or that there is no player or shop to ask.
  return player_ && player_->shop && player_->shop->GrantItem(item_id, slot, flag, skip_stats);
}
void PlayerRunHost::RefreshShop(bool keep_layout) {
  if (player_ && player_->shop) player_->shop->Refresh(keep_layout);
}
// Without a shop an item counts as neither excluded nor offered, so a false answer here does not
// mean that the item can be had.
bool PlayerRunHost::IsItemExcluded(int item_id) { return player_ && player_->shop && player_->shop->IsItemExcluded(79, item_id); }
bool PlayerRunHost::IsItemOffered(int item_id) { return player_ && player_->shop && player_->shop->IsItemOffered(item_id); }

}  // namespace game
