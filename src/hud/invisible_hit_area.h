#pragma once
// A UI graphic without geometry: it still takes pointer hits, so an empty rectangle catches clicks.
#include "engine/ui/graphic.h"

namespace game {

class InvisibleHitArea : public engine::Graphic {
 public:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace game
