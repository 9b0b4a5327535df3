// The layers file: names, the collision matrix and tags; malformed files fall back with an error.
#include <gtest/gtest.h>

#include "engine/physics/physics_layers.h"

namespace engine::physics_detail {
namespace {

TEST(LayerConfigFile, NamesMatrixAndTags) {
  LayerConfig c;
  std::string error;
  // The list gives eight names, so "A" is layer 6, "B" is layer 7 and layer 31 keeps an empty
  // name. A pair may mix names and numbers, as ["A", 31] does.
  ASSERT_TRUE(ParseLayerConfig(R"({"layers": ["Default", "", "Ignore Raycast", "", "", "", "A", "B"],
                                   "ignore_collisions": [["A", "B"], [7, 7], ["A", 31]],
                                   "tags": ["Untagged", "Boss"]})",
                               "layers.json", c, error))
      << error;
  EXPECT_EQ(c.names[6], "A");
  EXPECT_EQ(c.names[31], "");
  EXPECT_EQ(c.matrix[6] & (1u << 7), 0u);
  // One listed pair clears two bits: ["A", "B"] takes bit 7 out of row 6 and bit 6 out of row 7.
  EXPECT_EQ(c.matrix[7] & (1u << 6), 0u);  // symmetric
  EXPECT_EQ(c.matrix[7] & (1u << 7), 0u);
  EXPECT_EQ(c.matrix[31] & (1u << 6), 0u);
  // Layer 6 still meets itself, because a layer ignores itself only when paired with itself, as
  // [7, 7] does.
  EXPECT_NE(c.matrix[6] & (1u << 6), 0u);
  // Layer 0 is in no pair, so its row keeps all 32 bits.
  EXPECT_EQ(c.matrix[0], 0xffffffffu);
  EXPECT_EQ(c.tags, (std::vector<std::string>{"Untagged", "Boss"}));
}

TEST(LayerConfigFile, ShippedFileParses) {
  const LayerConfig c = LoadLayerConfig();
  EXPECT_EQ(c.names[0], "Default");
  EXPECT_EQ(c.names[2], "Ignore Raycast");
  EXPECT_FALSE(c.tags.empty());
}

class MalformedLayers : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedLayers, RefusedWithAnErrorNamingTheFile) {
  // Starting from the filled defaults makes a half-applied parse show up as a difference from the
  // copy.
  LayerConfig c = DefaultLayerConfig();
  const LayerConfig before = c;
  std::string error;
  EXPECT_FALSE(ParseLayerConfig(GetParam(), "bad/layers.json", c, error));
  EXPECT_NE(error.find("bad/layers.json"), std::string::npos) << error;
  EXPECT_EQ(c.names, before.names);
  EXPECT_EQ(c.matrix, before.matrix);
}

// Each text breaks one rule, among them more than 32 layer names, a pair with one member, an
// unknown name, index 32 where 31 is the last, and an empty tag.
INSTANTIATE_TEST_SUITE_P(Files, MalformedLayers,
                         ::testing::Values("", "[1, 2]", "{\"layers\": 5}", "{\"layers\": [1]}",
                                           "{\"layers\": [" "\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\","
                                           "\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\","
                                           "\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\",\"a\"]}",
                                           "{\"ignore_collisions\": [[\"Default\"]]}",
                                           "{\"ignore_collisions\": [[\"Default\", \"Nowhere\"]]}",
                                           "{\"ignore_collisions\": [[0, 32]]}", "{\"tags\": [\"\"]}",
                                           "{\"tags\": \"Player\"}", "{\"layers\": [\"Default\"] trailing"));

}  // namespace
}  // namespace engine::physics_detail
