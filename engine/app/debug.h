#pragma once
// Debug: the log, with the engine's filter and the log-message callback.
#include <exception>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Logger {
 public:
  LogType filter_log_type() const { return filter_log_type_; }
  void set_filter_log_type(LogType type) { filter_log_type_ = type; }

 private:
  LogType filter_log_type_ = LogType::Log;
};

class Debug {
 public:
  Debug() = delete;
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& e);
  static Logger& unity_logger();
};

namespace detail {
// Exceptions always pass; under filter Exception nothing else does, otherwise types <= the filter.
bool LogTypeAllowed(LogType filter, LogType type);
// Engine-raised messages (caught exceptions, missing receivers, failed loads): never filtered.
void EngineLog(LogType type, std::string_view condition, std::string_view stack = {});
// Echo of passed messages to stderr (on by default; the runtime options set it).
void SetLogEcho(bool echo);
}  // namespace detail

}  // namespace engine
