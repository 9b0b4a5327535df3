#pragma once
// Toggles and the groups that keep one of them on.
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  // False keeps one toggle of the group on.
  bool allow_switch_off() const { return allow_switch_off_; }
  void set_allow_switch_off(bool v) { allow_switch_off_ = v; }
  // Turns every toggle off, whatever allow_switch_off says.
  void SetAllTogglesOff(bool send_callback = true);

  void OnEnable() override;
  void Start() override;



 private:
  friend class Toggle;
  void RegisterToggle(Ref<Toggle> t);
  void UnregisterToggle(Ref<Toggle> t);
  // Turns the other toggles off.
  void NotifyToggleOn(Toggle& on, bool send_callback = true);
  bool AnyTogglesOn();
  // Without allow_switch_off, exactly one toggle ends up on.
  void EnsureValidState();

  bool allow_switch_off_ = false;
  std::vector<Ref<Toggle>> toggles_;

 public:
  static const FieldTable<ToggleGroup> fields;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool is_on() const { return is_on_; }
  // Notifies only on a real change; turning one on in a group turns the others off (with notification).
  void set_is_on(bool v) { Set(v, true); }
  // The same without any notification, for this toggle and the others of its group.
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  Ref<ToggleGroup> group() const { return group_; }
  void set_group(Ref<ToggleGroup> g);
  // The check mark: shown when on.
  Ref<Graphic> graphic() const { return graphic_; }
  void set_graphic(Ref<Graphic> g);
  Event<bool>& on_value_changed() { return on_value_changed_; }

  // A left click or submit on an active, interactable toggle flips it.
  void OnPointerClick(PointerEventData& event_data) override;
  void OnSubmit(BaseEventData& event_data) override;

  void OnEnable() override;
  void OnDisable() override;



 private:
  friend class ToggleGroup;
  void Set(bool value, bool send_callback);
  void ShowCheckMark();
  // Leaves the old group and joins `g` when active.
  void JoinGroup(Ref<ToggleGroup> g);

  bool is_on_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  Event<bool> on_value_changed_;

 public:
  static const FieldTable<Toggle> fields;
};

}  // namespace engine
