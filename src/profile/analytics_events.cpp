/*
 * Collects analytics parameters in one set per event and hands the whole set to the SDK when that
 * event is sent. The Add methods and SendEvent reach a set through Set, which checks the event
 * number. The sets are static, so parameters added through one instance can be sent through
 * another. They stay until SendEvent clears them or ResetPending drops them, while user values go
 * straight to the SDK.
 */
#include "src/profile/analytics_events.h"

#include <cstdlib>

#include "engine/app/debug.h"

namespace game {

std::array<platform::analytics::ParameterSet, kAnalyticsEventCount>& AnalyticsEvents::Pending() {
  static std::array<platform::analytics::ParameterSet, kAnalyticsEventCount> sets;
  return sets;
}

void AnalyticsEvents::ResetPending() { Pending() = {}; }

// An event such as -1 or 13 is logged and gives null, so callers must test the result; the Add
// methods then drop the value.
platform::analytics::ParameterSet* AnalyticsEvents::Set(int event) {
  if (event < 0 || event >= kAnalyticsEventCount) {
    engine::Debug::LogError("Analytics event out of range: " + std::to_string(event));
    return nullptr;
  }
  return &Pending()[static_cast<size_t>(event)];
}

void AnalyticsEvents::Initialise() {
  const char* key = std::getenv(kAppKeyVariable);
  if (!key || !*key) {
    engine::Debug::LogWarning(std::string("Analytics off: no application key in ") + kAppKeyVariable);
    return;
  }
  platform::analytics::Initialize(key);
}

void AnalyticsEvents::SendEvent(int event) {
  platform::analytics::ParameterSet* set = Set(event);
  if (!set || set->empty()) return;
  platform::analytics::LogEvent(EventName(event), *set);
  // Without this the next send of the event would repeat these parameters.
  set->Clear();
}

void AnalyticsEvents::AddBool(int event, AnalyticsParam param, bool value) {
  if (auto* s = Set(event)) s->Set(ParamName(param), value);
}
void AnalyticsEvents::AddInt(int event, AnalyticsParam param, int value) {
  if (auto* s = Set(event)) s->Set(ParamName(param), static_cast<int64_t>(value));
}
void AnalyticsEvents::AddDouble(int event, AnalyticsParam param, double value) {
  if (auto* s = Set(event)) s->Set(ParamName(param), value);
}
void AnalyticsEvents::AddString(int event, AnalyticsParam param, const std::string& value) {
  if (auto* s = Set(event)) s->Set(ParamName(param), std::optional<std::string>(value));
}
void AnalyticsEvents::SetUserValue(AnalyticsUserValue key, int64_t value) {
  platform::analytics::SetUserValue(UserValueName(key), value);
}

std::string AnalyticsEvents::EventName(int event) { return "event_" + std::to_string(event); }
std::string AnalyticsEvents::ParamName(AnalyticsParam param) {
  return "param_" + std::to_string(static_cast<int>(param));
}
std::string AnalyticsEvents::UserValueName(AnalyticsUserValue key) {
  // Keys beyond the table keep a distinct name by number: 5 becomes user_value_5.
  static const char* const names[] = {"total_earned", "total_spent", "summary_total"};
  const int k = static_cast<int>(key);
  return (k >= 0 && k < 3) ? names[k] : "user_value_" + std::to_string(k);
}

}  // namespace game
