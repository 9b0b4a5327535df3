// Behaviour::Invoke: named calls after a delay in scaled time, through the message table.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"

namespace engine {
namespace detail {
namespace {

struct PendingInvoke {
  Ref<Behaviour> target;
  std::string message;
  double due;         // scaled time
  uint64_t sequence;  // call order, for equal due times
};

std::vector<PendingInvoke> g_invokes;
uint64_t g_next_sequence = 0;

}  // namespace

void RunInvokes() {
  if (g_invokes.empty() || g_state == nullptr) return;
  // The due ones, earliest first; Invokes made by these calls wait for the next frame.
  std::vector<PendingInvoke> due;
  for (auto it = g_invokes.begin(); it != g_invokes.end();) {
    if (!it->target) {
      it = g_invokes.erase(it);
    } else if (it->due <= g_state->time) {
      due.push_back(std::move(*it));
      it = g_invokes.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (const PendingInvoke& p : due) {
    Behaviour* b = p.target.get();
    if (b == nullptr) continue;
    bool declared = false;
    Deliver(p.message.c_str(), [&] { InvokeMessage(*b, p.message, MessageArg{}, declared); });
    if (!declared) {
      EngineLog(LogType::Error, "Trying to Invoke method: " + b->name() + "." + p.message + " couldn't be called.");
    }
  }
}

void ClearInvokes() { g_invokes.clear(); }

}  // namespace detail

void Behaviour::Invoke(std::string_view message, float delay) {
  if (detail::g_state == nullptr) return;
  detail::g_invokes.push_back(
      {Ref<Behaviour>(this), std::string(message), detail::g_state->time + std::max(delay, 0.0f),
       detail::g_next_sequence++});
}

void Behaviour::CancelInvoke(std::string_view message) {
  std::erase_if(detail::g_invokes,
                [&](const detail::PendingInvoke& p) { return p.target.get() == this && p.message == message; });
}

}  // namespace engine
