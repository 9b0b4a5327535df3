/*
 * Runs a beam that the attack clip switches on, not the trigger. Fire only spends the charge; the
 * BeamStart message sets beam_on, and from then on Tick aims, casts, deals damage and places the
 * visuals each frame until beam_time_left is used up and it sets the end trigger. BeamEnd and
 * HideMuzzle then clear the sound and the muzzle. Start and RefreshWeaponModel both call
 * PrepareParticles, since either may come first, and its flag limits the work to one time.
 */
#include "src/weapon_kinds/wide_beam_weapon.h"

#include <span>

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

constexpr float kWideBeamRange = 30.0f;
// The weapon's fire sound, which goes on while the beam runs.
constexpr const char* kBeamLoopSound = "fire_22";
// Particle objects of this name keep their own lifetime; the others live as long as the beam.
constexpr const char* kFixedLifetimeName = "Core";

// Takes direct children only, not the parent's own system or deeper ones. The list is emptied
// first, so a null parent leaves it empty.
void CollectChildSystems(const engine::Ref<engine::Transform>& parent,
                         std::vector<engine::Ref<engine::ParticleSystem>>& out) {
  out.clear();
  if (!parent) return;
  for (int i = 0; i < parent->child_count(); ++i)
    if (engine::Ref<engine::ParticleSystem> ps = parent->GetChild(i)->GetComponent<engine::ParticleSystem>())
      out.push_back(ps);
}

}  // namespace

const engine::FieldTable<WideBeamWeapon> WideBeamWeapon::fields{
    RechargingWeapon::fields,
    {{"beam_duration", &WideBeamWeapon::beam_duration},
     {"impact_particles", &WideBeamWeapon::impact_particles},
     {"beam_body", &WideBeamWeapon::beam_body},
     {"muzzle_effect_name", &WideBeamWeapon::muzzle_effect_name},
     {"end_trigger", &WideBeamWeapon::end_trigger}}};
// Messages find these methods by name, so the strings must match those the clips send.
const engine::MessageTable<WideBeamWeapon> WideBeamWeapon::messages{
    RechargingWeapon::messages,
    {{"BeamStart", &WideBeamWeapon::BeamStart},
     {"BeamEnd", &WideBeamWeapon::BeamEnd},
     {"HideMuzzle", &WideBeamWeapon::HideMuzzle}}};
ENGINE_COMPONENT(WideBeamWeapon);
[[maybe_unused]] static const bool kWideBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<WideBeamWeapon>("WideBeamWeapon", {WideBeamWeapon::kTypeId});

void WideBeamWeapon::Start() {
  WeaponBase::Start();
  PrepareParticles();
}

void WideBeamWeapon::PrepareParticles() {
  if (particles_prepared_) return;
  particles_prepared_ = true;
  CollectChildSystems(impact_particles ? impact_particles->transform() : engine::Ref<engine::Transform>{},
                      impact_particle_set);
  CollectChildSystems(beam_body, body_particle_set);
  for (auto* set : {&impact_particle_set, &body_particle_set}) {
    for (const engine::Ref<engine::ParticleSystem>& ps : *set) {
      ps->Stop();
      engine::ParticleSystem::MainModule main = ps->main();
      main.set_duration(beam_duration);
      if (ps->game_object()->name() != kFixedLifetimeName) main.set_start_lifetime(beam_duration);
    }
  }
  // The impact's own system is not among its children, so the loop above has not stopped it.
  if (impact_particles) impact_particles->Stop();
}

void WideBeamWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // A weapon held in a hidden hand starts later; its beam must still last its time.
  PrepareParticles();
  // beam_on is not reset here, so a refresh during a beam gives it its full time again.
  beam_time_left = beam_duration;
  beam_origin = transform();
  // The impact stays where the beam meets the ground, wherever the hand moves.
  if (impact_particles) impact_particles->transform()->SetParent({}, true);
  needs_line_of_sight = true;
}

void WideBeamWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  Discharge(true, true);
  beam_fired = true;
  if (impact_particles)
    impact_particles->transform()->set_rotation(engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up()));
}

void WideBeamWeapon::BeamStart() {
  // The clip has started: the attack bool has done its work.
  SetAttack(false);
  // The time is not set here: the refresh or the end of the previous beam has already filled
  // beam_time_left.
  beam_on = true;
  if (effect_point) {
    effect_point->game_object()->SetActive(true);
    muzzle_effect = SpawnEffectUnderCamera(muzzle_effect_name);
  }
}

void WideBeamWeapon::BeamEnd() {
  SetSlotVisualActive(false);
  if (effect_point) effect_point->game_object()->SetActive(false);
  // Tick does not stop the sound when the beam's time is up, so it plays on until this message
  // arrives.
  if (GameState::sound_player) GameState::sound_player->StopSound(kBeamLoopSound, true);
}

void WideBeamWeapon::HideMuzzle() {
  if (effect_point) effect_point->game_object()->SetActive(false);
  // BeamEnd switches off effect_point but not the spawned effect; that is left to this message.
  if (muzzle_effect && muzzle_effect->active_self()) muzzle_effect->SetActive(false);
}

void WideBeamWeapon::Tick(float dt) {
  AutoFire(kWideBeamRange, {}, 90.0f);
  CheckActivation();
  UpdateCharge();
  // Auto fire, activation and charging go on above whether or not a beam is running.
  if (!beam_on) return;
  // Counted before the check for a player: time passes without one, and an overdue beam ends in
  // the first frame that gets past the check.
  beam_time_left -= dt;
  const Player* player = GameState::player.get();
  if (player == nullptr || !player->camera_transform || !beam_origin) return;
  const engine::Transform& cam = *player->camera_transform;
  const engine::Vector3 origin = beam_origin->position();
  // Aimed at the point 500 m along the view, not parallel to the view, so a beam that starts
  // beside the camera still closes in on what the view points at.
  const engine::Vector3 direction = (cam.position() + cam.forward() * kReach - origin).normalized();
  engine::RaycastHit ground;
  const bool hit_ground = engine::Physics::Raycast(origin, direction, ground, kReach, EnemyManager::ground_mask());
  const float reach = hit_ground ? (ground.point - transform()->position()).magnitude() : kReach;
  // With no ground hit, reach equals kReach, so the end is the very point the direction was aimed
  // at.
  const engine::Vector3 end = hit_ground ? ground.point : cam.position() + cam.forward() * reach;
  // The buffer limits the cast to 64 hits a frame. Only the first count entries belong to this
  // cast, and the span below is cut to them because older hits may follow.
  const int count = engine::Physics::SphereCastNonAlloc(origin, kWidth, direction, beam_hits, reach,
                                                        AreaDamage::enemy_mask());
  if (impact_particles) {
    impact_particles->transform()->set_position(end);
    if (!impact_particles->is_playing()) impact_particles->Play();
  }
  if (beam_body) {
    // Half the distance goes into z: 40 m from the end gives a scale of 20, so the model must be 2
    // units long at scale 1 to span the gap. LookAt then turns that axis towards the end.
    beam_body->set_local_scale({1.0f, 1.0f, 0.5f * (end - beam_body->position()).magnitude()});
    beam_body->LookAt(end);
  }
  // The beam's damage is a rate: each frame deals the frame's share of it.
  engine::Vector3 struck_point = end;
  engine::Ref<Enemy> struck;
  // Starts at zero every frame, so nothing is remembered from one frame's hits to the next.
  std::array<int, 2> remembered{0, 0};
  AreaDamage::ResolveRayHits(std::span<engine::RaycastHit>(beam_hits.data(), static_cast<std::size_t>(count)), *this,
                             false, true, struck_point, struck, false, remembered, 0, 1.0f, false, true, origin);
  for (auto* set : {&impact_particle_set, &body_particle_set})
    for (const engine::Ref<engine::ParticleSystem>& ps : *set)
      if (ps && !ps->is_playing()) ps->Play();
  // The frame that uses up the time has already dealt its damage. With 2 s and a dt of 0.3 the
  // beam runs 7 frames, 2.1 s in all.
  if (beam_time_left > 0.0f) return;
  beam_time_left = beam_duration;
  if (animator) animator->SetTrigger(end_trigger);
  beam_on = false;
  if (impact_particles) impact_particles->Stop();
}

}  // namespace game
