#pragma once
// A demonstration of the serialisable map: a string map that Populate fills with three pairs, and
// an object-to-colour map of the component's own object and of the component itself.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/dictionary.h"
#include "src/core/serializable_map.h"

namespace game {

class MapSample : public engine::Behaviour {
 public:
  StringStringMap string_map;
  ObjectColorMap color_map;

  void Populate();
  const StringStringMap& string_entries() const { return string_map; }
  // Replaces the string map's pairs with those of any string-to-string dictionary.
  template <class Map>
  void set_string_entries(const Map& entries) {
    string_map.CopyFrom(entries);
  }
};

}  // namespace game
