#pragma once
// The level-up choice screen. Declared so that the player can hold it; its working joins with its
// own concern.
#include "engine/core/behaviour.h"

namespace game {

class LevelUpScreen : public engine::Behaviour {};

}  // namespace game
