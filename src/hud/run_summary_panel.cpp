/*
 * Binds the summary screen's texts, weapon table and table layout to field names and registers the
 * component.
 */
#include "src/hud/run_summary_panel.h"

#include "engine/core/component_registry.h"

namespace game {

// Each key repeats its member's name as a string. The compiler does not compare the two, so a
// renamed member keeps its old key until that is changed by hand.
const engine::FieldTable<RunSummaryPanel> RunSummaryPanel::fields{
    {"characterNameText", &RunSummaryPanel::characterNameText},
    {"modeNameText", &RunSummaryPanel::modeNameText},
    {"runTimeText", &RunSummaryPanel::runTimeText},
    {"collectedText", &RunSummaryPanel::collectedText},
    {"levelText", &RunSummaryPanel::levelText},
    {"killsText", &RunSummaryPanel::killsText},
    {"bestComboText", &RunSummaryPanel::bestComboText},
    {"modeProgressText", &RunSummaryPanel::modeProgressText},
    {"scoreText", &RunSummaryPanel::scoreText},
    {"bestScoreText", &RunSummaryPanel::bestScoreText},
    {"weaponTable", &RunSummaryPanel::weaponTable},
    {"weaponTableLayout", &RunSummaryPanel::weaponTableLayout}};

ENGINE_COMPONENT(RunSummaryPanel);

}  // namespace game
