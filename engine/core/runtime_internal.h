#pragma once
// Private to engine/core: running the registered hooks.
#include "engine/core/frame_hooks.h"

namespace engine::detail {
void RunFrameHooks(FramePhase phase);
void RunRuntimeHooks(RuntimeEvent event);
BootFn BootSequence();
}  // namespace engine::detail
