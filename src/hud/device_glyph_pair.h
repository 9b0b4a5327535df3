#pragma once
// The gamepad selection look of a button: while a gamepad is in use, selecting the element switches
// its images to a selected pair of sprites (or its graphic to a selected colour); deselecting,
// enabling and disabling it restore the normal look. With the mouse the look never changes.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace game {

class DeviceGlyphPair : public engine::Behaviour, public engine::ISelectHandler, public engine::IDeselectHandler {
 public:
  engine::Ref<engine::Image> imageA;
  engine::Ref<engine::Image> imageB;
  engine::Ref<engine::Graphic> graphicA;  // tinted when there are no sprites
  engine::Ref<engine::Graphic> graphicB;  // used when graphicA is not set
  engine::Ref<engine::Sprite> selectedSpriteA;
  engine::Ref<engine::Sprite> selectedSpriteB;
  engine::Ref<engine::Sprite> normalSpriteA;
  engine::Ref<engine::Sprite> normalSpriteB;
  engine::Color selectedColorA{0.839216f, 0.333333f, 0.0f, 1.0f};
  engine::Color normalColorA{0.776471f, 0.780392f, 0.611765f, 1.0f};
  engine::Color selectedColorB{0.529412f, 0.529412f, 0.529412f, 1.0f};
  engine::Color normalColorB{1.0f, 1.0f, 1.0f, 1.0f};

  void OnSelect(engine::BaseEventData& event_data) override;
  void OnDeselect(engine::BaseEventData& event_data) override;
  void OnEnable() override;
  void OnDisable() override;
  // The selected look, when a gamepad is in use (the run shop calls it for its first offer).
  void Refresh();

  static const engine::FieldTable<DeviceGlyphPair> fields;

 private:
  // Applies one look by the first rule that fits; with_graphic_b lets graphicB take it.
  void ApplyLook(bool selected, bool with_graphic_b);
};

}  // namespace game
