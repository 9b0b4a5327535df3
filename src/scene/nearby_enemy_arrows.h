#pragma once
// Screen-edge arrows towards enemies that are close to the player but outside his forward view.
// The enemy update claims a slot for each such enemy during its pass, in list order, until the
// slots run out, and then draws the claimed slots once; a slot lasts one frame. The arrows are a
// static pool, created once per initialisation, so claiming allocates nothing.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// One nearby-enemy arrow.
struct ArrowEnemyClose {
  engine::Ref<engine::RectTransform> arrow_transform;
  engine::Vector3 target_position{0, 0, 0};
  engine::Ref<engine::Image> arrow_graphic;  // enabled to show; looked up once at creation
  bool active = false;  // claimed this frame
  float sqr_distance = 0.0f;
};

class NearbyEnemyArrows : public engine::Behaviour {
 public:
  static inline std::vector<ArrowEnemyClose> arrows;  // replaced by each initialisation
  int maxArrows = 5;     // pool length and slots per frame
  float radius = 10.0f;  // enemies within this distance get arrows (the feeder reads it)
  engine::Ref<engine::Transform> arrowParent;
  engine::Ref<engine::GameObject> arrowPrefab;
  int usedCount = 0;  // slots handed out this frame

  void Initialise();
  // Claims the next free slot for the enemy at this position with the arrow's alpha; ignored once
  // all are taken.
  void AddTarget(engine::Vector3 enemy_position, float alpha, float sqr_distance);
  // Draws the claimed slots, hides the others and frees every slot for the next frame.
  void UpdateMarkers();

  void Start() override { Initialise(); }

  static const engine::FieldTable<NearbyEnemyArrows> fields;
};

}  // namespace game
