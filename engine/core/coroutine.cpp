// The coroutine scheduler: started coroutines in start order, resumed in the frame's coroutine phases.
#include "engine/core/coroutine.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {

// The shared record behind a Coroutine handle. It owns the coroutine frame through handle, while
// the promise in that frame points back with a raw pointer, so the record has to outlive the
// frame. child is a strong link and waiter a weak one, so an awaiting pair does not keep itself
// alive in a cycle.
struct CoroutineState : std::enable_shared_from_this<CoroutineState> {
  std::coroutine_handle<CoroutinePromise> handle;
  Ref<Behaviour> owner;
  bool started = false;
  bool finished = false;
  bool running = false;
  bool stop_requested = false;
  WaitKind wait = WaitKind::kNone;
  int wait_frame = 0;  // frame of the suspension; for end-of-frame waits, the frame to resume in
  double until = 0;
  std::function<bool()> predicate;
  std::shared_ptr<CoroutineState> child;    // awaited coroutine
  std::weak_ptr<CoroutineState> waiter;     // coroutine awaiting this one

  // Frees the frame of a coroutine that did not go through Finish, such as one never started;
  // Finish clears handle, so the frame is not destroyed twice.
  ~CoroutineState() {
    if (handle) handle.destroy();
  }
};

namespace {

std::vector<std::shared_ptr<CoroutineState>> g_running;
bool g_in_end_of_frame = false;

void Resume(const std::shared_ptr<CoroutineState>& s);

// Ends s once: later calls return at the first test, also those made by destructors of the frame's
// locals during destroy(). When completed is false the waiter is not resumed here; Ready sees the
// finished child and lets it go on in a later coroutine pass.
void Finish(const std::shared_ptr<CoroutineState>& s, bool completed) {
  if (s->finished) return;
  s->finished = true;
  if (Behaviour* b = s->owner.get(); b != nullptr && A::coroutine_count(*b) > 0) --A::coroutine_count(*b);
  if (s->handle) {
    auto h = s->handle;
    s->handle = nullptr;
    h.destroy();
  }
  s->child.reset();
  s->predicate = nullptr;
  if (!completed) return;
  // The coroutine awaiting this one continues at once, as part of the same step.
  if (std::shared_ptr<CoroutineState> w = s->waiter.lock();
      w && !w->finished && !w->running && w->wait == WaitKind::kChild && w->child == s) {
    Resume(w);
  }
}

void Resume(const std::shared_ptr<CoroutineState>& s) {
  // Keeps the record alive while the coroutine's own code runs, which may drop other references to
  // it.
  std::shared_ptr<CoroutineState> keep = s;
  s->wait = WaitKind::kNone;
  s->child.reset();
  s->predicate = nullptr;
  s->running = true;
  s->handle.resume();
  s->running = false;
  // Tested before done(): a coroutine that was asked to stop while running and then reached its
  // end counts as stopped.
  if (s->stop_requested) {
    Finish(s, false);
  } else if (s->handle.done()) {
    Finish(s, true);
  }
}

void Stop(const std::shared_ptr<CoroutineState>& s) {
  if (s->finished) return;
  // A frame cannot be destroyed while its code is executing, so a flag is set and Resume acts on
  // it.
  if (s->running) {
    s->stop_requested = true;  // ends at its next wait
  } else {
    Finish(s, false);
  }
}

bool Start(const std::shared_ptr<CoroutineState>& s, Behaviour& owner) {
  if (s->started) {
    EngineLog(LogType::Error, "StartCoroutine: this coroutine was already started");
    return false;
  }
  s->started = true;
  s->owner = Ref<Behaviour>(&owner);
  ++A::coroutine_count(owner);
  g_running.push_back(s);
  Resume(s);
  return true;
}

// The test frame > wait_frame prevents resuming in the frame of the suspension: WaitForSeconds{0}
// awaited in frame 10 is ready in frame 11 at the earliest. End-of-frame waits are judged in
// RunPass instead.
bool Ready(CoroutineState& s, int frame) {
  switch (s.wait) {
    case WaitKind::kNextFrame: return frame > s.wait_frame;
    case WaitKind::kSeconds: return frame > s.wait_frame && g_state->time >= s.until;
    case WaitKind::kRealtime: return frame > s.wait_frame && g_state->unscaled_time >= s.until;
    case WaitKind::kUntil:
    case WaitKind::kWhile: {
      if (frame <= s.wait_frame) return false;
      // Stands if the predicate delivers no result: WaitUntil then goes on waiting and WaitWhile
      // resumes.
      bool value = false;
      Deliver("coroutine wait condition", [&] { value = s.predicate(); });
      return s.wait == WaitKind::kUntil ? value : !value;
    }
    case WaitKind::kChild: return s.child == nullptr || s.child->finished;
    case WaitKind::kEndOfFrame:
    case WaitKind::kNone: return false;
  }
  return false;
}

void RunPass(bool end_of_frame) {
  if (g_running.empty()) return;
  const int frame = Time::frame_count();
  // Fixed before the loop, so coroutines started during this pass, which have already run their
  // first step, wait for the next one.
  const size_t n = g_running.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<CoroutineState> s = g_running[i];
    if (s->finished || s->running) continue;
    if (!s->owner) {
      Finish(s, false);
      continue;
    }
    bool ready = end_of_frame ? (s->wait == WaitKind::kEndOfFrame && frame >= s->wait_frame) : Ready(*s, frame);
    if (ready) Resume(s);
  }
  std::erase_if(g_running, [](const std::shared_ptr<CoroutineState>& s) { return s->finished; });
}

}  // namespace

Coroutine CoroutinePromise::get_return_object() {
  auto s = std::make_shared<CoroutineState>();
  s->handle = std::coroutine_handle<CoroutinePromise>::from_promise(*this);
  state = s.get();
  return Coroutine(std::move(s));
}

// The exception is reported and not passed on, so the coroutine reaches its final suspension and
// Resume finishes it as completed; a waiter continues as usual.
void CoroutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    ReportException(e.what(), "coroutine");
  } catch (...) {
    ReportException("unknown exception", "coroutine");
  }
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(NextFrame) {
  state->wait = WaitKind::kNextFrame;
  state->wait_frame = Time::frame_count();
  return {state, false};
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(WaitForEndOfFrame) {
  state->wait = WaitKind::kEndOfFrame;
  // Awaited in frame 10 before the end-of-frame pass, this resumes in frame 10; awaited during
  // that pass, in 11. Without the added 1, a coroutine continued by its child early in the pass
  // could be resumed again when the loop reaches it.
  state->wait_frame = Time::frame_count() + (g_in_end_of_frame ? 1 : 0);
  return {state, false};
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(WaitForSeconds wait) {
  state->wait = WaitKind::kSeconds;
  state->wait_frame = Time::frame_count();
  state->until = (g_state != nullptr ? g_state->time : 0) + wait.s;
  return {state, false};
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(WaitForSecondsRealtime wait) {
  state->wait = WaitKind::kRealtime;
  state->wait_frame = Time::frame_count();
  state->until = (g_state != nullptr ? g_state->unscaled_time : 0) + wait.s;
  return {state, false};
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(WaitUntil wait) {
  state->wait = WaitKind::kUntil;
  state->wait_frame = Time::frame_count();
  // Calling an empty function would throw, so it is replaced by one that ends the wait in the next
  // frame.
  state->predicate = wait.f ? std::move(wait.f) : [] { return true; };
  return {state, false};
}

CoroutinePromise::Awaiter CoroutinePromise::await_transform(WaitWhile wait) {
  state->wait = WaitKind::kWhile;
  state->wait_frame = Time::frame_count();
  state->predicate = wait.f ? std::move(wait.f) : [] { return false; };
  return {state, false};
}

// Goes on without suspending when the child is empty, cannot be started or finishes in its first
// step. A child has one waiter: a second awaiting coroutine replaces the first, which then
// continues through Ready.
CoroutinePromise::Awaiter CoroutinePromise::await_transform(const Coroutine& other) {
  std::shared_ptr<CoroutineState> child = other.state_;
  if (!child) return {state, true};
  if (!child->started) {
    Behaviour* owner = state->owner.get();
    if (owner == nullptr || !Start(child, *owner)) return {state, true};
  }
  if (child->finished) return {state, true};
  state->wait = WaitKind::kChild;
  state->child = child;
  child->waiter = state->weak_from_this();
  return {state, false};
}

void RunCoroutines() { RunPass(false); }

void RunEndOfFrameCoroutines() {
  g_in_end_of_frame = true;
  RunPass(true);
  g_in_end_of_frame = false;
}

void StopCoroutinesOf(Behaviour& b) {
  if (A::coroutine_count(b) == 0) return;
  for (size_t i = 0; i < g_running.size(); ++i) {
    std::shared_ptr<CoroutineState> s = g_running[i];
    if (!s->finished && s->owner.get() == &b) Stop(s);
  }
}

void ClearCoroutines() {
  std::vector<std::shared_ptr<CoroutineState>> all;
  // Swapped out first, because destroying frames runs destructors that may start or stop
  // coroutines and so touch g_running.
  all.swap(g_running);
  for (auto& s : all) Finish(s, false);
  g_in_end_of_frame = false;
}

}  // namespace detail

using detail::A;

Coroutine Behaviour::StartCoroutine(Coroutine routine) {
  if (!routine.state_) return {};
  GameObject* go = A::owner(*this);
  if (go == nullptr || !go->active_in_hierarchy()) {
    detail::EngineLog(LogType::Error, "Coroutine couldn't be started because the game object '" + name() +
                                          "' is inactive!");
    return {};
  }
  if (!detail::Start(routine.state_, *this)) return {};
  return routine;
}

// Has no effect on a coroutine that runs under another behaviour.
void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (routine.state_ && routine.state_->owner.get() == this) detail::Stop(routine.state_);
}

void Behaviour::StopAllCoroutines() { detail::StopCoroutinesOf(*this); }

}  // namespace engine
