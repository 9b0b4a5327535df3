#pragma once
// Removes its own object once the object is live in a scene (scene data puts it where an object
// must not outlive its first frame).
#include "engine/core/behaviour.h"

namespace game {

class SelfDestroyer : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
