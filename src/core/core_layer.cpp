#include "src/core/core_layer.h"

namespace game {

// The core installs no hooks; its content types register as the library loads.
void RegisterCoreLayer() {}

}  // namespace game
