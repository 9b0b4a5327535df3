#include "engine/ui/dropdown.h"

namespace engine {

void TMP_Dropdown::Set(int v, bool send_callback) {
  int count = static_cast<int>(options_.size());
  int c = count == 0 ? 0 : Mathf::Clamp(v, 0, count - 1);
  if (send_callback && c == value_) return;
  value_ = c;
  RefreshShownValue();
  if (send_callback) on_value_changed_.Invoke(value_);
}

void TMP_Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void TMP_Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back(OptionData{t, {}});
  RefreshShownValue();
}

void TMP_Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void TMP_Dropdown::RefreshShownValue() {
  if (!caption_text_) return;
  bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption_text_->set_text(valid ? options_[static_cast<size_t>(value_)].text : std::string());
}

void TMP_Dropdown::Show() {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  expanded_ = true;
}

void TMP_Dropdown::Hide() { expanded_ = false; }

void TMP_Dropdown::OnPointerClick(PointerEventData& event_data) {
  if (event_data.button != InputButton::Left) return;
  Show();
}

void TMP_Dropdown::OnSubmit(BaseEventData&) { Show(); }

void TMP_Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void TMP_Dropdown::OnDisable() {
  expanded_ = false;
  Selectable::OnDisable();
}

const FieldTable<TMP_Dropdown::OptionData> TMP_Dropdown::OptionData::fields{{"text", &OptionData::text},
                                                                            {"image", &OptionData::image}};

const FieldTable<TMP_Dropdown> TMP_Dropdown::fields{Selectable::fields,
                                                    {{"options", &TMP_Dropdown::options_},
                                                     {"value", &TMP_Dropdown::value_},
                                                     {"caption_text", &TMP_Dropdown::caption_text_},
                                                     {"on_value_changed", &TMP_Dropdown::on_value_changed_}}};

}  // namespace engine
