#include "src/run/revive_effect.h"

#include "engine/core/polymorphic.h"

namespace game {

ENGINE_POLYMORPHIC(RunEffect, ReviveEffect);

}  // namespace game
