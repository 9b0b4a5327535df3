#include "engine/app/application.h"

#include <algorithm>

#include "engine/app/app_log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace detail {

uint64_t LogListeners::AddListener(Fn fn) {
  uint64_t id = next_id_++;
  entries_.push_back({id, std::move(fn)});
  return id;
}

void LogListeners::RemoveListener(uint64_t id) {
  std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

void LogListeners::RemoveAllListeners() { entries_.clear(); }

void LogListeners::Invoke(const std::string& condition, const std::string& stack, LogType type) {
  if (entries_.empty()) return;
  std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) {
    if (e.fn) e.fn(condition, stack, type);
  }
}

}  // namespace detail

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

void Application::Quit() {
  testing::AppLog::Record("Quit");
  if (Runtime* r = Runtime::current()) r->quit_pending_ = true;
}

detail::LogListeners& Application::log_message_received() {
  static detail::LogListeners listeners;
  return listeners;
}

}  // namespace engine
