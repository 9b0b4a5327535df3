#pragma once
// Application: version, data folder, recorded platform calls, quit at the frame end, the log hook.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/debug.h"

namespace engine {

namespace detail {
// Listeners of log_message_received (to be replaced by Event<...> once it exists in core).
class LogListeners {
 public:
  using Fn = std::function<void(const std::string& condition, const std::string& stack, LogType type)>;
  uint64_t AddListener(Fn fn);
  void RemoveListener(uint64_t id);
  void RemoveAllListeners();
  // Calls a snapshot of the listeners, in add order.
  void Invoke(const std::string& condition, const std::string& stack, LogType type);

 private:
  struct Entry {
    uint64_t id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  uint64_t next_id_ = 1;
};
}  // namespace detail

class Application {
 public:
  Application() = delete;
  // From the runner's build information.
  static const std::string& version();
  // The runner's --data-dir; a fresh folder per test.
  static const std::string& persistent_data_path();
  // Recorded only (engine::testing::AppLog).
  static void OpenURL(std::string_view url);
  // Quits at the end of the frame: OnApplicationQuit everywhere, then everything is destroyed.
  static void Quit();
  // Every log message that passed the filter, and every engine-raised one; on the main thread, in order.
  static detail::LogListeners& log_message_received();
};

}  // namespace engine
