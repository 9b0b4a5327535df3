#include "src/player/weapon_shuffler.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(WeaponShuffler);
const engine::FieldTable<WeaponShuffler> WeaponShuffler::fields{{"interval", &WeaponShuffler::interval}};

}  // namespace game
