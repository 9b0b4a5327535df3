#pragma once
// Moves an object once from one point to the other with a bounce (5 s), when triggered; the points
// are read every frame, so a moving end point is followed. Waiting -> moving -> finished.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class TriggeredBounceMover : public engine::Behaviour {
 public:
  static constexpr int kWaiting = 0;
  static constexpr int kMoving = 1;
  static constexpr int kFinished = 2;

  engine::Ref<engine::Transform> from_point;
  engine::Ref<engine::Transform> to_point;
  engine::Ref<engine::Transform> moved;
  engine::Ref<engine::Component> hide_at_end;
  engine::Ref<engine::Component> show_at_start;
  engine::Ref<engine::Component> show_on_trigger;
  engine::Ref<engine::Component> hide_on_trigger;
  engine::Ref<engine::AudioSource> sound_a;
  engine::Ref<engine::AudioSource> sound_b;
  int state = kWaiting;
  engine::Vector3 end_position{0, 0, 0};
  float t = 0;
  bool triggered = false;

  // The only way the move starts.
  void Trigger() { triggered = true; }
  void Start() override;
  void Update() override;

  static const engine::FieldTable<TriggeredBounceMover> fields;
  static const engine::MessageTable<TriggeredBounceMover> messages;
};

}  // namespace game
