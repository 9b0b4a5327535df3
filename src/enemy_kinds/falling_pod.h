#pragma once
// The beam brute's pod, on its pooled effect: it falls from 40 units above its drop spot onto it
// while a ground marker grows, lands, hands its item to the player and, after standing for its stay
// time, gives the spot back to the level's free drop spots.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class FallingPod : public engine::Behaviour {
 public:
  static constexpr float kDropHeight = 40.0f;

  engine::Ref<engine::Component> root;  // the pod object hidden at release
  engine::Ref<engine::Transform> body;  // the falling body: its own transform or a parent
  engine::Ref<engine::Component> marker;
  engine::Ref<engine::Component> impact_object;
  engine::Ref<engine::Transform> marker_ring;  // grows with the fall
  engine::Ref<engine::Object> player_item;     // handed to the player on landing
  float fall_time = 2.0f;
  bool landed = false;
  engine::Vector3 start{0, 0, 0};
  engine::Vector3 spot{0, 0, 0};
  float fall_distance_sq = 0;
  float fall_distance = 0;
  float stay_timer = 0;
  float stay_time = 60.0f;

  void Launch(engine::Vector3 at);
  void Update() override;
  void Release();

  static const engine::FieldTable<FallingPod> fields;
};

}  // namespace game
