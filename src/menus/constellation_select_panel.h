#pragma once
// The constellation page (least members the main menu calls; the panel's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class ConstellationSelectPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Transform> grid;  // the constellation cells

  void Build();
  void Refresh();
  // Applies the constellation shown to the next run.
  void ApplyCurrent();
  // Switches every active constellation off.
  void DeactivateAll();

  static const engine::FieldTable<ConstellationSelectPanel> fields;
};

}  // namespace game
