#pragma once
// A read-out of the profile's resources: the selected character's level, experience, currency and
// points (the profile currency in variant A), the permanent-upgrade points and the portrait. It
// keeps nothing: each refresh reads GameState and writes whichever elements the instance has.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class CurrencyCounter : public engine::Behaviour {
 public:
  static constexpr const char* kLevelFormatKey = "currency_counter_level";
  static constexpr const char* kExperienceFormatKey = "currency_counter_experience";
  static constexpr const char* kCurrencyFormatKey = "currency_counter_amount";
  static constexpr const char* kExperienceSeparator = " / ";

  // Every element is optional.
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::TMP_Text> currency_text;
  engine::Ref<engine::TMP_Text> points_text;
  engine::Ref<engine::TMP_Text> experience_text;
  engine::Ref<engine::TMP_Text> upgrade_points_text;
  engine::Ref<engine::Slider> experience_bar;
  engine::Ref<engine::Image> portrait;

  // Level, currency and points, upgrade points and portrait.
  void Refresh();
  // Currency and points.
  void RefreshSecond();
  // Level, experience text and bar.
  void RefreshLevel();
  void RefreshUpgradePoints();
  void RefreshPortrait();

  static const engine::FieldTable<CurrencyCounter> fields;
  static const engine::MessageTable<CurrencyCounter> messages;
};

}  // namespace game
