/*
 * Destroys the component's whole game object as soon as its Start runs.
 */
#include "src/profile/self_destroyer.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace game {

void SelfDestroyer::Start() { engine::Object::Destroy(game_object()); }

ENGINE_COMPONENT(SelfDestroyer);

}  // namespace game
