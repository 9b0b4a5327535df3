#include "src/menus/slider_value_label.h"

#include <locale>
#include <sstream>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

// The label shows the value from the start, not only once the slider first moves.
void SliderValueLabel::Start() {
  label = game_object()->GetComponent<engine::TMP_Text>();
  Refresh();
}

void SliderValueLabel::Refresh() {
  if (!slider || !label) return;
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << slider->value();
  label->set_text(text.str());
}

const engine::FieldTable<SliderValueLabel> SliderValueLabel::fields{{"slider", &SliderValueLabel::slider}};
const engine::MessageTable<SliderValueLabel> SliderValueLabel::messages{{"Refresh", &SliderValueLabel::Refresh}};

ENGINE_COMPONENT(SliderValueLabel);

}  // namespace game
