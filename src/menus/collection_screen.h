#pragma once
// The collection page and its tab bar. So far they hold only what the main menu calls.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CollectionScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> constellation_detail;  // shown while a constellation is inspected

  void Init();
  bool HasNewItem() const;
  bool HasNewWeapon() const;
  bool HasNewBestiaryEntry() const;
  bool HasNewConstellation() const;
  // Makes the inspected constellation the run's choice.
  void SelectShownConstellation();

  static const engine::FieldTable<CollectionScreen> fields;
};

class CollectionTabBar : public engine::Behaviour {
 public:
  // Moves to the next (+1) or previous (-1) tab.
  void StepTab(int delta);

  static const engine::FieldTable<CollectionTabBar> fields;
};

}  // namespace game
