#pragma once
// A recharging slam made by a separate object: fired while charged, the slam object is put at the
// effect point and plays its slam, whose level parameter takes the weapon's level; the hit zone on
// it strikes the enemies it meets. Its impact bursts play at 75 % and 95 % of the slam, and at 95 %
// the slam object is put away and the weapon starts charging again.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class SlamAnimationWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 59;
  static constexpr float kFirstImpact = 0.75f;
  static constexpr float kSecondImpact = 0.95f;

  engine::Ref<engine::Transform> slam_object;                       // set in the scene
  engine::Ref<engine::Animator> slam_animator;                      // set in the scene
  engine::Ref<engine::ParticleSystem> first_impact_particles;       // set in the scene
  engine::Ref<engine::ParticleSystem> second_impact_particles;      // set in the scene
  std::vector<engine::Ref<engine::ParticleSystem>> launch_particles;  // set in the scene
  std::string level_parameter = "Level";                            // set in the scene
  bool impact_pending = false;
  bool pose_set = false;

  void Start() override;
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;

  static const engine::FieldTable<SlamAnimationWeapon> fields;
  static const engine::MessageTable<SlamAnimationWeapon> messages;

 private:
  // The slam object works in the world, not in the hand.
  void DetachSlamObject();
  // The point the slam strikes: four levels down the slam object's first children.
  engine::Ref<engine::Transform> ImpactPoint() const;
};

}  // namespace game
