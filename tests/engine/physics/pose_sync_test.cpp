// Queries see exactly the poses that transforms have, however the change came: moves of the
// object or of a parent, re-parenting, and moves made while the collider was switched off.
#include "engine/ui/rect_transform.h"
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

// A carrier with nothing of its own carries an enemy (a box) and its head (a sphere), as the crowd
// moves them: what the carrier holds below it is taken from a list kept between its moves, which
// each edit below the carrier must bring up to date before the next move.
struct CarriedEdit {
  const char* label;
  void (*edit)(Transform& carrier, Transform& enemy, Transform& head);
  // After the carrier's last move by (10, 0, 0): the names that a probe finds at each point.
  std::vector<std::pair<Vector3, std::string>> expected;
};

void PrintTo(const CarriedEdit& c, std::ostream* os) { *os << c.label; }

class CarriedBranch : public PhysicsTest, public ::testing::WithParamInterface<CarriedEdit> {};

TEST_P(CarriedBranch, FollowsTheCarrierAfterTheEdit) {
  // Still colliders far away, so that a sync looks at what the moved carrier holds rather than at
  // every collider.
  for (int i = 0; i < 20; ++i) Box("Still", {static_cast<float>(i) * 3, 0, -100}, {1, 1, 1});
  auto carrier = MakeObject("Carrier");
  auto enemy = MakeObject("Enemy", carrier->transform());
  enemy->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  Ref<SphereCollider> foot = enemy->AddComponent<SphereCollider>();  // out of the probes' way
  foot->set_radius(0.3f);
  foot->set_center({0, -2, 0});
  enemy->AddComponent<Rigidbody>()->set_is_kinematic(true);
  auto head = MakeObject("Head", enemy->transform());
  head->transform()->set_local_position({0, 2, 0});
  head->AddComponent<SphereCollider>()->set_radius(0.3f);
  for (float x : {10.0f, 20.0f}) {
    carrier->transform()->set_position({x, 0, 0});
    ASSERT_EQ(NamesAt({x, 0, 0}), "Enemy");
    ASSERT_EQ(NamesAt({x, 2, 0}), "Head");
  }
  GetParam().edit(*carrier->transform(), *enemy->transform(), *head->transform());
  Step();
  carrier->transform()->set_position({30, 0, 0});
  for (const auto& [at, names] : GetParam().expected) EXPECT_EQ(NamesAt(at), names) << at.x << "," << at.y << "," << at.z;
  FixedSteps(1);
  for (const auto& [at, names] : GetParam().expected) EXPECT_EQ(NamesAt(at), names) << "after a step at " << at.x << "," << at.y;
}

Ref<GameObject> ObjectOf(Transform& t) { return t.game_object(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedBranch,
    ::testing::Values(
        CarriedEdit{"ColliderAddedBelow",
                    [](Transform&, Transform&, Transform& head) {
                      Ref<GameObject> late = GameObject::Create("Late");
                      late->transform()->SetParent(Ref<Transform>(&head), false);
                      late->transform()->set_local_position({0, 1, 0});
                      late->AddComponent<SphereCollider>()->set_radius(0.3f);
                    },
                    {{{30, 0, 0}, "Enemy"}, {{30, 2, 0}, "Head"}, {{30, 3, 0}, "Late"}}},
        CarriedEdit{"SecondColliderOnTheHead",
                    [](Transform&, Transform&, Transform& head) {
                      auto extra = ObjectOf(head)->AddComponent<BoxCollider>();
                      extra->set_size({0.2f, 0.2f, 0.2f});
                      extra->set_center({0, 0, 1});
                    },
                    {{{30, 2, 0}, "Head"}, {{30, 2, 1}, "Head"}, {{20, 2, 1}, ""}}},
        CarriedEdit{"ColliderRemoved",
                    [](Transform&, Transform&, Transform& head) { Object::Destroy(ObjectOf(head)->GetComponent<SphereCollider>()); },
                    {{{30, 0, 0}, "Enemy"}, {{30, 2, 0}, ""}, {{20, 2, 0}, ""}}},
        CarriedEdit{"EnemyDestroyed", [](Transform&, Transform& enemy, Transform&) { Object::Destroy(ObjectOf(enemy)); },
                    {{{30, 0, 0}, ""}, {{30, 2, 0}, ""}, {{20, 0, 0}, ""}, {{20, 2, 0}, ""}}},
        CarriedEdit{"HeadTakenAway",
                    [](Transform&, Transform&, Transform& head) { head.SetParent(Ref<Transform>{}, true); },
                    {{{30, 0, 0}, "Enemy"}, {{30, 2, 0}, ""}, {{20, 2, 0}, "Head"}}},
        CarriedEdit{"StrayBranchTakenOn",
                    [](Transform& carrier, Transform&, Transform&) {
                      Ref<GameObject> stray = GameObject::Create("Stray");
                      Ref<GameObject> tip = GameObject::Create("Tip");
                      tip->transform()->SetParent(stray->transform(), false);
                      tip->transform()->set_local_position({0, 0, 5});
                      tip->AddComponent<SphereCollider>()->set_radius(0.3f);
                      stray->transform()->set_position({20, 5, 0});
                      stray->transform()->SetParent(Ref<Transform>(&carrier), true);
                    },
                    {{{30, 0, 0}, "Enemy"}, {{30, 2, 0}, "Head"}, {{30, 5, 5}, "Tip"}, {{20, 5, 5}, ""}}},
        CarriedEdit{"EnemyMovedToAnotherCarrier",
                    [](Transform&, Transform& enemy, Transform&) {
                      Ref<GameObject> other = GameObject::Create("Other");
                      other->transform()->set_position({0, 0, 40});
                      enemy.SetParent(other->transform(), false);
                    },
                    {{{30, 0, 0}, ""}, {{0, 0, 40}, "Enemy"}, {{0, 2, 40}, "Head"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// One carrier's list of what lies below is found again after each collider added to it or
// removed from it; the lists' shared storage starts over now and then, and every carrier keeps
// its own slots throughout, the ones whose lists were kept from before as well.
TEST_F(PhysicsTest, CarriersKeepTheirSlotsAsTheirListsAreFoundAgain) {
  for (int i = 0; i < 20; ++i) Box("Still", {static_cast<float>(i) * 3, 0, -100}, {1, 1, 1});
  std::vector<Ref<GameObject>> carriers, enemies;
  for (int i = 0; i < 4; ++i) {
    carriers.push_back(MakeObject("Carrier"));
    enemies.push_back(MakeObject("Enemy" + std::to_string(i), carriers.back()->transform()));
    for (int part = 0; part < 5; ++part) {
      Ref<SphereCollider> s = enemies.back()->AddComponent<SphereCollider>();
      s->set_radius(0.3f);
      s->set_center({0, static_cast<float>(part) * 2, 0});
    }
    enemies.back()->AddComponent<Rigidbody>()->set_is_kinematic(true);
  }
  for (int round = 0; round < 1500; ++round) {
    Ref<SphereCollider> extra = enemies[0]->AddComponent<SphereCollider>();
    extra->set_radius(0.3f);
    extra->set_center({0, 10, 0});
    for (size_t i = 0; i < carriers.size(); ++i)
      carriers[i]->transform()->set_position({static_cast<float>(i) * 10, 0, static_cast<float>(round % 50)});
    for (size_t i = 0; i < carriers.size(); ++i)
      ASSERT_EQ(NamesAt(carriers[i]->transform()->position() + Vector3{0, 8, 0}), "Enemy" + std::to_string(i)) << round;
    ASSERT_EQ(NamesAt(carriers[0]->transform()->position() + Vector3{0, 10, 0}), "Enemy0") << round;
    Object::Destroy(extra);
    Step();
  }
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

// An object's transform replaced by a UI one: its collider and body move over to the new one,
// follow its parent's moves, and leave nothing counted on the parent once gone.
TEST_F(PhysicsTest, ReplacedTransformKeepsWhatItCarried) {
  auto parent = MakeObject("Parent");
  Ref<BoxCollider> box = Box("Box", {0, 0, 0}, {1, 1, 1});
  Ref<GameObject> go = box->game_object();
  go->transform()->SetParent(parent->transform(), false);
  go->AddComponent<Rigidbody>()->set_is_kinematic(true);
  Step();
  go->AddComponent<RectTransform>();
  parent->transform()->set_position({0, 0, 10});
  EXPECT_EQ(NamesAt({0, 0, 10}), "Box");
  Step();
  parent->transform()->set_position({0, 0, 20});
  EXPECT_EQ(NamesAt({0, 0, 20}), "Box");
  Object::Destroy(go);
  Step();
  EXPECT_EQ(NamesAt({0, 0, 20}), "");
  EXPECT_EQ(parent->transform()->watched_below(), 0u);
}

}  // namespace
}  // namespace engine::physics_test
