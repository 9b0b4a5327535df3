/*
 * Drives a spraying enemy from two inputs: Tick each frame, and animation events that arrive
 * through the message table. Tick chases, then either sprays or stops the spray, and finally
 * checks the fuel. The fuel and exhausted members tie the steps together: Spray burns fuel, RunDry
 * sets exhausted and halts the agent, and Tick then does nothing until Refuel clears the flag. The
 * effect's own playing state serves as the memory of whether a spray is under way.
 */
#include "src/enemy_kinds/sprayer_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/run/run_modifiers.h"

namespace game {

// Run-time members such as fuel, exhausted and spray_buffer are left out; Init sets the first two.
const engine::FieldTable<SprayerBehaviour> SprayerBehaviour::fields{
    EnemyBehaviour::fields,
    {{"spray_box", &SprayerBehaviour::spray_box},
     {"spray_effect", &SprayerBehaviour::spray_effect},
     {"attack_box", &SprayerBehaviour::attack_box},
     {"no_slow", &SprayerBehaviour::no_slow},
     {"attack_range", &SprayerBehaviour::attack_range},
     {"sight_range", &SprayerBehaviour::sight_range},
     {"step_audio", &SprayerBehaviour::step_audio},
     {"spray_audio", &SprayerBehaviour::spray_audio},
     {"voice", &SprayerBehaviour::voice},
     {"voice_clips", &SprayerBehaviour::voice_clips}}};
const engine::MessageTable<SprayerBehaviour> SprayerBehaviour::messages{
    {"Refuel", &SprayerBehaviour::Refuel},
    {"PlayVoiceC", &SprayerBehaviour::PlayVoiceC},
    {"PlayStep", &SprayerBehaviour::PlayStep}};
ENGINE_COMPONENT(SprayerBehaviour);

namespace {

// Spray builds both its lookup and its timed slow from this record, so the two describe the same
// modifier.
ModifierRecord SlowRecord() {
  return ModifierRecord(kModMoveSpeed, SprayerBehaviour::kSlowFlat, 0.0f, SprayerBehaviour::kSlowSubKey);
}

void SetBool(Enemy& enemy, std::string_view name, bool on) {
  if (enemy.animator) enemy.animator->SetBool(name, on);
}

}  // namespace

// State and fuel are reset before the null check, so they are fresh even without an enemy.
void SprayerBehaviour::Init(engine::Ref<Enemy> enemy) {
  exhausted = false;
  fuel = kFuelAtInit;
  // The next tick stops it unless the enemy sprays.
  if (spray_effect) spray_effect->Play(true);
  if (!enemy) return;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_stopping_distance(6);
    agent->set_auto_braking(true);
  }
  SetBool(*enemy, kExhaustedBool, false);
  SetBool(*enemy, kAttackBool, false);
}

void SprayerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy || exhausted) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  melee_kit::ChaseDestination(e);
  const engine::NavMeshAgent* agent = e.agent.get();
  // Share of full speed now in use: 1.5 at a top speed of 3 gives 0.5, hence a spray layer weight
  // of 0.5 below. A missing agent or zero speed counts as standing still, which also avoids
  // dividing by zero.
  const float r = agent != nullptr && agent->speed() > 0 ? agent->velocity().magnitude() / agent->speed() : 0.0f;
  bool sprayed = false;
  if (melee_kit::InRange(e, attack_range)) {
    // Measured before this frame's turn, and only with fuel to spray.
    const bool inside = fuel > 0 && IsPlayerInsideBox(attack_box);
    RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
    if (inside) {
      Spray(enemy, dt);
      sprayed = true;
    }
  }
  if (!sprayed) StopSpray(e);
  // The spray layer fades in as the enemy slows down.
  if (e.animator) e.animator->SetLayerWeight(kSprayLayer, 1.0f - r);
  // Runs last, so that RunDry's full layer weight replaces the one just set.
  if (fuel <= 0) RunDry(e);
}

// Called once per frame of spraying. Fuel is counted in seconds, so kFuelAtInit lasts 10 s of
// actual spraying; time spent walking or out of the box costs nothing.
void SprayerBehaviour::Spray(engine::Ref<Enemy> enemy, float dt) {
  Enemy& e = *enemy;
  // Out of sight it still spends its fuel.
  const bool sees = melee_kit::SeesPlayer(e, sight_range);
  fuel -= dt;
  if (sees && spray_box) {
    // The query takes half extents, hence half the scale. The one-slot buffer is enough, because
    // the mask selects the player and one contact suffices.
    const int found = engine::Physics::OverlapBoxNonAlloc(spray_box->position(), spray_box->local_scale() * 0.5f,
                                                          spray_buffer, spray_box->rotation(), EnemyManager::player_mask());
    if (found > 0 && spray_buffer[0]) {
      // Scaling by dt makes the damage independent of frame rate: attack damage 20 at dt 0.02
      // hurts for 0.4 per frame, 20 over a second.
      melee_kit::HurtPlayer(dt * e.attack_damage, enemy);
      // One slow at a time: the spray adds none while its own runs.
      if (!no_slow && RunModifiers::FindModifierRecord(SlowRecord()).stat_key == 0) {
        RunModifiers::AddTimedModifier(TimedModifier(SlowRecord(), kSlowSeconds));
      }
    }
  }
  // True only on the frame a spray starts, so the animator flag, voice and audio are triggered
  // once and not restarted while it lasts.
  if (spray_effect && !spray_effect->is_playing()) {
    spray_effect->Play(true);
    SetBool(e, kSprayingBool, true);
    if (voice && !voice_clips.empty() && voice_clips[0]) {
      voice->set_clip(voice_clips[0]);
      voice->PlayDelayed(0.25f);
    }
    if (spray_audio) spray_audio->PlayDelayed(0.5f);
  }
}

// Called on every tick without spraying; the playing check makes the repeats do nothing.
void SprayerBehaviour::StopSpray(Enemy& enemy) {
  if (!spray_effect || !spray_effect->is_playing()) return;
  spray_effect->Stop(true);
  SetBool(enemy, kSprayingBool, false);
  if (spray_audio) spray_audio->Stop();
}

// Entered once per tank, since Tick returns early while exhausted is set. The agent stays stopped
// until Refuel resumes it.
void SprayerBehaviour::RunDry(Enemy& enemy) {
  exhausted = true;
  if (enemy.animator) enemy.animator->SetLayerWeight(kSprayLayer, 1.0f);
  SetBool(enemy, kExhaustedBool, true);
  SetBool(enemy, kAttackBool, false);
  if (spray_effect) spray_effect->Stop(true);
  melee_kit::StopAgent(enemy, true);
  melee_kit::PlayRandomPitch(voice, voice_clips, 1, 1.0f, 1.0f);
  if (spray_audio) spray_audio->Stop();
}

// The tank is set, not topped up, so the slight overshoot below zero from the last frame is
// dropped. A refill gives 6 s against the 10 s of Init.
void SprayerBehaviour::Refuel() {
  exhausted = false;
  fuel = kFuelPerRefill;
  if (!owner) return;
  melee_kit::ResumeAgent(*owner);
  SetBool(*owner, kExhaustedBool, false);
  SetBool(*owner, kAttackBool, true);
}

void SprayerBehaviour::PlayVoiceC() { melee_kit::PlayRandomPitch(voice, voice_clips, 2, 1.0f, 1.0f); }

void SprayerBehaviour::PlayStep() {
  if (!step_audio) return;
  step_audio->set_pitch(engine::Random::Range(0.7f, 1.0f));
  step_audio->Play();
}

}  // namespace game
