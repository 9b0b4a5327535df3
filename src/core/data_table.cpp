/*
 * Ties the effects content key to the holder's loading buffer, not to its shared list.
 */
#include "src/core/data_table.h"

namespace game {

const engine::FieldTable<EffectHolder> EffectHolder::fields{{"effects", &EffectHolder::loaded_}};

}  // namespace game
