// The collision world's own walks for rays, sweeps and contacts answer as Bullet's walk of
// its broadphase does, over a crowd of colliders like the arena's: the same nearest collider at the
// same distance, and the same answer to whether anything is hit, and its contact test the same
// colliders, for every layer mask, also once bodies have moved, been switched off or changed layer.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

constexpr int kBodyLayer = 7, kHeadLayer = 8, kFloorLayer = 9, kPillarLayer = 10, kTopLayer = 11, kMoverLayer = 12;

// Bullet's nearest hit, with the query filter's rules for leaves and parts.
template <class Base>
struct Nearest : public Base {
  Nearest(const World& w, const QueryFilter& f) : world(w), filter(f) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return (bp->m_collisionFilterGroup & filter.mask) != 0 && p && world.Accepts(*p, filter);
  }
  template <class Result>
  btScalar Take(const Result& r, const btCollisionObject* object) {
    const Proxy* p = ProxyOf(object);
    const int child = (p->parts.size() > 1 && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : 0;
    const Part& part = p->PartAt(child);
    if (((1 << part.layer) & filter.mask) == 0) return this->m_closestHitFraction;
    hit = &part;
    hit_object = object;
    this->m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  const World& world;
  QueryFilter filter;
  const Part* hit = nullptr;
  const btCollisionObject* hit_object = nullptr;
};

struct NearestRay : Nearest<btCollisionWorld::RayResultCallback> {
  using Nearest::Nearest;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override { return Take(r, r.m_collisionObject); }
};

struct NearestSweep : Nearest<btCollisionWorld::ConvexResultCallback> {
  using Nearest::Nearest;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    return Take(r, r.m_hitCollisionObject);
  }
};

// The colliders Bullet's contact test finds touching or inside a probe, with the filter's rules.
struct Touching : btCollisionWorld::ContactResultCallback {
  Touching(const World& w, const QueryFilter& f, const btCollisionObject* p) : world(w), filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return (bp->m_collisionFilterGroup & filter.mask) != 0 && p && world.Accepts(*p, filter);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const bool probe_first = w0->getCollisionObject() == probe;
    const Proxy* p = ProxyOf(probe_first ? w1->getCollisionObject() : w0->getCollisionObject());
    if (cp.getDistance() > 1e-4f) return 0;
    const Part& part = p->PartAt(p->parts.size() > 1 ? (probe_first ? index1 : index0) : 0);
    if (((1 << part.layer) & filter.mask) != 0) parts.insert(&part);
    return 0;
  }
  const World& world;
  QueryFilter filter;
  const btCollisionObject* probe;
  std::set<const Part*> parts;
};

class WalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uint32_t rows[32];
    for (uint32_t& r : rows) r = 0xffffffffu;
    world.SetMatrix(rows);
    ShapeGeometry floor;
    floor.type = ShapeGeometry::Box;
    floor.half_extents = {30, 0.5f, 30};
    Add(BodyKind::Static, {floor}, {kFloorLayer}, {0, -0.5f, 0}, false);
    // Enemies as the arena's: a capsule body and a head above it, and an attack zone ahead of every
    // third, a trigger box; each a collider without a body of its own.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-20, 20), turn(0, 6.28f);
    for (int i = 0; i < 400; ++i) {
      const btVector3 at(spot(rng), 1, spot(rng));
      ShapeGeometry body, head;
      body.type = ShapeGeometry::Capsule;
      body.radius = 0.5f;
      body.height = 2;
      head.type = ShapeGeometry::Sphere;
      head.radius = 0.3f;
      Add(BodyKind::Static, {body}, {kBodyLayer}, at, false, turn(rng));
      Add(BodyKind::Static, {head}, {kHeadLayer}, at + btVector3(0, 0.8f, 0), false);
      if (i % 3 == 0) {
        ShapeGeometry zone;
        zone.half_extents = {1.25f, 1.25f, 2.25f};
        Add(BodyKind::Static, {zone}, {kBodyLayer}, at + btVector3(0, 0, 3), true);
      }
    }
    // The level's pillars, some with a top on another layer in the same object, and a few bodies
    // that move (the player's kind), one of them on two layers.
    ShapeGeometry pillar, top;
    pillar.half_extents = {0.5f, 2, 0.5f};
    top.half_extents = {0.8f, 0.2f, 0.8f};
    top.center = {0, 2.2f, 0};
    for (int i = 0; i < 40; ++i) {
      const btVector3 at(spot(rng), 2, spot(rng));
      if (i % 4 == 0)
        Add(BodyKind::Static, {pillar, top}, {kPillarLayer, kTopLayer}, at, false, turn(rng));
      else
        Add(BodyKind::Static, {pillar}, {kPillarLayer}, at, false, turn(rng));
    }
    for (int i = 0; i < 8; ++i) {
      ShapeGeometry capsule;
      capsule.type = ShapeGeometry::Capsule;
      const btVector3 at(spot(rng), 1, spot(rng));
      if (i == 0)
        Add(BodyKind::Kinematic, {capsule, top}, {kMoverLayer, kTopLayer}, at, false);
      else
        Add(BodyKind::Kinematic, {capsule}, {kMoverLayer}, at, false);
    }
  }
  void Add(BodyKind kind, const std::vector<ShapeGeometry>& shapes, const std::vector<int>& layers, const btVector3& at,
           bool trigger, float yaw = 0) {
    std::vector<Part> parts;
    for (int layer : layers) {
      Part part;
      part.order = next_order++;
      part.collider = &colliders.emplace_back();  // a query ignores parts without one
      part.layer = layer;
      part.trigger = trigger;
      parts.push_back(part);
    }
    Proxy* p = world.Create(kind, shapes, parts, btTransform(btQuaternion(btVector3(0, 1, 0), yaw), at), 0);
    ASSERT_NE(p, nullptr);
    proxies.push_back(p);
  }
  void CompareWithBullet();
  World world;
  std::vector<Proxy*> proxies;
  std::deque<int> colliders;
  uint64_t next_order = 1;
};

// Whether a point lies outside the object's box grown by `grow`: Bullet's convex tests stop short of
// a surface, so a ray or sweep that grazes a box may be reported as hitting it before it reaches it.
bool OutsideBox(const btCollisionObject& object, const btVector3& point, btScalar grow) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  for (int i = 0; i < 3; ++i)
    if (point[i] < lo[i] - grow || point[i] > hi[i] + grow) return true;
  return false;
}

void WalkTest::CompareWithBullet() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spot(-22, 22), height(0.1f, 3.0f);
  const int masks[] = {-1,
                       1 << kBodyLayer,
                       1 << kHeadLayer,
                       (1 << kBodyLayer) | (1 << kFloorLayer),
                       (1 << kFloorLayer) | (1 << kPillarLayer) | (1 << kMoverLayer),
                       (1 << kPillarLayer) | (1 << kTopLayer),
                       1 << kMoverLayer};
  int hits = 0, sweep_hits = 0, sweeps = 0, grazes = 0, touched = 0;
  // The walk does not enter boxes that begin beyond its nearest hit, where Bullet's own walk may
  // still find such a hit in the air before a box. Of those the nearer one is then Bullet's.
  auto compare = [&](const RawHit& got, const auto& want, const btVector3& from, const btVector3& end, float len,
                     btScalar radius) {
    const float distance = want.m_closestHitFraction * len;
    if (got.part == want.hit) {
      EXPECT_EQ(got.distance, distance);
      return;
    }
    ++grazes;
    EXPECT_TRUE(OutsideBox(*want.hit_object, from.lerp(end, want.m_closestHitFraction), radius));
    EXPECT_GT(got.distance, distance);
  };
  for (int i = 0; i < 1500; ++i) {
    const btVector3 from(spot(rng), height(rng), spot(rng)), to(spot(rng), height(rng), spot(rng));
    const btVector3 dir = (to - from).normalized();
    const float len = (to - from).length();
    btVector3 unit = dir;  // as the queries normalise what they are given
    unit.normalize();
    const btVector3 end = from + unit * len;
    for (int mask : masks) {
      SCOPED_TRACE(::testing::Message() << "query " << i << " mask " << mask);
      QueryFilter filter;
      filter.mask = mask;
      NearestRay ray(world, filter);
      world.bullet().rayTest(from, end, ray);
      std::vector<RawHit> out;
      world.Raycast(from, dir, len, filter, false, out);
      ASSERT_EQ(out.empty(), ray.hit == nullptr);
      if (ray.hit) {
        ++hits;
        compare(out[0], ray, from, end, len, 0);
      }
      filter.any_hit = true;
      world.Raycast(from, dir, len, filter, false, out);
      EXPECT_EQ(out.empty(), ray.hit == nullptr) << "any hit";
      filter.any_hit = false;
      // Sweeps from free space: a cast skips what it starts in, which Bullet's sweep does not.
      const float radius = i % 2 ? 1.0f : 0.25f;
      btSphereShape ball(radius);
      const btTransform start(btQuaternion::getIdentity(), from);
      world.Penetrations(ball, start, filter, out);
      btCollisionObject probe;
      probe.setCollisionShape(&ball);
      probe.setWorldTransform(start);
      Touching touching(world, filter, &probe);
      world.bullet().contactTest(&probe, touching);
      std::set<const Part*> inside;
      for (const RawHit& h : out) inside.insert(h.part);
      EXPECT_EQ(inside, touching.parts) << "penetrations";
      std::vector<const Part*> overlaps;
      world.Overlap(ball, start, filter, overlaps);
      EXPECT_EQ(std::set<const Part*>(overlaps.begin(), overlaps.end()), touching.parts) << "overlaps";
      touched += !touching.parts.empty();
      if (!out.empty()) continue;
      ++sweeps;
      NearestSweep sweep(world, filter);
      world.bullet().convexSweepTest(&ball, start, btTransform(btQuaternion::getIdentity(), end), sweep, 0);
      world.ConvexCast(ball, start, dir, len, filter, false, out);
      ASSERT_EQ(out.empty(), sweep.hit == nullptr) << "sweep";
      if (sweep.hit) {
        ++sweep_hits;
        compare(out[0], sweep, from, end, len, radius);
      }
    }
  }
  // The field is dense enough that most lines hit something and many sweeps start free.
  EXPECT_GT(hits, 3000);
  EXPECT_GT(sweeps, 1000);
  EXPECT_GT(touched, 500);
  EXPECT_GT(sweep_hits, sweeps / 2);
  EXPECT_LT(grazes, hits / 100);
}

TEST_F(WalkTest, RaysAndSweepsAnswerAsBulletsOwnWalk) { CompareWithBullet(); }

// The controllers' moves sweep an upright capsule that keeps the identity basis, whose swept box
// the walk takes without Bullet's turn between the ends; a turned capsule (a cast along a tilted
// axis) takes Bullet's. Either way the walk meets what Bullet's own sweep meets, at the same distance.
TEST_F(WalkTest, CapsuleSweepsAnswerAsBulletsOwnSweep) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spot(-22, 22), height(0.6f, 3.0f);
  const btQuaternion turns[] = {btQuaternion::getIdentity(), btQuaternion(btVector3(1, 0, 0), 0.7f)};
  btCapsuleShape capsule(0.4f, 1.0f);
  int sweeps = 0, sweep_hits = 0;
  for (int i = 0; i < 600; ++i) {
    const btVector3 from(spot(rng), height(rng), spot(rng)), to(spot(rng), height(rng), spot(rng));
    for (const btQuaternion& turn : turns) {
      for (int mask : {-1, 1 << kBodyLayer, (1 << kFloorLayer) | (1 << kPillarLayer) | (1 << kMoverLayer)}) {
        SCOPED_TRACE(::testing::Message() << "sweep " << i << " turned " << (turn.getW() != 1) << " mask " << mask);
        QueryFilter filter;
        filter.mask = mask;
        const btTransform start(turn, from), end(turn, to);
        std::vector<RawHit> inside;
        world.Penetrations(capsule, start, filter, inside);
        if (!inside.empty()) continue;
        ++sweeps;
        NearestSweep ours(world, filter), bullets(world, filter);
        world.Sweep(capsule, start, end, mask, ours);
        world.bullet().convexSweepTest(&capsule, start, end, bullets, 0);
        ASSERT_EQ(ours.hit == nullptr, bullets.hit == nullptr);
        if (!bullets.hit) continue;
        ++sweep_hits;
        if (ours.hit == bullets.hit) {
          EXPECT_EQ(ours.m_closestHitFraction, bullets.m_closestHitFraction);
        } else {
          // A graze in the air before a box the walk did not enter (see above).
          EXPECT_TRUE(OutsideBox(*bullets.hit_object, from.lerp(to, bullets.m_closestHitFraction), 0.9f));
          EXPECT_GT(ours.m_closestHitFraction, bullets.m_closestHitFraction);
        }
      }
    }
  }
  EXPECT_GT(sweeps, 1000);
  EXPECT_GT(sweep_hits, sweeps / 2);
}

TEST_F(WalkTest, ChangedBodiesAnswerAsInBulletsOwnWalk) {
  // Moved far and near (colliders that never moved leave their trees for the lists of movers, and
  // the crowd's layers outgrow theirs), switched off, and moved to another layer: each must be met
  // at its new place and on its new layer only.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> spot(-20, 20);
  for (size_t i = 1; i < proxies.size(); ++i) {
    Proxy* p = proxies[i];
    if (i % 5 == 0) world.SetPose(p, btTransform(btQuaternion::getIdentity(), btVector3(spot(rng), 1, spot(rng))));
    if (i % 5 == 1) world.SetPose(p, btTransform(btQuaternion::getIdentity(), p->object->getWorldTransform().getOrigin() + btVector3(0.05f, 0, 0)));
    if (i % 7 == 0) world.SetActive(p, false);
    if (i % 11 == 0) {
      for (Part& part : p->parts) part.layer = part.layer == kBodyLayer ? kHeadLayer : kBodyLayer;
      world.RefreshFilter(p);
    }
  }
  CompareWithBullet();
}

}  // namespace
}  // namespace engine::physics_detail
