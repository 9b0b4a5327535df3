// The weapon's frame (special charge, reload, the fire decision with its carried remainder, trail
// bullets), the fire gates, the magazine operations and the presentation by type id.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run/run_modifiers.h"
#include "src/scene/debug_switches.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

// Seconds between the shot that empties the magazine and the moment the reload timer starts to
// run.
constexpr float kAutoReloadDelay = 0.5f;
constexpr const char* kReloadDoneSound = "reload_done";
constexpr const char* kReloadLoopSound = "reload_loop";
constexpr const char* kReloadLoopSound9 = "reload_loop_9";
constexpr const char* kHeldModelEffect = "WeaponOverheat";

void Play(const std::string& name, float volume = 1.0f) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, volume);
}

void Stop(const std::string& name) {
  if (GameState::sound_player) GameState::sound_player->StopSound(name);
}

// Whether the weapon's class list holds a main group (fire-after-reload applies to them).
bool HasMainClass(int type_id) {
  const WeaponClassTable* table = GameState::weapon_class_table.get();
  // Without the class table no weapon counts as a main one, so none fires by itself after a
  // reload.
  if (table == nullptr) return false;
  return table->HasClass(WeaponId{type_id}, 0) || table->HasClass(WeaponId{type_id}, 1);
}

// Null means the type has no fire sound, and PlayFireSound then stays silent. A new weapon type is
// silent until it gets a case here.
const char* FireSound(int type_id) {
  switch (type_id) {
    case kWeaponScatterVariantFire: case kWeaponVolley: return "fire_8";
    case kWeaponCritDamageBoost: case kWeaponReturningThrow: return "fire_13";
    case kWeaponLevelBoost: return "fire_0";
    case kWeaponHitBoost: return "fire_1";
    case kWeaponTintedShot: return "fire_3";
    case kWeaponFanVariant: return "fire_5";
    case kWeaponHitStack: return "fire_6";
    case kWeaponSpinUp: return "fire_7";
    case kWeaponDoubleBoost: return "fire_10";
    case kWeaponPelletDoubling: return "fire_11";
    case kWeaponLowHealthGuard: return "fire_12";
    case kWeaponWideHitBoost: return "fire_14";
    case kWeaponShotLaserLine: return "fire_17";
    case kWeaponWideBeam: return "fire_22";
    case kWeaponFetch: return "fire_23";
    case kWeaponSlam: return "fire_25";
    case kWeaponChainStrike: return "fire_26";
    case kWeaponZoneGrenade: return "fire_28";
    case kWeaponChargedShot: return "fire_32";
    case kWeaponCritStrike: return "fire_34";
    case kWeaponDiscThrow: return "fire_38";
    case kWeaponSpinningVisual: return "fire_39";
    case kWeaponChainBeam: return "fire_40";
    case kWeaponRandomMode: return "fire_41";
    case kWeaponStackingStrike: return "fire_42";
    case kWeaponEvolvingStrike: return "fire_43";
    case kWeaponChainSweep: return "fire_44";
    case kWeaponFallingStrike: return "fire_46";
    case kWeaponStickyThrow: return "fire_47";
    case kWeaponBurst: return "fire_48";
    case kWeaponThrownZone: return "fire_55";
    case kWeaponBeamSweep: return "fire_57";
    case kWeaponSpreadShot: return "fire_61";
    case kWeaponLevelScaledBonus: return "fire_63";
    case kWeaponVariantShot: return "fire_66";
    case kWeaponShieldFed: return "fire_68";
    case kWeaponBonusShot: return "fire_72";
    case kWeaponCyclingProjectile: return "fire_75";
    default: return nullptr;
  }
}

}  // namespace

// Updates the special charge first, then takes exactly one of three paths: a running reload, the
// delay before it, or ready to fire. Queued shots advance on every path.
void WeaponBase::Tick(float dt) {
  Player* player = GameState::player.get();
  PlayerInputState* input = player != nullptr ? player->input.get() : nullptr;
  const bool manual_released = IsHoldFireEngaged();
  const bool alt_layout = player != nullptr && player->alt_fire_layout;
  // One timer holds both phases of the special. From 0 upwards it is charging; below 0 the special
  // is running, and the timer climbs back to 0 as it is used up.
  if (UpgradeCount(kSpecialFireUpgrade) > 0) {
    // TryStartSpecial raises this block, and it lasts until the next tick of a weapon with the
    // special upgrade.
    fire_blocked = false;
    // A charge goes on during a reload, but a running special stands still, so reloading does not
    // eat up its duration.
    if (reload_timer <= 0 || special_timer >= 0) special_timer += dt;
    if (special_timer >= 0 && counter) counter->SetVisualState(0);
    if (special_timer >= special_charge_time) {
      if (counter) counter->SetVisualState(1);
      // The special is on fire A with manual fire in the normal layout and on fire B otherwise.
      // While released fire is engaged this path stays shut, and TryFire starts the special
      // instead.
      const bool held = input != nullptr && (GameState::manual_fire && !alt_layout ? input->fire_a_held : input->fire_b_held);
      if (held && !manual_released && !alt_layout) TryStartSpecial();
    }
    // Pinned below 0 the timer counts as a running special, so TryStartSpecial skips its charge
    // check and the special does not run out.
    if (RunModifiers::GetModifiedStat(0, kModInfiniteAmmo, true) > 0) special_timer = -1.0f;
    // The timer has climbed back to 0, so the special is over. SetFiring with both flags set lets
    // normal fire continue if its button is still down.
    if (special_active && special_timer >= 0) SetFiring(true, true);
    if (counter) {
      // The bar fills while charging and drains while running: 2 of 8 seconds charged shows 0.25,
      // and a timer of -3 with a duration of 4 shows 0.75.
      counter->SetChargeDisplay(special_timer >= 0 ? std::min(special_timer, special_charge_time) / special_charge_time
                                                   : -special_timer / special_duration);
    }
  }
  bool may_fire = false;
  bool firing = false;
  if (reload_timer > 0 && reload_delay <= 0) {
    AddActiveTime(dt);
    // The exact comparison works because StartReload stored this same value and nothing has been
    // subtracted yet, so it must stay ahead of the subtraction below.
    if (reload_timer == GetCooldown()) {  // the first reload frame
      SetReloadSound(true);
      if (counter) counter->RefreshCounterDigits(true);
    }
    reload_timer -= dt;
    if (counter) counter->RefreshCounter(reload_timer / GetCooldown());
    if (reload_timer <= 0) {
      SetReloadSound(false);
      Play(kReloadDoneSound);
      // Clears the overshoot below zero. The timer and the ammunition are both settled before the
      // shot after the reload is tried.
      reload_timer = 0;
      ammo = static_cast<float>(GetAmount());
      if (counter) {
        counter->SetCounterValue(static_cast<int>(ammo), false);
        counter->RefreshCounterDigits(false);
      }
      if (player != nullptr) player->ApplyWeaponMaterials();
      if (manual_released) sustained_fire_time = 0;
      // From here on the weapon may fire in the very frame its reload ends, if the option is on
      // and a button is held.
      if (GetOptionFlagA() && HasMainClass(type_id) && player != nullptr) {
        auto fire_step = [&] {
          // The time gathered so far is dropped after a successful shot, so the next one waits a
          // full interval.
          if (TryFire(false)) fire_accumulator = 0;
        };
        if (!alt_layout) {
          if (player->alt_fire_held_flag) {
            // A special that starts here raises fire_blocked, so the check below does not fire a
            // normal step in the same frame.
            TryStartSpecial();
            if (special_active && !fire_blocked && reload_timer <= 0) fire_step();
          }
          if (player->fire_held_flag && !special_active && !fire_blocked && reload_timer <= 0) fire_step();
        } else if ((group == 0 && player->fire_held_flag && !fire_blocked && reload_timer <= 0) ||
                   (group == 1 && player->alt_fire_held_flag && !fire_blocked && !special_active && reload_timer <= 0)) {
          // In the alternative layout group 0 answers to the fire flag and group 1 to the alt-fire
          // flag; other groups do not fire here.
          fire_step();
        }
      }
    }
  } else if (reload_delay > 0) {
    AddActiveTime(dt);
    // The reload timer may already be set but does not move until this delay has reached 0.
    reload_delay = std::max(reload_delay - dt, 0.0f);
  } else {
    may_fire = true;
    bool probe_hit = false;
    if (manual_released && reload_timer <= 0) {
      // With released fire engaged, the result of this Shoot call decides whether the weapon fires
      // in this frame.
      probe_hit = static_cast<bool>(Shoot(false, 0, true, false, 0, false, 0, false, {}));
    }
    firing = is_firing || probe_hit;
    if (firing && manual_released) {
      // Without a probe hit the weapon stops completely, including its particles and special. With
      // one it keeps firing, so in this mode firing follows the probe and not is_firing.
      if (!(probe_hit && reload_timer <= 0)) SetFiring(false, false);
      firing = probe_hit;
    }
    const int magazine = GetAmount();
    if (ammo < static_cast<float>(magazine) && player != nullptr) {
      // The magazine refills by a share of its size per second, at most up to full: size 30, a
      // value of 0.1 and a dt of 0.5 add 1.5 rounds.
      const float step = std::min(static_cast<float>(magazine) * player->GetZeroValue() * dt,
                                  static_cast<float>(magazine) - ammo);
      const float old_fraction = ammo - std::floor(ammo);
      ammo += step;
      // A smaller fraction after the step means a whole round was completed: 4.9 plus 0.2 gives
      // 5.1, so the counter changes to 5. Other frames leave it alone.
      if (ammo - std::floor(ammo) < old_fraction && counter) counter->SetCounterValue(static_cast<int>(ammo), false);
    }
    if (firing) {
      if (UpgradeCount(kUpgradeContinuousFire) >= 1) {
        // Asks for a shot in every tick; only the gates inside TryFire limit the pace.
        TryFire(false);
      } else {
        const float rate = GetFireRate();
        // A positive rate fires by interval, a negative one tries every tick, and a rate of 0 does
        // not fire at all.
        if (rate > 0) {
          const float interval = 1.0f / rate;
          // Time left over carries into the next frame: at 10 shots a second, 0.25 gathered allows
          // two shots and keeps 0.05, provided TryFire accepts both.
          fire_accumulator += dt;
          int shots = 0;
          while (fire_accumulator >= interval) {
            // A refused shot costs no gathered time, so it is tried again in the next tick.
            if (!TryFire(false)) break;
            fire_accumulator -= interval;
            // A rate far above the frame rate fires at most kMaxShotsPerTick a frame; the rest of
            // the gathered time is dropped rather than carried into an ever longer frame.
            if (++shots >= kMaxShotsPerTick) {
              fire_accumulator = std::min(fire_accumulator, interval);
              break;
            }
          }
        } else if (rate < 0) {
          TryFire(false);
        }
      }
    }
  }
  if (may_fire && UpgradeCount(kUpgradeSustainedFire) > 0 && firing) {
    // Grows only while the weapon is ready and firing, up to the row's limit. SetFiring puts it
    // back to 0 when fire stops.
    sustained_fire_time = std::min(sustained_fire_time + dt, StatsRow().value_27);
  }
  // Reads is_firing again, because TryFire and SetFiring may have changed it above. Time spent
  // ready but idle is not counted.
  if (may_fire && is_firing) AddActiveTime(dt);
  FireQueued(dt);
}

// The gate before Fire: true means a shot was really made. Callers rely on that to decide whether
// to spend or clear the fire timer.
bool WeaponBase::TryFire(bool automatic) {
  Player* player = GameState::player.get();
  if (player != nullptr && (player->overheat_active || player->skill_armed)) return false;
  const float min_interval = ItemRecord().value_a;
  const float now = engine::Time::time();
  // Below 0 the special is already running, which counts as charged too.
  const bool charged = special_timer >= special_charge_time || special_timer < 0;
  if (IsHoldFireEngaged() && !special_active && charged && !(player != nullptr && player->alt_fire_layout)) {
    // A started special takes the place of this shot. It has already cleared the fire timer, so
    // the caller has nothing to spend.
    if (TryStartSpecial()) return false;
  }
  if (GetFireRate() >= 0 && now - last_shot_time < min_interval) {
    // Too early for a shot, but the weapon still counts as firing, so Tick goes on asking in later
    // frames. Negative rates skip this minimum interval.
    is_firing = true;
    return false;
  }
  if (reload_timer > 0) return false;
  last_shot_time = now;
  is_firing = true;
  if (GameHooks::weapon_shot != nullptr) GameHooks::weapon_shot();
  // Started only when not already playing, so the effect runs on through a series of shots;
  // SetFiring stops it.
  if (firing_particles && !firing_particles->is_playing()) firing_particles->Play();
  Fire(automatic);
  return true;
}

// Starts the special, or confirms one that is already running; both return true. It needs the
// evolution stage and no reload in progress.
bool WeaponBase::TryStartSpecial() {
  if (!IsAtEvolutionStage() || reload_timer > 0) return false;
  const float now = engine::Time::time();
  if (GetFireRate() >= 0 && now - last_special_time < ItemRecord().value_a) {
    is_firing = true;
    return false;
  }
  // A running special has a negative timer and skips this block, so calling again does not extend
  // its duration.
  if (special_timer >= 0) {
    if (special_timer < special_charge_time) return false;
    special_timer = -special_duration;
    if (counter) counter->SetVisualState(1);
  }
  last_special_time = now;
  is_firing = special_active = true;
  // Gathered time from normal fire must not turn into an immediate shot of the special.
  fire_accumulator = 0;
  // Holds back TryFireNow and the shot after a reload until Tick clears the flag.
  fire_blocked = true;
  OnSpecialStarted();
  return true;
}

void WeaponBase::TryFireNow() {
  if (fire_blocked || reload_timer > 0) return;
  // Clearing the timer after success keeps Tick from adding another shot out of time gathered
  // before this one.
  if (TryFire(false)) fire_accumulator = 0;
}

// A radius of 0 or less skips the search for an enemy and fires whenever the gates allow it.
void WeaponBase::TryAutoFire(float radius, engine::Ref<engine::Transform> origin, float cone) {
  if (!IsAutoFireEnabled() || reload_timer > 0) return;
  if (radius <= 0 || HasEnemyInRange(radius, origin, cone)) TryFire(true);
}

// Despite its name this only ever stops fire. Unconditional calls stop everything and ignore
// keep_held. Conditional ones stop normal fire when keep_held is false and end a special when it
// is true.
void WeaponBase::SetFiring(bool keep_held, bool conditional) {
  if (conditional) {
    if (!keep_held) {
      if (special_active) return;
    } else {
      if (!special_active) return;
      Player* player = GameState::player.get();
      const bool fire_down = player != nullptr && player->input && player->input->fire_a_held;
      if (fire_down) {
        // With the fire button down only the special ends; is_firing and the particles stay, so
        // normal fire carries on without a break.
        special_active = false;
        return;
      }
    }
  }
  if (firing_particles) firing_particles->Stop();
  // The hook runs only if the weapon was firing, and before the flags are cleared, so it still
  // sees the old state.
  if (is_firing) OnFiringStopped();
  is_firing = false;
  special_active = false;
  sustained_fire_time = 0;
}

namespace {

// The fire timer a reload leaves: one interval of the fire rate, or nothing for a rate that is
// not positive (1 / 0 would hold the weapon for ever).
float PrimedAccumulator(WeaponBase& weapon) {
  const float rate = weapon.GetFireRate();
  // A rate of 4 leaves 0.25, exactly one interval, so the first firing frame after the reload can
  // shoot at once.
  return rate > 0 ? 1.0f / rate : 0.0f;
}

}  // namespace

// Does nothing for a weapon that is already reloading or has a full magazine, yet the tutorial
// request comes before that check. The rounds left stay in ammo until the reload ends, although
// the counter shows 0.
void WeaponBase::StartReload() {
  // Each weapon's first reload asks for the reload tutorial (the popup keeps to the tutorial mode).
  if (show_reload_hint && GameHooks::request_tutorial != nullptr) {
    GameHooks::request_tutorial(TutorialKey::Reload);
    // Cleared only once a hook has taken the request, so without a hook the hint stays pending.
    show_reload_hint = false;
  }
  if (reload_timer > 0 || ammo == static_cast<float>(GetAmount())) return;
  // An unconditional stop, so a reload also ends a running special.
  SetFiring(false, false);
  reload_timer = GetCooldown();
  if (counter) {
    counter->SetCounterValue(0, false);
    counter->RefreshCounterDigits(true);
    counter->RefreshCounter(1.0f);
  }
  if (Player* player = GameState::player.get()) player->CheckPrimaryReloading();
  OnReloadStarted();
  fire_accumulator = PrimedAccumulator(*this);
  if (Category() == 1) RunModifiers::NotifyModifierOwners(18);
}

void WeaponBase::TryInstantReload() {
  // The draw reaches 0.9999 at most, so a value of 1 succeeds every time, and 0 fails every time
  // because the comparison is strict.
  if (!(engine::Random::Range(0.0f, 0.9999f) < GetDurationValue())) return;
  // Both timers must be 0 before the shot below, since TryFire refuses while a reload runs.
  reload_timer = reload_delay = 0;
  ammo = static_cast<float>(GetAmount());
  if (counter) {
    counter->RefreshCounterDigits(false);
    counter->SetCounterValue(static_cast<int>(ammo), false);
  }
  fire_accumulator = PrimedAccumulator(*this);
  Player* player = GameState::player.get();
  if (player != nullptr && player->fire_held_flag && !special_active && !fire_blocked && reload_timer <= 0) {
    if (TryFire(false)) fire_accumulator = 0;
  }
}

// An amount of 0 or less means a full magazine. The silent flag holds back only the shot after the
// reload; the sound depends on whether a reload was running.
void WeaponBase::FinishReload(float amount, bool silent) {
  if (reload_timer > 0) {
    SetReloadSound(false);
    Play(kReloadDoneSound);
  }
  ammo = amount > 0 ? amount : static_cast<float>(GetAmount());
  reload_timer = reload_delay = 0;
  fire_accumulator = PrimedAccumulator(*this);
  if (counter) {
    counter->RefreshCounterDigits(false);
    // With a given amount the counter is left alone, because SetAmmo has already written it.
    if (amount == 0) counter->SetCounterValue(static_cast<int>(ammo), false);
  }
  OnReloadFinished();
  Player* player = GameState::player.get();
  // The same conditions as for the shot at the end of a reload in Tick; change both together.
  if (silent || player == nullptr || !GetOptionFlagA() || !HasMainClass(type_id)) return;
  if (!player->alt_fire_layout) {
    if (player->fire_held_flag) TryFireNow();
  } else if ((group == 0 && player->fire_held_flag) || (group == 1 && player->alt_fire_held_flag)) {
    TryFireNow();
  }
}

void WeaponBase::SetAmmo(float amount) {
  // Capped at the magazine size only; there is no lower limit here.
  amount = std::min(amount, static_cast<float>(GetAmount()));
  if (counter) counter->SetCounterValue(static_cast<int>(amount), false);
  if (reload_timer > 0) {
    // Setting the ammunition during a reload ends that reload, without the shot that may follow
    // it.
    FinishReload(amount, true);
  } else {
    ammo = amount;
  }
}

void WeaponBase::AddRoundUnlessReloading() {
  if (reload_timer > 0 || reload_delay > 0) return;
  // The clamp keeps a partly refilled magazine from overflowing: 29.5 of 30 becomes 30, not 30.5.
  ammo = std::clamp(ammo + 1.0f, 0.0f, static_cast<float>(GetAmount()));
  if (counter) counter->SetCounterValue(static_cast<int>(ammo), true);
}

void WeaponBase::ConsumeAmmo(bool auto_reload, float amount) {
  const int category = Category();
  if (category == 2) return;  // such weapons use no ammo at all
  // The weapon's category goes in as a condition directly ahead of the stat query below, so keep
  // this order.
  RunModifiers::PushCondition(4, static_cast<float>(category), 0, 0, 0);
  // The sticky bomb is exempt and pays for its shots even under this modifier.
  if (RunModifiers::GetModifiedStat(0, kModInfiniteAmmo, true) > 0 && type_id != kWeaponStickyBomb) amount = 0;
  // The developer panel's no-cooldown switch also spends no ammunition, so the counter stands full.
  if (const DebugSwitches* debug = GameState::debug_switches; debug != nullptr && debug->noWeaponCooldown) amount = 0;
  ammo -= amount;
  if (counter) counter->SetCounterValue(static_cast<int>(ammo), false);
  // The counter truncates but this check does not: 0.4 rounds show as 0 and do not yet start a
  // reload.
  if (auto_reload && ammo <= 0) {
    // StartReload sets the reload timer, but Tick runs this delay down first.
    reload_delay = kAutoReloadDelay;
    StartReload();
  }
}

void WeaponBase::RefreshWeaponModel(bool keep_stacks) {
  bullet_lifetime = (type_id == kWeaponDoubleBoost || type_id == kWeaponPelletDoubling || type_id == kWeaponSpinningVisual) ? 3.0f : 1.0f;
  if (counter) counter->Bind(GetAmount(), engine::Ref<WeaponBase>(this));
  ammo = static_cast<float>(GetAmount());
  if (!keep_stacks) stack_count = 0;
  // Spawned once and kept. If the spawn gave nothing, the next refresh tries again.
  if (!held_model) {
    // The pooled model the player shows while its weapons overheat; the effect throttle may skip it.
    held_model = PooledSpawner::SpawnAt(kHeldModelEffect, transform()->position(), muzzle, 1.0f);
    if (held_model) held_model->SetActive(false);
  }
}

void WeaponBase::PlayFireSound() {
  const char* sound = FireSound(type_id);
  if (sound == nullptr) return;
  Play(sound, type_id == kWeaponChainSweep ? 0.625f : 1.0f);
  if (type_id == kWeaponCyclingProjectile) Play("fire_75_tail");
}

void WeaponBase::SetReloadSound(bool on) {
  // This type has no reload loop, so there is nothing to start or stop.
  if (type_id == kWeaponStickyBomb) return;
  // Start and stop go through the same choice of name, so the loop that is stopped is the one that
  // was started.
  const char* sound = type_id == kWeaponSeeker ? kReloadLoopSound9 : kReloadLoopSound;
  if (on) {
    Play(sound);
  } else {
    Stop(sound);
  }
}

// Covers the types whose sound has to be ended by name; other types are left alone. The names must
// match those the sounds were started with, such as fire_22 from FireSound.
void WeaponBase::StopTypeSound() {
  switch (type_id) {
    case kWeaponWideBeam:
      Stop("fire_22");
      break;
    case kWeaponAura:
      Stop("loop_35_a");
      Stop("loop_35_b");
      Stop("loop_35_c");
      break;
    case kWeaponLoopedLaserLine: case kWeaponStream: case kWeaponSegmentBeam: case kWeaponSwing:
    case kWeaponPointerBeam: case kWeaponMultiStream: case kWeaponBeam:
      Stop("loop_" + std::to_string(type_id));
      break;
    default:
      break;
  }
}

void WeaponBase::PlayRandomTrigger(engine::Animator& animator) {
  static constexpr const char* kTriggers[] = {"Fire1", "Fire2", "Fire3"};
  // The index has to stay within 0 to 2, so the range and the trigger list must change together.
  animator.SetTrigger(kTriggers[engine::Random::Range(0, 3)]);
}

void WeaponBase::SetSlotVisualActive(bool active) {
  // Only groups 2 and 3 have an indicator on the HUD.
  if (group != 2 && group != 3) return;
  Player* player = GameState::player.get();
  HudView* hud = player != nullptr ? player->hud_view() : nullptr;
  if (hud != nullptr) hud->SetSlotIndicatorActive(group, active);
}

float WeaponBase::ExpandRecoilLimits() { return recoil ? recoil->ExpandLimits(recoil_limit) : 0.0f; }

bool WeaponBase::IsHoldFireEngaged() const {
  const Player* player = GameState::player.get();
  // Without a player, released fire counts as not engaged.
  return player != nullptr && player->manual_fire_released;
}

bool WeaponBase::IsAutoFireEnabled() { return GameState::options.auto_fire; }

// This option allows the shot right after a reload, in Tick and in FinishReload.
bool WeaponBase::GetOptionFlagA() { return GameState::options.option_flag_1; }

void WeaponBase::ClearChargeOnPlayerFlag() {
  // What is cleared is the gathered fire time, not the charge of the special.
  if (IsHoldFireEngaged()) fire_accumulator = 0;
}

}  // namespace game
