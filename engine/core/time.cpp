/*
 * Holds the shared clock state and the two checked setters, which log an error and keep the old
 * value when given a number out of range.
 */
#include "engine/core/time.h"

#include <string>

#include "engine/app/debug.h"

namespace engine {
namespace detail {
TimeState g_time;
}

void Time::set_fixed_delta_time(float seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0)) {
    detail::EngineLog(LogType::Error, "Time.fixedDeltaTime must be above 0, got " + std::to_string(seconds));
    return;
  }
  detail::g_time.fixed_delta_time = seconds;
}

void Time::set_time_scale(float scale) {
  if (!(scale >= 0 && scale <= 100)) {
    detail::EngineLog(LogType::Error, "Time.timeScale is out of range. Needs to be between 0 and 100.");
    return;
  }
  detail::g_time.time_scale = scale;
}

}  // namespace engine
