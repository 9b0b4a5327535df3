/*
 * Adds a straight dash and a slam to ChargerBehaviour. OnChargeStart fixes the direction,
 * OnChargeStep moves the agent along it while the player is still ahead, and OnImpact shows the
 * attack object and sets impactDone, which ends the movement. The launcher variant does the same
 * slam and then sends out a pooled projectile.
 */
#include "src/enemy_kinds/charge_slam_behaviour.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<ChargeSlamBehaviour> ChargeSlamBehaviour::fields{
    ChargerBehaviour::fields,
    {{"chargeSound", &ChargeSlamBehaviour::chargeSound},
     {"impactSound", &ChargeSlamBehaviour::impactSound},
     {"voiceSource", &ChargeSlamBehaviour::voiceSource},
     {"voiceClips", &ChargeSlamBehaviour::voiceClips}}};
const engine::MessageTable<ChargeSlamBehaviour> ChargeSlamBehaviour::messages{
    ChargerBehaviour::messages,
    {{"OnImpact", &ChargeSlamBehaviour::OnImpact}, {"PlayVoice", &ChargeSlamBehaviour::PlayVoice}}};
ENGINE_COMPONENT(ChargeSlamBehaviour);

const engine::FieldTable<ChargeSlamLauncherBehaviour> ChargeSlamLauncherBehaviour::fields{
    ChargeSlamBehaviour::fields, {{"projectileSpawnPoint", &ChargeSlamLauncherBehaviour::projectileSpawnPoint}}};
ENGINE_COMPONENT(ChargeSlamLauncherBehaviour);

namespace {

// Height is dropped before normalising, so a player on higher ground does not tilt or slow the
// dash: an offset of 3, 5, 4 gives 0.6, 0, 0.8.
Vector3 FlatDirection(Vector3 from, Vector3 to) { return Vector3{to.x - from.x, 0, to.z - from.z}.normalized(); }

void PlaySource(const Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

}  // namespace

void ChargeSlamBehaviour::Init(Ref<Enemy> enemy) {
  ChargerBehaviour::Init(enemy);
  impactDone = false;
}

void ChargeSlamBehaviour::OnChargeStart() {
  chargeDirection = FlatDirection(selfPosition, playerPosition);
  // Left set from the last slam, this would keep OnChargeStep from moving at all in the next
  // charge.
  impactDone = false;
  PlaySource(chargeSound);
}

void ChargeSlamBehaviour::OnChargeStep(float dt) {
  if (!owner) return;
  Enemy& e = *owner;
  // The current positions, not those of the charge's start: once past the player it stops.
  const Vector3 to_player = FlatDirection(melee_kit::BodyOf(e).position(), melee_kit::PlayerPosition());
  // The dot product turns negative once the player lies behind: charging along 1, 0, 0 with him in
  // direction -1, 0, 0 gives -1, and the dash halts.
  if (Vector3::Dot(to_player, chargeDirection) <= 0 || impactDone) return;
  if (e.agent) e.agent->Move(chargeDirection * kChargeSpeed * dt);
}

void ChargeSlamBehaviour::OnImpact() {
  if (attackObject) attackObject->SetActive(true);
  // A skipped effect still lands the slam.
  if (const Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(std::string(kSlamEffect), selfPosition)) {
    effect->transform()->set_local_scale({2, 2, 2});
  }
  impactDone = true;
  PlaySource(impactSound);
}

void ChargeSlamBehaviour::PlayVoice() {
  // An empty list leaves no valid index to draw, so it must be ruled out first.
  if (!voiceSource || voiceClips.empty()) return;
  voiceSource->set_clip(voiceClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(voiceClips.size())))]);
  voiceSource->set_pitch(engine::Random::Range(0.9f, 1.1f));
  voiceSource->Play();
}

void ChargeSlamLauncherBehaviour::Init(Ref<Enemy> enemy) { ChargerBehaviour::Init(enemy); }

void ChargeSlamLauncherBehaviour::OnImpact() {
  // The slam comes first, so it lands even when there is no manager, owner or pooled projectile.
  ChargeSlamBehaviour::OnImpact();
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr || !owner) return;
  const Ref<EnemyProjectile> wave = manager->GetPooledProjectile(kProjectilePool);
  if (!wave) return;
  wave->transform()->set_position(projectileSpawnPoint ? projectileSpawnPoint->position() : selfPosition);
  wave->SetOwner(owner);
  wave->damage = owner->GetAttackDamage(0.0f);
  // Called last, so that it already sees the new position, owner and damage.
  wave->OnEnable();
}

}  // namespace game
