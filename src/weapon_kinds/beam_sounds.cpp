/*
 * Forwards named sounds to the run's sound player, looked up anew on every call, so callers need
 * not check that there is one.
 */
#include "src/weapon_kinds/beam_sounds.h"

#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game::beam_sounds {

void Play(const std::string& name) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

void Stop(const std::string& name, bool flag) {
  if (GameState::sound_player) GameState::sound_player->StopSound(name, flag);
}

bool IsPlaying(const std::string& name) {
  return GameState::sound_player && GameState::sound_player->IsPlaying(name);
}

}  // namespace game::beam_sounds
