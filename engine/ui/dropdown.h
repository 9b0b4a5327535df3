#pragma once
// TMP_Dropdown: a list of options with one chosen, shown in a caption.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

class TMP_Dropdown;

// One option of an open dropdown's list: a toggle that picks its option (click or submit) and closes
// the list on cancel.
class TMP_DropdownItem : public Toggle {
 public:
  Ref<TMP_Dropdown> dropdown() const { return dropdown_; }
  int index() const { return index_; }

 protected:
  void OnCancel() override;

 private:
  friend class TMP_Dropdown;
  Ref<TMP_Dropdown> dropdown_;
  int index_ = -1;
};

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
  // Opens the option list (active and interactable only): a child "Dropdown List" drawn on top, one
  // item per option in a column below the dropdown (explicit up and down neighbours, the chosen
  // option's item on and selected), and a screen-wide blocker behind it that closes it on a click.
  void Show();
  // Closes the list and selects the dropdown again.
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
  friend class TMP_DropdownItem;
  void Set(int v, bool send_callback);
  // An item was picked: the value takes its index (with notification) and the list closes.
  void OnSelectItem(int index);
  Ref<TMP_DropdownItem> MakeItem(Ref<Transform> list, int index, float height);
  void DestroyList();

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<TMP_Text> caption_text_;
  bool expanded_ = false;
  Ref<GameObject> list_, blocker_;
  Event<int> on_value_changed_;

 public:
  static const FieldTable<TMP_Dropdown> fields;
};

}  // namespace engine
