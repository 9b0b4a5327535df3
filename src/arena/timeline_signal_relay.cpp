/*
 * Turns cues called by name into calls on the boss the game manager holds, and keeps no state of
 * its own.
 */
#include "src/arena/timeline_signal_relay.h"

#include "engine/core/component_registry.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/boss_controller.h"

namespace game {

const engine::FieldTable<TimelineSignalRelay> TimelineSignalRelay::fields{};
// The strings are the names callers use, so renaming a method must leave them as they are.
const engine::MessageTable<TimelineSignalRelay> TimelineSignalRelay::messages{
    {"ActivateBossPart", &TimelineSignalRelay::ActivateBossPart},
    {"ApplyBossPose", &TimelineSignalRelay::ApplyBossPose},
    {"ResetBossOnSpawn", &TimelineSignalRelay::ResetBossOnSpawn}};
ENGINE_COMPONENT(TimelineSignalRelay);

namespace {

// Looked up afresh for each cue; null when either the manager or its boss is missing, which drops
// the cue.
BossController* Boss() {
  GameManager* gm = GameState::game_manager.get();
  return gm != nullptr ? gm->boss.get() : nullptr;
}

}  // namespace

void TimelineSignalRelay::ActivateBossPart() {
  if (BossController* boss = Boss()) boss->ActivatePart();
}

void TimelineSignalRelay::ApplyBossPose() {
  if (BossController* boss = Boss()) boss->ApplyStoredPose();
}

void TimelineSignalRelay::ResetBossOnSpawn() {
  if (BossController* boss = Boss()) boss->ResetOnSpawn();
}

}  // namespace game
