#include "src/hud/tooltip_panel.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

const engine::FieldTable<TooltipPanel> TooltipPanel::fields{{"boundsRect", &TooltipPanel::boundsRect},
                                                            {"panelRect", &TooltipPanel::panelRect},
                                                            {"text", &TooltipPanel::text}};
ENGINE_COMPONENT(TooltipPanel);

void TooltipPanel::ShowAt(engine::Vector2 position, const std::string& key, const Localization::Args& args) {
  if (panelRect && boundsRect) {
    const engine::Rect bounds = boundsRect->rect();
    panelRect->set_local_position({position.x - bounds.width / 2, position.y - bounds.height / 2, 0});
  }
  game_object()->SetActive(true);
  if (text) Localization::SetText(text, key, args);
}

void TooltipPanel::Hide() { game_object()->SetActive(false); }

}  // namespace game
