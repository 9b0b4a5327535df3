// The integer and enumeration codecs keep a value as its bytes, so every width and signedness
// goes through the same range checks, sign extension and printing.
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/field_table.h"
#include "engine/core/serialization_internal.h"

namespace codec_test {
enum class Small : uint8_t { A = 1, B = 200 };
ENGINE_ENUM(Small, A, B);
enum class Signed : int8_t { Low = -3, High = 3 };  // no registered names
}  // namespace codec_test

namespace {

using namespace engine;
using codec_test::Signed;
using codec_test::Small;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What loading `json` into an M gives: the printed value, or the first error.
template <class M>
std::string Load(const char* json) {
  detail::LoadContext c;
  c.file = "f";
  M v{};
  detail::LoadValue(v, detail::Json::parse(json), c);
  return c.errors.empty() ? detail::PrintValue(v).dump() : c.errors.front();
}

TEST(FieldCodecTest, IntegersOfEveryWidthKeepTheirRange) {
  struct Case {
    std::string got;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {Load<int8_t>("-128"), "-128"},
      {Load<int8_t>("127"), "127"},
      {Load<int8_t>("128"), "f: integer 128 is out of range"},
      {Load<int8_t>("-129"), "f: integer -129 is out of range"},
      {Load<uint8_t>("255"), "255"},
      {Load<uint8_t>("256"), "f: integer 256 is out of range"},
      {Load<uint8_t>("-1"), "f: integer -1 is out of range"},
      {Load<int16_t>("-32768"), "-32768"},
      {Load<int16_t>("32768"), "f: integer 32768 is out of range"},
      {Load<uint16_t>("65535"), "65535"},
      {Load<int>("-2147483648"), "-2147483648"},
      {Load<int>("2147483648"), "f: integer 2147483648 is out of range"},
      {Load<uint32_t>("4294967295"), "4294967295"},
      {Load<uint32_t>("4294967296"), "f: integer 4294967296 is out of range"},
      {Load<int64_t>("-9223372036854775808"), "-9223372036854775808"},
      {Load<int64_t>("9223372036854775807"), "9223372036854775807"},
      {Load<int64_t>("9223372036854775808"), "f: integer 9223372036854775808 is out of range"},
      {Load<uint64_t>("18446744073709551615"), "18446744073709551615"},
      {Load<uint64_t>("-1"), "f: integer -1 is out of range"},
      {Load<short>("1.5"), "f: expected an integer, got a number"},
      {Load<bool>("1"), "f: expected true or false, got an integer"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FieldCodecTest, EnumerationsOfAnyUnderlyingTypeLoadNamesOrNumbers) {
  EXPECT_EQ(Load<Small>("\" B \""), "\"B\"");
  EXPECT_EQ(Load<Small>("200"), "\"B\"");
  EXPECT_EQ(Load<Small>("7"), "7");  // a value without a name prints as its number
  EXPECT_EQ(Load<Small>("256"), "f: integer 256 is out of range");
  EXPECT_EQ(Load<Small>("\"b\""), "f: 'b' is not a member of the enumeration");
  EXPECT_EQ(Load<Signed>("-3"), "-3");
  EXPECT_EQ(Load<Signed>("\"Low\""), "f: expected a number (the enumeration has no registered names), got a string");

  // A list of them: each element through the enumeration's codec, errors at its index.
  detail::LoadContext c;
  c.file = "f";
  std::vector<Small> list;
  detail::LoadValue(list, detail::Json::parse(R"(["A", 200, "C"])"), c);
  EXPECT_THAT(c.errors, ElementsAre(HasSubstr("field '[2]': 'C' is not a member")));
  EXPECT_THAT(list, ElementsAre(Small::A, Small::B, Small{}));
}

}  // namespace
