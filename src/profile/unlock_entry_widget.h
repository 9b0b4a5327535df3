#pragma once
// One row of the unlock and achievement lists: the fields the registries fill. The menus' row
// (UnlockListEntry) adds its pointer tooltips and highlights.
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
  int unlock_id = 0;  // the unlock shown; the reward tooltip's check reads it
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> progress_text;
  engine::Color in_progress_color = engine::Color::white();
  engine::Color finished_color = engine::Color::white();  // the progress text of an unlocked entry
  engine::Ref<engine::Slider> progress_bar;
  engine::Ref<engine::Behaviour> bar_fill;  // disabled when the bar is empty or full
  engine::Ref<engine::Image> weapon_icon;
  engine::Ref<engine::Image> constellation_icon;
  engine::Ref<engine::Image> run_item_icon;
  engine::Ref<engine::Image> stage_icon;
  engine::Ref<engine::Image> character_icon;
  std::string reward_tooltip_text;
  DescriptionArgs tooltip_arguments;  // arguments of the reward tooltip's description text
  std::string requirement_tooltip_key;
  // The pointer is over the part of tooltip A (the reward), B (a constellation reward) or C (the
  // requirement); each is set only while its tooltip is enabled.
  bool hover_a = false;
  bool hover_b = false;
  bool hover_c = false;
  // Which tooltips the filled row offers: A or B by the reward's kind, C when the requirement
  // text carries the marker text.
  bool tooltip_a_enabled = false;
  bool tooltip_b_enabled = false;
  bool tooltip_c_enabled = false;
  bool reward_tooltip_shown = false;  // one flag for A and B: a row offers at most one of them
  bool requirement_tooltip_shown = false;

  static const engine::FieldTable<UnlockEntryWidget> fields;
};

}  // namespace game
