#pragma once
// Plays named sounds for animation and UI events of the object it sits on.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/message_table.h"

namespace game {

class SceneSoundTrigger : public engine::Behaviour {
 public:
  // The sound's first clip at full volume.
  void PlaySound(std::string name);
  // The sound's clip of that index (its "channel") at full volume.
  void PlaySoundOnChannel(std::string name, int channel);

  static const engine::MessageTable<SceneSoundTrigger> messages;
};

}  // namespace game
