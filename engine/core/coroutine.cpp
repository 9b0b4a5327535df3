// Coroutine scheduling. Coroutines are not started by anything yet, so the phases have nothing to run.
#include "engine/core/runtime_state.h"

namespace engine::detail {
void RunCoroutines() {}
void RunEndOfFrameCoroutines() {}
void StopCoroutinesOf(Behaviour&) {}
}  // namespace engine::detail
