// The player's statics live in the scene layer, so a program that stops there must start them
// again with the one reset, as the whole game does.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
