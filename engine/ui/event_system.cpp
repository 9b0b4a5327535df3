#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scratch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace ui_detail {
namespace {

// Delivers one event to every active, enabled handler of interface I on the object, in component order.
template <class I, class F>
bool Execute(const Ref<GameObject>& object, const char* message, F&& f) {
  if (!object) return false;
  // The components at the start (a handler may add or remove some), in a list kept for its storage.
  static detail::Scratch<std::vector<Ref<Component>>> lists;
  const detail::Scratch<std::vector<Ref<Component>>>::Lease lease(lists);
  std::vector<Ref<Component>>& components = *lease;
  components.clear();
  for (Component* c : detail::ComponentsOf(*object)) components.push_back(Ref<Component>(c));
  bool handled = false;
  for (const Ref<Component>& c : components) {
    auto* b = detail::ComponentAs<Behaviour>(c.get());
    if (b == nullptr || !b->is_active_and_enabled()) continue;
    if (auto* h = detail::ComponentAs<I>(b)) {
      handled = true;
      detail::Deliver(message, [&] { f(*h); });
    }
  }
  return handled;
}

template <class I>
bool HasHandler(const GameObject& object) {
  for (Component* c : detail::ComponentsOf(object)) {
    auto* b = detail::ComponentAs<Behaviour>(c);
    if (b != nullptr && b->is_active_and_enabled() && detail::MatchComponent<I>(b)) return true;
  }
  return false;
}

// The nearest object at or above `object` with a handler of I: where events bubble to.
template <class I>
Ref<GameObject> GetEventHandler(const Ref<GameObject>& object) {
  if (!object) return {};
  for (Ref<Transform> t = object->transform(); t; t = t->parent()) {
    if (HasHandler<I>(*t->game_object())) return t->game_object();
  }
  return {};
}

int SiblingIndex(const Transform& t) {
  Ref<Transform> p = t.parent();
  if (!p) return 0;
  for (int i = 0; i < p->child_count(); ++i) {
    if (p->GetChild(i).get() == &t) return i;
  }
  return 0;
}

// Sibling indices from the scene root down: a later sibling, or a child, draws on top.
void DrawPath(const Transform& t, std::vector<int>& path) {
  path.clear();
  for (Ref<Transform> c = Ref<Transform>(const_cast<Transform*>(&t)); c; c = c->parent()) path.push_back(SiblingIndex(*c));
  std::reverse(path.begin(), path.end());
}

int RootCanvasIndex(Canvas* canvas) {
  Canvas* root = canvas;
  for (Canvas* c = canvas; c != nullptr;) {
    root = c;
    Ref<Transform> p = c->transform()->parent();
    c = p ? CanvasOf(*p->game_object()) : nullptr;
  }
  const auto& list = State().canvases;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == root) return static_cast<int>(i);
  }
  return -1;
}

Ref<EventSystem> CurrentSystem() { return EventSystem::current(); }

PointerEventData MakePointerData(InputButton button) {
  PointerState& p = State().pointer;
  PointerEventData e;
  e.position = p.position;
  e.button = button;
  e.dragging = p.buttons[static_cast<int>(button)].dragging;
  return e;
}

// The nearest active, enabled selectable at or above the object: it takes pointer down and up.
Ref<Selectable> SelectableAbove(const Ref<GameObject>& object) {
  if (!object) return {};
  for (Ref<Transform> t = object->transform(); t; t = t->parent()) {
    for (Component* c : detail::ComponentsOf(*t->game_object())) {
      auto* s = detail::ComponentAs<Selectable>(c);
      if (s != nullptr && s->is_active_and_enabled()) return Ref<Selectable>(s);
    }
  }
  return {};
}

void UpdateHover(const Ref<GameObject>& target, PointerEventData& e) {
  PointerState& p = State().pointer;
  // Still over the same object (the chain's first entry): nothing enters or leaves.
  if (!p.hovered.empty() && target && p.hovered.front() == target) return;
  // The new chain and the old one in lists kept for their storage (the pointer crosses the HUD's
  // objects all run long).
  struct Chains {
    std::vector<Ref<GameObject>> chain, old;
  };
  static detail::Scratch<Chains> scratch;
  const detail::Scratch<Chains>::Lease chains(scratch);
  std::vector<Ref<GameObject>>& chain = chains->chain;
  std::vector<Ref<GameObject>>& old = chains->old;
  chain.clear();
  if (target) {
    for (Ref<Transform> t = target->transform(); t; t = t->parent()) chain.push_back(t->game_object());
  }
  if (!p.hovered.empty() && !chain.empty() && p.hovered.front() == chain.front()) return;
  auto in = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& g) {
    return std::find(list.begin(), list.end(), g) != list.end();
  };
  old.swap(p.hovered);
  p.hovered.assign(chain.begin(), chain.end());
  // Objects left behind get exit, nearest first; the shared parents get nothing.
  for (const Ref<GameObject>& g : old) {
    if (in(chain, g)) break;
    Execute<IPointerExitHandler>(g, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (const Ref<GameObject>& g : chain) {
    if (in(old, g)) break;
    Execute<IPointerEnterHandler>(g, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

}  // namespace

Ref<GameObject> RaycastTop(Vector2 screen_point) {
  Purge(State().graphics);
  Purge(State().canvases);
  // The topmost hit so far: the first of the highest in (sorting order, root canvas, draw path).
  struct Hit {
    Graphic* graphic = nullptr;
    int order = 0;
    int root = 0;
  };
  Hit top;
  // Draw paths of the top hit and of the one being compared, kept for their storage.
  static std::vector<int> top_path, path;
  // Nothing in the loop adds or removes graphics: the point test only brings rects in line.
  for (const Ref<Graphic>& ref : State().graphics) {
    Graphic* g = ref.get();
    if (g == nullptr || !g->is_active_and_enabled() || !g->raycast_target()) continue;
    // The point test first: it rules out nearly every graphic, and the canvas and group tests
    // below walk the parents.
    Transform* t = g->game_object_ptr()->transform_ptr();
    if (!t->is_rect_transform()) continue;
    Ref<RectTransform> rt(static_cast<RectTransform*>(t));
    if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screen_point)) continue;
    GameObject& go = *g->game_object_ptr();
    Canvas* canvas = CanvasOf(go);
    if (canvas == nullptr || !canvas->is_active_and_enabled()) continue;
    Ref<GraphicRaycaster> raycaster = canvas->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->is_active_and_enabled()) continue;
    if (!GroupsAllowRaycasts(go) || !MasksAllowPoint(go, screen_point)) continue;
    const Hit hit{g, SortingOrderOf(*canvas), RootCanvasIndex(canvas)};
    DrawPath(*rt, path);
    const bool above = top.graphic == nullptr || top.order < hit.order ||
                       (top.order == hit.order && (top.root < hit.root || (top.root == hit.root && top_path < path)));
    if (above) {
      top = hit;
      top_path.swap(path);
    }
  }
  return top.graphic != nullptr ? top.graphic->game_object() : Ref<GameObject>();
}

void PointerMove(Vector2 screen_point) {
  PointerState& p = State().pointer;
  Vector2 delta = p.has_position ? screen_point - p.position : Vector2{0, 0};
  p.position = screen_point;
  p.has_position = true;
  PointerEventData e = MakePointerData(InputButton::Left);
  e.delta = delta;
  UpdateHover(RaycastTop(screen_point), e);
  for (int b = 0; b < 3; ++b) {
    ButtonState& s = p.buttons[b];
    if (!s.down || !s.drag) continue;
    PointerEventData d = MakePointerData(static_cast<InputButton>(b));
    d.delta = delta;
    if (!s.dragging && Vector2::Distance(s.press_position, screen_point) >= kDragThreshold) {
      s.dragging = true;
      d.dragging = true;
      Execute<IBeginDragHandler>(s.drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    if (s.dragging) Execute<IDragHandler>(s.drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void PointerButton(InputButton button, bool down) {
  PointerState& p = State().pointer;
  ButtonState& s = p.buttons[static_cast<int>(button)];
  if (s.down == down) return;
  Ref<GameObject> over = RaycastTop(p.position);
  PointerEventData e = MakePointerData(button);
  if (down) {
    s = ButtonState{};
    s.down = true;
    s.press_position = p.position;
    // Pressing outside the current selection drops it; a selectable pressed selects itself.
    Ref<EventSystem> es = CurrentSystem();
    if (es && GetEventHandler<ISelectHandler>(over) != es->current_selected_game_object()) {
      es->SetSelectedGameObject({});
    }
    Ref<Selectable> pressed = SelectableAbove(over);
    s.click = GetEventHandler<IPointerClickHandler>(over);
    s.drag = GetEventHandler<IDragHandler>(over);
    if (pressed) {
      s.press = pressed->game_object();
      detail::Deliver("OnPointerDown", [&] { SelectableAccess::PointerDown(*pressed, e); });
    } else {
      s.press = s.click;
    }
    return;
  }
  ButtonState was = s;
  s = ButtonState{};
  e.dragging = was.dragging;
  if (Ref<Selectable> pressed = SelectableAbove(was.press); pressed && pressed->game_object() == was.press) {
    detail::Deliver("OnPointerUp", [&] { SelectableAccess::PointerUp(*pressed, e); });
  }
  Ref<GameObject> click_now = GetEventHandler<IPointerClickHandler>(over);
  if (click_now && was.press == click_now) {
    Execute<IPointerClickHandler>(click_now, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (was.dragging && was.drag) {
    Execute<IEndDragHandler>(was.drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
}

void Move(MoveDirection direction) {
  Ref<EventSystem> es = CurrentSystem();
  if (!es) return;
  Ref<GameObject> selected = es->current_selected_game_object();
  if (!selected) return;
  std::vector<Ref<Selectable>> targets;
  for (Component* c : detail::ComponentsOf(*selected)) {
    auto* s = detail::ComponentAs<Selectable>(c);
    if (s != nullptr && s->is_active_and_enabled()) targets.push_back(Ref<Selectable>(s));
  }
  for (const Ref<Selectable>& s : targets) {
    if (s) detail::Deliver("OnMove", [&] { SelectableAccess::Move(*s, direction); });
  }
}

void Submit() {
  Ref<EventSystem> es = CurrentSystem();
  if (!es) return;
  BaseEventData e;
  Execute<ISubmitHandler>(es->current_selected_game_object(), "OnSubmit", [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

void Cancel() {
  Ref<EventSystem> es = CurrentSystem();
  if (!es) return;
  Ref<GameObject> selected = es->current_selected_game_object();
  if (!selected) return;
  std::vector<Ref<Selectable>> targets;
  for (Component* c : detail::ComponentsOf(*selected)) {
    auto* s = detail::ComponentAs<Selectable>(c);
    if (s != nullptr && s->is_active_and_enabled()) targets.push_back(Ref<Selectable>(s));
  }
  for (const Ref<Selectable>& s : targets) {
    if (s) detail::Deliver("OnCancel", [&] { SelectableAccess::Cancel(*s); });
  }
}

}  // namespace ui_detail

Ref<EventSystem> EventSystem::current() {
  ui_detail::Purge(ui_detail::State().event_systems);
  for (const Ref<EventSystem>& es : ui_detail::State().event_systems) {
    if (es->is_active_and_enabled()) return es;
  }
  return {};
}

void EventSystem::SetSelectedGameObject(Ref<GameObject> object) {
  if (selecting_) {
    Debug::LogWarning("Attempting to select " + (object ? object->name() : std::string("null")) +
                      " while already selecting an object.");
    return;
  }
  if (object == selected_) return;
  selecting_ = true;
  BaseEventData e;
  Ref<GameObject> old = selected_;
  ui_detail::Execute<IDeselectHandler>(old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(e); });
  selected_ = object;
  ui_detail::Execute<ISelectHandler>(object, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(e); });
  selecting_ = false;
}

void EventSystem::OnEnable() { ui_detail::Add(ui_detail::State().event_systems, Ref<EventSystem>(this)); }

void EventSystem::OnDisable() { ui_detail::Remove(ui_detail::State().event_systems, Ref<EventSystem>(this)); }

}  // namespace engine
