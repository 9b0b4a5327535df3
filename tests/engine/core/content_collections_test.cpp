/*
 * Checks that Dictionary and HashSet enumerate in .NET's order, which includes reusing the places
 * of removed entries, and that their add, lookup and remove calls report the right results. Each
 * order script runs on both containers together and is held to one expected list, so the two
 * cannot drift apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/dictionary.h"
#include "engine/core/hash_set.h"

namespace {

using engine::Dictionary;
using engine::HashSet;

// Walks the container with its own iterators, so the order tests cover iteration and not Keys().
template <class D>
std::vector<int> KeysOf(const D& d) {
  std::vector<int> out;
  for (const auto& kv : d) out.push_back(kv.first);
  return out;
}

std::vector<int> ElementsOf(const HashSet<int>& s) { return {s.begin(), s.end()}; }

// One script of operations and the enumeration order .NET gives after it.
struct OrderCase {
  const char* name;
  std::vector<int> script;  // k > 0: add k; k < 0: remove -k
  std::vector<int> order;
};

class OrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderTest, DictionaryAndHashSetEnumerateLikeDotNet) {
  Dictionary<int, std::string> d;
  HashSet<int> s;
  // The sign carries the operation, so 0 cannot be used as a key in a script.
  for (int k : GetParam().script) {
    if (k > 0) {
      d.Add(k, std::to_string(k));
      s.Add(k);
    } else {
      d.Remove(-k);
      s.Remove(-k);
    }
  }
  EXPECT_EQ(KeysOf(d), GetParam().order);
  EXPECT_EQ(ElementsOf(s), GetParam().order);
  EXPECT_EQ(d.Count(), static_cast<int>(GetParam().order.size()));
  for (int k : GetParam().order) EXPECT_EQ(*d.Get(k), std::to_string(k));
}

// Freed places are taken last freed first, and new ones are appended only when none is free. In
// last_freed_first, 1 to 4 fill places 0 to 3, removing 1 and then 3 frees places 0 and 2, so 5
// takes place 2 and 6 takes place 0, giving 6, 2, 5, 4.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OrderTest,
    testing::Values(OrderCase{"insertion", {5, 1, 9, 3}, {5, 1, 9, 3}},
                    OrderCase{"removed_place_reused", {1, 2, 3, -2, 4}, {1, 4, 3}},
                    OrderCase{"last_freed_first", {1, 2, 3, 4, -1, -3, 5, 6}, {6, 2, 5, 4}},
                    OrderCase{"free_then_append", {1, 2, -1, 3, 4}, {3, 2, 4}},
                    OrderCase{"remove_absent", {1, -7, 2}, {1, 2}},
                    // Growth past the first bucket array keeps the order.
                    OrderCase{"growth", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -4, 11, 12},
                              {1, 2, 3, 11, 5, 6, 7, 8, 9, 10, 12}}),
    [](const auto& info) { return info.param.name; });

TEST(DictionaryTest, AddSetAndLookUp) {
  Dictionary<std::string, int> d;
  EXPECT_TRUE(d.Add("a", 1));
  EXPECT_FALSE(d.Add("a", 2));  // duplicate leaves the map unchanged
  EXPECT_EQ(*d.Get("a"), 1);
  d.Add("b", 2);
  d.Set("a", 3);  // replacing keeps the pair's place
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.Values(), (std::vector<int>{3, 2}));
  int v = 7;
  EXPECT_FALSE(d.TryGetValue("zz", v));
  // A failed lookup overwrites the caller's 7 with the default value.
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(d.TryGetValue("b", v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(d.Get("zz"), nullptr);
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  d.Add("c", 1);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c"}));
}

TEST(DictionaryTest, ChangeDuringWalkEndsItWithoutDangling) {
  Dictionary<int, int> d;
  for (int i = 0; i < 8; ++i) d.Add(i, i);
  int steps = 0;
  for (auto& kv : d) {
    ++steps;
    if (kv.first == 2) {
      // kv may dangle after this, so the body must not touch it again. The walk notices the change
      // and ends after keys 0, 1 and 2.
      for (int i = 100; i < 200; ++i) d.Add(i, i);  // reallocates the entries
    }
  }
  EXPECT_EQ(steps, 3);
}

TEST(HashSetTest, DuplicateAddFails) {
  HashSet<std::string> s;
  EXPECT_TRUE(s.Add("x"));
  EXPECT_FALSE(s.Add("x"));
  EXPECT_EQ(s.Count(), 1);
  EXPECT_TRUE(s.Contains("x"));
  EXPECT_FALSE(s.Remove("y"));
  EXPECT_TRUE(s.Remove("x"));
  EXPECT_FALSE(s.Contains("x"));
}

}  // namespace
