#pragma once
// A level component that places copies of a prefab around itself at the level's start, so that
// every run gets its own layout: it grows a cloud of candidate points by a random walk inside a
// box, keeping a minimum gap between candidates, then picks positions that keep a minimum spacing
// from each other and places a copy at each. A wave encounter may take the placed copies as its
// spawn points. With the developer panel live, key G throws the layout away and makes a new one.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class ScatterSpawner : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kDefaultAreaMax{101, 0, 101};
  static constexpr engine::Vector3 kDefaultAreaMin{-101, 0, -101};

  engine::Ref<engine::GameObject> marker_prefab;  // copied at every candidate when show_candidates
  int max_candidates = 0;                         // 0: 2000
  int attempts = 0;                               // tries per candidate; 0: 100
  int step = 0;                                   // walk step unit and candidate gap; 0: 5
  engine::Vector3 area_max{0, 0, 0};              // box corners relative to origin; zero: the defaults
  engine::Vector3 area_min{0, 0, 0};
  std::vector<engine::Ref<engine::GameObject>> markers;
  std::vector<engine::Vector3> candidates;  // valid up to candidate_count
  int candidate_count = 0;
  int min_candidate_gap_sq = 0;
  int place_count = 0;
  int min_spacing = 0;  // between placed copies
  engine::Ref<engine::GameObject> prefab;
  bool show_candidates = false;
  std::vector<engine::Vector3> chosen;
  std::vector<engine::Ref<engine::GameObject>> placed;
  engine::Vector3 origin{0, 0, 0};
  float half_height = 0;
  int layout_generation = 0;  // layouts made so far; a reader of `placed` sees a new one by it

  // Makes a new layout and returns its copies; earlier copies stay where they are.
  std::vector<engine::Ref<engine::GameObject>> Spawn();
  // The first layout, unless a wave encounter already made one from it while waking.
  void Start() override;
  void Update() override;

  static const engine::FieldTable<ScatterSpawner> fields;

 private:
  void GenerateCandidates();
  void PickAndPlace();
};

}  // namespace game
