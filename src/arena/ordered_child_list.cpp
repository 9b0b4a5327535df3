#include "src/arena/ordered_child_list.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

void OrderedChildList::Awake() {
  holder = transform();
  if (use_end_piece) GameState::spawn_point_list = engine::Ref<OrderedChildList>(this);
}

void OrderedChildList::Start() {
  const int children = holder ? holder->child_count() : 0;
  if (use_end_piece && children > 0) {
    last_index = children - 2;
    end_piece = holder->GetChild(children - 1);
    end_piece->game_object()->SetActive(false);
  } else {
    last_index = children - 1;
  }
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

}  // namespace game
