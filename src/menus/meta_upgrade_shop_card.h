#pragma once
// One card of the permanent-upgrade page. So far it holds only what the main menu calls.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class MetaUpgradeShopCard : public engine::Behaviour {
 public:
  int upgrade_type = 0;
  engine::Ref<engine::GameObject> new_badge;
  engine::Ref<engine::GameObject> selection_frame;

  // Not maxed and the next level is paid for by the profile's points.
  bool CanAfford() const;
  void RefreshCard();

  static const engine::FieldTable<MetaUpgradeShopCard> fields;
};

}  // namespace game
