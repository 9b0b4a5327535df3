#pragma once
// A cell of the collection screens and of the constellation panel; the pause menu shows the active
// constellations with it. Only what the HUD and the menu screens use is here so far.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace game {

class CollectionCell : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> second_image;  // optional
  engine::Ref<engine::Toggle> toggle;        // what the stage select screen's navigation reaches
  int id = 0;
  bool shown = false;
  std::string name_key;
  std::string description_key;

  // The cell's main image and, when it has one, its second image.
  void SetSprite(engine::Ref<engine::Sprite> sprite);

  static const engine::FieldTable<CollectionCell> fields;
};

}  // namespace game
