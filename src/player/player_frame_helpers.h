#pragma once
// Small helpers shared by the sources of the player's frame (not a public interface).
#include <string_view>
#include <utility>

#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/run/run_modifiers.h"

namespace game::frame {

// Calls a hook when its owner installed it.
template <class F, class... A>
inline void Call(F* hook, A&&... args) {
  if (hook != nullptr) hook(std::forward<A>(args)...);
}

// A hook's answer, or the fallback while no owner installed it.
template <class R, class F, class... A>
inline R Ask(F* hook, R fallback, A&&... args) {
  return hook != nullptr ? hook(std::forward<A>(args)...) : fallback;
}

// A run modifier counts as active when its first active record has a stat key.
inline bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The value of a stat key applied to a base, flat sum before the percent factor.
inline float Stat(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

inline void PlaySound(std::string_view name, int clip_index, float volume) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), clip_index, volume);
}

}  // namespace game::frame
