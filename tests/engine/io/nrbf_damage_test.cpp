/*
 * Feeds broken streams to Read and expects a reported reason instead of a record. Damage is made
 * in two ways: mechanically, by cutting or flipping the bytes that Write gives for the sample
 * record, and by hand, by changing one piece of fixture text before it becomes bytes. ErrorOf
 * turns the two-way result of Read into one string, so most tests just search that string for part
 * of the reason. The last tests cover the limits a caller can pass, the repair of invalid UTF-8,
 * and the agreement of ReadsBackUnchanged with a real write and read.
 */
#include <gtest/gtest.h>

#include "engine/io/nrbf.h"
#include "tests/engine/io/nrbf_fixtures.h"
#include "tests/engine/io/nrbf_samples.h"

namespace {

using namespace engine::nrbf;

// Read returns either a record or a reason. An empty return here means that a record was read, so
// tests for damage must look for text and tests for success compare with "".
std::string ErrorOf(const std::vector<uint8_t>& bytes, const Schema& schema, std::string_view root,
                    const ReadLimits& limits = {}) {
  auto result = Read(bytes, schema, root, limits);
  if (auto* error = std::get_if<std::string>(&result)) return *error;
  return "";
}

// Changes only the first match, so a pattern that occurs more than once in a fixture must carry
// enough context to hit the right place. A missing pattern fails the test and names itself;
// otherwise a later edit of a fixture could leave a case running on an undamaged stream.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out(text);
  size_t at = out.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

TEST(NrbfDamage, EveryTruncationIsDamaged) {
  Schema schema = nrbf_samples::SampleSchema();
  std::vector<uint8_t> bytes = Write(nrbf_samples::SampleRecord(), schema);
  ASSERT_FALSE(bytes.empty());
  // The bound leaves out the full length, the one prefix that is valid. The first pass, n = 0,
  // reads an empty buffer.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(ErrorOf(cut, schema, "Everything"), "") << "cut at " << n;
  }
}

// A flipped byte either still reads (a changed value) or is damage; either way it ends cleanly and
// the record, if any, is of the expected class.
TEST(NrbfDamage, EverySingleByteChangeEndsCleanly) {
  Schema schema = nrbf_samples::SampleSchema();
  std::vector<uint8_t> bytes = Write(nrbf_samples::SampleRecord(), schema);
  int damaged = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Lowest bit, highest bit and all bits. The byte 0B becomes 0A, 8B and F4 in turn. No mask is
    // zero, so the changed stream always differs from the written one.
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> changed = bytes;
      changed[i] ^= mask;
      auto result = Read(changed, schema, "Everything");
      // A changed byte inside a value, such as an integer, can still give a valid stream, so
      // success is allowed. The member count must then match the schema, because callers index
      // members by position.
      if (auto* record = std::get_if<Record>(&result)) {
        EXPECT_EQ(record->class_name, "Everything");
        EXPECT_EQ(record->members.size(), schema.FindClass("Everything")->members.size());
      } else {
        ++damaged;
      }
    }
  }
  // Guards against the loop passing only because the reader accepted everything.
  EXPECT_GT(damaged, 0);
}

// One row of the damage table. The name becomes the suffix of the test name, so it must be unique
// and made of letters and digits.
struct DamageCase {
  const char* name;
  std::string_view fixture;
  std::string_view from, to;  // one textual change of the hand-written stream
  const char* root;
  const char* error;          // part of the expected reason
};

class NrbfDamageCase : public ::testing::TestWithParam<DamageCase> {};

TEST_P(NrbfDamageCase, IsReportedAsDamage) {
  const DamageCase& c = GetParam();
  // The damage goes into the body only and the head is put in front unchanged, so a reported error
  // comes from the edit and not from a bad header or library record.
  std::vector<uint8_t> bytes = nrbf_fixtures::Bytes(std::string(nrbf_fixtures::kHead) + Replaced(c.fixture, c.from, c.to));
  std::string error = ErrorOf(bytes, nrbf_fixtures::FixtureSchema(), c.root);
  // A substring is enough, which leaves the reader free to add context such as an offset around
  // the reason.
  EXPECT_NE(error.find(c.error), std::string::npos) << "error: '" << error << "'";
}

using nrbf_fixtures::kArr;
using nrbf_fixtures::kPair;
using nrbf_fixtures::kRefs;

// Numbers in the edits are little-endian: 63000000 is id 99, 44000000 is 68, FEFFFFFF is -2 and
// 00000100 is 65536. String lengths carry seven bits per byte, low group first, with the top bit
// set when more bytes follow. So FF 7F is 127 + 127 * 128 = 16383, longer than the rest of the
// stream, and FF FF FF FF 07 is 2147483647, over the string limit. In FF FF FF FF FF the fifth
// byte still asks for another, which no 32-bit length can need.
INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfDamageCase,
    ::testing::Values(
        DamageCase{"MisspeltRoot", kPair, "04 'Pair'", "04 'Pear'", "Pair", "root class is 'Pear'"},
        DamageCase{"MisspeltNestedClass", kPair, "05 04000000 05 'Inner'", "05 04000000 05 'Inter'", "Pair",
                   "unknown class 'Inter'"},
        DamageCase{"MisspeltEnum", kPair, "05 06000000 01 'K'", "05 06000000 01 'J'", "Pair", "unknown class 'J'"},
        DamageCase{"MemberTypeNamesAnotherClass", kPair, "05 'Inner' 02000000  05 'Inner'", "05 'Inter' 02000000  05 'Inner'",
                   "Pair", "type of member 'left'"},
        DamageCase{"MisspeltMember", kPair, "04 'name'", "04 'nome'", "Pair", "member 'nome'"},
        DamageCase{"MembersInAnotherOrder", kPair, "04 'left' 05 'right'", "05 'right' 04 'left'", "Pair", "member 'right'"},
        DamageCase{"MemberListShorter", kPair, "04 'Pair' 05000000", "04 'Pair' 04000000", "Pair", "member list"},
        DamageCase{"MemberTypeChanged", kPair, "01 02 04 04 04", "02 02 04 04 04", "Pair", "type of member 'name'"},
        DamageCase{"ClassOfOtherLibrary", kPair, "05 04000000 05 'Inner' 01000000 01 'a' 00 08 02000000",
                   "0C 09000000 01 'M' 05 04000000 05 'Inner' 01000000 01 'a' 00 08 09000000", "Pair", "unknown library 'M'"},
        DamageCase{"UnknownRecordType", kPair, "0A 05 04000000", "10 05 04000000", "Pair", "unknown record type 16"},
        DamageCase{"BoxedPrimitiveRecord", kPair, "0A 05 04000000", "08 08 01000000 05 04000000", "Pair", "unknown record type 8"},
        DamageCase{"StringWhereRecordBelongs", kPair, "01 05000000 04000000 06000000", "06 05000000 01 'z'", "Pair",
                   "expected a 'Inner' record"},
        DamageCase{"NullObjectMemberHoldsString", kPair, "0A 05 04000000", "06 09000000 01 'z' 05 04000000", "Pair",
                   "member 'tag' is not null"},
        DamageCase{"NullRunOutsideArray", kPair, "0A 05 04000000", "0D 02 05 04000000", "Pair", "null run outside"},
        DamageCase{"ReferenceToUndefinedId", kRefs, "09 03000000", "09 63000000", "Refs", "undefined id 99"},
        DamageCase{"ReferenceToTheRootIsACycle", kPair, "01 05000000 04000000 06000000", "09 01000000", "Pair",
                   "used twice"},
        DamageCase{"ObjectSharedByTwoMembers", kRefs, "09 04000000", "09 03000000", "Refs", "used twice"},
        DamageCase{"IdDefinedTwice", kRefs, "0F 04000000", "0F 03000000", "Refs", "defined twice"},
        DamageCase{"HugeStringLength", kPair, "02 'hi'", "FF FF FF FF 07 'hi'", "Pair", "string too long"},
        DamageCase{"OverlongStringLength", kPair, "02 'hi'", "FF FF FF FF FF 'hi'", "Pair", "bad string length"},
        DamageCase{"StringLongerThanStream", kPair, "02 'hi'", "FF 7F 'hi'", "Pair", "truncated"},
        DamageCase{"HugeArrayLength", kArr, "0F 03000000 02000000", "0F 03000000 FFFFFF7F", "Arr", "bad array length"},
        DamageCase{"NegativeArrayLength", kArr, "0F 03000000 02000000", "0F 03000000 FEFFFFFF", "Arr", "bad array length"},
        DamageCase{"ArrayLongerThanStream", kArr, "0F 03000000 02000000", "0F 03000000 00000100", "Arr", "longer than the stream"},
        DamageCase{"NullRunBeyondArray", kArr, "0D 03", "0E FFFFFF7F", "Arr", "null run beyond"},
        DamageCase{"ZeroNullRun", kArr, "0D 03", "0D 00", "Arr", "null run beyond"},
        DamageCase{"RectangularArray", kArr, "07 0D000000 00 01000000", "07 0D000000 02 01000000", "Arr", "array shape"},
        DamageCase{"ArrayOfUnknownClass", kArr, "04000000 04 05 'Inner'", "04000000 04 05 'Outer'", "Arr",
                   "element type 'Outer'"},
        DamageCase{"PrimitiveArrayOfOtherType", kArr, "0F 03000000 02000000 08", "0F 03000000 02000000 0B", "Arr",
                   "not a Int32 array"},
        DamageCase{"ListSizeBeyondItems", kArr, "01000000 01000000 07 0D", "05000000 01000000 07 0D", "Arr", "bad list size"},
        DamageCase{"UndefinedMetadataId", kPair, "01 05000000 04000000", "01 05000000 44000000", "Pair", "metadata id 68"},
        DamageCase{"MissingEnd", kPair, "02000000 0B", "02000000", "Pair", "truncated"},
        DamageCase{"EndInsideRecord", kPair, "0A 05 04000000", "0B 05 04000000", "Pair", "ends inside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfDamage, HeaderMustComeFirstWithVersionOne) {
  Schema schema = nrbf_fixtures::FixtureSchema();
  std::string body(nrbf_fixtures::kPair);
  // The stream starts at the library record, with the header left out.
  EXPECT_NE(ErrorOf(nrbf_fixtures::Bytes("0C 02000000 01 'L' " + body), schema, "Pair").find("no serialization header"),
            std::string::npos);
  // The third integer of the header is the major version, here 2 instead of 1.
  EXPECT_NE(ErrorOf(nrbf_fixtures::Bytes("00 01000000 FFFFFFFF 02000000 00000000 0C 02000000 01 'L' " + body), schema, "Pair")
                .find("version"),
            std::string::npos);
  // The header names object 7 as the root while the Pair record that follows has id 1.
  EXPECT_NE(ErrorOf(nrbf_fixtures::Bytes("00 07000000 FFFFFFFF 01000000 00000000 0C 02000000 01 'L' " + body), schema, "Pair")
                .find("not the root"),
            std::string::npos);
  EXPECT_NE(ErrorOf({}, schema, "Pair"), "");
}

// A chain of records nested deeper than the bound is damage; the same chain reads under a larger bound.
TEST(NrbfDamage, NestingDepthAndRecordCountAreBounded) {
  Schema schema;
  schema.library = "L";
  schema.classes = {{"Link", {{"next", MemberKind::Record, Primitive::Int32, "Link"}}}};
  // The innermost link ends the chain with a null. Each pass of the loop wraps the chain once
  // more, which makes 21 nested records in all.
  Record chain{"Link", {Null{}}};
  for (int i = 0; i < 20; ++i) chain = Record{"Link", {chain}};
  std::vector<uint8_t> bytes = Write(chain, schema);
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(ErrorOf(bytes, schema, "Link").find("nested too deep"), std::string::npos);
  ReadLimits deep;
  deep.max_depth = 64;
  EXPECT_EQ(ErrorOf(bytes, schema, "Link", deep), "");
  // Starts from the deeper limits so that the depth bound cannot stop the read first; 21 records
  // against a bound of 10 then fail on the count.
  ReadLimits few = deep;
  few.max_records = 10;
  EXPECT_NE(ErrorOf(bytes, schema, "Link", few).find("too many records"), std::string::npos);
}

TEST(NrbfDamage, LimitsOnStringsAndArraysApply) {
  Schema schema = nrbf_samples::SampleSchema();
  Record record = nrbf_samples::SampleRecord();
  // Index 9 is the string member 'name' and index 13 the Int32 array 'ints' of the sample class.
  record.members[9] = std::string(100, 'x');
  record.members[13] = std::vector<int32_t>(50, 1);
  std::vector<uint8_t> bytes = Write(record, schema);
  ReadLimits strings;
  strings.max_string_bytes = 99;
  EXPECT_NE(ErrorOf(bytes, schema, "Everything", strings).find("string too long"), std::string::npos);
  ReadLimits arrays;
  arrays.max_array_length = 49;
  EXPECT_NE(ErrorOf(bytes, schema, "Everything", arrays).find("bad array length"), std::string::npos);
}

TEST(NrbfDamage, InvalidTextIsReplacedNotTrusted) {
  Schema schema = nrbf_fixtures::FixtureSchema();
  // The length goes from 2 to 3 together with the added byte. With the old length the reader would
  // take the 'i' for the start of the next record.
  auto result = Read(nrbf_fixtures::Stream(Replaced(nrbf_fixtures::kPair, "02 'hi'", "03 'h' FF 'i'")), schema, "Pair");
  ASSERT_TRUE(std::holds_alternative<Record>(result));
  // EF BF BD is U+FFFD in UTF-8, so one bad byte becomes three and the text around it is kept.
  EXPECT_EQ(*std::get<Record>(result).members[0].get<std::string>(), "h\xEF\xBF\xBDi");
}

// The check a caller makes before trusting a string to come back from its file says what the
// reader does with it: the same bytes, a replaced sequence, or a string over the limit refused.
TEST(NrbfDamage, ReadsBackUnchangedAgreesWithTheReader) {
  Schema schema = nrbf_samples::SampleSchema();
  const ReadLimits limits;
  const size_t most = static_cast<size_t>(limits.max_string_bytes);
  // The first four and the one exactly at the limit are valid; the next is one byte over it. The
  // rest are malformed UTF-8: a stray FF, a lone continuation byte, an overlong two-byte form, a
  // cut three-byte form, the surrogate U+D800, a value above U+10FFFF and an overlong four-byte
  // form.
  const std::vector<std::string> texts = {
      "", "plain", "\xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x98\x80", std::string(most, 'x'), std::string(most + 1, 'x'),
      "ab\xFF", "\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x8F\xBF\xBF"};
  for (const std::string& text : texts) {
    // Keeps the strings of limit size out of the failure message by printing their length instead.
    SCOPED_TRACE(text.size() > 16 ? "a string of " + std::to_string(text.size()) + " bytes" : text);
    Record record = nrbf_samples::SampleRecord();
    record.members[9] = text;
    // Should Write refuse the record, its empty buffer fails to read as well, so a refusal also
    // counts as not coming back.
    auto result = Read(Write(record, schema), schema, "Everything", limits);
    const auto* read = std::get_if<Record>(&result);
    const bool same = read != nullptr && *read->members[9].get<std::string>() == text;
    // The expected value is measured, not listed, so the check and the reader have to change
    // together.
    EXPECT_EQ(ReadsBackUnchanged(text, limits), same);
  }
}

}  // namespace
