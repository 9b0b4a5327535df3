#pragma once
// The pop-in of a group of UI parts (a level-up box): setting `playing` runs every entry's fade and
// scale over its own duration, on unscaled time; when all are done the group stops. Resetting puts
// every entry back to its start, hidden.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/graphic.h"

namespace game {

// One part of the pop: its graphics fade in with the entry's timer and its target follows the
// group's scale curves.
struct PopEntry {
  engine::Ref<engine::Graphic> graphicA;  // its object is shown as the entry plays, unless keepHidden
  bool fadeAllImages = false;             // every active image below the group fades with it
  engine::Ref<engine::Transform> scaleTarget;
  engine::Ref<engine::Graphic> graphicB;
  bool fadeAllTexts = false;  // every active text below the group fades with it
  float duration = 1.0f;
  bool done = false;
  bool keepHidden = false;
  float timer = 0.0f;
  static const engine::FieldTable<PopEntry> fields;
};

class PopToggleGroup : public engine::Behaviour {
 public:
  // A frame longer than this is a hitch: the pop does not jump over it.
  static constexpr float kLongestStep = 1.0f;

  bool playing = false;
  float speed = 1.0f;
  engine::AnimationCurve scaleCurveX;
  engine::AnimationCurve scaleCurveY;
  engine::AnimationCurve scaleCurveZ;
  engine::Ref<engine::GameObject> hideOnReset;
  int finishedCount = 0;
  std::vector<PopEntry> entries;

  void Update() override;
  // Every entry back to its start: clear, unscaled, not done; `playing` stays as it is.
  void ResetAll();

  static const engine::FieldTable<PopToggleGroup> fields;

 private:
  // One pop step of dt unscaled seconds.
  void Step(float dt);
  void FadeBelow(bool images, bool texts, float alpha);
  engine::Vector3 CurveScale(float p) const;
};

}  // namespace game
