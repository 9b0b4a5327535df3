/*
 * Turns the runner's choices into clicks, navigation events and device input. For a click, a
 * widget is found by path, checked for being clickable, and hit at its centre only if the topmost
 * thing there belongs to it. Clicks and navigation events are sent inside a guard that counts them
 * and marks earlier enemy readings as outdated. Buttons are tracked in two lists, held and tapped,
 * and a tap is released at the next BeginFrame unless the button is also held.
 */
#include "apps/headless_run/drivers.h"

#include <algorithm>

#include "apps/headless_run/enemy_view.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_testing.h"

namespace runner {
namespace {

engine::Ref<engine::Transform> ChildNamed(const engine::Ref<engine::Transform>& at, std::string_view name) {
  for (int i = 0; i < at->child_count(); ++i)
    if (at->GetChild(i)->game_object()->name() == name) return at->GetChild(i);
  return {};
}

// Descends one name at a time and never turns back: of two children with the same name only the
// first is tried. An empty path gives `at` itself, a missing name null.
engine::Ref<engine::Transform> Follow(engine::Ref<engine::Transform> at, std::string_view path) {
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = ChildNamed(at, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// Depth-first search for the first object below `at` where the path starts.
engine::Ref<engine::Transform> Search(const engine::Ref<engine::Transform>& at, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  if (at->game_object()->name() == head) {
    if (slash == std::string_view::npos) return at;
    // A match of the first name whose remaining path fails does not end the search; the same name
    // may occur again deeper down.
    if (auto hit = Follow(at, path.substr(slash + 1))) return hit;
  }
  for (int i = 0; i < at->child_count(); ++i)
    if (auto hit = Search(at->GetChild(i), path)) return hit;
  return {};
}

// Around each event sent to the game: the enemies seen before it may be gone after it.
struct Dispatch {
  Dispatch() {
    EnemyView::NoteDispatch();
    ++g_dispatch_depth;
  }
  ~Dispatch() { --g_dispatch_depth; }
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
};

}  // namespace

engine::Ref<engine::GameObject> WidgetFinder::Find(std::string_view path) {
  // Active objects first, so a hidden twin of a shown widget does not hide it.
  engine::Ref<engine::Transform> inactive_hit;
  for (const auto& root : engine::Object::FindObjectsOfType<engine::Transform>(true)) {
    // Search covers a whole tree from its root, so starting at children as well would only repeat
    // the work.
    if (root->parent()) continue;
    if (auto hit = Search(root, path)) {
      if (hit->game_object()->active_in_hierarchy()) return hit->game_object();
      if (!inactive_hit) inactive_hit = hit;
    }
  }
  return inactive_hit ? inactive_hit->game_object() : engine::Ref<engine::GameObject>{};
}

engine::Ref<engine::GameObject> WidgetFinder::FindUnder(const engine::Ref<engine::GameObject>& root, std::string_view path) {
  if (!root) return {};
  auto hit = Follow(root->transform(), path);
  return hit ? hit->game_object() : engine::Ref<engine::GameObject>{};
}

bool WidgetFinder::Clickable(const engine::Ref<engine::GameObject>& object) {
  if (!object || !object->active_in_hierarchy()) return false;
  // An object without a selectable passes this test and is judged by its groups alone.
  if (auto s = object->GetComponent<engine::Selectable>(); s && (!s->interactable() || !s->is_active_and_enabled()))
    return false;
  return engine::ui_detail::GroupsAllowInteraction(*object) && engine::ui_detail::GroupsAllowRaycasts(*object);
}

engine::Vector2 WidgetFinder::ScreenCentre(const engine::Ref<engine::GameObject>& object) {
  auto rt = object->transform().As<engine::RectTransform>();
  if (!rt) {
    const engine::Vector3 p = object->transform()->position();
    return {p.x, p.y};
  }
  engine::RectTransformAccess::PushChain(*rt);
  const engine::Rect r = rt->rect();
  // The rect is in local coordinates, and its centre need not be the transform's own position.
  const engine::Vector3 p = rt->TransformPoint(engine::Vector3{r.center().x, r.center().y, 0});
  return {p.x, p.y};
}

bool PointerDriver::Click(const engine::Ref<engine::GameObject>& widget) {
  if (!WidgetFinder::Clickable(widget)) return false;
  const engine::Vector2 at = WidgetFinder::ScreenCentre(widget);
  // The pointer reaches what is drawn on top; a click that would land elsewhere is not made.
  engine::Ref<engine::GameObject> top = engine::ui_detail::RaycastTop(at);
  bool reaches = false;
  // Walking up from the topmost hit lets a label inside a button count as the button; with no hit
  // the loop does not run and the click is refused.
  for (engine::Ref<engine::Transform> t = top ? top->transform() : engine::Ref<engine::Transform>{}; t; t = t->parent())
    if (t->game_object() == widget) reaches = true;
  if (!reaches) return false;
  // Made after the refusals, so that a click not sent leaves the enemy view current.
  const Dispatch dispatch;
  engine::testing::PointerDriver().Click(at);
  return true;
}

void NavigationDriver::Move(engine::MoveDirection direction) {
  const Dispatch dispatch;
  engine::testing::NavigationDriver().Move(direction);
}
void NavigationDriver::Submit() {
  const Dispatch dispatch;
  engine::testing::NavigationDriver().Submit();
}
void NavigationDriver::Cancel() {
  const Dispatch dispatch;
  engine::testing::NavigationDriver().Cancel();
}

InputDriver::PathList::PathList() : paths(16) {
  for (std::string& p : paths) p.reserve(32);
}

bool InputDriver::PathList::Contains(const std::string& path) const { return std::find(begin(), end(), path) != end(); }

void InputDriver::PathList::Add(const std::string& path) {
  // Slots past the count keep their strings and are reused; the list grows only when all are
  // taken.
  if (count == paths.size()) paths.emplace_back();
  paths[count++].assign(path);
}

void InputDriver::PathList::Remove(const std::string& path) {
  const auto live_end = paths.begin() + static_cast<std::ptrdiff_t>(count);
  const auto it = std::find(paths.begin(), live_end, path);
  if (it == live_end) return;
  // Removing a from a, b, c gives b, c, a with a count of 2: the order holds and the spare string
  // keeps its buffer.
  std::rotate(it, it + 1, live_end);
  --count;
}

void InputDriver::Hold(const std::string& path, bool down) {
  if (down == held_.Contains(path)) return;
  if (down) {
    held_.Add(path);
    engine::testing::InputDriver::Press(path);
  } else {
    held_.Remove(path);
    engine::testing::InputDriver::Release(path);
  }
}

void InputDriver::Tap(const std::string& path) {
  if (tapped_.Contains(path)) return;
  engine::testing::InputDriver::Press(path);
  tapped_.Add(path);
}

void InputDriver::MoveMouse(engine::Vector2 delta) {
  if (delta.x != 0 || delta.y != 0) engine::testing::InputDriver::MoveMouse(delta);
}

void InputDriver::Stick(const std::string& path, engine::Vector2 value) {
  engine::testing::InputDriver::SetStick(path, value);
}

void InputDriver::ReleaseAll() {
  for (const auto& p : held_) engine::testing::InputDriver::Release(p);
  // Emptied first, so that BeginFrame sees no button as held and releases every pending tap.
  held_.count = 0;
  BeginFrame();
}

// A button tapped and also held stays down here; its release is left to Hold or ReleaseAll.
void InputDriver::BeginFrame() {
  for (const auto& p : tapped_)
    if (!held_.Contains(p)) engine::testing::InputDriver::Release(p);
  tapped_.count = 0;
}

}  // namespace runner
