/*
 * Keeps a stationary nest that releases enemies by the arena's clock instead of a timer of its
 * own. Init records the loop time and bars further nests, the first Tick moves the nest to a
 * random summon point, and later Ticks watch the clock for release moments. OnDeath lifts the bar
 * and unsets startTime, which stops the releases.
 */
#include "src/enemy_kinds/spawner_nest_behaviour.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/scene/game_manager_view.h"

namespace game {

const engine::FieldTable<SpawnerNestBehaviour> SpawnerNestBehaviour::fields{
    StandardEnemyBehaviour::fields, {{"releasePoint", &SpawnerNestBehaviour::releasePoint}}};
ENGINE_COMPONENT(SpawnerNestBehaviour);

namespace {

// The part above the next lower whole number: 6.99 gives 0.99.
double Frac(double x) { return x - std::floor(x); }

}  // namespace

void SpawnerNestBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  StandardEnemyBehaviour::Init(enemy);
  ArenaEnemySpawner* spawner = melee_kit::LevelSpawner();
  if (spawner != nullptr) spawner->exclude_kind_34 = true;
  if (enemy->agent) enemy->agent->set_enabled(false);
  // Placement is left to the first Tick, so it replaces any position given to the nest after Init.
  placed = false;
  // A nest placed at loop time 0 releases like any other: only the unset value keeps it quiet.
  startTime = spawner != nullptr ? static_cast<float>(spawner->loop_time) : 0.0f;
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->mode == kNestModeKind) enemy->mode_value = kModeValue;
}

void SpawnerNestBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  if (!placed) {
    // Set before the points are looked up, so there is one attempt only; without a usable point
    // the nest stays where it is.
    placed = true;
    const LevelPoints* points = GameState::level_points.get();
    if (points != nullptr && !points->summon_points.empty()) {
      const auto& spot = points->summon_points[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(points->summon_points.size())))];
      if (spot) {
        engine::Transform& body = melee_kit::BodyOf(*enemy);
        body.set_position(spot->position());
        body.set_rotation(spot->rotation());
      }
    }
  }
  const ArenaEnemySpawner* spawner = melee_kit::LevelSpawner();
  // A nest started at 3.5 s stays quiet until 13.5 s, so its first release comes at 14 s.
  if (spawner == nullptr || startTime == kUnset || spawner->loop_time - startTime < kQuietSeconds) return;
  // One release each time the clock passes an even second, however far a frame skips.
  if (!(Frac(spawner->previous_loop_time * 0.5) > Frac(spawner->loop_time * 0.5))) return;
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  const engine::Vector3 at = releasePoint ? releasePoint->position() : melee_kit::BodyOf(*enemy).position();
  manager->SpawnEnemy(kReleasedKind, at, false, false, -1.0f, false);
}

void SpawnerNestBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  if (enemy && enemy->animator) enemy->animator->SetBool(kDeathFlag, true);
  if (ArenaEnemySpawner* spawner = melee_kit::LevelSpawner()) spawner->exclude_kind_34 = false;
  // Keeps a nest that is still ticked after its death from releasing more.
  startTime = kUnset;
}

}  // namespace game
