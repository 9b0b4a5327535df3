#pragma once
// A HUD lamp that a weapon kind switches on and off; its colours and parts join with that kind.
#include "engine/core/behaviour.h"

namespace game {

class StateLamp : public engine::Behaviour {};

}  // namespace game
