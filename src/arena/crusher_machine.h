#pragma once
// A weight the player raises and drops from a console: aimed at (the camera ray must meet the
// console's aim target within 8 units) with interact held, it rises with a bounce, and the next
// operation drops it onto its crush box, killing every ordinary enemy there each frame of the fall.
// A boss under it throws it back up: it waits above the boss and drops again once the box is
// clear. Each operation starts the cooldown the console's marker shows.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "src/arena/console_marker.h"

namespace game {

class CrusherMachine : public engine::Behaviour {
 public:
  enum State : int {
    kDown = 0,        // resting on the crush point, ready to raise
    kRaising = 1,
    kUp = 2,          // resting on the raised point, ready to drop
    kDropping = 3,
    kRebounding = 4,  // thrown back up by a boss
    kWaiting = 5,     // held above a boss until it leaves the box
  };
  static constexpr int kPromptRaise = 4;  // typed prompts of the HUD
  static constexpr int kPromptDrop = 5;
  static constexpr float kReach = 8.0f;
  // The rebound starts at the first bounce of the easing curve.
  static constexpr float kReboundStart = 1.0f / 2.75f;
  static constexpr int kCrushBuffer = 64;

  engine::Ref<engine::Transform> crush_point;
  engine::Ref<engine::Transform> raised_point;
  engine::Ref<engine::Transform> weight;
  engine::Ref<engine::Transform> crush_zone;  // centre = position, half-extents = local scale / 2
  engine::Ref<engine::Component> landed_object;  // shown while the weight rests down
  engine::Ref<engine::Transform> aim_target;
  float cooldown = 0;
  engine::Ref<engine::GameObject> marker_prefab;
  engine::Ref<engine::Transform> console;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioClip> raise_clip;
  engine::Ref<engine::AudioClip> drop_clip;
  int state = kDown;
  engine::Vector3 contact_point{0, 0, 0};
  engine::Vector3 drop_start{0, 0, 0};
  float t = 0;
  float cooldown_timer = 0;
  ConsoleMarker marker;
  static inline int uses_total = 0;  // operations in the session (the runner's summary)

  void Start() override;
  void Update() override;
  // Tests the crush box: true at once for a boss in it; otherwise, with kill set, kills the
  // ordinary enemies there and reports false.
  bool CheckCrushZone(bool kill);

  static const engine::FieldTable<CrusherMachine> fields;

 private:
  void Operate(State next, const engine::Ref<engine::AudioClip>& clip);
  void Land();
  // Advances t by the frame time and places the weight along the bounce from `from` to `to`; true
  // on the frame t reaches 1.
  bool Move(engine::Vector3 from, engine::Vector3 to);

  std::array<engine::Ref<engine::Collider>, kCrushBuffer> overlap_{};
};

}  // namespace game
