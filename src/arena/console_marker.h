#pragma once
// The screen marker of a level console (the crusher, the launcher): an instance of the console's
// marker prefab under the level points' marker parent, whose root image lights while the console
// is ready and aimed at, whose icon shows while it cools down, and whose radial fill shows the
// cooldown left.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct ConsoleMarker {
  engine::Ref<engine::RectTransform> marker;
  engine::Ref<engine::Image> marker_root;  // the instance's root image
  engine::Ref<engine::Image> marker_icon;  // child 0
  engine::Ref<engine::Image> marker_fill;  // child 1, a radial fill

  // Instantiates the prefab (may be missing: the console then works without a marker).
  void Create(const engine::Ref<engine::GameObject>& prefab);
  // Counts the cooldown down by the frame time and shows it; at 0 the marker reads as ready.
  void Refresh(float& cooldown_timer, float cooldown);
  // Lights the root image (the console is aimed at and ready).
  void ShowReady();
};

}  // namespace game
