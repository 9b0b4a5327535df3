#pragma once
// The kinds that show one object per ray of a shot (the pointer beam's pointers, the multi-stream
// weapon's streams): the object of a ray's place is shown the first time, starting its particles,
// and turned along the ray every time.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"

namespace game::ray_instances {

// Object `index` (none outside the list) turned from `from` to `to`; its particles are those of
// the same index, when there are any.
inline void Show(const std::vector<engine::Ref<engine::Transform>>& objects,
                 const std::vector<engine::Ref<engine::ParticleSystem>>& particles, engine::Vector3 from,
                 engine::Vector3 to, int index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size() || !objects[static_cast<size_t>(index)]) return;
  engine::Transform& object = *objects[static_cast<size_t>(index)];
  if (!object.game_object()->active_self()) {
    object.game_object()->SetActive(true);
    if (static_cast<size_t>(index) < particles.size() && particles[static_cast<size_t>(index)]) {
      particles[static_cast<size_t>(index)]->Play();
    }
  }
  object.set_forward((to - from).normalized());
}

}  // namespace game::ray_instances
