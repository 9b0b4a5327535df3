#include "engine/ui/canvas.h"

#include "engine/app/screen.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scratch.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace ui_detail {

namespace {
UiState g_ui_state;

void ResetState() { g_ui_state = UiState{}; }

// A new runtime's mesh queues start with room for every graphic of a crowded HUD asking in one
// frame (16 KiB), so that the screens opening one after another during a run do not grow them.
constexpr size_t kMeshQueueRoom = 1024;
void StartState() {
  ResetState();
  g_ui_state.mesh_queue.reserve(kMeshQueueRoom);
  g_ui_state.mesh_taking.reserve(kMeshQueueRoom);
}

// Screen size in pixels.
Vector2 ScreenSize() { return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void RunLayoutPhase();

[[maybe_unused]] const bool canvas_registered = detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &StartState) &&
                        detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &ResetState) &&
                        detail::RegisterFrameHook(detail::FramePhase::kLayout, 0, &RunLayoutPhase);
}  // namespace

void RunLayoutPass();

UiState& State() { return g_ui_state; }

Canvas* CanvasOf(const GameObject& object) {
  for (Ref<Transform> t = object.transform(); t; t = t->parent()) {
    for (Component* c : detail::ComponentsOf(*t->game_object())) {
      auto* canvas = detail::ComponentAs<Canvas>(c);
      if (canvas != nullptr && canvas->enabled()) return canvas;
    }
  }
  return nullptr;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (Ref<Transform> t = object.transform(); t; t = t->parent()) {
    for (Component* c : detail::ComponentsOf(*t->game_object())) {
      auto* g = detail::ComponentAs<CanvasGroup>(c);
      if (g != nullptr && g->is_active_and_enabled() && !g->interactable()) return false;
    }
  }
  return true;
}

bool GroupsAllowRaycasts(const GameObject& object) {
  for (Ref<Transform> t = object.transform(); t; t = t->parent()) {
    for (Component* c : detail::ComponentsOf(*t->game_object())) {
      auto* g = detail::ComponentAs<CanvasGroup>(c);
      if (g != nullptr && g->is_active_and_enabled() && !g->blocks_raycasts()) return false;
    }
  }
  return true;
}

bool MasksAllowPoint(const GameObject& object, Vector2 screen_point) {
  for (Ref<Transform> t = object.transform()->parent(); t; t = t->parent()) {
    Ref<RectMask2D> mask = t->game_object()->GetComponent<RectMask2D>();
    if (!mask || !mask->is_active_and_enabled()) continue;
    Ref<RectTransform> rect = t.As<RectTransform>();
    if (rect && !RectTransformUtility::RectangleContainsScreenPoint(rect, screen_point)) return false;
  }
  return true;
}

void EnsureRectTransform(GameObject& object) {
  if (!object.transform().As<RectTransform>()) object.AddComponent<RectTransform>();
}

bool IsRootCanvas(const Canvas& canvas) {
  Ref<Transform> p = canvas.transform()->parent();
  return !p || CanvasOf(*p->game_object()) == nullptr;
}

int SortingOrderOf(const Canvas& canvas) {
  if (IsRootCanvas(canvas) || canvas.override_sorting()) return canvas.sorting_order();
  return SortingOrderOf(*CanvasOf(*canvas.transform()->parent()->game_object()));
}

void UpdateRootRect(Canvas& canvas, bool push_subtree) {
  if (!IsRootCanvas(canvas)) return;
  Ref<RectTransform> rt = canvas.transform().As<RectTransform>();
  if (!rt) return;
  Vector2 screen = ScreenSize();
  float scale = canvas.scale_factor();
  // Each frame, mostly to what they hold: the setters leave an unchanged value alone.
  rt->set_anchor_min(Vector2{0, 0});
  rt->set_anchor_max(Vector2{0, 0});
  rt->set_pivot(Vector2{0.5f, 0.5f});
  rt->set_local_scale(Vector3{scale, scale, scale});
  rt->set_size_delta(Vector2{screen.x / scale, screen.y / scale});
  rt->set_anchored_position(Vector2{screen.x / 2, screen.y / 2});
  // The rect setters keep their subtrees in line themselves; the walk takes up positions written
  // through the Transform API, and such a write moves the rect epoch.
  if (push_subtree) RectTransformAccess::PushSubtree(*rt);
}

namespace {

// End of frame: canvases cover the screen, groups place their children, meshes and colours follow.
// Snapshots of the lists the phase walks (a mesh or state handler may add or remove widgets),
// kept for their storage.
struct LayoutLists {
  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Graphic>> graphics;
  std::vector<Ref<Selectable>> selectables;
};

void RunLayoutPhase() {
  static detail::Scratch<LayoutLists> scratch;
  const detail::Scratch<LayoutLists>::Lease lists(scratch);
  Purge(State().canvases);
  std::vector<Ref<Canvas>>& canvases = lists->canvases;
  canvases.assign(State().canvases.begin(), State().canvases.end());
  const bool rects_moved = detail::g_rect_epoch != State().laid_out_rect_epoch;
  for (const Ref<Canvas>& c : canvases) {
    if (c && c->is_active_and_enabled()) UpdateRootRect(*c, false);
  }
  // What a walk of every canvas's rects would bring in line: the rects that may be out of line.
  if (rects_moved) RectTransformAccess::PushPending();
  State().laid_out_rect_epoch = detail::g_rect_epoch;
  RunLayoutPass();
  // A graphic's mesh is rebuilt when it asked for it (a new or re-enabled graphic asks too) or its
  // rect changed size: with neither since the last pass, the pass would rebuild nothing.
  // With no rect reshaped, only the graphics that asked are looked at; their order does not matter,
  // as a mesh is its own graphic's alone.
  if (g_mesh_requests != State().meshes_requested_at || detail::g_rect_shape_epoch != State().meshes_shape_epoch) {
    const bool reshaped = detail::g_rect_shape_epoch != State().meshes_shape_epoch;
    State().meshes_requested_at = g_mesh_requests;
    State().meshes_shape_epoch = detail::g_rect_shape_epoch;
    if (reshaped) {
      GraphicAccess::RebuildQueued(true);
      Purge(State().graphics);
      std::vector<Ref<Graphic>>& graphics = lists->graphics;
      graphics.assign(State().graphics.begin(), State().graphics.end());
      for (const Ref<Graphic>& g : graphics) {
        if (g) GraphicAccess::RebuildMesh(*g, reshaped);
      }
    } else {
      GraphicAccess::RebuildQueued(false);
    }
  }
  Purge(State().selectables);
  std::vector<Ref<Selectable>>& selectables = lists->selectables;
  selectables.assign(State().selectables.begin(), State().selectables.end());
  for (const Ref<Selectable>& s : selectables) {
    if (s) SelectableAccess::ApplyState(*s);
  }
}

}  // namespace

}  // namespace ui_detail

float Canvas::scale_factor() const {
  if (!ui_detail::IsRootCanvas(*this)) {
    return ui_detail::CanvasOf(*transform()->parent()->game_object())->scale_factor();
  }
  // Reference 1920x1080, matched on height.
  return ui_detail::ScreenSize().y / 1080.0f;
}

void Canvas::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

void Canvas::OnEnable() {
  ui_detail::Add(ui_detail::State().canvases, Ref<Canvas>(this));
  ui_detail::UpdateRootRect(*this);
  // Which canvases are roots, and so which rects the layout reaches, may have changed.
  game_object_ptr()->transform_ptr()->MarkRectsPendingBelow();
}

void Canvas::OnDisable() {
  ui_detail::Remove(ui_detail::State().canvases, Ref<Canvas>(this));
  game_object_ptr()->transform_ptr()->MarkRectsPendingBelow();
}

const FieldTable<Canvas> Canvas::fields{{"world_camera", &Canvas::world_camera_},
                                        {"override_sorting", &Canvas::override_sorting_},
                                        {"sorting_order", &Canvas::sorting_order_}};

const FieldTable<CanvasGroup> CanvasGroup::fields{{"alpha", &CanvasGroup::alpha_},
                                                  {"interactable", &CanvasGroup::interactable_},
                                                  {"blocks_raycasts", &CanvasGroup::blocks_raycasts_}};

}  // namespace engine
