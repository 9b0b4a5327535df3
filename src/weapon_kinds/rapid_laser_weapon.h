#pragma once
// The turret of special-ability slot 2: while aimed at its target it fires a continuous ray every
// frame and stretches its laser line from where the line stands to each shot's end.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapon_kinds/turret_weapon.h"

namespace game {

class RapidLaserWeapon : public TurretWeapon {
 public:
  static constexpr float kLineWidth = 0.01f;

  engine::Ref<engine::Transform> laser_line;

  // One shot each aimed frame.
  void ExtraHookA() override;
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  static const engine::FieldTable<RapidLaserWeapon> fields;
};

}  // namespace game
