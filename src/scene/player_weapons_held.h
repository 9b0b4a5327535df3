#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "src/core/weapon_tables.h"

namespace game {

class WeaponBase;

// The weapons held, by group, and the fire inputs they follow.
struct PlayerWeaponsHeld {
  static constexpr int kGroupCount = 5;
  // The five built-in group capacities; the scene's data gives the values used in play.
  static constexpr std::array<int, kGroupCount> kDefaultGroupCapacity{2, 2, 3, 3, 4};

  std::array<std::vector<engine::Ref<WeaponBase>>, kGroupCount> weapons{};
  // Weapons held per group; the sound players read groups 0 and 1.
  std::array<int, kGroupCount> group_count{};
  std::array<int, kGroupCount> group_capacity = kDefaultGroupCapacity;
  int group0_limit = 1;
  int group1_limit = 1;
  std::array<int, 79> weapon_copies{};
  engine::Ref<WeaponItemTable> weapon_item_table;
  WeaponLevelMap weapon_level_map;  // weapon id -> level rows, built at start-up
  bool fire_held_flag = false;
  bool alt_fire_held_flag = false;
  bool alt_fire_layout = false;
  bool manual_fire_released = false;
  bool overheat_active = false;
};

// The record of the player in GameState.player; null without one.
PlayerWeaponsHeld* CurrentPlayerWeaponsHeld();

}  // namespace game
