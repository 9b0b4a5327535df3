/*
 * Checks the codec on streams and records that are meant to work, and the refusals of the writer.
 * Fixture cases pin the output to hand-written bytes, which catches a mistake that reader and
 * writer might share; round-trip cases then cover many more shapes by changing one sample record
 * and comparing it after a write and a read. ReadOk is the common way in for reads that must
 * succeed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/nrbf.h"
#include "tests/engine/io/nrbf_fixtures.h"
#include "tests/engine/io/nrbf_samples.h"

namespace {

using namespace engine::nrbf;

// A failed read is recorded with its reason and gives an empty record. The test goes on to its
// comparison instead of throwing from std::get.
Record ReadOk(const std::vector<uint8_t>& bytes, const Schema& schema, std::string_view root) {
  auto result = Read(bytes, schema, root);
  if (auto* error = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<Record>(result);
}

struct FixtureCase {
  const char* name;
  std::string_view body;
  // A function rather than a record, called anew for each write and comparison.
  std::function<Record()> record;
  const char* root;
};

class NrbfFixture : public ::testing::TestWithParam<FixtureCase> {};

// The writer produces exactly the hand-written bytes, and the reader gives back the record.
TEST_P(NrbfFixture, WritesTheFormatByteForByteAndReadsItBack) {
  const FixtureCase& c = GetParam();
  Schema schema = nrbf_fixtures::FixtureSchema();
  std::vector<uint8_t> expected = nrbf_fixtures::Stream(c.body);
  EXPECT_EQ(Write(c.record(), schema), expected);
  EXPECT_EQ(ReadOk(expected, schema, c.root), c.record());
  // Written over a buffer that holds a longer stream, and again over its own.
  std::vector<uint8_t> kept(expected.size() + 100, 0xAB);
  // The first pass starts with 100 bytes too many, all AB, so a writer that did not shorten the
  // buffer would leave a tail and fail the comparison. The second starts with the right bytes, so
  // a writer that appended would double them.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(Write(c.record(), schema, kept));
    EXPECT_EQ(kept, expected) << "pass " << pass;
  }
}

// The kRefs stream is not listed, because the writer puts strings and arrays in place and would
// not reproduce its bytes. It is only read, in the next test.
INSTANTIATE_TEST_SUITE_P(Shapes, NrbfFixture,
                         ::testing::Values(FixtureCase{"Primitives", nrbf_fixtures::kBox, nrbf_fixtures::BoxRecord, "Box"},
                                           FixtureCase{"StringNullRecordsEnum", nrbf_fixtures::kPair, nrbf_fixtures::PairRecord, "Pair"},
                                           FixtureCase{"Arrays", nrbf_fixtures::kArr, nrbf_fixtures::ArrRecord, "Arr"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Forms other writers use and this one does not: members referring to later records, and a null
// run as ObjectNullMultiple with a 32-bit count.
TEST(Nrbf, ReadsFormsOtherWritersUse) {
  Schema schema = nrbf_fixtures::FixtureSchema();
  EXPECT_EQ(ReadOk(nrbf_fixtures::Stream(nrbf_fixtures::kRefs), schema, "Refs"), nrbf_fixtures::RefsRecord());
  std::string arr(nrbf_fixtures::kArr);
  // The same run of three nulls, with its count in four bytes instead of one, so the expected
  // record stays the same.
  arr.replace(arr.find("0D 03"), 5, "0E 03000000");
  EXPECT_EQ(ReadOk(nrbf_fixtures::Stream(arr), schema, "Arr"), nrbf_fixtures::ArrRecord());
}

struct RoundTripCase {
  const char* name;
  // Edits a fresh copy of the sample in place, so a case states only what differs from it.
  std::function<void(Record&)> change;
};

class NrbfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NrbfRoundTrip, ReadGivesBackWhatWasWritten) {
  Schema schema = nrbf_samples::SampleSchema();
  Record record = nrbf_samples::SampleRecord();
  GetParam().change(record);
  std::vector<uint8_t> bytes = Write(record, schema);
  // An empty buffer is how this form of Write reports a refusal. Stopping here keeps a record that
  // does not fit from showing up as a read error.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(ReadOk(bytes, schema, "Everything"), record);
}

// Member indices of the sample class.
enum { kName = 9, kInner = 11, kInts = 13, kFloats = 14, kItems = 15, kKinds = 16, kRows = 17, kPopups = 18 };

// The string of 300 bytes needs two length bytes: 300 = 44 + 2 * 128, written as AC 02. The list
// of four values fills the smallest capacity seen in the fixtures exactly.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NrbfRoundTrip,
    ::testing::Values(
        RoundTripCase{"Sample", [](Record&) {}},
        RoundTripCase{"NullsWhereverAllowed",
                      [](Record& r) {
                        for (int i : {kName, kInner, kInts, kFloats, kItems, kKinds, kRows, kPopups}) r.members[i] = Null{};
                      }},
        RoundTripCase{"EmptyCollections",
                      [](Record& r) {
                        // An empty string or collection must come back as empty and not as the
                        // Null of the case above.
                        r.members[kName] = std::string();
                        r.members[kItems] = std::vector<Value>{};
                        r.members[kKinds] = std::vector<int32_t>{};
                        r.members[kRows] = std::vector<Value>{};
                        r.members[kPopups] = std::vector<int32_t>{};
                      }},
        RoundTripCase{"LongStringTwoByteLength", [](Record& r) { r.members[kName] = std::string(300, 'x'); }},
        RoundTripCase{"NullRunsOfEveryLength",
                      [](Record& r) {
                        std::vector<Value> items;
                        // A null run with a one-byte count holds at most 255, so 255 and 256 lie
                        // on both sides of the change to the longer form.
                        for (int run : {1, 2, 255, 256, 1000}) {
                          items.insert(items.end(), static_cast<size_t>(run), Null{});
                          // The record after each run carries the run's length, so a lost or extra
                          // null shifts a recognisable value.
                          items.push_back(nrbf_samples::Inner(run, 0));
                        }
                        // Ends the array in nulls, with no record after them to close the run.
                        items.insert(items.end(), 300, Null{});
                        r.members[kItems] = items;
                      }},
        RoundTripCase{"ListAtCapacity", [](Record& r) { r.members[kPopups] = std::vector<int32_t>{1, 2, 3, 4}; }},
        RoundTripCase{"ExtremeValues",
                      [](Record& r) {
                        r.members[2] = char16_t{0xFFFD};
                        r.members[5] = std::numeric_limits<int64_t>::min();
                        r.members[8] = DateTimeValue{3155378975999999999, 1};
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Nrbf, WriterRefusesARecordThatDoesNotFitTheSchema) {
  Schema schema = nrbf_samples::SampleSchema();
  // Each change breaks one rule and leaves the rest of the sample valid, so a refusal can only
  // come from that rule.
  std::vector<std::function<void(Record&)>> changes = {
      [](Record& r) { r.class_name = "Unknown"; },
      [](Record& r) { r.members.pop_back(); },
      [](Record& r) { r.members[4] = int64_t{1}; },                       // Int32 member holding Int64
      [](Record& r) { r.members[10] = std::string("x"); },                // null-only member
      [](Record& r) { r.members[kInner] = Record{"Other", {int32_t{1}}}; },  // record of another class
      [](Record& r) { r.members[2] = char16_t{0xD800}; },                 // lone surrogate
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    Record record = nrbf_samples::SampleRecord();
    changes[i](record);
    EXPECT_TRUE(Write(record, schema).empty()) << "change " << i;
    // Starts with content to show that a refusal empties the caller's buffer, leaving neither old
    // bytes nor half a stream.
    std::vector<uint8_t> kept{1, 2, 3};
    EXPECT_FALSE(Write(record, schema, kept)) << "change " << i;
    EXPECT_TRUE(kept.empty()) << "change " << i;
  }
}

TEST(Nrbf, RootClassIsCheckedOrAnyClassOfTheSchemaAccepted) {
  Schema schema = nrbf_fixtures::FixtureSchema();
  std::vector<uint8_t> bytes = nrbf_fixtures::Stream(nrbf_fixtures::kPair);
  // Box is a class of the schema, so this fails because the root differs and not because the name
  // is unknown.
  auto wrong = Read(bytes, schema, "Box");
  ASSERT_TRUE(std::holds_alternative<std::string>(wrong));
  EXPECT_NE(std::get<std::string>(wrong).find("root class is 'Pair'"), std::string::npos);
  EXPECT_EQ(ReadOk(bytes, schema, "").class_name, "Pair");
}

}  // namespace
