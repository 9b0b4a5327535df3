#pragma once
// The music disc list of the stage select screen. Least form: the type the screen holds; the
// panel itself comes with its own work.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class MusicDiscPanel : public engine::Behaviour {
 public:
  static const engine::FieldTable<MusicDiscPanel> fields;
};

}  // namespace game
