/*
 * Binds field names to the members of the two modifier records, so content can set them by name.
 */
#include "src/core/modifier_record.h"

namespace game {

const engine::FieldTable<ModifierRecord> ModifierRecord::fields{
    {"stat_key", &ModifierRecord::stat_key},           {"flat_value", &ModifierRecord::flat_value},
    {"percent_value", &ModifierRecord::percent_value}, {"sub_key", &ModifierRecord::sub_key},
    {"condition_id", &ModifierRecord::condition_id},   {"comparison", &ModifierRecord::comparison},
    {"threshold", &ModifierRecord::threshold},         {"scale_condition_id", &ModifierRecord::scale_condition_id},
    {"scale_factor", &ModifierRecord::scale_factor}};

// elapsed and hud_icon are absent because they belong to a modifier already in force; elapsed
// starts at 0.
const engine::FieldTable<TimedModifier> TimedModifier::fields{{"record", &TimedModifier::record},
                                                              {"duration", &TimedModifier::duration}};

}  // namespace game
