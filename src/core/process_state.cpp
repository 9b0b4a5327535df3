#include "src/core/process_state.h"

#include <algorithm>
#include <vector>

#include "engine/core/frame_hooks.h"

namespace game {

namespace {

std::vector<ProcessReset>& Resets() {
  static std::vector<ProcessReset> resets;
  return resets;
}

// Before the runtime holds any object, so that the first object to wake already sees the values of a
// fresh process, whatever the last runtime in this process left.
[[maybe_unused]] const bool reset_hook =
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kCreated, 0, &ResetProcessState);

}  // namespace

void AddProcessReset(ProcessReset reset) {
  std::vector<ProcessReset>& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetProcessState() {
  for (ProcessReset reset : Resets()) reset();
}

}  // namespace game
