// The special ability (its per-frame test, its variants, its charge and its end) and the skills
// with their charges and recharge.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/player_controller.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_input_state.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The special ability runs on a charge meter. TryUseAbility is its gate: it checks the locks,
// cooldown, input and charge, then lets the active modifiers pick a Use method. These methods
// empty the meter and start a cooldown that the gate tests, mostly through AddAbilityCharge and
// FinishAbilityUse. The rush is instead begun by ActivateAbilityVariant and ended by
// StopAbilityEffect. Skills keep separate charges in the entries of GameState::run_modifier_list,
// where AdvanceSkillRecharge refills them one at a time. Both sides read RunModifiers, which is
// shared state, for variants, durations and cooldowns.
constexpr int kDashUnlock = 21;  // granted at its threshold of the profile's dashes

// A record with stat_key 0 stands for "not found", so 0 cannot serve as a real modifier key here.
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
// The base is 0, so the result is only what the modifiers themselves contribute.
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

void Play(const char* sound, int clip = 0) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(sound, clip, 1.0f);
}

void AddTimed(const ModifierRecord& record, float seconds) { RunModifiers::AddTimedModifier(TimedModifier(record, seconds)); }

HudGaugeBar* Gauges(const PlayerController& p) { return p.hud ? p.hud->gaugeBar.get() : nullptr; }

// Returns null when there is no list or the current index is out of range. The pointer goes into
// the list's own storage, so use it at once and do not keep it while entries may be added or
// removed.
SpecialAbilityData* CurrentSkill() {
  const auto& list = GameState::run_modifier_list;
  const int i = GameState::current_skill_entry;
  if (!list || i < 0 || i >= static_cast<int>(list->entries.size())) return nullptr;
  return &list->entries[static_cast<std::size_t>(i)];
}

bool HasSkillCharges() {
  const SpecialAbilityData* skill = CurrentSkill();
  return skill != nullptr && skill->charges >= 1;
}

// The camera's forward direction, or the body's without a camera.
engine::Vector3 ViewForward(const PlayerController& p) {
  if (p.camera_transform) return p.camera_transform->forward();
  return p.transform()->forward();
}

}  // namespace

// --- The ability ---

void PlayerController::TryUseAbility() {
  // Reset on every call, before any early return, so a variant number lasts only until the next
  // call. The boost and shop abilities also leave it at 0.
  ability_variant = 0;
  // A press during any of these states is dropped silently; the "not ready" sound is kept for a
  // press with too little charge.
  if (ability_locked || Active(kModNoAbility) || ability_active || ability_cooldown > 0.0f) return;
  if (cam_fx_count <= 0 && camera && target_fov == camera->field_of_view()) {
    ability_time_left = 0.0f;
    if (hud) hud->SetAbilityChargeFill(0.0f);
  }
  if (!input || !input->ability_pressed) return;
  if (ability_charge < ability_charge_max) {
    Play("ability_not_ready");
    return;
  }
  // Tested before the variant split, so the pulse ability takes precedence in both variants.
  if (Active(kModPulseAbility)) {
    UsePulseAbility();
    ability_variant = 44;
    return;
  }
  // The chain stops at its first active modifier, so with several held the order decides.
  // Overdrive, for example, wins over freeze. With none of them active the boost is used.
  if (GameState::IsVariantB() && !Active(kModVariantAAbility)) {
    if (Active(kModOverdriveAbility)) {
      ability_variant = 162;
      UseOverdriveAbility();
    } else if (Active(kModSummonAbility)) {
      ability_variant = 175;
      UseSummonAbility();
    } else if (Active(kModFreezeAbility)) {
      ability_variant = 169;
      UseEnemyTimerAbility();
    } else if (Active(kModNovaAbility)) {
      UseNovaAbility();
      ability_variant = 91;
    } else if (Active(kModShopAbility)) {
      UseShopAbility();
    } else {
      UseBoostAbility();
      ability_variant = 0;
    }
    return;
  }
  // Variant A, or kModVariantAAbility in variant B: the input handling starts the rush this frame.
  ability_variant = 122;
}

// Common tail of the Use methods. Call it once the ability has really taken effect, because it
// notifies the modifier owners and starts the cooldown. A duration of 0 means the effect is
// instant.
void PlayerController::FinishAbilityUse(float duration) {
  if (hud) hud->HideAbilityReady();
  RunModifiers::NotifyModifierOwners(RunEvent::AbilityUsed);
  // The cooldown outlasts the effect by a tenth of a second, so a use cannot overlap itself: 20
  // seconds of effect give 20.1, an instant ability 0.1.
  ability_cooldown = duration + 0.1f;
  // The deployed turrets glow while the ability runs; one without a duration has nothing to
  // glow for, and a glow with no time left would never go out.
  if (PlayerAttachments* a = attachments.get(); a != nullptr && duration > 0.0f) a->GlowDeployables(duration);
}

void PlayerController::ActivateAbilityVariant(bool freeze_timer) {
  if (controls_locked) return;
  ability_counter = 0;
  ability_timer_frozen = freeze_timer;
  // Passing the whole charge as a negative amount empties the meter and also raises the
  // AbilityChargeSpent event, which a plain assignment would not.
  AddAbilityCharge(-ability_charge);
  ability_active = true;
  has_moved = true;
  ++ability_uses;
  ability_time_left = GetEffectDuration(0.5f);
  if (grapple_particles) grapple_particles->Play();
  if (hud) hud->HideAbilityReady();
  Play("ability_rush");
  Play("wind_wall");
  // StopAbilityEffect pops this effect with the same field of view, offset and 2.5, so change the
  // values in both places together.
  PushCameraEffect(ability_fov_change, ability_camera_offset, 2.5f, true);
  if (Active(kModAbilityHeal)) Heal(RunModifiers::GetModifiedStat(GetMaxHealth(), kModAbilityHeal, false), false);
  FinishAbilityUse(ability_time_left);
}

void PlayerController::UseShopAbility() {
  AddAbilityCharge(-ability_charge);
  OpenShop(0, false, 0, 1, 0, false);
  FinishAbilityUse(0.0f);
}

void PlayerController::UseSummonAbility() {
  Play("ability_summon");
  SummonDriver* driver = attachments ? attachments->summon_driver.get() : nullptr;
  // With the summons at their limit, the use is turned into a summon damage modifier of 10, added
  // without a time limit, and still costs the full charge.
  if (driver != nullptr && driver->summon_count >= SummonDriver::kMaxFlyingSummons) {
    RunModifiers::AddModifier(ModifierRecord(kModSummonDamage, 0.0f, 10.0f));
    AddAbilityCharge(-ability_charge);
    FinishAbilityUse(0.0f);
    return;
  }
  engine::Vector3 f = ViewForward(*this);
  // Flattening the view direction keeps the spot 10 units ahead horizontally, even when the player
  // looks up or down.
  f.y = 0.0f;
  f = f.normalized();
  const engine::Vector3 origin = transform()->position() + f * 10.0f + engine::Vector3::up() * 4.0f;
  engine::RaycastHit hit;
  // The ray starts 4 units above the player and is 30 long, so it finds ground down to 26 units
  // below the player's position. On a miss the method returns before the charge is spent.
  if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, 30.0f, EnemyManager::ground_mask())) return;
  AddAbilityCharge(-ability_charge);
  if (driver != nullptr) driver->SpawnSummon(hit.point);
  FinishAbilityUse(0.0f);
}

void PlayerController::UsePulseAbility() {
  AddAbilityCharge(-ability_charge);
  EnemyManager* em = GameState::enemy_manager.get();
  const float d = GetEffectDuration(em != nullptr ? em->pulse_duration : 0.0f);
  if (em != nullptr) {
    // Elapsed time starts at a full interval, so the first pulse is already due and does not have
    // to wait one interval.
    em->pulse_elapsed = em->pulse_interval;
    em->pulse_remaining = d;
  }
  FinishAbilityUse(d);
}

void PlayerController::UseEnemyTimerAbility() {
  Play("ability_enemy_timer");
  AddAbilityCharge(-ability_charge);
  // One value feeds the freeze, the gauge and the cooldown, so the three keep the same length.
  const float d = GetEffectDuration(20.0f);
  if (EnemyManager* em = GameState::enemy_manager.get()) em->freeze_remaining = d;
  if (HudGaugeBar* g = Gauges(*this)) g->SetGauge(39, 39, 5, d, d);
  FinishAbilityUse(d);
}

void PlayerController::UseOverdriveAbility() {
  Play("ability_overdrive");
  AddAbilityCharge(-ability_charge);
  const float d = GetEffectDuration(5.0f);
  AddTimed(ModifierRecord(kModDamage, 0.0f, 100.0f, 0, 20, 1.0f, 0), d);
  AddTimed(ModifierRecord(kModHealZoneRate, 0.0f, 100.0f), d);
  AddTimed(ModifierRecord(kModInstantRecharge, 0.0f, 0.0f), d);
  FinishAbilityUse(d);
  const WeaponaryTable* weaponary = GameState::weaponary_table.get();
  for (const auto& row : weapons)
    for (const auto& w : row)
      if (w && weaponary != nullptr && weaponary->GetByWeaponId(w->type_id).category == 2)
        PooledSpawner::SpawnAt("MuzzleFlash", w->transform()->position(), w->transform());
}

void PlayerController::UseBoostAbility() {
  // Only a charge in progress is completed, meaning a timer from 0 up to but not including
  // special_charge_time. Negative timers and finished ones stay as they are.
  for (const auto& row : weapons)
    for (const auto& w : row)
      if (w && w->special_timer >= 0.0f && w->special_timer < w->special_charge_time) w->special_timer = w->special_charge_time;
  // Must be set before AddAbilityCharge, which leaves the HUD fill alone while boost_timer is
  // above 0. In the other order the bar would drop to empty as the boost begins.
  boost_timer = GetEffectDuration(boost_duration_base);
  AddAbilityCharge(-ability_charge);
  AddTimed(ModifierRecord(kModDamage, 0.0f, boost_percent_a), boost_timer);
  AddTimed(ModifierRecord(kModNoHitStreak, 0.0f, boost_percent_b), boost_timer);
  AddTimed(ModifierRecord(kModInfiniteAmmo, 1.0f, 0.0f), boost_timer);
  if (hud) hud->HideAbilityReady();
  if (PlayerAttachments* a = attachments.get()) a->SetBoostLook(true);
  Play("ability_boost", 9);
  for (int g = 0; g <= 1; ++g)
    for (const auto& w : weapons[static_cast<std::size_t>(g)])
      if (w) w->reload_timer = 0.0f;  // the magazine is full at once
  PushCameraEffect(boost_fov, boost_offset, 1.25f, true);
  FinishAbilityUse(boost_timer);
}

void PlayerController::UseNovaAbility() {
  // The meter is cleared directly, so AbilityChargeSpent is not raised here. AbilityUsed and the
  // 0.1 second cooldown are likewise set by hand, matching FinishAbilityUse with a duration of 0.
  ability_charge = 0.0f;
  if (hud) hud->SetAbilityChargeFill(0.0f);
  const engine::Vector3 at = transform()->position();
  AreaDamage::DamageInSphere(at, 20.0f, {}, 100.0f, true, true, false, nullptr, 5.0f, false, false, 0,
                             engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  if (hud) hud->HideAbilityReady();
  PooledSpawner::SpawnAt("Explosion", at, transform());
  Play("ability_nova");
  RunModifiers::NotifyModifierOwners(RunEvent::AbilityUsed);
  ability_cooldown = 0.1f;
}

// --- Skills ---

void PlayerController::UseChargeSacrifice() {
  AddTimed(ModifierRecord(kModNoHitStreak, sacrifice_bonus, 0.0f), sacrifice_duration);
  AddAbilityCharge(sacrifice_charge_gain);
  // The cost is a share of current health, not of the maximum: a fraction of 0.25 at 80 health
  // costs 20, and the next use costs less.
  TakeDamage({.amount = sacrifice_health_fraction * health});
  Play("skill_sacrifice");
  ConsumeAbilityCharge(false);
  PlayAbilityItemEffects();
}

void PlayerController::StartDash() {
  // Points of an earlier dash are dropped first, so the new trail does not connect to the old one.
  trail_points.clear();
  dash_timer = dash_duration;
  dash_trail_timer = dash_trail_delay;
  trail_last_point = transform()->position();
  Play("skill_dash");
  PushCameraEffect(20.0f, dash_camera_offset, 1.25f, true);
  if (dash_trail_on) {
    trail_points.push_back(transform()->position());
    if (engine::Ref<engine::GameObject> follower =
            PooledSpawner::SpawnAt("SmokePuff", transform()->position() - engine::Vector3::up() * 1.75f))
      trail_follower = follower->transform();
    trail_damage_timer = 4.0f;
  }
  ConsumeAbilityCharge(false);
  if (dash_particles) dash_particles->Play();
  // The profile's dashes count towards the dash unlock.
  int& dashes = GameState::stats.stat_71;
  // The counter is a reference into GameState::stats, so this changes the profile's number itself.
  // The test below uses "at least", so a count already past the threshold still unlocks.
  ++dashes;
  if (dashes >= UnlockRegistry::GetThreshold(UnlockId{kDashUnlock})) UnlockRegistry::Unlock(UnlockId{kDashUnlock}, true);
}

void PlayerController::StartSpeedBoost() {
  level_up_hold = speed_boost_hold;
  speed_boost_timer = 3.0f;
  if (PoolManager* pool = GameState::pool_manager.get()) pool->attract_all_cursor = 0;
  // Invulnerability and the extra move speed share speed_boost_extra, which is independent of the
  // 3 second boost timer.
  if (Active(kModSpeedBoostInvulnerability)) {
    StartGodTimer(speed_boost_extra);
    AddTimed(ModifierRecord(kModMoveSpeed, 50.0f, 0.0f), speed_boost_extra);
  }
  ConsumeAbilityCharge(false);
  PlayAbilityItemEffects();
}

void PlayerController::StartGroundSlam() {
  slam_active = true;
  // Set as a plain flag with no timer, unlike StartGodTimer, so it holds until code clears it
  // explicitly.
  god_flag = true;
  Play("skill_dash");
  ConsumeAbilityCharge(false);
}

void PlayerController::PlaceSwapMarker() {
  // Charges decide what a use means. While any remain, it places a marker; with none left, it
  // requests a swap to the live marker. With two charges, the first two uses place markers and the
  // third swaps, provided the marker's time has not run out and swap_cooldown has.
  if (!HasSkillCharges()) {
    if (swap_marker_timer > 0.0f && swap_cooldown <= 0.0f && swap_target) {
      PlayAbilityItemEffects();
      swap_cooldown = swap_cooldown_period;
      swap_pending = true;
    }
    return;
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position(), ViewForward(*this).normalized(), hit, 30.0f,
                                EnemyManager::ground_mask()))
    return;
  if (engine::Ref<engine::GameObject> marker = PooledSpawner::SpawnAt("ImpactDust", hit.point + engine::Vector3::up() * 2.0f)) {
    swap_target = marker->transform();
    swap_marker_timer = swap_marker_life;
    ConsumeAbilityCharge(false);
    PlayAbilityItemEffects();
  }
  // The stat is cut to a whole level, so anything below 1 gives no blast. Level 2 gives a radius
  // of 20 and an effect scale of 40, twice the radius.
  const int l = static_cast<int>(Stat(kModSwapMarkerBlast));
  if (l > 0) {
    AreaDamage::DamageInSphere(hit.point, static_cast<float>(l) * 10.0f, {}, 100.0f, true, false, false, nullptr, 0.0f,
                               false, false, 3, engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
    if (engine::Ref<engine::GameObject> blast = PooledSpawner::SpawnAt("Explosion", hit.point)) {
      const float scale = static_cast<float>(l) * 20.0f;
      blast->transform()->set_local_scale(engine::Vector3{scale, scale, scale});
    }
  }
  HudGaugeBar* g = Gauges(*this);
  if (static_cast<int>(Stat(kModOrbitingObjects)) > 0) {
    // The attachments' timed object is the zone; they hide it and its gauge when its time is up.
    if (PlayerAttachments* a = attachments.get()) {
      a->timed_object_timer = zone_duration;
      if (a->timed_object) a->timed_object->game_object()->SetActive(true);
    }
    if (g != nullptr) g->SetGauge(38, 38, 5, zone_duration, zone_duration);
  }
  if (g != nullptr) g->SetGauge(35, 35, 5, swap_marker_timer, swap_marker_life);
}

void PlayerController::UseSummonSkill() {
  SummonDriver* driver = attachments ? attachments->summon_driver.get() : nullptr;
  if (driver != nullptr && driver->circle_active()) {
    // A second use while the circle summons ends it, and only with kModSummonExtend.
    if (Active(kModSummonExtend)) {
      driver->EndCircle();
      if (SummonDriver::dismiss_circle_units != nullptr) SummonDriver::dismiss_circle_units();
    }
    return;
  }
  // Checked after the circle test, so a running circle can be ended with no charges left.
  if (!HasSkillCharges()) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position(), ViewForward(*this).normalized(), hit, 30.0f,
                                EnemyManager::ground_mask()))
    return;
  // For a unit normal this is the cosine of the slope: flat ground gives 1, a 60 degree slope 0.5,
  // a wall 0. Since the charge is consumed afterwards, a rejected surface costs nothing.
  if (!(engine::Vector3::Dot(hit.normal, engine::Vector3::up()) > 0.342f)) return;  // steeper than about 70 degrees
  ConsumeAbilityCharge(true);
  if (driver != nullptr) driver->SetTarget(hit.point);
  PlayAbilityItemEffects();
}

void PlayerController::ArmPlacedSkill() {
  // The press is used up here so that later reads of the input do not handle it a second time.
  if (input) input->skill_pressed = false;
  // The first press only arms the skill; a further press while it is armed advances the record.
  if (skill_armed) AdvanceAbilityRecord();
  if (hud && hud->abilityPanel) hud->abilityPanel->SetActive(true);
  skill_armed = true;
}

// --- Charge, end of the ability, duration and skill recharge ---

void PlayerController::AddAbilityCharge(float amount) {
  if (Active(kModNoAbility)) {
    ability_charge = 0.0f;
    if (hud) hud->SetAbilityChargeFill(0.0f);
    return;
  }
  // Only gains are blocked; spending still goes through.
  if (Active(kModNoChargeGain) && amount > 0.0f) amount = 0.0f;
  ability_charge = std::clamp(ability_charge + amount, 0.0f, ability_charge_max);
  if (boost_timer <= 0.0f && hud) hud->SetAbilityChargeFill(ability_charge_max > 0.0f ? ability_charge / ability_charge_max : 0.0f);
  if (hud) {
    if (ability_charge >= ability_charge_max) {
      hud->ShowAbilityReady();
    } else if (hud->abilityReadyMarker && hud->abilityReadyMarker->active_self()) {
      hud->HideAbilityReady();
    }
  }
  // Tests the requested amount, not the actual change. Spending from an already empty meter with
  // -ability_charge passes zero and raises no event.
  if (amount < 0.0f) RunModifiers::NotifyModifierOwners(RunEvent::AbilityChargeSpent);
}

// Outside variant B the stored maximum applies. In variant B the first active modifier in this
// order sets the size; nova and boost have no line of their own and use the final 250.
float PlayerController::GetAbilityChargeMax() const {
  if (!GameState::IsVariantB()) return ability_charge_max;
  if (Active(kModPulseAbility)) return 200.0f;
  if (Active(kModFreezeAbility)) return 400.0f;
  if (Active(kModShopAbility)) return 500.0f;
  if (Active(kModOverdriveAbility)) return 300.0f;
  if (Active(kModSummonAbility)) return 450.0f;
  if (Active(kModVariantAAbility)) return 600.0f;
  return 250.0f;
}

void PlayerController::StopAbilityEffect(bool silent) {
  // The blast must come before the effect object is hidden: it reads that object's position and
  // switches it on if needed, so in the other order the object would stay visible.
  if (!silent) AbilityBlast(ability_radius, false);
  ability_time_left = 0.0f;
  ability_active = false;
  ability_invuln_timer = ability_invulnerability_time;
  if (ability_effect) ability_effect->game_object()->SetActive(false);
  PopCameraEffect(ability_fov_change, ability_camera_offset, 2.5f);
  if (grapple_particles) grapple_particles->Stop();
  ability_boss_hits = 0;
}

void PlayerController::AbilityBlast(float radius, bool pull_back) {
  engine::Vector3 at = transform()->position();
  if (ability_effect) {
    if (!ability_effect->game_object()->active_self()) ability_effect->game_object()->SetActive(true);
    at = ability_effect->position();
  }
  // Moves the centre back against the view by one radius, so the original point lies on the
  // sphere's edge instead of in its middle.
  if (pull_back) at = at - ViewForward(*this) * radius;
  AreaDamage::ExecuteInSphere(at, radius);
}

float PlayerController::GetEffectDuration(float base) const {
  // The weapon count is pushed before the stat is read, so the modifiers are resolved against the
  // current weapons. Although const, this method therefore changes shared RunModifiers state.
  RunModifiers::PushCondition(34, static_cast<float>(CountWeaponsWithTrait(kUpgradeMark)), 0, 0.0f, 0);
  return RunModifiers::GetModifiedStat(base, kModEffectDuration, true);
}

void PlayerController::AdvanceSkillRecharge(int index, float delta) {
  const auto& list = GameState::run_modifier_list;
  if (!list || index < 0 || index >= static_cast<int>(list->entries.size())) return;
  SpecialAbilityData& entry = list->entries[static_cast<std::size_t>(index)];
  // The timer counts down, so delta is expected to be negative. A charge is granted only once the
  // timer falls below 0; exactly 0 is not enough.
  entry.recharge_timer += delta;
  if (entry.recharge_timer >= 0.0f) return;
  // One call grants at most one charge and drops the overshoot. With 1 of 3 charges, 0.2 seconds
  // left and a delta of -0.5, the entry gets 2 charges and a full new cooldown. A full entry just
  // returns to 0.
  entry.charges = std::min(entry.charges + 1, entry.max_charges);
  entry.recharge_timer = entry.charges < entry.max_charges ? GetSkillCooldown(index) : 0.0f;
}

void PlayerController::RestartSkillRecharge(int index) {
  const auto& list = GameState::run_modifier_list;
  if (!list || index < 0 || index >= static_cast<int>(list->entries.size())) return;
  SpecialAbilityData& entry = list->entries[static_cast<std::size_t>(index)];
  // A running timer is left alone, so spending a second charge does not lose progress on the
  // first. An idle timer at 0 has to be started, or the next AdvanceSkillRecharge with a negative
  // delta would grant the charge at once.
  if (entry.charges < entry.max_charges && entry.recharge_timer <= 0.0f) entry.recharge_timer = GetSkillCooldown(index);
}

float PlayerController::GetSkillCooldown(int index) const {
  // An index below 1 reads the current entry; index 0 therefore never names entry 0 itself.
  if (index < 1) index = GameState::current_skill_entry;
  const auto& list = GameState::run_modifier_list;
  const float base = list && index >= 0 && index < static_cast<int>(list->entries.size())
                         ? list->entries[static_cast<std::size_t>(index)].base_cooldown
                         : 0.0f;
  // The floor keeps the timer positive however strong the reductions are: a cooldown reduced to
  // 0.3 becomes 0.5. An invalid index starts from a base of 0 and so still gets at least 0.5.
  return std::max(0.5f, RunModifiers::GetModifiedStat(base, kModSkillCooldown, true));
}

}  // namespace game
