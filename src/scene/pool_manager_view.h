#pragma once
// What the enemies ask of the level's pool manager (src/arena/pool_manager.h), which sits above
// them with the arena: the pooled damage numbers, a seeker orb at a death and a corpse. The pool
// manager is this view; Current() is the one GameState.pool_manager holds.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace game {

class DamageNumber;
class SeekerOrb;

class PoolManagerView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<DamageNumber>> free_damage_numbers;
  engine::Ref<engine::Transform> damage_number_parent;  // where new damage numbers are made

  // Shows a corpse where an enemy died (85 % of deaths, at most corpse_limit per kind).
  virtual void SpawnCorpse(int enemy_kind, engine::Vector3 position, engine::Quaternion rotation,
                           const std::vector<engine::Ref<engine::Material>>& materials) = 0;
  virtual engine::Ref<SeekerOrb> SpawnSeeker(engine::Vector3 position) = 0;

  // The level's pool manager (GameState.pool_manager), or null; the arena installs the lookup.
  static inline PoolManagerView* (*current)() = nullptr;
  static PoolManagerView* Current() { return current != nullptr ? current() : nullptr; }
};

}  // namespace game
