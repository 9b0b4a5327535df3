#pragma once
// Private to engine/ui: the running runtime's UI registries and pointer state.
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/event_data.h"

namespace engine {
class Canvas;
class Graphic;
class Selectable;
class LayoutGroup;
class ContentSizeFitter;
class ScrollRect;
class EventSystem;
}  // namespace engine

namespace engine::ui_detail {

// Per pointer button: what the press went to.
struct ButtonState {
  bool down = false;
  Ref<GameObject> press;        // got the pointer down (a selectable) or the click handler
  Ref<GameObject> click;        // the click handler at press time
  Ref<GameObject> drag;         // the drag handler at press time
  Vector2 press_position;
  bool dragging = false;
};

struct PointerState {
  Vector2 position;
  bool has_position = false;
  std::vector<Ref<GameObject>> hovered;  // the hovered object and its parents, nearest first
  ButtonState buttons[3];
};

struct UiState {
  std::vector<Ref<Canvas>> canvases;       // enabled, in enable order
  std::vector<Ref<Graphic>> graphics;      // enabled
  std::vector<Ref<Selectable>> selectables;  // enabled
  std::vector<Ref<LayoutGroup>> layout_groups;  // enabled
  std::vector<Ref<ContentSizeFitter>> fitters;  // enabled
  std::vector<Ref<ScrollRect>> scroll_rects;    // enabled
  std::vector<Ref<EventSystem>> event_systems;  // enabled, first is current
  PointerState pointer;
  // The rect epoch the canvases were last laid out at: an unchanged one means no rect moved since.
  uint64_t laid_out_rect_epoch = ~0ull;
  // The mesh requests and rect shape epoch as the last mesh pass began: while both stay the same,
  // no graphic is dirty and no rect changed size, so the pass would rebuild nothing.
  uint64_t meshes_requested_at = ~0ull;
  uint64_t meshes_shape_epoch = ~0ull;
  // The graphics that asked for a mesh since the last pass, each once (see Graphic::QueueMesh), and
  // the list the pass works from (kept for its storage).
  std::vector<Ref<Graphic>> mesh_queue;
  std::vector<Ref<Graphic>> mesh_taking;
};

// The running runtime's UI state (reset with each runtime).
UiState& State();

template <class T>
void Add(std::vector<Ref<T>>& list, Ref<T> item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, Ref<T> item) {
  std::erase(list, item);
}
// Drops handles to freed objects.
template <class T>
void Purge(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace engine::ui_detail
