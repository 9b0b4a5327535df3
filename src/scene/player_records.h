#pragma once
// Small value records held by the player controller and by the run's skill entries.
#include <array>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "src/core/shake_profile.h"
#include "src/run/special_ability_data.h"

namespace game {

// The objects of one weapon slot.
struct FWeaponVisualSlot {
  std::vector<engine::Ref<engine::GameObject>> game_objects;
  static const engine::FieldTable<FWeaponVisualSlot> fields;
};

// One wind wall touched by the player (game-mode kind 12).
struct WindWallData {
  engine::Ref<engine::Transform> wind_wall_transform;
  engine::Ref<engine::ParticleSystem> effect;
  engine::Ref<engine::Transform> touched;
  float time_left = 0.0f;
};

// One raise of a group limit: from `level` on, the limit is `value`.
struct LevelLimit {
  int level = 0;
  int value = 0;
};

// A hazard point: position and timer.
struct Vec3W {
  engine::Vector3 position{0, 0, 0};
  float w = 0.0f;
};

struct ShieldLayer {
  float amount = 0.0f;
  float time_left = 0.0f;
  float initial_amount = 0.0f;
};

// A speed zone registered by a world object; `converted` marks a zone already turned into a boost zone.
struct SlowZoneEntry {
  engine::Ref<engine::Transform> zone;
  bool converted = false;
};

// Cap states of five stats: 2 once the stat reached its cap, else 0.
struct StatCapStates {
  static constexpr int kReached = 2;
  static constexpr int kLifeSteal = 0;    // the key-38 stat
  static constexpr int kArmorDodge = 1;
  static constexpr int kUnused = 2;       // no getter raises it
  static constexpr int kMoveSpeed = 3;    // the key-37 stat
  static constexpr int kLuck = 4;
  std::array<int, 5> states{};
  int& operator[](int i) { return states[static_cast<size_t>(i)]; }
  int operator[](int i) const { return states[static_cast<size_t>(i)]; }
};

}  // namespace game
