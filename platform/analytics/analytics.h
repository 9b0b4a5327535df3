#pragma once
// In-process stand-in for the analytics SDK: initialisation with the application key (from the
// caller's configuration), named user values and custom events with parameters. Events are appended
// as JSON lines to analytics_events.jsonl in the data folder and recorded for tests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/call.h"

namespace platform::analytics {

// Starts the SDK; an empty key is refused with an error line.
void Initialize(std::string_view app_key);

using Parameter = std::variant<bool, int64_t, double, std::string>;

class ParameterSet {
 public:
  // Setting a name again replaces its value. An empty name or a null string is refused with an
  // error line, leaving the set unchanged.
  void Set(std::string_view name, bool value);
  void Set(std::string_view name, int64_t value);
  void Set(std::string_view name, double value);
  void Set(std::string_view name, std::optional<std::string> value);
  void Set(std::string_view name, const char* value) = delete;  // would silently become a bool
  bool empty() const { return entries_.empty(); }
  // No entries; the set keeps its room for the next event's.
  void Clear() { entries_.clear(); }
  // Entries in the order their names were first set.
  const std::vector<std::pair<std::string, Parameter>>& entries() const { return entries_; }

 private:
  void Put(std::string_view name, Parameter value);
  std::vector<std::pair<std::string, Parameter>> entries_;
};

// Sends a custom event; false (with an error line) for an empty name or before Initialize.
bool LogEvent(std::string_view name, const ParameterSet& parameters);
// Hands the SDK a named value of the user; false (with an error line) for an empty name or before Initialize.
bool SetUserValue(std::string_view name, int64_t value);

namespace testing {

struct Event {
  std::string name;
  std::vector<std::pair<std::string, Parameter>> parameters;
  int frame;
};
struct UserValue {
  std::string name;
  int64_t value;
  int frame;
};

// No calls, not initialised; the events file is left alone.
void Reset();
const std::vector<Call>& calls();  // Initialize's key is recorded only as its length
const std::vector<Event>& events();
const std::vector<UserValue>& user_values();
bool initialized();
const std::string& app_key();  // the key Initialize accepted
// The folder of the events file; default Application::persistent_data_path() (none: no file).
void SetDataFolder(std::string_view folder);

}  // namespace testing

}  // namespace platform::analytics
