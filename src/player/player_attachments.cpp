#include "src/player/player_attachments.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<PlayerAttachments> PlayerAttachments::fields{
    {"glow_material_a", &PlayerAttachments::glow_material_a},
    {"glow_material_b", &PlayerAttachments::glow_material_b},
    {"toggle_material", &PlayerAttachments::toggle_material},
    {"flash_material", &PlayerAttachments::flash_material}};

ENGINE_COMPONENT(PlayerAttachments);

}  // namespace game
