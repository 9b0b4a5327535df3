// The level-up queue, the skill entries and the ability selection as the run's life cycle needs
// them until the player's progression concern gives them their full bodies: a queued level-up is
// taken with one level gained and the choice screen's pause, the skills cycle and spend charges.
#include <algorithm>

#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/player/player_records.h"
#include "src/run/run_modifiers.h"
#include "src/run/special_ability_data.h"

namespace game {

// --- Level-up queue ---

void PlayerController::OpenLevelUp(bool /*fresh_choices*/) { SetPausedFlags(); }

void PlayerController::GainLevel() { ++level; }

void PlayerController::TakeQueuedLevelUp() {
  if (queued_level_ups <= 0) return;
  Resume();
  if (weapon_bonus_levels > 0) {
    --weapon_bonus_levels;
  } else {
    GainLevel();
  }
  --queued_level_ups;
  OpenLevelUp(true);
}

// --- Skills ---

void PlayerController::SelectAbilityByItem() {}

void PlayerController::SetupSkillEntries() {
  if (hud && hud->abilityPanel && !GameState::run_modifier_list) hud->abilityPanel->SetActive(false);
}

void PlayerController::SelectNextSkill() {
  const auto& list = GameState::run_modifier_list;
  if (!list || list->entries.empty()) return;
  const int count = skill_slot_count > 0 ? std::min<int>(skill_slot_count, static_cast<int>(list->entries.size()))
                                         : static_cast<int>(list->entries.size());
  GameState::current_skill_entry = (GameState::current_skill_entry + 1) % std::max(1, count);
  if (list->entries[static_cast<std::size_t>(GameState::current_skill_entry)].charges < 1) skill_armed = false;
}

void PlayerController::ConsumeSkillCharge(bool /*flag*/) {
  const auto& list = GameState::run_modifier_list;
  skill_armed = false;
  if (!list || GameState::current_skill_entry < 0 ||
      GameState::current_skill_entry >= static_cast<int>(list->entries.size()))
    return;
  SpecialAbilityData& entry = list->entries[static_cast<std::size_t>(GameState::current_skill_entry)];
  if (entry.charges > 0) --entry.charges;
  entry.recharge_timer = GetSkillCooldown(GameState::current_skill_entry);
  RunModifiers::NotifyModifierOwners(RunEvent::GroundSlam);
}

void PlayerController::PlaySkillEffect() {}

}  // namespace game
