#pragma once
// Content components read by the navmesh build: off-mesh links and area-marking boxes.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace engine {



// A link between two points of the mesh (a jump, a drop), crossed by the crowd or by game code.
class OffMeshLink : public Component {
 public:
  OffMeshLink() = default;

  Ref<Transform> start_transform;  // start point (this object's transform when unset)
  Ref<Transform> end_transform;    // end point; a link without one is skipped with a warning
  bool bi_directional = true;
  int area = 2;                    // Jump
  bool activated = true;           // false: the link is not built

  static const FieldTable<OffMeshLink> fields;
};

// A box (in its transform's space) whose mesh surface gets `area` (Not Walkable cuts it out).
class NavMeshModifierVolume : public Component {
 public:
  NavMeshModifierVolume() = default;

  Vector3 size{4, 4, 4};
  Vector3 center{0, 0, 0};
  int area = 0;

  static const FieldTable<NavMeshModifierVolume> fields;
};

}  // namespace engine
