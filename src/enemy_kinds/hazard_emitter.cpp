/*
 * Keeps one aura modifier on the player while emitters live. Init adds the record if it is absent,
 * Tick rescales it by distance and drives the gauge, material and particles from the same
 * closeness, and OnDeath takes it out with the last emitter. Hits go a separate way: OnHitReceived
 * adds a short timed modifier from hitRecord, which Init must have filled.
 */
#include "src/enemy_kinds/hazard_emitter.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"

namespace game {

using engine::Ref;

const engine::FieldTable<HazardEmitter> HazardEmitter::fields{
    StandardEnemyBehaviour::fields,
    {{"auraRadius", &HazardEmitter::auraRadius}, {"auraStrength", &HazardEmitter::auraStrength}}};
ENGINE_COMPONENT(HazardEmitter);

namespace {

HudGaugeBar* Gauges() {
  const PlayerController* p = PlayerController::Current();
  return p != nullptr && p->hud ? p->hud->gaugeBar.get() : nullptr;
}

void SetSpawnerPresence(bool present) {
  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->arena_spawner) points->arena_spawner->exclude_kind_98 = present;
}

// Another emitter still alive shares the aura's record.
bool AnotherEmitterLives(const Enemy& self) {
  // A missing manager counts as no other emitter, so the dying one still cleans up. The caller
  // itself is skipped by address because it may still be in the list.
  const EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return false;
  for (const Ref<Enemy>& e : manager->live_enemies) {
    if (e && e.get() != &self && e->is_alive && e->kind_id == HazardEmitter::kKind) return true;
  }
  return false;
}

}  // namespace

void HazardEmitter::Init(Ref<Enemy> enemy) {
  if (!initialised) {
    initialised = true;
    spotHistory.assign(5, engine::Vector3{0, 0, 0});
  }
  const PlayerController* p = PlayerController::Current();
  auraParticles = p != nullptr && p->attachments ? p->attachments->aura_particles : Ref<engine::ParticleSystem>{};
  if (auraParticles) {
    if (Ref<engine::Renderer> r = auraParticles->GetComponent<engine::Renderer>()) {
      if (Ref<engine::Material> m = r->material()) {
        // Tick writes to this copy, so the material that was on the renderer keeps its own values.
        auraMaterial = engine::Object::Instantiate(m);
        r->set_material(auraMaterial);
      }
    }
    auraParticles->Stop();
    auraParticles->Play();
  }
  StandardEnemyBehaviour::Init(enemy);
  SetSpawnerPresence(true);
  auraRecord = ModifierRecord(kAuraKey, -auraStrength, 0, kAuraSubKey);
  // A zero stat_key in the result means that no such record is in force. A second emitter
  // therefore adds nothing: two of them start at -20, not -40.
  if (RunModifiers::FindModifierRecord(auraRecord).stat_key == 0) RunModifiers::AddModifier(auraRecord);
  hitRecord = ModifierRecord(kHitKey, -kHitPenalty, 0, kHitSubKey);
  if (auraParticles) auraParticles->game_object()->SetActive(true);
}

void HazardEmitter::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float d2 = (melee_kit::PlayerPosition() - melee_kit::BodyOf(e).position()).sqr_magnitude();
  const float r2 = auraRadius * auraRadius;
  float t = 0;
  HudGaugeBar* gauges = Gauges();
  // Squared distances spare a root and make the closeness t fall off quadratically. With radius 25
  // and distance 12.5, t is 1 - 156.25 / 625 = 0.75, so the modifier is -35, the material value 3
  // and the emission rate 112. A radius of 0 never enters this branch, so r2 is never a zero
  // divisor.
  if (r2 > d2) {
    t = 1 - d2 / r2;
    RunModifiers::ApplyRecordScale(-(auraStrength * t + auraStrength), 0, auraRecord);
    if (gauges != nullptr) gauges->ShowIconGauge(GaugeKey(kGaugeKey), kGaugeIcon);
  } else {
    RunModifiers::ApplyRecordScale(-auraStrength, 0, auraRecord);
    if (gauges != nullptr) gauges->HideGauge(GaugeKey(kGaugeKey));
  }
  if (auraMaterial) {
    static const int aura_id = engine::Shader::PropertyToID(kAuraProperty);
    auraMaterial->SetFloat(aura_id, t * 4);
  }
  if (auraParticles) auraParticles->emission().set_rate_over_time(engine::MinMaxCurve(t * 64 + 64));
  FindFreeSpot(enemy, spotHistory, spotCount, spotTarget);
}

void HazardEmitter::OnDeath(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  // Another emitter in reach shows the gauge again in its next Tick.
  if (HudGaugeBar* gauges = Gauges()) gauges->HideGauge(GaugeKey(kGaugeKey));
  // The record is shared by every living emitter and rewritten by each: the last one to die
  // takes it out whole, since subtracting its own share would leave the last frame's value behind.
  if (!enemy || !AnotherEmitterLives(*enemy)) {
    RunModifiers::RemoveModifier(auraRecord, true);
    if (auraParticles) auraParticles->game_object()->SetActive(false);
    SetSpawnerPresence(false);
  }
}

void HazardEmitter::OnHitReceived(Enemy& /*enemy*/) { BuildEffectRecord(); }

void HazardEmitter::BuildEffectRecord() {
  // While the record is in force, further hits neither stack nor extend it: with hits at 0 s and
  // 0.6 s the penalty still ends at about 1 s.
  if (RunModifiers::FindModifierRecord(hitRecord).stat_key != 0) return;
  RunModifiers::AddTimedModifier(TimedModifier(hitRecord, kHitSeconds));
}

}  // namespace game
