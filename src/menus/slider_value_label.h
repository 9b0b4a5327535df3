#pragma once
// A label that shows a slider's value; a scene event calls Refresh when the slider moves.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class SliderValueLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::TMP_Text> label;  // the text element of the label's own object, taken (and filled) at start

  void Start() override;
  // The label shows the slider's value in the plain text form of a float ("0.5", "3").
  void Refresh();

  static const engine::FieldTable<SliderValueLabel> fields;
  static const engine::MessageTable<SliderValueLabel> messages;
};

}  // namespace game
