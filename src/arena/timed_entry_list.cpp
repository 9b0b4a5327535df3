#include "src/arena/timed_entry_list.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/weapons/weapon_base.h"

namespace game {

void TimedEntryList::Awake() { GameState::timed_entry_list = engine::Ref<TimedEntryList>(this); }

void TimedEntryList::Start() {
  entries.clear();
  next_tower_id = 1;
}

PlayerTower TimedEntryList::AddTimedEntry(PlayerTower tower) {
  tower.tower_id = next_tower_id++;
  entries.push_back(tower);
  if (tower.tower_kind == 1) {
    if (tower.tower_weapon) tower.tower_weapon->RefreshWeaponModel(false);
    // The turret's remaining time shows on the HUD.
    const PlayerController* player = GameState::player.get();
    if (HudGaugeBar* gauges = player != nullptr && player->hud ? player->hud->gaugeBar.get() : nullptr) {
      gauges->SetGauge(tower.gauge_icon, tower.gauge_icon, 5, tower.time_left, tower.time_left);
    }
  }
  return tower;
}

void TimedEntryList::RemoveEntry(int tower_id) {
  auto it = std::find_if(entries.begin(), entries.end(), [tower_id](const PlayerTower& t) { return t.tower_id == tower_id; });
  if (it != entries.end()) entries.erase(it);
}

const PlayerTower* TimedEntryList::Find(int tower_id) const {
  for (const PlayerTower& t : entries) {
    if (t.tower_id == tower_id) return &t;
  }
  return nullptr;
}

ENGINE_COMPONENT(TimedEntryList);

}  // namespace game
