#pragma once
// A level component that, once when it starts, fills a box of the level (world x and z) with copies
// of a prefab: a random walk from its seed point grows points on the navigation mesh that keep a
// minimum gap from each other, and every point gets a copy, at the seed's height.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class NavMeshScatter : public engine::Behaviour {
 public:
  static constexpr float kSampleDistance = 1.0f;  // how far from the mesh a walked point may lie
  static constexpr int kSampleAreaMask = 1;

  std::vector<engine::Ref<engine::GameObject>> placed;  // by candidate index
  std::vector<engine::Vector3> candidates;              // valid up to candidate_count
  int candidate_count = 0;
  int min_candidate_gap_sq = 0;
  engine::Ref<engine::GameObject> prefab;
  engine::Vector3 seed_point{0, 0, 0};  // world; always placed
  int max_candidates = 0;               // 0: 2000; a set value is at least 2
  int attempts = 0;                     // 0: 100
  int step = 0;                         // 0: 5
  engine::Vector3 area_max{0, 0, 0};    // world corners (x and z); zero: (101, 0, 101)
  engine::Vector3 area_min{0, 0, 0};    // zero: (-101, 0, -101)

  void Start() override;

  static const engine::FieldTable<NavMeshScatter> fields;
};

}  // namespace game
