/*
 * Formats and takes apart instants and durations held as counts of 100-nanosecond ticks. A
 * DateTime counts from 0001-01-01; FromParts() and the date getters convert through days relative
 * to 1970, with DaysFromCivil() and its inverse CivilFromDays(). Now() asks the replaceable clock
 * or else the system. Both ToString() methods walk a pattern in runs of one letter, let Literal()
 * take quoted and escaped text first, and fall back to a standard form when a literal is
 * malformed.
 */
#include "engine/app/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kDaysTo1970 = 719'162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // comes last. 1970-01-01 becomes year 1969, day 306 from 1 March, which ends as 4 * 146097 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days so that years are 365 days long. The last term keeps the era's final
  // day, 146096, in year 399: it gives 145999 / 365, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// `month` must be 1 to 12, as it indexes the array; FromParts() clamps it first. February has 28
// days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

DateTime SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t unix_ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Seconds east of UTC, daylight saving included, so the ticks read as local wall time: two hours
  // ahead adds 7200 seconds.
  int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
  return DateTime{kDaysTo1970 * DateTime::kTicksPerDay + unix_ticks + offset, DateTimeKind::Local};
}

// While this is empty, Now() reads the system clock, so passing an empty function to set_clock()
// restores it.
std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock;
  return clock;
}

// Pads but never cuts: 7 at width 2 gives 07, and 123 stays 123. Zeros would land before a minus
// sign, so TimeSpan passes magnitudes.
std::string Pad(int64_t value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) >= width) return s;
  std::string padded(static_cast<size_t>(width) - s.size(), '0');
  padded += s;
  return padded;
}

// Length of the run of `c` starting at `i`.
size_t Run(std::string_view f, size_t i) {
  size_t n = 1;
  while (i + n < f.size() && f[i + n] == f[i]) ++n;
  return n;
}

// Copies a quoted literal or an escaped character; returns false when it is not one.
bool Literal(std::string_view f, size_t& i, std::string& out, bool& ok) {
  // When a literal is not closed, this returns true with ok = false and leaves `i` where it is, so
  // the caller must stop instead of continuing its loop.
  char c = f[i];
  if (c == '\\') {
    if (i + 1 >= f.size()) { ok = false; return true; }
    out += f[i + 1];
    i += 2;
    return true;
  }
  if (c == '\'' || c == '"') {
    size_t end = f.find(c, i + 1);
    if (end == std::string_view::npos) { ok = false; return true; }
    out.append(f.substr(i + 1, end - i - 1));
    i = end + 1;
    return true;
  }
  return false;
}

}  // namespace

DateTime DateTime::Now() { return Clock() ? Clock()() : SystemNow(); }
void DateTime::set_clock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Needs the clamped year and month: 31 February 2023 becomes the 28th.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  return DateTime{days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond, kind};
}

int DateTime::year() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d); return y; }
int DateTime::month() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d); return m; }
int DateTime::day() const { int y, m, d; CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d); return d; }
int DateTime::hour() const { return static_cast<int>(ticks % kTicksPerDay / kTicksPerHour); }
int DateTime::minute() const { return static_cast<int>(ticks % kTicksPerHour / kTicksPerMinute); }
int DateTime::second() const { return static_cast<int>(ticks % kTicksPerMinute / kTicksPerSecond); }
int DateTime::millisecond() const { return static_cast<int>(ticks % kTicksPerSecond / kTicksPerMs); }

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
  const DateTimeFormatInfo& dtf = culture.date_time_format();
  std::string pattern;
  // The whole format is compared, so d alone is the short date, while d inside a longer pattern is
  // the day.
  if (format.empty() || format == "G") {
    pattern = dtf.short_date_pattern;
    pattern += ' ';
    pattern += dtf.long_time_pattern;
  }
  else if (format == "d") pattern = dtf.short_date_pattern;
  else if (format == "T") pattern = dtf.long_time_pattern;
  else pattern = std::string(format);

  int y = year(), mo = month(), d = day(), h = hour(), mi = minute(), s = second();
  std::string out;
  std::string_view f = pattern;
  for (size_t i = 0; i < f.size();) {
    bool ok = true;
    if (Literal(f, i, out, ok)) {
      // Drops the partial output. The culture's own patterns must have closed literals, since this
      // call formats with them.
      if (!ok) return ToString("G", culture);
      continue;
    }
    char c = f[i];
    size_t n = Run(f, i);
    switch (c) {
      case 'y': out += n <= 2 ? Pad(y % 100, static_cast<int>(n)) : Pad(y, static_cast<int>(n)); break;
      case 'M': out += Pad(mo, n >= 2 ? 2 : 1); break;
      case 'd': out += Pad(d, n >= 2 ? 2 : 1); break;
      case 'H': out += Pad(h, n >= 2 ? 2 : 1); break;
      // Hours 0 and 12 both show as 12, and 15 as 3.
      case 'h': out += Pad(h % 12 == 0 ? 12 : h % 12, n >= 2 ? 2 : 1); break;
      case 'm': out += Pad(mi, n >= 2 ? 2 : 1); break;
      case 's': out += Pad(s, n >= 2 ? 2 : 1); break;
      case 'f': {
        // Cut, not rounded: half a second is 5000000, so ff gives 50.
        std::string frac = Pad(ticks % kTicksPerSecond, 7);
        out += frac.substr(0, std::min<size_t>(n, 7));
        break;
      }
      case 't': {
        const std::string& des = h < 12 ? dtf.am_designator : dtf.pm_designator;
        out += n == 1 ? des.substr(0, 1) : des;
        break;
      }
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // Rounds to the nearest millisecond, because the cast below truncates: 1500.6 becomes 1501.1,
  // then 1501.
  double ms = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
  if (std::isnan(ms)) return TimeSpan{};
  // Keeps the tick product within int64: 9.2e14 * 10000 is 9.2e18, just under the limit of about
  // 9.22e18.
  ms = std::clamp(ms, -9.2e14, 9.2e14);
  return TimeSpan{static_cast<int64_t>(ms) * kTicksPerMs};
}

// Division truncates toward zero, so the parts carry the sign: -90 seconds has minutes -1 and
// seconds -30.
int TimeSpan::days() const { return static_cast<int>(ticks / DateTime::kTicksPerDay); }
int TimeSpan::hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
int TimeSpan::minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
int TimeSpan::seconds() const { return static_cast<int>(ticks / DateTime::kTicksPerSecond % 60); }
int TimeSpan::milliseconds() const { return static_cast<int>(ticks / kTicksPerMs % 1000); }
double TimeSpan::total_seconds() const { return static_cast<double>(ticks) / DateTime::kTicksPerSecond; }

std::string TimeSpan::ToString(std::string_view f) const {
  auto absolute = [](int v) { return v < 0 ? -v : v; };
  // Minus 90.5 seconds gives -00:01:30.5000000; days and fraction appear only when nonzero.
  auto constant = [&] {
    std::string out;
    if (ticks < 0) out += '-';
    if (days() != 0) {
      out += std::to_string(absolute(days()));
      out += '.';
    }
    out += Pad(absolute(hours()), 2);
    out += ':';
    out += Pad(absolute(minutes()), 2);
    out += ':';
    out += Pad(absolute(seconds()), 2);
    int64_t frac = ticks % DateTime::kTicksPerSecond;
    if (frac != 0) {
      out += '.';
      out += Pad(frac < 0 ? -frac : frac, 7);
    }
    return out;
  };
  if (f.empty() || f == "c") return constant();
  std::string out;
  for (size_t i = 0; i < f.size();) {
    bool ok = true;
    if (Literal(f, i, out, ok)) {
      if (!ok) return constant();
      continue;
    }
    size_t n = Run(f, i);
    // These letters write no sign, and hours stay below 24, so 25 hours with hh shows 01.
    switch (f[i]) {
      case 'd': out += Pad(absolute(days()), static_cast<int>(n)); break;
      case 'h': if (n > 2) return constant(); out += Pad(absolute(hours()), static_cast<int>(n)); break;
      case 'm': if (n > 2) return constant(); out += Pad(absolute(minutes()), static_cast<int>(n)); break;
      case 's': if (n > 2) return constant(); out += Pad(absolute(seconds()), static_cast<int>(n)); break;
      case 'f': {
        if (n > 7) return constant();
        int64_t frac = ticks % DateTime::kTicksPerSecond;
        // Padding to seven digits first keeps leading zeros: 5 ms is 0050000, and fff gives 005.
        out += Pad(frac < 0 ? -frac : frac, 7).substr(0, n);
        break;
      }
      // Separators must be quoted or escaped; a bare colon switches the whole result to the
      // constant form.
      default: return constant();
    }
    i += n;
  }
  return out;
}

}  // namespace engine
