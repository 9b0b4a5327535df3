// The player's data model: the defaults other code relies on, the counter encoding, and the
// count of held weapons with an upgrade.
#include <gtest/gtest.h>

#include <climits>

#include "src/player/player_controller.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class PlayerControllerTest : public testing::GameStateTest {};

TEST_F(PlayerControllerTest, DefaultsMarkNothingDoneYet) {
  auto player = MakeWith<PlayerController>("player");
  // The two encoded counters start at a count of 0.
  EXPECT_EQ(PlayerController::DecodeCounter(player->no_hit_counter), 0);
  EXPECT_EQ(PlayerController::DecodeCounter(player->score_counter), 0);
  EXPECT_EQ(player->no_hit_counter, -PlayerController::kCounterOffset);
  // Sentinels: no group action, no swap running, no recent kill.
  EXPECT_EQ(player->last_action_group, PlayerController::kNoGroup);
  EXPECT_EQ(player->action_group, PlayerController::kNoGroup);
  EXPECT_EQ(player->hit_swap_marker, -1);
  EXPECT_EQ(player->last_kill_time, -100.0f);
  EXPECT_EQ(player->experience_needed, 5);
  // Flags that start set.
  for (bool flag : {player->alive, player->grounded, player->cinematic, player->on_mover, player->distance_mode,
                    player->charge_over_time, player->tutorial_hint_pending, player->charge_tutorial_pending}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(player->group_capacity, PlayerController::kDefaultGroupCapacity);
  EXPECT_EQ(player->dash_camera_offset, (engine::Vector3{0, 0, -0.125f}));
  EXPECT_EQ(player->stat_cap_states.states, (std::array<int, 5>{}));
}

class CounterEncodingTest : public ::testing::TestWithParam<int> {};

TEST_P(CounterEncodingTest, RoundTripsAndDoublesTheStep) {
  const int count = GetParam();
  const int stored = PlayerController::EncodeCounter(count);
  EXPECT_EQ(PlayerController::DecodeCounter(stored), count);
  EXPECT_EQ(PlayerController::EncodeCounter(count + 1) - stored, 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, CounterEncodingTest, ::testing::Values(0, 1, 2, 99, 10000, 1000000));

TEST(CounterEncoding, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(PlayerController::EncodeCounter(INT_MAX), INT_MAX);
  EXPECT_EQ(PlayerController::EncodeCounter(INT_MIN), INT_MIN);
  EXPECT_EQ(PlayerController::DecodeCounter(INT_MAX), (INT_MAX + static_cast<long long>(PlayerController::kCounterOffset)) / 2);
}

TEST_F(PlayerControllerTest, CountsHeldWeaponsWithAnUpgradeOverEveryGroup) {
  auto player = MakeWith<PlayerController>("player");
  GameState::player = player;
  Step();  // the start-up builds the weapon groups before any weapon joins them
  auto make = [&](int group, bool with_trait) {
    auto w = MakeWith<WeaponBase>("w");
    w->upgrade_counts.assign(46, 0);
    if (with_trait) w->ApplyUpgrade(13);
    player->weapons[static_cast<size_t>(group)].push_back(w);
    return w;
  };
  make(0, true);
  make(0, false);
  make(4, true);
  auto gone = make(2, true);
  player->weapons[1].push_back({});  // empty slot
  EXPECT_EQ(player->CountWeaponsWithTrait(kUpgradeDamageOverTime), 3);
  EXPECT_EQ(player->CountWeaponsWithTrait(46), 0);
  engine::Object::Destroy(gone->game_object());
  Step();
  EXPECT_EQ(PlayerController::CountDamageOverTimeWeapons(), 2);
  GameState::player = {};
  EXPECT_EQ(PlayerController::CountDamageOverTimeWeapons(), 0);
}

}  // namespace
}  // namespace game
