#pragma once
// A badge that shows one of its first three children by the level of its source: child 0 from
// level 20, child 1 from 10, child 2 below. It chooses once and keeps the choice until reset.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Player;

class TierBadge : public engine::Behaviour {
 public:
  static constexpr int kTopLevel = 20;
  static constexpr int kMiddleLevel = 10;

  engine::Ref<Player> source;  // whose level is shown
  bool shown = false;

  void Update() override;
  // The next update chooses again.
  void Reset() { shown = false; }

  static const engine::FieldTable<TierBadge> fields;
};

}  // namespace game
