#pragma once
// The main menu's backdrop: the chosen stage's picture behind the menu pages. So far it holds only
// what the stage cards call; its blend animation comes with the menu widgets.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

class MenuBackdrop : public engine::Behaviour {
 public:
  engine::Ref<engine::Texture2D> main_texture;
  engine::Ref<engine::Texture2D> next_texture;

  // The texture shown next (at once when no blend is running).
  void SetTexture(engine::Ref<engine::Texture2D> texture);

  static const engine::FieldTable<MenuBackdrop> fields;
};

}  // namespace game
