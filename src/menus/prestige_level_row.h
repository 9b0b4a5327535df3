#pragma once
// One prestige level of a character on the character detail page: the level, its text, and the
// progress toward it or, once attained, the toggle of its effect for the next run.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

struct PrestigeRowData {
  int level = 1;  // 1-based
  std::string text;
  float progress = 0;  // 0 to 1
  bool locked = true;  // the level is not attained yet
};

class PrestigeLevelRow : public engine::Behaviour {
 public:
  static constexpr const char* kTitlePrefix = "";
  static constexpr const char* kPercentSuffix = "%";

  PrestigeRowData row_data;  // run time
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::Slider> progress_bar;
  engine::Ref<engine::TMP_Text> progress_text;
  engine::Ref<engine::GameObject> locked_overlay;
  engine::Ref<engine::GameObject> progress_group;
  engine::Ref<engine::Toggle> toggle;

  void ShowProgress(const PrestigeRowData& data);
  void ShowOwnedState();
  // The toggle's handler: the level's flag for the next run follows the toggle.
  void OnToggleChanged();

  static const engine::FieldTable<PrestigeLevelRow> fields;
  static inline const engine::MessageTable<PrestigeLevelRow> messages{
      {"OnToggleChanged", &PrestigeLevelRow::OnToggleChanged}};
};

}  // namespace game
