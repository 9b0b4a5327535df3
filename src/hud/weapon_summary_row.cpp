/*
 * Binds the row's four texts and its icon to field names and registers the component; filling in
 * the values is left to other code.
 */
#include "src/hud/weapon_summary_row.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<WeaponSummaryRowView> WeaponSummaryRowView::fields{
    {"nameText", &WeaponSummaryRowView::nameText},
    {"levelText", &WeaponSummaryRowView::levelText},
    {"damageText", &WeaponSummaryRowView::damageText},
    {"dpsText", &WeaponSummaryRowView::dpsText},
    {"icon", &WeaponSummaryRowView::icon}};

ENGINE_COMPONENT(WeaponSummaryRowView);

}  // namespace game
