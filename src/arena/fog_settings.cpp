/*
 * Copies one component's fog colour and density into the engine's shared render settings when
 * Apply is called, directly or through the message table.
 */
#include "src/arena/fog_settings.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"

namespace game {

// The settings are global, so the last Apply wins.
void FogSettings::Apply() {
  engine::RenderSettings::set_fog_color(color);
  engine::RenderSettings::set_fog_density(density);
}

ENGINE_COMPONENT(FogSettings);

const engine::FieldTable<FogSettings> FogSettings::fields{{"color", &FogSettings::color},
                                                         {"density", &FogSettings::density}};
const engine::MessageTable<FogSettings> FogSettings::messages{{"Apply", &FogSettings::Apply}};

}  // namespace game
