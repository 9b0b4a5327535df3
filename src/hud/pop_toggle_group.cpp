#include "src/hud/pop_toggle_group.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<PopToggleGroup> PopToggleGroup::fields{{"target", &PopToggleGroup::target},
                                                                {"graphics", &PopToggleGroup::graphics}};
ENGINE_COMPONENT(PopToggleGroup);

void PopToggleGroup::Awake() {
  rest_colors_.clear();
  for (const auto& g : graphics) rest_colors_.push_back(g ? g->color() : engine::Color::white());
}

void PopToggleGroup::Update() {
  if (!playing) return;
  playing = false;
  if (target) target->SetActive(true);
}

void PopToggleGroup::ResetAll() {
  playing = false;
  if (target) target->SetActive(false);
  for (std::size_t i = 0; i < graphics.size() && i < rest_colors_.size(); ++i)
    if (graphics[i]) graphics[i]->set_color(rest_colors_[i]);
}

}  // namespace game
