#pragma once
// The run's HUD. The player holds it; the pool manager reaches the minimap through it.
#include "engine/engine.h"

namespace game {

class MinimapController;

class GameHud : public engine::Behaviour {
 public:
  engine::Ref<MinimapController> minimap;

  static const engine::FieldTable<GameHud> fields;
};

}  // namespace game
