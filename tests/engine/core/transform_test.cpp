#include <gtest/gtest.h>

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
  ExpectNear(parent->TransformPoint({1, 0, 0}), {1, 2, 1});
  ExpectNear(parent->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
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
  a->SetParent(parent);  // world_position_stays
  ExpectNear(a->position(), {12, 0, 0});
  ExpectNear(a->local_position(), {1, 0, 0});
  ExpectNear(a->local_scale(), {0.5f, 1, 1});
  auto b = MakeObject("b")->transform();
  b->set_position({1, 0, 0});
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
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), a);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(2), a);
  EXPECT_FALSE(root->GetChild(3));
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
  auto root = MakeObject("root")->transform();
  auto child = MakeObject("child", root)->transform();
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
  t->set_rotation(Quaternion::identity());
  t->Rotate({0, 0, 90}, Space::World);
  ExpectNear(t->up(), {-1, 0, 0});
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 2});
  ExpectNear(t->position(), {2, 0, 0});
  t->Translate({0, 0, 2}, Space::World);
  ExpectNear(t->position(), {2, 0, 2});
  t->LookAt(Vector3{2, 0, 10});
  ExpectNear(t->forward(), {0, 0, 1});
  t->LookAt(t->position());  // no direction: rotation unchanged
  ExpectNear(t->forward(), {0, 0, 1});
  t->set_forward({-1, 0, 0});
  ExpectNear(t->euler_angles(), {0, 270, 0});
  t->set_up({0, 0, 1});
  ExpectNear(t->up(), {0, 0, 1});
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360) {
  auto t = MakeObject("t")->transform();
  t->set_local_euler_angles({-30, -45, 0});
  ExpectNear(t->local_euler_angles(), {330, 315, 0}, 1e-3f);
}

}  // namespace
}  // namespace engine
