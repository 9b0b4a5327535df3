#pragma once
// Multicast event: content-wired calls, then runtime listeners, invoked on a snapshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/message_arg.h"
#include "engine/core/scratch.h"

namespace engine {

// Identifies one added listener for RemoveListener; unique across the process.
using ListenerId = uint64_t;

namespace detail {
inline ListenerId NextListenerId() {
  static ListenerId next = 0;
  return ++next;
}
// The copies of the content-wired calls being run, one per nesting level (a call may invoke
// another event), kept so that a click copies its button's calls without allocating.
inline Scratch<std::vector<PersistentCall>>& PersistentCallCopies() {
  static Scratch<std::vector<PersistentCall>> copies;
  return copies;
}
}  // namespace detail

template <class... A>
class Event {
 public:
  // Adds a listener after the others; the same function added twice runs twice.
  ListenerId AddListener(std::function<void(A...)> f) {
    auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                           : std::make_shared<std::vector<Listener>>();
    ListenerId id = detail::NextListenerId();
    next->push_back(Listener{id, std::move(f)});
    listeners_ = std::move(next);
    return id;
  }
  // Removes the listener with this id (no effect when unknown). A call in progress still runs it.
  void RemoveListener(ListenerId id) {
    if (!listeners_) return;
    auto next = std::make_shared<std::vector<Listener>>();
    next->reserve(listeners_->size());
    for (const Listener& l : *listeners_) {
      if (l.id != id) next->push_back(l);
    }
    listeners_ = std::move(next);
  }
  // Removes every runtime listener; content-wired calls stay.
  void RemoveAllListeners() { listeners_.reset(); }
  int listener_count() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

  // Calls set from content (see content_loader.h); not touched by RemoveAllListeners.
  std::vector<PersistentCall> persistent_calls;

  // Content-wired calls first, then the runtime listeners, all as present when the call starts:
  // a listener added meanwhile runs from the next call, one removed meanwhile still runs this time.
  void Invoke(A... args) {
    std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    if (!persistent_calls.empty()) {
      // Run from a copy: a call may change this list, or destroy the event's owner.
      const detail::Scratch<std::vector<PersistentCall>>::Lease calls(detail::PersistentCallCopies());
      calls->assign(persistent_calls.begin(), persistent_calls.end());
      for (const PersistentCall& c : *calls) detail::SendPersistentCall(c);
    }
    if (!snapshot) return;
    for (const Listener& l : *snapshot) {
      if (l.f) l.f(args...);
    }
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(A...)> f;
  };
  // Copy-on-write list, so that taking a snapshot is one reference count.
  std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
