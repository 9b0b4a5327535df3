#pragma once
// What an enemy's hit reads of the driver of the player's towers (src/arena/timed_entry_list.h),
// which sits above the enemies with the arena: the live turrets it counted in its last update.
// The driver is this view; Current() is the one GameState.timed_entry_list holds.
#include "engine/core/behaviour.h"

namespace game {

class TimedEntryListView : public engine::Behaviour {
 public:
  int turret_count = 0;  // beam towers do not count

  // The scene's tower driver (GameState.timed_entry_list), or null; the arena installs the lookup.
  static inline TimedEntryListView* (*current)() = nullptr;
  static TimedEntryListView* Current() { return current != nullptr ? current() : nullptr; }
};

}  // namespace game
