#pragma once
// A trigger volume that speeds up enemies and enemy projectiles while they are inside it.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class EnemyHitbox;

class SpeedZone : public engine::Behaviour {
 public:
  static constexpr int kCapacity = 128;
  // Hitboxes inside the zone that got the raise; a hitbox is forgotten when it leaves.
  std::array<engine::Ref<EnemyHitbox>, kCapacity> affected{};
  int affected_count = 0;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  int IndexOf(const EnemyHitbox* hitbox) const;
};

}  // namespace game
