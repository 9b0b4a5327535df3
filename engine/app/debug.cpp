/*
 * Sends each log message to stderr and then to the listeners of Application's log event. Debug's
 * methods pass through GameLog, which applies the logger's filter, while EngineLog goes straight
 * to Emit. The echo switch affects only stderr, so listeners are still called when it is off.
 */
#include "engine/app/debug.h"

#include <cstdio>
#include <string>

#include "engine/app/application.h"
#include "engine/core/scratch.h"

namespace engine {
namespace detail {
namespace {

bool g_echo = true;

const char* Label(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Emit(LogType type, std::string_view condition, std::string_view stack) {
  if (g_echo) {
    if (stack.empty()) {
      // A string_view need not end in a null character, so its length is passed as the precision
      // of %.*s.
      std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(condition.size()), condition.data());
    } else {
      std::fprintf(stderr, "[%s] %.*s (in %.*s)\n", Label(type), static_cast<int>(condition.size()),
                   condition.data(), static_cast<int>(stack.size()), stack.data());
    }
  }
  // The listeners take strings: made in kept buffers, one pair per log in progress (a listener may
  // log in turn), so that a line logged every frame allocates nothing once they are warm.
  struct Strings {
    std::string condition, stack;
  };
  static Scratch<Strings> scratch;
  const Scratch<Strings>::Lease strings(scratch);
  // Both buffers still hold the text of an earlier log, so both are assigned each time, even when
  // the stack is empty.
  strings->condition.assign(condition);
  strings->stack.assign(stack);
  Application::log_message_received().Invoke(strings->condition, strings->stack, type);
}

}  // namespace

bool LogTypeAllowed(LogType filter, LogType type) {
  if (type == LogType::Exception) return true;
  // Exception has the highest value, 4, so the comparison below would let every type through under
  // this filter.
  if (filter == LogType::Exception) return false;
  // With filter Warning (2), Error (0) and Assert (1) pass and Log (3) does not.
  return static_cast<int>(type) <= static_cast<int>(filter);
}

void EngineLog(LogType type, std::string_view condition, std::string_view stack) { Emit(type, condition, stack); }

void SetLogEcho(bool echo) { g_echo = echo; }

}  // namespace detail

namespace {
void GameLog(LogType type, std::string_view message) {
  if (!detail::LogTypeAllowed(Debug::unity_logger().filter_log_type(), type)) return;
  detail::Emit(type, message, {});
}
}  // namespace

void Debug::Log(std::string_view message) { GameLog(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { GameLog(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { GameLog(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { GameLog(LogType::Exception, e.what()); }

Logger& Debug::unity_logger() {
  // Built on the first call; its initial filter, Log, lets every type through.
  static Logger logger;
  return logger;
}

}  // namespace engine
