/*
 * A homing shot that wraps sound, targeting and drop collection around the base projectile's
 * steps. Each override also calls WeaponProjectile, except that FindNearestTarget uses the base
 * search only while no target is held. A missing audio source, pool manager or sound player skips
 * just its own effect, so the flight itself goes on.
 */
#include "src/weapon_kinds/seeking_sound_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<SeekingSoundProjectile> SeekingSoundProjectile::fields{
    WeaponProjectile::fields,
    {{"launch_audio", &SeekingSoundProjectile::launch_audio},
     {"launch_clips", &SeekingSoundProjectile::launch_clips},
     {"end_sound", &SeekingSoundProjectile::end_sound}}};
ENGINE_COMPONENT(SeekingSoundProjectile);

void SeekingSoundProjectile::Launch() {
  WeaponProjectile::Launch();
  if (!launch_audio) return;
  // With no clips the source keeps the clip it already has. The upper bound is exclusive: three
  // clips give index 0, 1 or 2.
  if (!launch_clips.empty()) {
    launch_audio->set_clip(launch_clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(launch_clips.size())))]);
  }
  launch_audio->set_pitch(engine::Random::Range(0.9f, 1.1f));
  launch_audio->Play();
}

void SeekingSoundProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  if (PoolManager* pools = GameState::pool_manager.get()) {
    pools->CollectInRadius(transform()->position(), kCollectRadius, false, dt, 3.0f, true);
  }
}

void SeekingSoundProjectile::StopVisual() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(end_sound, 0, 0.4f);
  WeaponProjectile::StopVisual();
}

// A hit collider without an EnemyHitbox leaves target empty, so the base search still runs. When
// the cast hits nothing, a target already held is kept and the base search is skipped.
void SeekingSoundProjectile::FindNearestTarget(bool random_pick, int max_angle) {
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(transform()->position(), kSearchRadius, transform()->forward(), hit, kSearchReach,
                                  EnemyManager::enemy_hit_mask()) &&
      hit.collider) {
    target = hit.collider->GetComponent<EnemyHitbox>();
  }
  if (!target) WeaponProjectile::FindNearestTarget(random_pick, max_angle);
}

}  // namespace game
