#pragma once
// What the HUD holds of an item card (the pickup panel's card, the pause loadout's cell card): its
// stat rows and the two ways to fill it. The card itself (src/run_ui/item_card.h) sits with the
// run's screens, above the HUD.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "src/core/run_item_table.h"
#include "src/hud/level_up_box_data.h"

namespace game {

class StatRowWidget;

class ItemCardView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StatRowWidget>> stat_rows;  // filled from the top

  // The full weapon card; `owned` for a carried weapon.
  virtual void Fill(const LevelUpBoxData& box, bool owned) = 0;
  // The compact card of a run item.
  virtual void FillCompact(const RunItemData& item, int price, int item_id) = 0;

  // The name of a weapon category as keys and variant A's labels use it.
  static std::string CategoryName(int category);
};

}  // namespace game
