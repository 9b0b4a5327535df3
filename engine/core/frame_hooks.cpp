/*
 * Keeps sorted lists of plain function pointers, one list for each frame phase and runtime event,
 * and one slot for the boot function. Registration places a hook by priority, so the Run functions
 * just call a list from front to back.
 */
#include "engine/core/frame_hooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime_internal.h"

namespace engine::detail {
namespace {

struct Hook {
  int priority;
  int sequence;
  HookFn fn;
};

// Sized from the last enumerator: one added after it must be named here, or its index would run
// past the array.
constexpr int kPhaseCount = static_cast<int>(FramePhase::kSceneChange) + 1;
constexpr int kEventCount = static_cast<int>(RuntimeEvent::kDestroyed) + 1;

// Function-local: registrations run from other libraries' static initialisers.
std::vector<Hook>& PhaseHooks(int phase) {
  static std::vector<Hook> hooks[kPhaseCount];
  return hooks[phase];
}
std::vector<Hook>& EventHooks(int event) {
  static std::vector<Hook> hooks[kEventCount];
  return hooks[event];
}
BootFn& BootSlot() {
  static BootFn fn = nullptr;
  return fn;
}
int g_sequence = 0;

void Insert(std::vector<Hook>& hooks, int priority, HookFn fn) {
  Hook h{priority, g_sequence++, fn};
  // The new hook has the highest sequence so far, so it lands behind its equals: priority 0 into
  // 0, 0, 5 goes to index 2.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), h, [](const Hook& a, const Hook& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
  });
  hooks.insert(at, h);
}

}  // namespace

bool RegisterFrameHook(FramePhase phase, int priority, HookFn fn) {
  if (fn == nullptr) return false;
  Insert(PhaseHooks(static_cast<int>(phase)), priority, fn);
  return true;
}

bool RegisterRuntimeHook(RuntimeEvent event, int priority, HookFn fn) {
  if (fn == nullptr) return false;
  Insert(EventHooks(static_cast<int>(event)), priority, fn);
  return true;
}

bool SetBootSequence(BootFn fn) {
  BootSlot() = fn;
  return fn != nullptr;
}

void RunFrameHooks(FramePhase phase) {
  // By index: a hook may register another.
  const std::vector<Hook>& hooks = PhaseHooks(static_cast<int>(phase));
  // size() is read again on each pass, so a hook added behind the running one still runs this
  // time.
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i].fn();
}

void RunRuntimeHooks(RuntimeEvent event) {
  const std::vector<Hook>& hooks = EventHooks(static_cast<int>(event));
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i].fn();
}

BootFn BootSequence() { return BootSlot(); }

}  // namespace engine::detail
