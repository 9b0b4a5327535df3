#include "src/profile/self_destroyer.h"

namespace game {

void SelfDestroyer::Start() { engine::Object::Destroy(game_object()); }

ENGINE_COMPONENT(SelfDestroyer);

}  // namespace game
