#include "src/run_ui/loadout_slot_cell.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<LoadoutSlotCell> LoadoutSlotCell::fields{{"group", &LoadoutSlotCell::group},
                                                                  {"weapon_id", &LoadoutSlotCell::weapon_id},
                                                                  {"slot", &LoadoutSlotCell::slot},
                                                                  {"selectable", &LoadoutSlotCell::selectable},
                                                                  {"lock_overlay", &LoadoutSlotCell::lock_overlay},
                                                                  {"frame_image", &LoadoutSlotCell::frame_image},
                                                                  {"highlight_image", &LoadoutSlotCell::highlight_image}};

ENGINE_COMPONENT(LoadoutSlotCell);

}  // namespace game
