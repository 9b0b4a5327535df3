#pragma once
// The corridor's exit: once armed by a scene event, the player who reaches it is taken over for
// the scripted exit: pushed, carried along with a carrier object, the enemies parked, the fog
// changed, and at the end the corridor's segments behind him hidden. It runs once.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace game {

class FogSettings;
class OrderedChildList;

class PlayerSequenceObject : public engine::Behaviour {
 public:
  static constexpr float kPushSeconds = 0.5f;
  static constexpr float kLookTurnSpeed = 5.0f;  // the view's turn towards the exit
  static constexpr float kLookSeconds = 3.0f;
  static constexpr float kSequenceEndValue = 8.0f;
  static constexpr std::string_view kCarrySoundA = "ExitCarryStart";
  static constexpr std::string_view kCarrySoundB = "ExitCarryWind";

  float delay_left = 0;
  float fog_left = 0;
  float progress = 0;  // 0..1 through the carried move
  bool running = false;
  bool skip_reveal = false;
  engine::Vector3 carrier_start{0, 0, 0};
  engine::Vector3 carrier_target{0, 0, 0};
  engine::Vector3 player_start{0, 0, 0};
  engine::Vector3 player_target{0, 0, 0};
  engine::Ref<engine::GameObject> hide_on_start;
  engine::Ref<FogSettings> fog_settings;
  engine::Ref<engine::Transform> push_target;
  engine::Ref<engine::Transform> knockback_source;
  float start_delay = 2.0f;
  float move_duration = 3.0f;
  float reveal_time = 1.0f;
  float fog_delay = 3.5f;
  engine::Vector3 travel_offset{0, 0, 0};
  engine::Ref<engine::Transform> carrier;
  engine::Ref<engine::GameObject> reveal_object;
  engine::Ref<engine::GameObject> carrier_marker;
  engine::Ref<OrderedChildList> corridor;
  bool armed = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  // Arms the exit; the next time the player reaches it the sequence runs.
  void MarkTriggered() { armed = true; }
  // Starts the sequence: the player's weapons told, he is pushed and locked, his healing and passive
  // charge stopped, the enemies parked (nothing when running).
  void RunSequenceStep();

  static const engine::FieldTable<PlayerSequenceObject> fields;
  static const engine::MessageTable<PlayerSequenceObject> messages;

 private:
  // The end: the corridor behind hidden, the player's weapons told of the sequence's end, and the
  // component gone; in the runner-objective modes the level is won.
  void Finish();
  static void ShowPrompt(bool shown);
};

// The boss stages' gate between the arena and the corridor: a trigger zone arms it, and while it is
// blocked the sequence cannot start.
class SequenceGate : public engine::Behaviour {
 public:
  bool armed = false;
  bool blocked = false;  // set in the scene only: no script blocks or frees a gate in play

  static const engine::FieldTable<SequenceGate> fields;
};

}  // namespace game
