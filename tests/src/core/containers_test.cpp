/*
 * Exercises containers that hold live entries next to optional arrays meant for storage.
 * OnBeforeSerialize flattens the live entries into the arrays, and OnAfterDeserialize rebuilds the
 * entries from them and drops the arrays once every pair is accepted. Absent or unequal arrays
 * leave the live entries alone, while a broken pair stops the rebuild midway and keeps the arrays.
 * The tests fill the arrays by hand to imitate loaded data, then compare contents mostly in
 * iteration order, which is part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include "src/core/serializable_collection.h"
#include "src/core/serializable_map.h"
#include "src/core/serializable_set.h"

namespace game {
namespace {

using IntMap = SerializableMap<int, std::string>;

// Copies in iteration order, so comparing the result checks the order as well as the contents.
std::vector<std::pair<int, std::string>> Pairs(const IntMap& m) {
  std::vector<std::pair<int, std::string>> out;
  for (const auto& [k, v] : m) out.emplace_back(k, v);
  return out;
}

struct RebuildCase {
  const char* name;
  // No value means the array was never stored, which is not the same as a stored empty one: the
  // empty one clears the map.
  std::optional<std::vector<int>> keys;
  std::optional<std::vector<std::string>> values;
  std::vector<std::pair<int, std::string>> live_after;
  bool arrays_kept;
};

class MapRebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(MapRebuild, FollowsTheStoredArrays) {
  const auto& c = GetParam();
  IntMap m;
  // This entry tells the outcomes apart: it survives a refused rebuild and is gone after a
  // completed one.
  m.SetItem(1, "old");
  m.keys = c.keys;
  m.values = c.values;
  m.OnAfterDeserialize();
  EXPECT_EQ(Pairs(m), c.live_after);
  EXPECT_EQ(m.keys.has_value(), c.arrays_kept);
  // A case that stored no values cannot have them kept, even when its keys stay.
  EXPECT_EQ(m.values.has_value(), c.arrays_kept && c.values.has_value());
}

// In the duplicate case 7 takes the first place with "a", 3 follows with "b", then the second 7
// overwrites the value in place with "c". The names become test name suffixes, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapRebuild,
    ::testing::Values(
        RebuildCase{"empty_arrays", std::vector<int>{}, std::vector<std::string>{}, {}, false},
        RebuildCase{"unequal_lengths", std::vector<int>{1, 2, 3}, std::vector<std::string>{"a", "b"}, {{1, "old"}}, true},
        RebuildCase{"values_absent", std::vector<int>{1}, std::nullopt, {{1, "old"}}, true},
        RebuildCase{"duplicates_keep_first_place_last_value", std::vector<int>{7, 3, 7},
                    std::vector<std::string>{"a", "b", "c"}, {{7, "c"}, {3, "b"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerializableMap, FlattenRebuildRoundTripAndOrder) {
  IntMap m;
  // Flattening an empty map still creates both arrays.
  m.OnBeforeSerialize();
  ASSERT_TRUE(m.keys && m.values);
  EXPECT_TRUE(m.keys->empty());

  m.SetItem(5, "five");
  m.SetItem(2, "two");
  m.SetItem(9, "nine");
  m.Remove(2);
  m.SetItem(4, "four");  // takes the freed place
  m.SetItem(5, "FIVE");  // replaced in place
  EXPECT_EQ(Pairs(m), (std::vector<std::pair<int, std::string>>{{5, "FIVE"}, {4, "four"}, {9, "nine"}}));
  m.OnBeforeSerialize();
  // Added after the flatten, so the arrays do not know this key.
  m.SetItem(100, "later");
  m.OnAfterDeserialize();
  EXPECT_FALSE(m.ContainsKey(100)) << "a rebuild restores the flattened pairs";
  EXPECT_EQ(m.Keys(), (std::vector<int>{5, 4, 9}));
  EXPECT_FALSE(m.keys.has_value());
  m.OnAfterDeserialize();  // nothing stored: no change
  EXPECT_EQ(m.Count(), 3);
}

TEST(SerializableMap, LookupsAddAndCopy) {
  IntMap m;
  std::string out = "x";
  EXPECT_FALSE(m.TryGetValue(1, out));
  // A failed lookup overwrites the caller's variable instead of leaving "x" in it.
  EXPECT_EQ(out, "");
  EXPECT_EQ(m.GetItem(1), "") << "an absent key is an error with the zero value";
  EXPECT_TRUE(m.Add(1, "a"));
  EXPECT_FALSE(m.Add(1, "b"));
  EXPECT_EQ(m.GetItem(1), "a");
  EXPECT_TRUE(m.ContainsPair({1, "a"}));
  // The key exists but the value differs, and a pair is removed only when both match.
  EXPECT_FALSE(m.RemovePair({1, "b"}));
  std::vector<std::pair<int, std::string>> room(1);
  EXPECT_TRUE(m.CopyTo(room, 0));
  // Starting at index 1 of a one-element vector leaves no place for the single entry.
  EXPECT_FALSE(m.CopyTo(room, 1));

  for (int i = 0; i < 5; ++i) m.SetItem(10 + i, "n");
  engine::Dictionary<int, std::string> source;
  source.Set(3, "three");
  source.Set(4, "four");
  // Six entries are live at this point; the copy replaces them all rather than merging.
  m.CopyFrom(source);
  EXPECT_EQ(Pairs(m), (std::vector<std::pair<int, std::string>>{{3, "three"}, {4, "four"}}));
}

TEST(SerializableMap, MissingObjectKeysAreRefusedAndStopARebuild) {
  SerializableMap<engine::Ref<engine::Object>, int> m;
  EXPECT_FALSE(m.Add({}, 1));
  EXPECT_EQ(m.Count(), 0);
  // Both arrays have one element, so the length check passes and it is the missing key that stops
  // the rebuild.
  m.keys = std::vector<engine::Ref<engine::Object>>{{}};
  m.values = std::vector<int>{1};
  m.OnAfterDeserialize();
  EXPECT_TRUE(m.keys.has_value()) << "the arrays stay after a broken pair";
}

TEST(SerializableBoxedMap, EachFlattenMakesNewBoxesAndAnEmptyBoxStops) {
  SerializableBoxedMap<std::string, int> m;
  m.SetItem("a", 1);
  m.SetItem("b", 2);
  m.OnBeforeSerialize();
  // Holding the first boxes keeps them alive, so the second flatten cannot reuse their addresses
  // and the pointer comparison is reliable.
  const auto first = *m.values;
  m.OnBeforeSerialize();
  EXPECT_NE(first[0], (*m.values)[0]);
  EXPECT_EQ(first[0]->value, (*m.values)[0]->value);

  m.keys = std::vector<std::string>{"x", "y", "z", "w"};
  m.values = std::vector<std::shared_ptr<ValueBox<int>>>{std::make_shared<ValueBox<int>>(ValueBox<int>{1}),
                                                         std::make_shared<ValueBox<int>>(ValueBox<int>{2}), nullptr,
                                                         std::make_shared<ValueBox<int>>(ValueBox<int>{4})};
  // The old "a" and "b" are cleared, "x" and "y" go in, and the null box at "z" ends the loop
  // before "w" is reached.
  m.OnAfterDeserialize();
  EXPECT_EQ(m.Keys(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(m.keys.has_value());
}

TEST(SerializableSet, RebuildFlattenAndSetOperations) {
  StringSet s;
  s.keys = std::vector<std::string>{"b", "a", "b"};
  s.OnAfterDeserialize();
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"b", "a"}));
  s.OnBeforeSerialize();
  EXPECT_EQ(*s.keys, (std::vector<std::string>{"b", "a"}));
  s.OnAfterDeserialize();
  s.OnAfterDeserialize();  // keys absent: no change
  EXPECT_EQ(s.Count(), 2);
  EXPECT_FALSE(s.Add("a"));
  EXPECT_FALSE(s.Remove("zz"));

  // Listed in the opposite order to the set's own, since these comparisons ignore order.
  const std::vector<std::string> same{"a", "b"};
  EXPECT_TRUE(s.IsSubsetOf(same));
  EXPECT_FALSE(s.IsProperSubsetOf(same));
  EXPECT_TRUE(s.IsProperSubsetOf(std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(s.SetEquals(same));
  // "b" is in both and drops out, "c" is only in the argument and comes in, "a" stays.
  s.SymmetricExceptWith(std::vector<std::string>{"b", "c"});
  EXPECT_TRUE(s.SetEquals(std::vector<std::string>{"a", "c"}));

  SerializableSet<std::string> five(std::vector<std::string>{"1", "2", "3", "4", "5"});
  five.CopyFrom(std::vector<std::string>{"x", "x", "y"});
  EXPECT_EQ(five.Items(), (std::vector<std::string>{"x", "y"}));
  std::vector<std::string> room(1);
  EXPECT_FALSE(five.CopyTo(room, 0)) << "too little room writes nothing";
  EXPECT_EQ(room[0], "");
}

TEST(DictionaryText, FormatsInOrder) {
  engine::Dictionary<int, int> d;
  auto text = [](int v) { return std::to_string(v); };
  EXPECT_EQ(DictionaryText::Format(&d, text), "{}");
  d.Set(2, 20);
  // Set after 2 although it is smaller, to show that the text follows insertion and does not sort.
  d.Set(1, 10);
  EXPECT_EQ(DictionaryText::Format(&d, text), "{2: 20, 1: 10}");
  const engine::Dictionary<int, int>* none = nullptr;
  EXPECT_EQ(DictionaryText::Format(none, text), "null");
}

}  // namespace
}  // namespace game
