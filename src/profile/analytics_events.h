#pragma once
// The analytics sink: events built one parameter at a time and sent together, and three named
// values of the user. Every call goes through these virtual operations.
#include <array>
#include <cstdint>
#include <string>

#include "platform/analytics/analytics.h"

namespace game {

enum class AnalyticsEvent : int {};      // 13 events, 0..12
enum class AnalyticsParam : int {};      // parameters 0..55
enum class AnalyticsUserValue : int {};  // 0..2
inline constexpr int kAnalyticsEventCount = 13;

class AnalyticsEvents {
 public:
  // Environment variable holding the SDK's application key; the key is configuration, never code.
  static constexpr const char* kAppKeyVariable = "GAME_ANALYTICS_APP_KEY";

  virtual ~AnalyticsEvents() = default;
  // Starts the SDK with the configured key; without one, analytics stays off (logged once).
  virtual void Initialise();
  // Sends the event when its set holds anything, then starts it afresh.
  virtual void SendEvent(int event);
  virtual void AddBool(int event, AnalyticsParam param, bool value);
  virtual void AddInt(int event, AnalyticsParam param, int value);
  virtual void AddDouble(int event, AnalyticsParam param, double value);
  virtual void AddString(int event, AnalyticsParam param, const std::string& value);
  virtual void SetUserValue(AnalyticsUserValue key, int64_t value);

  static std::string EventName(int event);
  static std::string ParamName(AnalyticsParam param);
  static std::string UserValueName(AnalyticsUserValue key);
  // Drops every pending parameter (process start).
  static void ResetPending();

 private:
  // Shared by every instance: the parameters gathered per event since its last send.
  static std::array<platform::analytics::ParameterSet, kAnalyticsEventCount>& Pending();
  platform::analytics::ParameterSet* Set(int event);
};

}  // namespace game
