#include "src/weapon_kinds/splash_shot.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<SplashShot> SplashShot::fields{PooledShot::fields,
                                                         {{"size", &SplashShot::size},
                                                          {"splash_effect", &SplashShot::splash_effect},
                                                          {"ground_effect", &SplashShot::ground_effect},
                                                          {"splash_sound", &SplashShot::splash_sound}}};
ENGINE_COMPONENT(SplashShot);

void SplashShot::OnLaunched() {
  // The weapon's reach at its shot speed: a shot sent over the walls or at the sky comes back to
  // the pool instead of falling for ever while each later shot makes a new one.
  const float speed = owner ? owner->GetProjectileValueA() : 0.0f;
  life_left = speed > 0 ? owner->GetProjectileValueB() / speed : kFallbackLife;
  engine::Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>();
  if (!body || body->is_kinematic() || !owner) return;
  body->set_angular_velocity(engine::Vector3::zero());
  body->set_velocity(transform()->forward() * owner->GetProjectileValueA());
}

void SplashShot::OnCollisionEnter(const engine::Collision& collision) { Splash(collision.collider(), true); }

void SplashShot::Update() {
  life_left -= engine::Time::delta_time();
  if (life_left <= 0) EndShot();
}

// The shot's own collider is a trigger, so something solid (the floor, a wall) reaches it by this
// message alone: that meeting is its collision.
void SplashShot::OnTriggerEnter(engine::Ref<engine::Collider> other) { Splash(other, other && !other->is_trigger()); }

void SplashShot::Splash(engine::Ref<engine::Collider> other, bool collision) {
  if (!other) return;
  const std::string& tag = other->game_object()->tag();
  const bool enemy = IsEnemyTag(tag);
  if (!enemy && tag != kGroundTag && tag != kWallTag) return;
  const engine::Vector3 at = transform()->position();
  PooledSpawner::SpawnAt(enemy ? splash_effect : ground_effect, at, {}, enemy ? size * 2.0f : 1.0f);
  if (collision && GameState::sound_player) GameState::sound_player->PlaySound(splash_sound, 0, 1.0f);
  if (engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>()) StrikeHitbox(*hitbox);
  EndShot();
}

}  // namespace game
