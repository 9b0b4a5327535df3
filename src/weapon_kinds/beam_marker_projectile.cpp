/*
 * Lands a fired projectile and turns the place where it struck into a timed tower. Launch shows
 * the flight look and hides the marker; the first contact in OnImpact stops the body, takes the
 * marker time from the owning BeamWeapon and looks for ground below. With ground found, the marker
 * is moved there and a PlayerTower entry pointing at it goes into GameState's timed list.
 */
#include "src/weapon_kinds/beam_marker_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_query.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/beam_weapon.h"

namespace game {

const engine::FieldTable<BeamMarkerProjectile> BeamMarkerProjectile::fields{
    WeaponProjectile::fields,
    {{"flight_visual", &BeamMarkerProjectile::flight_visual},
     {"marker_prefab", &BeamMarkerProjectile::marker_prefab},
     {"marker_sound", &BeamMarkerProjectile::marker_sound}}};
ENGINE_COMPONENT(BeamMarkerProjectile);

void BeamMarkerProjectile::Launch() {
  WeaponProjectile::Launch();
  if (flight_visual) flight_visual->SetActive(true);
  if (!marker && marker_prefab) marker = engine::Object::Instantiate(marker_prefab);
  // The marker outlives a flight, so a new launch has to hide the one left by the last landing.
  if (marker) marker->SetActive(false);
}

void BeamMarkerProjectile::OnImpact(engine::Ref<engine::Collider> /*other*/, const std::string& /*tag*/) {
  // Only the first contact of a flight lands it; it then rests where it struck.
  if (!flight_visual || !flight_visual->active_self()) return;
  // Hiding the look also marks the flight as landed: later contacts return at the check above
  // until Launch shows it again.
  flight_visual->SetActive(false);
  speed = 0;
  if (body && !body->is_kinematic()) body->set_velocity(engine::Vector3::zero());
  // With gravity left on, the stopped body would start to fall again.
  if (body) body->set_use_gravity(false);
  auto* weapon = dynamic_cast<BeamWeapon*>(owner.get());
  if (weapon == nullptr) return;
  // Set before the ground search, so the projectile lives on for this time even when no ground is
  // found.
  lifetime = weapon->marker_time;
  engine::RaycastHit hit;
  // Starting 3 above with a length of 15, the ray reaches 12 below the projectile.
  const engine::Vector3 from = transform()->position() + engine::Vector3::up() * kRayRise;
  // The ray's own result: a ground point at the world origin is still ground.
  if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, kRayLength, EnemyManager::ground_mask())) return;
  if (!marker) return;
  // Markers of several such weapons stand apart by their slots: to the right, group 0's to the left.
  const float side = static_cast<float>(weapon->slot) * (weapon->group == 0 ? -1.0f : 1.0f);
  marker->transform()->set_position(hit.point + engine::Vector3::right() * side);
  marker->transform()->set_rotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal));
  marker->SetActive(true);
  beam_sounds::Play(marker_sound);
  TimedEntryList* towers = GameState::timed_entry_list.get();
  engine::Transform& root = *marker->transform();
  // The tower's origin is child 0 of child 1 of the marker's child 0; a marker built otherwise
  // still shows but gets no tower.
  if (towers == nullptr || root.child_count() < 1 || root.GetChild(0)->child_count() < 2 ||
      root.GetChild(0)->GetChild(1)->child_count() < 1) {
    return;
  }
  PlayerTower tower;
  tower.tower_origin = root.GetChild(0)->GetChild(1)->GetChild(0);
  tower.beam_object = marker->transform();
  if (tower.tower_origin->child_count() > 0) {
    tower.beam_effect = tower.tower_origin->GetChild(0)->GetComponent<engine::ParticleSystem>();
  }
  tower.spare_value_a = weapon->marker_value;
  tower.time_left = weapon->marker_time;
  tower.tower_weapon = owner;
  tower.tower_range = kTowerRange;
  tower.tower_kind = 0;
  towers->AddTimedEntry(tower);
}

}  // namespace game
