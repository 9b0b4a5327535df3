#include "src/run/run_layer.h"

#include "src/profile/profile_layer.h"

namespace game {

void RegisterRunLayer() { RegisterProfileLayer(); }

}  // namespace game
