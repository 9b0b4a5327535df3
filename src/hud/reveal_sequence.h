#pragma once
// A small player of UI animations set up in the editor: each entry names one target (an image, a
// text, a canvas group or a plain transform), the properties to animate with their end values and
// curves, a speed per direction and three events per direction. Playing an entry forward captures
// the target's values (or fixed start values) and blends towards the end values as the progress
// runs from 0 to 1; playing it backward runs the same progress back to 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

class RevealSequence : public engine::Behaviour {
 public:
  // Target kinds; any other value animates transform_target.
  static constexpr int kImage = 1;
  static constexpr int kText = 2;
  static constexpr int kCanvasGroup = 4;
  // Property flags; the exact value kScroll scrolls the image's texture instead.
  static constexpr int kPosition = 1;
  static constexpr int kRotation = 2;
  static constexpr int kScale = 4;
  static constexpr int kColor = 8;
  static constexpr int kAlpha = 16;
  static constexpr int kScroll = 32;

  struct AnimObject {
    std::string name;
    bool unscaled_time = false;
    float forward_speed = 1.0f;   // progress per second
    float backward_speed = 1.0f;  // also the scroll mode's vertical speed
    int target_kind = 0;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Material> scroll_material;
    engine::Ref<engine::Graphic> text_target;
    engine::Ref<engine::CanvasGroup> canvas_group;
    engine::Ref<engine::Transform> transform_target;
    int flags = 0;
    bool use_fixed_position = false;
    engine::Vector3 fixed_position{0, 0, 0};
    engine::Vector3 target_position{0, 0, 0};  // local
    engine::AnimationCurve position_curve;
    bool use_fixed_rotation = false;
    engine::Quaternion fixed_rotation = engine::Quaternion::identity();
    engine::Quaternion target_rotation = engine::Quaternion::identity();  // world
    engine::AnimationCurve rotation_curve;
    bool use_fixed_scale = false;
    engine::Vector3 fixed_scale{1, 1, 1};
    engine::Vector3 target_scale{1, 1, 1};  // local
    engine::AnimationCurve scale_curve;
    bool use_fixed_color = false;
    engine::Color fixed_color = engine::Color::white();
    engine::Color target_color = engine::Color::white();
    engine::AnimationCurve color_curve;
    bool use_fixed_alpha = false;
    float fixed_alpha = 1.0f;
    float target_alpha = 1.0f;
    engine::AnimationCurve alpha_curve;
    bool forward_events = false;
    engine::Event<> on_forward_start;
    engine::Event<> on_forward_half;  // progress passes 0.5 upward
    engine::Event<> on_forward_end;
    bool backward_events = false;
    engine::Event<> on_backward_start;
    engine::Event<> on_backward_half;  // progress passes 0.5 downward
    engine::Event<> on_backward_end;
    // Captured by the last forward preparation.
    engine::Vector3 start_position{0, 0, 0};
    engine::Quaternion start_rotation = engine::Quaternion::identity();
    engine::Vector3 start_scale{1, 1, 1};
    engine::Color start_color = engine::Color::white();
    float start_alpha = 1.0f;

    static const engine::FieldTable<AnimObject> fields;
  };

  bool playOnStartA = false;  // read at enable
  bool playOnStartB = false;  // read at start
  int startIndex = 0;
  bool playAll = false;  // every entry plays together
  std::vector<AnimObject> entries;
  int currentIndex = 0;
  float progress = 0.0f;  // shared by all entries
  bool reverse = false;
  bool playing = false;
  AnimObject current;  // the working copy every step reads

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Plays entry index forward (with playAll, every entry).
  void ShowEntry(int index);
  // The first entry of that name becomes currentIndex (kept when none has it), then as ShowEntry.
  void ShowEntryByName(const std::string& name);
  void PlayAll();
  // Plays an entry backward from its last forward preparation's start values.
  void ReverseEntry(int index);
  void ReverseEntryByName(const std::string& name);
  // Backward while the progress is above 0, else forward.
  void ToggleEntry(int index);
  // ShowEntry only while the player's input plays a gamepad scheme.
  void ShowEntryOnGamepad(int index);
  // Captures the start values of entry currentIndex and makes it current.
  void PrepareEntry();
  // One step in the current direction.
  void Advance(float dt);
  // One step in a fixed direction, with that direction's half and end events; neither clears
  // playing nor scrolls.
  void StepForward(float dt);
  void StepBackward(float dt);
  void ApplyTransform(float t);
  void ApplyColor(float t);
  void SetActiveWhenReversed(engine::Ref<engine::GameObject> target);
  bool HasFlags(int bits) const { return (bits & current.flags) != 0; }

  static const engine::FieldTable<RevealSequence> fields;
  static const engine::MessageTable<RevealSequence> messages;

 private:
  // The current entry's target transform and graphic (see the target kinds).
  engine::Ref<engine::Transform> TargetTransform() const;
  engine::Ref<engine::Graphic> TargetGraphic() const;
  // Moves the progress one step forward or backward, draws it and fires that direction's events;
  // true when the step reached the end.
  bool StepDirection(float dt, bool backward);
  void StartForward(int index);
  int IndexOfName(std::string_view name) const;
  void SetActiveWhenReversedMessage(engine::Ref<engine::Object> target);
};

}  // namespace game
