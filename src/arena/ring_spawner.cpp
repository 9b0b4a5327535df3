/*
 * Lays out prefab copies on a circle in two passes: first it draws distinct slot numbers, then it
 * turns each number into an angle and spawns a copy there. Start, the layout key and outside
 * callers all go through Spawn, and layout_generation tells Start whether a layout already exists.
 */
#include "src/arena/ring_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/scatter_walk.h"
#include "src/core/game_utils.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

const engine::FieldTable<RingSpawner> RingSpawner::fields{{"count", &RingSpawner::count},
                                                          {"radius", &RingSpawner::radius},
                                                          {"angle_step", &RingSpawner::angle_step},
                                                          {"prefab", &RingSpawner::prefab}};
ENGINE_COMPONENT(RingSpawner);

std::vector<Ref<engine::GameObject>> RingSpawner::Spawn() {
  // Half the prefab's y scale lifts the circle: a scale of 4 raises it by 2.
  half_height = prefab ? prefab->transform()->local_scale().y * 0.5f : 0.0f;
  centre = transform()->position() + Vector3::up() * half_height;
  start_angle = static_cast<float>(engine::Random::Range(0, 360));
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  slots.assign(n, 0);
  placed.assign(n, {});
  // A step of zero or less gives no slots beside slot 0 (as a step above 360 does).
  const float slots_around = angle_step > 0 ? 360.0f / angle_step : 0.0f;
  // A step of 30 gives 12 slots, 0 to 11. A tiny step could give a quotient too large for an int,
  // where the cast would be undefined, so it falls back to 0.
  const int t = slots_around < 2147483520.0f ? static_cast<int>(slots_around) : 0;
  for (std::size_t i = 1; i < n; ++i) {
    // The draw limit ends the search when count exceeds the slots: with a step of 90 and a count
    // of 6, at most four copies appear.
    for (int draw = 0; draw < kDrawsPerSlot; ++draw) {
      const int v = engine::Random::Range(0, t);
      // Unfilled slots hold 0, like slot 0: a draw of 0 always collides.
      if (std::find(slots.begin(), slots.end(), v) == slots.end()) {
        slots[i] = v;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int k = slots[i];
    // Past the first entry, 0 means that no slot was found.
    if (i > 0 && k == 0) continue;
    const Ref<engine::GameObject> copy = GameUtils::Spawn(prefab);
    if (!copy) continue;
    const float a = static_cast<float>(k) * angle_step + start_angle;
    copy->transform()->set_position(centre + (Quaternion::Euler(0, a, 0) * Vector3::right()) * radius);
    copy->transform()->set_rotation(Quaternion::Euler(0, static_cast<float>(k) * angle_step + (start_angle + 90.0f), 0));
    // Entries without a copy stay null, so readers of placed must expect gaps.
    placed[i] = copy;
  }
  ++layout_generation;
  return placed;
}

void RingSpawner::Start() {
  if (layout_generation == 0) Spawn();
}

void RingSpawner::Update() {
  if (!ScatterWalk::LayoutKeyPressed()) return;
  // Must come before Spawn, which overwrites placed and with it the handles to the old copies.
  ScatterWalk::DestroyCopies(placed);
  Spawn();
}

}  // namespace game
