/*
 * Fills one prestige level's row and writes its toggle back to the flags of the next run.
 * ShowProgress keeps a copy of the data it draws, and OnToggleChanged later takes the level from
 * that copy, so the row has to be filled before its toggle can reach the right flag.
 * ShowOwnedState touches neither that copy nor the texts.
 */
#include "src/menus/prestige_level_row.h"

#include <cmath>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/menus/main_menu.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<PrestigeLevelRow> PrestigeLevelRow::fields{
    {"title_text", &PrestigeLevelRow::title_text},         {"description_text", &PrestigeLevelRow::description_text},
    {"progress_bar", &PrestigeLevelRow::progress_bar},     {"progress_text", &PrestigeLevelRow::progress_text},
    {"locked_overlay", &PrestigeLevelRow::locked_overlay}, {"progress_group", &PrestigeLevelRow::progress_group},
    {"toggle", &PrestigeLevelRow::toggle}};
ENGINE_COMPONENT(PrestigeLevelRow);

void PrestigeLevelRow::ShowProgress(const PrestigeRowData& data) {
  row_data = data;
  if (title_text) title_text->set_text(std::string(kTitlePrefix) + GameUtils::ToRoman(data.level));
  if (description_text) description_text->set_text(data.text);
  if (locked_overlay) locked_overlay->SetActive(data.locked);
  if (progress_group) progress_group->SetActive(data.locked);
  if (toggle) {
    toggle->set_interactable(!data.locked);
    toggle->game_object()->SetActive(!data.locked);
  }
  // An attained level stops here: the bar and the percentage keep their last contents while the
  // progress group is off.
  if (!data.locked) return;
  if (progress_bar) progress_bar->set_value(data.progress);
  // Rounded down, so 0.996 shows as 99% and a locked level does not read 100% before its progress
  // reaches 1.
  if (progress_text)
    progress_text->set_text(std::to_string(static_cast<int>(std::floor(data.progress * 100.0f))) + kPercentSuffix);
}

void PrestigeLevelRow::ShowOwnedState() {
  if (locked_overlay) locked_overlay->SetActive(true);
  if (progress_group) progress_group->SetActive(false);
  if (toggle) {
    toggle->set_interactable(false);
    toggle->game_object()->SetActive(false);
  }
}

void PrestigeLevelRow::OnToggleChanged() {
  auto& flags = GameState::run_flags_3;
  // Levels count from 1 and flags from 0, so level 3 writes flags[2]; a level outside the array
  // writes nothing.
  const int i = row_data.level - 1;
  if (toggle && i >= 0 && i < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(i)] = toggle->is_on();
  if (auto menu = GameState::main_menu; menu && menu->stats_panel) menu->stats_panel->RefreshStatRows();
}

}  // namespace game
