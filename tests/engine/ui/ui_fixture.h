#pragma once
// A screen-sized canvas with a raycaster and an event system, and helpers to put widgets on it.
#include <string>

#include "engine/testing/runtime_test.h"
#include "engine/ui/ui.h"

namespace engine::testing {

class UiTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    canvas_ = MakeObject("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<GraphicRaycaster>();
    events_ = MakeWith<EventSystem>("EventSystem");
  }

  Ref<RectTransform> canvas_rect() { return canvas_->transform().As<RectTransform>(); }

  // A centred rect of `size` at `pos` from the parent's centre (the canvas by default).
  Ref<RectTransform> MakeRect(const std::string& name, Vector2 pos, Vector2 size, Ref<Transform> parent = {}) {
    Ref<GameObject> go = MakeObject(name, parent ? parent : canvas_->transform());
    Ref<RectTransform> rt = go->AddComponent<RectTransform>();
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return rt;
  }

  // An Image plus a T at `pos` (screen pixels from the canvas centre).
  template <class T>
  Ref<T> MakeWidget(const std::string& name, Vector2 pos, Vector2 size = {100, 40}, Ref<Transform> parent = {}) {
    Ref<RectTransform> rt = MakeRect(name, pos, size, parent);
    rt->game_object()->AddComponent<Image>();
    return rt->game_object()->AddComponent<T>();
  }

  // Screen point of a widget's centre.
  static Vector2 ScreenOf(Vector2 pos_from_centre) { return Vector2{960 + pos_from_centre.x, 540 + pos_from_centre.y}; }

  Ref<GameObject> canvas_;
  Ref<EventSystem> events_;
  PointerDriver pointer_;
  NavigationDriver nav_;
};

}  // namespace engine::testing
