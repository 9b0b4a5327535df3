// The player's status timers and its per-second stat effects, each a step of the frame update.
// They run on the scaled frame time, so a pause stops them all.
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

constexpr int kNoHitGauge = 24;
constexpr int kSwapGauge = 35;
constexpr int kShieldGauge = 7;
constexpr int kHitInvulnGauge = 5;
constexpr int kInvulnExtraGauge = 23;
constexpr int kGodGauge = 10;
constexpr int kCycleGauge = 6;
// A key of its own keeps this bar apart from the cycle bar, although both are drawn with
// kCycleGauge as the second argument.
constexpr int kItemInvulnGauge = 123462;
constexpr float kItemInvulnMaximum = 30.0f;
// Seconds between two footsteps in move state 1. State 2 fills the timer twice as fast, so its
// steps come every 0.25 seconds.
constexpr float kFootstepStep = 0.5f;
constexpr float kGroundProbe = 3.2f;

// A stat_key of 0 in the returned record means that no such modifier is active.
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

// Gives null when there is no HUD or no bar. The helpers below then do nothing, so the timers also
// run without a HUD.
HudGaugeBar* Gauges(const PlayerController& p) { return p.hud ? p.hud->gaugeBar.get() : nullptr; }

void Glow(const PlayerController& p, bool up) {
  if (PlayerAttachments* a = p.attachments.get()) a->AdjustGlow(up);
}

void Hide(const PlayerController& p, int key) {
  if (HudGaugeBar* g = Gauges(p)) g->HideGauge(key);
}

void Timed(const PlayerController& p, int key, float value, int icon, int mode) {
  if (HudGaugeBar* g = Gauges(p)) g->SetGaugeTimed(key, value, icon, mode);
}

// Stops at exactly 0, so these timers never hold a negative rest.
void Lower(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

}  // namespace

void PlayerController::TickNoHitTimer(float dt) {
  // The streak lives only as long as this timer. Once it is at 0, every call writes the counter
  // back to 0, so code that raises the counter also has to keep the timer above 0.
  no_hit_timer -= dt;
  if (no_hit_timer > 0.0f) return;
  no_hit_timer = 0.0f;
  // The counter is stored encoded, so even a plain 0 goes through EncodeCounter; readers use
  // DecodeCounter.
  no_hit_counter = EncodeCounter(0);
  Hide(*this, kNoHitGauge);
}

void PlayerController::TickSkillRecharges(float dt) {
  const auto& list = GameState::run_modifier_list;
  if (!list) return;
  // Only entries still recharging are advanced. The negative step lowers the remaining time.
  for (std::size_t i = 0; i < list->entries.size(); ++i)
    if (list->entries[i].recharge_timer > 0.0f) AdvanceSkillRecharge(static_cast<int>(i), -dt);
}

void PlayerController::TickFirstStatusGroup(float dt) {
  Lower(ability_invuln_timer, dt);
  Lower(swap_cooldown, dt);
  if (swap_marker_timer > 0.0f) {
    swap_marker_timer -= dt;
    Timed(*this, kSwapGauge, swap_marker_timer, kSwapGauge, 5);
    // The gauge was just refreshed with the last value, so it is hidden after that call and not
    // before.
    if (swap_marker_timer <= 0.0f) {
      swap_marker_timer = 0.0f;
      Hide(*this, kSwapGauge);
    }
  }
  if (dash_timer > 0.0f) {
    dash_timer -= dt;
    if (dash_timer < 0.0f) {
      dash_timer = 0.0f;
      PopCameraEffect(20.0f, dash_camera_offset, 1.25f);
      if (dash_particles) dash_particles->Stop();
    }
  }
  Lower(level_up_hold, dt);
  Lower(speed_boost_timer, dt);
  // The kill heal and the heal on hit wait a second between two heals.
  Lower(kill_heal_timer, dt);
  Lower(hit_heal_cooldown, dt);
  if (dash_trail_timer > 0.0f) {
    // Fires in the one frame that crosses 0.25 seconds. A timer of 0.26 with a step of 0.02
    // qualifies; at 0.24 in the next frame the first test fails.
    if (dash_trail_timer >= 0.25f && dash_trail_timer - dt < 0.25f) PlayAbilityItemEffects();
    Lower(dash_trail_timer, dt);
  }
  if (trail_damage_timer > 0.0f) {
    trail_damage_timer -= dt;
    // trail_damage is a rate per second: 30 with a step of 0.02 deals 0.6 around each point in
    // this frame. The timer is clamped only after the loop, so the frame that ends the trail still
    // deals a full step.
    for (const engine::Vector3& point : trail_points)
      AreaDamage::DamageInSphere(point, 2.0f, {}, trail_damage * dt, false, false, false, nullptr, 0.0f, false, false, 0,
                                 engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
    trail_damage_timer = std::max(0.0f, trail_damage_timer);
  }
  if (shield_timer > 0.0f) {
    shield_timer -= dt;
    if (shield_timer < 0.0f) {
      shield_timer = 0.0f;
      if (HudGaugeBar* g = Gauges(*this)) g->ShowIconGauge(kShieldGauge, kShieldGauge);
    }
  }
}

void PlayerController::TickActiveAbility(float dt) {
  if (!ability_active) return;
  // The blast comes before the countdown, so the frame that ends the ability still has one. A
  // frozen timer stops only the countdown, not the blast or the bar.
  AbilityBlast(ability_radius, !GameState::IsVariantB());
  if (!ability_timer_frozen) {
    ability_time_left -= dt;
    if (ability_time_left <= 0.0f) StopAbilityEffect(false);
  }
  // The duration is read afresh each frame, so the bar shows the share of the present duration: 3
  // seconds left of 6 fill half.
  if (hud) hud->SetAbilityChargeFill(ability_time_left / GetEffectDuration(0.5f));
}

void PlayerController::TickTracers(float dt) {
  for (std::size_t i = 0; i < tracer_timers.size(); ++i) {
    tracer_timers[i] -= dt;
    // Timers and objects are matched by index, and the object list may be shorter or have gaps.
    // The timer keeps falling below 0, and the object is switched off again each frame until the
    // timer is set anew.
    if (tracer_timers[i] <= 0.0f && i < tracer_objects.size() && tracer_objects[i]) tracer_objects[i]->SetActive(false);
  }
}

void PlayerController::TickTimedModifiers(float dt) { RunModifiers::TickTimedModifiers(dt); }

// Returns true when the run is ending, in which case the later effects of this step are not
// applied. Rates are per second and multiplied by dt, so the totals do not depend on the frame
// rate.
bool PlayerController::ApplyPerSecondEffects(float dt) {
  if (charge_over_time) AddAbilityCharge(Stat(kModAbilityChargeOverTime) * dt);
  if (move_state == 1 && Active(kModNovaAbility)) AddAbilityCharge(5.0f * dt);
  // The move state is a condition for the heal-over-time query below. The regeneration getter
  // pushes its own copy.
  RunModifiers::PushCondition(6, static_cast<float>(move_state), 0, 0.0f, 0);
  Heal(Stat(kModHealOverTime) * dt, true);
  Heal(GetStatItem73(false) * dt, false);
  // The character's own drain ignores every protection.
  TakeDamage({.amount = std::max(0.0f, CharacterStats::GetHealthDrain()) * dt, .ignore_timers = true});
  // The drain above can end the run, so this is checked before any further stat is changed.
  if (run_ending) return true;
  const ModifierRecord growth = RunModifiers::FindActiveModifier(kModRegenerationToCritDamage);
  // Forced regeneration is used, so the gain continues while regeneration is blocked. Regeneration
  // 4, a flat value of 0.5 and a step of 0.02 add 0.04 critical damage in this frame.
  if (growth.stat_key != 0)
    RunModifiers::AddModifier(ModifierRecord(kModCritDamage, GetStatItem73(true) * dt * growth.flat_value, 0.0f));
  RunModifiers::PushCondition(21, health, 0, 0.0f, 0);
  const float s132 = Stat(kModChargePerSecond);
  if (s132 != 0.0f) AddAbilityCharge(s132 * dt);
  // The charge goes in as a percentage: 45 of 60 gives 75. A maximum of 0 gives 0 and avoids the
  // division.
  RunModifiers::PushCondition(23, ability_charge_max > 0.0f ? ability_charge / ability_charge_max * 100.0f : 0.0f, 0, 0.0f, 0);
  const float s137 = Stat(kModExperiencePerSecond);
  if (s137 > 0.0f) {
    experience += s137 * dt;
    // The bar is left alone while no experience is needed, which also avoids dividing by 0.
    if (hud && experience_needed > 0) hud->SetExperienceBar(experience / static_cast<float>(experience_needed));
  }
  return false;
}

// Returns true as soon as the death countdown reports the end; the timers after that point then
// keep their values for this frame.
bool PlayerController::TickSecondStatusGroup(float dt) {
  Lower(damage_timer_a, dt);
  // These two may end slightly below 0, so they have to be tested with greater than 0 rather than
  // compared with 0.
  if (damage_timer_b > 0.0f) damage_timer_b -= dt;
  if (damage_timer_c > 0.0f) damage_timer_c -= dt;
  if (hit_invuln_timer > 0.0f) {
    hit_invuln_timer -= dt;
    if (hit_invuln_timer < 0.0f) {
      hit_invuln_timer = 0.0f;
      PlayStateEffect(false, invuln_kind);
      Hide(*this, kHitInvulnGauge);
      Hide(*this, kInvulnExtraGauge);
    } else {
      Timed(*this, kHitInvulnGauge, hit_invuln_timer, kHitInvulnGauge, 5);
    }
  }
  if (god_timer > 0.0f) {
    god_timer -= dt;
    Timed(*this, kGodGauge, god_timer, kGodGauge, 5);
    if (god_timer < 0.0f) {
      god_timer = 0.0f;
      flash_active = false;
      Hide(*this, kGodGauge);
    }
  }
  if (TickDeathCountdown()) return true;
  // The cycle needs a positive duration. A negative cycle_timer keeps it idle, because the step
  // below 0 is what starts the effect and reloads the timer.
  if (cycle_duration > 0 && cycle_timer >= 0.0f) {
    cycle_timer -= dt;
    if (cycle_timer < 0.0f) {
      cycle_timer = static_cast<float>(cycle_period);
      // One glow request per running effect: a restart inside a running one only extends it.
      if (cycle_effect_timer <= 0.0f) Glow(*this, true);
      // The duration is set, not added, so a restart gives a full duration and never stacks two.
      cycle_effect_timer = static_cast<float>(cycle_duration);
      if (HudGaugeBar* g = Gauges(*this)) g->SetGauge(kCycleGauge, kCycleGauge, 4, cycle_effect_timer, cycle_effect_timer);
      if (GameState::sound_player) GameState::sound_player->PlaySound("cycle");
    } else {
      Timed(*this, kCycleGauge, cycle_timer, kCycleGauge, 4);
    }
  }
  if (item_invuln_timer > 0.0f) {
    item_invuln_timer -= dt;
    if (HudGaugeBar* g = Gauges(*this)) g->SetGauge(kItemInvulnGauge, kCycleGauge, 4, item_invuln_timer, kItemInvulnMaximum);
    // The timer may rest below 0 here; the test above then skips the block until it is set again.
    if (item_invuln_timer <= 0.0f) Hide(*this, kItemInvulnGauge);
  }
  if (boost_timer > 0.0f) {
    boost_timer -= dt;
    if (boost_timer <= 0.0f) {
      boost_timer = 0.0f;
      PopCameraEffect(boost_fov, boost_offset, 1.25f);
      if (PlayerAttachments* a = attachments.get()) a->SetBoostLook(false);
    } else if (hud) {
      // The boost writes to the same HUD fill as the active ability in TickActiveAbility, so of
      // two writes in one frame the later one shows.
      hud->SetAbilityChargeFill(boost_timer / GetEffectDuration(boost_duration_base));
    }
  }
  if (status_timer_a > 0.0f) status_timer_a -= dt;
  if (status_timer_b > 0.0f) status_timer_b -= dt;
  if (attachment_timer > 0.0f) {
    attachment_timer -= dt;
    if (attachment_timer <= 0.0f) Glow(*this, false);
  }
  if (cycle_effect_timer > 0.0f) {
    cycle_effect_timer -= dt;
    // The cycle timer keeps running during the effect and writes the same gauge key further up.
    // This call comes later in the frame, so the bar shows the time left of the effect.
    Timed(*this, kCycleGauge, cycle_effect_timer, kCycleGauge, 5);
    if (cycle_effect_timer <= 0.0f) {
      // Takes back the single glow request made when the effect began. The two have to stay
      // paired, or requests would pile up.
      Glow(*this, false);
      Hide(*this, kCycleGauge);
      Hide(*this, kInvulnExtraGauge);
    }
  }
  // Clearing rearm_flag starts the wait. When it is over the timer is reloaded at once, so the
  // next wait begins with the full period.
  if (!rearm_flag) {
    rearm_timer -= dt;
    if (rearm_timer <= 0.0f) {
      rearm_timer = rearm_period;
      rearm_flag = true;
    }
  }
  // At 0 or below the timer is ready for GetCriticalDamage to start it again.
  if (guaranteed_crit_timer > 0.0f) guaranteed_crit_timer -= dt;
  const float s92 = Stat(kModGrowthInterval);
  if (s92 > 0.0f) {
    const float old = RunModifiers::growth_timer;
    RunModifiers::growth_timer += dt;
    // Fires in the frame that reaches the interval. With an interval of 10, a step from 9.99 to
    // 10.01 adds the damage modifier, and the timer starts again from 0.
    if (old < s92 && s92 <= RunModifiers::growth_timer) {
      RunModifiers::AddModifier(ModifierRecord(kModDamage, 0.0f, 2.0f));
      RunModifiers::growth_timer = 0.0f;
    }
  }
  if (reroll_period > 0.0f) {
    reroll_timer += dt;
    if (reroll_timer > reroll_period) {
      // Subtracting the period keeps the overshoot: 5.02 with a period of 5 leaves 0.02, so the
      // rerolls do not drift. At most one reroll happens per call.
      reroll_timer -= reroll_period;
      if (shop) shop->RandomizeOwnedWeapons();
    }
  }
  return false;
}

void PlayerController::RefreshCooldownBars() {
  const auto& list = GameState::run_modifier_list;
  const int current = GameState::current_skill_entry;
  const SpecialAbilityData* entry =
      list && current >= 0 && current < static_cast<int>(list->entries.size()) ? &list->entries[static_cast<std::size_t>(current)] : nullptr;
  if (hud && hud->abilityChargesText) {
    // The number appears only for skills that can store two or more charges and have at least one
    // ready; otherwise the text is emptied.
    const bool show = entry != nullptr && entry->max_charges >= 2 && entry->charges >= 1;
    hud->abilityChargesText->set_text(show ? std::to_string(entry->charges) : std::string());
  }
  if (hud && entry != nullptr) {
    const float interval = GetSkillCooldown(current);
    const float t = entry->recharge_timer;
    // The bar fills as the recharge runs down: an interval of 8 with 2 left gives 0.75, and a
    // ready charge with no recharge gives 1. No charge and no recharge running shows empty.
    const float fill = entry->charges < 1 && t <= 0.0f ? 0.0f : (interval - t) / interval;
    bool grounded_slam = false;
    // The ray is cast only while the slam modifier is active. It asks whether ground lies within
    // kGroundProbe below the player.
    if (Active(kModGroundSlamSkill)) {
      engine::RaycastHit hit;
      grounded_slam = engine::Physics::Raycast(transform()->position(), engine::Vector3::down(), hit, kGroundProbe,
                                               EnemyManager::ground_mask());
    }
    hud->SetAbilityCooldown(fill, grounded_slam);
  }
}

void PlayerController::RunLastSteps(float dt) {
  // In the air the footstep timer holds its value; standing on the ground sets it to 0.
  if (grounded) {
    if (move_state == 1) {
      footstep_timer += dt;
    } else if (move_state == 2) {
      footstep_timer += 2.0f * dt;
    } else {
      footstep_timer = 0.0f;
    }
    if (footstep_timer >= kFootstepStep) {
      // The overshoot is kept, so the rhythm of the steps does not depend on the frame rate.
      footstep_timer -= kFootstepStep;
      if (GameState::sound_player) GameState::sound_player->PlaySound("footstep");
    }
  }
  // The drain is a percentage of maximum health per second: 1.5 at 200 maximum is 3 per second, or
  // 0.06 for a step of 0.02.
  if (health_drain_percent > 0.0f) TakeDamage({.amount = GetMaxHealth() * health_drain_percent * 0.01f * dt});
  RunModifiers::PushCondition(8, status_timer_a > 0.0f ? 1.0f : 0.0f, 0, 0.0f, 0);
  const float s89 = Stat(kModTrueDamagePerSecond);
  if (s89 > 0.0f) TakeDamage({.amount = s89 * dt, .no_hit_effect = true, .true_damage = true});
  const float s99 = Stat(kModLowStreakDamagePerSecond);
  // Applies to streaks below 20. The run time is cut to whole seconds, so the damage begins at 61
  // seconds.
  if (s99 > 0.0f && DecodeCounter(no_hit_counter) < 20 && static_cast<int>(run_time) > 60)
    TakeDamage({.amount = s99 * dt, .no_hit_effect = true, .true_damage = true});
  // These fields are copies refreshed once per call. A modifier gained afterwards shows in them
  // only from the next call on.
  flag_mod139 = Active(kModPlayerFlag139);
  flag_mod141 = Active(kModPlayerFlag141);
  flag_mod142 = Active(kModMuzzleMarker);
  flag_mod145 = Active(kModPlayerFlag145);
  link_item_count = static_cast<int>(Stat(kModDamageSharing));
  stat200_value = Stat(kModPlayerStat200);
  for (WindWallData& entry : timed_effects) {
    if (entry.time_left <= 0.0f) continue;
    entry.time_left -= dt;
    // The effect is stopped during the last second while the wall object stays active until 0, so
    // particles already out can fade.
    if (entry.time_left <= 1.0f && entry.effect) entry.effect->Stop();
    if (entry.time_left <= 0.0f) {
      entry.time_left = 0.0f;
      if (entry.wind_wall_transform) entry.wind_wall_transform->game_object()->SetActive(false);
      // Clearing the touched set lets the slot be used again without remembering what the old wall
      // touched.
      entry.touched = {};
    }
  }
  if (Active(kModChargeDrainsHealth)) {
    if (charge_material) charge_material->SetFloat("_Charge", 1.0f);
    // With an empty charge the per-second stat moves health: a gain heals, never past the maximum;
    // a loss is a drain like any other, so shields take it first and it kills at 0.
    if (ability_charge <= 0.0f && health > 0.0f && charge_over_time) {
      const float change = Stat(kModAbilityChargeOverTime) * dt;
      if (change > 0.0f) {
        Heal(change, false);
      } else if (change < 0.0f) {
        TakeDamage({.amount = -change, .no_hit_effect = true});
      }
    }
  } else if (charge_material) {
    charge_material->SetFloat("_Charge", 0.0f);
  }
  if (weapon_blink_timer > 0.0f) {
    weapon_blink_timer -= dt;
    // Adding 0.1 just before the timer runs out keeps it positive, so the blink repeats until
    // something else sets the timer to 0.
    if (weapon_blink_timer < kFadeEpsilon) weapon_blink_timer += 0.1f;
  }
  // Runs from the last layer to the first, because RemoveShieldEntry takes entries out during the
  // loop. Layers still to be visited keep their index, and none is skipped or ticked twice.
  for (int i = shield_layer_count - 1; i >= 0; --i) {
    ShieldLayer& layer = shield_layers[static_cast<std::size_t>(i)];
    layer.time_left -= dt;
    if (layer.time_left <= 0.0f) RemoveShieldEntry(i);
  }
}

}  // namespace game
