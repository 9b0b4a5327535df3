#pragma once
// C++20 coroutines driven by the frame loop, and the awaitables they wait on.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Behaviour;
class Coroutine;

// Resumes in the next frame's coroutine phase (after Update).
struct NextFrame {};
// Resumes after LateUpdate and the frame's last engine work, before destruction.
struct WaitForEndOfFrame {};
// Waits `s` seconds of scaled time (frozen at time scale 0); may be awaited again.
struct WaitForSeconds {
  float s;
};
// Waits `s` seconds of unscaled time.
struct WaitForSecondsRealtime {
  float s;
};
// Resumes in the first coroutine phase, from the next frame on, where f() is true.
struct WaitUntil {
  std::function<bool()> f;
};
// Resumes in the first coroutine phase, from the next frame on, where f() is false.
struct WaitWhile {
  std::function<bool()> f;
};

namespace detail {

struct CoroutineState;

enum class WaitKind { kNone, kNextFrame, kEndOfFrame, kSeconds, kRealtime, kUntil, kWhile, kChild };

class CoroutinePromise {
 public:
  Coroutine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  // The awaiter for each supported awaitable; anything else is a compile error.
  struct Awaiter {
    CoroutineState* state;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(NextFrame);
  Awaiter await_transform(WaitForEndOfFrame);
  Awaiter await_transform(WaitForSeconds wait);
  Awaiter await_transform(WaitForSecondsRealtime wait);
  Awaiter await_transform(WaitUntil wait);
  Awaiter await_transform(WaitWhile wait);
  Awaiter await_transform(const Coroutine& other);

  CoroutineState* state = nullptr;
};

}  // namespace detail

// A coroutine function's result. Fresh from the call it has not run yet; StartCoroutine runs it up to
// its first wait and returns a handle to the running one (copies refer to the same coroutine).
// Awaiting a fresh one starts it under the awaiting coroutine's owner.
class Coroutine {
 public:
  using promise_type = detail::CoroutinePromise;
  Coroutine() = default;

 private:
  friend class detail::CoroutinePromise;
  friend class Behaviour;
  friend struct detail::CoroutineState;
  explicit Coroutine(std::shared_ptr<detail::CoroutineState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CoroutineState> state_;
};

}  // namespace engine
