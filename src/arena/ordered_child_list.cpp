/*
 * Keeps the corridor going by reordering the holder's children: sibling order is the order along
 * z, with index 0 at the rear and last_index at the front. Awake sets the holder that Start needs
 * to count segments and set the end piece aside. Update then makes at most one move per frame
 * through Shift, until ShowFirstEntry stops it.
 */
#include "src/arena/ordered_child_list.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/scene/player_movement.h"

namespace game {

void OrderedChildList::Awake() {
  holder = transform();
  if (use_end_piece) GameState::spawn_point_list = engine::Ref<OrderedChildList>(this);
}

void OrderedChildList::Start() {
  const int children = holder ? holder->child_count() : 0;
  if (use_end_piece && children > 0) {
    // With five children, the segments are 0 to 3 and the end piece is child 4, so last_index is
    // 3.
    last_index = children - 2;
    end_piece = holder->GetChild(children - 1);
    end_piece->game_object()->SetActive(false);
  } else {
    last_index = children - 1;
  }
}

void OrderedChildList::Update() {
  if (stopped) return;
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return;
  const float z = player->body ? player->body->position().z : CurrentPlayerTransform()->position().z;
  // With front_z 0, a segment length of 40 and no margin, z of 40 moves the front to 40; walking
  // back to 0 then undoes the move.
  if (z >= front_z + segment_length) Shift(true);
  else if (z <= front_z - segment_length - gap_margin) Shift(false);
}

void OrderedChildList::Shift(bool forward) {
  // A move needs at least two segments, since one is placed relative to another.
  if (!holder || last_index < 1 || last_index >= holder->child_count()) return;
  const engine::Vector3 along_z{0, 0, 1};
  if (!forward) {
    engine::Ref<engine::Transform> last = holder->GetChild(last_index);
    last->game_object()->SetActive(true);
    // Child 0 is still the old rear segment here; reordering first would make the segment measure
    // from itself.
    last->set_position(holder->GetChild(0)->position() - along_z * segment_length);
    last->SetAsFirstSibling();
    front_z -= segment_length;
    // Moves in both directions count towards the gap's turn.
    shift_count += 1;
    return;
  }
  engine::Ref<engine::Transform> first = holder->GetChild(0);
  first->game_object()->SetActive(true);
  gap_margin = 0;
  // The move count is whole; the gap's turn is a float in the scene's data.
  if (gap_object && static_cast<float>(shift_count) == gap_after) {
    pending_gap = gap_margin = kGapLength;
    // The gap object stands 140 * 0.5 + 47.25 = 117.25 units past the front segment's position.
    engine::Vector3 at = holder->GetChild(last_index)->position() + along_z * (kGapLength * 0.5f + kGapObjectOffset);
    at.x = 0;
    at.y = kGapObjectHeight;
    gap_object->set_position(at);
    gap_object->game_object()->SetActive(true);
  }
  first->set_position(holder->GetChild(last_index)->position() + along_z * (pending_gap + segment_length));
  first->SetAsLastSibling();
  // Puts the end piece back behind the moved segment: A B C E becomes B C E A, then B C A E, so
  // last_index 2 again means the front segment.
  if (use_end_piece && end_piece) end_piece->SetAsLastSibling();
  // The front advances by the gap as well, or the next move would come a whole gap too early.
  front_z += pending_gap + segment_length;
  pending_gap = 0;
  shift_count += 1;
}

void OrderedChildList::ShowFirstEntry() {
  if (!use_end_piece || !end_piece || !holder || last_index < 0 || last_index >= holder->child_count()) return;
  stopped = true;
  end_piece->game_object()->SetActive(true);
  end_piece->set_position(holder->GetChild(last_index)->position() + engine::Vector3{0, 0, segment_length});
}

engine::Vector3 OrderedChildList::GetFirstChildPosition() const {
  if (!holder || holder->child_count() == 0) return transform()->position();
  return holder->GetChild(0)->position();
}

ENGINE_COMPONENT(OrderedChildList);

const engine::FieldTable<OrderedChildList> OrderedChildList::fields{
    {"use_end_piece", &OrderedChildList::use_end_piece},
    {"front_z", &OrderedChildList::front_z},
    {"segment_length", &OrderedChildList::segment_length},
    {"gap_after", &OrderedChildList::gap_after},
    {"gap_object", &OrderedChildList::gap_object}};

const engine::MessageTable<OrderedChildList> OrderedChildList::messages{
    {"ShowFirstEntry", &OrderedChildList::ShowFirstEntry}};

}  // namespace game
