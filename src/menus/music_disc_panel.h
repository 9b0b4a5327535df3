#pragma once
// The music disc list of the stage select screen. So far only the type the screen holds; the list
// itself is not built yet.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class MusicDiscPanel : public engine::Behaviour {
 public:
  static const engine::FieldTable<MusicDiscPanel> fields;
};

}  // namespace game
