#pragma once
// The per-level tables that some kinds' prefabs hold: one entry for each weapon level, 0 to 4.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"

namespace game::level_table {

constexpr int kLevels = 5;

// A table short of an entry (a level's, by default) is a content error: it is named once, as the
// prefab wakes.
inline void CheckSize(const engine::GameObject& owner, std::string_view field, std::size_t size,
                      std::size_t expected = kLevels) {
  if (size >= expected) return;
  engine::Debug::LogError(owner.name() + ": " + std::string(field) + " holds " + std::to_string(size) + " of its " +
                          std::to_string(expected) + " entries");
}

// The level's entry; past the table its last one serves, and an empty table gives 0.
inline float At(const std::vector<float>& table, int level) {
  if (table.empty()) return 0.0f;
  return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace game::level_table
