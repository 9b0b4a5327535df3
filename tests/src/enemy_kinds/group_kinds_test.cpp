// The group kinds of the survival stages on the default arena: the sweeping beam (kind 52) circles,
// then sweeps its beam across where the player stood; it hurts a player in the open, credited to
// its kind, and not one behind a wall the beam meets first. The armoured charger (kind 69) refuses
// hits while it walks and takes them from the start of its aim; its aim's shot hurts the player. The
// web spider (kind 89) webs a player 15 m off, pulls him in and bites, laying an egg every four
// seconds; an undamaged cocoon (kind 91) hatches into kind 90 after about 35 seconds. The hazard
// emitter (kind 98) slows the player by 20 to 40 with his distance while it lives, and each hit on
// it takes 20 off his no-hit streak bonus for a second. The trail layer (kind 127) leaves segments
// in the player's trail list as it walks, and a segment burns a player who stands on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemy_kinds/armoured_charger_behaviour.h"
#include "src/enemy_kinds/cocoon_behaviour.h"
#include "src/enemy_kinds/hazard_emitter.h"
#include "src/enemy_kinds/trail_layer_behaviour.h"
#include "src/player/contact_damage.h"
#include "src/run/run_modifiers.h"
#include "src/enemy_kinds/web_spider_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/sweeping_beam_behaviour.h"
#include "tests/src/enemy_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class GroupKindsTest : public testing::KindArenaTest {
 protected:
  // Stage 1 with its timed spawns off.
  void SetUp() override {
    KindArenaTest::SetUp();
    LoadKindArena("stage_01", true);
    Step();
  }
  int LiveOfKind(int kind) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies) n += e && e->is_alive && e->kind_id == kind ? 1 : 0;
    return n;
  }
};

struct BeamCase {
  const char* name;
  bool wall;  // a wall stands between the enemy and the player when the sweep begins
};

class SweepingBeamTest : public GroupKindsTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(SweepingBeamTest, TheSweepHurtsAPlayerInTheOpenButNotBehindAWall) {
  Ref<Enemy> enemy = enemies->SpawnEnemy(52, {0, 0, 15}, true, false, -1, false);
  ASSERT_TRUE(enemy);
  enemy->health = enemy->max_health = 1e7f;
  Ref<SweepingBeamBehaviour> b = enemy->behaviour.As<SweepingBeamBehaviour>();
  ASSERT_TRUE(b);
  // The cooldown runs while it circles; then it turns in and sweeps.
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return b->state == SweepingBeamBehaviour::kSweeping; }));
  EXPECT_EQ(TakenFrom(52), 0.0);
  const Vector3 player_at = player->transform()->position();
  const double total_before = PlayerController::damage_taken_total;
  if (GetParam().wall) {
    const Vector3 e = enemy->effect_anchor->position();
    Ref<engine::GameObject> wall = MakeObject("Wall");
    wall->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kObstacleLayer));
    wall->transform()->set_position((e + player_at) * 0.5f);
    wall->transform()->set_rotation(engine::Quaternion::LookRotation(Vector3{player_at.x - e.x, 0, player_at.z - e.z}));
    wall->AddComponent<engine::BoxCollider>()->set_size({30, 10, 1});
  }
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return b->state != SweepingBeamBehaviour::kSweeping; }));
  EXPECT_FALSE(b->beam->game_object()->active_self()) << "the beam goes with the sweep";
  if (GetParam().wall) {
    EXPECT_EQ(TakenFrom(52), 0.0);
  } else {
    EXPECT_GT(TakenFrom(52), 0.0);
    EXPECT_NEAR(TakenFrom(52), PlayerController::damage_taken_total - total_before, 1e-6) << "all of it counted for kind 52";
  }
}

INSTANTIATE_TEST_SUITE_P(Cover, SweepingBeamTest, ::testing::Values(BeamCase{"open", false}, BeamCase{"wall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupKindsTest, TheArmouredChargerRefusesHitsWhileItWalksAndTakesThemWhileItAims) {
  Ref<Enemy> enemy = enemies->SpawnEnemy(69, {0, 0, 30}, true, false, -1, false);
  ASSERT_TRUE(enemy);
  Ref<ArmouredChargerBehaviour> b = enemy->behaviour.As<ArmouredChargerBehaviour>();
  ASSERT_TRUE(b && enemy->main_hitbox);
  HitInfo hit;
  hit.damage = 50;
  Step(2);
  const float full = enemy->health;
  enemy->main_hitbox->TakeHit(hit);
  EXPECT_FLOAT_EQ(enemy->health, full) << "guarded while it walks";
  EXPECT_FLOAT_EQ(b->hitFlash, 1.0f);
  Step(30);
  EXPECT_NEAR(b->hitFlash, 0.5f, 0.02f) << "the flash fades over a second";
  EXPECT_EQ(b->state, ArmouredChargerBehaviour::kWalking) << "30 m off: no aim yet";
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return b->state == ArmouredChargerBehaviour::kAiming; }));
  const engine::Vector3 at = enemy->root->position();
  const engine::Vector3 me = player->transform()->position();
  EXPECT_LE(std::hypot(at.x - me.x, at.z - me.z), ArmouredChargerBehaviour::kAimRange + 0.5f);
  enemy->main_hitbox->TakeHit(hit);
  EXPECT_LT(enemy->health, full) << "open from the start of its aim";
  // The aim's shot flies at the player and hurts him, counted for kind 69.
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return TakenFrom(69) > 0; }));
}

TEST_F(GroupKindsTest, TheWebSpiderPullsAPlayerFromFifteenMetresAndBitesWhileItLaysEggs) {
  // Fifteen metres off, in view, and beside the ember patch: a pull over the patch would let its
  // hit window and push decide whether the bite lands.
  Ref<Enemy> spider = enemies->SpawnEnemy(89, {5, 0, 14.2f}, true, false, -1, false);
  ASSERT_TRUE(spider);
  spider->health = spider->max_health = 1e7f;
  Ref<WebSpiderBehaviour> b = spider->behaviour.As<WebSpiderBehaviour>();
  ASSERT_TRUE(b);
  int frames = 0;
  ASSERT_TRUE(StepUntil(60 * 4, [&] {
    ++frames;
    return player->movement_mode == 4;
  })) << "webbed and pulled";
  EXPECT_EQ(b->state, WebSpiderBehaviour::kPulling);
  EXPECT_EQ(TakenFrom(89), 0.0);
  ASSERT_TRUE(StepUntil(60 * 4, [&] {
    ++frames;
    return TakenFrom(89) > 0;
  })) << "the bite follows the pull";
  EXPECT_NEAR(TakenFrom(89), spider->attack_damage, 0.01);
  // The eggs: one every four seconds since it came, whatever it was doing.
  const int eggs_by_now = frames / 240;
  EXPECT_EQ(LiveOfKind(WebSpiderBehaviour::kEggKind), eggs_by_now);
  // Bitten again and again at its feet: kept alive to see the eggs come.
  for (int frame = 0; frame < 240 * 2; ++frame) {
    player->health = player->GetMaxHealth();
    Step();
  }
  EXPECT_EQ(LiveOfKind(WebSpiderBehaviour::kEggKind), eggs_by_now + 2);
  for (const Ref<Enemy>& e : enemies->live_enemies) {
    if (e && e->is_alive && e->kind_id == WebSpiderBehaviour::kEggKind) {
      EXPECT_NEAR(e->max_health, WebSpiderBehaviour::kEggHealth * spider->max_health, 0.5f);
    }
  }
}

TEST_F(GroupKindsTest, AnUndamagedCocoonHatchesIntoKindNinetyAfterThirtyFiveSeconds) {
  // The player waits in a corner, out of the fleeing cocoon's way: whatever he carries must not
  // touch it.
  player->transform()->set_position({-24, kStandHeight, -24});
  Ref<Enemy> cocoon = enemies->SpawnEnemy(91, {0, 0, 30}, false, false, -1, false);
  ASSERT_TRUE(cocoon);
  const float most = cocoon->max_health;
  Step(2);
  EXPECT_NEAR(cocoon->health, 0.3f * most, 0.02f * most) << "it comes in weak";
  Step(60 * 34);
  EXPECT_TRUE(cocoon->is_alive);
  EXPECT_EQ(LiveOfKind(CocoonBehaviour::kHatchedKind), 0);
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return !cocoon->is_alive; })) << "hatched just after 35 s";
  ASSERT_EQ(LiveOfKind(CocoonBehaviour::kHatchedKind), 1);
  for (const Ref<Enemy>& e : enemies->live_enemies) {
    if (e && e->is_alive && e->kind_id == CocoonBehaviour::kHatchedKind) {
      EXPECT_NEAR(e->max_health, 1.2f * most, 0.5f);
    }
  }
  EXPECT_EQ(GameState::stats.kills_by_kind[91], 0) << "no kill, no reward";
}

TEST_F(GroupKindsTest, TheHazardEmitterSlowsThePlayerWithHisDistanceUntilItDies) {
  auto speed_change = [] { return RunModifiers::GetModifiedStat(0.0f, HazardEmitter::kAuraKey, false); };
  const float without = speed_change();
  Ref<Enemy> emitter = enemies->SpawnEnemy(98, {0, 0, 20}, true, false, -1, false);
  ASSERT_TRUE(emitter);
  Ref<HazardEmitter> b = emitter->behaviour.As<HazardEmitter>();
  ASSERT_TRUE(b && b->auraParticles);
  EXPECT_TRUE(b->auraParticles->game_object()->active_self()) << "the aura shows around the player";
  struct Case {
    float distance;
    float change;
  };
  // Beyond the aura's 25 m, at its edge, half-way in squared distance, and at the enemy.
  const float r = b->auraRadius;
  for (const Case c : {Case{30, -20}, Case{r, -20}, Case{r * std::sqrt(0.5f), -30}, Case{0, -40}}) {
    const engine::Vector3 at = emitter->root->position();
    player->transform()->set_position({at.x, player->transform()->position().y, at.z - c.distance});
    Step();
    // The enemy walks on meanwhile: within a metre's worth of the aura's slope.
    EXPECT_NEAR(speed_change() - without, c.change, 1.0f) << "at " << c.distance << " m";
  }
  // Two hits within a second: the streak penalty once, for a second.
  auto streak_change = [] { return RunModifiers::GetModifiedStat(0.0f, HazardEmitter::kHitKey, false); };
  const float streak = streak_change();
  HitInfo hit;
  hit.damage = 1;
  emitter->main_hitbox->TakeHit(hit);
  Step(10);
  emitter->main_hitbox->TakeHit(hit);
  EXPECT_FLOAT_EQ(streak_change() - streak, -HazardEmitter::kHitPenalty);
  Step(60);
  EXPECT_FLOAT_EQ(streak_change(), streak) << "gone after its second";
  // Its death takes the slow away.
  hit.damage = 1e9f;
  emitter->main_hitbox->TakeHit(hit);
  Step(2);
  EXPECT_FALSE(emitter->is_alive);
  EXPECT_FLOAT_EQ(speed_change(), without);
  EXPECT_FALSE(b->auraParticles->game_object()->active_self());
}

TEST_F(GroupKindsTest, TheTrailLayersSegmentsGoIntoThePlayersListAndBurnAPlayerOnThem) {
  Ref<Enemy> layer = enemies->SpawnEnemy(127, {10, 0, 18}, true, false, -1, false);
  ASSERT_TRUE(layer);
  layer->health = layer->max_health = 1e7f;
  EXPECT_EQ(player->trail_segments.capacity(), Player::kTrailCapacity) << "made by the first trail layer";
  EXPECT_TRUE(player->trail_segments.empty()) << "standing, it lays nothing";
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return player->trail_segments.size() >= 3; })) << "it lays as it walks";
  EXPECT_TRUE(player->trail_changed);
  // Each new segment lies more than the drop distance from the one before.
  const auto& list = player->trail_segments;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const engine::Vector3 a = list[i - 1].segment->position(), b = list[i].segment->position();
    EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 1.0f);
  }
  // The player on the first segment: burnt, counted for kind 127.
  const engine::Vector3 on = list.front().segment->position();
  player->transform()->set_position({on.x, on.y + 1.75f, on.z});
  ASSERT_TRUE(StepUntil(30, [&] { return TakenFrom(127) > 0; }));
  EXPECT_NEAR(TakenFrom(127), list.front().segment->GetComponent<ContactDamage>()->damage * 1.0, 0.01);
}

}  // namespace
}  // namespace game
