/*
 * Grows, damages and draws an orb from one radius, which RestoreVisual works out first and then
 * shares between the visual's scale, the damage area and the chain ends. Launch resets what an
 * earlier flight changed, OnImpact stops the body, and StopVisual adds the burst before the base
 * class ends the projectile.
 */
#include "src/weapon_kinds/expanding_orb_projectile.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_utils.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr int kJitter = 10;  // degrees each way, drawn as whole degrees
constexpr float kChainAngles[ExpandingOrbProjectile::kChainCount] = {90.0f, 0.0f, 270.0f, 180.0f};

}  // namespace

const engine::FieldTable<ExpandingOrbProjectile> ExpandingOrbProjectile::fields{
    WeaponProjectile::fields,
    {{"chains", &ExpandingOrbProjectile::chains},
     {"orb_visual", &ExpandingOrbProjectile::orb_visual},
     {"upgrade_visual", &ExpandingOrbProjectile::upgrade_visual},
     {"burst_effect", &ExpandingOrbProjectile::burst_effect}}};
ENGINE_COMPONENT(ExpandingOrbProjectile);

void ExpandingOrbProjectile::Launch() {
  WeaponProjectile::Launch();
  halted = false;
  if (orb_visual) orb_visual->set_local_scale(engine::Vector3::one());
  // Set both ways, so an orb launched again does not keep the look of another level.
  if (upgrade_visual) upgrade_visual->SetActive(owner && owner->level > 2);
}

void ExpandingOrbProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  WeaponProjectile::OnImpact(other, tag);
  halted = true;
  if (body && !body->is_kinematic()) body->set_velocity(engine::Vector3::zero());
}

// The last second takes precedence over the travel: the life left, from 1 down to 0, is the easing
// input. Before that the growth is linear, so 0.5 s into a travel of 2 s gives a quarter of the
// area value. A travel duration of zero counts as fully grown.
float ExpandingOrbProjectile::CurrentRadius() {
  if (!owner) return 0.0f;
  const float area = owner->GetAreaValue();
  if (lifetime <= 1.0f) return GameUtils::EaseInCubic(std::max(0.0f, lifetime)) * area;
  const float fraction = travel_duration > 0 ? travel_elapsed / travel_duration : 1.0f;
  return area * fraction;
}

void ExpandingOrbProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  if (!owner) return;
  radius = CurrentRadius();
  if (orb_visual) orb_visual->set_local_scale(engine::Vector3::one() * (2.0f * radius));
  // Scaled by the step, so the computed damage acts as a rate: 20 at a step of 0.02 s deals 0.4.
  WeaponBase::DealAreaDamage(owner, nullptr, transform()->position(), owner->ComputeDamage(0) * dt, radius, false,
                             false, transform()->position(), AreaDamageCone{});
  for (int i = 0; i < kChainCount; ++i) PlaceChain(RandomSpherePoint(kChainAngles[i]), i);
}

// Without jitter the angles 90, 0, 270 and 180 point along +x, +y, -x and -y; theta tilts the
// point slightly out of that plane. The length equals radius for any angles, so radius must be
// current before the call.
engine::Vector3 ExpandingOrbProjectile::RandomSpherePoint(float angle) const {
  const float theta = static_cast<float>(engine::Random::Range(-kJitter, kJitter)) * kDegrees;
  const float phi = (angle + static_cast<float>(engine::Random::Range(-kJitter, kJitter))) * kDegrees;
  return {std::cos(theta) * radius * std::sin(phi), std::cos(phi) * radius, std::sin(theta) * radius * std::sin(phi)};
}

void ExpandingOrbProjectile::PlaceChain(engine::Vector3 p, int i) {
  const engine::Ref<engine::GameObject>& chain = chains[static_cast<std::size_t>(i)];
  if (!chain) return;
  if (!chain->active_self()) chain->SetActive(true);
  engine::Transform& t = *chain->transform();
  if (t.child_count() < 1) return;
  const engine::Ref<engine::Transform> points = t.GetChild(0);
  const engine::Vector3 d = p / static_cast<float>(kChainPoints);
  for (int k = 0; k < kChainPoints && k < points->child_count(); ++k) {
    points->GetChild(k)->set_local_position(k == kChainPoints - 1 ? p : d * static_cast<float>(k));
  }
}

void ExpandingOrbProjectile::StopVisual() {
  if (owner && kind_number == kBurstKind && owner->level >= level_passive::kMaxLevel) {
    const engine::Vector3 at = transform()->position();
    PooledSpawner::SpawnAt(burst_effect, at);
    // A single hit, not scaled by time, over the full area value, because radius may have shrunk
    // to nothing by now.
    WeaponBase::DealAreaDamage(owner, nullptr, at, owner->ComputeDamage(0) * kBurstShare, owner->GetAreaValue(),
                               false, false, at, AreaDamageCone{});
  }
  WeaponProjectile::StopVisual();
}

}  // namespace game
