#pragma once
// A platform that moves a part back and forth along the part's right axis with a quintic ease
// (slow off each end, fast on arrival); while the player is inside its trigger the carried
// transform is in the player's tracked list.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace game {

class ShuttlePlatform : public engine::Behaviour {
 public:
  bool carry_flag = false;        // handed to the player with `carried`
  float travel_time = 0.0f;       // seconds for one way; the level sets a positive value
  float travel_distance = 0.0f;   // along the moved part's right axis
  engine::Ref<engine::Transform> carried;
  engine::Ref<engine::Transform> moved;
  engine::Vector3 start_position{0, 0, 0};
  float eased = 0.0f;             // eased fraction of the way
  int direction = 0;              // +1 outward, -1 back
  float elapsed = 0.0f;           // seconds along the way

  // The two other eases of the family, kept for levels that want them: x^5 and 1 - 2^(-10x).
  static float EaseInQuint(float x);
  static float EaseOutExpo(float x);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<ShuttlePlatform> fields;
};

}  // namespace game
