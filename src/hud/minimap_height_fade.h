#pragma once
// Fades one sprite in as the player climbs from a low height to a high one.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace game {

class MinimapHeightFade : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> fadedSprite;
  float lowHeight = 0.0f;   // the sprite is clear at or below this height
  float highHeight = 0.0f;  // and opaque at or above this one

  void Update() override;

  static const engine::FieldTable<MinimapHeightFade> fields;
};

}  // namespace game
