/*
 * Activate starts the intro, SpawnBoss and PlayVoiceClip can be called by name through the message
 * table, and Update completes the objective when the spawned boss is dead or inactive.
 */
#include "src/arena/boss_objective.h"

#include "engine/core/component_registry.h"
#include "src/arena/objective_completion.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<BossObjective> BossObjective::fields{{"intro_animator", &BossObjective::intro_animator},
                                                              {"boss_spawn_point", &BossObjective::boss_spawn_point},
                                                              {"voice_source", &BossObjective::voice_source},
                                                              {"voice_clips", &BossObjective::voice_clips}};
const engine::MessageTable<BossObjective> BossObjective::messages{{"SpawnBoss", &BossObjective::SpawnBoss},
                                                                  {"PlayVoiceClip", &BossObjective::PlayVoiceClip}};
ENGINE_COMPONENT(BossObjective);

void BossObjective::Activate() {
  if (active) return;
  active = true;
  if (intro_animator) intro_animator->SetTrigger(kIntroTrigger);
}

void BossObjective::SpawnBoss() {
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || !boss_spawn_point) return;
  boss = em->SpawnEnemy(kBossKind, boss_spawn_point->position(), false, false, kBossHealth, false);
}

void BossObjective::PlayVoiceClip(int index) {
  // An index out of range or a missing source leaves the current clip alone.
  if (!voice_source || index < 0 || index >= static_cast<int>(voice_clips.size())) return;
  voice_source->set_clip(voice_clips[static_cast<std::size_t>(index)]);
  voice_source->Play();
}

void BossObjective::Update() {
  // boss is empty until SpawnBoss has run, so the time between activation and the spawn is not
  // mistaken for a dead boss.
  if (!active || !boss || done) return;
  if (boss->health <= 0 || boss->is_inactive) {
    // Stops Update from completing the objective again, since a dead boss could still pass the
    // test on the next frame.
    done = true;
    ObjectiveCompletion::Complete(true);
  }
}

}  // namespace game
