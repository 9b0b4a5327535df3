#pragma once
// A held weapon model: its sway, a damped spring pushed by the player's look movement; an effect
// attached when it starts; an extra object its animations switch; and the re-arm event of the
// attack it plays, passed on to the weapon linked to it.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class WeaponBase;

class WeaponModel : public engine::Behaviour {
 public:
  float angle_x = 0.0f;  // sway angles, degrees
  float angle_y = 0.0f;
  float velocity_x = 0.0f;  // their angular velocities, degrees per second
  float velocity_y = 0.0f;
  float stiffness = 0.0f;
  float damping = 0.0f;
  engine::Ref<engine::GameObject> toggle_object;  // set in the scene
  bool toggle_state = false;
  engine::Ref<WeaponBase> linked_weapon;  // set by the weapon whose attack this model plays
  engine::Ref<engine::Transform> effect_anchor;  // set in the scene
  std::string start_effect;  // pooled effect attached to effect_anchor at start; empty for none

  void Start() override;
  // The spring's step; frozen while the player is paused.
  void Update() override;
  // Adds to the two angular velocities (each kept within -60..60) and stores the constants.
  void AccumulateSwing(float dx, float dy, float new_stiffness, float new_damping);
  void HideToggle();
  void SetToggle(bool on);
  // Ends the linked weapon's attack (WeaponBase::RearmAttack); false without a linked weapon.
  bool RearmLinkedWeapon();

  static const engine::FieldTable<WeaponModel> fields;
  // The animation entries: SetToggle takes 1 for on and 0 for off.
  static const engine::MessageTable<WeaponModel> messages;

 private:
  void SetToggleEntry(int on) { SetToggle(on != 0); }
  void RearmEntry() { RearmLinkedWeapon(); }
};

}  // namespace game
