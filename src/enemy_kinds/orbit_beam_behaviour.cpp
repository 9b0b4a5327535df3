/*
 * Drives a state machine in which Tick handles orbiting, relocating and three consecutive sweeps,
 * while two waiting states between them end through animation messages. Orbit places the body on a
 * curve and decides when a beam is due; Relocate moves it to the firing point; StartSweeps opens
 * the sweeps and ResumeOrbit returns to the curve. Init must come first, since it resets the
 * timers, detaches the beam and sizes the particles. After OnDeath, Update shrinks the beam
 * independently of that state machine.
 */
#include "src/enemy_kinds/orbit_beam_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<OrbitBeamBehaviour> OrbitBeamBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"hazard_spawner", &OrbitBeamBehaviour::hazard_spawner},
     {"orbit_speed", &OrbitBeamBehaviour::orbit_speed},
     {"spawner_level", &OrbitBeamBehaviour::spawner_level},
     {"spawner_interval", &OrbitBeamBehaviour::spawner_interval},
     {"beam_interval", &OrbitBeamBehaviour::beam_interval},
     {"animator", &OrbitBeamBehaviour::animator},
     {"beam_root", &OrbitBeamBehaviour::beam_root},
     {"charge_effect", &OrbitBeamBehaviour::charge_effect},
     {"end_effect", &OrbitBeamBehaviour::end_effect},
     {"emitter", &OrbitBeamBehaviour::emitter},
     {"keep_parent", &OrbitBeamBehaviour::keep_parent},
     {"orbit_radius", &OrbitBeamBehaviour::orbit_radius},
     {"beam_damage", &OrbitBeamBehaviour::beam_damage}}};
// StartSweeps and ResumeOrbit are what move the state out of kAwaitingSweeps and kAwaitingResume;
// Tick does nothing in either.
const engine::MessageTable<OrbitBeamBehaviour> OrbitBeamBehaviour::messages{
    {"StartSweeps", &OrbitBeamBehaviour::StartSweeps},
    {"StartCharge", &OrbitBeamBehaviour::StartCharge},
    {"ResumeOrbit", &OrbitBeamBehaviour::ResumeOrbit}};
ENGINE_COMPONENT(OrbitBeamBehaviour);

namespace {

LevelPoints* Points() { return GameState::level_points.get(); }

// A single flag, not a count: Init raises it and OnDeath lowers it, so the two must stay paired.
void SetExcluded(bool on) {
  LevelPoints* points = Points();
  if (points != nullptr && points->arena_spawner) points->arena_spawner->exclude_kind_51 = on;
}

// The particle systems of the transform's children, in child order, each stopped and set to last
// the given time.
std::vector<engine::Ref<engine::ParticleSystem>> ChildParticles(engine::Transform& parent, float seconds) {
  // One slot per child; a child without a particle system leaves its slot null, which is why the
  // loops over these lists test each entry.
  std::vector<engine::Ref<engine::ParticleSystem>> out(static_cast<std::size_t>(parent.child_count()));
  for (int i = 0; i < parent.child_count(); ++i) {
    engine::Ref<engine::ParticleSystem> ps = parent.GetChild(i)->GetComponent<engine::ParticleSystem>();
    if (!ps) continue;
    ps->Stop(true);
    ps->main().set_duration(seconds);
    ps->main().set_start_lifetime(engine::MinMaxCurve(seconds));
    out[static_cast<std::size_t>(i)] = ps;
  }
  return out;
}

void SetActive(const engine::Ref<engine::Component>& c, bool on) {
  if (c) c->game_object()->SetActive(on);
}

}  // namespace

// The radius runs through cos(5a) while the direction turns by 2a. The body is at a tip,
// orbit_radius from the centre, at each multiple of 36 degrees and crosses the centre halfway
// between, at 18, 54 and so on. The curve closes after 360 degrees.
Vector3 OrbitBeamBehaviour::RosePoint(float degrees) const {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float r = orbit_radius * std::cos(5 * a);
  return Vector3{r * std::cos(2 * a), 0, r * std::sin(2 * a)};
}

// Without usable orbit points the previous centre stays. The heading is that of the curve's first
// degree; Orbit replaces it as soon as the body moves.
void OrbitBeamBehaviour::PickOrbitCentre() {
  const LevelPoints* points = Points();
  if (points != nullptr && !points->orbit_points.empty()) {
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points->orbit_points.size())));
    if (points->orbit_points[i]) orbit_centre = points->orbit_points[i]->position();
  }
  if (owner) melee_kit::BodyOf(*owner).set_forward((RosePoint(1) - RosePoint(0)).normalized());
}

void OrbitBeamBehaviour::Init(engine::Ref<Enemy> enemy) {
  const GameManager* gm = GameState::game_manager.get();
  if (gm != nullptr && static_cast<int>(gm->mode) == kFastOrbitMode) orbit_speed = kFastOrbitSpeed;
  StandardEnemyBehaviour::Init(enemy);
  SetExcluded(true);
  hazard_spawner.ActivateHelper(enemy);
  hazard_spawner.SetActiveCount(spawner_level);
  // It never walks: its carrier's agent rests.
  if (enemy && enemy->agent) enemy->agent->set_enabled(false);
  orbit_angle = 0;
  spawner_steps = 0;
  spawner_timer = 0;
  beam_timer = 0;
  sweep_timer = 0;
  hazard_running = false;
  // A pooled enemy's last life may have ended with its beam shrinking.
  dying = false;
  if (beam_root) beam_material = beam_root->material();
  state = kOrbiting;
  PickOrbitCentre();
  ShowEnd(false);
  // The beam must start inactive: Sweep takes an inactive beam as the sign that a new attack
  // begins, and then starts its particles and sound.
  SetActive(beam_root, false);
  SetActive(charge_effect, false);
  melee_kit::PlayNamed(kOrbitSound);
  melee_kit::PlayNamed(kHazardSound);
  // Detached, the beam does not follow the body, and the local scale DrawBeam sets is its world
  // size.
  if (beam_root) beam_root->transform()->SetParent({}, true);
  if (animator && animator->runtime_animator_controller()) {
    for (const engine::AnimationClipInfo& clip : animator->runtime_animator_controller()->animation_clips()) {
      // Without a clip of this name sweep_length keeps the value it had, 4 by default.
      if (clip.name == kSweepClip) sweep_length = clip.length;
    }
  }
  // Must follow the clip search, as both durations derive from it: a length of 4 gives the beam's
  // particles 2 seconds and the charge particles 3.
  if (beam_root) beam_particles = ChildParticles(*beam_root->transform(), sweep_length - 2);
  if (charge_effect) charge_particles = ChildParticles(*charge_effect->transform(), sweep_length - 1);
}

void OrbitBeamBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  // The beam outlives the body and shrinks into the emitter.
  if (beam_root && keep_parent) beam_root->transform()->SetParent(keep_parent, true);
  // From here on Update calls ShrinkBeam each frame, until Init clears the flag for the next life.
  dying = true;
  if (charge_effect) charge_effect->Stop(true);
  if (end_effect) end_effect->Stop(true);
  melee_kit::StopNamed(kBeamSound);
  melee_kit::StopNamed(kOrbitSound);
  melee_kit::StopNamed(kHazardSound);
  SetExcluded(false);
  StandardEnemyBehaviour::OnDeath(enemy);
}

void OrbitBeamBehaviour::Update() {
  if (dying) ShrinkBeam(engine::Time::delta_time());
}

void OrbitBeamBehaviour::ShrinkBeam(float dt) {
  if (!beam_root) return;
  // The share of the remaining size and distance covered in this frame: 0.07 at a frame time of
  // 0.02. The clamp keeps a long frame, above about 0.29 seconds, from overshooting into a
  // negative scale.
  const float t = std::clamp(kShrinkRate * dt, 0.0f, 1.0f);
  engine::Transform& beam = *beam_root->transform();
  beam.set_local_scale(Vector3::Lerp(beam.local_scale(), Vector3{0, 0, 0}, t));
  if (emitter) beam.set_position(Vector3::Lerp(beam.position(), emitter->transform()->position(), t));
}

void OrbitBeamBehaviour::StopChargeParticles() {
  for (const engine::Ref<engine::ParticleSystem>& ps : charge_particles) {
    if (ps) ps->Stop(true);
  }
}

void OrbitBeamBehaviour::ShowEnd(bool on) {
  if (!end_effect) return;
  end_effect->game_object()->SetActive(on);
  if (end_effect->transform()->child_count() > 0) end_effect->transform()->GetChild(0)->game_object()->SetActive(on);
}

void OrbitBeamBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (state == kOrbiting) {
    Orbit(e, dt);
  } else if (state == kRelocating) {
    Relocate(e);
  } else if (state >= kSweepA && state <= kSweepC) {
    Sweep(e, dt);
  }
}

void OrbitBeamBehaviour::Orbit(Enemy& enemy, float dt) {
  orbit_angle += dt * orbit_speed;
  // The curve repeats after 360 degrees, so the wrap causes no jump. One subtraction is enough
  // while a frame adds less than a full turn.
  if (orbit_angle >= 360) orbit_angle -= 360;
  spawner_timer += dt;
  ShowEnd(false);
  StopChargeParticles();
  SetActive(charge_effect, false);
  if (spawner_timer > spawner_interval) {
    spawner_timer -= spawner_interval;
    spawner_steps += 1;
    // The count grows over one life: from spawner_level 2, three elapsed intervals give 5. Init
    // sets both the steps and the count back.
    hazard_spawner.SetActiveCount(spawner_steps + spawner_level);
  }
  engine::Transform& body = melee_kit::BodyOf(enemy);
  const Vector3 was = body.position();
  const Vector3 now = orbit_centre + RosePoint(orbit_angle);
  body.set_position(now);
  // A step of almost no length, as with a frame time of zero, has no direction, so the old heading
  // stays.
  if ((now - was).sqr_magnitude() > 1e-10f) body.set_forward((now - was).normalized());
  const LevelPoints* points = Points();
  const engine::Ref<engine::Transform> zone =
      points != nullptr && !points->orbit_points.empty() ? points->orbit_points[0] : engine::Ref<engine::Transform>{};
  if (zone && hazard_spawner.origin) {
    const Vector3 v = hazard_spawner.origin->position() - zone->position();
    const Vector3 s = zone->lossy_scale();
    // Offsets measured along the zone's own axes make this a test against a rotated rectangle: a
    // scale of 40 in x reaches 20 units to either side. Height is ignored. The zone is the first
    // orbit point, whichever one the body circles.
    const bool inside = std::fabs(Vector3::Dot(v, zone->right())) < s.x / 2 && std::fabs(Vector3::Dot(v, zone->forward())) < s.z / 2;
    if (inside) {
      // Tested only on the frame of entry. If the player is beyond the marker then, in_zone is
      // still set, so no attack starts until the body has left the zone and come back.
      if (points->zone_marker && !in_zone && melee_kit::PlayerPosition().x <= points->zone_marker->position().x) {
        hazard_running = true;
        if (enemy.animator) enemy.animator->SetTrigger(melee_kit::kAttackTrigger);
        melee_kit::PlayNamed(kHazardSound);
      }
      in_zone = true;
    } else {
      in_zone = false;
    }
  }
  if (hazard_running) {
    // The flag is consumed here; left set, it would end the next attack on its first frame.
    if (hazard_spawner.wave_done) {
      hazard_spawner.wave_done = false;
      hazard_running = false;
    } else {
      hazard_spawner.UpdateSpecialAttack(dt);
    }
  }
  beam_timer += dt;
  // Beams start near a petal's tip.
  if (beam_timer > beam_interval && std::fmod(orbit_angle, 36.0f) < 4.0f) {
    state = kRelocating;
    beam_timer -= beam_interval;
  }
}

void OrbitBeamBehaviour::Relocate(Enemy& enemy) {
  ShowEnd(false);
  // Set at once so that the jump happens a single time; StartSweeps has to arrive before anything
  // more happens.
  state = kAwaitingSweeps;
  if (animator) animator->SetBool(kBeamBool, true);
  melee_kit::PlayNamed(kRelocateSound);
  const LevelPoints* points = Points();
  if (points != nullptr && points->relocation_point) {
    engine::Transform& body = melee_kit::BodyOf(enemy);
    body.set_position(points->relocation_point->position());
    body.set_forward(points->relocation_point->forward());
  }
}

void OrbitBeamBehaviour::Sweep(Enemy& enemy, float dt) {
  ShowEnd(true);
  if (beam_root && !beam_root->game_object()->active_self()) {
    beam_root->game_object()->SetActive(true);
    for (const engine::Ref<engine::ParticleSystem>& ps : beam_particles) {
      if (ps) ps->Play(true);
    }
    melee_kit::PlayNamed(kBeamSound);
    melee_kit::StopNamed(kOrbitSound);
  }
  const LevelPoints* points = Points();
  if (points == nullptr || !emitter) return;
  const engine::Ref<engine::Transform> from = state == kSweepA ? points->sweep_a_start : state == kSweepA + 1 ? points->sweep_b_start : points->sweep_c_start;
  const engine::Ref<engine::Transform> to = state == kSweepA ? points->sweep_a_end : state == kSweepA + 1 ? points->sweep_b_end : points->sweep_c_end;
  if (!from || !to) return;
  // The timer runs at double speed against a quarter of the clip. With a length of 4, u is 1 and
  // each sweep takes half a second, the three together 1.5 seconds.
  sweep_timer += 2 * dt;
  const float u = sweep_length * 0.25f;
  // The fraction of the way from start point to end point. A clip length of zero would divide by
  // zero, so the aim goes straight to the end point.
  const float f = u > 0 ? std::clamp(sweep_timer / u, 0.0f, 1.0f) : 1.0f;
  const Vector3 aim = from->position() + (to->position() - from->position()) * f;
  const Vector3 start = emitter->transform()->position();
  engine::RaycastHit hit;
  // The aim point gives only the direction: the ray may go past it, up to kBeamReach, and stops at
  // the first thing on the player and level layers.
  const bool hits = engine::Physics::Raycast(start, (aim - start).normalized(), hit, kBeamReach, EnemyManager::player_level_mask());
  // Measured from the hit point, so a beam striking the floor 3 units from the player still hurts
  // him. Scaling by the frame time makes beam_damage a rate: 40 gives 0.8 in a frame of 0.02,
  // before GetAttackDamage.
  if (hits && (hit.point - melee_kit::PlayerPosition()).sqr_magnitude() < kHurtRadiusSq) {
    // The beam names its enemy, as every enemy's hit on the player does.
    melee_kit::HurtPlayer(enemy.GetAttackDamage(dt * beam_damage), engine::Ref<Enemy>(&enemy));
  }
  if (beam_root) {
    DrawBeam(start, hits ? hit.point : aim, engine::Color{1, 0, 0, 1}, kBeamWidth, *beam_root->transform(), beam_material.get());
  }
  if (sweep_timer < u) return;
  // The excess carries over into the next sweep, so the sequence does not lengthen with the frame
  // time.
  sweep_timer -= u;
  if (state < kSweepC) {
    state += 1;
    return;
  }
  // Besides hiding the beam, this prepares the next attack, whose first Sweep looks for an
  // inactive beam.
  SetActive(beam_root, false);
  if (animator) animator->SetBool(kBeamBool, false);
  ShowEnd(false);
  StopChargeParticles();
  for (const engine::Ref<engine::ParticleSystem>& ps : beam_particles) {
    if (ps && ps->is_playing()) ps->Stop(true);
  }
  // One of the ten tips, from 0 to 324 degrees. ResumeOrbit leaves the angle alone, so the next
  // orbit starts there.
  orbit_angle = 36.0f * static_cast<float>(engine::Random::Range(0, 10));
  state = kAwaitingResume;
}

void OrbitBeamBehaviour::DrawBeam(Vector3 start, Vector3 end, engine::Color colour, float width, engine::Transform& beam,
                                  engine::Material* material) {
  const Vector3 along = start - end;
  beam.set_position((start + end) * 0.5f);
  if (along.sqr_magnitude() > 1e-10f) {
    // LookRotation points the z axis along the beam and the extra 90 degrees about x bring the y
    // axis there instead, which is the axis the scale below stretches.
    beam.set_rotation(engine::Quaternion::LookRotation(along) * engine::Quaternion::Euler(90, 0, 0));
  }
  // Half the distance, which fits a mesh two units long in y: ends 30 units apart give a scale of
  // 15.
  beam.set_local_scale({width, along.magnitude() / 2, width});
  if (end_effect) end_effect->transform()->set_position(end);
  if (material != nullptr) material->SetColor(kBeamColour, colour);
}

void OrbitBeamBehaviour::StartSweeps() { state = kSweepA; }

// Leaves the state alone. The effect's object is activated before it plays, and the child systems
// are started one by one because ChildParticles left them stopped. Orbit switches the effect off
// again.
void OrbitBeamBehaviour::StartCharge() {
  if (!charge_effect) return;
  if (!charge_effect->game_object()->active_self()) charge_effect->game_object()->SetActive(true);
  if (!charge_effect->is_playing()) charge_effect->Play(true);
  for (const engine::Ref<engine::ParticleSystem>& ps : charge_particles) {
    if (ps) ps->Play(true);
  }
}

// Clearing the timer grants a whole beam_interval of orbiting before the next beam. The orbit
// sound is started anew because Sweep stopped it.
void OrbitBeamBehaviour::ResumeOrbit() {
  state = kOrbiting;
  beam_timer = 0;
  PickOrbitCentre();
  melee_kit::PlayNamed(kOrbitSound);
}

}  // namespace game
