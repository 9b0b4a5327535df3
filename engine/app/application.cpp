/*
 * Answers version and data folder from the current Runtime's options, with a static fallback
 * string so that both can return references when there is no runtime.
 */
#include "engine/app/application.h"

#include <algorithm>

#include "engine/app/app_log.h"
#include "engine/core/runtime.h"

namespace engine {

const std::string& Application::version() {
  static const std::string none;
  Runtime* r = Runtime::current();
  return r != nullptr ? r->options().version : none;
}

const std::string& Application::persistent_data_path() {
  static const std::string none;
  Runtime* r = Runtime::current();
  return r != nullptr ? r->options().data_folder : none;
}

void Application::OpenURL(std::string_view url) { testing::AppLog::Record("OpenURL", url); }

// Logged even without a runtime. With one, this only sets a flag and returns, so the caller's code
// runs on.
void Application::Quit() {
  testing::AppLog::Record("Quit");
  if (Runtime* r = Runtime::current()) r->quit_pending_ = true;
}

Event<const std::string&, const std::string&, LogType>& Application::log_message_received() {
  static Event<const std::string&, const std::string&, LogType> listeners;
  return listeners;
}

}  // namespace engine
