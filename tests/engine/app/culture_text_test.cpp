/*
 * Checks the text that numbers, dates and time spans turn into under different cultures, along
 * with culture lookup, case mapping and substring search. Number cases are tables fed to
 * parameterized tests, and the rest are plain tests that compare literal results. Non-ASCII text
 * is written as UTF-8 byte escapes, so results are compared byte for byte. The current culture and
 * the clock are static state, and the tests that replace them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/culture_info.h"
#include "engine/app/date_time.h"
#include "engine/app/number_text.h"

namespace engine {
namespace {

// One row of the table: value is formatted with format under the culture looked up by name, and
// the result must equal expected exactly, separators included.
struct DoubleCase {
  const char* culture;
  double value;
  const char* format;
  const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(NumberFormatTest, FormatsInCulture) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(NumberText::Format(c.value, c.format, CultureInfo::Get(c.culture)), c.expected);
}

// Some literals are split in two because a hex escape takes in as many hex digits as follow:
// without the break, the digits 234 would join \xA0. The Russian group separator here is a
// no-break space and the French one a narrow no-break space. Rounding comes before grouping, so
// 999.9951 carries to 1000.00 and then gains its comma. A negative value that rounds to zero loses
// its sign, and an unknown format gives the plain number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatTest,
    ::testing::Values(DoubleCase{"", 1234567.891, "N2", "1,234,567.89"}, DoubleCase{"de", 1234567.891, "N2", "1.234.567,89"},
                      DoubleCase{"ru", 1234.5, "N1", "1\xC2\xA0" "234,5"}, DoubleCase{"fr", 1234.5, "N0", "1\xE2\x80\xAF" "235"},
                      DoubleCase{"", 2.5, "F0", "3"}, DoubleCase{"", -2.5, "F0", "-3"},    // halves away from zero
                      DoubleCase{"", 0.125, "F2", "0.13"}, DoubleCase{"", 1.005, "N2", "1.00"},  // 1.005 is stored below the half
                      DoubleCase{"", 999.9951, "N2", "1,000.00"}, DoubleCase{"", -0.001, "F2", "0.00"},
                      DoubleCase{"pt-BR", 12.0, "F1", "12,0"}, DoubleCase{"", 3.14159, "N", "3.14"},
                      // Float values as stored: 12.345f lies above its half, 0.015f below.
                      DoubleCase{"", static_cast<double>(12.345f), "N2", "12.35"},
                      DoubleCase{"", static_cast<double>(0.015f), "F2", "0.01"},
                      DoubleCase{"", 9007199254740991.0, "N0", "9,007,199,254,740,991"},
                      DoubleCase{"", 0.5, "F0", "1"}, DoubleCase{"", 1e-12, "F2", "0.00"},
                      DoubleCase{"", 0.95, "F0", "1"}, DoubleCase{"", 1e20, "F1", "100000000000000000000.0"},
                      DoubleCase{"", 2.5, "bogus", "2.5"}, DoubleCase{"", std::nan(""), "N2", "NaN"},
                      DoubleCase{"en", -std::numeric_limits<double>::infinity(), "F0", "-\xE2\x88\x9E"}));

struct FloatCase {
  float value;
  const char* expected;
};

class DefaultFloatTextTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DefaultFloatTextTest, SevenSignificantDigits) {
  EXPECT_EQ(NumberText::Format(GetParam().value, CultureInfo::invariant_culture()), GetParam().expected);
}

// Seven digits turn 12345678 into 1.234568E+07, while 1234567 still fits and stays plain. On the
// small side 0.0001 stays plain and 0.00001 switches to an exponent of at least two digits.
// Negative zero prints without its sign.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultFloatTextTest,
                         ::testing::Values(FloatCase{2.5f, "2.5"}, FloatCase{0.1f, "0.1"}, FloatCase{1.0f / 3.0f, "0.3333333"},
                                           FloatCase{1234567.0f, "1234567"}, FloatCase{12345678.0f, "1.234568E+07"},
                                           FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"}, FloatCase{-0.0f, "0"},
                                           FloatCase{-7.25f, "-7.25"}));

TEST(NumberTextTest, IntegersAndCultureSeparators) {
  const CultureInfo& inv = CultureInfo::invariant_culture();
  EXPECT_EQ(NumberText::Format(int64_t{-1234567}, "N0", inv), "-1,234,567");
  EXPECT_EQ(NumberText::Format(int64_t{42}, "D", inv), "42");
  // The 3 counts digits only, so the minus sign comes on top of the padded 005.
  EXPECT_EQ(NumberText::Format(int64_t{-5}, "D3", inv), "-005");
  EXPECT_EQ(NumberText::Format(int64_t{7}, "F2", CultureInfo::Get("it")), "7,00");
  // The magnitude of the smallest int64_t does not fit in an int64_t, so code that simply negates
  // the value before printing would overflow here.
  EXPECT_EQ(NumberText::Format(std::numeric_limits<int64_t>::min(), "", inv), "-9223372036854775808");
  EXPECT_EQ(NumberText::Format(2.5f, CultureInfo::Get("de")), "2,5");
}

TEST(CultureInfoTest, NamesCurrentCultureAndFallback) {
  // Lookup accepts an underscore for the hyphen and ignores letter case, but name() reports the
  // canonical spelling.
  EXPECT_EQ(CultureInfo::Get("pt_BR").name(), "pt-BR");
  EXPECT_EQ(CultureInfo::Get("ZH-hans").name(), "zh-Hans");
  EXPECT_FALSE(CultureInfo::Exists("xx-YY"));
  // An unknown culture does not fail: Get returns the one with the empty name, and Exists is the
  // way to tell the difference.
  EXPECT_EQ(CultureInfo::Get("xx-YY").name(), "");
  EXPECT_EQ(CultureInfo::current_culture().name(), "");
  CultureInfo::set_current_culture("ko");
  EXPECT_EQ(CultureInfo::current_culture().name(), "ko");
  // Puts the static setting back, since a later test in the same process would otherwise start in
  // Korean.
  CultureInfo::set_current_culture("");
  EXPECT_EQ(CultureInfo::current_culture().name(), "");
}

TEST(CultureInfoTest, CaseMappingCoversTheGamesScripts) {
  const CultureInfo& c = CultureInfo::Get("fr");
  EXPECT_EQ(c.ToUpper("d\xC3\xA9j\xC3\xA0 vu"), "D\xC3\x89J\xC3\x80 VU");                           // déjà vu
  EXPECT_EQ(CultureInfo::Get("ru").ToUpper("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),   // привет
            "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2");
  EXPECT_EQ(CultureInfo::Get("ru").ToLower("\xD0\x81\xD0\x96"), "\xD1\x91\xD0\xB6");              // Ёж -> ёж
  EXPECT_EQ(c.ToUpper("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");                                     // ß stays
  // Characters without case pass through unchanged while the Latin letters beside them are still
  // mapped.
  EXPECT_EQ(CultureInfo::Get("ja").ToUpper("\xE6\x97\xA5\xE6\x9C\xAC abc"), "\xE6\x97\xA5\xE6\x9C\xAC ABC");
  EXPECT_EQ(c.ToLower("\xC5\x81\xC3\x93" "D\xC5\xB9"), "\xC5\x82\xC3\xB3" "d\xC5\xBA");           // ŁÓDŹ
  // The explicit length 2 ends the string on a lead byte with no continuation byte. The mapping
  // must copy that byte and not read beyond the end.
  EXPECT_EQ(c.ToUpper(std::string("a\xC3", 2)), std::string("A\xC3", 2));                           // broken byte kept
}

TEST(CultureInfoTest, IndexOf) {
  const CultureInfo& c = CultureInfo::invariant_culture();
  EXPECT_EQ(c.IndexOf("hello world", "world"), 6);
  EXPECT_EQ(c.IndexOf("hello", ""), 0);
  EXPECT_EQ(c.IndexOf("hello", "xyz"), -1);
}

TEST(DateTimeTest, GeneralFormatPerCulture) {
  DateTime t = DateTime::FromParts(2024, 3, 7, 15, 4, 9);
  EXPECT_EQ(t.ToString("G", CultureInfo::invariant_culture()), "03/07/2024 15:04:09");
  EXPECT_EQ(t.ToString("G", CultureInfo::Get("en")), "3/7/2024 3:04:09 PM");
  EXPECT_EQ(t.ToString("G", CultureInfo::Get("de")), "07.03.2024 15:04:09");
  // Quotes mark the T as literal text, so it is copied without the quotes.
  EXPECT_EQ(t.ToString("yyyy-MM-dd'T'HH:mm", CultureInfo::invariant_culture()), "2024-03-07T15:04");
  // Ticks count from the first day of year 1, and omitted time parts mean midnight.
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, 0);
  // 2000 is divisible by 400 and so a leap year, which keeps the 29th; 2001 has only 28 days in
  // February.
  EXPECT_EQ(DateTime::FromParts(2000, 2, 29).day(), 29);
  EXPECT_EQ(DateTime::FromParts(2001, 2, 31).day(), 28);  // clamped to the month
}

TEST(DateTimeTest, ClockCanBeFixedAndRestored) {
  DateTime fixed = DateTime::FromParts(2030, 1, 2, 3, 4, 5);
  // The lambda holds its own copy of the time, so the static clock does not refer to a local of
  // this test.
  DateTime::set_clock([fixed] { return fixed; });
  EXPECT_EQ(DateTime::Now().ticks, fixed.ticks);
  // An empty function brings back the real clock. The check above is an EXPECT, so this line runs
  // even when that check fails.
  DateTime::set_clock({});
  DateTime now = DateTime::Now();
  EXPECT_EQ(now.kind, DateTimeKind::Local);
  EXPECT_GE(now.year(), 2024);
}

TEST(TimeSpanTest, CustomFormatsAndParts) {
  // 3725.4 s is 3600 + 2 * 60 + 5.4, hence 1 h, 2 min and 5 s. The part accessors drop the
  // fraction, and total_seconds() keeps it.
  TimeSpan t = TimeSpan::FromSeconds(3725.4);
  EXPECT_EQ(t.hours(), 1);
  EXPECT_EQ(t.minutes(), 2);
  EXPECT_EQ(t.seconds(), 5);
  EXPECT_DOUBLE_EQ(t.total_seconds(), 3725.4);
  EXPECT_EQ(t.ToString("hh\\:mm\\:ss"), "01:02:05");
  EXPECT_EQ(t.ToString("mm\\:ss"), "02:05");
  // 90061 s is one day (86400) plus 3661 s, and the 3661 s give 01:01:01.
  EXPECT_EQ(TimeSpan::FromSeconds(90061).ToString("hh\\:mm\\:ss"), "01:01:01");  // days are not shown
  // 59.9996 s becomes 60.000 s, a full minute, so the seconds part wraps to 0.
  EXPECT_EQ(TimeSpan::FromSeconds(59.9996).seconds(), 0);                       // rounds to the millisecond
  EXPECT_EQ(TimeSpan::FromSeconds(61).ToString("hh:mm"), "00:01:01");           // unescaped ':' -> constant form
}

}  // namespace
}  // namespace engine
