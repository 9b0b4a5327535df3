// A sphere query lists a box exactly when Bullet's own contact test of the pair finds a point, even
// for a box thinner than Bullet's margin on an axis, whose core then has less than nothing across.
#include <gtest/gtest.h>

#include <deque>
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

TEST(ThinBoxOverlap, SphereListsAThinPlankWhereBulletsTestTouchesIt) {
  World world;
  uint32_t rows[32];
  for (uint32_t& r : rows) r = 0xffffffffu;
  world.SetMatrix(rows);
  std::deque<int> colliders;
  // Planks 2 cm thick across each axis (x keeps no margin, y and z a core of less than nothing),
  // and a thick box beside them for contrast.
  const btVector3 halves[] = {{0.01f, 0.5f, 0.5f}, {0.5f, 0.01f, 0.5f}, {0.5f, 0.5f, 0.01f}, {0.5f, 0.5f, 0.5f}};
  uint64_t order = 1;
  for (const btVector3& half : halves) {
    SCOPED_TRACE(::testing::Message() << "half extents " << half.x() << " " << half.y() << " " << half.z());
    ShapeGeometry box;
    box.type = ShapeGeometry::Box;
    box.half_extents = half;
    Part part;
    part.order = order++;
    part.collider = &colliders.emplace_back();
    const btVector3 at(10.0f * static_cast<float>(order), 0, 0);
    Proxy* plank = world.Create(BodyKind::Static, {box}, std::span(&part, 1), btTransform(btQuaternion::getIdentity(), at), 0);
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

}  // namespace
}  // namespace engine::physics_detail
