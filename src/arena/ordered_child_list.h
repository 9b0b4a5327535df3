#pragma once
// The endless corridor of segment children along world z. The boss stages' sequence shows its end
// piece through the game manager, which then tests `stopped` as the "entry shown" state.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class OrderedChildList : public engine::Behaviour {
 public:
  int last_index = 0;
  engine::Ref<engine::Transform> end_piece;
  engine::Ref<engine::Transform> holder;
  bool stopped = false;
  bool use_end_piece = true;
  float front_z = 0;
  float segment_length = 0;
  float gap_after = 9.0f;
  engine::Ref<engine::Transform> gap_object;
  float pending_gap = 0;
  int shift_count = 0;
  float gap_margin = 0;

  void Awake() override;
  void Start() override;
  // Stops the corridor for good and shows its end piece beyond the last segment; nothing without one.
  void ShowFirstEntry();
  engine::Vector3 GetFirstChildPosition() const;

  static const engine::FieldTable<OrderedChildList> fields;
};

}  // namespace game
