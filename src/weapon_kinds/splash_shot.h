#pragma once
// A lobbed shot that splashes where it touches an enemy, the floor or a wall: on an enemy a splash
// of its own size and a hit of its weapon, on the floor or a wall the pooled splash effect, with the
// splash sound where it meets something solid. It ends at that first contact, or, having met
// nothing, once it has flown its weapon's reach.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/weapons/pooled_shot.h"

namespace engine {
class Collision;
class GameObject;
}  // namespace engine

namespace game {

class SplashShot : public PooledShot {
 public:
  static constexpr const char* kGroundTag = "Floor";
  static constexpr const char* kWallTag = "Obstacle";

  float size = 0.5f;                        // set in the scene; the enemy's splash is twice this
  std::string splash_effect = "ShotSplash";  // pooled, shown on an enemy
  std::string ground_effect = "ImpactDust";  // pooled, shown on the floor
  std::string splash_sound = "ShotSplash";
  static constexpr float kFallbackLife = 5.0f;  // for a weapon without a shot speed
  float life_left = 0.0f;  // seconds until a shot that met nothing ends

  // Thrown along its forward axis at the weapon's projectile speed.
  void OnLaunched() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<SplashShot> fields;

 private:
  void Splash(engine::Ref<engine::Collider> other, bool collision);
};

}  // namespace game
