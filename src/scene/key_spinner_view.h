#pragma once
// A level part that turns in steps (the tunnel's segments carry one), as the enemy update sees it:
// ground enemies keep off a segment while it, or the one they stand on, is turning. KeySpinner
// (src/arena) is this view.
#include "engine/core/behaviour.h"

namespace game {

class KeySpinnerView : public engine::Behaviour {
 public:
  bool spinning = false;  // a step is under way
};

}  // namespace game
