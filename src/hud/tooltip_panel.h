#pragma once
// The game's reusable tooltip box: shows a text at a point of a canvas and keeps the whole box
// inside its bounding rect.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/localization.h"

namespace game {

class TooltipPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> boundsRect;  // the area the box stays inside
  engine::Ref<engine::RectTransform> panelRect;   // the box itself
  engine::Ref<engine::TMP_Text> text;             // callers may swap it before ShowAt
  engine::Ref<engine::TMP_Text> secondaryText;    // filled by some callers after ShowAt
  // Distances from the box's pivot to its edges, measured by the last ShowAt.
  float leftExtent = 0.0f;
  float rightExtent = 0.0f;
  float bottomExtent = 0.0f;
  float topExtent = 0.0f;

  // position: from the bounds' lower-left corner, in their units; args fill the text's placeholders.
  void ShowAt(engine::Vector2 position, std::string_view text_or_key, const Localization::Args& args = {});
  void ClampToBounds();
  void Hide();
  // A shown box keeps itself inside the bounds while its layout changes.
  void Update() override;

  static const engine::FieldTable<TooltipPanel> fields;
};

}  // namespace game
