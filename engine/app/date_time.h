#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/culture_info.h"

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time: 100 ns ticks from 0001-01-01 00:00, with its kind.
struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  // Local time from the clock: the system's unless a test set one.
  static DateTime Now();
  // Replaces the clock; an empty function restores the system clock.
  static void set_clock(std::function<DateTime()> clock);
  // The date from its calendar parts (proleptic Gregorian); out-of-range parts are clamped.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Local);

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;

  // "G" (short date + long time), "d", "T", or a custom pattern (yyyy MM dd HH mm ss tt ...).
  std::string ToString(std::string_view format, const CultureInfo& culture) const;
};

// A length of time in 100 ns ticks.
struct TimeSpan {
  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds);  // rounded to the nearest millisecond
  int days() const;
  int hours() const;    // 0..23, sign of the span
  int minutes() const;  // 0..59, sign of the span
  int seconds() const;  // 0..59, sign of the span
  int milliseconds() const;
  double total_seconds() const;
  // Custom format: d, h/hh, m/mm, s/ss, f..fffffff, '\' escapes and quoted literals
  // ("hh\\:mm\\:ss"); a format it cannot read gives the constant form [-][d.]hh:mm:ss[.fffffff].
  std::string ToString(std::string_view custom_format) const;
};

}  // namespace engine
