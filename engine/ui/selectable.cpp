/*
 * Tints a widget by its interaction state and finds its neighbours for directional navigation.
 * Pointer and selection handlers record flags, then ApplyState reduces them to one state and
 * colours the target graphic. Selection itself belongs to the event system: methods here ask it to
 * select an object, and has_selection_ follows in OnSelect and OnDeselect. The neighbour search
 * scans a shared list that OnEnable and OnDisable maintain. Button adds a click event raised by
 * pointer or submit.
 */
#include "engine/ui/selectable.h"

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace {

// The world centre of the object's rect (canvas space is screen space).
bool CenterOf(const Component& c, Vector2& out) {
  Ref<RectTransform> rt = c.transform().As<RectTransform>();
  if (!rt) {
    Vector3 p = c.transform()->position();
    out = Vector2{p.x, p.y};
    return true;
  }
  RectTransformAccess::PushChain(*rt);
  Rect r = rt->rect();
  // The rect is in local space, so its centre is converted; the transform's own position may lie
  // elsewhere in the rect.
  Vector3 p = rt->TransformPoint(Vector3{r.center().x, r.center().y, 0});
  out = Vector2{p.x, p.y};
  return true;
}

// Modes act as bits: Horizontal is 1, Vertical 2 and Automatic 3, so Automatic passes for either
// axis (3 & 2 = 2).
bool HasAxis(Navigation::Mode mode, int bit) {
  return mode != Navigation::Mode::Explicit && (static_cast<int>(mode) & bit) != 0;
}

}  // namespace

void Selectable::set_interactable(bool v) {
  interactable_ = v;
  Ref<EventSystem> es = EventSystem::current();
  // The flag is already off here, so a handler run by the deselection sees the widget as disabled.
  if (!v && es && es->current_selected_game_object() == game_object()) es->SetSelectedGameObject({});
  ApplyState();
}

void Selectable::set_colors(const ColorBlock& c) {
  colors_ = c;
  ApplyState();
}

void Selectable::set_target_graphic(Ref<Graphic> g) {
  target_graphic_ = g;
  ApplyState();
}

Ref<Image> Selectable::image() const { return target_graphic_.As<Image>(); }

void Selectable::set_image(Ref<Image> i) { set_target_graphic(i); }

bool Selectable::IsInteractable() const {
  // Worked out on each call, so a change in a canvas group shows in the tint only at the next
  // ApplyState.
  return interactable_ && ui_detail::GroupsAllowInteraction(*game_object());
}

// The order of the tests is the priority: a widget both selected and hovered reads Selected, and a
// disabled one reads Disabled even while held down.
Selectable::SelectionState Selectable::current_selection_state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_) return SelectionState::Pressed;
  if (has_selection_) return SelectionState::Selected;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  if (!target_graphic_) return;
  Color c = colors_.normal_color;
  switch (current_selection_state()) {
    case SelectionState::Normal: c = colors_.normal_color; break;
    case SelectionState::Highlighted: c = colors_.highlighted_color; break;
    case SelectionState::Pressed: c = colors_.pressed_color; break;
    case SelectionState::Selected: c = colors_.selected_color; break;
    case SelectionState::Disabled: c = colors_.disabled_color; break;
  }
  GraphicAccess::SetTint(*target_graphic_, c * colors_.color_multiplier);
}

Ref<Selectable> Selectable::FindSelectable(Vector2 dir) {
  dir = dir.normalized();
  Vector2 origin;
  CenterOf(*this, origin);
  // Must come before the loop, which dereferences the entries without a null test.
  ui_detail::Purge(ui_detail::State().selectables);
  Ref<Selectable> best;
  float best_score = -std::numeric_limits<float>::infinity();
  Ref<Selectable> farthest;
  float farthest_score = -std::numeric_limits<float>::infinity();
  for (const Ref<Selectable>& s : ui_detail::State().selectables) {
    if (s.get() == this || !s->is_active_and_enabled() || !s->IsInteractable()) continue;
    // Mode None also hides a widget from its neighbours' searches, though an explicit link can
    // still lead to it.
    if (s->navigation_.mode == Navigation::Mode::None) continue;
    Vector2 center;
    CenterOf(*s, center);
    Vector2 to = center - origin;
    float dot = Vector2::Dot(dir, to);
    // A centre exactly sideways, or on the same spot, has dot 0 and falls in neither branch, which
    // also keeps the division below from dividing by zero.
    if (dot > 0) {
      // Closer and better aligned wins: cos(angle) / distance.
      float score = dot / to.sqr_magnitude();
      // Going right, a centre at (100, 0) scores 100 / 10000 = 0.01 and one at (50, 50) scores 50
      // / 5000 = 0.01; on such a tie the earlier one in the list stays.
      if (score > best_score) {
        best_score = score;
        best = s;
      }
    } else if (dot < 0) {
      // The farthest one the other way is where a wrap lands.
      float score = -dot * to.sqr_magnitude();
      // Here distance raises the score: 100 units behind gives 100 * 10000 = 1000000, 50 units
      // behind only 50 * 2500 = 125000.
      if (score > farthest_score) {
        farthest_score = score;
        farthest = s;
      }
    }
  }
  // Wrapping applies only when nothing lies ahead: Down on the lowest entry of a column lands on
  // the top one.
  if (!best && navigation_.wrap_around) return farthest;
  return best;
}

Ref<Selectable> Selectable::FindSelectableOnUp() {
  // An explicit neighbour is returned as stored, possibly null or inactive; OnMove makes that
  // check before selecting it.
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.select_on_up;
  return HasAxis(navigation_.mode, 2) ? FindSelectable(Vector2::up()) : Ref<Selectable>{};
}

Ref<Selectable> Selectable::FindSelectableOnDown() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.select_on_down;
  return HasAxis(navigation_.mode, 2) ? FindSelectable(Vector2::down()) : Ref<Selectable>{};
}

// Slider overrides this and the right-hand search to keep those directions for its value.
Ref<Selectable> Selectable::FindSelectableOnLeft() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.select_on_left;
  return HasAxis(navigation_.mode, 1) ? FindSelectable(Vector2::left()) : Ref<Selectable>{};
}

Ref<Selectable> Selectable::FindSelectableOnRight() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.select_on_right;
  return HasAxis(navigation_.mode, 1) ? FindSelectable(Vector2::right()) : Ref<Selectable>{};
}

void Selectable::Select() {
  Ref<EventSystem> es = EventSystem::current();
  // Does nothing while the event system reports a selection under way, so a handler of that change
  // cannot start a nested one.
  if (!es || EventSystemAccess::AlreadySelecting(*es)) return;
  es->SetSelectedGameObject(game_object());
}

void Selectable::OnMove(MoveDirection direction) {
  Ref<Selectable> next;
  switch (direction) {
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::None: break;
  }
  Ref<EventSystem> es = EventSystem::current();
  // Without a usable neighbour the selection stays where it is.
  if (next && next->is_active_and_enabled() && es) es->SetSelectedGameObject(next->game_object());
}

void Selectable::OnPointerDown(PointerEventData& event_data) {
  if (event_data.button != InputButton::Left) return;
  Ref<EventSystem> es = EventSystem::current();
  // With mode None a press still shows the pressed colour but does not take the selection.
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None && es) es->SetSelectedGameObject(game_object());
  // Recorded even when not interactable; current_selection_state hides it behind Disabled until
  // interaction is allowed.
  pointer_down_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& event_data) {
  if (event_data.button != InputButton::Left) return;
  pointer_down_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointer_inside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointer_inside_ = false;
  ApplyState();
}

void Selectable::OnSelect(BaseEventData&) {
  has_selection_ = true;
  ApplyState();
}

void Selectable::OnDeselect(BaseEventData&) {
  has_selection_ = false;
  ApplyState();
}

void Selectable::Awake() {
  // A graphic assigned beforehand wins over the one found on the object.
  if (!target_graphic_) target_graphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ui_detail::Add(ui_detail::State().selectables, Ref<Selectable>(this));
  Ref<EventSystem> es = EventSystem::current();
  // The object may have become the selected one while this was disabled, so the flag is read from
  // the event system instead of waiting for OnSelect.
  has_selection_ = es && es->current_selected_game_object() == game_object();
  pointer_down_ = false;
  ApplyState();
}

void Selectable::OnDisable() {
  ui_detail::Remove(ui_detail::State().selectables, Ref<Selectable>(this));
  // Flags are dropped here so that a widget disabled while hovered or held does not come back in
  // that state. The event system's selection is left alone.
  pointer_inside_ = false;
  pointer_down_ = false;
  has_selection_ = false;
  ApplyState();
}

void Button::OnPointerClick(PointerEventData& event_data) {
  if (event_data.button != InputButton::Left) return;
  // Tested at click time, since the button may have been turned off between press and release.
  if (!is_active_and_enabled() || !IsInteractable()) return;
  on_click_.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  on_click_.Invoke();
}

const FieldTable<ColorBlock> ColorBlock::fields{
    {"normal_color", &ColorBlock::normal_color},     {"highlighted_color", &ColorBlock::highlighted_color},
    {"pressed_color", &ColorBlock::pressed_color},   {"selected_color", &ColorBlock::selected_color},
    {"disabled_color", &ColorBlock::disabled_color}, {"color_multiplier", &ColorBlock::color_multiplier},
    {"fade_duration", &ColorBlock::fade_duration}};

// The four neighbours are stored in any mode but read only in Explicit.
const FieldTable<Navigation> Navigation::fields{{"mode", &Navigation::mode},
                                                {"wrap_around", &Navigation::wrap_around},
                                                {"select_on_up", &Navigation::select_on_up},
                                                {"select_on_down", &Navigation::select_on_down},
                                                {"select_on_left", &Navigation::select_on_left},
                                                {"select_on_right", &Navigation::select_on_right}};

// The entries point at the members themselves, so a write through them bypasses the setters and
// their ApplyState; OnEnable applies the tint.
const FieldTable<Selectable> Selectable::fields{{"interactable", &Selectable::interactable_},
                                                {"colors", &Selectable::colors_},
                                                {"navigation", &Selectable::navigation_},
                                                {"target_graphic", &Selectable::target_graphic_}};

const FieldTable<Button> Button::fields{Selectable::fields, {{"on_click", &Button::on_click_}}};

}  // namespace engine
