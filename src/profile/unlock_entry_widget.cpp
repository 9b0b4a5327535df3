/*
 * Pairs text names with the members of the unlock row that hold its texts, colours, bar and icons,
 * and declares the widget as an engine component.
 */
#include "src/profile/unlock_entry_widget.h"

#include "engine/core/component_registry.h"

namespace game {

// The unlock id, tooltip and hover members have no entry here; UnlockRegistry::FillUnlockEntry
// sets the id and tooltips.
const engine::FieldTable<UnlockEntryWidget> UnlockEntryWidget::fields{
    {"name_text", &UnlockEntryWidget::name_text},
    {"description_text", &UnlockEntryWidget::description_text},
    {"progress_text", &UnlockEntryWidget::progress_text},
    {"in_progress_color", &UnlockEntryWidget::in_progress_color},
    {"finished_color", &UnlockEntryWidget::finished_color},
    {"progress_bar", &UnlockEntryWidget::progress_bar},
    {"bar_fill", &UnlockEntryWidget::bar_fill},
    {"weapon_icon", &UnlockEntryWidget::weapon_icon},
    {"constellation_icon", &UnlockEntryWidget::constellation_icon},
    {"run_item_icon", &UnlockEntryWidget::run_item_icon},
    {"stage_icon", &UnlockEntryWidget::stage_icon},
    {"character_icon", &UnlockEntryWidget::character_icon}};

ENGINE_COMPONENT(UnlockEntryWidget);

}  // namespace game
