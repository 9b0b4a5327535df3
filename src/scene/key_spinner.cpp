/*
 * Registers KeySpinner with the component registry and exposes `spinning` as a field.
 */
#include "src/scene/key_spinner.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<KeySpinner> KeySpinner::fields{{"spinning", &KeySpinner::spinning}};
ENGINE_COMPONENT(KeySpinner);

}  // namespace game
