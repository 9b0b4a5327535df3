#pragma once
// TMP_InputField: an editable text with change and end-of-edit events.
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class TMP_InputField : public Selectable, public ISubmitHandler {
 public:
  const std::string& text() const { return text_; }
  // Notifies on_value_changed only on a real change.
  void set_text(std::string_view t);
  void SetTextWithoutNotify(std::string_view t);
  // Starts editing (active and interactable only); editing ends on submit or deselection.
  void ActivateInputField();
  Ref<RectTransform> text_viewport() const { return text_viewport_; }
  Event<const std::string&>& on_value_changed() { return on_value_changed_; }
  Event<const std::string&>& on_end_edit() { return on_end_edit_; }

  // Submit starts editing, or ends it when editing.
  void OnSubmit(BaseEventData& event_data) override;
  void OnDeselect(BaseEventData& event_data) override;

  void OnDisable() override;



 private:
  void EndEdit();

  std::string text_;
  Ref<RectTransform> text_viewport_;
  Event<const std::string&> on_value_changed_;
  Event<const std::string&> on_end_edit_;
  bool editing_ = false;

 public:
  static const FieldTable<TMP_InputField> fields;
};

}  // namespace engine
