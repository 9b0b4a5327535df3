/*
 * Prints a message box to standard error and records it twice, as text arguments in the call log
 * and as typed fields in `boxes`. Both records live in one static State, which a new runtime and
 * testing::Reset replace with an empty one.
 */
#include "platform/os/os.h"

#include <cstdio>

#include "engine/core/frame_hooks.h"
#include "engine/core/time.h"

namespace platform::os {
namespace {

struct State {
  CallLog calls;
  std::vector<testing::MessageBoxShown> boxes;
};

State& S() {
  static State s;
  return s;
}

// The records are a runtime's: each new one starts them empty.
[[maybe_unused]] const bool records_hook =
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kCreated, 0, [] { S() = State{}; });

}  // namespace

int MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  int frame = engine::Time::frame_count();
  S().calls.Add("MessageBox", frame, {text, caption, type});
  S().boxes.push_back({std::string(text), std::string(caption), type, frame});
  // A string_view need not end in a null character, so the lengths are passed explicitly.
  std::fprintf(stderr, "[message box] %.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  return 1;
}

namespace testing {
void Reset() { S() = State{}; }
const std::vector<Call>& calls() { return S().calls.calls(); }
const std::vector<MessageBoxShown>& message_boxes() { return S().boxes; }
}  // namespace testing

}  // namespace platform::os
