#pragma once
// The sticky bomb weapon's bomb: thrown along the view, it sticks to the first enemy it touches
// and explodes when its fuse runs out, when its weapon fires again, or when the enemy carrying it
// goes away. Its explosion damages every enemy within the weapon's area and may split it into
// bomblets. It lives in its weapon's pool.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class ClusterBomblet;
class StickyBombWeapon;

class StickyBomb : public engine::Behaviour {
 public:
  static constexpr const char* kBlastEffect = "StickyBombBlast";
  static constexpr const char* kBlastSound = "StickyBombExplode";

  bool launched = false;
  float fuse_timer = 0.0f;
  float damage = 0.0f;
  engine::Ref<StickyBombWeapon> owner;
  float damage_scale = 1.0f;
  engine::Ref<engine::Rigidbody> body;  // set in the scene
  bool exploded = false;
  bool stuck = false;

  void Start() override { Launch(); }
  void OnEnable() override { Relaunch(); }
  // A bomb that goes inactive while stuck lost its host: it goes off there.
  void OnDisable() override { DetonateIfStuck(); }
  void Update() override { TickFuse(); }
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override { StickTo(other); }

  void Launch();
  // A pooled bomb thrown again: free of its former host, with a fresh fuse.
  void Relaunch();
  void TickFuse();
  void StickTo(engine::Ref<engine::Collider> other);
  void DetonateIfStuck();
  // Deals factor x the weapon's damage to every enemy in its area and goes back to the pool.
  void Explode(float factor);
  // The bomblets of the split, into `split` (its old entries dropped).
  void Split(std::vector<engine::Ref<ClusterBomblet>>& split);

  static const engine::FieldTable<StickyBomb> fields;

 private:
  void Throw();
};

// A bomblet of a split: it scatters at a random yaw and explodes when its time runs out or when it
// touches an object of one of its trigger tags.
class ClusterBomblet : public engine::Behaviour {
 public:
  float lifetime = 0.0f;
  int slot_index = 0;
  float launch_speed = 0.0f;  // set in the scene
  float radius = 0.0f;
  float damage = 0.0f;
  engine::Ref<StickyBombWeapon> owner;
  engine::Ref<engine::Rigidbody> body;  // set in the scene
  std::vector<std::string> trigger_tags;  // set in the scene
  bool launched = false;

  void Start() override { Launch(); }
  void OnEnable() override { Relaunch(); }
  void Update() override { TickLifetime(); }
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override { OnContact(other); }

  void Launch();
  void Relaunch();
  void TickLifetime();
  void OnContact(engine::Ref<engine::Collider> other);
  void Explode();

  static const engine::FieldTable<ClusterBomblet> fields;

 private:
  void Scatter();
};

}  // namespace game
