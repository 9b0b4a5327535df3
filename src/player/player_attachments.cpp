#include "src/player/player_attachments.h"

#include <string>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<PlayerAttachments> PlayerAttachments::fields{
    {"glow_material_a", &PlayerAttachments::glow_material_a},
    {"glow_material_b", &PlayerAttachments::glow_material_b},
    {"toggle_material", &PlayerAttachments::toggle_material},
    {"flash_material", &PlayerAttachments::flash_material},
    {"toggle_object", &PlayerAttachments::toggle_object}};

ENGINE_COMPONENT(PlayerAttachments);

void PlayerAttachments::SetToggleActive(bool on) {
  toggle_on = on;
  if (toggle_object) toggle_object->SetActive(on);
  if (SoundPlayer* sounds = GameState::sound_player.get()) {
    if (on) {
      sounds->PlaySound(std::string(kToggleSound), 0, 1.0f);
    } else {
      sounds->StopSound(std::string(kToggleSound));
    }
  }
  if (toggle_material) toggle_material->SetFloat(kToggleProperty, on ? 1.0f : 0.0f);
}

}  // namespace game
