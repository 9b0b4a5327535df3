// A sphere query lists a box exactly when Bullet's own contact test of the pair finds a point, and a
// ray hits one exactly when Bullet's ray test does, even for a box thinner than Bullet's margin on an
// axis, whose core then has less than nothing across.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

// Whether Bullet's own contact test of a probe finds a point the overlap queries count as touching.
struct BulletTouch : btCollisionWorld::ContactResultCallback {
  BulletTouch() {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                           int) override {
    if (cp.getDistance() <= 1e-4f) touching = true;
    return 0;
  }
  bool touching = false;
};

// A world where every layer meets every other, and the planks to test, each placed well apart.
class ThinBoxOverlap : public ::testing::Test {
 protected:
  ThinBoxOverlap() {
    uint32_t rows[32];
    for (uint32_t& r : rows) r = 0xffffffffu;
    world.SetMatrix(rows);
  }
  // A static box of these half extents at *at, which it sets.
  Proxy* Plank(const btVector3& half, btVector3* at) {
    ShapeGeometry box;
    box.type = ShapeGeometry::Box;
    box.half_extents = half;
    Part part;
    part.order = order++;
    part.collider = &colliders.emplace_back();
    *at = btVector3(10.0f * static_cast<float>(order), 0, 0);
    return world.Create(BodyKind::Static, {box}, std::span(&part, 1), btTransform(btQuaternion::getIdentity(), *at), 0);
  }
  World world;
  std::deque<int> colliders;
  uint64_t order = 1;
};

TEST_F(ThinBoxOverlap, SphereListsAThinPlankWhereBulletsTestTouchesIt) {
  // Planks 2 cm thick across each axis (x keeps no margin, y and z a core of less than nothing),
  // and a thick box beside them for contrast.
  const btVector3 halves[] = {{0.01f, 0.5f, 0.5f}, {0.5f, 0.01f, 0.5f}, {0.5f, 0.5f, 0.01f}, {0.5f, 0.5f, 0.5f}};
  for (const btVector3& half : halves) {
    SCOPED_TRACE(::testing::Message() << "half extents " << half.x() << " " << half.y() << " " << half.z());
    btVector3 at;
    Proxy* plank = Plank(half, &at);
    ASSERT_NE(plank, nullptr);
    const int thin = half.minAxis();
    constexpr float kRadius = 0.5f;
    btSphereShape sphere(kRadius);
    int listed = 0;
    // Across the thin axis from both sides: over the face, near an edge, and beside an edge, where
    // the boxes of the two meet well before the shapes do.
    for (const float side : {0.0f, 0.45f, 0.8f}) {
      for (float t = -0.7f; t <= 0.7f; t += 0.0025f) {
        btVector3 offset(0, 0, 0);
        offset[thin] = t;
        offset[(thin + 1) % 3] = side;
        const btTransform pose(btQuaternion::getIdentity(), at + offset);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(pose);
        BulletTouch bullet;
        world.bullet().contactTest(&probe, bullet);
        std::vector<const Part*> out;
        world.Overlap(sphere, pose, QueryFilter{}, out);
        ASSERT_EQ(!out.empty(), bullet.touching) << "at " << t << " beside " << side;
        listed += bullet.touching;
      }
    }
    EXPECT_GT(listed, 0);
    world.Destroy(plank);
  }
}

// A ray's own test of a box, which settles a sure hit or a start inside it without Bullet's test,
// answers as Bullet's ray test does for planks thinner on y or z than twice the margin (a core of
// less than nothing across), from outside, from inside and slantwise.
TEST_F(ThinBoxOverlap, RayHitsAThinPlankWhereBulletsRayTestDoes) {
  const btVector3 halves[] = {{0.5f, 0.03f, 0.5f}, {0.5f, 0.5f, 0.035f}, {0.5f, 0.025f, 0.5f}, {0.5f, 0.5f, 0.5f}};
  for (const btVector3& half : halves) {
    SCOPED_TRACE(::testing::Message() << "half extents " << half.x() << " " << half.y() << " " << half.z());
    btVector3 at;
    Proxy* plank = Plank(half, &at);
    ASSERT_NE(plank, nullptr);
    const int thin = half.minAxis(), side = (thin + 1) % 3;
    int hits = 0;
    for (const bool any : {false, true}) {
      QueryFilter filter;
      filter.any_hit = any;
      for (const float tilt : {0.0f, 0.3f}) {
        for (float t = -0.06f; t <= 0.06f; t += 0.0025f) {
          // Across the thin axis from well outside, shifted along it by t at the middle, and out
          // along the thin axis from a start at t (inside the plank for the smallest t).
          btVector3 across_from = at, across_dir(0, 0, 0);
          across_from[thin] = at[thin] - 1;
          across_from[side] = at[side] + t - tilt;
          across_dir[thin] = 1;
          across_dir[side] = tilt;
          btVector3 out_from = at, out_dir(0, 0, 0);
          out_from[thin] = at[thin] + t;
          out_dir[thin] = 1;
          out_dir[side] = tilt;
          for (const auto& [from, dir] : {std::pair{across_from, across_dir}, std::pair{out_from, out_dir}}) {
            const btVector3 to = from + dir.normalized() * 2;
            btCollisionWorld::ClosestRayResultCallback bullet(from, to);
            world.bullet().rayTest(from, to, bullet);
            std::vector<RawHit> out;
            const bool hit = world.Raycast(from, dir, 2, filter, false, out);
            ASSERT_EQ(hit, bullet.hasHit()) << "from " << from[thin] << " tilt " << tilt << " any " << any;
            hits += hit;
          }
        }
      }
    }
    EXPECT_GT(hits, 0);
    world.Destroy(plank);
  }
}

}  // namespace
}  // namespace engine::physics_detail
