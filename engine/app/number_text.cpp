#include "engine/app/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// A standard numeric format string ("N2", "F0", "D5"): its letter and digit count.
struct StandardFormat {
  char kind = 0;  // 'N', 'F', 'D' or 0 (unknown)
  int digits = 0;
};

StandardFormat Parse(std::string_view format) {
  StandardFormat out;
  if (format.empty()) return out;
  char k = format[0];
  if (k == 'n') k = 'N';
  if (k == 'f') k = 'F';
  if (k == 'd') k = 'D';
  if (k != 'N' && k != 'F' && k != 'D') return out;
  if (format.size() == 1) {
    out.kind = k;
    out.digits = k == 'D' ? 0 : 2;
    return out;
  }
  int digits = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9' || i > 2) return out;
    digits = digits * 10 + (format[i] - '0');
  }
  out.kind = k;
  out.digits = digits;
  return out;
}

std::string Group(const std::string& whole, const std::string& sep) {
  std::string out;
  size_t n = whole.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += whole[i];
  }
  return out;
}

// The same digits as Digits below, found in integers, for a magnitude below 2^53 whose binary
// fraction is short (every float-sized value a HUD shows): its exact value is M / 2^k, so the kept
// digits are M * 10^decimals / 2^k and the remainder decides the rounding, half up. False for the
// other values, left to the printed expansion.
bool ExactDigits(double magnitude, int decimals, std::string& whole, std::string& fraction) {
  constexpr int kMaxDecimals = 9;  // 10^9 * 2^53 stays within 128 bits
  // Digits below reads the expansion to decimals + 30 places: a binary fraction within that many
  // places is printed exactly there, which is what makes the two agree.
  constexpr int kPrintedPlaces = 30;
  if (decimals > kMaxDecimals || !(magnitude < 9007199254740992.0)) return false;
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);
  uint64_t m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  int shift = 53 - exponent;  // magnitude = m / 2^shift
  if (m == 0) shift = 0;
  while (shift > 0 && (m & 1) == 0) {
    m >>= 1;
    --shift;
  }
  if (shift > decimals + kPrintedPlaces) return false;
  unsigned __int128 scaled = m;
  if (shift < 0) scaled <<= -shift;  // a whole number below 2^53
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  unsigned __int128 kept = scaled;
  if (shift > 0) {
    kept = scaled >> shift;
    const unsigned __int128 rest = scaled - (kept << shift);
    if ((rest << 1) >= (static_cast<unsigned __int128>(1) << shift)) ++kept;
  }
  char text[48];
  char* end = text + sizeof text;
  char* first = end;
  do {
    *--first = static_cast<char>('0' + static_cast<int>(kept % 10));
    kept /= 10;
  } while (kept != 0);
  // Leading zeros up to one whole digit, as the printed expansion has.
  while (end - first < decimals + 1) *--first = '0';
  whole.assign(first, static_cast<size_t>(end - first - decimals));
  fraction.assign(end - decimals, static_cast<size_t>(decimals));
  return true;
}

// Whole and fraction digits of |value| rounded half away from zero to `decimals` places. glibc
// prints the exact binary value, so the digit after the last kept one decides the rounding. Worked
// in buffers on the stack: a HUD formats its numbers every frame.
void Digits(double magnitude, int decimals, std::string& whole, std::string& fraction) {
  if (ExactDigits(magnitude, decimals, whole, fraction)) return;
  char printed[512];
  std::vector<char> longer;
  const char* text = printed;
  int n = std::snprintf(printed, sizeof printed, "%.*f", decimals + 30, magnitude);
  if (n >= static_cast<int>(sizeof printed)) {
    longer.resize(static_cast<size_t>(n) + 1);
    std::snprintf(longer.data(), longer.size(), "%.*f", decimals + 30, magnitude);
    text = longer.data();
  }
  const std::string_view all(text);
  const size_t dot = all.find('.');
  const std::string_view w = all.substr(0, dot);
  const std::string_view f = all.substr(dot + 1);
  const bool round_up = f[static_cast<size_t>(decimals)] >= '5';
  // The kept digits, with room in front for a carry out of the first one.
  std::vector<char> spill;
  char local[512];
  const size_t kept = w.size() + static_cast<size_t>(decimals);
  char* digits = kept + 1 <= sizeof local ? local : (spill.resize(kept + 1), spill.data());
  char* first = digits + 1;
  std::memcpy(first, w.data(), w.size());
  std::memcpy(first + w.size(), f.data(), static_cast<size_t>(decimals));
  size_t count = kept;
  if (round_up) {
    int i = static_cast<int>(count) - 1;
    while (i >= 0 && first[i] == '9') first[i--] = '0';
    if (i < 0) {
      *--first = '1';
      ++count;
    } else {
      ++first[i];
    }
  }
  whole.assign(first, count - static_cast<size_t>(decimals));
  fraction.assign(first + count - static_cast<size_t>(decimals), static_cast<size_t>(decimals));
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string Fixed(double value, const StandardFormat& parsed, const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.number_format();
  if (std::isnan(value)) return nf.nan_symbol;
  if (std::isinf(value)) return value > 0 ? nf.positive_infinity_symbol : nf.negative_infinity_symbol;
  std::string whole, fraction;
  Digits(std::fabs(value), parsed.digits, whole, fraction);
  std::string out;
  // A value that rounds to zero prints without its sign.
  if (std::signbit(value) && !(AllZero(whole) && AllZero(fraction))) out += nf.negative_sign;
  out += parsed.kind == 'N' ? Group(whole, nf.number_group_separator) : whole;
  if (parsed.digits > 0) out += nf.number_decimal_separator + fraction;
  return out;
}

std::string DefaultFloat(double value, const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.number_format();
  if (std::isnan(value)) return nf.nan_symbol;
  if (std::isinf(value)) return value > 0 ? nf.positive_infinity_symbol : nf.negative_infinity_symbol;
  if (value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", value);
  std::string text(buf);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      out += nf.number_decimal_separator;
    } else if (c == '-' && i == 0) {
      out += nf.negative_sign;
    } else if (c == 'E') {
      // The engine writes at least two exponent digits with an explicit sign, as %G does.
      out += 'E';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string NumberText::Format(float value, const CultureInfo& culture) {
  return DefaultFloat(static_cast<double>(value), culture);
}

std::string NumberText::Format(double value, std::string_view format, const CultureInfo& culture) {
  StandardFormat parsed = Parse(format);
  if (parsed.kind == 'N' || parsed.kind == 'F') return Fixed(value, parsed, culture);
  return DefaultFloat(value, culture);
}

std::string NumberText::Format(int64_t value, std::string_view format, const CultureInfo& culture) {
  StandardFormat parsed = Parse(format);
  const NumberFormatInfo& nf = culture.number_format();
  // Magnitude as unsigned so INT64_MIN has one.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string whole = std::to_string(magnitude);
  std::string sign = value < 0 ? nf.negative_sign : "";
  if (parsed.kind == 'D') {
    if (whole.size() < static_cast<size_t>(parsed.digits)) whole.insert(0, static_cast<size_t>(parsed.digits) - whole.size(), '0');
    return sign + whole;
  }
  if (parsed.kind == 'N' || parsed.kind == 'F') {
    std::string out = sign + (parsed.kind == 'N' ? Group(whole, nf.number_group_separator) : whole);
    if (parsed.digits > 0) out += nf.number_decimal_separator + std::string(static_cast<size_t>(parsed.digits), '0');
    return out;
  }
  return sign + whole;
}

}  // namespace engine
