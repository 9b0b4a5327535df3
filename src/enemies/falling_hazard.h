#pragma once
// One pooled falling hazard, on the first child of its pooled object: launched from where the
// spawner placed it, it falls at a steady speed onto the surface below its path (or towards the
// player's predicted point), its shadow growing at the impact point; its trigger hurts the player
// it touches while it falls. Landed, it shows its impact effect for four seconds, then its pooled
// object goes back to rest.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Enemy;

class FallingHazard : public engine::Behaviour {
 public:
  static constexpr std::string_view kFallSound = "HazardFall";
  static constexpr std::string_view kImpactSound = "HazardImpact";
  // The name the runner's summary lists the level strike's hits under.
  static constexpr const char* kHazardName = "FallingHazard";
  static constexpr float kMaxFall = 400.0f;  // a hazard that meets nothing lands this far down
  static constexpr float kLingerSeconds = 4.0f;

  engine::Ref<engine::Transform> body;          // the falling object
  engine::Ref<engine::Transform> impactMarker;  // shown at the impact point while falling
  engine::Ref<engine::Transform> impactEffect;  // at the impact point, shown from landing
  engine::Ref<engine::Transform> shadow;        // scaled (h, 1, h) as the hazard comes nearer
  engine::Ref<engine::Collider> damageCollider;  // the trigger that hurts; on only while falling
  engine::Ref<engine::ParticleSystem> trail;     // plays while falling
  float damage = 20.0f;  // the plain damage, or the base of the owner's attack damage
  float fallTime = 2.0f;
  // --- Run-time ---
  bool landed = true;
  engine::Vector3 aimOffset{0, 0, 0};      // the lead, when aiming at the player
  engine::Vector3 scatterOffset{0, 0, 0};  // the scatter, when aiming at the player
  bool aimAtPlayer = false;
  engine::Ref<Enemy> owner;
  engine::Vector3 startPoint{0, 0, 0};
  engine::Vector3 impactPoint{0, 0, 0};
  float fallDistanceSq = 0.0f;
  float fallDistance = 0.0f;
  float lingerTimer = 0.0f;

  // Starts a fall from the body's present position; the damage it deals is the owner's.
  void Launch(engine::Ref<Enemy> hazard_owner);
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // The damage of one touch.
  float Amount() const;

  static const engine::FieldTable<FallingHazard> fields;

 private:
  void Land();
  void Rest();
  engine::Vector3 direction_{0, -1, 0};
};

}  // namespace game
