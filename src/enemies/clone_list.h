#pragma once
// The list type of the enemies' content fields. Every enemy taken from a grown pool is a clone of
// its prefab, and the clone copies these lists; on the engine's object memory a copy takes the
// storage a freed object gave back instead of a new heap block.
#include <vector>

#include "engine/core/object_memory.h"

namespace game {

template <class T>
using CloneList = engine::detail::ObjectVector<T>;

}  // namespace game
