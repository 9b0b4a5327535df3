#pragma once
// A hitscan-trail bullet: flies at a fixed speed, sweeps its path each frame and is pooled at its end.
#include <array>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

struct Trail_Bullet {
  uint8_t bounce_count = 0;  // bounces (or pierced enemies) so far
  uint8_t prefab_index = 0;  // entry of projectile_prefabs whose pool owns `go`
  bool grid = false;         // fired from a grid: the pellet damage scale applies
  float life = 0.0f;         // seconds left; restarts at every bounce
  int damage_kind = 0;
  std::array<int, 2> remembered_ids{};  // hit memory kept between sweeps
  engine::Vector3 position{0, 0, 0};
  engine::Vector3 velocity{0, 0, 0};
  engine::Ref<engine::GameObject> go;
  // go's transform, moved every frame: taken once, so a frame's move does not read the object.
  engine::Ref<engine::Transform> shown;
};

}  // namespace game
