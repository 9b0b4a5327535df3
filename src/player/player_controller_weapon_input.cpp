// The player's buttons acting on whole weapon groups. Each handler consumes the button flag it
// is given; presses carried into the first frames of a run are dropped.
#include <algorithm>

#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kEmptyClickSound = "weapon_empty_click";

// The run clock and the engine clock are past the first moments of the run.
bool PastStartUp(const PlayerController& p, float delta) {
  const bool clock_running = p.clock_minutes > 0 || p.clock_hours > 0 || p.clock_seconds - delta >= 0.0001;
  return clock_running && engine::Time::time() - delta >= 0.05f;
}

template <class F>
void ForGroup(PlayerController& p, int g, F&& f) {
  auto& row = p.weapons[static_cast<size_t>(g)];
  const int n = std::min(p.group_capacity[static_cast<size_t>(g)], static_cast<int>(row.size()));
  for (int s = 0; s < n; ++s) {
    if (WeaponBase* w = row[static_cast<size_t>(s)].get()) f(*w);
  }
}

void EmptyClick() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(kEmptyClickSound, 0, 1.0f);
}

}  // namespace

void PlayerController::HandleGroupFireInput(float delta) {
  PlayerInputState* input_now = input.get();
  if (input_now == nullptr) return;
  if (alt_fire_layout) {
    const bool gamepad = input_now->IsGamepadScheme();
    TriggerGroupAction(1, gamepad ? input_now->fire_a_held : input_now->fire_b_held, delta);
    TriggerGroupAction(0, gamepad ? input_now->fire_b_held : input_now->fire_a_held, delta);
    return;
  }
  if (!GameState::manual_fire) {
    TriggerMainGroupsSpecial(input_now->fire_b_held, delta, true);
  } else {
    TriggerMainGroupsSpecial(input_now->fire_a_held, delta, false);
  }
  TriggerMainGroupsAction(input_now->fire_a_held, delta);
}

void PlayerController::TriggerGroupAction(int group, bool& flag, float delta) {
  if (!flag || group < 0 || group >= kGroupCount) return;
  if (!PastStartUp(*this, delta)) {
    flag = false;
    return;
  }
  bool any_ready = false;
  ForGroup(*this, group, [&](WeaponBase& w) {
    action_group = group;
    w.TryFireNow();
    last_action_group = action_group;
    if (w.reload_timer < 0.0001f) any_ready = true;
  });
  if (!any_ready) EmptyClick();
  flag = false;
}

void PlayerController::TriggerMainGroupsAction(bool& flag, float delta) {
  if (!flag) return;
  if (!PastStartUp(*this, delta)) {
    flag = false;
    return;
  }
  if (GameState::manual_fire && manual_fire_released) {
    flag = false;
    return;
  }
  bool any_ready = false;
  for (int g = 0; g <= 1; ++g) {
    ForGroup(*this, g, [&](WeaponBase& w) {
      w.TryFireNow();
      if (w.reload_timer < 0.0001f) any_ready = true;
    });
  }
  if (!any_ready) EmptyClick();
  flag = false;
}

void PlayerController::TriggerMainGroupsSpecial(bool& flag, float delta, bool clear) {
  if (!flag) return;
  if (!PastStartUp(*this, delta)) {
    if (clear) flag = false;
    return;
  }
  if (GameState::manual_fire && manual_fire_released) {
    flag = false;
    return;
  }
  if (!CharacterStats::GetNoMainGroupSpecial()) {
    for (int g = 0; g <= 1; ++g) ForGroup(*this, g, [](WeaponBase& w) { w.TryStartSpecial(); });
  }
  if (clear) flag = false;
}

void PlayerController::SetMainGroupsFiring(bool& flag, bool on, bool clear) {
  // Only a release acts. Run every frame, the stop would end the firing of the held weapons in the
  // frame it began: their fire rate would never count, and a continuous weapon would stop and
  // start again each frame.
  if (!flag) return;
  for (int g = 0; g <= 1; ++g) ForGroup(*this, g, [&](WeaponBase& w) { w.SetFiring(on, true); });
  if (clear) flag = false;
}

void PlayerController::StopGroupFiring(int group, bool& flag) {
  if (!flag) return;  // as above: only a release stops the group
  if (group >= 0 && group < kGroupCount) ForGroup(*this, group, [](WeaponBase& w) { w.SetFiring(false, false); });
  flag = false;
}

void PlayerController::TriggerGroupWeapons(int group) {
  if (group < 0 || group >= kGroupCount) return;
  auto& row = weapons[static_cast<size_t>(group)];
  const int n = std::min(group_count[static_cast<size_t>(group)], static_cast<int>(row.size()));
  for (int s = 0; s < n; ++s) {
    if (WeaponBase* w = row[static_cast<size_t>(s)].get()) w->TryFireNow();
  }
}

}  // namespace game
