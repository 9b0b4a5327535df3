/*
 * Records analytics calls in memory and appends accepted events and user values to a file as JSON
 * lines. LogEvent and SetUserValue log the call first, then ask Ready, and only then store the
 * typed record and write the line, so a refused call still shows in the call log. Everything
 * shares the one State behind S(). A new runtime clears the records but keeps the key, the folder
 * and the initialized flag.
 */
#include "platform/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/time.h"
#include "engine/io/file.h"

namespace platform::analytics {
namespace {

constexpr const char* kEventsFile = "analytics_events.jsonl";

struct State {
  bool initialized = false;
  std::string app_key;
  std::string folder;  // empty: the data folder
  CallLog calls;
  std::vector<testing::Event> events;
  std::vector<testing::UserValue> user_values;
};

// Built on first use, so it can be reached during the static initialisation of any file.
State& S() {
  static State s;
  return s;
}

// Room the records take at once: a save at an unlock mid-run records several calls, and a list
// growing then would reallocate (about 200 KiB, kept from runtime to runtime).
constexpr std::size_t kKeptCalls = 1024;
// Works out at 4 arguments a call and, with 65536 bytes of text, 16 bytes an argument.
constexpr std::size_t kKeptArguments = 4096;
constexpr std::size_t kKeptText = 64 * 1024;
constexpr std::size_t kKeptValues = 512;

// The records are a runtime's: each new one starts them empty, keeping their room.
void ForgetRecords() {
  State& s = S();
  s.calls.Clear();
  s.events.clear();
  s.user_values.clear();
  // Clearing keeps the capacity, so these calls allocate only the first time or after
  // testing::Reset has replaced the State.
  s.calls.Reserve(kKeptCalls, kKeptArguments, kKeptText);
  s.events.reserve(kKeptValues);
  s.user_values.reserve(kKeptValues);
}
// The constant exists for its initialiser, which registers the hook before any runtime needs it.
[[maybe_unused]] const bool records_hook =
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kCreated, 0, &ForgetRecords);

int Frame() { return engine::Time::frame_count(); }

// One more argument of the call last recorded: the parameter as "name=value".
void RecordParameter(std::string_view name, const Parameter& p) {
  CallLog& log = S().calls;
  if (auto* b = std::get_if<bool>(&p)) {
    log.Argument({name, "=", *b});
  } else if (auto* i = std::get_if<int64_t>(&p)) {
    log.Argument({name, "=", *i});
  } else if (auto* d = std::get_if<double>(&p)) {
    // A double keeps its decimal point, so 2.0 is recorded as "2.0" and stays distinct from the
    // integer 2. A non-finite value becomes "null".
    log.Argument({name, "=", nlohmann::json(*d).dump()});  // the library's own number text
  } else {
    log.Argument({name, "=", std::get<std::string>(p)});
  }
}

nlohmann::json Json(const Parameter& p) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, p);
}

// Writes one record as one line: dump escapes line breaks inside strings. With no folder from
// either source the line is dropped without an error, and a failed write is only logged, so the
// callers return true in both cases.
void Append(const nlohmann::json& line) {
  std::string folder = S().folder.empty() ? engine::Application::persistent_data_path() : S().folder;
  if (folder.empty()) return;
  // Invalid UTF-8 in a value is replaced rather than aborting the line.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  engine::IoResult r = engine::File::AppendAllText(engine::Path::Combine(folder, kEventsFile), text);
  if (!r) engine::Debug::LogError("Analytics: event not written: " + r.error);
}

bool Ready(const char* what, std::string_view name) {
  if (S().initialized && !name.empty()) return true;
  // Made in kept storage: a run without the key logs this at every save.
  static std::string message;
  // When both conditions fail, the message names the missing Initialize.
  message.assign("Analytics: ").append(what).append(S().initialized ? " with an empty name" : " before Initialize");
  engine::Debug::LogError(message);
  return false;
}

}  // namespace

void Initialize(std::string_view app_key) {
  S().calls.Begin("Initialize", Frame());
  S().calls.Argument({"key of ", app_key.size(), " characters"});
  // Returns before the assignments, so a key accepted earlier stays in force.
  if (app_key.empty()) {
    engine::Debug::LogError("Analytics: Initialize with an empty application key");
    return;
  }
  S().initialized = true;
  S().app_key = app_key;
}

void ParameterSet::Put(std::string_view name, Parameter value) {
  if (name.empty()) {
    engine::Debug::LogError("Analytics: parameter with an empty name refused");
    return;
  }
  // Replacing in place keeps the order: setting a, b and then a again leaves a, b.
  for (auto& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(name), std::move(value));
}

// A plain int converts equally well to bool, int64_t and double, so callers must cast it to pick
// an overload.
void ParameterSet::Set(std::string_view name, bool value) { Put(name, value); }
void ParameterSet::Set(std::string_view name, int64_t value) { Put(name, value); }
void ParameterSet::Set(std::string_view name, double value) { Put(name, value); }
void ParameterSet::Set(std::string_view name, std::optional<std::string> value) {
  if (!value) {
    engine::Debug::LogError("Analytics: parameter '" + std::string(name) + "' with a null string refused");
    return;
  }
  Put(name, std::move(*value));
}

bool LogEvent(std::string_view name, const ParameterSet& parameters) {
  S().calls.Add("LogEvent", Frame(), {name});
  for (auto& [key, value] : parameters.entries()) RecordParameter(key, value);
  if (!Ready("LogEvent", name)) return false;
  S().events.push_back({std::string(name), parameters.entries(), Frame()});
  // A JSON object sorts its keys, so parameters set as b, a are recorded in that order but written
  // as a, b.
  nlohmann::json params = nlohmann::json::object();
  for (auto& [key, value] : parameters.entries()) params[key] = Json(value);
  Append({{"frame", Frame()}, {"event", name}, {"parameters", params}});
  return true;
}

bool SetUserValue(std::string_view name, int64_t value) {
  S().calls.Add("SetUserValue", Frame(), {name, value});
  if (!Ready("SetUserValue", name)) return false;
  // A repeated name adds another record; earlier values stay in the list.
  S().user_values.push_back({std::string(name), value, Frame()});
  Append({{"frame", Frame()}, {"user_value", name}, {"value", value}});
  return true;
}

namespace testing {
// Also drops the folder set by SetDataFolder and the reserved room.
void Reset() { S() = State{}; }
const std::vector<Call>& calls() { return S().calls.calls(); }
const std::vector<Event>& events() { return S().events; }
const std::vector<UserValue>& user_values() { return S().user_values; }
bool initialized() { return S().initialized; }
const std::string& app_key() { return S().app_key; }
void SetDataFolder(std::string_view folder) { S().folder = folder; }
}  // namespace testing

}  // namespace platform::analytics
