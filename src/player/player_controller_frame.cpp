// The player's frame: the fixed order of one Update, the run clock with its per-second and
// per-minute records, and the other engine messages (late update, focus, controller hits, destroy).
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/scene/debug_switches.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/camera_shake.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

// Zero stands both for mode 0 and for having no manager, so tests against a nonzero mode fail when
// there is none.
int ModeKind() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr ? static_cast<int>(manager->mode) : 0;
}

// The negative test must come before the cast: -1 turned into size_t would be a huge index. An
// index outside the list reads as not active.
bool ConstellationFlag(int index) {
  const auto& flags = GameState::constellations_active;
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)];
}

// Floor, not truncation, keeps the result from going below zero: -0.25 gives 0.75.
double Frac(double t) { return t - std::floor(t); }

}  // namespace

PlayerController::Hooks PlayerController::hooks{};

// Everything down to the time-scale test also runs on paused frames, so a step that must stand
// still in a pause belongs below it. The update_reached flag is cleared here and raised only past
// the run-end, cinematic and pause exits.
void PlayerController::Update() {
  const float dt = engine::Time::delta_time();
  update_reached = false;
  UpdateFadeOverlay();
  UpdateFlash(dt);
  EquipInStep();
  // The track modes follow the ground under the player.
  if ((ModeKind() == 4 || ModeKind() == 7) && body) {
    engine::RaycastHit hit;
    // The ray reaches 10 units down. On a miss ground_object keeps its last value, so a jump or a
    // gap does not clear it.
    if (engine::Physics::Raycast(body->position(), engine::Vector3::down(), hit, 10.0f, EnemyManager::ground_mask())) {
      if (engine::Ref<engine::Transform> ground = hit.transform()) ground_object = ground;
    }
  }
  // Counts frames, not seconds, and so runs on during a pause. A start value of 3 raises
  // autoskip_now on the third frame.
  if (autoskip_frames > 0) {
    --autoskip_frames;
    if (autoskip_frames == 0) autoskip_now = true;
  }
  // Menu keys, the intro and the shop shortcuts work while paused.
  IntroSkip();
  BackKeyAtRunEnd();
  PauseNavigation();
  AcceptPickupAndQueuedLevelUp();
  IntroHandOver();
  LoadoutShortcuts();
  // The ending sequence takes over the rest of the frame: no clock, movement or weapon step runs
  // beside it.
  if (run_ending) {
    UpdateEndOfRunSequence();
    return;
  }
  if (cinematic) {
    // The intro carries the level's mover; the player itself stays put.
    if (GameManager* manager = GameState::game_manager.get(); manager != nullptr && manager->mover)
      manager->mover->set_position(manager->mover->position() +
                                   engine::Vector3::forward() * (dt * GameState::player_tuning_value));
    return;
  }
  // Both tests are needed. The delta was read at the top of the frame, so it can still be positive
  // when one of the menu steps above has just set the time scale to zero.
  if (dt <= 0.0f || engine::Time::time_scale() == 0.0f) return;

  // The movement steps below add to this record, so it starts fresh each frame; otherwise the last
  // frame's displacement would be applied again.
  motion_ = FrameMotion{};
  motion_.time = engine::Time::time();
  TickNoHitTimer(dt);
  ManualFireAndSkills();
  update_reached = true;
  AdvanceRunClock();
  FallingConditionAndGravity();
  TickSkillRecharges(dt);
  CameraEffectEasing();
  // Lowered before the ability is tried, so a cooldown that runs out in this frame already reads
  // zero there.
  ability_cooldown = std::fmax(ability_cooldown - dt, 0.0f);
  TryUseAbility();
  // Taken every frame, so that a ride's move during a scripted movement does not carry him later.
  const engine::Vector3 carry = TrackedCarry();
  // A scripted movement replaces the whole free branch, including the first status group and the
  // active ability, which are not ticked from here while it lasts.
  if (movement_mode != 0) {
    ScriptedMovement();
  } else {
    FreeMovementInput();
    TickFirstStatusGroup(dt);
    SkillActionsAfterTimers();
    TickActiveAbility(dt);
    DashPushAndVelocity();
    LevelMover();
    PullTarget();
    BoxZones();
    PushWalls();
    DistanceScore();
    ForcedMove();
    LookAtStep();
    // Has to be added before MoveBody, the step that follows the gathering of the displacement.
    motion_.displacement += carry;
    MoveBody();
    MoverCorrection();
  }
  Lifts();
  if (!look_locked) Look();
  TickTracers(dt);
  WeaponFireInputs();
  TickTimedModifiers(dt);
  // Any step above may have ended the run, hence the second test. Leaving here skips the weapons
  // and the camera for this frame.
  if (ApplyPerSecondEffects(dt) || run_ending) return;
  if (TickSecondStatusGroup(dt)) return;  // the death countdown ended the run
  SpeedZones();
  HazardPoints();
  RunModifiers::NotifyModifierOwners(12);
  RefreshCooldownBars();
  RunLevelAndShopChecks();
  FireHeldFlags();
  TickWeapons(dt);
  // Recoil and shake advance before CameraPlacement, so the camera is placed after both are up to
  // date.
  for (const engine::Ref<WeaponRecoil>& recoil : recoils)
    if (WeaponRecoil* r = recoil.get()) r->Tick(dt);
  if (CameraShake* shake = camera_shake.get()) shake->Advance(dt);
  CameraPlacement();
  RunLastSteps(dt);
}

void PlayerController::TickWeapons(float dt) {
  if (weapons_held) return;
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<size_t>(g)];
    // The smaller of row length and capacity: six entries with a capacity of 4 tick slots 0 to 3.
    // A negative capacity is raised to 0 before the cast, which would otherwise make it a huge
    // count.
    const size_t n = std::min(row.size(), static_cast<size_t>(std::max(0, group_capacity[static_cast<size_t>(g)])));
    for (size_t s = 0; s < n; ++s)
      if (WeaponBase* w = row[s].get()) w->Tick(dt);
  }
}

// Both group bounds are inclusive and are not checked, so they must name existing rows. A first
// group above the last one changes nothing.
void PlayerController::SetAllWeaponsFiring(bool keep_held, bool conditional, int first_group, int last_group) {
  for (int g = first_group; g <= last_group; ++g) {
    const auto& row = weapons[static_cast<size_t>(g)];
    const size_t n = std::min(row.size(), static_cast<size_t>(std::max(0, group_capacity[static_cast<size_t>(g)])));
    for (size_t s = 0; s < n; ++s)
      if (WeaponBase* w = row[s].get()) w->SetFiring(keep_held, conditional);
  }
}

// The scene's developer panel, when it has one, gives the factor.
float PlayerController::GetDebugTimeFactor() const {
  const DebugSwitches* debug = GameState::debug_switches;
  return debug != nullptr ? debug->runClockScale : 1.0f;
}

// A multiplier, so without a panel the neutral value is 1, not 0.
float PlayerController::GetDebugSpawnFactor() const {
  const DebugSwitches* debug = GameState::debug_switches;
  return debug != nullptr ? debug->spawnRateScale : 1.0f;
}

// ---- Run clock ----

void PlayerController::AdvanceRunClock() {
  const float raw = engine::Time::delta_time();
  // Two step sizes are in use from here on: d is scaled by the modifiers and the panel, raw is
  // not. If the modifiers return 0.02 and the panel factor is 2, the clock gains 0.04.
  const float d = RunModifiers::GetModifiedStat(raw, kModRunClockRate, true) * GetDebugTimeFactor();
  clock_seconds += d;
  if (extra_clock_on) extra_clock += d;
  // Saved before the addition, so this value and run_time bracket what the current frame added.
  previous_run_clock = run_time;
  run_time += d;
  // One minute at most per frame; a larger step carries over in later frames.
  if (clock_seconds >= 60.0) {
    // Subtracting instead of zeroing keeps the remainder: 60.01 leaves 0.01 for the next minute.
    clock_seconds -= 60.0;
    clock_minutes += 1;
    // The carry is done before PerMinuteStep, which therefore sees minutes from 0 to 59.
    if (clock_minutes > 59) {
      clock_minutes -= 60;
      clock_hours += 1;
    }
    PerMinuteStep();
  }
  TimedUnlocks(d);
  PerSecondStep(run_time, d);
  TimeRecords();
  // Play time per character takes the unscaled delta, so a faster or slower run clock does not
  // change it. An id outside the table is not counted.
  const int character = GameState::selected_character_id;
  auto& times = GameState::character_times;
  if (character >= 0 && static_cast<size_t>(character) < times.size()) times[static_cast<size_t>(character)] += raw;
}

void PlayerController::PerMinuteStep() {
  if (!GameState::IsVariantB()) return;
  Arena_Stats& arena = GameState::stats.arena;
  // A pointer to member names the field to update, so one loop serves every mode; a further mode
  // needs only a row here.
  struct ModeRecord {
    int mode;
    int Arena_Stats::*record;
    int group;
  };
  static constexpr ModeRecord kModes[] = {{10, &Arena_Stats::arena_stat_09, 40},
                                          {11, &Arena_Stats::arena_stat_10, 39},
                                          {9, &Arena_Stats::arena_stat_11, 65},
                                          {12, &Arena_Stats::arena_stat_12, 66},
                                          {13, &Arena_Stats::arena_stat_13, 67}};
  const int mode = ModeKind();
  for (const ModeRecord& m : kModes) {
    // A tie is not a record. With 12 stored, minute 13 is written and its unlock group checked,
    // while minute 12 is passed over.
    if (m.mode != mode || clock_minutes <= arena.*m.record) continue;
    arena.*m.record = clock_minutes;
    UnlockRegistry::CheckGroup(m.group);
  }
  // The best minutes with constellation 23 in force.
  if (GameState::IsConstellationActive(kConstellationLoopingStages) && clock_minutes > GameState::stats.stat_55) {
    GameState::stats.stat_55 = clock_minutes;
    UnlockRegistry::CheckGroup(kUnlockGroupLoopingMinutes);
  }
}

void PlayerController::TimedUnlocks(float d) {
  if (!GameState::IsVariantB()) return;
  // The counter is kept when a condition lapses and goes on when all hold again, so the 1200
  // seconds need not be in one piece. The unlock falls on the step that reaches the limit.
  if (!UnlockRegistry::IsUnlocked(kUnlockLongRunStartWeapon) && unlock31_seconds < 1200.0f && ConstellationFlag(kConstellationNoHandWeapons) &&
      GameState::selected_character == kCharacterHealthy && HasWeapon(kWeaponEffectStrike)) {
    unlock31_seconds += d;
    if (unlock31_seconds >= 1200.0f) UnlockRegistry::Unlock(kUnlockLongRunStartWeapon, true);
  }
  // Health counts as low up to a fifth of the maximum, 20 of 100. GetMaxHealth stands last because
  // it pushes modifier conditions, and the earlier tests spare that work on most characters.
  if (!UnlockRegistry::IsUnlocked(kUnlockLowHealthTenMinutes) && unlock40_seconds < 600.0f && GameState::selected_character == kCharacterCollector &&
      GameState::IsConstellationActive(kConstellationNoHealing) && health <= 0.2f * GetMaxHealth()) {
    unlock40_seconds += d;
    if (unlock40_seconds >= 600.0f) UnlockRegistry::Unlock(kUnlockLowHealthTenMinutes, true);
  }
  // The extra clock advances only while extra_clock_on is set, so this is a minute of that state,
  // not of the run.
  if (!UnlockRegistry::IsUnlocked(kUnlockExtraClockMinute) && extra_clock >= 60.0f) UnlockRegistry::UnlockGroup(kUnlockGroupExtraClockMinute);
}

// Called every frame with the already advanced run time, but acts only near the end of a second.
// With steps of 0.02, t = 4.99 passes because 0.99 is above 0.01; t = 4.50 does not, since 0.50 is
// below 0.52.
void PlayerController::PerSecondStep(double t, float d) {
  // One more step of the same size would cross a whole second.
  if (!(Frac(t) > Frac(t + d))) return;
  AddRunScore(400.0f);
  float sum = 0.0f;
  // The second within the minute, 0 to 59: a run time of 125.9 gives 5. The same history numbers
  // come round again each minute.
  const int second = static_cast<int>(std::fmod(std::floor(t), 60.0));
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<size_t>(g)];
    const size_t n = std::min(row.size(), static_cast<size_t>(std::max(0, group_capacity[static_cast<size_t>(g)])));
    for (size_t s = 0; s < n; ++s) {
      WeaponBase* w = row[s].get();
      if (w == nullptr) continue;
      w->SetHistorySecond(second);
      sum += w->damage_per_second;
    }
  }
  // The weapons have been stepped by now, so a missing HUD costs only the text. The cast drops the
  // fraction of the sum.
  if (GameHud* h = hud.get(); h != nullptr && h->damagePerSecondText)
    h->damagePerSecondText->set_text(std::string(player_content::kDamagePerSecondPrefix) +
                                     std::to_string(static_cast<long long>(sum)));
}

void PlayerController::TimeRecords() {
  Stats& stats = GameState::stats;
  if (clock_minutes >= stats.stat_19) stats.stat_19 = clock_minutes;  // best minutes of a run
  if (GameState::IsVariantB()) {
    Arena_Stats& arena = stats.arena;
    struct Record {
      int Arena_Stats::*record;
      bool condition;
      int group;
    };
    const Record records[] = {
        {&Arena_Stats::arena_stat_03, true, 25},
        {&Arena_Stats::arena_stat_04, GameState::IsConstellationActive(kConstellationNoHandWeapons) && GameState::IsConstellationActive(kConstellationUpgradeOffers), 26},
        {&Arena_Stats::arena_stat_05, GameState::GetRunModifierInt() > 4, 27},
        {&Arena_Stats::arena_stat_06, GameState::IsConstellationActive(kConstellationWeaponRerolls), 28}};
    for (const Record& r : records) {
      // This runs every frame, so the strict comparison matters: it limits the unlock check to the
      // frame that sets a new best instead of repeating it for the whole minute.
      if (!r.condition || clock_minutes <= arena.*r.record) continue;
      arena.*r.record = clock_minutes;
      UnlockRegistry::CheckGroup(r.group);
    }
  } else {
    // Truncated to whole seconds, so 299.9 does not yet count as 300. Past a mark, Unlock is
    // called again on every frame.
    const int s = static_cast<int>(run_time);
    if (s >= 300) AchievementRegistry::Unlock(kAchievementSurvived5Minutes);
    if (s >= 600) AchievementRegistry::Unlock(kAchievementSurvived10Minutes);
    if (s >= 900) AchievementRegistry::Unlock(kAchievementSurvived15Minutes);
  }
}

// ---- Engine messages ----

void PlayerController::LateUpdate() {
  // The pause waits for the late pass, so the Update of this frame is not cut off halfway.
  if (pause_pending) Pause();
}

void PlayerController::OnApplicationFocus(bool has_focus) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->ApplyVolumes(!has_focus);
  // During the intro the loss of focus is only noted, and the note is withdrawn when focus
  // returns; the pause menu is not opened.
  if (cinematic) focus_lost_pause = !has_focus;
  if (has_focus || paused || cinematic || run_ending) return;
  if (GameHud* h = hud.get()) h->OpenPauseMenu();
  SetPausedFlags();
}

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (!hit.game_object || !hit.collider) return;
  if (!hit.game_object->CompareTag(player_content::kWindWallTag)) return;
  const engine::Ref<engine::Transform> touched = hit.collider->transform();
  size_t soonest = 0;
  bool already = false;
  // Looks for the slot closest to running out, to be reused for a new contact. Times of 2.0, 0.5
  // and 1.2 pick the second; equal times pick the lower index. The array needs at least one entry.
  for (size_t i = 0; i < timed_effects.size(); ++i) {
    if (timed_effects[i].time_left < timed_effects[soonest].time_left) soonest = i;
    if (timed_effects[i].touched == touched) already = true;
  }
  WindWallData& wall = timed_effects[soonest];
  // Pushing against the same wall reports a hit again and again; only a new contact starts the
  // three seconds and the sound.
  if (!already) {
    wall.time_left = 3.0f;
    if (wall.wind_wall_transform) {
      engine::Ref<engine::GameObject> object = wall.wind_wall_transform->game_object();
      // An effect already showing has to be stopped first to play from its start. Otherwise
      // switching the object on is enough.
      if (object->active_self() && wall.effect) {
        wall.effect->Stop();
        wall.effect->Play();
      } else {
        object->SetActive(true);
      }
    }
    wall.touched = touched;
    frame::PlaySound(player_content::kWindWallSound, 0, 1.0f);
  }
  if (wall.wind_wall_transform) {
    // Minus the normal leads into the surface: with a hit at z = 10 and a normal of z = -1, the
    // object lands at z = 15.
    wall.wind_wall_transform->set_position(hit.point - hit.normal * 5.0f);
    wall.wind_wall_transform->set_rotation(touched->rotation());
  }
}

// Editor drawing only: the area of the rush's closing blast. Nothing draws here.
void PlayerController::OnDrawGizmos() {}

// ---- Track progress ----

}  // namespace game
