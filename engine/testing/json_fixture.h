#pragma once
// Objects from a small JSON fixture (the content format of engine/core/content_loader.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::testing {

// Builds and wakes the roots of a scene document ({"objects": [...]}) or of one OBJECT; a content
// error fails the current test and gives no objects.
std::vector<Ref<GameObject>> LoadObjects(std::string_view json);
// The one root of LoadObjects.
Ref<GameObject> LoadObject(std::string_view json);
// A dormant prefab from {"prefab": OBJECT} or one OBJECT (no messages until instantiated).
Ref<GameObject> LoadPrefab(std::string_view json);
// The errors that building the document gives, named as if it were `file`; empty when it loads
// (the objects are then destroyed at the frame's end).
std::vector<std::string> ContentErrors(std::string_view json, const std::string& file = "fixture.json");

}  // namespace engine::testing
