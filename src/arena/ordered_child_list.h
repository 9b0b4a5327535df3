#pragma once
// The endless corridor of segment children along world z: when the player walks past the front,
// the rearmost segment moves to the front (and back again when he walks back); after a set number
// of moves a gap opens that holds the gap object. The boss stages' sequence shows its end piece
// through the game manager, which then tests `stopped` as the "entry shown" state.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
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

  static constexpr float kGapLength = 140.0f;
  // How far past the gap's near edge the gap object stands, and how low.
  static constexpr float kGapObjectOffset = 47.25f;
  static constexpr float kGapObjectHeight = -2.0f;

  void Awake() override;
  void Start() override;
  // Moves one segment when the player's z passes the front by a segment (forward) or falls a
  // segment and the gap's margin behind it (backward); nothing once stopped.
  void Update() override;
  // One move: forward takes the first segment to the front (opening the gap on its turn), backward
  // takes the last segment to the rear.
  void Shift(bool forward);
  // Stops the corridor for good and shows its end piece beyond the last segment; nothing without one.
  void ShowFirstEntry();
  engine::Vector3 GetFirstChildPosition() const;

  static const engine::FieldTable<OrderedChildList> fields;
  static const engine::MessageTable<OrderedChildList> messages;
};

}  // namespace game
