#pragma once
// The constellation choice of a run. Least form: the cells and the calls the stage select screen
// and the mode page make; the panel's building, toggling and details come with its own work.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/menus/collection_cell.h"

namespace game {

class ConstellationSelectPanel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CollectionCell>> cells;
  int current_key = 0;

  void Build();
  void Refresh();
  void RefreshShownDetail();
  // Forgets the constellation shown; the detail then shows the description key.
  void ClearCurrent(const std::string& description_key);

  static const engine::FieldTable<ConstellationSelectPanel> fields;
};

}  // namespace game
