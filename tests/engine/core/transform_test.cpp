/*
 * Checks how local position, rotation and scale combine into world values, how world writes are
 * turned back into local ones, and how parents and siblings are rearranged. Small hierarchies are
 * built with MakeObject, changed through one transform and read through another, often a
 * descendant. Hand-computed results are compared with ExpectNear. The tests of kept world values
 * and of WorldToLocal compare bytes, and ChangedUpChain serves there as the mark that shows
 * whether a transform or one above it was changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/core.h"
#include "engine/testing/runtime_test.h"
#include "tests/support/expect.h"

namespace engine {
namespace {

class TransformTest : public testing::RuntimeTest {};

using testing_support::ExpectNear;

TEST_F(TransformTest, WorldValuesComposeThroughTheHierarchy) {
  auto parent = MakeObject("parent")->transform();
  parent->set_position({1, 2, 3});
  parent->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->set_local_scale({2, 2, 2});
  auto child = MakeObject("child", parent)->transform();
  child->set_local_position({0, 0, 1});
  // Local +z of the parent is world +x after a 90 degree yaw; scale 2 doubles the offset.
  ExpectNear(child->position(), {3, 2, 3});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->right(), {0, 0, -1});
  ExpectNear(child->lossy_scale(), {2, 2, 2});
  // The point is scaled to (2, 0, 0), the yaw turns +x to world -z, and the parent's position is
  // added: (1, 2, 3) + (0, 0, -2) = (1, 2, 1).
  ExpectNear(parent->TransformPoint({1, 0, 0}), {1, 2, 1});
  // The same steps undone in reverse: less the position gives (2, 0, 0), turned back (0, 0, 2),
  // divided by the scale (0, 0, 1).
  ExpectNear(parent->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  // A direction is turned but neither moved nor scaled, so its length stays 1 under a parent of
  // scale 2.
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  // A world write is stored as a local one. The offset from the parent is (0, 0, 2), which is -x
  // in the parent's turned space, and scale 2 halves it to (-1, 0, 0). The rotation is not
  // touched.
  child->set_position({1, 2, 5});
  ExpectNear(child->local_position(), {-1, 0, 0});
  ExpectNear(child->euler_angles(), {0, 90, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
  auto parent = MakeObject("parent")->transform();
  parent->set_position({10, 0, 0});
  parent->set_local_scale({2, 1, 1});
  auto a = MakeObject("a")->transform();
  a->set_position({12, 0, 0});
  // Keeping the world pose means solving for the local one: 12 = 10 + 2 * 1 gives local x 1, and a
  // local scale of 0.5 cancels the parent's 2.
  a->SetParent(parent);  // world_position_stays
  ExpectNear(a->position(), {12, 0, 0});
  ExpectNear(a->local_position(), {1, 0, 0});
  ExpectNear(a->local_scale(), {0.5f, 1, 1});
  auto b = MakeObject("b")->transform();
  b->set_position({1, 0, 0});
  // With false the local values stay and the world pose moves instead: x goes from 1 to 10 + 2 * 1
  // = 12.
  b->SetParent(parent, false);
  ExpectNear(b->local_position(), {1, 0, 0});
  ExpectNear(b->position(), {12, 0, 0});
  ASSERT_EQ(parent->child_count(), 2);
  EXPECT_EQ(parent->GetChild(0), a);
  EXPECT_EQ(parent->GetChild(1), b);
  EXPECT_EQ(b->parent(), parent);
}

TEST_F(TransformTest, SiblingOrderAndBadIndex) {
  auto root = MakeObject("root")->transform();
  auto a = MakeObject("a", root)->transform();
  auto b = MakeObject("b", root)->transform();
  auto c = MakeObject("c", root)->transform();
  // The order goes from a, b, c to c, a, b here, and to c, b, a once a is made last.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), a);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(2), a);
  // Index 3 is one past the last of three children. It yields an empty handle and one logged
  // error, not a crash.
  EXPECT_FALSE(root->GetChild(3));
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
  auto root = MakeObject("root")->transform();
  auto child = MakeObject("child", root)->transform();
  // Accepting this would close a loop of parents, and a walk up the chain would never reach a
  // root. The call is refused with one error and both links stay as they were.
  root->SetParent(child);
  EXPECT_FALSE(root->parent());
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
  auto t = MakeObject("t")->transform();
  t->Rotate({0, 90, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  t->Rotate({1, 0, 0}, 90);  // about the local x axis: forward tips down
  ExpectNear(t->forward(), {0, -1, 0});
  // Clears the two turns above, so that the world-space turn is measured from a known start.
  t->set_rotation(Quaternion::identity());
  t->Rotate({0, 0, 90}, Space::World);
  ExpectNear(t->up(), {-1, 0, 0});
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  // Without a space given, the move is along the transform's own axes: its +z faces world +x, so x
  // grows by 2. The world-space move after it adds to z.
  t->Translate({0, 0, 2});
  ExpectNear(t->position(), {2, 0, 0});
  t->Translate({0, 0, 2}, Space::World);
  ExpectNear(t->position(), {2, 0, 2});
  t->LookAt(Vector3{2, 0, 10});
  ExpectNear(t->forward(), {0, 0, 1});
  t->LookAt(t->position());  // no direction: rotation unchanged
  ExpectNear(t->forward(), {0, 0, 1});
  // Facing -x is a yaw of 270, read in the range from 0 up to 360 and not as -90.
  t->set_forward({-1, 0, 0});
  ExpectNear(t->euler_angles(), {0, 270, 0});
  t->set_up({0, 0, 1});
  ExpectNear(t->up(), {0, 0, 1});
}

// World values are kept between reads: each change anywhere up the chain, whatever call makes it,
// shows in the next read of a grandchild read just before.
TEST_F(TransformTest, AWorldPoseReadAgainFollowsEveryChangeAboveIt) {
  // One way to disturb the chain above the leaf. The leaf itself is not handed over, so each
  // change has to reach it through its ancestors.
  struct Change {
    const char* label;
    void (*apply)(Transform& root, Transform& mid, Transform& other);
  };
  const Change changes[] = {
      {"root moved", [](Transform& r, Transform&, Transform&) { r.set_position({4, 0, -2}); }},
      {"root turned", [](Transform& r, Transform&, Transform&) { r.set_rotation(Quaternion::Euler(0, 30, 0)); }},
      {"root scaled", [](Transform& r, Transform&, Transform&) { r.set_local_scale({3, 1, 2}); }},
      {"mid moved locally", [](Transform&, Transform& m, Transform&) { m.set_local_position({0, 5, 0}); }},
      {"mid rotated", [](Transform&, Transform& m, Transform&) { m.Rotate({0, 0, 45}); }},
      {"mid turned by angles", [](Transform&, Transform& m, Transform&) { m.set_local_euler_angles({10, 0, 0}); }},
      {"mid translated", [](Transform&, Transform& m, Transform&) { m.Translate({1, 1, 1}); }},
      {"mid looks away", [](Transform&, Transform& m, Transform&) { m.LookAt(Vector3{-9, 0, 3}); }},
      {"mid reparented keeping its local pose", [](Transform&, Transform& m, Transform& o) { m.SetParent(Ref<Transform>(&o), false); }},
      {"mid to the roots", [](Transform&, Transform& m, Transform&) { m.SetParent(Ref<Transform>(), false); }},
  };
  // The hierarchy is built anew for each change, so no change starts from what an earlier one
  // left.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.label);
    auto root = MakeObject("root")->transform();
    root->set_position({1, 2, 3});
    root->set_rotation(Quaternion::Euler(0, 90, 0));
    auto other = MakeObject("other")->transform();
    other->set_position({-5, 0, 0});
    other->set_rotation(Quaternion::Euler(90, 0, 0));
    auto mid = MakeObject("mid", root)->transform();
    mid->set_local_position({0, 0, 2});
    auto leaf = MakeObject("leaf", mid)->transform();
    leaf->set_local_position({1, 0, 0});
    leaf->set_local_rotation(Quaternion::Euler(0, 0, 20));
    // These reads must come before the change: they are what fills the kept world values, and a
    // stale one could not show up without them.
    const Vector3 before = leaf->position();
    const Quaternion turned_before = leaf->rotation();
    c.apply(*root, *mid, *other);
    // Both read together first (the physics' way), then each alone: the very same values.
    Vector3 together;
    Quaternion turned_together;
    // The pose is asked for with the chain's present mark, so ChangedUpChain has to be called
    // after the change and not before it.
    leaf->WorldPose(leaf->ChangedUpChain(), together, turned_together);
    const Vector3 alone = leaf->position();
    const Quaternion turned_alone = leaf->rotation();
    // Bytes are compared because reading the pose together or in parts must not differ even by
    // rounding.
    EXPECT_EQ(std::memcmp(&together, &alone, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&turned_together, &turned_alone, sizeof(Quaternion)), 0);
    // What the chain gives now, worked out from the local values alone.
    Vector3 expected = leaf->local_position();
    Quaternion expected_rotation = leaf->local_rotation();
    // Climbs from the leaf's parent to the root, at each level scaling first, then turning, then
    // adding the position; another order gives another point. For "mid moved locally", (1, 0, 0)
    // becomes (1, 5, 0) under mid, and root's yaw turns that to (0, 5, -1) and moves it to (1, 7,
    // 2). The parent's rotation goes on the left of the product.
    for (Transform* t = leaf->parent().get(); t != nullptr; t = t->parent().get()) {
      const Vector3 s = t->local_scale();
      expected = t->local_position() + t->local_rotation() * Vector3{s.x * expected.x, s.y * expected.y, s.z * expected.z};
      expected_rotation = t->local_rotation() * expected_rotation;
    }
    ExpectNear(leaf->position(), expected);
    ExpectNear(leaf->forward(), expected_rotation * Vector3::forward());
    ExpectNear(leaf->up(), expected_rotation * Vector3::up());
    // Guards the table itself: a change that left the leaf as it was would let stale values pass
    // the checks above. Distance and angle are added so that a move or a turn alone is enough.
    EXPECT_GT(Vector3::Distance(leaf->position(), before) + Quaternion::Angle(leaf->rotation(), turned_before), 1e-3f);
  }
}

// A local position or scale set to the very bits it holds marks no change (a world pose kept below
// stays kept, and the physics has nothing to look at again); a signed zero or a NaN is a change,
// while a NaN set again as it is held is none.
TEST_F(TransformTest, LocalWritesOfWhatIsHeldMarkNoChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Write {
    const char* label;
    Vector3 held;  // the local position; the scale is (1, 1, 1)
    // A std::function, since the lambdas that capture nan cannot become plain function pointers
    // like those of the test above.
    std::function<void(Transform&)> write;
    bool changes;
  };
  const Write writes[] = {
      {"position as held", {0, 1, 2}, [](Transform& t) { t.set_local_position({0, 1, 2}); }, false},
      {"position of another value", {0, 1, 2}, [](Transform& t) { t.set_local_position({0, 1, 3}); }, true},
      {"position with a signed zero", {0, 1, 2}, [](Transform& t) { t.set_local_position({-0.0f, 1, 2}); }, true},
      {"position with a NaN", {0, 1, 2}, [=](Transform& t) { t.set_local_position({0, nan, 2}); }, true},
      {"position with the NaN it holds", {0, nan, 2}, [=](Transform& t) { t.set_local_position({0, nan, 2}); }, false},
      {"scale as held", {0, 1, 2}, [](Transform& t) { t.set_local_scale({1, 1, 1}); }, false},
      {"scale of another value", {0, 1, 2}, [](Transform& t) { t.set_local_scale({1, 2, 1}); }, true},
      {"scale with a NaN", {0, 1, 2}, [=](Transform& t) { t.set_local_scale({nan, 1, 1}); }, true},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.label);
    auto root = MakeObject("root")->transform();
    auto t = MakeObject("t", root)->transform();
    t->set_local_position(w.held);
    auto leaf = MakeObject("leaf", t)->transform();
    leaf->set_local_position({1, 0, 0});
    const Vector3 before = leaf->position();
    // The mark is taken after all the setting up, so the write under test is the one thing that
    // can alter it. It is compared for inequality, with no assumption about which way it moves.
    const uint64_t at = leaf->ChangedUpChain();
    w.write(*t);
    EXPECT_EQ(leaf->ChangedUpChain() != at, w.changes);
    const Vector3 after = leaf->position();
    // When a NaN is held, the leaf's world position contains one too. Comparing with == would then
    // fail even on identical bits.
    if (!w.changes) {
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
  }
}

// A parent's space read once places its children exactly where set_position alone places them,
// bit for bit (a collapsed axis and a negative zero included); another parent, and a chain too deep
// to be read, are walked as before.
TEST_F(TransformTest, AParentSpaceReadOncePlacesChildrenAsTheWalkDoes) {
  auto top = MakeObject("top")->transform();
  top->set_position({3.7f, -1.25f, 0.3f});
  top->set_rotation(Quaternion::Euler(13, 71, -29));
  top->set_local_scale({1.5f, 0.75f, 2.25f});
  auto middle = MakeObject("middle", top)->transform();
  middle->set_local_position({-0.0f, 2.5f, -4.1f});
  middle->set_local_rotation(Quaternion::Euler(-48, 5, 160));
  // The zero flattens the y axis, so this scale has no inverse. The test asks that both ways of
  // placing a child treat it alike.
  middle->set_local_scale({0.3f, 0, 1.1f});
  auto parent = MakeObject("parent", middle)->transform();
  parent->set_local_position({0.7f, 0.1f, -0.2f});
  parent->set_local_rotation(Quaternion::Euler(90, 0, 33));
  // Two siblings under one parent are placed by the two routes, so their local positions can be
  // compared directly.
  auto read = MakeObject("read", parent)->transform();
  auto walked = MakeObject("walked", parent)->transform();
  WorldToLocal space;
  ASSERT_TRUE(space.Read(*parent));
  const Vector3 points[] = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {1e-3f, -7.5f, 1234.5f}, {-61.2f, 0.01f, 9.9f}};
  for (const Vector3 p : points) {
    read->set_position(p, space);
    walked->set_position(p);
    const Vector3 a = read->local_position(), b = walked->local_position();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << p.x << " " << p.y << " " << p.z;
  }
  // The space was read from parent, but this object hangs under top. Its position must still come
  // out right, so a space that does not belong to the object's parent must not be applied.
  auto elsewhere = MakeObject("elsewhere", top)->transform();
  elsewhere->set_position({1, 2, 3}, space);
  ExpectNear(elsewhere->position(), {1, 2, 3});
  Ref<Transform> deep = MakeObject("level")->transform();
  // With the first level this makes a chain of ten, which Read turns down. The nine steps of 1 put
  // deep at x 9, so the leaf placed below must end with a local x of -5.
  for (int i = 0; i < 9; ++i) {
    deep = MakeObject("level", deep)->transform();
    deep->set_local_position({1, 0, 0});
  }
  EXPECT_FALSE(space.Read(*deep));
  auto leaf = MakeObject("leaf", deep)->transform();
  leaf->set_position({4, 5, 6}, space);
  ExpectNear(leaf->position(), {4, 5, 6});
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360) {
  auto t = MakeObject("t")->transform();
  // Negative angles come back a full turn higher: -30 as 330 and -45 as 315. They pass through a
  // quaternion, hence the wider tolerance.
  t->set_local_euler_angles({-30, -45, 0});
  ExpectNear(t->local_euler_angles(), {330, 315, 0}, 1e-3f);
}

}  // namespace
}  // namespace engine
