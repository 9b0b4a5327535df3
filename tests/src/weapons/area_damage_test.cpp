// Area damage and ray-hit resolution: once per enemy per query, nesting with a buffer per depth,
// the cone, the multi-kill counter and the execute blast; rays sorted nearest first, through line
// of sight, piercing with halving damage, the best hitbox of an enemy, blocking and probing hits.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "src/enemies/enemy_hitbox.h"
#include "src/player/camera_shake.h"
#include "src/profile/achievement_registry.h"
#include "src/run/character_stats.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using testing::RecordingHitbox;

// A hitbox whose hit starts another query, as explosive on-hit effects do.
class NestingHitbox : public RecordingHitbox {
 public:
  std::function<void()> on_hit;
  bool TakeHit(const HitInfo& hit) override {
    const bool killed = RecordingHitbox::TakeHit(hit);
    if (on_hit) on_hit();
    return killed;
  }
};

class AreaDamageTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    CharacterStats::active.crit_chance_bonus = -1;
    AchievementRegistry::BuildIndexMap();
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  static void Sphere(engine::Vector3 center, float radius, float damage, const AreaDamageCone& cone = {}) {
    AreaDamage::DamageInSphere(center, radius, {}, damage, false, false, false, nullptr, 0, false, false, 0,
                               engine::Vector3::zero(), cone, false);
  }
  // A hit of the cast along +z from the camera on this hitbox at this distance.
  static engine::RaycastHit HitOn(const Target& target, float distance) { return HitOn(target.hitbox, distance); }
  static engine::RaycastHit HitOn(const engine::Ref<RecordingHitbox>& hitbox, float distance) {
    engine::RaycastHit h;
    h.collider = hitbox->GetComponent<engine::Collider>();
    h.distance = distance;
    h.point = hitbox->transform()->position();
    return h;
  }
  engine::Ref<EnemyHitbox> Resolve(std::vector<engine::RaycastHit> hits, WeaponBase& weapon, bool probe = false,
                                   bool collect = false) {
    engine::Vector3 point;
    engine::Ref<Enemy> struck;
    std::array<int, 2> remembered{};
    return AreaDamage::ResolveRayHits(hits, weapon, probe, false, point, struck, collect, remembered, 0, 1.0f, false,
                                      false, engine::Vector3::zero());
  }
};

TEST_F(AreaDamageTest, EveryEnemyOnceAndTheConeLimitsTheSphere) {
  const auto a = MakeEnemy({2, 0, 0}, 1);
  auto second = AddHitbox(a.enemy, {0, 0.5f, 0}, 0.5f);  // two colliders of one enemy
  const auto b = MakeEnemy({-2, 0, 0}, 2);
  Sphere({0, 0, 0}, 5, 10);
  EXPECT_EQ(a.hitbox->hits.size() + second->hits.size(), 1u);
  ASSERT_EQ(b.hitbox->hits.size(), 1u);
  EXPECT_TRUE(b.hitbox->hits[0].ignore_weak_spot);
  // Cone of 60 degrees half angle along +x from the origin: only a.
  Sphere({0, 0, 0}, 5, 10, AreaDamageCone(0.5f, {1, 0, 0}, {0, 0, 0}));
  EXPECT_EQ(a.hitbox->hits.size() + second->hits.size(), 2u);
  EXPECT_EQ(b.hitbox->hits.size(), 1u);
  EXPECT_EQ(AreaDamage::depth, 0);
}

TEST_F(AreaDamageTest, NestedQueriesGetTheirOwnBufferAndANewId) {
  const auto a = MakeEnemy({1, 0, 0}, 1);
  const auto b = MakeEnemy({3, 0, 0}, 2);
  const auto c = MakeEnemy({-3, 0, 0}, 3);
  auto trigger = AddHitbox(MakeEnemy({0, 0, 5}, 4).enemy, {0, 0, 0}, 0.5f);
  // The first enemy's hit bursts around the second: b is struck by the nested query first, so
  // the outer loop skips it; a, struck by the outer query, is struck again by the nested one.
  auto go = a.hitbox->game_object();
  engine::Object::Destroy(a.hitbox);
  Step(1);
  auto nesting = go->AddComponent<NestingHitbox>();
  nesting->owner = a.enemy;
  bool burst = true;
  nesting->on_hit = [&] {
    if (!std::exchange(burst, false)) return;
    Sphere({2, 0, 0}, 1.5f, 5);
  };
  Sphere({0, 0, 0}, 4, 10);
  ASSERT_EQ(nesting->hits.size(), 2u);
  EXPECT_EQ(nesting->hits[0].damage, 10.0f);
  EXPECT_EQ(nesting->hits[1].damage, 5.0f);
  ASSERT_EQ(b.hitbox->hits.size(), 1u);
  EXPECT_EQ(b.hitbox->hits[0].damage, 5.0f);
  EXPECT_EQ(c.hitbox->hits.size(), 1u);
  EXPECT_TRUE(trigger->hits.empty());
  EXPECT_EQ(AreaDamage::depth, 0);
}

TEST_F(AreaDamageTest, DeepNestingGrowsTheBuffersAndRefusesPastTheLimit) {
  const auto a = MakeEnemy({0, 0, 0}, 1);
  auto go = a.hitbox->game_object();
  engine::Object::Destroy(a.hitbox);
  Step(1);
  auto nesting = go->AddComponent<NestingHitbox>();
  nesting->owner = a.enemy;
  int deepest = 0;
  nesting->on_hit = [&] {
    deepest = std::max(deepest, AreaDamage::depth);
    Sphere({0, 0, 0}, 1, 1);  // every hit bursts again: each nested query has a new id
  };
  Sphere({0, 0, 0}, 1, 1);
  EXPECT_EQ(deepest, AreaDamage::kMaxDepth);
  EXPECT_EQ(static_cast<int>(nesting->hits.size()), AreaDamage::kMaxDepth);
  EXPECT_EQ(AreaDamage::buffer_count, AreaDamage::kMaxDepth);
  EXPECT_EQ(AreaDamage::depth, 0);  // back to the start, never below it
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 1u);
}

TEST_F(AreaDamageTest, TwoKillsInOneQueryCountAsAMultiKill) {
  GameState::stats.stat_38 = 99;
  // Kind 0 never dies (it only hides), so the enemies are of an ordinary kind.
  MakeEnemy({1, 0, 0}, 1, 5).enemy->kind_id = 3;
  MakeEnemy({-1, 0, 0}, 2, 5).enemy->kind_id = 3;
  Sphere({0, 0, 0}, 3, 10);
  EXPECT_EQ(GameState::stats.stat_38, 100);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{44}));
  MakeEnemy({0, 0, 1}, 3, 5).enemy->kind_id = 3;
  Sphere({0, 0, 0}, 3, 10);  // one kill: no count
  EXPECT_EQ(GameState::stats.stat_38, 100);
}

TEST_F(AreaDamageTest, ExecuteSkipsProtectedKindsAndUsesTheExecuteHitWhereResisted) {
  auto plain = MakeEnemy({1, 0, 0}, 1, 40);
  plain.enemy->kind_id = 3;
  auto special = MakeEnemy({-1, 0, 0}, 2, 40);
  special.enemy->kind_id = 10;
  auto kind0 = MakeEnemy({0, 0, 1}, 3, 40);  // variant A: kind 0 is not executed
  auto cooling = MakeEnemy({0, 0, -1}, 4, 40);
  cooling.enemy->kind_id = 3;
  cooling.enemy->execute_cooldown = 1;
  auto resisting = MakeEnemy({0, 1, 0}, 5, 40);
  resisting.enemy->kind_id = 3;
  resisting.enemy->resists_execute = true;
  auto shake = player->game_object()->AddComponent<CameraShake>();
  player->camera_shake = shake;
  player->default_shake.duration = 0.25f;
  AreaDamage::ExecuteInSphere({0, 0, 0}, 3);
  EXPECT_TRUE(shake->running) << "an executed enemy shakes the camera";
  EXPECT_FLOAT_EQ(shake->profile.duration, 0.25f);
  ASSERT_EQ(plain.hitbox->hits.size(), 1u);
  EXPECT_EQ(plain.hitbox->hits[0].damage, 40.0f);
  for (const auto* t : {&special, &kind0, &cooling}) EXPECT_TRUE(t->hitbox->hits.empty());
  ASSERT_EQ(resisting.hitbox->hits.size(), 1u);
  EXPECT_EQ(resisting.enemy->execute_cooldown, 2.0f);
  EXPECT_EQ(player->ability_kills, 2);
  EXPECT_EQ(GameState::stats.stat_20, 2);
}

TEST_F(AreaDamageTest, RaysSortEveryHitTheCastReturned) {
  auto weapon = MakeWeapon(3);
  const auto near = MakeEnemy({0, 0, 2}, 1);
  const auto mid = MakeEnemy({0, 0, 5}, 2);
  const auto far = MakeEnemy({0, 0, 9}, 3);
  // The cast started inside `near`: its hit lies at distance 0 behind the others in the buffer.
  Resolve({HitOn(far, 9), HitOn(near, 0), HitOn(mid, 5)}, *weapon);
  EXPECT_EQ(near.hitbox->hits.size(), 1u);
  EXPECT_TRUE(mid.hitbox->hits.empty());
  EXPECT_TRUE(far.hitbox->hits.empty());
  // Hidden behind a wall: the nearest valid hit is skipped, and without pierce nothing else counts.
  MakeWall(1);
  Resolve({HitOn(near, 2)}, *weapon);
  EXPECT_EQ(near.hitbox->hits.size(), 1u);
}

TEST_F(AreaDamageTest, PiercingRaysHalveTheDamageBehindEachEnemyStruck) {
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[8] = 1;
  const auto a = MakeEnemy({0, 0, 2}, 1);
  const auto b = MakeEnemy({0, 0, 5}, 2);
  auto weak = AddHitbox(b.enemy, {0, 0.4f, 0}, 0.3f, 2.0f);
  const auto c = MakeEnemy({0, 0, 9}, 3);
  Resolve({HitOn(a, 2), HitOn(b, 5), HitOn(weak, 5.1f), HitOn(c, 9)}, *weapon, false, true);
  ASSERT_EQ(a.hitbox->hits.size(), 1u);
  EXPECT_FLOAT_EQ(a.hitbox->hits[0].damage, 10.0f);
  // b is damaged once, through its weak spot.
  EXPECT_TRUE(b.hitbox->hits.empty());
  ASSERT_EQ(weak->hits.size(), 1u);
  EXPECT_FLOAT_EQ(weak->hits[0].damage, 5.0f);
  ASSERT_EQ(c.hitbox->hits.size(), 1u);
  EXPECT_FLOAT_EQ(c.hitbox->hits[0].damage, 2.5f);
  EXPECT_FALSE(b.enemy->ray_collected);
}

TEST_F(AreaDamageTest, BlockingAndProbingHitsDealNoDamage) {
  auto weapon = MakeWeapon(3);
  const auto shield = MakeEnemy({0, 0, 2}, 1);
  shield.hitbox->ignore_hits = true;
  const auto behind = MakeEnemy({0, 0, 5}, 2);
  EXPECT_TRUE(Resolve({HitOn(shield, 2), HitOn(behind, 5)}, *weapon) == shield.hitbox);
  EXPECT_TRUE(shield.hitbox->hits.empty());
  EXPECT_TRUE(behind.hitbox->hits.empty());
  weapon->upgrade_counts[8] = 1;  // pierce: the block stops nothing by itself
  EXPECT_TRUE(Resolve({HitOn(shield, 2), HitOn(behind, 5)}, *weapon) == behind.hitbox);
  EXPECT_EQ(behind.hitbox->hits.size(), 1u);
  EXPECT_TRUE(Resolve({HitOn(behind, 5)}, *weapon, true) == behind.hitbox);
  EXPECT_EQ(behind.hitbox->hits.size(), 1u);
}

TEST_F(AreaDamageTest, FifteenWeakSpotHitsInARowEarnTheStreakAchievement) {
  auto weapon = MakeWeapon(3);
  const auto e = MakeEnemy({0, 0, 3}, 1);
  e.hitbox->damage_multiplier = 1.5f;
  for (int i = 0; i < 15; ++i) Resolve({HitOn(e.hitbox, 3)}, *weapon);
  EXPECT_EQ(GameState::stats.stat_25, 15);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{99}));
  e.hitbox->damage_multiplier = 1.0f;
  Resolve({HitOn(e.hitbox, 3)}, *weapon);
  EXPECT_EQ(AreaDamage::weak_spot_streak, 0);
  EXPECT_EQ(GameState::stats.stat_25, 15);
}

}  // namespace
}  // namespace game
