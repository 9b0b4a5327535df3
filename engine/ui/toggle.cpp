/*
 * Switches toggles on and off and lets an active group hold them to one at a time. Toggle::Set
 * stores the new value before it calls the group's NotifyToggleOn, which calls Set(false) on the
 * other members; they stay off because the toggle just turned on already counts in AnyTogglesOn. A
 * toggle is listed in its group while enabled, and group_ outlives OnDisable so that OnEnable can
 * join again.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/ui_state.h"

namespace engine {

void ToggleGroup::RegisterToggle(Ref<Toggle> t) { ui_detail::Add(toggles_, t); }

void ToggleGroup::UnregisterToggle(Ref<Toggle> t) { ui_detail::Remove(toggles_, t); }

bool ToggleGroup::AnyTogglesOn() {
  ui_detail::Purge(toggles_);
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t->is_on(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool send_callback) {
  ui_detail::Purge(toggles_);
  // A copy: the callbacks may join or leave the group.
  std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    // A callback earlier in this loop may have freed the toggle, and a freed handle tests false.
    if (!t || t.get() == &on) continue;
    t->Set(false, send_callback);
  }
}

void ToggleGroup::SetAllTogglesOff(bool send_callback) {
  bool old = allow_switch_off_;
  // With the flag false, Set would turn the last toggle back on, so it is raised for the length of
  // the loop.
  allow_switch_off_ = true;
  ui_detail::Purge(toggles_);
  std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    if (t) t->Set(false, send_callback);
  }
  allow_switch_off_ = old;
}

void ToggleGroup::EnsureValidState() {
  ui_detail::Purge(toggles_);
  if (!allow_switch_off_ && !AnyTogglesOn() && !toggles_.empty()) {
    Ref<Toggle> first = toggles_.front();
    first->set_is_on(true);
    // Set skips the group while the group or the toggle is inactive, so the others are told here
    // too. A callback of set_is_on may have freed the toggle, hence the test.
    if (first) NotifyToggleOn(*first);
  }
  std::vector<Ref<Toggle>> on;
  for (const Ref<Toggle>& t : toggles_) {
    if (t->is_on()) on.push_back(t);
  }
  // The earliest registered toggle that is on stays on, even when allow_switch_off_ is true: with
  // A off and B and C on, `on` is {B, C} and just C is turned off.
  for (size_t i = 1; i < on.size(); ++i) {
    if (on[i]) on[i]->set_is_on(false);
  }
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::Start() { EnsureValidState(); }

void Toggle::Set(bool value, bool send_callback) {
  if (is_on_ == value) return;
  is_on_ = value;
  if (group_ && group_->is_active_and_enabled() && is_active_and_enabled()) {
    // Turning the last one off in a group that forbids it puts it straight back on.
    if (is_on_ || (!group_->AnyTogglesOn() && !group_->allow_switch_off())) {
      // If A is the only one on, Set(false) finds none on and A returns to true; the others are
      // already off and leave Set at its first line.
      is_on_ = true;
      group_->NotifyToggleOn(*this, send_callback);
    }
  }
  ShowCheckMark();
  if (send_callback) on_value_changed_.Invoke(is_on_);
}

void Toggle::ShowCheckMark() {
  if (graphic_) GraphicAccess::SetTintAlpha(*graphic_, is_on_ ? 1.0f : 0.0f);
}

void Toggle::JoinGroup(Ref<ToggleGroup> g) {
  // Must precede the assignment, while group_ still names the old group.
  if (group_) group_->UnregisterToggle(Ref<Toggle>(this));
  group_ = g;
  if (g && is_active_and_enabled()) {
    g->RegisterToggle(Ref<Toggle>(this));
    // The newcomer wins: joining while on turns the others off, with callbacks.
    if (is_on_) g->NotifyToggleOn(*this);
  }
}

void Toggle::set_group(Ref<ToggleGroup> g) { JoinGroup(g); }

void Toggle::set_graphic(Ref<Graphic> g) {
  graphic_ = g;
  ShowCheckMark();
}

void Toggle::OnPointerClick(PointerEventData& event_data) {
  if (event_data.button != InputButton::Left) return;
  if (!is_active_and_enabled() || !IsInteractable()) return;
  set_is_on(!is_on_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  set_is_on(!is_on_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  JoinGroup(group_);
  ShowCheckMark();
}

void Toggle::OnDisable() {
  if (group_) group_->UnregisterToggle(Ref<Toggle>(this));
  Selectable::OnDisable();
}

const FieldTable<ToggleGroup> ToggleGroup::fields{{"allow_switch_off", &ToggleGroup::allow_switch_off_}};

// The table points at the members themselves, so a write through it bypasses Set and JoinGroup;
// OnEnable later registers the toggle and redraws the check mark.
const FieldTable<Toggle> Toggle::fields{Selectable::fields,
                                        {{"is_on", &Toggle::is_on_},
                                         {"group", &Toggle::group_},
                                         {"graphic", &Toggle::graphic_},
                                         {"on_value_changed", &Toggle::on_value_changed_}}};

}  // namespace engine
