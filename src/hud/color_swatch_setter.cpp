/*
 * Registers the component with its colours, its target and its five apply calls under string
 * names.
 */
#include "src/hud/color_swatch_setter.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ColorSwatchSetter> ColorSwatchSetter::fields{
    {"color1", &ColorSwatchSetter::color1}, {"color2", &ColorSwatchSetter::color2},
    {"color3", &ColorSwatchSetter::color3}, {"color4", &ColorSwatchSetter::color4},
    {"color5", &ColorSwatchSetter::color5}, {"target", &ColorSwatchSetter::target}};
// Each call is listed without an argument: the number in the name picks the colour, as Apply
// itself is private and takes one.
const engine::MessageTable<ColorSwatchSetter> ColorSwatchSetter::messages{
    {"Apply1", &ColorSwatchSetter::Apply1}, {"Apply2", &ColorSwatchSetter::Apply2},
    {"Apply3", &ColorSwatchSetter::Apply3}, {"Apply4", &ColorSwatchSetter::Apply4},
    {"Apply5", &ColorSwatchSetter::Apply5}};
ENGINE_COMPONENT(ColorSwatchSetter);

}  // namespace game
