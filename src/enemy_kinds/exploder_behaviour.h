#pragma once
// A kind that walks up to the player and, once he stands in its box and in sight, lights a fuse:
// it turns to him while its body glow pulses ever faster, then blasts a box around itself with its
// own attack damage and dies of it. Killed before the fuse ends, it never blasts.
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ExploderBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kGlowFloat = "_Glow";
  static constexpr std::string_view kBlastEffect = "ExploderBlast";
  static constexpr std::string_view kBlastSound = "ExploderBlast";
  static constexpr float kGlowTop = 6.0f;
  static constexpr float kGlowRateAtInit = 6.0f;
  static constexpr float kGlowRateGrowth = 6.0f;  // per second of fuse
  static constexpr int kChasing = 0;
  static constexpr int kFuseBurning = 1;
  static constexpr int kExploded = 2;

  engine::Ref<engine::Transform> attack_box;
  // Its rotation orients the blast and its local scale is the blast's half extents (not halved).
  engine::Ref<engine::Transform> blast_box;
  float fuse_time = 3.0f;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  engine::Ref<engine::AudioSource> fuse_audio;
  CloneList<engine::Ref<engine::AudioClip>> fuse_clips;  // [0] the fuse
  int state = kChasing;
  float fuse_timer = 0;
  std::array<engine::Ref<engine::Collider>, 1> blast_buffer{};
  float glow = 0;  // 0 to 6 on the body material
  bool glow_rising = false;
  float glow_rate = 3.0f;  // per second

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<ExploderBehaviour> fields;

 private:
  void StartFuse(Enemy& enemy);
  void Pulse(Enemy& enemy, float dt);
  void Blast(engine::Ref<Enemy> enemy);
};

}  // namespace game
