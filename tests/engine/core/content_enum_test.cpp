/*
 * Checks the names and values that ENGINE_ENUM records for an enum, and the parsing of text back
 * into a value. Both directions work from the declared members, so a number without a member
 * prints as digits and is refused when parsed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/enum_info.h"

namespace enum_test {
// Out of numeric order on purpose, with 7 used twice, so the tests can tell declaration order from
// value order and see which name a shared value gets.
enum class Fruit : int { Apple = 3, Pear = 1, Plum = 7, Quince = 7 };
ENGINE_ENUM(Fruit, Apple, Pear, Plum, Quince);
}  // namespace enum_test

namespace {

using enum_test::Fruit;
using Info = engine::EnumInfo<Fruit>;

TEST(EnumInfoTest, NamesAndValuesInDeclarationOrder) {
  EXPECT_EQ(Info::Count(), 4);
  std::vector<Fruit> values(Info::Values().begin(), Info::Values().end());
  EXPECT_EQ(values, (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum, Fruit::Quince}));
  EXPECT_EQ(Info::Name(Fruit::Pear), "Pear");
  EXPECT_EQ(Info::Name(Fruit::Quince), "Plum");  // shared value: the first declared name
  EXPECT_EQ(Info::Name(static_cast<Fruit>(42)), "42");
  EXPECT_EQ(Info::Name(static_cast<Fruit>(-5)), "-5");
}

struct ParseCase {
  const char* text;
  bool allow_number;
  bool ok;
  Fruit expected;
};

class EnumParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(EnumParseTest, TryParse) {
  // No successful case expects Pear, so finding it afterwards shows that a failed parse left the
  // output alone.
  Fruit out = Fruit::Pear;
  EXPECT_EQ(Info::TryParse(GetParam().text, out, GetParam().allow_number), GetParam().ok) << GetParam().text;
  EXPECT_EQ(out, GetParam().ok ? GetParam().expected : Fruit::Pear) << GetParam().text;
}

// Spaces around a name are dropped and one leading plus is accepted, but trailing letters, a
// second sign and a number too large for the type all fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumParseTest,
    testing::Values(ParseCase{"Apple", false, true, Fruit::Apple}, ParseCase{" Plum ", false, true, Fruit::Plum},
                    ParseCase{"apple", true, false, {}},  // names are case-sensitive
                    ParseCase{"3", false, false, {}},     // numbers only when allowed
                    ParseCase{"3", true, true, Fruit::Apple}, ParseCase{"+7", true, true, Fruit::Plum},
                    ParseCase{"4", true, false, {}},  // numbers only when defined
                    ParseCase{"3x", true, false, {}}, ParseCase{"", true, false, {}},
                    ParseCase{"+-3", true, false, {}}, ParseCase{"99999999999999999999", true, false, {}}));

}  // namespace
