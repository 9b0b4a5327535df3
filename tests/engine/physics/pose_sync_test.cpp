// Queries see exactly the poses that transforms have, however the change came: moves of the
// object or of a parent, re-parenting, and moves made while the collider was switched off.
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Names of the colliders that a small probe at p touches.
std::string NamesAt(Vector3 p) {
  std::string out;
  for (const Ref<Collider>& c : Physics::OverlapSphere(p, 0.1f)) out += (out.empty() ? "" : ",") + c->name();
  return out;
}

TEST_F(PhysicsTest, ReparentedColliderFollowsItsNewParentOnly) {
  auto a = MakeObject("A");
  auto b = MakeObject("B");
  b->transform()->set_position({0, 0, 50});
  Ref<BoxCollider> box = Box("Box", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetParent(a->transform(), false);
  EXPECT_EQ(NamesAt({0, 0, 0}), "Box");
  // The old parent moves in the same frame as the re-parenting, before and after it.
  a->transform()->set_position({10, 0, 0});
  box->transform()->SetParent(b->transform(), false);
  a->transform()->set_position({20, 0, 0});
  EXPECT_EQ(NamesAt({0, 0, 50}), "Box");
  EXPECT_EQ(NamesAt({10, 0, 0}), "");
  EXPECT_EQ(NamesAt({20, 0, 0}), "");
  b->transform()->set_position({0, 5, 50});
  EXPECT_EQ(NamesAt({0, 5, 50}), "Box");
  // A parent moved above the re-parented branch carries it too.
  auto root = MakeObject("Root");
  b->transform()->SetParent(root->transform(), true);
  root->transform()->set_position({0, 0, 7});
  EXPECT_EQ(NamesAt({0, 5, 57}), "Box");
}

// Several colliders on one object, some removed again in between: each moves with the object.
TEST_F(PhysicsTest, EveryColliderOfAnObjectFollowsItsMoves) {
  auto go = MakeObject("Holder");
  std::vector<Ref<SphereCollider>> spheres;
  for (int i = 0; i < 4; ++i) {
    Ref<SphereCollider> s = go->AddComponent<SphereCollider>();
    s->set_radius(0.3f);
    s->set_center({static_cast<float>(i) * 2, 0, 0});
    spheres.push_back(s);
  }
  auto count_at = [](Vector3 origin) {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += static_cast<int>(Physics::OverlapSphere(origin + Vector3{i * 2.0f, 0, 0}, 0.1f).size());
    return n;
  };
  // Each move comes after the colliders were last set up, so only what the moved transform
  // carries is looked at.
  EXPECT_EQ(count_at({0, 0, 0}), 4);
  go->transform()->set_position({0, 0, 10});
  EXPECT_EQ(count_at({0, 0, 10}), 4);
  Object::Destroy(spheres[1]);
  Step();
  EXPECT_EQ(count_at({0, 0, 10}), 3);
  go->transform()->set_position({0, 0, 20});
  EXPECT_EQ(count_at({0, 0, 20}), 3);
  EXPECT_EQ(count_at({0, 0, 10}), 0);
  Object::Destroy(spheres[0]);
  Object::Destroy(spheres[3]);
  Step();
  EXPECT_EQ(count_at({0, 0, 20}), 1);
  go->transform()->set_position({0, 0, 30});
  EXPECT_EQ(count_at({0, 0, 30}), 1);
  EXPECT_EQ(Physics::OverlapSphere({4, 0, 30}, 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, ChildOfAStaticColliderMovesAloneOrWithIt) {
  Ref<BoxCollider> parent = Box("Parent", {0, 0, 0}, {1, 1, 1});
  Ref<BoxCollider> child = Box("Child", {0, 0, 3}, {1, 1, 1});
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_EQ(NamesAt({0, 0, 3}), "Child");
  child->transform()->set_local_position({0, 0, 6});
  EXPECT_EQ(NamesAt({0, 0, 0}), "Parent");
  EXPECT_EQ(NamesAt({0, 0, 6}), "Child");
  parent->transform()->set_position({0, 10, 0});
  EXPECT_EQ(NamesAt({0, 10, 0}), "Parent");
  EXPECT_EQ(NamesAt({0, 10, 6}), "Child");
  EXPECT_EQ(NamesAt({0, 0, 6}), "");
}

TEST_F(PhysicsTest, ColliderAddedBelowAParentThatMovedBefore) {
  auto root = MakeObject("Root");
  auto mid = MakeObject("Mid", root->transform());
  root->transform()->set_position({0, 0, 4});  // nothing of the physics below it yet
  auto go = MakeObject("Late", mid->transform());
  go->AddComponent<SphereCollider>()->set_radius(0.5f);
  EXPECT_EQ(NamesAt({0, 0, 4}), "Late");
  root->transform()->set_position({0, 0, 9});
  EXPECT_EQ(NamesAt({0, 0, 9}), "Late");
  // Taken away again, the branch no longer carries it.
  go->transform()->SetParent(Ref<Transform>{}, true);
  root->transform()->set_position({0, 0, 30});
  EXPECT_EQ(NamesAt({0, 0, 9}), "Late");
}

struct OffCase {
  const char* label;
  bool by_object;  // SetActive on the object, else the collider's enabled switch
  bool move_parent;
  bool same_frame;  // switched back on before any query saw it off
};

class MovedWhileOff : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(MovedWhileOff, ComesBackWhereItsTransformIs) {
  const OffCase& c = GetParam();
  auto holder = MakeObject("Holder");
  Ref<SphereCollider> s = Sphere("S", {0, 0, 0}, 0.5f);
  s->transform()->SetParent(holder->transform(), true);
  Ref<BoxCollider> other = Box("Other", {0, 0, -20}, {1, 1, 1});
  EXPECT_EQ(NamesAt({0, 0, 0}), "S");
  auto set_on = [&](bool on) {
    if (c.by_object)
      s->game_object()->SetActive(on);
    else
      s->set_enabled(on);
  };
  set_on(false);
  if (!c.same_frame) {
    EXPECT_EQ(NamesAt({0, 0, 0}), "");
  }
  (c.move_parent ? holder->transform() : s->transform())->set_position({0, 0, 8});
  if (!c.same_frame) {
    other->transform()->set_position({0, 0, -30});  // a query syncs other moves while S is off
    EXPECT_EQ(NamesAt({0, 0, 8}), "");
  }
  set_on(true);
  EXPECT_EQ(NamesAt({0, 0, 8}), "S");
  EXPECT_EQ(NamesAt({0, 0, 0}), "");
  // And the fixed step sees the same world.
  FixedSteps(1);
  EXPECT_EQ(NamesAt({0, 0, 8}), "S");
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedWhileOff,
                         ::testing::Values(OffCase{"ObjectSelf", true, false, false}, OffCase{"ObjectParent", true, true, false},
                                           OffCase{"EnabledSelf", false, false, false},
                                           OffCase{"EnabledParent", false, true, false},
                                           OffCase{"ObjectSameFrame", true, false, true},
                                           OffCase{"EnabledSameFrame", false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, PartOfADynamicBodySwitchedOffAndOn) {
  auto body_go = MakeObject("Body");
  body_go->transform()->set_position({0, 0, 0});
  Ref<Rigidbody> body = body_go->AddComponent<Rigidbody>();
  body->set_use_gravity(false);
  Ref<BoxCollider> left = Box("Left", {-2, 0, 0}, {1, 1, 1});
  Ref<BoxCollider> right = Box("Right", {2, 0, 0}, {1, 1, 1});
  left->transform()->SetParent(body_go->transform(), true);
  right->transform()->SetParent(body_go->transform(), true);
  EXPECT_EQ(NamesAt({-2, 0, 0}), "Left");
  left->set_enabled(false);
  EXPECT_EQ(NamesAt({-2, 0, 0}), "");
  EXPECT_EQ(NamesAt({2, 0, 0}), "Right");
  left->set_enabled(true);
  EXPECT_EQ(NamesAt({-2, 0, 0}), "Left");
}

TEST_F(PhysicsTest, MovedThenDestroyedInOneFrame) {
  Ref<BoxCollider> gone = Box("Gone", {0, 0, 0}, {1, 1, 1});
  Ref<BoxCollider> stays = Box("Stays", {0, 0, 5}, {1, 1, 1});
  EXPECT_EQ(NamesAt({0, 0, 0}), "Gone");
  gone->transform()->set_position({3, 0, 0});
  stays->transform()->set_position({6, 0, 0});
  Object::Destroy(gone->game_object());
  Step();
  EXPECT_EQ(NamesAt({3, 0, 0}), "");
  EXPECT_EQ(NamesAt({6, 0, 0}), "Stays");
}

}  // namespace
}  // namespace engine::physics_test
