#include "src/hud/color_capture.h"

#include "engine/core/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

const engine::FieldTable<ColorCapture> ColorCapture::fields{{"base_color", &ColorCapture::base_color}};
ENGINE_COMPONENT(ColorCapture);

void ColorCapture::Capture() {
  engine::Ref<engine::Graphic> graphic;
  if (auto selectable = GetComponent<engine::Selectable>()) graphic = selectable->target_graphic();
  if (!graphic) graphic = GetComponent<engine::Graphic>();
  if (graphic) base_color = graphic->color();
}

}  // namespace game
