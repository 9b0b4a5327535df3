/*
 * Stores calls in flat arrays: a Call names a run of spans, and each span marks a slice of one
 * shared text. Argument extends only the last call, which keeps each run contiguous. Calls reach
 * their log through a pointer, so both moves end in Adopt, which repoints them.
 */
#include "platform/call.h"

#include <utility>

namespace platform {

CallLog::CallLog(CallLog&& other) noexcept
    : calls_(std::move(other.calls_)), spans_(std::move(other.spans_)), text_(std::move(other.text_)) {
  Adopt();
}

CallLog& CallLog::operator=(CallLog&& other) noexcept {
  calls_ = std::move(other.calls_);
  spans_ = std::move(other.spans_);
  text_ = std::move(other.text_);
  Adopt();
  return *this;
}

void CallLog::Adopt() {
  for (Call& call : calls_) call.arguments.log_ = this;
}

void CallLog::Reserve(std::size_t calls, std::size_t arguments, std::size_t text) {
  calls_.reserve(calls);
  spans_.reserve(arguments);
  text_.reserve(text);
}

void CallLog::Clear() {
  calls_.clear();
  spans_.clear();
  text_.clear();
}

void CallLog::Begin(std::string_view function, int frame) {
  Call call;
  call.function = function;
  call.arguments.log_ = this;
  // After calls with 2 and 3 arguments this is 5. Indices stay valid when the vectors grow.
  call.arguments.first_ = static_cast<uint32_t>(spans_.size());
  call.frame = frame;
  calls_.push_back(call);
}

void CallLog::Argument(std::initializer_list<CallText> pieces) {
  Span span;
  span.offset = static_cast<uint32_t>(text_.size());
  for (const CallText& piece : pieces) text_.append(piece.view());
  span.size = static_cast<uint32_t>(text_.size() - span.offset);
  spans_.push_back(span);
  // Needs a call already begun, since back() on an empty vector is undefined.
  ++calls_.back().arguments.count_;
}

void CallLog::Add(std::string_view function, int frame, std::initializer_list<CallText> arguments) {
  Begin(function, frame);
  for (const CallText& argument : arguments) Argument({argument});
}

}  // namespace platform
