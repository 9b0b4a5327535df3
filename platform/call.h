#pragma once
// The record every platform stand-in keeps of each call made to it. The records live in a CallLog
// whose argument text is kept from runtime to runtime, so that recording a call (the pump's two a
// frame, a save's analytics calls) costs no heap work once the log's room is taken.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CallLog;

// A call's arguments as text, in order: views into the log's text, valid while the log keeps the
// call (until its next Clear).
class CallArguments {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    const_iterator() = default;
    const_iterator(const CallArguments* args, std::size_t i) : args_(args), i_(i) {}
    std::string_view operator*() const { return (*args_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const CallArguments* args_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  CallArguments() = default;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t i) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }
  std::vector<std::string> strings() const { return {begin(), end()}; }

  bool operator==(const CallArguments& o) const;
  friend bool operator==(const CallArguments& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

 private:
  friend class CallLog;
  const CallLog* log_ = nullptr;
  uint32_t first_ = 0;  // the first argument's entry in the log's spans
  uint32_t count_ = 0;
};

struct Call {
  std::string_view function;  // the function's name: static text, so a record copies none
  CallArguments arguments;
  int frame = 0;  // engine::Time::frame_count() at the call
  bool operator==(const Call&) const = default;
};

// One piece of an argument's text: text as it is, or an integer or truth value written in place.
class CallText {
 public:
  CallText(std::string_view text) : data_(text.data()), size_(text.size()) {}  // NOLINT: text is text
  CallText(const char* text) : CallText(std::string_view(text)) {}              // NOLINT
  CallText(const std::string& text) : CallText(std::string_view(text)) {}       // NOLINT
  CallText(bool b) : CallText(std::string_view(b ? "true" : "false")) {}        // NOLINT
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  CallText(T value) : inline_(true) {  // NOLINT: a number is written as text
    size_ = static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_);
  }
  std::string_view view() const { return inline_ ? std::string_view(digits_, size_) : std::string_view(data_, size_); }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool inline_ = false;
  char digits_[24] = {};
};

class CallLog {
 public:
  CallLog() = default;
  // A moved log takes its records along; its calls point at the log that holds them.
  CallLog(CallLog&& other) noexcept;
  CallLog& operator=(CallLog&& other) noexcept;
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  // Room taken at once for `calls` records of `arguments` arguments and `text` bytes in all; past it
  // the log still records everything, growing as a vector does.
  void Reserve(std::size_t calls, std::size_t arguments, std::size_t text);
  // No records; the room stays.
  void Clear();
  // Records function(arguments...) at `frame`.
  void Add(std::string_view function, int frame, std::initializer_list<CallText> arguments = {});
  // Records function() at `frame`; Argument then adds the arguments of a list of any length.
  void Begin(std::string_view function, int frame);
  // One more argument of the call last begun or added: the pieces' text joined.
  void Argument(std::initializer_list<CallText> pieces);

  const std::vector<Call>& calls() const { return calls_; }

 private:
  friend class CallArguments;
  struct Span {
    uint32_t offset = 0;
    uint32_t size = 0;
  };
  void Adopt();

  std::vector<Call> calls_;
  std::vector<Span> spans_;
  std::string text_;
};

inline std::string_view CallArguments::operator[](std::size_t i) const {
  const CallLog::Span& s = log_->spans_[first_ + i];
  return std::string_view(log_->text_).substr(s.offset, s.size);
}

inline bool CallArguments::operator==(const CallArguments& o) const {
  if (size() != o.size()) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if ((*this)[i] != o[i]) return false;
  return true;
}

}  // namespace platform
