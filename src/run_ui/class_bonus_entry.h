#pragma once
// The weapon-class icon of the item card: its hover text names the class and, from the second
// class level on, the bonus the class gives; it also formats the bonus line of any class level.
// Class ids here are the run's class-bonus classes (the weapons' tags), not weapon groups.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace game {

class UpgradeLevels;

class ClassBonusEntry : public engine::Behaviour {
 public:
  // Fixed texts of the hover text and of the bonus lines.
  static constexpr std::string_view kNameOpen = "<b>";
  static constexpr std::string_view kNameClose = "</b>\n";
  static constexpr std::string_view kLineOpen = "Lv ";
  static constexpr std::string_view kHighlightedLineOpen = "<color=#FFD24A>Lv ";
  static constexpr std::string_view kLevelSeparator = ": ";
  static constexpr std::string_view kPercentUnit = "% ";
  static constexpr std::string_view kPlainUnit = " ";
  static constexpr std::string_view kPositiveSign = ", +";
  static constexpr std::string_view kOtherSign = ", ";
  static constexpr std::string_view kHighlightClose = "</color>";

  int class_id = 0;
  engine::Ref<engine::Image> icon;
  int level_offset = 0;  // 0 on a carried weapon's card, 1 on an offer's (previews the next level)

  // The class name in upper case and, above class level 1, its bonus line, in the shop's tooltip.
  void ShowHover();
  void HideHover();
  // The bonus line of this class at a level; empty for class 14.
  std::string FormatBonusLine(const UpgradeLevels& levels, int level, bool highlighted) const;
  static std::string FormatStatLine(int level, float value_1, std::string_view label_key_1, bool percent_1,
                                    bool highlighted, float value_2, std::string_view label_key_2, bool percent_2);

  static const engine::FieldTable<ClassBonusEntry> fields;
  static const engine::MessageTable<ClassBonusEntry> messages;
};

}  // namespace game
