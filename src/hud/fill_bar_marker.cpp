/*
 * Keeps an image's fill and a marker on its edge in step. Start measures the marker's parent rect
 * and turns direction into a fill origin; SetFill then applies a fraction to both, taking the
 * marker's place from GetMarkerPosition.
 */
#include "src/hud/fill_bar_marker.h"

#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace game {

const engine::FieldTable<FillBarMarker> FillBarMarker::fields{{"barWidth", &FillBarMarker::barWidth},
                                                              {"barHeight", &FillBarMarker::barHeight},
                                                              {"marker", &FillBarMarker::marker},
                                                              {"fillImage", &FillBarMarker::fillImage},
                                                              {"direction", &FillBarMarker::direction}};

void FillBarMarker::Start() {
  // Without a marker, or with a parent that is no RectTransform, the sizes keep the values they
  // already had.
  if (marker) {
    if (auto parent = marker->parent().As<engine::RectTransform>()) {
      const engine::Rect r = parent->rect();
      barWidth = r.width;
      barHeight = r.height;
    }
  }
  if (fillImage) {
    // The engine numbers fill origins left/bottom 0 and right/top 1 for both linear methods.
    switch (direction) {
      case FillDirection::LeftToRight:
      case FillDirection::BottomToTop: fillImage->set_fill_origin(0); break;
      case FillDirection::RightToLeft:
      case FillDirection::TopToBottom: fillImage->set_fill_origin(1); break;
    }
  }
  ready = true;
}

// The middle of the bar counts as 0 on the moving axis. With a width of 200 and a fill of 0.25,
// LeftToRight gives 50 - 100 = -50 and RightToLeft gives 100 - 50 = 50.
engine::Vector3 FillBarMarker::GetMarkerPosition(float fill) const {
  engine::Vector3 p = marker ? marker->local_position() : engine::Vector3{0, 0, 0};
  const float w = barWidth;
  const float h = barHeight;
  switch (direction) {
    case FillDirection::LeftToRight: p.x = fill * w - w * 0.5f; break;
    case FillDirection::RightToLeft: p.x = w * 0.5f - fill * w; break;
    case FillDirection::TopToBottom: p.y = h * 0.5f - fill * h; break;
    case FillDirection::BottomToTop: p.y = fill * h - h * 0.5f; break;
  }
  return p;
}

void FillBarMarker::SetFill(float fill) {
  if (!ready) return;
  if (fillImage) fillImage->set_fill_amount(fill);
  if (marker) marker->set_local_position(GetMarkerPosition(fill));
}

ENGINE_COMPONENT(FillBarMarker);

}  // namespace game
