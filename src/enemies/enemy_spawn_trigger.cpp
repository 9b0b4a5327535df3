/*
 * Turns the player's entry into this volume into enemy spawns, either at once or on one due time
 * per entry. OnTriggerEnter picks the mode: it goes through the entries directly, or fills
 * next_spawn_times and sets repeating so that Update polls them. Both ways lead to SpawnEntry,
 * which applies the cap and the run modifiers. OnTriggerExit ends the polling and disables the
 * object when the player leaves on the far side.
 */
#include "src/enemies/enemy_spawn_trigger.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/mode_rules.h"
#include "src/run/run_modifiers.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player_run_progress.h"

namespace game {

ENGINE_COMPONENT(EnemySpawnTrigger);

const engine::FieldTable<EnemySpawnEntry> EnemySpawnEntry::fields{{"kind", &EnemySpawnEntry::kind},
                                                                  {"delay", &EnemySpawnEntry::delay}};

const engine::FieldTable<EnemySpawnTrigger> EnemySpawnTrigger::fields{
    {"gizmo_color", &EnemySpawnTrigger::gizmo_color},
    {"enemy_manager", &EnemySpawnTrigger::enemy_manager},
    {"entries", &EnemySpawnTrigger::entries},
    {"spawn_on_enter", &EnemySpawnTrigger::spawn_on_enter},
    {"notify_on_enter", &EnemySpawnTrigger::notify_on_enter},
    {"arm_on_exit", &EnemySpawnTrigger::arm_on_exit}};

namespace {

bool IsPlayer(const engine::Ref<engine::Collider>& other) {
  return other && other->game_object() && other->game_object()->CompareTag(EnemyManager::kPlayerTag);
}

}  // namespace

float EnemySpawnTrigger::Clock() {
  const PlayerRunProgress* p = CurrentPlayerRunProgress();
  return p != nullptr ? static_cast<float>(p->run_time) : 0.0f;
}

void EnemySpawnTrigger::Start() { next_spawn_times.assign(entries.size(), 0.0f); }

void EnemySpawnTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // player_inside drops further enter events, for instance from a second player collider, which
  // would otherwise spawn again or restart the timers.
  if (!IsPlayer(other) || player_inside) return;
  player_inside = true;
  // A zone whose entries changed since its start keeps one timer per entry.
  if (next_spawn_times.size() != entries.size()) next_spawn_times.resize(entries.size(), 0.0f);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (spawn_on_enter) {
      SpawnEntry(entries[static_cast<std::size_t>(i)].kind, i);
    } else {
      // With delay 5 and the run clock at 12, the entry falls due at 17.
      next_spawn_times[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i)].delay + Clock();
    }
  }
  // In spawn_on_enter mode Update stays idle, so an entry refused by the cap is not retried during
  // this visit.
  repeating = !spawn_on_enter;
  if (notify_on_enter) {
    if (GameManagerView* gm = GameManagerView::Current()) gm->NotifyChargeObject();
  }
}

void EnemySpawnTrigger::Update() {
  if (!repeating) return;
  const float now = Clock();
  for (int i = 0; i < static_cast<int>(entries.size()) && i < static_cast<int>(next_spawn_times.size()); ++i) {
    if (now >= next_spawn_times[static_cast<std::size_t>(i)]) SpawnEntry(entries[static_cast<std::size_t>(i)].kind, i);
  }
}

void EnemySpawnTrigger::SpawnEntry(int kind, int index) {
  const GameManagerView* gm = GameManagerView::Current();
  EnemyManager* live = GameState::enemy_manager.get();
  // The wave-mode cap: the timer is not re-armed, so the entry tries again every frame.
  if (gm != nullptr && gm->escalating && live != nullptr && live->alive_count >= ModeRules::GetMaxEnemies()) return;
  if (index < 0 || index >= static_cast<int>(entries.size()) || index >= static_cast<int>(next_spawn_times.size())) {
    return;
  }
  // kModDoubleSpawnChance is a probability in [0, 1] of a second spawn.
  const float s = RunModifiers::GetModifiedStat(0.0f, kModDoubleSpawnChance, true);
  // A chance of 0.25 doubles the spawn on a draw of 0.1 but not on 0.6; at 0 no random number is
  // drawn.
  const int n = s > 0 && s > engine::Random::value() ? 2 : 1;
  for (int j = 0; j < n; ++j) {
    // Counts from now, not from the time that was due, so spawns held back by the cap are not made
    // up in a burst.
    next_spawn_times[static_cast<std::size_t>(index)] = entries[static_cast<std::size_t>(index)].delay + Clock();
    // Each of two copies draws its own kind, but a first draw of kKeptKind sticks for the second,
    // as kind is overwritten.
    if (RunModifiers::FindActiveModifier(kModRandomSpawnKinds).stat_key != 0 && kind != kKeptKind && live != nullptr &&
        !live->enemy_pools.empty()) {
      kind = live->enemy_pools[static_cast<std::size_t>(
                                   engine::Random::Range(0, static_cast<int>(live->enemy_pools.size())))]
                 .kind;
    }
    if (enemy_manager) enemy_manager->SpawnEnemyAhead(kind, kSpawnDepth);
  }
}

void EnemySpawnTrigger::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!IsPlayer(other) || !player_inside) return;
  // Stepping back out of the near side leaves repeating as it is, so a timed zone goes on
  // spawning, and coming back in sets its timers anew.
  player_inside = false;
  // Only leaving through the far side closes the zone.
  if (other->transform()->position().z <= transform()->position().z) return;
  repeating = false;
  game_object()->SetActive(false);
  if (arm_on_exit) {
    if (GameManagerView* gm = GameManagerView::Current()) gm->ArmChargeObject();
  }
}

}  // namespace game
