#pragma once
// A panel that slides in from its place after a delay, holds, and slides back.
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SlideInPanel : public engine::Behaviour {
 public:
  bool playOnStart = true;
  float startDelay = 5.0f;
  float slideDuration = 2.5f;
  float easePower = 2.0f;
  float holdTime = 5.0f;
  float slideDistance = 350.0f;  // to the left
  engine::Ref<engine::RectTransform> panel;

  void Start() override;

  static const engine::FieldTable<SlideInPanel> fields;

 private:
  engine::Coroutine Slide();
  // The slide's eased share at time t of the slide.
  float Eased(float t) const;
  // The panel at share e of the way from where it is shown to where it slides.
  void Place(engine::Vector2 shown, engine::Vector2 moved, float e);
};

}  // namespace game
