#pragma once
// Presentation components of props and showcase scenes, with no game rules: a fog preset, a bobbing
// prop, an effect streamer, an animator showcase on the number keys, a sound played on the frame
// after its request, an editor arc gizmo and an object switch.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

// Scene events hand a switch as the int 0 or 1.
namespace engine::detail {
template <>
struct MessageArgConverter<bool> {
  static bool From(const MessageArg& arg, bool& out, std::string& error) {
    int value = 0;
    if (!MessageArgAs(arg, value, error)) return false;
    out = value != 0;
    return true;
  }
};
}  // namespace engine::detail

namespace game {

// A fog look a level script applies to the render settings.
struct FogPreset {
  engine::Color fog_color{0, 0, 0, 1};
  float fog_density = 0.0f;

  void Apply() const;

  static const engine::FieldTable<FogPreset> fields;
};

class Bobber : public engine::Behaviour {
 public:
  float speed = 1.0f;
  float amplitude = 0.5f;
  engine::Vector3 base_position{0, 0, 0};  // taken at start
  float phase = 0.0f;

  void Start() override { base_position = transform()->position(); }
  void Update() override;

  static const engine::FieldTable<Bobber> fields;
};

// Spawns its pooled effect every interval and streams the latest one along the world z axis.
class EffectStreamer : public engine::Behaviour {
 public:
  static constexpr std::string_view kDefaultEffect = "Streamer";

  float interval = 3.0f;
  float stream_speed = 100.0f;
  std::string effect_name{kDefaultEffect};
  float timer = 0.0f;
  engine::Ref<engine::GameObject> last_spawned;

  void Update() override;

  static const engine::FieldTable<EffectStreamer> fields;
};

// A showcase of two animators on the number keys 1 to 4. The keys 1 and 2 also select weapon
// groups, so the driver acts only while the developer panel is in the scene (a developer build).
class AnimatorKeyDriver : public engine::Behaviour {
 public:
  static constexpr std::string_view kTriggerA = "ShowcaseA";
  static constexpr std::string_view kTriggerB = "ShowcaseB";
  static constexpr std::string_view kTriggerC = "ShowcaseC";
  static constexpr std::string_view kFloatP = "ShowcaseBlend";
  static constexpr float kBlendValue = 2.0f;

  engine::Ref<engine::Animator> animator_a;
  engine::Ref<engine::Animator> animator_b;
  std::vector<engine::Ref<engine::GameObject>> props;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<AnimatorKeyDriver> fields;

 private:
  void SetPropsActive(bool active);
};

class DeferredSound : public engine::Behaviour {
 public:
  std::string sound_name;
  bool pending = false;

  // An editor-wired event: the sound plays on the next frame.
  void Request() { pending = true; }
  void Update() override;

  static const engine::FieldTable<DeferredSound> fields;
  static inline const engine::MessageTable<DeferredSound> messages{{"Request", &DeferredSound::Request}};
};

// Draws, in the editor only, the arc between the linked object's two offset points; nothing in a
// built game.
class ArcGizmo : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> linked;
  engine::Vector3 offset_a{0, 0, 0};
  engine::Vector3 offset_b{0, 0, 0};

  static const engine::FieldTable<ArcGizmo> fields;
};

class ObjectToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;

  // An editor-wired event.
  void SetTargetActive(bool on) {
    if (target) target->SetActive(on);
  }

  static const engine::FieldTable<ObjectToggle> fields;
  static inline const engine::MessageTable<ObjectToggle> messages{{"SetTargetActive", &ObjectToggle::SetTargetActive}};
};

}  // namespace game
