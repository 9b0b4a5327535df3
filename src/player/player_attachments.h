#pragma once
// The objects that travel with the player besides its weapons: glow and flash materials, a toggled
// companion object, the special ability's deployables and their aiming preview. Declared with the
// members the player's frame uses; the rest of the component joins with its own concern.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

class PlayerAttachments : public engine::Behaviour {
 public:
  engine::Ref<engine::Material> glow_material_a;
  engine::Ref<engine::Material> glow_material_b;
  engine::Ref<engine::Material> toggle_material;
  // --- Read by the player's frame ---
  // The screen-flash material; the frame writes the flash amount into it every frame.
  engine::Ref<engine::Material> flash_material;

  static const engine::FieldTable<PlayerAttachments> fields;
};

}  // namespace game
