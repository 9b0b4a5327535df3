#pragma once
// The run's skill entries: built by the skill-tree walks, charged and spent by the player.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

// One skill entry of the run.
struct SpecialAbilityData {
  float recharge_timer = 0.0f;  // seconds until the next charge; 0 when full
  int charges = 0;
  int max_charges = 0;
  float base_cooldown = 0.0f;  // recharge interval before kModSkillCooldown
  engine::Ref<engine::Object> skill_info;  // the skill's description record (its tree node)
};

// The run's skill entries (GameState.run_modifier_list).
struct SpecialAbilityTable {
  std::vector<SpecialAbilityData> entries;
};

}  // namespace game
