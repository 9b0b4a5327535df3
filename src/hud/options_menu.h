#pragma once
// The in-run options menu the HUD holds; its pages join with the settings screens.
#include "engine/core/behaviour.h"

namespace game {

class OptionsMenu : public engine::Behaviour {};

}  // namespace game
