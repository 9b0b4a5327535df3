/*
 * Lists the hint's label, action and binding index under their string names and registers the
 * component.
 */
#include "src/hud/key_label.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<KeyLabel> KeyLabel::fields{
    {"label", &KeyLabel::label}, {"action", &KeyLabel::action}, {"bindingIndex", &KeyLabel::bindingIndex}};

ENGINE_COMPONENT(KeyLabel);

}  // namespace game
