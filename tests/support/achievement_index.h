#pragma once
// The registry's dense index of an achievement id, as the per-achievement profile arrays use it.
#include <cstddef>

#include "src/profile/achievement_registry.h"

namespace testing_support {

// -1 for an id that is not an achievement.
inline int Dense(int id) { return game::AchievementRegistry::IndexOf(game::AchievementId{id}); }
// The index into an array; the id must be an achievement.
inline std::size_t DenseSlot(int id) { return static_cast<std::size_t>(Dense(id)); }

}  // namespace testing_support
