#pragma once
// The stack of enemy health bars of the run's HUD; its bars and their queue join with the boss fights.
#include "engine/core/behaviour.h"

namespace game {

class BossBarQueue : public engine::Behaviour {};

}  // namespace game
