#include "src/arena/arena_layer.h"

#include "src/arena/crusher_machine.h"
#include "src/arena/game_manager.h"
#include "src/arena/key_checkpoint_zone.h"
#include "src/arena/launcher_console.h"
#include "src/arena/level_object_tally.h"
#include "src/arena/level_points.h"
#include "src/arena/level_up_shrine.h"
#include "src/arena/player_zone_effect.h"
#include "src/arena/pool_manager.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/game_state.h"
#include "src/core/process_state.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/level_points_view.h"
#include "src/scene/pool_manager_view.h"
#include "src/scene/timed_entry_list_view.h"
#include "src/weapons/weapons_layer.h"

namespace game {

namespace {

// The combat folders below reach the scene's arena objects through their views in src/scene; the
// views look up the objects GameState holds, whose classes are this layer's.
GameManagerView* CurrentGameManager() { return GameState::game_manager.get(); }
PoolManagerView* CurrentPoolManager() { return GameState::pool_manager.get(); }
LevelPointsView* CurrentLevelPoints() { return GameState::level_points.get(); }
TimedEntryListView* CurrentTimedEntryList() { return GameState::timed_entry_list.get(); }

void InstallArenaHooks() {
  GameManagerView::current = &CurrentGameManager;
  PoolManagerView::current = &CurrentPoolManager;
  LevelPointsView::current = &CurrentLevelPoints;
  TimedEntryListView::current = &CurrentTimedEntryList;
}

// The level objects' tallies are of one session.
void ResetLevelObjectTallies() {
  PlayerZoneEffect::damage_dealt_total = 0;
  LevelUpShrine::uses_total = 0;
  KeyCheckpointZone::fired_total = 0;
  CrusherMachine::uses_total = 0;
  LauncherConsole::uses_total = 0;
  LevelObjectTally::by_object.clear();
}

}  // namespace

void RegisterArenaLayer() {
  RegisterWeaponsLayer();
  AddProcessReset(&InstallArenaHooks);
  AddProcessReset(&ResetLevelObjectTallies);
  InstallArenaHooks();
}

}  // namespace game
