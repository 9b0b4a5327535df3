#pragma once
// The shockwave of the charge-slam launcher: a pooled enemy shot that hops along the ground
// towards the player, up to 5 units every 0.33 s, snapping to the ground below each landing; a
// landing whose damage box meets the player hurts him and throws him upwards. It ends after six
// hops, a hop that reached the player, or a hit.
#include <array>
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy_projectile.h"

namespace game {

class HoppingShockwave : public EnemyProjectile {
 public:
  static constexpr std::string_view kHopEffect = "ShockwaveHop";
  static constexpr int kMaxHops = 5;  // released once more hops than this are made
  static constexpr float kLaunchSpeed = 15.0f;

  engine::Ref<engine::Transform> marker;     // moved from hop to hop
  engine::Ref<engine::Transform> damageBox;  // position, rotation and half its scale make the box
  float hopTimer = 0;
  float hopInterval = 0.33f;
  float maxHopDistance = 5.0f;
  float hopCount = 0;
  std::array<engine::Ref<engine::Collider>, 1> hitBuffer{};

  void OnEnable() override;
  void Move(float dt) override;

  static const engine::FieldTable<HoppingShockwave> fields;
};

}  // namespace game
