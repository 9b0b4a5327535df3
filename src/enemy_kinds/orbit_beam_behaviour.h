#pragma once
// A large enemy that does not walk: it glides along a five-petal rose around one of the level's
// orbit points, drives a hazard spawner while it orbits, and from time to time jumps to a fixed
// point of the level and fires three beam sweeps between pairs of level points; a beam hurts the
// player when its hit point lies within 4 units of him. While it lives the arena spawner draws no
// second one.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/hazard_spawner_behaviour.h"

namespace game {

class OrbitBeamBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kKind = 51;
  static constexpr std::string_view kSweepClip = "Sweep";
  static constexpr std::string_view kBeamBool = "Beam";
  static constexpr std::string_view kBeamColour = "_Color";
  static constexpr std::string_view kOrbitSound = "OrbitLoop";
  static constexpr std::string_view kHazardSound = "OrbitHazard";
  static constexpr std::string_view kRelocateSound = "OrbitRelocate";
  static constexpr std::string_view kBeamSound = "OrbitBeam";
  static constexpr float kFastOrbitSpeed = 10.0f;  // in game-mode kind 15
  static constexpr int kFastOrbitMode = 15;
  static constexpr float kBeamReach = 100.0f;
  static constexpr float kBeamWidth = 1.2f;
  static constexpr float kHurtRadiusSq = 16.0f;  // the hit point within 4 units of the player
  static constexpr float kShrinkRate = 3.5f;
  static constexpr int kOrbiting = 0;
  static constexpr int kRelocating = 1;
  static constexpr int kAwaitingSweeps = 2;
  static constexpr int kSweepA = 3;
  static constexpr int kSweepC = 5;
  static constexpr int kAwaitingResume = 7;

  HazardSpawnerBehaviour hazard_spawner;
  float orbit_speed = 3.0f;  // degrees of the curve's parameter per second
  int spawner_level = 0;
  float spawner_interval = 0;
  float beam_interval = 0;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Renderer> beam_root;  // the beam quad; its children carry the beam's particles
  engine::Ref<engine::ParticleSystem> charge_effect;
  engine::Ref<engine::ParticleSystem> end_effect;  // at the beam's end; its first child goes with it
  engine::Ref<engine::GameObject> emitter;
  engine::Ref<engine::Transform> keep_parent;  // holds the beam once the enemy is dead
  float orbit_radius = 220.0f;
  float beam_damage = 40.0f;  // per second, before the kind's scaling
  engine::Ref<engine::Material> beam_material;
  std::vector<engine::Ref<engine::ParticleSystem>> beam_particles;
  std::vector<engine::Ref<engine::ParticleSystem>> charge_particles;
  float orbit_angle = 0;  // the curve's parameter, degrees
  engine::Vector3 orbit_centre{0, 0, 0};
  float sweep_length = 4.0f;  // the sweep clip's length
  bool hazard_running = false;
  bool in_zone = false;
  float spawner_timer = 0;
  float beam_timer = 0;
  float sweep_timer = 0;
  bool dying = false;
  int spawner_steps = 0;
  int state = kOrbiting;

  void Update() override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void StartSweeps();
  void StartCharge();
  void ResumeOrbit();
  // The rose curve's point at the parameter (degrees) around the centre.
  engine::Vector3 RosePoint(float degrees) const;
  void PickOrbitCentre();
  void ShrinkBeam(float dt);
  void StopChargeParticles();
  // Places the quad between start and end at their midpoint and the end effect at end.
  void DrawBeam(engine::Vector3 start, engine::Vector3 end, engine::Color colour, float width,
                engine::Transform& beam, engine::Material* material);

  static const engine::FieldTable<OrbitBeamBehaviour> fields;
  static const engine::MessageTable<OrbitBeamBehaviour> messages;

 private:
  void Orbit(Enemy& enemy, float dt);
  void Relocate(Enemy& enemy);
  void Sweep(Enemy& enemy, float dt);
  void ShowEnd(bool on);
};

}  // namespace game
