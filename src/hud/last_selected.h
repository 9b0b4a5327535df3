#pragma once
// The default selection of one menu page: the object a gamepad selects when the page opens.
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

struct LastSelected {
  engine::Ref<engine::GameObject> m_game_object;
  static const engine::FieldTable<LastSelected> fields;
};

}  // namespace game
