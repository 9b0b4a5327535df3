#pragma once
// A recharging chain that sweeps: fired while charged, for sweep_time seconds a hit collider
// stretches from the weapon along a line that eases from 50 degrees above the view back onto it,
// to the first piece of the level it meets; the hit zone on that collider strikes each enemy it
// touches once per sweep. A chain of four points and a marker on the struck surface show the line.
// At the highest level the sweep records where the line met the level (up to kPathCapacity
// points), and after it a trail runs along them leaving an effect at each. The charge restarts
// when the sweep, or the trail, is over.
#include <array>
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class WeaponHitTrigger;

class ChainSweepWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 44;
  static constexpr int kPathCapacity = 50;
  static constexpr float kReach = 500.0f;
  static constexpr float kSweepDegrees = 50.0f;

  float sweep_time = 0.5f;                             // set in the scene
  engine::Ref<engine::ParticleSystem> hit_particles;   // set in the scene
  engine::Ref<engine::Transform> trail;                // set in the scene
  engine::Ref<WeaponHitTrigger> sweep_zone;            // set in the scene
  engine::Ref<engine::Transform> aim_reference;        // set in the scene
  engine::Ref<engine::Transform> chain;                // set in the scene: child 0 holds the four points
  std::string trail_effect = "ChainSweepScorch";       // set in the scene: left at each path point
  engine::Ref<engine::Transform> self_transform;
  float sweep_remaining = 0.0f;
  bool sweeping = false;
  std::array<engine::Vector3, kPathCapacity> path_points{};
  std::array<engine::Vector3, kPathCapacity> path_normals{};
  int path_count = 0;
  bool trail_running = false;
  int trail_index = 0;
  bool record_path = false;
  bool pose_set = false;

  void Start() override;
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnChargeStarted() override;

  // Lays the chain's four points along `offset` (local to the chain's origin).
  void PlaceChain(engine::Vector3 offset);

  static const engine::FieldTable<ChainSweepWeapon> fields;
  static const engine::MessageTable<ChainSweepWeapon> messages;

 private:
  void Sweep(float dt);
  void RunTrail(float dt);
  void EndCharge();
};

}  // namespace game
