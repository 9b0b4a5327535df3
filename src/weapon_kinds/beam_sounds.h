#pragma once
// The named sounds the beam and stream kinds start and stop through the run's sound player; each
// call does nothing without one.
#include <string>

namespace game::beam_sounds {

void Play(const std::string& name);
// The flag is handed to the sound player's stop as it is.
void Stop(const std::string& name, bool flag);
bool IsPlaying(const std::string& name);

}  // namespace game::beam_sounds
