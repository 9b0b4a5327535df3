#pragma once
// A sphere on a guardian point that the guardian-point enemy switches on and sets up: an enemy that
// walks into it gains speed, attack damage or health by the zone's mode.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

// The set-up of a buff zone.
struct BuffZoneSettings {
  float speed_percent = 0;
  float damage_percent = 0;
  float health_percent = 0;
  float diameter = 0;

  static const engine::FieldTable<BuffZoneSettings> fields;
};

class EnemyBuffZone : public engine::Behaviour {
 public:
  static constexpr std::string_view kBuffEffect = "EnemyBuff";
  static constexpr int kSpeed = 0;
  static constexpr int kDamage = 1;
  static constexpr int kHealth = 2;
  // An enemy younger than this is still coming in: the zone leaves it alone.
  static constexpr float kSpawnSettleSeconds = 5.0f;

  // The two visible parts' materials by mode, applied by the enemy that switches the zone on.
  engine::Ref<engine::Material> speed_material_a;
  engine::Ref<engine::Material> damage_material_a;
  engine::Ref<engine::Material> health_material_a;
  engine::Ref<engine::Material> speed_material_b;
  engine::Ref<engine::Material> damage_material_b;
  engine::Ref<engine::Material> health_material_b;
  engine::Ref<engine::Renderer> renderer_a;
  engine::Ref<engine::Renderer> renderer_b;
  engine::Ref<engine::Transform> visual;        // scaled to the diameter
  engine::Ref<engine::SphereCollider> trigger;  // radius: half the diameter
  BuffZoneSettings settings;
  int mode = kSpeed;

  void Setup(const BuffZoneSettings& with, int zone_mode);
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<EnemyBuffZone> fields;
};

}  // namespace game
