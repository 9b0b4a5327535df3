#include "src/arena/level_up_shrine.h"

#include "engine/core/component_registry.h"
#include "engine/input/legacy_input.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"

namespace game {

const engine::FieldTable<LevelUpShrine> LevelUpShrine::fields{{"radius", &LevelUpShrine::radius},
                                                              {"prompt", &LevelUpShrine::prompt}};
const engine::MessageTable<LevelUpShrine> LevelUpShrine::messages{{"TriggerLevelUp", &LevelUpShrine::TriggerLevelUp}};
ENGINE_COMPONENT(LevelUpShrine);

void LevelUpShrine::TriggerLevelUp() {
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  player->extra_choice = true;
  player->OpenLevelUp();
}

void LevelUpShrine::Update() {
  Player* player = GameState::player.get();
  // A screen already open (the run shop, a level-up, the pause menu) has the run paused: the shrine
  // waits until it closes rather than opening its screen over it, as a level-up does.
  if (used || player == nullptr || player->paused) return;
  // The interact action's press counts as M: the M key is not rebindable.
  const bool interact = player->input && player->input->interact_held;
  const bool pressed = engine::Input::GetKeyDown(engine::KeyCode::M) || (interact && !interact_was_held_);
  interact_was_held_ = interact;
  const float d2 = (player->transform()->position() - transform()->position()).sqr_magnitude();
  if (d2 < static_cast<float>(radius_sq)) {
    if (prompt && !prompt->active_self()) prompt->SetActive(true);
    if (pressed) {
      TriggerLevelUp();
      used = true;
      ++uses_total;
      if (prompt) prompt->SetActive(false);
    }
  } else if (prompt && prompt->active_self()) {
    prompt->SetActive(false);
  }
}

}  // namespace game
