#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/app_log.h"
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/prefetch.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/runtime_state.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace engine {

namespace detail {

RuntimeState* g_state = nullptr;

namespace {

Runtime* g_runtime = nullptr;

constexpr size_t kDispatchLookahead = 8;

template <void (Behaviour::*Message)()>
void Dispatch(UpdateList& list, const char* name) {
  list.dispatching = true;
  const uint8_t bit = list.bit;
  // Entries added meanwhile wait in `pending`, so the vector stays put while it runs.
  const size_t n = list.entries.size();
  for (size_t i = 0; i < n; ++i) {
    // The behaviours lie all over object memory; the one a few entries on is asked for now, so
    // that its flags and vtable are in the cache when the loop gets there.
    if (i + kDispatchLookahead < n) {
      const Behaviour* ahead = list.entries[i + kDispatchLookahead].behaviour;
      Prefetch(ahead);
      Prefetch(&A::list_active(const_cast<Behaviour&>(*ahead)));
    }
    Behaviour* b = list.entries[i].behaviour;
    if ((A::list_active(*b) & bit) == 0) continue;
    try {
      (b->*Message)();
    } catch (const std::exception& e) {
      ReportException(e.what(), name);
    } catch (...) {
      ReportException("unknown exception", name);
    }
  }
  list.dispatching = false;
  if (!list.pending.empty()) {
    std::sort(list.pending.begin(), list.pending.end());
    // Merged from the back into the room the new entries take, an earlier entry first among equal
    // keys, as std::inplace_merge does without the buffer that it would allocate each time.
    size_t i = list.entries.size();
    size_t j = list.pending.size();
    size_t k = i + j;
    list.entries.resize(k);
    while (j > 0) {
      if (i > 0 && list.pending[j - 1] < list.entries[i - 1]) {
        list.entries[--k] = list.entries[--i];
      } else {
        list.entries[--k] = list.pending[--j];
      }
    }
    list.pending.clear();
  }
  CompactLists();
}

void PublishClocks() {
  g_time.time = static_cast<float>(g_state->time);
  g_time.unscaled_time = static_cast<float>(g_state->unscaled_time);
  g_time.fixed_time = static_cast<float>(g_state->fixed_time);
  g_time.time_since_level_load = static_cast<float>(g_state->time - g_state->level_load_time);
}

// Every live, awake behaviour on an active object, in creation order.
std::vector<Ref<Behaviour>> ActiveBehaviours() {
  std::vector<Ref<Behaviour>> out;
  for (Object* o : LiveObjectsInCreationOrder()) {
    auto* b = dynamic_cast<Behaviour*>(o);
    if (b != nullptr && A::awoken(*b) && b->is_active_and_enabled()) out.push_back(Ref<Behaviour>(b));
  }
  return out;
}

}  // namespace

void ResetLevelLoadTime() {
  if (g_state == nullptr) return;
  g_state->level_load_time = g_state->time;
  PublishClocks();
}

}  // namespace detail

using detail::A;
using detail::g_state;

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (detail::g_runtime != nullptr) throw std::logic_error("a Runtime is already running");
  detail::g_runtime = this;
  g_state = new detail::RuntimeState();
  // The per-frame lists at the sizes a crowded run reaches (a 20-minute run peaks near 1,000
  // Update entries and 500 queued Starts; ~60 KiB in all), so that their growth does not land
  // in the frames where the crowd builds up.
  g_state->update.entries.reserve(2048);
  g_state->fixed_update.entries.reserve(256);
  g_state->late_update.entries.reserve(256);
  for (detail::UpdateList* list : {&g_state->fixed_update, &g_state->update, &g_state->late_update}) {
    list->pending.reserve(256);
  }
  g_state->start_queue.reserve(1024);
  detail::g_time = detail::TimeState{};
  Debug::unity_logger().set_filter_log_type(LogType::Log);
  detail::SetLogEcho(options_.echo_log);
  detail::ResetTagReports();
  Random::InitState(static_cast<int>(options_.seed));
  testing::AppLog::Clear();
  Application::log_message_received().RemoveAllListeners();
  detail::RunRuntimeHooks(detail::RuntimeEvent::kCreated);
}

Runtime::~Runtime() {
  detail::DestroyEverything();
  detail::ClearCoroutines();
  detail::ClearInvokes();
  detail::RunRuntimeHooks(detail::RuntimeEvent::kDestroyed);
  detail::ResetObjectOrder();
  Application::log_message_received().RemoveAllListeners();
  delete g_state;
  g_state = nullptr;
  detail::g_runtime = nullptr;
}

Runtime* Runtime::current() { return detail::g_runtime; }

void Runtime::Boot(std::string_view first_scene) {
  if (detail::BootFn boot = detail::BootSequence()) {
    boot(first_scene);
  } else {
    detail::EngineLog(LogType::Error, "Runtime::Boot: no scene loader is linked; scene not loaded: " +
                                          std::string(first_scene));
  }
  detail::RunStartPass();
}

void Runtime::Step(float dt) {
  if (quit_done_) return;
  if (!(dt >= 0)) dt = 0;
  detail::TimeState& t = detail::g_time;
  t.frame_count += 1;
  t.unscaled_delta_time = dt;
  t.delta_time = std::min(dt * t.time_scale, t.maximum_delta_time);
  g_state->unscaled_time += dt;
  g_state->time += t.delta_time;
  detail::PublishClocks();
  detail::RunFrameHooks(detail::FramePhase::kFrameStart);

  detail::RunStartPass();
  // Fixed steps: as many as the accumulated scaled time holds.
  const float frame_delta = t.delta_time;
  while (g_state->fixed_time + t.fixed_delta_time <= g_state->time) {
    g_state->fixed_time += t.fixed_delta_time;
    t.fixed_time = static_cast<float>(g_state->fixed_time);
    t.in_fixed_step = true;
    t.delta_time = t.fixed_delta_time;
    detail::Dispatch<&Behaviour::FixedUpdate>(g_state->fixed_update, "FixedUpdate");
    detail::RunFrameHooks(detail::FramePhase::kFixedStep);
    t.in_fixed_step = false;
    t.delta_time = frame_delta;
  }
  detail::RunFrameHooks(detail::FramePhase::kInput);
  detail::RunFrameHooks(detail::FramePhase::kNavigation);
  detail::RunStartPass();
  detail::Dispatch<&Behaviour::Update>(g_state->update, "Update");
  detail::RunCoroutines();
  detail::RunInvokes();
  detail::RunFrameHooks(detail::FramePhase::kAnimation);
  detail::Dispatch<&Behaviour::LateUpdate>(g_state->late_update, "LateUpdate");
  detail::RunFrameHooks(detail::FramePhase::kClocks);
  detail::RunFrameHooks(detail::FramePhase::kLayout);
  detail::RunEndOfFrameCoroutines();
  detail::RunDestructionPass();
  detail::RunFrameHooks(detail::FramePhase::kSceneChange);
  if (quit_pending_) Quit();
}

bool Runtime::StepUntil(const std::function<bool()>& predicate, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (predicate()) return true;
    Step(1.0f / 60.0f);
  }
  return predicate();
}

void Runtime::SetFocus(bool focused) {
  for (const Ref<Behaviour>& ref : detail::ActiveBehaviours()) {
    if (Behaviour* b = ref.get()) detail::Deliver("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
  }
}

void Runtime::Quit() {
  if (quit_done_) return;
  quit_requested_ = true;
  quit_done_ = true;
  for (const Ref<Behaviour>& ref : detail::ActiveBehaviours()) {
    if (Behaviour* b = ref.get()) detail::Deliver("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  }
  detail::DestroyEverything();
}

}  // namespace engine
