#pragma once
// The dynamic crosshair's state blender. Only the entry points its callers use are here so far;
// the styles, overlays and blends join with the crosshair, and until then they do nothing.
#include "engine/core/behaviour.h"

namespace game {

class UiTweenPlayer : public engine::Behaviour {
 public:
  // Switches to the crosshair style of a weapon.
  void ShowSlotItem(int /*weapon_id*/) {}
  // The overlays: A on movement, B when a weapon fires, C on jumping.
  void StartLayerA() {}
  void StartLayerB() {}
  void StartLayerC() {}
};

}  // namespace game
