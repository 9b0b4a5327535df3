#pragma once
// A level component that places copies of a prefab on a circle around itself at the level's
// start, on distinct angle slots drawn at random from a random start angle, each copy turned along
// the circle. A wave encounter may take the placed copies as its spawn points. With the developer
// panel live, key G throws the layout away and makes a new one.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class RingSpawner : public engine::Behaviour {
 public:
  static constexpr int kDrawsPerSlot = 200;  // colliding draws after which a slot is given up

  int count = 0;
  float radius = 0;
  float angle_step = 0;  // degrees between two angle slots
  float start_angle = 0;  // degrees, drawn anew at each layout
  std::vector<int> slots;
  engine::Ref<engine::GameObject> prefab;
  std::vector<engine::Ref<engine::GameObject>> placed;
  engine::Vector3 centre{0, 0, 0};
  float half_height = 0;
  int layout_generation = 0;  // layouts made so far; a reader of `placed` sees a new one by it

  // Makes a new layout and returns its copies; earlier copies stay where they are.
  std::vector<engine::Ref<engine::GameObject>> Spawn();
  // The first layout, unless a wave encounter already made one from it while waking.
  void Start() override;
  void Update() override;

  static const engine::FieldTable<RingSpawner> fields;
};

}  // namespace game
