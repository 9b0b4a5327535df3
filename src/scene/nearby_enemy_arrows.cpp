#include "src/scene/nearby_enemy_arrows.h"

#include <algorithm>

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<NearbyEnemyArrows> NearbyEnemyArrows::fields{{"range", &NearbyEnemyArrows::range}};
ENGINE_COMPONENT(NearbyEnemyArrows);

void NearbyEnemyArrows::AddTarget(NearbyEnemyArrows& arrows, engine::Ref<Enemy> target, float weight,
                                  float distance_sq) {
  if (weight <= 0) return;
  if (arrows.candidate_count < kSlots) {
    arrows.candidates[static_cast<std::size_t>(arrows.candidate_count++)] = Target{target, weight, distance_sq};
    return;
  }
  auto lightest = std::min_element(arrows.candidates.begin(), arrows.candidates.end(),
                                   [](const Target& a, const Target& b) { return a.weight < b.weight; });
  if (lightest->weight < weight) *lightest = Target{target, weight, distance_sq};
}

void NearbyEnemyArrows::UpdateMarkers(NearbyEnemyArrows& arrows) {
  const auto end = arrows.candidates.begin() + arrows.candidate_count;
  std::sort(arrows.candidates.begin(), end, [](const Target& a, const Target& b) { return a.weight > b.weight; });
  arrows.shown = arrows.candidates;
  arrows.shown_count = arrows.candidate_count;
  arrows.candidates = {};
  arrows.candidate_count = 0;
}

}  // namespace game
