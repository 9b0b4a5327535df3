#pragma once
// An enemy that comes in at 30 % of its health and keeps away from the player while it heals 2 %
// of its maximum a second, wandering between the level's free spots that lie more than its flee
// radius from him. Undamaged it passes its maximum after about 35 seconds and hatches: it goes
// without rewards and an enemy of the hatched kind with 1.2 times its maximum health takes its place.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class CocoonBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kHatchedKind = 90;
  static constexpr std::string_view kHatchEffect = "CocoonHatch";
  static constexpr float kStartHealth = 0.3f;  // of the maximum
  static constexpr float kHealRate = 0.02f;    // of the maximum per second
  static constexpr float kRepathSeconds = 5.0f;

  float repathTimer = 0.0f;
  float fleeRadius = 25.0f;
  engine::Vector3 destination{0, 0, 0};  // zero: none yet
  engine::Vector3 previousDestination{0, 0, 0};
  bool reached = false;
  bool healthSet = false;
  engine::Ref<engine::AudioSource> voiceAudio;
  CloneList<engine::Ref<engine::AudioClip>> voiceClips;

  void Init(engine::Ref<Enemy> enemy) override;
  void OnInit(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  // Animation event.
  void PlayVoice();

  static const engine::FieldTable<CocoonBehaviour> fields;
  static const engine::MessageTable<CocoonBehaviour> messages;

 private:
  void Hatch(Enemy& enemy);
};

}  // namespace game
