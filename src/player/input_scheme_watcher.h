#pragma once
// Watches the menus' control scheme and remembers which device family the player last used.
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class InputSchemeWatcher : public engine::Behaviour {
 public:
  std::string device_name;  // an InputDeviceType member name
};

}  // namespace game
