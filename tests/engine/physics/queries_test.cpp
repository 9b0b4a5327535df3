// Rays, casts and overlaps against known shapes: hits, distances, normals, masks, triggers, order.
#include <cmath>
#include <cstdio>
#include <array>
#include <limits>
#include <random>
#include <span>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kLayer31 = static_cast<int>(1u << 31);

// A row of shapes along +z: box "A" (z 4..6), sphere "B" (z 9..11), trigger "T" (z 14..16), and
// "Far" on layer 31 (z 19..21); "Side" sits off the line at x 5.
class QueryScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("A", {0, 0, 5}, {2, 2, 2});
    Sphere("B", {0, 0, 10}, 1);
    Box("T", {0, 0, 15}, {2, 2, 2}, 0, true);
    Box("Far", {0, 0, 20}, {2, 2, 2}, 31);
    Box("Side", {5, 0, 5}, {2, 2, 2});
  }
};

struct RayCase {
  const char* label;
  Vector3 origin, dir;
  float max;
  int mask;
  QTI q;
  const char* expect;  // "" for no hit
  float distance;
  Vector3 normal;
};

class RaycastTable : public QueryScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTable, NearestHit) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool got = Physics::Raycast(c.origin, c.dir, hit, c.max, c.mask, c.q);
  if (std::string(c.expect).empty()) {
    EXPECT_FALSE(got) << (hit.collider ? hit.collider->name() : "");
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.collider->name(), c.expect);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
  EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
  const Vector3 expected_point = c.origin + c.dir.normalized() * c.distance;
  EXPECT_NEAR(Vector3::Distance(hit.point, expected_point), 0.0f, 1e-3f);
  EXPECT_EQ(hit.transform(), hit.collider->transform());
  // The form without a hit record stops at the first hit it finds: it must still agree.
  EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.max, c.mask, c.q), got);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTable,
    ::testing::Values(
        RayCase{"front_face", {0, 0, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "A", 4, {0, 0, -1}},
        RayCase{"unnormalised_dir", {0, 0, 0}, {0, 0, 7}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "A", 4, {0, 0, -1}},
        RayCase{"too_short", {0, 0, 0}, {0, 0, 1}, 3.9f, Physics::DefaultRaycastLayers, QTI::UseGlobal, "", 0, {}},
        RayCase{"sphere_side", {5, 0, 10}, {-1, 0, 0}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "B", 4, {1, 0, 0}},
        RayCase{"mask_excludes_layer0", {0, 0, 0}, {0, 0, 1}, 100, 1 << 3, QTI::UseGlobal, "", 0, {}},
        RayCase{"layer31_only", {0, 0, 0}, {0, 0, 1}, 100, kLayer31, QTI::UseGlobal, "Far", 19, {0, 0, -1}},
        RayCase{"layer31_in_default_mask", {0, 0, 17}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "Far", 2, {0, 0, -1}},
        RayCase{"trigger_hit_by_default", {0, 0, 12}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "T", 2, {0, 0, -1}},
        RayCase{"trigger_ignored", {0, 0, 12}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::Ignore, "Far", 7, {0, 0, -1}},
        RayCase{"from_inside_box_skips_it", {0, 0, 5}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "B", 4, {0, 0, -1}},
        RayCase{"infinite_length", {0, 0, -100}, {0, 0, 1}, Mathf::Infinity, Physics::DefaultRaycastLayers, QTI::UseGlobal, "A", 104, {0, 0, -1}},
        RayCase{"nan_origin", {kNaN, 0, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "", 0, {}},
        RayCase{"nan_direction", {0, 0, 0}, {0, kNaN, 1}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "", 0, {}},
        RayCase{"zero_direction", {0, 0, 0}, {0, 0, 0}, 100, Physics::DefaultRaycastLayers, QTI::UseGlobal, "", 0, {}},
        RayCase{"mask_zero", {0, 0, 0}, {0, 0, 1}, 100, 0, QTI::UseGlobal, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(QueryScene, GlobalTriggerSettingDecidesUseGlobal) {
  Physics::set_queries_hit_triggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "Far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers, QTI::Collide));
  EXPECT_EQ(hit.collider->name(), "T");
}

TEST_F(QueryScene, AllFormsSortByDistanceAndNonAllocKeepsTheFirstThatFit) {
  const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].collider->name(), "A");
  EXPECT_EQ(all[1].collider->name(), "B");
  EXPECT_EQ(all[2].collider->name(), "T");
  EXPECT_EQ(all[3].collider->name(), "Far");
  EXPECT_NEAR(all[1].distance, 9, 1e-3f);

  std::array<RaycastHit, 2> two;
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, two, 100), 2);
  EXPECT_EQ(two[0].collider->name(), "A");
  EXPECT_EQ(two[1].collider->name(), "B");
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>{}, 100), 0);

  std::array<RaycastHit, 8> casts;
  const int n = Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, casts, 100, Physics::DefaultRaycastLayers, QTI::Ignore);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(casts[0].collider->name(), "A");
  EXPECT_NEAR(casts[0].distance, 3.5f, 1e-2f);
  EXPECT_EQ(casts[1].collider->name(), "B");
  EXPECT_EQ(casts[2].collider->name(), "Far");
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 100).size(), 4u);
}

TEST_F(PhysicsTest, EqualDistancesKeepCreationOrder) {
  Box("First", {-0.5f, 0, 5}, {1, 2, 2});
  Box("Second", {0.5f, 0, 5}, {1, 2, 2});
  const auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].distance, hits[1].distance, 1e-4f);
  EXPECT_EQ(hits[0].collider->name(), "First");
  EXPECT_EQ(hits[1].collider->name(), "Second");
}

// Two colliders hit at exactly one distance: the single-hit forms give the earlier-created, as the
// sorted forms list it first, wherever the broadphase keeps each (here the queries meet the later
// one first: the list of colliders that moved holds it ahead of the earlier one once a third,
// listed before both, is gone).
TEST_F(PhysicsTest, SingleHitsAtEqualDistancesGoToTheEarlierCreated) {
  Ref<BoxCollider> gone = Box("Gone", {0, 0, 50}, {2, 2, 2});
  Box("First", {0, 0, 5}, {2, 2, 2});
  Box("Second", {0, 0, 5}, {2, 2, 2});
  FixedSteps(1);
  Object::Destroy(gone->game_object());
  FixedSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "First");
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "First");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
}

TEST_F(PhysicsTest, OverlapOrderIsCreationOrderNotWakingOrder) {
  Ref<GameObject> early = MakeObject("Early");
  early->SetActive(false);
  early->AddComponent<SphereCollider>();
  Sphere("Late", {0, 0, 0}, 0.5f);
  early->SetActive(true);  // wakes after Late
  const auto hits = Physics::OverlapSphere({0, 0, 0}, 1);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name(), "Early");
  EXPECT_EQ(hits[1]->name(), "Late");
}

// A cast that starts inside (or touching) a collider: the single-hit forms pass through it and
// report the first collider they reach; the all and buffer forms list it at distance 0, point
// zero, normal -dir, ahead of the colliders the sweep reaches.
struct StartInsideCase {
  const char* label;
  Vector3 origin, dir;
  bool box;                     // a box of half extents 0.2 instead of a sphere of radius 0.5
  const char* single;           // "" when the single-hit form hits nothing
  float single_distance;
  std::vector<std::string> all;  // the all form, nearest first
};

class StartInsideTable : public QueryScene, public ::testing::WithParamInterface<StartInsideCase> {};

TEST_P(StartInsideTable, SingleHitSkipsItAllAndBufferFormsKeepIt) {
  const StartInsideCase& c = GetParam();
  const Vector3 half{0.2f, 0.2f, 0.2f};
  const int mask = Physics::DefaultRaycastLayers;
  RaycastHit hit;
  const bool got = c.box ? Physics::BoxCast(c.origin, half, c.dir, hit, Quaternion::identity(), 100, mask, QTI::Ignore)
                         : Physics::SphereCast(c.origin, 0.5f, c.dir, hit, 100, mask, QTI::Ignore);
  if (std::string(c.single).empty()) {
    EXPECT_FALSE(got) << (hit.collider ? hit.collider->name() : "");
  } else {
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->name(), c.single);
    EXPECT_NEAR(hit.distance, c.single_distance, 1e-2f);
    EXPECT_NE(hit.point, Vector3::zero());
  }
  if (c.box) return;  // BoxCast has no all form

  const auto all = Physics::SphereCastAll(c.origin, 0.5f, c.dir, 100, mask, QTI::Ignore);
  std::vector<RaycastHit> buffer(8);
  const int n = Physics::SphereCastNonAlloc(c.origin, 0.5f, c.dir, buffer, 100, mask, QTI::Ignore);
  ASSERT_EQ(all.size(), c.all.size());
  ASSERT_EQ(n, static_cast<int>(c.all.size()));
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].collider->name(), c.all[i]) << i;
    EXPECT_EQ(buffer[i].collider->name(), c.all[i]) << i;
  }
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0].distance, 0.0f);
  EXPECT_EQ(all[0].point, Vector3::zero());
  EXPECT_NEAR(Vector3::Dot(all[0].normal, c.dir.normalized()), -1.0f, 1e-5f);
  EXPECT_EQ(buffer[0].distance, 0.0f);
  EXPECT_EQ(buffer[0].point, Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(
    StartInside, StartInsideTable,
    ::testing::Values(
        // Inside A, heading down the row: the single form reaches B's surface (z 9) with the
        // sphere's front at 8.5, 3.5 from the start.
        StartInsideCase{"sphere_inside_box_reaches_next", {0, 0, 5}, {0, 0, 1}, false, "B", 3.5f, {"A", "B", "Far"}},
        // Inside B heading sideways: nothing else lies that way.
        StartInsideCase{"sphere_inside_nothing_beyond", {0, 0, 10}, {1, 0, 0}, false, "", 0, {"B"}},
        // Touching A's face from outside counts as a start overlap too.
        StartInsideCase{"sphere_touching_face", {0, 0, 6.5f}, {0, 0, 1}, false, "B", 2.0f, {"A", "B", "Far"}},
        StartInsideCase{"box_inside_box_reaches_next", {0, 0, 5}, {0, 0, 1}, true, "B", 3.8f, {}},
        StartInsideCase{"box_inside_nothing_beyond", {0, 0, 10}, {1, 0, 0}, true, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// A sight cast resting on the floor sees the wall ahead, not the floor it starts on.
TEST_F(PhysicsTest, SingleHitCastRestingOnTheFloorReachesTheWallAheadOrNothing) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 20));
  EXPECT_FALSE(Physics::SphereCast({0, 0.4f, 0}, 0.5f, {0, 0, 1}, hit, 20));  // sunk into it

  Ref<BoxCollider> wall = Box("Wall", {0, 0, 10}, {10, 10, 1});
  ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-2f);
  EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 8));  // out of reach
}

// A crowd in a line along +x, created out of order, every third on layer 3: the nearest hit and the
// full list must not depend on where a sphere sits in the broadphase tree or what layer its
// neighbours are on.
TEST_F(PhysicsTest, RaysThroughACrowdFindTheNearestOfTheirLayers) {
  constexpr int kCount = 40;
  auto name = [](int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "S%d", i);
    return std::string(buf);
  };
  for (int k = 0; k < kCount; ++k) {
    const int i = (k * 17) % kCount;  // 17 is prime to 40: each slot once, scattered
    Sphere(name(i), {2.0f * static_cast<float>(i), 0, 0}, 0.5f, i % 3 == 0 ? 3 : 0);
  }
  struct Case {
    float from_x;
    int mask;
    int nearest;  // -1: nothing
  };
  const int layer0 = 1 << 0, layer3 = 1 << 3;
  for (const Case& c : {Case{-5, layer0, 1}, Case{-5, layer3, 0}, Case{-5, layer0 | layer3, 0}, Case{13, layer0, 7},
                        Case{13, layer3, 9}, Case{75, layer3, 39}, Case{75, layer0, 38}, Case{79, layer0 | layer3, -1}}) {
    SCOPED_TRACE(::testing::Message() << "from x " << c.from_x << " mask " << c.mask);
    RaycastHit hit;
    const bool got = Physics::Raycast({c.from_x, 0, 0}, {1, 0, 0}, hit, 200, c.mask);
    EXPECT_EQ(Physics::Raycast({c.from_x, 0, 0}, {1, 0, 0}, 200, c.mask), got);
    int expected_all = 0;
    for (int i = 0; i < kCount; ++i)
      if (2.0f * static_cast<float>(i) - 0.5f > c.from_x && (c.mask & (i % 3 == 0 ? layer3 : layer0))) ++expected_all;
    EXPECT_EQ(Physics::RaycastAll({c.from_x, 0, 0}, {1, 0, 0}, 200, c.mask).size(), static_cast<size_t>(expected_all));
    if (c.nearest < 0) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->name(), name(c.nearest));
    EXPECT_NEAR(hit.distance, 2.0f * static_cast<float>(c.nearest) - 0.5f - c.from_x, 1e-3f);
  }
}

// Shots (triggers on kinematic bodies) keep boxes of their own in the broadphase: a crowd of them on
// one layer, moving, is still found by rays, casts and overlaps.
TEST_F(PhysicsTest, QueriesFindACrowdOfMovingShots) {
  constexpr int kShots = 24, kLayer = 5;
  std::vector<Ref<GameObject>> shots;
  for (int i = 0; i < kShots; ++i) {
    Ref<SphereCollider> s = Sphere("Shot" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, 0.5f, kLayer, true);
    s->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
    shots.push_back(s->game_object());
  }
  for (int step = 1; step <= 3; ++step) {
    for (int i = 0; i < kShots; ++i) shots[static_cast<size_t>(i)]->transform()->set_position({2.0f * static_cast<float>(i), 0, 1.5f * step});
    FixedSteps(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({7, 0, 4.5f}, {1, 0, 0}, hit, 100, 1 << kLayer, QTI::Collide));
  EXPECT_EQ(hit.collider->name(), "Shot4");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({7, 0, 4.5f}, {1, 0, 0}, 100, 1 << kLayer, QTI::Collide).size(), static_cast<size_t>(kShots - 4));
  ASSERT_TRUE(Physics::SphereCast({-5, 0, 4.5f}, 0.25f, {1, 0, 0}, hit, 100, 1 << kLayer, QTI::Collide));
  EXPECT_EQ(hit.collider->name(), "Shot0");
  const std::vector<Ref<Collider>> near = Physics::OverlapSphere({20, 0, 4.5f}, 1.6f, 1 << kLayer, QTI::Collide);
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0]->name(), "Shot9");
  EXPECT_EQ(near[2]->name(), "Shot11");
}

// A short buffer over a crowd that a wide sphere holds whole: the colliders it lists without a test
// of each still follow the query's trigger rule and creation order.
TEST_F(PhysicsTest, ShortOverlapOverAHeldCrowdKeepsTheTriggerRule) {
  constexpr int kCrowd = 40, kLayer = 9;
  std::vector<Ref<SphereCollider>> crowd, solids;
  for (int i = 0; i < kCrowd; ++i) {
    const bool trigger = i % 3 == 0;
    Ref<SphereCollider> s = Sphere("Member" + std::to_string(i),
                                   {0.7f * static_cast<float>(i % 8), 0, 0.7f * static_cast<float>(i / 8)}, 0.3f, kLayer,
                                   trigger);
    s->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
    crowd.push_back(s);
    if (!trigger) solids.push_back(s);
  }
  // Moved once: the layer's movers now crowd it.
  for (const Ref<SphereCollider>& s : crowd) s->transform()->set_position(s->transform()->position() + Vector3{0.1f, 0, 0});
  std::array<Ref<Collider>, 10> buffer;
  for (const QTI q : {QTI::Ignore, QTI::Collide}) {
    SCOPED_TRACE(q == QTI::Ignore ? "without triggers" : "with triggers");
    const std::vector<Ref<SphereCollider>>& seen = q == QTI::Ignore ? solids : crowd;
    const int n = Physics::OverlapSphereNonAlloc({2.5f, 0, 1.5f}, 12, buffer, 1 << kLayer, q);
    ASSERT_EQ(n, static_cast<int>(buffer.size()));
    for (size_t i = 0; i < buffer.size(); ++i) EXPECT_EQ(buffer[i].get(), seen[i].get()) << "at " << i;
  }
}

// A short buffer over a churning crowd (boxes, spheres and capsules, turned, offset, scaled, some
// triggers, some dynamic bodies thrown apart by the solver, switched on and off, moving between
// layers) lists the first colliders of the whole overlap, in its order.
TEST_F(PhysicsTest, ShortOverlapsMatchTheWholeOverlapOverAChurningCrowd) {
  std::mt19937 rng(12345);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  constexpr int kCrowdLayer = 9, kOtherLayer = 4, kMembers = 160, kWithBodies = 150;
  struct Member {
    Ref<GameObject> object;
    Ref<Collider> collider;
    int shape;
  };
  std::vector<Member> crowd;
  for (int i = 0; i < kMembers; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%d", i);
    Ref<GameObject> go = MakeObject(name);
    go->set_layer(roll(6) == 0 ? kOtherLayer : kCrowdLayer);
    go->transform()->set_position({uniform(-20, 20), uniform(0, 2), uniform(-20, 20)});
    go->transform()->set_rotation(Quaternion::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
    const int shape = roll(3);
    Ref<Collider> c;
    if (shape == 0) {
      Ref<BoxCollider> b = go->AddComponent<BoxCollider>();
      b->set_size({uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)});
      if (roll(2)) b->set_center({uniform(-1, 1), 0, uniform(-1, 1)});
      c = b;
    } else if (shape == 1) {
      Ref<SphereCollider> b = go->AddComponent<SphereCollider>();
      b->set_radius(uniform(0.1f, 1.5f));
      if (roll(2)) b->set_center({uniform(-1, 1), 0, uniform(-1, 1)});
      c = b;
    } else {
      Ref<CapsuleCollider> b = go->AddComponent<CapsuleCollider>();
      b->set_radius(uniform(0.1f, 0.8f));
      b->set_height(uniform(0.5f, 4));
      b->set_direction(roll(3));
      if (roll(2)) b->set_center({0, uniform(-1, 1), 0});
      c = b;
    }
    c->set_is_trigger(roll(4) == 0);
    const bool dynamic = roll(10) == 0 && !c->is_trigger();
    if (i < kWithBodies) {
      Ref<Rigidbody> body = go->AddComponent<Rigidbody>();
      body->set_is_kinematic(!dynamic);
      body->set_use_gravity(false);
    }
    crowd.push_back({go, c, shape});
  }
  FixedSteps(1);
  std::array<Ref<Collider>, 50> buffer;
  int full = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (Member& m : crowd) {
      if (m.object->GetComponent<Rigidbody>() == nullptr) continue;
      Transform* t = m.object->transform().get();
      const int change = roll(30);
      if (change < 18) t->set_position(t->position() + Vector3{uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)});
      else if (change < 20) t->set_rotation(Quaternion::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
      else if (change == 20) t->set_local_scale({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
      else if (change == 21) m.collider->set_is_trigger(!m.collider->is_trigger());
      else if (change == 22) m.object->SetActive(!m.object->active_self());
      else if (change == 23) m.collider->set_enabled(!m.collider->enabled());
      else if (change == 24) m.object->set_layer(m.object->layer() == kCrowdLayer ? kOtherLayer : kCrowdLayer);
      else if (change == 25 && m.shape == 0) static_cast<BoxCollider*>(m.collider.get())->set_size({uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)});
      else if (change == 26 && m.shape == 1) static_cast<SphereCollider*>(m.collider.get())->set_radius(uniform(0.1f, 1.5f));
      else if (change == 27) t->set_position({uniform(-20, 20), uniform(0, 2), uniform(-20, 20)});
    }
    if (frame % 2 == 0) FixedSteps(1);
    for (int q = 0; q < 60; ++q) {
      const Vector3 centre{uniform(-22, 22), uniform(-1, 3), uniform(-22, 22)};
      const float radius = std::array<float, 5>{0.5f, 3, 8, 15, 30}[q % 5];
      const int mask = q % 3 == 0 ? (1 << kCrowdLayer) | (1 << kOtherLayer) : q % 3 == 1 ? (1 << kCrowdLayer) : (1 << kOtherLayer);
      for (const QTI qti : {QTI::Ignore, QTI::Collide}) {
        const std::vector<Ref<Collider>> whole = Physics::OverlapSphere(centre, radius, mask, qti);
        for (const size_t limit : {size_t{1}, size_t{7}, size_t{50}}) {
          SCOPED_TRACE(::testing::Message() << "frame " << frame << " query " << q << " limit " << limit);
          const int n = Physics::OverlapSphereNonAlloc(centre, radius, std::span(buffer).first(limit), mask, qti);
          ASSERT_EQ(static_cast<size_t>(n), std::min(limit, whole.size()));
          for (int i = 0; i < n; ++i) ASSERT_EQ(buffer[static_cast<size_t>(i)].get(), whole[static_cast<size_t>(i)].get()) << "at " << i;
          if (whole.size() > limit) ++full;
        }
      }
    }
  }
  EXPECT_GT(full, 100);  // the limit cut most of the lists short
}

TEST_F(QueryScene, LinecastStopsAtItsEnd) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.9f}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 8}, hit));
  EXPECT_EQ(hit.collider->name(), "A");
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

// A sphere just inside or just outside a collider's surface, or well inside or outside it, for each
// primitive and a part of a body's compound: listed exactly when it overlaps, by both forms.
TEST_F(PhysicsTest, SpheresNearASurfaceOverlapExactlyWhenTheyReachIt) {
  Box("Box", {0, 0, 0}, {1, 1, 1});
  Sphere("Ball", {20, 0, 0}, 0.5f);
  Ref<GameObject> pill = MakeObject("Pill");
  pill->transform()->set_position({40, 0, 0});
  Ref<CapsuleCollider> capsule = pill->AddComponent<CapsuleCollider>();
  capsule->set_radius(0.5f);
  capsule->set_height(3);
  Ref<GameObject> body = MakeObject("Body");
  body->transform()->set_position({60, 0, 0});
  Ref<Rigidbody> rb = body->AddComponent<Rigidbody>();
  rb->set_use_gravity(false);
  body->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  Ref<GameObject> head = MakeObject("Head");
  head->transform()->set_parent(body->transform());
  head->transform()->set_local_position({0, 2, 0});
  head->AddComponent<SphereCollider>()->set_radius(0.5f);
  FixedSteps(1);
  struct Approach {
    const char* target;
    Vector3 surface, outward;  // a point of the target's surface and its outward normal there
  };
  const float diagonal = std::sqrt(0.5f), third = std::sqrt(1.0f / 3);
  const Approach approaches[] = {
      {"Box", {0.5f, 0, 0}, {1, 0, 0}},
      // Along the edge, which a box's collision margin (0.04) rounds.
      {"Box", {0.46f + 0.04f * diagonal, 0.46f + 0.04f * diagonal, 0}, {diagonal, diagonal, 0}},
      {"Box", Vector3{0.46f, 0.46f, 0.46f} + Vector3{1, 1, 1} * (0.04f * third), Vector3{1, 1, 1} * third},
      {"Ball", {20.5f, 0, 0}, {1, 0, 0}},
      {"Pill", {40.5f, 0.7f, 0}, {1, 0, 0}},
      {"Pill", {40, 1.5f, 0}, {0, 1, 0}},
      {"Head", {60, 2.5f, 0}, {0, 1, 0}},
  };
  constexpr float kRadius = 1;
  for (const Approach& a : approaches) {
    for (const float gap : {-0.3f, -0.005f, 0.005f, 0.3f}) {
      SCOPED_TRACE(::testing::Message() << a.target << " at (" << a.surface.x << ", " << a.surface.y << ") gap " << gap);
      const Vector3 center = a.surface + a.outward * (kRadius + gap);
      const std::vector<Ref<Collider>> all = Physics::OverlapSphere(center, kRadius);
      std::array<Ref<Collider>, 4> buffer;
      const int n = Physics::OverlapSphereNonAlloc(center, kRadius, buffer);
      const size_t expected = gap < 0 ? 1 : 0;
      ASSERT_EQ(all.size(), expected);
      ASSERT_EQ(static_cast<size_t>(n), expected);
      if (expected == 0) continue;
      EXPECT_EQ(all[0]->name(), a.target);
      EXPECT_EQ(buffer[0]->name(), a.target);
    }
  }
}

struct OverlapCase {
  const char* label;
  Vector3 center;
  float radius;
  int mask;
  QTI q;
  std::vector<std::string> expect;  // creation order
};

class OverlapTable : public QueryScene, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTable, SphereAndNonAllocAgree) {
  const OverlapCase& c = GetParam();
  std::vector<std::string> names;
  for (const Ref<Collider>& col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.q)) names.push_back(col->name());
  EXPECT_EQ(names, c.expect);
  std::array<Ref<Collider>, 16> buffer;
  const int n = Physics::OverlapSphereNonAlloc(c.center, c.radius, buffer, c.mask, c.q);
  ASSERT_EQ(n, static_cast<int>(c.expect.size()));
  for (int i = 0; i < n; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)]->name(), c.expect[static_cast<size_t>(i)]);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, OverlapTable,
    ::testing::Values(
        OverlapCase{"inside_box", {0, 0, 5}, 0.1f, Physics::AllLayers, QTI::UseGlobal, {"A"}},
        OverlapCase{"touching_nothing", {0, 0, 7.5f}, 1.0f, Physics::AllLayers, QTI::UseGlobal, {}},
        OverlapCase{"reaching_a_face", {0, 0, 7.2f}, 1.3f, Physics::AllLayers, QTI::UseGlobal, {"A"}},
        OverlapCase{"everything", {0, 0, 12}, 30, Physics::AllLayers, QTI::UseGlobal, {"A", "B", "T", "Far", "Side"}},
        OverlapCase{"triggers_ignored", {0, 0, 12}, 30, Physics::AllLayers, QTI::Ignore, {"A", "B", "Far", "Side"}},
        OverlapCase{"only_a_trigger", {0, 0, 15}, 1.5f, Physics::AllLayers, QTI::UseGlobal, {"T"}},
        OverlapCase{"only_a_trigger_ignored", {0, 0, 15}, 1.5f, Physics::AllLayers, QTI::Ignore, {}},
        OverlapCase{"layer31_only", {0, 0, 12}, 30, kLayer31, QTI::UseGlobal, {"Far"}},
        OverlapCase{"mask_zero", {0, 0, 12}, 30, 0, QTI::UseGlobal, {}},
        OverlapCase{"zero_radius", {0, 0, 5}, 0, Physics::AllLayers, QTI::UseGlobal, {}},
        OverlapCase{"negative_radius", {0, 0, 5}, -1, Physics::AllLayers, QTI::UseGlobal, {}},
        OverlapCase{"nan_radius", {0, 0, 5}, kNaN, Physics::AllLayers, QTI::UseGlobal, {}},
        OverlapCase{"nan_centre", {kNaN, 0, 5}, 1, Physics::AllLayers, QTI::UseGlobal, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(QueryScene, OverlapNonAllocTruncatesAndBoxTakesHalfExtents) {
  std::array<Ref<Collider>, 2> two;
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 12}, 30, two), 2);
  EXPECT_EQ(two[0]->name(), "A");
  EXPECT_EQ(two[1]->name(), "B");
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 12}, 30, std::span<Ref<Collider>>{}), 0);

  // Half extents 1.4 from z 7.5 reach z 6.1: short of A's face at 6. Unhalved (2.8) they reach it.
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 7.5f}, {1.4f, 1.4f, 1.4f}).empty());
  const auto hits = Physics::OverlapBox({0, 0, 7.5f}, {2.8f, 2.8f, 2.8f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name(), "A");
  EXPECT_EQ(hits[1]->name(), "B");
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 7.5f}, {2.8f, 2.8f, 2.8f}, two, Quaternion::Euler(0, 45, 0)), 2);
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 5}, {0, 1, 1}).empty());
}

// A buffer shorter than what the sphere meets takes the first colliders in creation order, the same
// ones the full list starts with, even where bodies of several colliders were made in between others
// (a body's later collider comes after colliders of bodies first seen later) and where colliders
// stand in the sphere's box but outside the sphere; for a small sphere and one wide enough to hold
// a crowd alike.
class ShortOverlapBuffer : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShortOverlapBuffer, TakesTheFullListsFirstColliders) {
  const float k = GetParam();  // the scene's scale
  constexpr int kBodies = 6;
  std::vector<Ref<GameObject>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    Ref<GameObject> go = MakeObject("Body" + std::to_string(i));
    // Alternately inside the sphere of radius 6 about the origin and in its box's corners.
    const float d = i % 2 == 0 ? 2.0f + static_cast<float>(i) * 0.5f : 5.2f;
    go->transform()->set_position(k * (i % 2 == 0 ? Vector3{d, 0, 0} : Vector3{d, d, d * (i == 3 ? -1.0f : 1.0f)}));
    Ref<Rigidbody> rb = go->AddComponent<Rigidbody>();
    rb->set_use_gravity(false);
    bodies.push_back(go);
  }
  auto part = [&](int body, const std::string& name, Vector3 local) {
    Ref<GameObject> go = MakeObject(name, bodies[static_cast<size_t>(body)]->transform());
    go->transform()->set_local_position(k * local);
    go->AddComponent<SphereCollider>()->set_radius(0.4f * k);
  };
  // First parts in reverse body order, static boxes between, second parts in body order.
  for (int i = kBodies - 1; i >= 0; --i) part(i, "First" + std::to_string(i), {0, 0, 0});
  Box("Near", k * Vector3{0, 0, -3}, k * Vector3{1, 1, 1});
  Box("Corner", k * Vector3{5, 5, -5}, k * Vector3{1, 1, 1});
  for (int i = 0; i < kBodies; ++i) part(i, "Second" + std::to_string(i), {0, 0.5f, 0});
  Box("Last", k * Vector3{0, 3, 0}, k * Vector3{1, 1, 1});

  std::vector<std::string> all;
  for (const Ref<Collider>& c : Physics::OverlapSphere({0, 0, 0}, 6 * k)) all.push_back(c->name());
  ASSERT_EQ(all, (std::vector<std::string>{"First4", "First2", "First0", "Near", "Second0", "Second2", "Second4", "Last"}));
  std::array<Ref<Collider>, 8> buffer;
  for (size_t limit = 1; limit <= all.size(); ++limit) {
    SCOPED_TRACE(::testing::Message() << "buffer of " << limit);
    const int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 6 * k, std::span(buffer).first(limit));
    ASSERT_EQ(n, static_cast<int>(limit));
    for (size_t i = 0; i < limit; ++i) EXPECT_EQ(buffer[i]->name(), all[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ShortOverlapBuffer, ::testing::Values(1.0f, 4.0f));

TEST_F(PhysicsTest, QueriesSeeTransformsMovedThisFrame) {
  Ref<BoxCollider> box = Box("Mover", {0, 0, 5}, {1, 1, 1});
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 1u);
  box->transform()->set_position({10, 0, 0});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);
  // Scale and rotation follow too: a box scaled to 4 wide reaches x 12.
  box->transform()->set_local_scale({4, 1, 1});
  EXPECT_EQ(Physics::OverlapSphere({11.9f, 0, 0}, 0.05f).size(), 1u);
  box->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Physics::OverlapSphere({11.9f, 0, 0}, 0.05f).empty());
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 1.9f}, 0.05f).size(), 1u);
  // A collider moves with the parents above it, also when only a grandparent moved, and after a
  // query that saw it unmoved.
  Ref<BoxCollider> child = Box("Child", {0, 0, -5}, {1, 1, 1});
  auto parent = GameObject::Create("Parent");
  auto grandparent = GameObject::Create("Grandparent");
  parent->transform()->SetParent(grandparent->transform(), true);
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, -5}, 0.1f).size(), 1u);
  grandparent->transform()->set_position({0, 20, 0});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -5}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 20, -5}, 0.1f).size(), 1u);
  parent->transform()->set_local_position({3, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({3, 20, -5}, 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreInvisible) {
  Ref<BoxCollider> box = Box("Box", {0, 0, 5}, {2, 2, 2});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->set_enabled(true);
  box->game_object()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->game_object()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  Object::Destroy(box->game_object());
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

struct BadShapeCase {
  const char* label;
  int kind;  // 0 box, 1 sphere, 2 capsule
  Vector3 size;  // box size, or (radius, height, direction)
};

class BadShapeTable : public PhysicsTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(BadShapeTable, NoHitAndALogLineNamingTheObject) {
  const BadShapeCase& c = GetParam();
  Ref<GameObject> go = MakeObject("Broken");
  go->transform()->set_position({0, 0, 5});
  if (c.kind == 0) {
    go->AddComponent<BoxCollider>()->set_size(c.size);
  } else if (c.kind == 1) {
    go->AddComponent<SphereCollider>()->set_radius(c.size.x);
  } else {
    auto cap = go->AddComponent<CapsuleCollider>();
    cap->set_radius(c.size.x);
    cap->set_height(c.size.y);
    cap->set_direction(static_cast<int>(c.size.z));
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1).empty());
  Step(3, 0.02f);
  bool named = false;
  for (const auto& m : logged()) named = named || m.condition.find("'Broken'") != std::string::npos;
  EXPECT_TRUE(named);
}

INSTANTIATE_TEST_SUITE_P(BadShapes, BadShapeTable,
                         ::testing::Values(BadShapeCase{"box_zero", 0, {0, 1, 1}}, BadShapeCase{"box_negative", 0, {1, -1, 1}},
                                           BadShapeCase{"box_nan", 0, {1, kNaN, 1}}, BadShapeCase{"sphere_zero", 1, {0, 0, 0}},
                                           BadShapeCase{"sphere_negative", 1, {-2, 0, 0}},
                                           BadShapeCase{"capsule_nan_height", 2, {0.5f, kNaN, 1}},
                                           BadShapeCase{"capsule_bad_axis", 2, {0.5f, 2, 7}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, CapsuleHeightIncludesTheCapsAndFollowsItsAxis) {
  Ref<GameObject> go = MakeObject("Cap");
  auto cap = go->AddComponent<CapsuleCollider>();
  cap->set_radius(0.5f);
  cap->set_height(4);
  cap->set_center({0, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);  // centre 1 + half height 2
  cap->set_direction(0);
  ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {-1, 0, 0}, hit));
  EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
  const Bounds b = cap->bounds();
  EXPECT_NEAR(b.center.y, 1.0f, 1e-3f);
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-3f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);
  EXPECT_EQ(cap->ClosestPointOnBounds({5, 1, 0}), (Vector3{2, 1, 0}));
}

// Rays and swept balls skimming spheres and capsules, off centre and turned: a ray just inside the
// surface hits near where the surface is, one just outside misses, whichever way the shape lies.
TEST_F(PhysicsTest, RaysSkimmingRoundShapesHitOnlyInside) {
  Ref<GameObject> cap_go = MakeObject("Cap");
  cap_go->transform()->set_position({0, 0, 10});
  cap_go->transform()->set_rotation(Quaternion::Euler(0, 0, 90));  // its y axis along -x
  auto cap = cap_go->AddComponent<CapsuleCollider>();
  cap->set_radius(0.5f);
  cap->set_height(3);
  cap->set_center({0, 1, 0});  // 1 along the axis: the segment runs from x -2 to x 0
  Sphere("Ball", {20, 3, 0}, 0.75f);
  struct Skim {
    const char* label;
    Vector3 from, to;
    const char* expect;  // "" for no hit
    float distance;
  };
  const Skim cases[] = {
      {"cap_body_inside", {-1, 0.49f, 0}, {-1, 0.49f, 20}, "Cap", 10.0f - std::sqrt(0.25f - 0.49f * 0.49f)},
      {"cap_body_outside", {-1, 0.53f, 0}, {-1, 0.53f, 20}, "", 0},
      {"cap_end_inside", {0.49f, 0, 0}, {0.49f, 0, 20}, "Cap", 10.0f - std::sqrt(0.25f - 0.49f * 0.49f)},
      {"cap_end_outside", {0.53f, 0, 0}, {0.53f, 0, 20}, "", 0},
      {"cap_past_the_far_cap", {-2.53f, 0, 0}, {-2.53f, 0, 20}, "", 0},
      {"cap_along_its_axis", {10, 0, 10}, {-10, 0, 10}, "Cap", 9.5f},
      {"ball_inside", {20.74f, 3, -10}, {20.74f, 3, 10}, "Ball", 10.0f - std::sqrt(0.5625f - 0.74f * 0.74f)},
      {"ball_outside", {20.78f, 3, -10}, {20.78f, 3, 10}, "", 0},
      {"ball_diagonal_inside", {20.52f, 3.52f, -10}, {20.52f, 3.52f, 10}, "Ball", 10.0f - std::sqrt(0.5625f - 2 * 0.52f * 0.52f)},
      {"ball_diagonal_outside", {20.56f, 3.56f, -10}, {20.56f, 3.56f, 10}, "", 0},
      {"from_inside_cap", {-1, 0.1f, 10}, {-1, 0.1f, 30}, "", 0},
      {"from_inside_ball", {20, 3, 0}, {20, 3, 10}, "", 0},
  };
  for (const Skim& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    const bool got = Physics::Linecast(c.from, c.to, hit);
    EXPECT_EQ(Physics::Linecast(c.from, c.to), got);
    if (std::string(c.expect).empty()) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 2e-2f);  // a skimming ray's hit is only this exact
  }
  // A ball of radius 0.25 swept along a line 0.73 from the capsule's axis touches it; along one
  // 0.78 away it passes.
  RaycastHit hit;
  EXPECT_TRUE(Physics::SphereCast({-1, 0.73f, 0}, 0.25f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->name(), "Cap");
  EXPECT_FALSE(Physics::SphereCast({-1, 0.78f, 0}, 0.25f, {0, 0, 1}, hit, 20));
  EXPECT_TRUE(Physics::SphereCast({20.98f, 3, -10}, 0.25f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->name(), "Ball");
  EXPECT_FALSE(Physics::SphereCast({21.03f, 3, -10}, 0.25f, {0, 0, 1}, hit, 20));
}

TEST_F(PhysicsTest, MeshColliderAnswersRaysOnItsTriangles) {
  Ref<Mesh> quad = detail::NewObject<Mesh>();
  quad->vertices_ = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  quad->triangles_ = {0, 2, 1, 0, 3, 2};
  Ref<GameObject> go = MakeObject("Ground");
  auto mesh = go->AddComponent<MeshCollider>();
  mesh->set_shared_mesh(quad);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, Ref<Collider>(mesh));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({11, 5, 1}, {0, -1, 0}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0.2f, 0}, 0.5f).size(), 1u);
  Ref<GameObject> broken = MakeObject("BrokenMesh");
  Ref<Mesh> bad = detail::NewObject<Mesh>();
  bad->vertices_ = {{0, 0, 0}};
  bad->triangles_ = {0, 0, 5};
  broken->AddComponent<MeshCollider>()->set_shared_mesh(bad);
  broken->AddComponent<MeshCollider>();  // no mesh at all
  EXPECT_EQ(Physics::OverlapSphere({0, 0.2f, 0}, 0.5f).size(), 1u);
}

TEST_F(PhysicsTest, LayerMaskNamesComeFromTheLayersFile) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  const int enemy = LayerMask::NameToLayer("Enemy");
  ASSERT_GE(enemy, 0);
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "NoSuchLayer"}), 1 << enemy);
  Ref<GameObject> go = MakeObject("Tagged");
  go->set_tag("Pickup");
  EXPECT_TRUE(go->CompareTag("Pickup"));
}

}  // namespace
}  // namespace engine::physics_test
