#pragma once
// A small data-driven UI tween: artist-listed entries drive images, texts, canvas groups and rects
// through position, rotation, scale, colour and alpha along curves, in two phases, once or looped.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

// Which target reference of an entry is used; any other value has no target.
enum class AnimTargetKind : int { None = 0, ImageTarget = 1, TextTarget = 2, CanvasGroupTarget = 4, RectTransformTarget = 8 };
ENGINE_ENUM(AnimTargetKind, None, ImageTarget, TextTarget, CanvasGroupTarget, RectTransformTarget);

// Bits of an entry's animated properties.
struct AnimChannels {
  static constexpr int Position = 1;
  static constexpr int Rotation = 2;
  static constexpr int Scale = 4;
  static constexpr int Color = 8;
  static constexpr int Alpha = 16;
};

class AnimObjectPlayer : public engine::Behaviour {
 public:
  // One animated entry.
  struct AnimObject {
    int phase = 0;  // 1 or 2; any other value never plays
    engine::AnimationCurve curve;  // progress 0..1 to the interpolation factor; an empty curve skips the entry
    float duration = 0.0f;
    float progress = 0.0f;
    float delay = 0.0f;
    float delay_timer = 0.0f;
    bool toggle_active = false;  // shown on reset, hidden when the entry finishes
    AnimTargetKind target_kind = AnimTargetKind::None;
    int channels = 0;  // AnimChannels bits
    engine::Vector3 position_from{0, 0, 0}, position_to{0, 0, 0};
    engine::Vector3 rotation_from{0, 0, 0}, rotation_to{0, 0, 0};
    engine::Vector3 scale_from{1, 1, 1}, scale_to{1, 1, 1};
    engine::Color color_from = engine::Color::white(), color_to = engine::Color::white();
    float alpha_from = 0.0f, alpha_to = 0.0f;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::TMP_Text> text;
    engine::Ref<engine::CanvasGroup> canvas_group;
    engine::Ref<engine::RectTransform> rect_transform;
    bool done = false;

    static const engine::FieldTable<AnimObject> fields;
  };

  std::vector<AnimObject> entries;
  bool cycleStarted = false;
  int firstPhaseFinished = 0;
  int firstPhaseCount = 0;
  int secondPhaseFinished = 0;
  int secondPhaseCount = 0;
  bool firstPhaseRunning = false;
  bool firstPhaseComplete = false;
  bool playing = false;
  bool useUnscaledTime = false;  // keeps playing while the game is paused
  bool loop = false;

  void Start() override;
  void Update() override;

  // Counters and phase flags back to the start of a pass; every entry reset.
  void ResetAll();
  // From the beginning of phase 1.
  void Restart();
  // Frozen at the entries' reset state.
  void ResetAndStop();
  void SetLoop(bool on) { loop = on; }
  std::vector<AnimObject>& GetEntries() { return entries; }
  bool HasChannel(int index, int mask) const;
  void SetTargetActive(int index, bool active);

  static const engine::FieldTable<AnimObjectPlayer> fields;

 private:
  void CountAndReset();
  void ResetEntry(AnimObject& entry);
  void StepPhase(int phase);
  void ApplyColor(AnimObject& entry, float v);
  void ApplyTransform(AnimObject& entry, float v);
  static engine::Ref<engine::GameObject> TargetObject(const AnimObject& entry);
};

}  // namespace game
