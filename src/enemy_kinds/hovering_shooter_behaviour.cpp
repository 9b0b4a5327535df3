/*
 * Steers a flying enemy in three parts each Tick: load the shot, move and turn around the player,
 * then correct the height. The ready flag links the first two: it makes MoveAroundTarget look for
 * the player, and the answer in probes.sees_player lets Fire run. Init must come first, since it
 * sets body and fills the probe angles; without body Tick does nothing.
 */
#include "src/enemy_kinds/hovering_shooter_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<HoveringShooterBehaviour> HoveringShooterBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"fire_interval", &HoveringShooterBehaviour::fire_interval},
     {"projectile_damage", &HoveringShooterBehaviour::projectile_damage},
     {"keep_away_distance", &HoveringShooterBehaviour::keep_away_distance},
     {"muzzle", &HoveringShooterBehaviour::muzzle}}};
ENGINE_COMPONENT(HoveringShooterBehaviour);

void HoveringShooterBehaviour::Init(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  BuildProbeAngles(probes.remaining, probes.angles);
  body = transform();
  retreat_area_mask = melee_kit::AreaMask(kRetreatArea);
  fire_timer = 0;
  ready = false;
  if (!enemy) return;
  enemy->recycle_at_once = true;
  // The body yaws itself; the agent only carries it.
  if (engine::NavMeshAgent* agent = enemy->agent.get()) agent->set_update_rotation(false);
}

void HoveringShooterBehaviour::Tick(engine::Ref<Enemy> enemy) {
  const PlayerController* player = PlayerController::Current();
  if (!enemy || !body || (player != nullptr && player->exit_sequence)) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  const float floor_height = (player != nullptr ? player->reference_height : 0.0f) + kHoverAbovePlayerGround;
  engine::NavMeshHit ground;
  const bool over_mesh = engine::NavMesh::SamplePosition(melee_kit::BodyOf(e).position(), ground, 2.0f, 1);
  if (!ready) {
    // Time counts only while no shot is loaded, so a long wait without sight stores one shot, not
    // several.
    fire_timer += dt;
    if (fire_timer >= fire_interval) {
      ready = true;
      fire_timer = 0;
    }
  }
  // Yaws the body, keeps the band and tells whether the player is in sight (asked only when a shot
  // is ready).
  MoveAroundTarget(enemy, body, retreat_area_mask, keep_away_distance, probes, ready);
  // sees_player may be an old answer when no shot was ready, hence the second test.
  if (probes.sees_player && ready) Fire(enemy);
  // Off the mesh the height is left alone here. Over it the body moves towards the higher of the
  // ground and the hover floor, at most 5 units per second: a 0.02 s frame allows 0.1 unit.
  if (over_mesh) {
    const Vector3 here = body->position();
    body->set_position(Vector3::MoveTowards(here, Vector3{here.x, std::max(ground.position.y, floor_height), here.z},
                                            kHoverRate * dt));
  }
}

void HoveringShooterBehaviour::Fire(engine::Ref<Enemy> enemy) {
  EnemyManager* manager = GameState::enemy_manager.get();
  // The early returns leave ready set, so the shot is tried again on the next Tick with the player
  // in sight.
  if (manager == nullptr || !muzzle) return;
  engine::Ref<EnemyProjectile> shot = manager->GetPooledProjectile(kShotPool);
  if (!shot) return;
  const Vector3 aim = (melee_kit::PlayerPosition() + Vector3{0, 0.5f, 0} - muzzle->position()).normalized();
  engine::Transform& t = *shot->transform();
  t.set_position(muzzle->position());
  t.set_rotation(engine::Quaternion::LookRotation(aim));
  shot->damage = projectile_damage;
  shot->SetOwner(enemy);
  shot->breaks_on_environment = true;
  ready = false;
  // Called last, when place, aim, damage and owner are already set for the shot's start.
  shot->OnEnable();
  melee_kit::PlayNamed(kShotSound);
}

}  // namespace game
