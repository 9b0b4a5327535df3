#pragma once
// A floating damage number over an enemy; released numbers wait in PoolManager.free_damage_numbers.
#include "engine/engine.h"

namespace game {

class DamageNumber : public engine::Behaviour {};

}  // namespace game
