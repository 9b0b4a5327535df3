#pragma once
// A demonstration of the serialisable map: a string map that Populate fills with three pairs, and
// an object-to-colour map of the component's own object and of the component itself. The sample
// shows the string map's keys on its label, when it has one.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/dictionary.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/core/serializable_map.h"

namespace game {

class MapSample : public engine::Behaviour {
 public:
  StringStringMap string_map;
  ObjectColorMap color_map;
  engine::Ref<engine::TMP_Text> label;  // may be empty

  void Populate();
  const StringStringMap& string_entries() const { return string_map; }
  // Replaces the string map's pairs with those of any string-to-string dictionary.
  template <class Map>
  void set_string_entries(const Map& entries) {
    string_map.CopyFrom(entries);
  }

  static const engine::FieldTable<MapSample> fields;
  static const engine::MessageTable<MapSample> messages;
};

}  // namespace game
