// The player's statics live in the scene layer, so a program that stops there must start them
// again with the one reset, as the whole game does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "src/core/process_state.h"
#include "src/scene/player.h"
#include "src/scene/scene_layer.h"

namespace game {
namespace {

TEST(SceneLayerReset, PutsThePlayersStaticsBackWithoutThePlayerLayer) {
  RegisterSceneLayer();
  Player::damage_dealt_total = 12.5;
  Player::damage_taken_total = 3.0;
  Player::damage_taken_by_kind = {1.0, 2.0};
  Player::damage_taken_by_hazard["PlayerZoneEffect"] = 4.0;
  Player::special_mode = 1;
  Player::showcase_switch = 1;
  ResetProcessState();
  EXPECT_EQ(Player::damage_dealt_total, 0.0);
  EXPECT_EQ(Player::damage_taken_total, 0.0);
  EXPECT_TRUE(Player::damage_taken_by_kind.empty());
  EXPECT_TRUE(Player::damage_taken_by_hazard.empty());
  EXPECT_EQ(Player::special_mode, 0);
  EXPECT_EQ(Player::showcase_switch, 0);
  EXPECT_FALSE(Player::instance);
}

// A hazard class's entry comes from a node the reset kept: a node carries its new class's name and
// starts from nothing, and more classes than nodes are still each counted.
TEST(SceneLayerReset, HazardTallyReusesItsNodesUnderNewNames) {
  RegisterSceneLayer();
  ResetProcessState();
  Player::AddHazardDamage("SideBumper", 2.0);
  Player::AddHazardDamage("PlayerZoneEffect", 1.5);
  Player::AddHazardDamage("SideBumper", 0.5);
  EXPECT_EQ(Player::damage_taken_by_hazard, (std::map<std::string, double, std::less<>>{{"PlayerZoneEffect", 1.5}, {"SideBumper", 2.5}}));
  ResetProcessState();
  std::map<std::string, double, std::less<>> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "AVeryLongHazardClassNameNumber" + std::to_string(i);
    Player::AddHazardDamage(name, static_cast<double>(i));
    expected[name] = static_cast<double>(i);
  }
  EXPECT_EQ(Player::damage_taken_by_hazard, expected);
  ResetProcessState();
  EXPECT_TRUE(Player::damage_taken_by_hazard.empty());
}

}  // namespace
}  // namespace game
