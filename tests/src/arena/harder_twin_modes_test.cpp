// The harder twin of a variant-A mode plays its twin's level, started from its own card: the objective
// corridor's mover pushes the player on in mode 5 and stands in mode 8, where he sets his own pace;
// the track level's beam boss calls its summons twice as often in mode 7 as in mode 4.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "src/arena/game_manager.h"
#include "src/arena/player_chaser.h"
#include "src/enemies/boss_encounter.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class HarderTwinModesTest : public testing::ArenaTest {
 protected:
  // Loads the level as the run started from the card of `mode` does.
  bool LoadAs(const std::string& scene, int mode) {
    GameState::mode_card_kind = mode;
    if (!LoadArena(scene)) return false;
    return static_cast<int>(GameState::game_manager->mode) == mode;
  }
  void Live() {
    Step();
    player->health = 100;
    if (player->paused) player->Resume();
  }
};

TEST_F(HarderTwinModesTest, TheObjectiveCorridorsMoverPushesOnInModeFiveAndStandsInModeEight) {
  for (const auto& [mode, pace] : {std::pair{5, 0.6f}, std::pair{8, 0.0f}}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ASSERT_TRUE(LoadAs("corridor_02", mode));
    // The chaser parked far behind: only the mover moves the standing player.
    for (const Ref<PlayerChaser>& c : engine::Object::FindObjectsOfType<PlayerChaser>())
      c->transform()->set_position(Vector3{0, 1, -5000});
    engine::Transform& mover = *GameState::game_manager->mover;
    const float z0 = mover.position().z;
    constexpr int kSeconds = 5;
    for (int f = 0; f < 60 * kSeconds; ++f) Live();
    EXPECT_NEAR(mover.position().z - z0, pace * GameState::player_tuning_value * kSeconds, 0.2f);
  }
}

TEST_F(HarderTwinModesTest, TheBeamBossCallsItsSummonsTwiceAsOftenInModeSeven) {
  int summoned[2] = {0, 0};
  for (const int mode : {4, 7}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ASSERT_TRUE(LoadAs("beam_boss_01", mode));
    const auto found = engine::Object::FindObjectsOfType<BossEncounter>();
    ASSERT_EQ(found.size(), 1u);
    BossEncounter& boss = *found[0];
    // In through the entrance: the fight starts.
    const Vector3 at = player->transform()->position();
    player->transform()->set_position(Vector3{0, at.y, 16});
    for (int f = 0; f < 10; ++f) Live();
    ASSERT_TRUE(boss.fight_started);
    std::set<const Enemy*> seen;
    for (int f = 0; f < static_cast<int>(60 * boss.summon_interval * 2.25f); ++f) {
      Live();
      for (const Ref<Enemy>& e : enemies->live_enemies)
        if (e && e->kind_id == BossEncounter::kSummonKind && !e->is_inactive) seen.insert(e.get());
    }
    summoned[mode == 7] = static_cast<int>(seen.size());
  }
  EXPECT_EQ(summoned[0], 2) << "mode 4: one summon per interval";
  EXPECT_EQ(summoned[1], 4) << "mode 7: one per half interval";
}

}  // namespace
}  // namespace game
