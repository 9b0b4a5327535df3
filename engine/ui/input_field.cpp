/*
 * Holds an input field's text and editing state, and tells listeners when the text changes or an
 * edit ends. Submit toggles editing, deselection ends it with the event, and disabling drops it
 * without one.
 */
#include "engine/ui/input_field.h"

namespace engine {

void TMP_InputField::set_text(std::string_view t) {
  // Stops a listener that sets the same text again from raising the event without end.
  if (text_ == t) return;
  text_ = std::string(t);
  on_value_changed_.Invoke(text_);
}

void TMP_InputField::SetTextWithoutNotify(std::string_view t) { text_ = std::string(t); }

void TMP_InputField::ActivateInputField() {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  editing_ = true;
}

void TMP_InputField::EndEdit() {
  if (!editing_) return;
  // Cleared before the event, so that a listener which leads back here returns at once instead of
  // raising it twice.
  editing_ = false;
  // A copy: a listener may rewrite the text.
  std::string value = text_;
  on_end_edit_.Invoke(value);
}

void TMP_InputField::OnSubmit(BaseEventData&) {
  if (editing_) {
    EndEdit();
  } else {
    ActivateInputField();
  }
}

void TMP_InputField::OnDeselect(BaseEventData& event_data) {
  EndEdit();
  Selectable::OnDeselect(event_data);
}

void TMP_InputField::OnDisable() {
  editing_ = false;
  Selectable::OnDisable();
}

const FieldTable<TMP_InputField> TMP_InputField::fields{Selectable::fields,
                                                        {{"text", &TMP_InputField::text_},
                                                         {"text_viewport", &TMP_InputField::text_viewport_},
                                                         {"on_value_changed", &TMP_InputField::on_value_changed_},
                                                         {"on_end_edit", &TMP_InputField::on_end_edit_}}};

}  // namespace engine
