#pragma once
// Selectables: interactable widgets with colour states and navigation; Button.
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normal_color{1, 1, 1, 1};
  Color highlighted_color{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressed_color{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selected_color{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabled_color{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float color_multiplier = 1;
  float fade_duration = 0.1f;

  static const FieldTable<ColorBlock> fields;

};

class Selectable;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  bool wrap_around = false;
  Ref<Selectable> select_on_up, select_on_down, select_on_left, select_on_right;  // Explicit only

  static const FieldTable<Navigation> fields;

};

ENGINE_ENUM(Navigation::Mode, None, Horizontal, Vertical, Automatic, Explicit);

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  // Turning it off while selected deselects it.
  void set_interactable(bool v);
  ColorBlock colors() const { return colors_; }
  void set_colors(const ColorBlock& c);
  Navigation navigation() const { return navigation_; }
  void set_navigation(const Navigation& n) { navigation_ = n; }
  // Gets the state colours; found on the object at Awake when not set.
  Ref<Graphic> target_graphic() const { return target_graphic_; }
  void set_target_graphic(Ref<Graphic> g);
  // The target graphic as an Image (null if it is another graphic).
  Ref<Image> image() const;
  void set_image(Ref<Image> i);

  // Explicit mode: the given neighbour; automatic modes: the nearest selectable that way.
  virtual Ref<Selectable> FindSelectableOnUp();
  virtual Ref<Selectable> FindSelectableOnDown();
  virtual Ref<Selectable> FindSelectableOnLeft();
  virtual Ref<Selectable> FindSelectableOnRight();
  // Makes this the event system's selected object.
  virtual void Select();

  void OnPointerEnter(PointerEventData& event_data) override;
  void OnPointerExit(PointerEventData& event_data) override;
  void OnSelect(BaseEventData& event_data) override;
  void OnDeselect(BaseEventData& event_data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;



 protected:
  friend struct SelectableAccess;
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  // Interactable, and no canvas group above turns interaction off.
  bool IsInteractable() const;
  // Navigation: goes to the neighbour that way.
  virtual void OnMove(MoveDirection direction);
  virtual void OnPointerDown(PointerEventData& event_data);
  virtual void OnPointerUp(PointerEventData& event_data);
  // Cancel reaches the selected object; only widgets with something to close use it.
  virtual void OnCancel() {}
  SelectionState current_selection_state() const;
  // Puts the state colour on the target graphic at once.
  void ApplyState();
  // The nearest active, interactable selectable from this one's rect centre towards `dir` (screen space).
  Ref<Selectable> FindSelectable(Vector2 dir);

  bool interactable_ = true;
  ColorBlock colors_;
  Navigation navigation_;
  Ref<Graphic> target_graphic_;

 private:
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
  bool has_selection_ = false;

 public:
  static const FieldTable<Selectable> fields;
};

// Engine-internal: the event system's calls into selectables.
struct SelectableAccess {
  static void Move(Selectable& s, MoveDirection d) { s.OnMove(d); }
  static void PointerDown(Selectable& s, PointerEventData& e) { s.OnPointerDown(e); }
  static void PointerUp(Selectable& s, PointerEventData& e) { s.OnPointerUp(e); }
  static void Cancel(Selectable& s) { s.OnCancel(); }
  static bool IsInteractable(const Selectable& s) { return s.IsInteractable(); }
  static void ApplyState(Selectable& s) { s.ApplyState(); }
  static bool NavigationOff(const Selectable& s) { return s.navigation_.mode == Navigation::Mode::None; }
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<>& on_click() { return on_click_; }

  // A left click on an active, interactable button raises on_click.
  void OnPointerClick(PointerEventData& event_data) override;
  // Submit clicks the button.
  void OnSubmit(BaseEventData& event_data) override;



 private:
  Event<> on_click_;

 public:
  static const FieldTable<Button> fields;
};

}  // namespace engine
