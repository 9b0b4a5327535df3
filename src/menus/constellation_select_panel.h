#pragma once
// The constellation page and the constellation choice of a run. So far it holds only what the main
// menu, the stage select screen and the mode page call.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/hud/collection_cell.h"

namespace game {

class ConstellationSelectPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Transform> grid;  // the constellation cells
  std::vector<engine::Ref<CollectionCell>> cells;
  int current_key = 0;

  void Build();
  void Refresh();
  void RefreshShownDetail();
  // Applies the constellation shown to the next run.
  void ApplyCurrent();
  // Switches every active constellation off.
  void DeactivateAll();
  // Forgets the constellation shown; the detail then shows the description key.
  void ClearCurrent(const std::string& description_key);

  static const engine::FieldTable<ConstellationSelectPanel> fields;
};

}  // namespace game
