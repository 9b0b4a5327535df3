#pragma once
// A scene prop that can rise from where it stands to 2 units below the player's eye level and then
// hovers there: its spinner turns slowly about the vertical and bobs on a sine wave of the fixed
// clock, so props of one frequency bob in phase. The scene's events start it.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class HoverProp : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> body;
  float spin_speed = 15.0f;    // degrees per second
  float bob_amplitude = 0.5f;
  float bob_frequency = 1.0f;  // half-waves per second
  engine::Ref<engine::GameObject> spinner;
  engine::Vector3 base_position{0, 0, 0};
  engine::Vector3 display_position{0, 0, 0};
  bool active = false;
  bool rising = false;
  bool frozen = false;
  engine::Vector3 target{0, 0, 0};
  float arrive_distance = 0.5f;

  // Starts the rise to below the player's eyes (only an active prop moves).
  void BeginRise();
  // Hovers where the prop is now, ending a rise.
  void BeginHover();
  void Update() override;

  static const engine::FieldTable<HoverProp> fields;
  static const engine::MessageTable<HoverProp> messages;

 private:
  void AimBelowPlayerEyes();
};

}  // namespace game
