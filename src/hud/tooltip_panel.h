#pragma once
// The reusable tooltip box: shows a localised text at a point of its bounding canvas.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/localization.h"

namespace game {

// Least members the main menu uses; the tooltip panel's own Part completes the class.
class TooltipPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> boundsRect;
  engine::Ref<engine::RectTransform> panelRect;
  engine::Ref<engine::TMP_Text> text;

  // Shows the box with the text (a text key, filled with the arguments) at a point measured from
  // the lower-left corner of the bounds.
  void ShowAt(engine::Vector2 position, const std::string& key, const Localization::Args& args = {});
  void Hide();

  static const engine::FieldTable<TooltipPanel> fields;
};

}  // namespace game
