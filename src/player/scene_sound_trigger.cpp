/*
 * Hands a sound name and clip index to the shared sound player, and drops the request when there
 * is none.
 */
#include "src/player/scene_sound_trigger.h"

#include <utility>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

// Only the form without a channel is listed, so messages play channel 0.
const engine::MessageTable<SceneSoundTrigger> SceneSoundTrigger::messages{{"PlaySound", &SceneSoundTrigger::PlaySound}};
ENGINE_COMPONENT(SceneSoundTrigger);

void SceneSoundTrigger::PlaySound(std::string name) { PlaySoundOnChannel(std::move(name), 0); }

void SceneSoundTrigger::PlaySoundOnChannel(std::string name, int channel) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(name, channel, 1.0f);
}

}  // namespace game
