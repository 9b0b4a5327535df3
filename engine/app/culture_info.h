#pragma once
#include <string>
#include <string_view>

namespace engine {

// Separators and symbols a culture uses when it writes numbers.
struct NumberFormatInfo {
  std::string number_decimal_separator = ".";
  std::string number_group_separator = ",";
  std::string negative_sign = "-";
  std::string nan_symbol = "NaN";
  std::string positive_infinity_symbol = "Infinity";
  std::string negative_infinity_symbol = "-Infinity";
};

// Date and time patterns of a culture (custom format strings).
struct DateTimeFormatInfo {
  std::string short_date_pattern = "MM/dd/yyyy";
  std::string long_time_pattern = "HH:mm:ss";
  std::string am_designator = "AM";
  std::string pm_designator = "PM";
};

// One of the game's languages (or the invariant culture), from a built-in table: no installed
// locales are consulted, so results are the same on every machine.
class CultureInfo {
 public:
  // The culture named `name` (case-insensitive, "-" or "_"); "" or an unknown name: the invariant one.
  static const CultureInfo& Get(std::string_view name);
  static const CultureInfo& invariant_culture();
  static const CultureInfo& current_culture();
  // Sets the current culture by name; tests keep the invariant default.
  static void set_current_culture(std::string_view name);
  // True when `name` is in the table (so Get does not fall back).
  static bool Exists(std::string_view name);

  const std::string& name() const { return name_; }
  const NumberFormatInfo& number_format() const { return number_format_; }
  const DateTimeFormatInfo& date_time_format() const { return date_time_format_; }

  // Case mapping of UTF-8 text (Latin, Greek, Cyrillic, full-width Latin); other text unchanged.
  std::string ToUpper(std::string_view text) const;
  std::string ToLower(std::string_view text) const;
  // Byte offset of the first occurrence of `value` in `source`; 0 for an empty value, -1 when absent.
  int IndexOf(std::string_view source, std::string_view value) const;

  CultureInfo(std::string name, NumberFormatInfo numbers, DateTimeFormatInfo dates)
      : name_(std::move(name)), number_format_(std::move(numbers)), date_time_format_(std::move(dates)) {}

 private:
  std::string name_;
  NumberFormatInfo number_format_;
  DateTimeFormatInfo date_time_format_;
};

}  // namespace engine
