#pragma once
// The raised hand of a side weapon group: its animation turns it on when the hand comes up, which
// shows the HUD marker of its side; the recharging weapons of that hand charge only once it is on.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"

namespace game {

class HandIndicator : public engine::Behaviour {
 public:
  bool on = false;
  bool side = false;  // set in the scene: false = the HUD's first hand marker, true = the second

  // Turning it on shows the side's marker; turning it off leaves the marker as it is.
  void Set(bool value);
  // Off, and the side's marker hidden.
  void Clear();

  static const engine::FieldTable<HandIndicator> fields;
  // The animation entries: Set takes 1 for on and 0 for off.
  static const engine::MessageTable<HandIndicator> messages;

 private:
  void SetEntry(int value) { Set(value != 0); }
  void ShowMarker(bool shown) const;
};

}  // namespace game
