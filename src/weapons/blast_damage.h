#pragma once
// The damage of a blast effect: on its first frame after it is shown it damages every enemy within
// its radius of its centre once, then hides itself unless it is kept alive. The death explosion is
// such a blast; the enemy that explodes writes its killing damage into it as it places it.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class BlastDamage : public engine::Behaviour {
 public:
  float radius = 3.0f;
  float damage = 0.0f;  // spent by the blast: a pooled blast shown again without a new value deals none
  int damage_kind = 0;  // passed on to the hits
  bool keep_alive = false;
  engine::Vector3 centre_offset{0, 0, 0};
  bool critical = false;
  engine::Ref<engine::Transform> centre;  // its own transform when unset
  bool pending = false;                   // shown and not yet gone off

  void OnEnable() override { pending = true; }
  // The blast waits for this frame so that whoever placed it has written its damage.
  void Update() override;

  static const engine::FieldTable<BlastDamage> fields;
};

}  // namespace game
