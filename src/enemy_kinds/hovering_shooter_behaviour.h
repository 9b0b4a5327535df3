#pragma once
// A hovering body that always yaws to the player, fires an aimed shot on a timer whenever it sees
// him, and keeps a distance band: it chases from afar, holds at a middle distance and backs off to
// a reachable point when he comes too close. It floats four units above the player's ground.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class HoveringShooterBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kShotPool = 0;  // the enemy manager's projectile pool of its shots
  // The navigation area its retreat points lie on.
  static constexpr std::string_view kRetreatArea = "Walkable";
  static constexpr std::string_view kShotSound = "ShooterShot";
  static constexpr float kHoverAbovePlayerGround = 4.0f;
  static constexpr float kHoverRate = 5.0f;  // units per second

  float fire_interval = 2.0f;  // seconds between shots
  float projectile_damage = 10.0f;
  float keep_away_distance = 10.0f;
  engine::Ref<engine::Transform> muzzle;
  float fire_timer = 0;  // time since the last shot while none is loaded
  bool ready = false;    // a shot is loaded and waits for sight
  engine::Ref<engine::Transform> body;  // its own transform: yawed to the player, raised to hover
  // The retreat's probe angles and the bag they are drawn from without repeats.
  ProbeAngles probes;
  int retreat_area_mask = 0;

  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<HoveringShooterBehaviour> fields;

 private:
  void Fire(engine::Ref<Enemy> enemy);
};

}  // namespace game
