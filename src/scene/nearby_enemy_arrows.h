#pragma once
// Screen-edge arrows for the enemies close to the player but outside his view. The enemy update
// offers every candidate each frame with a weight; the arrows keep the heaviest ones and place
// them at the frame's end.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;

class NearbyEnemyArrows : public engine::Behaviour {
 public:
  static constexpr int kSlots = 8;
  struct Target {
    engine::Ref<Enemy> enemy;
    float weight = 0;
    float distance_sq = 0;
  };

  float range = 20.0f;  // enemies within this distance of the target get arrows
  std::array<Target, kSlots> candidates{};
  int candidate_count = 0;
  std::array<Target, kSlots> shown{};  // the arrows of the last frame, heaviest first
  int shown_count = 0;

  // Claims an arrow slot for the enemy, taking the lightest one when all are claimed.
  static void AddTarget(NearbyEnemyArrows& arrows, engine::Ref<Enemy> target, float weight, float distance_sq);
  // The frame's claims become the shown arrows; the slots are free for the next frame.
  static void UpdateMarkers(NearbyEnemyArrows& arrows);

  static const engine::FieldTable<NearbyEnemyArrows> fields;
};

}  // namespace game
