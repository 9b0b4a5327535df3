#pragma once
// The scroll view of the menu lists: the engine's scroll view, with the normalised-position setter
// made public so that a list can jump back to its top when it is shown or refilled.
#include "engine/ui/scroll_rect.h"

namespace game {

class ScrollListView : public engine::ScrollRect {
 public:
  // Axis 0 horizontal, 1 vertical; the value in [0, 1] (1 on axis 1 is the top of a vertical list).
  void SetNormalizedPosition(float value, int axis) override;
};

}  // namespace game
