#pragma once
// The indicator that shows where the last hits on the player came from: each hit raises its
// intensity towards the attacker's position, at most to 1, and the intensity fades.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class DamageDirectionArrows : public engine::Behaviour {
 public:
  static inline engine::Ref<DamageDirectionArrows> instance;  // the scene's indicator, set on wake

  float fade_per_second = 1.0f;
  float intensity = 0;
  engine::Vector3 source{0, 0, 0};

  void Awake() override;
  void Update() override;
  // Raises the scene's indicator by amount (clamped to 1), pointing at position.
  static void AddIntensity(engine::Vector3 position, float amount);

  static const engine::FieldTable<DamageDirectionArrows> fields;
};

}  // namespace game
