#pragma once
// The dynamic crosshair's state blender; its overlays and blends join with the crosshair.
#include "engine/core/behaviour.h"

namespace game {

class UiTweenPlayer : public engine::Behaviour {};

}  // namespace game
