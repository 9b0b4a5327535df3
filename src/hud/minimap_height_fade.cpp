/*
 * Sets a sprite's alpha each frame from the player's height, by linear interpolation between two
 * heights.
 */
#include "src/hud/minimap_height_fade.h"

#include "engine/core/component_registry.h"
#include "engine/math/mathf.h"
#include "src/core/game_state.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<MinimapHeightFade> MinimapHeightFade::fields{
    {"fadedSprite", &MinimapHeightFade::fadedSprite}, {"lowHeight", &MinimapHeightFade::lowHeight},
    {"highHeight", &MinimapHeightFade::highHeight}};
ENGINE_COMPONENT(MinimapHeightFade);

void MinimapHeightFade::Update() {
  const PlayerMovement* player = CurrentPlayerMovement();
  engine::SpriteRenderer* sprite = fadedSprite.get();
  if (player == nullptr || sprite == nullptr) return;
  // With lowHeight 10 and highHeight 20, a player at 15 gives (15 - 10) / 10 = 0.5, half opaque;
  // beyond either end the clamp holds 0 or 1.
  const float span = highHeight - lowHeight;
  const float height = CurrentPlayerTransform()->position().y;
  // An empty band switches at its one height.
  const float t = span != 0 ? engine::Mathf::Clamp01((height - lowHeight) / span) : (height >= highHeight ? 1.0f : 0.0f);
  // Only the alpha is replaced, so the sprite keeps its tint.
  engine::Color c = sprite->color();
  c.a = t;
  sprite->set_color(c);
}

}  // namespace game
