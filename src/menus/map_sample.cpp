/*
 * Populate rebuilds both maps from nothing, then writes the string map's keys to the label; the
 * message table also registers it under its own name.
 */
#include "src/menus/map_sample.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "src/menus/collection_text.h"

namespace game {

void MapSample::Populate() {
  engine::Dictionary<std::string, std::string> pairs;
  pairs.Set("first", "one");
  pairs.Set("second", "two");
  pairs.Set("third", "three");
  string_map.CopyFrom(pairs);
  // A new map: no live pairs and no stored ones.
  color_map.Clear();
  color_map.keys.reset();
  color_map.values.reset();
  color_map.Add(engine::Ref<engine::Object>(game_object()), engine::Color{0, 0, 1, 1});
  color_map.Add(engine::Ref<engine::Object>(this), engine::Color{1, 0, 0, 1});
  // Read after CopyFrom, so the label shows the keys of this call; with no label the maps are
  // still filled.
  if (label) label->set_text(CollectionText::Format(string_map.Keys()));
}

const engine::FieldTable<MapSample> MapSample::fields{{"label", &MapSample::label}};
const engine::MessageTable<MapSample> MapSample::messages{{"Populate", &MapSample::Populate}};

ENGINE_COMPONENT(MapSample);

}  // namespace game
