/*
 * Stateless helpers that look up the player, the level and the sound player through globals on
 * each call, so callers hold no pointers between frames. Most return quietly when the agent,
 * source or global they need is absent, which lets behaviours call them without checks of their
 * own. Movement goes through the enemy's agent, while aiming and sight use body or anchor
 * positions.
 */
#include "src/enemy_kinds/melee_kit.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/scene/pooled_spawner.h"

namespace game::melee_kit {

using engine::Vector3;

// Null in two cases, no level points or level points without a spawner, so callers need a single
// test.
ArenaEnemySpawner* LevelSpawner() {
  LevelPoints* points = GameState::level_points.get();
  return points != nullptr ? points->arena_spawner.get() : nullptr;
}

Vector3 PlayerPosition() {
  const PlayerController* p = PlayerController::Current();
  if (p == nullptr) return Vector3{0, 0, 0};
  return p->body ? p->body->position() : p->transform()->position();
}

engine::Transform& BodyOf(Enemy& enemy) { return enemy.root ? *enemy.root : *enemy.transform(); }

// Only the direction to the player is flattened, so a height difference does not count against the
// enemy. A player 4 units ahead and 3 to the side of a level body reads 0.8, below kFacingLimit.
float Facing(Enemy& enemy) {
  engine::Transform& body = BodyOf(enemy);
  Vector3 to_player = PlayerPosition() - body.position();
  to_player.y = 0;
  return Vector3::Dot(body.forward(), to_player.normalized());
}

void SetUpChaseAgent(Enemy& enemy, float stopping_distance, int avoidance_priority, float acceleration) {
  engine::NavMeshAgent* agent = enemy.agent.get();
  if (agent == nullptr) return;
  agent->set_stopping_distance(stopping_distance);
  agent->set_avoidance_priority(avoidance_priority);
  agent->set_acceleration(acceleration);
  agent->set_auto_braking(true);
}

// An agent off the mesh is left untouched, so a caller can't take it as stopped afterwards.
// Without zero_velocity the current velocity is not overwritten.
void StopAgent(Enemy& enemy, bool zero_velocity) {
  engine::NavMeshAgent* agent = enemy.agent.get();
  if (agent == nullptr || !agent->is_on_nav_mesh()) return;
  agent->set_is_stopped(true);
  if (zero_velocity) agent->set_velocity(Vector3{0, 0, 0});
}

// The counterpart of StopAgent, under the same on-mesh condition: called while the agent is off
// the mesh it does nothing and must be repeated later.
void ResumeAgent(Enemy& enemy) {
  engine::NavMeshAgent* agent = enemy.agent.get();
  if (agent != nullptr && agent->is_on_nav_mesh()) agent->set_is_stopped(false);
}

void ChaseDestination(Enemy& enemy) { EnemyManager::MoveAgentOnLink(enemy, PlayerPosition() - Vector3{0, kFootDrop, 0}); }

// A missing agent or one off the mesh counts as out of range, so no attack starts on a distance
// that can't be measured.
bool InRange(Enemy& enemy, float range) {
  const engine::NavMeshAgent* agent = enemy.agent.get();
  return agent != nullptr && agent->is_on_nav_mesh() && agent->IsRemainingDistanceBelow(range);
}

bool SeesPlayer(Enemy& enemy, float reach) {
  const Vector3 from = enemy.effect_anchor ? enemy.effect_anchor->position() : BodyOf(enemy).position();
  engine::RaycastHit hit;
  // The sight layers hold the player as well as the level: a wall in between is met first.
  return engine::Physics::SphereCast(from, 1.0f, (PlayerPosition() - from).normalized(), hit, reach,
                                     EnemyManager::player_level_mask()) &&
         hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag);
}

void FollowSpeed(Enemy& enemy, float floor) {
  const engine::NavMeshAgent* agent = enemy.agent.get();
  // The negated comparison rejects a speed of zero, and NaN too, before it becomes the divisor.
  // With speed 8 and velocity 2 the ratio is 0.25; a floor of 0.4 would lift it to 0.4.
  if (!enemy.animator || agent == nullptr || !(agent->speed() > 0)) return;
  enemy.animator->SetFloat(Enemy::kMoveSpeedId, std::max(floor, agent->velocity().magnitude() / agent->speed()));
}

void PlayRandomPitch(engine::Ref<engine::AudioSource> source, const CloneList<engine::Ref<engine::AudioClip>>& clips,
                     int index, float low, float high) {
  if (!source || clips.empty()) return;
  if (index < 0) index = engine::Random::Range(0, static_cast<int>(clips.size()));
  // An index past the end leaves the source as it was, with nothing played. With a single clip the
  // leaper is thus heard on landing (0) but not at the leap start (1).
  if (index >= static_cast<int>(clips.size())) return;
  source->set_clip(clips[static_cast<std::size_t>(index)]);
  source->set_pitch(engine::Random::Range(low, high));
  source->Play();
}

void PlayNamed(std::string_view sound, float volume) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(sound, 0, volume);
}

int AreaMask(std::string_view area) {
  const int index = engine::NavMesh::GetAreaFromName(area);
  // Areas are bits of the mask: index 3 gives 8. A negative index must not reach the shift.
  return index >= 0 ? 1 << index : engine::NavMesh::AllAreas;
}

void StopNamed(std::string_view sound) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->StopSound(std::string(sound), false);
}

engine::Ref<engine::GameObject> SpawnEffect(std::string_view effect, Vector3 at, engine::Ref<engine::Transform> parent) {
  return PooledSpawner::SpawnAt(std::string(effect), at, parent);
}

void HurtPlayer(float amount, engine::Ref<Enemy> attacker) {
  if (PlayerController* p = PlayerController::Current()) p->TakeDamage({.amount = amount, .attacker = attacker});
}

}  // namespace game::melee_kit
