#pragma once
// The pad in the zone a thrown-zone weapon opens: once armed, the player stepping in is launched
// straight up (his horizontal speed dropped), once per arming. The zone's clip runs its entries:
// ResetHits (the zone's hit list cleared, the pad disarmed), Arm, PlayParticles and HideVisual.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class WeaponBase;
class WeaponHitTrigger;

class LaunchPadZone : public engine::Behaviour {
 public:
  static constexpr float kLaunchSpeed = 25.0f;

  engine::Ref<engine::GameObject> visual;          // set in the scene
  engine::Ref<WeaponHitTrigger> hit_zone;          // set in the scene
  engine::Ref<engine::ParticleSystem> particles;   // set in the scene
  engine::Ref<WeaponBase> owner;                   // set by the weapon that opens the zone
  bool armed = false;

  void Arm() { armed = true; }
  void ResetHits();
  void HideVisual();
  void PlayParticles();
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<LaunchPadZone> fields;
  static const engine::MessageTable<LaunchPadZone> messages;
};

}  // namespace game
