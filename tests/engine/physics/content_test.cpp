// Colliders and bodies declared in scene files, with the layers file of the content folder.
#include "engine/core/scene_manager.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Boots scenes from the test content folder and looks up their components by object name. Each
// test must boot its scene before calling Find, which searches the objects that exist at that
// moment.
class SceneContent : public PhysicsTest {
 protected:
  RuntimeOptions MakeOptions() override {
    // Starts from the base fixture's options so that only the content folder differs.
    RuntimeOptions options = PhysicsTest::MakeOptions();
    options.content_dir = PROJECT_TEST_DATA_DIR "/content";
    return options;
  }
  // The type narrows the search before the name does, so "Player" can yield its controller in one
  // call and its joint in another. The first match wins, and no match gives an empty Ref.
  template <class T>
  Ref<T> Find(const std::string& name) {
    for (const Ref<T>& c : Object::FindObjectsOfType<T>())
      if (c->name() == name) return c;
    return {};
  }
};

TEST_F(SceneContent, SceneFilesDeclareCollidersBodiesAndControllers) {
  runtime().Boot("drop");
  EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 6);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);  // the content folder's own file, not the default
  Ref<BoxCollider> crate = Find<BoxCollider>("Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->center(), (Vector3{0, 0.5f, 0}));
  Ref<Rigidbody> body = crate->attached_rigidbody();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->mass(), 2.0f);
  Ref<CapsuleCollider> zone = Find<CapsuleCollider>("Zone");
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zone->is_trigger());
  EXPECT_EQ(zone->direction(), 2);
  Ref<CharacterController> cc = Find<CharacterController>("Player");
  ASSERT_TRUE(cc);
  EXPECT_EQ(cc->step_offset_, 0.4f);
  EXPECT_EQ(cc->slope_limit_, 50.0f);
  EXPECT_FALSE(Find<Joint>("Player")->auto_configure_connected_anchor());

  // 120 steps of 0.02 s are 2.4 s, time for the crate to settle and the ghost to drop well past
  // the floor.
  Step(120, 0.02f);
  EXPECT_NEAR(crate->transform()->position().y, 0.0f, 0.03f);  // its box sits 0.5 above its origin
  Ref<SphereCollider> ghost = Find<SphereCollider>("Ghost");
  EXPECT_LT(ghost->transform()->position().y, -5.0f);  // Ghost ignores Solid: it fell through the floor
  RaycastHit hit;
  // The expected hit is the zone, asserted above to be a trigger, so a default raycast has to
  // report triggers.
  ASSERT_TRUE(Physics::Raycast({-3, 5, 1.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, Ref<Collider>(zone));
  cc->Move({0, -2, 0});
  EXPECT_TRUE(cc->is_grounded());
}

TEST_F(SceneContent, InstantiatedCopiesGetTheirOwnBodies) {
  runtime().Boot("drop");
  Ref<BoxCollider> crate = Find<BoxCollider>("Crate");
  Ref<BoxCollider> copy = Object::Instantiate(crate, Vector3{5, 3, 5}, Quaternion::identity());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->center(), crate->center());
  // This also fails if neither has a body, since two empty Refs would compare equal.
  EXPECT_NE(copy->attached_rigidbody(), crate->attached_rigidbody());
  Step(120, 0.02f);
  // From a start at y 3, reaching 0 shows that the copy's own body is simulated.
  EXPECT_NEAR(copy->transform()->position().y, 0.0f, 0.03f);
  EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.05f);
}

}  // namespace
}  // namespace engine::physics_test
