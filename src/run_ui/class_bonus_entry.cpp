/*
 * Builds the hover text of a class icon and the bonus lines that the item card also prints.
 * ShowHover looks up the class name, adds a line for the class level plus level_offset, and hands
 * the text to the shop. FormatBonusLine picks units and labels by class id; FormatStatLine then
 * joins the parts.
 */
#include "src/run_ui/class_bonus_entry.h"

#include <cctype>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/weapon_tables.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/player_screens.h"

namespace game {

namespace {

std::string Number(float value) {
  return engine::NumberText::Format(value, engine::CultureInfo::Get(Localization::Culture));
}

// A percent value is a fraction, so 0.5 is printed as 50. Both units end in a space, which is why
// a label can follow directly.
std::string Value(float value, bool percent) {
  return percent ? Number(value * 100.0f) + std::string(ClassBonusEntry::kPercentUnit)
                 : Number(value) + std::string(ClassBonusEntry::kPlainUnit);
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const engine::FieldTable<ClassBonusEntry> ClassBonusEntry::fields{{"class_id", &ClassBonusEntry::class_id},
                                                                  {"icon", &ClassBonusEntry::icon},
                                                                  {"level_offset", &ClassBonusEntry::level_offset}};
const engine::MessageTable<ClassBonusEntry> ClassBonusEntry::messages{{"ShowHover", &ClassBonusEntry::ShowHover},
                                                                      {"HideHover", &ClassBonusEntry::HideHover}};
ENGINE_COMPONENT(ClassBonusEntry);

void ClassBonusEntry::ShowHover() {
  PlayerScreens* p = CurrentPlayerScreens();
  if (p == nullptr || !p->shop) return;
  const PlayerRunProgress* progress = CurrentPlayerRunProgress();
  const WeaponaryTable* table = GameState::weaponary_table.get();
  const std::string key = table != nullptr ? table->GetClassItem(WeaponClass{class_id}).name : std::string();
  std::string text = std::string(kNameOpen) + Upper(Localization::Translate({}, key)) + std::string(kNameClose);
  // The range test must come before the array access. A class outside it still gets its name in
  // the tooltip.
  if (progress->upgrade_levels && class_id >= 0 && class_id < UpgradeLevels::kTagCount) {
    // At class level 1 a carried weapon (offset 0) shows no bonus line, while an offer (offset 1)
    // shows the line of level 2.
    const int level = level_offset + progress->upgrade_levels->levels[static_cast<std::size_t>(class_id)];
    if (level > 1) text += FormatBonusLine(*progress->upgrade_levels, level, false);
  }
  p->shop->ShowTooltip(text);
}

void ClassBonusEntry::HideHover() {
  if (PlayerScreens* p = CurrentPlayerScreens(); p != nullptr && p->shop) p->shop->HideTooltipAndDetails();
}

std::string ClassBonusEntry::FormatBonusLine(const UpgradeLevels& levels, int level, bool highlighted) const {
  const auto [value_1, value_2] = levels.GetBonusValues(class_id, level);
  const auto [label_1, label_2] = UpgradeLevels::GetBonusLabels(class_id);
  // Decides per class whether each value is a percentage. Passing 0.0f as the second value tells
  // FormatStatLine to leave the second part out.
  switch (class_id) {
    case 4: return FormatStatLine(level, value_1, label_1, false, highlighted, value_2, label_2, true);
    case 5:
    case 13: return FormatStatLine(level, value_1, label_1, true, highlighted, value_2, label_2, true);
    case 6:
    case 10: return FormatStatLine(level, value_1, label_1, false, highlighted, 0.0f, {}, true);
    case 11: return FormatStatLine(level, value_1, label_1, true, highlighted, value_2, label_2, false);
    case 14: return {};
    default: return FormatStatLine(level, value_1, label_1, true, highlighted, 0.0f, {}, true);
  }
}

std::string ClassBonusEntry::FormatStatLine(int level, float value_1, std::string_view label_key_1, bool percent_1,
                                            bool highlighted, float value_2, std::string_view label_key_2,
                                            bool percent_2) {
  std::string line(highlighted ? kHighlightedLineOpen : kLineOpen);
  line += std::to_string(level);
  line += kLevelSeparator;
  line += Value(value_1, percent_1);
  line += Localization::Translate({}, label_key_1);
  // A positive second value needs a written plus, so 3 gives ", +3"; a negative one brings its own
  // minus, so only the comma is added.
  if (value_2 != 0.0f) {
    line += value_2 > 0.0f ? kPositiveSign : kOtherSign;
    line += Value(value_2, percent_2);
    line += Localization::Translate({}, label_key_2);
  }
  // Closes the colour tag that only the highlighted opening contains.
  if (highlighted) line += kHighlightClose;
  return line;
}

}  // namespace game
