#include "src/menus/music_disc_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<MusicDiscPanel> MusicDiscPanel::fields{};
ENGINE_COMPONENT(MusicDiscPanel);

}  // namespace game
