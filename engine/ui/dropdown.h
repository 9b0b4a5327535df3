#pragma once
// TMP_Dropdown: a list of options with one chosen, shown in a caption.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class TMP_Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Sprite> image;
    static const FieldTable<OptionData> fields;
  };

  std::vector<OptionData>& options() { return options_; }
  // Empties the list; the value goes back to 0.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  // Clamped to the options (0 when there are none); notifies only on a real change.
  int value() const { return value_; }
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the chosen option's text in the caption ("" when there is none).
  void RefreshShownValue();
  Ref<TMP_Text> caption_text() const { return caption_text_; }
  bool is_expanded() const { return expanded_; }
  // Opens the option list (active and interactable only).
  void Show();
  void Hide();
  Event<int>& on_value_changed() { return on_value_changed_; }

  // Click and submit open the list.
  void OnPointerClick(PointerEventData& event_data) override;
  void OnSubmit(BaseEventData& event_data) override;

  void OnEnable() override;
  void OnDisable() override;



 protected:
  // Cancel closes the list.
  void OnCancel() override { Hide(); }

 private:
  void Set(int v, bool send_callback);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<TMP_Text> caption_text_;
  bool expanded_ = false;
  Event<int> on_value_changed_;

 public:
  static const FieldTable<TMP_Dropdown> fields;
};

}  // namespace engine
