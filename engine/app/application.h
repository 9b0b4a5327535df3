#pragma once
// Application: version, data folder, recorded platform calls, quit at the frame end, the log hook.
#include <string>
#include <string_view>

#include "engine/app/debug.h"
#include "engine/core/event.h"

namespace engine {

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
  static Event<const std::string&, const std::string&, LogType>& log_message_received();
};

}  // namespace engine
