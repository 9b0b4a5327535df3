/*
 * Spawns enemies ahead of a player moving along a corridor. Entering the volume takes his progress
 * as each stream's baseline and sets active; Update then weighs walking and elapsed time against
 * each stream's spacing and calls SpawnAhead, which settles the number, place and kind of enemies.
 * The per-entry vectors run parallel to entries, and leaving the volume stops the streams until he
 * enters again.
 */
#include "src/arena/corridor_enemy_spawner.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<CorridorSpawnEntry> CorridorSpawnEntry::fields{{"kind", &CorridorSpawnEntry::kind},
                                                                        {"spacing", &CorridorSpawnEntry::spacing}};

const engine::FieldTable<CorridorEnemySpawner> CorridorEnemySpawner::fields{
    {"gizmo_color", &CorridorEnemySpawner::gizmo_color},
    {"enemy_manager", &CorridorEnemySpawner::enemy_manager},
    {"entries", &CorridorEnemySpawner::entries},
    {"obstacles", &CorridorEnemySpawner::obstacles},
    {"spawn_on_enter", &CorridorEnemySpawner::spawn_on_enter}};
ENGINE_COMPONENT(CorridorEnemySpawner);

namespace {

bool IsPlayer(const engine::Ref<engine::Collider>& other) {
  return other && other->game_object() && other->game_object()->CompareTag(EnemyManager::kPlayerTag);
}

}  // namespace

void CorridorEnemySpawner::Start() {
  const std::size_t n = entries.size();
  // OnTriggerEnter and Update index these vectors by entry without a check, so entries must not
  // grow after Start.
  progress_threshold.assign(n, 0.0f);
  time_bonus.assign(n, 0.0f);
  last_spawn_progress.assign(n, 0.0f);
}

float CorridorEnemySpawner::Progress() const {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return 0;
  // Measured from the centre, so it is negative in the near half: in a volume 200 units long it
  // runs from about -100 to 100.
  return Vector3::Dot(CurrentPlayerTransform()->position() - transform()->position(), transform()->forward());
}

void CorridorEnemySpawner::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // While entered is set, a further player contact is ignored and cannot reset the baselines.
  if (!IsPlayer(other) || entered) return;
  entered = true;
  player_progress = Progress();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (spawn_on_enter) {
      SpawnAhead(entries[i].kind);
      // Cleared only after the call, because SpawnAhead reads the flag to skip its far-end test.
      // Clearing it inside the loop limits the immediate spawn to the first entry, and a later
      // entry into the volume does not repeat it.
      spawn_on_enter = false;
    }
    progress_threshold[i] = entries[i].spacing;
    last_spawn_progress[i] = player_progress;
  }
  if (!entries.empty() || !spawn_on_enter) active = true;
}

void CorridorEnemySpawner::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!IsPlayer(other) || !entered) return;
  active = false;
  entered = false;
}

void CorridorEnemySpawner::Update() {
  if (!active) return;
  const float dt = engine::Time::delta_time();
  player_progress = scan_progress = Progress();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Time counts as progress at advance_rate units per second. With a spacing of 20, a player 12
    // units past the baseline with a bonus of 8 reaches the threshold.
    time_bonus[i] += dt * GameState::advance_rate;
    scan_progress = player_progress + time_bonus[i];
    if (progress_threshold[i] <= scan_progress - last_spawn_progress[i]) {
      SpawnAhead(entries[i].kind);
      last_spawn_progress[i] = scan_progress;
      time_bonus[i] = 0;
    }
  }
}

void CorridorEnemySpawner::SpawnAhead(int kind) {
  const float twice = RunModifiers::GetModifiedStat(0.0f, kModDoubleSpawnChance, true);
  // The stat serves as a probability: 0.3 gives two enemies in about 30 percent of calls. Each of
  // them gets its own place and kind.
  const int count = twice > 0 && twice > engine::Random::Range(0.0f, 1.0f) ? 2 : 1;
  const engine::Transform& volume = *transform();
  const Vector3 origin = volume.position();
  const Vector3 ahead = volume.forward();
  const Vector3 right = volume.right();
  for (int n = 0; n < count; ++n) {
    // Nothing within 35 units of the far end, unless the entry's own spawn is still owed.
    if (player_progress + kAhead > volume.local_scale().z / 2 && !spawn_on_enter) continue;
    float x = static_cast<float>(engine::Random::Range(-kLaneHalfWidth, kLaneHalfWidth + 1));
    float z = player_progress + kAhead;
    // Each obstacle is tested once, in order: a move out of one may land in an earlier one.
    for (const engine::Ref<engine::Component>& obstacle : obstacles) {
      if (!obstacle) continue;
      const engine::Transform& o = *obstacle->transform();
      const float j = Vector3::Dot(o.position() - origin, right);
      const float u = Vector3::Dot(o.position() - origin, ahead);
      // The scale is taken as the obstacle's full width and length along the corridor's axes; its
      // rotation plays no part.
      const float a = o.lossy_scale().x / 2;
      const float b = o.lossy_scale().z / 2;
      if (!(j - a < x && x < j + a && u - b < z && z < u + b)) continue;
      // An obstacle across the whole lane leaves no room beside it, so the point moves to its far
      // face. Testing this first ensures that the sideways ranges below are never reversed.
      if (j + a > kLaneHalfWidth && j - a < -kLaneHalfWidth) {
        z = u + b;
      } else if (j < 0) {
        // An obstacle left of the centre line sends the point to its right, and the other case
        // mirrors this. With j = -3 and a = 4, x is drawn between 1 and 9.
        x = engine::Random::Range(j + a, static_cast<float>(kLaneHalfWidth));
      } else {
        x = engine::Random::Range(static_cast<float>(-kLaneHalfWidth), j - a);
      }
    }
    int spawn_kind = kind;
    // A stat_key of 0 is read as no such modifier. Otherwise the entry's kind gives way to a
    // random one from the manager's table.
    if (RunModifiers::FindActiveModifier(kModRandomSpawnKinds).stat_key != 0 && enemy_manager &&
        !enemy_manager->kind_table.empty()) {
      const int i = engine::Random::Range(0, static_cast<int>(enemy_manager->kind_table.size()));
      spawn_kind = enemy_manager->kind_table[static_cast<std::size_t>(i)].kind;
    }
    if (enemy_manager) enemy_manager->SpawnEnemyAtPosition(spawn_kind, origin + ahead * z + right * x);
  }
}

}  // namespace game
