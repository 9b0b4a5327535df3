// The multi-part boss: its parts registered as live enemies, the formation's distance ahead of
// the player, the parts' waves, the bar over the summed health, and the end of the encounter.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/part_boss_group.h"
#include "src/profile/achievement_registry.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// Builds a complete encounter of seven parts, each with its own hitbox, body and visual hooks, and
// lets the group start itself.
class PartBossGroupTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    AchievementRegistry::BuildIndexMap();
    auto go = MakeObject("group");
    // Kept inactive while it is put together, so that the group's start cannot run before its
    // parts and materials are listed.
    go->SetActive(false);
    group = go->AddComponent<PartBossGroup>();
    // Four materials for parts 3 to 6, matched by part index minus 3: part 4 wears material 1.
    for (int i = 0; i < 4; ++i) group->part_materials.push_back(engine::detail::NewObject<engine::Material>());
    for (int i = 0; i < 7; ++i) {
      auto part = MakeObject("part" + std::to_string(i), go->transform());
      auto e = part->AddComponent<Enemy>();
      auto box = part->AddComponent<EnemyHitbox>();
      box->owner = e;
      e->main_hitbox = box;
      e->show_damage_numbers = false;
      auto body = MakeWith<engine::MeshRenderer>("body", part->transform());
      body->set_shared_materials({engine::detail::NewObject<engine::Material>()});
      e->visual_variants = {body};
      auto hooks = part->AddComponent<BossVisualHooks>();
      hooks->owner = e;
      group->parts.push_back(hooks);
    }
    // The manager's link and the bar must be in place before the group is activated, because its
    // start opens the bar. The bar begins switched off, so finding it on proves that the start did
    // it.
    gm->part_boss_group = group;
    hud->bossBar = MakeObject("boss bar");
    hud->bossBar->SetActive(false);
    go->SetActive(true);
    Step();  // the group's start
  }
  Enemy& Part(int i) { return *group->parts[static_cast<std::size_t>(i)]->owner; }
  float Ahead() const { return group->transform()->position().z - player->transform()->position().z; }

  Ref<PartBossGroup> group;
};

TEST_F(PartBossGroupTest, TheStartRegistersEveryPartAndOpensTheBarOnTheirSummedHealth) {
  EXPECT_EQ(group->parts_remaining, 7);
  EXPECT_EQ(enemies->alive_count, 7);
  EXPECT_EQ(enemies->live_enemies.size(), 7u);
  // The parts are set up alike, so one part's maximum times seven has to match the sum.
  EXPECT_FLOAT_EQ(group->max_health_sum, 7 * Part(0).max_health);
  EXPECT_TRUE(hud->bossBar->active_self());
  EXPECT_FLOAT_EQ(hud->bossMax, group->max_health_sum);
  EXPECT_EQ(Part(4).current_material, group->part_materials[1]) << "parts 3 to 6 wear their own bodies";
  EXPECT_GE(Part(5).particle_wait, 0.25f);
  EXPECT_LE(Part(5).particle_wait, 0.75f);
  EXPECT_EQ(group->parts[6]->group_index, 6);
}

TEST_F(PartBossGroupTest, TheFormationClosesInWhileThePlayerSprintsAndDriftsAwayWhileHeStands) {
  // Twenty seconds of sprinting are enough to close the gap to its floor of 10, while height and
  // sideways position stay at 6 and 0.
  player->move_state = 2;
  Seconds(20);
  EXPECT_NEAR(Ahead(), 10, 0.1f) << "never closer than 10";
  EXPECT_FLOAT_EQ(group->transform()->position().y, 6);
  EXPECT_FLOAT_EQ(group->transform()->position().x, 0);
  player->move_state = 0;
  Seconds(5);
  // From 10 to beyond 30 in five seconds means it recedes by more than 4 units a second on
  // average.
  EXPECT_GT(Ahead(), 30) << "standing, it drifts on past its target distance";
}

TEST_F(PartBossGroupTest, LivePartsWaveOnTheirCirclesAndAnInactivePartStaysPut) {
  Part(3).is_inactive = true;
  Part(3).is_objective = true;  // so that the death processing leaves its body where it is
  const Vector3 before = group->parts[3]->transform()->local_position();
  Seconds(0.5f);
  EXPECT_EQ(group->parts[3]->transform()->local_position(), before);
  const Vector3 wave = group->parts[0]->transform()->local_position();
  // Read after the last step, so it is the same time that step used for the wave. Part 0 follows
  // sine and cosine without a phase shift, 10 wide and 5 high: a time of 0.5 would give about 4.79
  // and 4.39.
  const float t = engine::Time::time();
  EXPECT_NEAR(wave.x, 10 * std::sin(t), 1e-3f);
  EXPECT_NEAR(wave.y, 5 * std::cos(t), 1e-3f);
}

TEST_F(PartBossGroupTest, AHitRefreshesTheBarWithTheHealthLeftOverAllParts) {
  HitInfo hit;
  // Half of one part's health, so the hit cannot finish the part. Of seven equal parts, 6.5 remain
  // and the bar stands at about 0.93.
  hit.damage = Part(2).health / 2;
  Part(2).main_hitbox->TakeHit(hit);
  // No frame runs in between: the hit itself has to update the sum and the bar.
  EXPECT_FLOAT_EQ(group->health_sum, group->max_health_sum - hit.damage);
  EXPECT_FLOAT_EQ(hud->bossBarImage->fill_amount(), group->health_sum / group->max_health_sum);
}

TEST_F(PartBossGroupTest, FinishedPartsDarkenAndTheLastEndsTheEncounterTheSecondDefeatEarnsTheAchievement) {
  // The flag is static and may be left over from another test; cleared, it makes this the first
  // defeat, which sets the flag but earns nothing.
  GameState::part_boss_defeated = false;
  for (int i = 0; i < 7; ++i) {
    Part(i).health = 0;
    Part(i).Die({}, 0, {}, false, false);
  }
  EXPECT_FALSE(Part(1).body_renderer->enabled()) << "parts 0 to 2 switch their bodies off";
  EXPECT_TRUE(group->parts[5]->death_started) << "parts 3 to 6 start their end-of-fight look";
  EXPECT_EQ(group->parts_remaining, 0);
  EXPECT_FALSE(hud->bossBar->active_self());
  EXPECT_TRUE(GameState::part_boss_defeated);
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{PartBossGroup::kDefeatAchievement}));
  // Beaten again with nobody counted alive: the bar still closes, and the repeat earns 86.
  hud->ShowBossBar(1, 1, "again");
  enemies->alive_count = 0;
  // With one part left, a single finished part ends the encounter a second time, now with the
  // defeat flag already set.
  group->parts_remaining = 1;
  group->OnPartFinished(0);
  EXPECT_FALSE(hud->bossBar->active_self());
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{PartBossGroup::kDefeatAchievement}));
}

}  // namespace
}  // namespace game
