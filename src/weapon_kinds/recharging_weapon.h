#pragma once
// The base of the weapon kinds that charge over their cooldown and then stand ready for one
// discharge (a swing, a slam, a throw, a beam). Charging starts once the hand of the weapon's group
// is raised (its HandIndicator is on); the first charge after that is complete at once. A kind's
// Tick calls AutoFire, CheckActivation and UpdateCharge once a frame (in its own order) in place
// of the framework's tick; its Fire discharges only while `ready` and `armed` are both set; when
// its attack is over it clears `ready`, and the charge left by SetReady runs down again.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Animator;
class GameObject;
class Collider;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class HandIndicator;

class RechargingWeapon : public WeaponBase {
 public:
  engine::Ref<engine::Renderer> charge_renderer;   // set in the scene: its material shows the charge
  engine::Ref<engine::Material> ready_material;    // set in the scene
  engine::Ref<engine::Material> charging_material;  // set in the scene
  float charge_timer = 0.0f;  // seconds until ready; a negative rest carries into the next charge
  bool ready = false;
  bool armed = false;  // one discharge may start
  engine::Ref<HandIndicator> hand_switch;  // the mount's hand, found at each model refresh
  bool activated = false;  // the hand was raised since the last fresh refresh
  engine::Ref<engine::Animator> animator;  // set in the scene: plays the discharge
  engine::Ref<engine::Collider> hit_collider;  // set in the scene: live during a strike
  engine::Ref<engine::Transform> effect_point;  // set in the scene
  bool instant_toggle = false;  // with kModAlternateRecharge: the next charge counts down
  int auto_fire_calls = 0;
  std::string attack_parameter = "Attack";  // set in the scene: the animator's attack bool

  // The cooldown hook: a recharge shortened by `seconds`; crossing 0 makes the weapon ready, the
  // rest carried into the next charge.
  void OnWeaponEvent(int seconds) override;
  // After a hit of this weapon: with the chance of the duration value the charge completes.
  void TryInstantReload() override;
  // Replaces the framework's refresh: unless keep, the charge starts over, waiting for the hand.
  void RefreshWeaponModel(bool keep) override;

  virtual void OnReady();
  // Passes every second call on to TryAutoFire.
  virtual void AutoFire(float range, engine::Ref<engine::Transform> target, float angle);
  virtual void OnChargeStarted();

  void SetReady();
  void CheckActivation();
  void UpdateCharge();
  void Discharge(bool clear_ready, bool disarm);
  // The frame of most kinds: AutoFire (no target, the usual 90 degrees), CheckActivation and
  // UpdateCharge, in that order.
  void ChargeCycle(float range);
  // The strike kinds' fire hook: a discharge that spends the charge and disarms, while both hold.
  void DischargeWhenReady();
  // The held pose of a thrown or summoned object: the group-2 hand's, mirrored for the other side.
  engine::Quaternion GetHandRotation() const;

  // The attack bool of the animator; nothing without one.
  void SetAttack(bool on);
  void SetHitColliderEnabled(bool on);
  void ShowMaterial(const engine::Ref<engine::Material>& material);
  // A strike's hit window, as the attack clips of the strike kinds open it: the attack bool off
  // and the hit collider live.
  void OpenHitWindow();
  // The reach of the hit collider, a sphere (taken at each model refresh; 0 for another shape):
  // the strike kinds swing by themselves at an enemy within it.
  float HitReach() const { return hit_reach_; }
  // Plays a pooled effect at effect_point, held under the player's camera (nothing without one).
  engine::Ref<engine::GameObject> SpawnEffectUnderCamera(const std::string& name) const;
  // Plays a named sound of the sound player.
  static void PlayKindSound(const char* name, int clip, float volume);

  static const engine::FieldTable<RechargingWeapon> fields;
  // The animation entry that ends an attack: ChargeStarted.
  static const engine::MessageTable<RechargingWeapon> messages;

 private:
  void ChargeStartedEntry() { OnChargeStarted(); }

  float hit_reach_ = 0.0f;
};

}  // namespace game
