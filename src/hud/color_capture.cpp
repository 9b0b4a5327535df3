/*
 * Remembers a graphic's colour so its alpha can be changed and the whole colour put back; Capture
 * comes first, as the others write what it stored.
 */
#include "src/hud/color_capture.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ColorCapture> ColorCapture::fields{{"graphic", &ColorCapture::graphic}};
ENGINE_COMPONENT(ColorCapture);

void ColorCapture::Capture() {
  // A graphic already assigned wins over the object's own Image.
  if (!graphic) graphic = GetComponent<engine::Image>();
  if (graphic) capturedColor = graphic->color();
}

void ColorCapture::SetAlpha(float alpha) {
  if (graphic) graphic->set_color({capturedColor.r, capturedColor.g, capturedColor.b, alpha});
}

void ColorCapture::Restore() {
  if (graphic) graphic->set_color(capturedColor);
}

}  // namespace game
