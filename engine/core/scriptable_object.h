#pragma once
// ScriptableObject: base of the data tables, loaded as assets from content.
#include "engine/core/object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  ScriptableObject() = default;
};

}  // namespace engine
