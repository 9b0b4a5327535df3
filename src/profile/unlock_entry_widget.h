#pragma once
// One entry of the unlock and achievement lists: the fields the registries fill.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/core/run_item_table.h"

namespace game {

class UnlockEntryWidget : public engine::Behaviour {
 public:
  int entry_id = 0;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> progress_text;
  engine::Color in_progress_color = engine::Color::white();
  engine::Color finished_color = engine::Color::white();
  engine::Ref<engine::Slider> progress_bar;
  engine::Ref<engine::Behaviour> bar_fill;  // disabled when the bar is empty or full
  engine::Ref<engine::Image> weapon_icon;
  engine::Ref<engine::Image> constellation_icon;
  engine::Ref<engine::Image> run_item_icon;
  engine::Ref<engine::Image> stage_icon;
  engine::Ref<engine::Image> character_icon;
  std::string caption;
  DescriptionArgs description_args;  // arguments of the caption's description text
  std::string extra;
  bool flag_1 = false;
  bool flag_2 = false;
  bool flag_3 = false;
  bool layout_a = false;  // the two layout flags set per category
  bool layout_b = false;
  bool marked = false;  // the description key carries the marker text
  bool flag_7 = false;
  bool flag_8 = false;

  static const engine::FieldTable<UnlockEntryWidget> fields;
};

}  // namespace game
