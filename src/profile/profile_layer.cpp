#include "src/profile/profile_layer.h"

#include "src/core/core_layer.h"

namespace game {

void RegisterProfileLayer() { RegisterCoreLayer(); }

}  // namespace game
