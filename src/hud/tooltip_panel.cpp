#include "src/hud/tooltip_panel.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace game {

const engine::FieldTable<TooltipPanel> TooltipPanel::fields{{"boundsRect", &TooltipPanel::boundsRect},
                                                            {"panelRect", &TooltipPanel::panelRect},
                                                            {"text", &TooltipPanel::text},
                                                            {"secondaryText", &TooltipPanel::secondaryText}};

void TooltipPanel::ShowAt(engine::Vector2 position, std::string_view text_or_key, const Localization::Args& args) {
  if (!boundsRect || !panelRect) return;
  const engine::Rect bounds = boundsRect->rect();
  // The point is measured from the lower-left corner; the box is placed relative to the centre.
  panelRect->set_local_position(
      engine::Vector3{position.x - bounds.width / 2.0f, position.y - bounds.height / 2.0f, 0.0f});
  const engine::Vector2 size = panelRect->size_delta();
  const engine::Vector2 pivot = panelRect->pivot();
  leftExtent = pivot.x * size.x;
  bottomExtent = pivot.y * size.y;
  rightExtent = (1.0f - pivot.x) * size.x;
  topExtent = (1.0f - pivot.y) * size.y;
  game_object()->SetActive(true);
  Localization::SetText(text, text_or_key, args);
  ClampToBounds();
}

void TooltipPanel::ClampToBounds() {
  if (!boundsRect || !panelRect) return;
  const engine::Vector2 a = panelRect->anchored_position();
  const engine::Rect bounds = boundsRect->rect();
  const float w = bounds.width;
  const float h = bounds.height;
  const engine::Vector2 anchor_min = panelRect->anchor_min();
  const engine::Vector2 anchor_max = panelRect->anchor_max();
  const float low_x = -std::fabs(anchor_min.x * w);
  const float low_y = -std::fabs(anchor_min.y * h);
  const float high_x = (1.0f - anchor_max.x) * w;
  const float high_y = (1.0f - anchor_max.y) * h;
  // The low side wins. A box larger than the bounds sits flush with their left or bottom edge
  // wherever it was asked for: pushed flush right it would fail the low test on the next clamp and
  // jump back and forth every frame.
  float x = a.x;
  if (low_x > a.x - leftExtent || leftExtent + rightExtent > high_x - low_x) {
    x = low_x + leftExtent;
  } else if (a.x + rightExtent > high_x) {
    x = high_x - rightExtent;
  }
  float y = a.y;
  if (low_y > a.y - bottomExtent || bottomExtent + topExtent > high_y - low_y) {
    y = low_y + bottomExtent;
  } else if (a.y + topExtent > high_y) {
    y = high_y - topExtent;
  }
  panelRect->set_anchored_position(engine::Vector2{x, y});
}

void TooltipPanel::Hide() { game_object()->SetActive(false); }

void TooltipPanel::Update() { ClampToBounds(); }

ENGINE_COMPONENT(TooltipPanel);

}  // namespace game
