// A collider moved or turned by its transform holds in the broadphase the very box Bullet's own
// refresh of it (updateSingleAabb) would give, bit for bit, whatever its shape: the world makes
// that box itself from what it kept of the shape, and leaves it alone when a turn cannot change it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

// Bullet's box for the object as it stands now: its shape's box grown by the contact threshold.
void BulletsBox(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
}

bool SameBits(const btVector3& a, const btVector3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
  return true;
}

class MovedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uint32_t rows[32];
    for (uint32_t& r : rows) r = 0xffffffffu;
    world.SetMatrix(rows);
  }
  Proxy* Add(BodyKind kind, const std::vector<ShapeGeometry>& shapes, bool trigger) {
    std::vector<Part> parts;
    for (size_t i = 0; i < shapes.size(); ++i) {
      Part part;
      part.order = next_order++;
      part.collider = &colliders.emplace_back();
      part.layer = 7;
      part.trigger = trigger;
      parts.push_back(part);
    }
    return world.Create(kind, shapes, parts, btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)), 0);
  }
  World world;
  std::deque<int> colliders;
  uint64_t next_order = 1;
};

TEST_F(MovedBoxTest, EveryMoveLeavesBulletsOwnBox) {
  // The shapes colliders are made of: each primitive (a capsule along each axis), an enemy's body
  // (a capsule standing on its feet, off its origin), a turned box off its origin, and two children.
  ShapeGeometry sphere, box, standing, turned_box, head;
  sphere.type = ShapeGeometry::Sphere;
  sphere.radius = 1.3f;
  box.half_extents = {0.4f, 1.1f, 2.3f};
  standing.type = ShapeGeometry::Capsule;
  standing.radius = 0.5f;
  standing.height = 2;
  standing.center = {0, -1, 0};
  turned_box.half_extents = {1.25f, 0.3f, 2.25f};
  turned_box.center = {0.2f, 0.5f, 3};
  turned_box.rotation = btQuaternion(btVector3(0, 1, 0), 0.7f);
  head.type = ShapeGeometry::Sphere;
  head.radius = 0.3f;
  head.center = {0, 0.8f, 0.1f};
  std::vector<std::vector<ShapeGeometry>> kinds = {{sphere}, {box}, {standing}, {turned_box}, {standing, head}};
  for (int axis = 0; axis < 3; ++axis) {
    ShapeGeometry capsule;
    capsule.type = ShapeGeometry::Capsule;
    capsule.radius = 0.45f;
    capsule.height = 1.9f;
    capsule.axis = axis;
    kinds.push_back({capsule});
  }
  std::vector<Proxy*> proxies;
  for (const auto& shapes : kinds)
    for (BodyKind kind : {BodyKind::Static, BodyKind::Kinematic})
      for (bool trigger : {false, true}) {
        Proxy* p = Add(kind, shapes, trigger);
        ASSERT_NE(p, nullptr);
        proxies.push_back(p);
      }
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spot(-30, 30), angle(-3.14f, 3.14f), unit(-1, 1);
  std::uniform_int_distribution<int> what(0, 9);
  int turned_in_place = 0;
  // Switched off and on and not moved since: holding Bullet's bare box until the next step.
  std::vector<bool> bare(proxies.size(), false);
  for (int round = 0; round < 400; ++round) {
    for (size_t i = 0; i < proxies.size(); ++i) {
      Proxy* p = proxies[i];
      btCollisionObject& o = *p->object;
      const btTransform now = o.getWorldTransform();
      const btVector3 far(spot(rng), spot(rng) / 10, spot(rng));
      // Mostly the crowd's small steps (which stay inside the broadphase's leaf), some jumps,
      // turns about the vertical axis where it stands (an enemy facing the player), turns about
      // any axis, and a collider switched off and on again (its entry made anew).
      bare[i] = false;
      switch (what(rng)) {
        case 0:
          world.SetOrigin(p, far);
          break;
        case 1:
        case 2:
          ++turned_in_place;
          world.SetPose(p, btTransform(btQuaternion(btVector3(0, 1, 0), angle(rng)), now.getOrigin()));
          break;
        case 3: {
          const btVector3 axis = btVector3(unit(rng), unit(rng), unit(rng)) + btVector3(0, 0.01f, 0);
          world.SetPose(p, btTransform(btQuaternion(axis.normalized(), angle(rng)), round % 2 ? now.getOrigin() : far));
          break;
        }
        case 4:
          world.SetActive(p, false);
          world.SetActive(p, true);
          // Bullet's entry made anew holds the shape's bare box until the next step or move.
          if (round % 2)
            world.SetPose(p, now);
          else
            bare[i] = true;
          break;
        default:
          world.SetOrigin(p, now.getOrigin() + btVector3(unit(rng), 0, unit(rng)) * 0.06f);
      }
      const btBroadphaseProxy* bp = o.getBroadphaseHandle();
      ASSERT_NE(bp, nullptr);
      if (bare[i]) continue;
      btVector3 lo, hi;
      BulletsBox(o, lo, hi);
      ASSERT_TRUE(SameBits(bp->m_aabbMin, lo) && SameBits(bp->m_aabbMax, hi))
          << "round " << round << " proxy " << i << " shape kind " << i / 4;
    }
    if (round % 7 == 0) {
      world.Step(1.0f / 60);
      bare.assign(bare.size(), false);
    }
  }
  EXPECT_GT(turned_in_place, 1000);
}

}  // namespace
}  // namespace engine::physics_detail
