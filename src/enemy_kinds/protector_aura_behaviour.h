#pragma once
// An enemy that wanders between the level's patrol spots and, every frame, gives every other enemy
// within 15 units half a second of protection: weapon hits on a protected enemy deal 75 %.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class EnemyHitbox;

class ProtectorAuraBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kAuraRadius = 15.0f;
  static constexpr float kProtectSeconds = 0.5f;
  static constexpr int kRememberedSpots = 5;

  static constexpr std::size_t kAuraSlots = 50;
  std::array<engine::Ref<engine::Collider>, kAuraSlots> aura_buffer{};
  // The colliders of the last two overlaps and the hitbox found on each (a collider never gains or
  // loses its hitbox): the overlap lists its colliders in creation order, so each frame finds most
  // of the last frame's in the same order, a few places on at most, and looks up only the new ones.
  std::array<std::array<engine::Ref<engine::Collider>, kAuraSlots>, 2> looked_up{};
  std::array<std::array<engine::Ref<EnemyHitbox>, kAuraSlots>, 2> looked_up_hitboxes{};
  std::array<int, 2> looked_up_count{};
  int looked_up_side = 0;
  // The patrol memory, kept across the pooled enemy's lives.
  std::vector<engine::Vector3> visited_spots;
  engine::Vector3 current_spot{0, 0, 0};
  int visited_count = 0;
  bool buffers_ready = false;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;

  void Start() override { PrepareBuffers(); }
  void Tick(engine::Ref<Enemy> enemy) override;
  void PrepareBuffers();
  // Animation event.
  void PlayVoice();

  static const engine::FieldTable<ProtectorAuraBehaviour> fields;
  static const engine::MessageTable<ProtectorAuraBehaviour> messages;
};

}  // namespace game
