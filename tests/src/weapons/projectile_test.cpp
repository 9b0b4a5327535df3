// The projectile base: launch and flight, the lifetime back into the pool, the contact filter,
// the hit-once rule per variant, bounces, splits, chains and the homing search; the weapon's trigger
// zone and the recoil kick.
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/camera_shake.h"
#include "src/run/character_stats.h"
#include "src/weapons/hit_once_tracker.h"
#include "src/weapons/weapon_projectile.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

// Puts projectiles into flight through a real WeaponBase and its object pool, then either steps
// the scene or calls the trigger callbacks by hand, so that the number of contacts is exact.
// Launch takes one projectile from the pool and finds it again in the scene; the tests then read
// its fields, the pool size and the hits the recording hitboxes kept. The later suites do without
// the pool and drive a WeaponHitTrigger and a WeaponRecoil directly. All of them write to static
// state such as CharacterStats::active and GameState, which has to be set before the action it
// influences.
class ProjectileTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    // Keeps critical rolls out of the exact damage checks, such as the 10 expected per contact.
    CharacterStats::active.crit_chance_bonus = -1;
    WeaponLevelStats level = DefaultLevel();
    level.speed_bonus = 5;   // speed 10
    level.reach_bonus = 0.5f;  // lifetime 0.5 s
    weapon = MakeWeapon(3, level);
    auto prefab = MakeObject("bolt");
    // Far above the enemies, which stand at height 0, so the template object itself touches none
    // of them.
    prefab->transform()->set_position({0, 1000, 0});
    prefab_projectile = prefab->AddComponent<WeaponProjectile>();
    weapon->pool_prefab = prefab;
    weapon->pool_prewarm_count = 12;
    // The prefab and the prewarm count are set before this first frame; Launch afterwards relies
    // on a filled weapon->pool.
    Step(1);
  }
  void TearDown() override {
    // Static, so the crit setting would otherwise carry over into the next test.
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  engine::Ref<WeaponProjectile> Launch(ProjectileMotion motion = ProjectileMotion::Straight) {
    prefab_projectile->motion = motion;
    // The pooled copies exist by now with the motion they were made with, so changing the prefab
    // alone would not reach them.
    for (auto& pooled : weapon->pool) pooled->GetComponent<WeaponProjectile>()->motion = motion;
    const size_t before = weapon->pool.size();
    weapon->ShootVariant(false, false, true, true);
    // One shot takes exactly one projectile. EXPECT rather than ASSERT, because a fatal assertion
    // cannot be used in a function that returns a value.
    EXPECT_EQ(weapon->pool.size(), before - 1);
    return launched = FindLaunched();
  }
  // Searches the scene for an active projectile owned by this weapon, which leaves out the prefab
  // and the copies resting in the pool. The first match wins, so the result is only definite while
  // a single projectile is in flight; with none it is an empty reference.
  engine::Ref<WeaponProjectile> FindLaunched() {
    for (auto& p : engine::Object::FindObjectsOfType<WeaponProjectile>()) {
      if (p->owner == weapon && p->game_object()->active_self()) return p;
    }
    return {};
  }
  engine::Ref<WeaponBase> weapon;
  engine::Ref<WeaponProjectile> prefab_projectile;
  engine::Ref<WeaponProjectile> launched;
};

TEST_F(ProjectileTest, FliesForwardUntilItsLifetimeEndsAndReturnsToThePool) {
  auto p = Launch();
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->speed, 10.0f);
  EXPECT_FLOAT_EQ(p->lifetime, 0.5f);
  EXPECT_EQ(p->damage_factor, 1.0f);
  const float z0 = p->transform()->position().z;
  Step(6);
  // Six frames of 1/60 s at speed 10 make 1 unit.
  EXPECT_NEAR(p->transform()->position().z - z0, 10.0f * 6 / 60, 1e-3f);
  // 36 frames in total are 0.6 s, past the lifetime of 0.5 s.
  Step(30);
  EXPECT_FALSE(p->game_object()->active_self());
  EXPECT_EQ(weapon->pool.size(), 12u);
  // A lifetime of 0 from the weapon: only an impact ends the flight.
  weapon->level_stats.reach_bonus = 0;
  p = Launch();
  // Two seconds, four times the lifetime that ended the first flight.
  Step(120);
  EXPECT_TRUE(p->game_object()->active_self());
}

struct ContactCase {
  const char* name;
  bool variant_b;
  std::vector<std::string> hit_tags;
  std::string other_tag;
  // Hit records expected after the same collider enters twice with no exit between.
  int hits_of_two_contacts;
};

// ProjectileTest is a plain fixture, so the parameter support is mixed in as a second base.
class ContactTest : public ProjectileTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, TagFilterAndHitOncePerVariant) {
  const ContactCase& c = GetParam();
  GameState::stats.game_variant = c.variant_b ? 1 : 0;
  auto p = Launch();
  p->persistent = true;  // stays in flight after each impact
  p->hit_tags = c.hit_tags;
  const auto target = MakeEnemy({0, 0, 5}, 7);
  // Replaces the tag MakeEnemy gave the hitbox, so the filter sees the tag of the case.
  target.hitbox->game_object()->set_tag(c.other_tag);
  p->OnTriggerEnter(target.hitbox->GetComponent<engine::Collider>());
  p->OnTriggerEnter(target.hitbox->GetComponent<engine::Collider>());
  ASSERT_EQ(static_cast<int>(target.hitbox->hits.size()), c.hits_of_two_contacts);
  // The filtered case expects no hits, so there is no first record to look at.
  if (!target.hitbox->hits.empty()) {
    EXPECT_TRUE(target.hitbox->hits[0].ignore_weak_spot);
    EXPECT_TRUE(target.hitbox->hits[0].weapon == weapon);
    // The level's damage bonus of 10 at the launch factor of 1.
    EXPECT_FLOAT_EQ(target.hitbox->hits[0].damage, 10.0f);
  }
}

// An empty tag list lets every tag through. With a list, the tag has to be in it, except that
// "AlwaysHit" passes a list naming only "Enemy".
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTest,
    ::testing::Values(ContactCase{"variant_a_every_contact", false, {}, "Untagged", 2},
                      ContactCase{"variant_b_once_per_flight", true, {}, "Untagged", 1},
                      ContactCase{"filtered_out", false, {"Enemy"}, "Untagged", 0},
                      ContactCase{"matching_tag", false, {"Enemy"}, "Enemy", 2},
                      ContactCase{"always_hit_tag", false, {"Enemy"}, "AlwaysHit", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The hit memory keeps its first ids in place and the rest in a list: enemies past that boundary
// are refused a second strike as well, and a new flight forgets them all.
TEST_F(ProjectileTest, VariantBRemembersEveryEnemyOfAFlightPastTheFirstFew) {
  GameState::stats.game_variant = 1;
  auto p = Launch();
  p->persistent = true;
  std::vector<Target> targets;
  // Each enemy has its own spawn id, 100 to 111, so that none is refused for sharing another's.
  for (int i = 0; i < 12; ++i) targets.push_back(MakeEnemy({static_cast<float>(i), 0, 5}, 100 + i));
  // The first pass ends before the second begins, so all twelve are already remembered when the
  // first one is touched again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Target& t : targets) p->OnTriggerEnter(t.hitbox->GetComponent<engine::Collider>());
  }
  for (const Target& t : targets) EXPECT_EQ(t.hitbox->hits.size(), 1u) << "enemy " << t.enemy->spawn_id;
  p->hit_tracker.ClearHits();
  // The last enemy was remembered beyond the in-place ids, so its second hit shows that the list
  // part is cleared too.
  p->OnTriggerEnter(targets.back().hitbox->GetComponent<engine::Collider>());
  EXPECT_EQ(targets.back().hitbox->hits.size(), 2u);
}

TEST_F(ProjectileTest, BouncesReaimUntilTheLimitOncePerTriggerStay) {
  WeaponStatsRecord row;
  row.value_8 = 1;
  SetStats(3, row);
  // Two upgrades with value_8 at 1. The limit counts bounces, not impacts: the projectile survives
  // two impacts and the third ends it.
  weapon->upgrade_counts[7] = 2;  // bounce limit 2
  auto p = Launch(ProjectileMotion::Aimed);
  const auto a = MakeEnemy({0, 0, 5}, 1);
  const auto b = MakeEnemy({0, 0, 12}, 2);
  auto collider_a = a.hitbox->GetComponent<engine::Collider>();
  p->OnTriggerEnter(collider_a);
  p->OnTriggerEnter(collider_a);  // the same trigger stay: one bounce
  EXPECT_EQ(p->bounce_count, 1);
  // The exit arms the next bounce; without it the entry into b would count as part of the same
  // stay.
  p->OnTriggerExit(collider_a);
  p->OnTriggerEnter(b.hitbox->GetComponent<engine::Collider>());
  EXPECT_EQ(p->bounce_count, 2);
  EXPECT_TRUE(p->game_object()->active_self());
  // The exit is for a although b was entered last, and it still arms the next impact.
  p->OnTriggerExit(collider_a);
  p->OnTriggerEnter(collider_a);  // the third impact ends it
  EXPECT_FALSE(p->game_object()->active_self());
  // The hit memory is empty once the flight is over, so the next flight of this pooled object
  // starts fresh.
  EXPECT_TRUE(p->hit_tracker.hit_ids.empty());
}

TEST_F(ProjectileTest, SplitChildrenFlyFasterAndNeverSplitAgain) {
  WeaponStatsRecord row;
  row.value_23 = 0.25f;  // the children's damage factor
  SetStats(3, row);
  weapon->upgrade_counts[17] = 1;
  // Set on the pooled copies because the launched projectile comes from among them.
  for (auto& pooled : weapon->pool) pooled->GetComponent<WeaponProjectile>()->split_speed_scale = 2;
  auto p = Launch();
  p->damage_factor = 3;  // not carried over
  const size_t before = weapon->pool.size();
  p->Burst();
  // Five children are drawn, so a pool of 11 falls to 6; the bursting projectile does not put
  // itself back here.
  EXPECT_EQ(weapon->pool.size(), before - 5);
  int children = 0;
  for (auto& child : engine::Object::FindObjectsOfType<WeaponProjectile>()) {
    if (!child->is_split_child || !child->game_object()->active_self()) continue;
    ++children;
    // The parent's speed of 10 times the split scale of 2.
    EXPECT_FLOAT_EQ(child->speed, 20.0f);
    // Taken from value_23 alone; multiplied by the parent's factor it would be 0.75.
    EXPECT_FLOAT_EQ(child->damage_factor, 0.25f);
    EXPECT_NEAR(engine::Vector3::Distance(child->transform()->position(), p->transform()->position()), 1.0f, 1e-3f);
    const size_t pool_before = weapon->pool.size();
    child->Burst();
    // A child draws nothing from the pool, otherwise every burst would lead to further bursts.
    EXPECT_EQ(weapon->pool.size(), pool_before);
  }
  EXPECT_EQ(children, 5);
}

TEST_F(ProjectileTest, ChainStrikesNeighboursNeverTheSameTwiceInARow) {
  weapon->upgrade_counts[7] = 3;
  weapon->level_stats.speed_bonus = 50;  // speed 100: a strike within 3 units
  // A lifetime of 10 s, longer than the 300 steps waited below, so it is the used-up jumps that
  // end the flight and not the clock.
  weapon->level_stats.reach_bonus = 10;
  const auto a = MakeEnemy({0, 0, 2}, 1);
  const auto b = MakeEnemy({0, 0, 5}, 2);
  // Chains search the first enemy layer only.
  for (auto* t : {&a, &b}) t->hitbox->game_object()->set_layer(engine::LayerMask::NameToLayer("Enemy"));
  auto p = Launch(ProjectileMotion::Chain);
  EXPECT_EQ(p->chain_jumps_left, 3);
  ASSERT_TRUE(StepUntil(300, [&] { return !p->game_object()->active_self(); }));
  // Three strikes alternating between the two, the first on the nearer one.
  EXPECT_EQ(a.hitbox->hits.size(), 2u);
  // The order is a, b, a: the last struck enemy is passed over, which leaves the other one as the
  // next target.
  EXPECT_EQ(b.hitbox->hits.size(), 1u);
  EXPECT_EQ(p->chain_jumps_left, 0);
}

TEST_F(ProjectileTest, HomingSearchTakesTheOpenWedgeAheadOnly) {
  auto p = Launch(ProjectileMotion::Free);
  // A known pose at the origin facing +z, so the yaw angles given to `at` are also the angles from
  // the projectile's forward.
  p->transform()->set_position({0, 0, 0});
  p->transform()->set_rotation(engine::Quaternion::identity());
  auto at = [](float yaw, float distance) {
    return engine::Quaternion::AngleAxis(yaw, engine::Vector3::up()) * engine::Vector3{0, 0, distance};
  };
  MakeEnemy(at(180, 5), 1);   // behind
  MakeEnemy(at(65, 6), 2);    // just past the wedge's edge of 60 degrees
  p->FindNearestTarget(false, 120);
  // Both enemies are close, but 180 and 65 degrees lie outside the 60 on either side, and distance
  // does not make up for that.
  EXPECT_FALSE(p->target);
  const auto inside = MakeEnemy(at(-50, 60), 3);  // found by the second pass
  p->FindNearestTarget(false, 120);
  // The target is the hitbox that was found, not the enemy owning it.
  EXPECT_TRUE(p->target == inside.hitbox);
}

class TriggerAndRecoilTest : public testing::CombatTest {};

TEST_F(TriggerAndRecoilTest, TriggerStrikesOncePerAttackInVariantBAndKind22SparesBosses) {
  CharacterStats::active = {};
  CharacterStats::active.crit_chance_bonus = -1;
  // The trigger takes its variant from the enemy manager, whereas the projectile tests switch
  // GameState::stats.game_variant.
  GameState::enemy_manager = MakeWith<EnemyManager>("manager");
  auto trigger = MakeWith<WeaponHitTrigger>("zone");
  trigger->owner = MakeWeapon(22);
  const auto boss = MakeEnemy({0, 0, 1}, 1);
  boss.enemy->tier = 5;
  auto collider = boss.hitbox->GetComponent<engine::Collider>();
  GameState::enemy_manager->is_variant_b = true;
  trigger->OnTriggerEnter(collider);
  trigger->OnTriggerEnter(collider);
  ASSERT_EQ(boss.hitbox->hits.size(), 1u);
  // The hit is still delivered and recorded; only its damage is 0.
  EXPECT_EQ(boss.hitbox->hits[0].damage, 0.0f);  // type 22 on a boss
  trigger->tracker.ClearHits();
  GameState::enemy_manager->is_variant_b = false;
  trigger->OnTriggerEnter(collider);
  trigger->OnTriggerEnter(collider);
  // One hit from before plus two now, since each entry counts outside variant B.
  EXPECT_EQ(boss.hitbox->hits.size(), 3u);
  CharacterStats::active = {};
}

struct RecoilCase {
  bool linear;
  int weapons_in_group;
  float intensity;
};

class RecoilIntensityTest : public testing::CombatTest, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(RecoilIntensityTest, CrowdedGroupsKickLess) {
  const RecoilCase& c = GetParam();
  auto recoil = MakeWith<WeaponRecoil>("recoil");
  recoil->Init(1);
  recoil->profile.linear_falloff = c.linear;
  GameState::options.weapon_motion_scale = 1;
  // Has to be the same group index that Init was given.
  player->group_count[1] = c.weapons_in_group;
  recoil->Play();
  EXPECT_FLOAT_EQ(recoil->intensity, c.intensity);
}

// Linear falloff takes 0.05 off for each further weapon and stops at 0.5: five weapons give 1 - 4
// x 0.05 = 0.8, eleven reach 0.5 and thirty stay there. Otherwise the kick is divided by the
// count, so four weapons give 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, RecoilIntensityTest,
                         ::testing::Values(RecoilCase{true, 1, 1.0f}, RecoilCase{true, 5, 0.8f},
                                           RecoilCase{true, 11, 0.5f}, RecoilCase{true, 30, 0.5f},
                                           RecoilCase{false, 4, 0.25f}, RecoilCase{false, 1, 1.0f}));

TEST_F(TriggerAndRecoilTest, RecoilCooldownSpringAndLimits) {
  auto recoil = MakeWith<WeaponRecoil>("recoil");
  recoil->Init(0);
  player->group_count[0] = 1;
  GameState::options.weapon_motion_scale = 1;
  recoil->profile.cooldown = 0.2f;
  recoil->profile.position_amplitude = {0.1f, 0.2f, 0.3f};
  recoil->profile.position_decay = {1, 1, 1};
  recoil->profile.position_frequency = {1, 1, 1};
  recoil->Play();
  EXPECT_FLOAT_EQ(recoil->position_amplitude_now.z, 0.3f);
  EXPECT_FLOAT_EQ(recoil->position_amplitude_now.y, 0.0f);  // starts at the end of the first stroke
  recoil->Tick(0.1f);
  recoil->position_amplitude_now.z = 0.3f;
  recoil->Play();  // within the cooldown: ignored
  EXPECT_FLOAT_EQ(recoil->position_amplitude_now.z, 0.3f);
  // Decay: 1 x 1 per second, never past 0.
  EXPECT_FLOAT_EQ(WeaponRecoil::Decay(1, 0.05f, 0.1f), 0.0f);
  // The step is the rate squared times the time, 2 x 2 x 0.1 = 0.4, and goes towards 0 from the
  // negative side too.
  EXPECT_FLOAT_EQ(WeaponRecoil::Decay(2, -1, 0.1f), -0.6f);
  recoil->AddKick(100, -100, 300, 10);
  EXPECT_EQ(recoil->spring_velocity.x, 60.0f);
  EXPECT_EQ(recoil->spring_velocity.y, -60.0f);
  for (int i = 0; i < 600; ++i) recoil->Tick(1.0f / 60);
  EXPECT_NEAR(recoil->spring_angles.x, 0.0f, 1e-3f);  // relaxes to 0
  EXPECT_EQ(recoil->ExpandLimits(150), 0.0f);
  EXPECT_EQ(recoil->limits, (engine::Vector2{150, -150}));
  // Limits only widen: 100 lies within the 150 already reached, so both stay as they are.
  EXPECT_EQ(recoil->ExpandLimits(100), -150.0f);
  EXPECT_EQ(recoil->limits, (engine::Vector2{150, -150}));
}

// The recoil sits on a mount that stands forward in the rig and moves its `Kick` child: the first
// stroke runs until the kick passes back behind the child's rest, and a kick whose profile has a
// shake starts it.
TEST_F(TriggerAndRecoilTest, RecoilOnAForwardMountKeepsItsFirstStrokeAndStartsTheProfileShake) {
  auto mount = MakeObject("mount");
  mount->transform()->set_local_position({0.3f, -0.3f, 0.5f});
  auto kick = MakeObject("kick");
  // Passing false keeps the local pose, so the kick rests at zero under the mount while the mount
  // itself stands 0.5 forward.
  kick->transform()->SetParent(mount->transform(), false);
  auto recoil = mount->AddComponent<WeaponRecoil>();
  recoil->kicked = kick->transform();
  recoil->Init(0);
  player->group_count[0] = 1;
  GameState::options.weapon_motion_scale = 1;
  auto shake = player->game_object()->AddComponent<CameraShake>();
  player->camera_shake = shake;
  recoil->profile.position_amplitude = {0, 0.2f, 0.3f};
  recoil->profile.position_frequency = {1, 1, 1};
  recoil->profile.rotation_amplitude = {4, 0, 0};
  recoil->Play();
  EXPECT_FALSE(shake->running);  // no shake duration: none started
  for (int i = 0; i < 25; ++i) recoil->Tick(0.02f);  // half a cycle: the kick is still forward
  EXPECT_TRUE(recoil->settling);
  EXPECT_EQ(recoil->position_amplitude_now.y, 0.0f);
  // 0.56 s in all, just past the half cycle: the kick is now behind its rest, and the sideways,
  // upward and turning parts held back so far come in at full amplitude.
  for (int i = 0; i < 3; ++i) recoil->Tick(0.02f);
  EXPECT_FALSE(recoil->settling);
  EXPECT_FLOAT_EQ(recoil->position_amplitude_now.y, 0.2f);
  EXPECT_FLOAT_EQ(recoil->rotation_amplitude_now.x, 4.0f);

  // Cleared by hand so that the second Play is not ignored as too early.
  recoil->cooldown_timer = 0;
  recoil->profile.shake.duration = 0.5f;
  recoil->profile.shake.position_amplitude = {0.1f, 0, 0};
  GameState::options.weapon_motion_scale = 0.25f;  // scales the kick, not the shake
  recoil->Play();
  ASSERT_TRUE(shake->running);
  EXPECT_EQ(shake->profile, recoil->profile.shake);
}

}  // namespace
}  // namespace game
