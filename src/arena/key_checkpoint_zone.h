#pragma once
// A zone that records a destination once: at the scene's start, or when the player stands in its
// box and holds M (or the interact action, since M is not rebindable).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace game {

class KeyCheckpointZone : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> destination_target;
  engine::Ref<engine::Transform> home_marker;
  bool use_target = true;
  engine::Ref<engine::Collider> zone_collider;
  bool fire_at_start = false;
  engine::Vector3 destination{0, 0, 0};
  engine::Vector3 home_position{0, 0, 0};
  engine::Ref<engine::Transform> own_transform;
  bool done = true;
  bool player_inside = false;
  bool armed = true;
  static inline int fired_total = 0;  // zones fired in the session (the runner's summary)

  void Start() override;
  void Update() override;

  static const engine::FieldTable<KeyCheckpointZone> fields;
};

}  // namespace game
