/*
 * Ties ModeCard's toggle, mode kind and no-constellation flag to their field names and registers
 * the component; it holds no behaviour.
 */
#include "src/menus/mode_card.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ModeCard> ModeCard::fields{{"toggle", &ModeCard::toggle},
                                                    {"mode_kind", &ModeCard::mode_kind},
                                                    {"no_constellation", &ModeCard::no_constellation}};
ENGINE_COMPONENT(ModeCard);

}  // namespace game
