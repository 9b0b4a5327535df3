// Trigger and collision messages from the per-step pair diff, bodies and force modes.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

class TriggerScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->game_object()->AddComponent<ContactRecorder>();
    Ref<GameObject> go = MakeObject("Mover");
    go->transform()->set_position({-5, 0, 0});
    go->AddComponent<SphereCollider>()->set_radius(0.5f);
    body = go->AddComponent<Rigidbody>();
    body->set_is_kinematic(true);
    go->AddComponent<ContactRecorder>();
    mover = go;
  }
  void MoveTo(Vector3 p) { mover->transform()->set_position(p); }
  // Messages the zone heard in the next fixed step.
  std::vector<std::string> StepLog() {
    ContactRecorder::log().clear();
    FixedSteps(1);
    return Log();
  }

  Ref<BoxCollider> zone;
  Ref<Rigidbody> body;
  Ref<GameObject> mover;
};

TEST_F(TriggerScene, EnterStayExitAcrossSteps) {
  EXPECT_TRUE(StepLog().empty());
  MoveTo({0, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
  MoveTo({0.8f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
  MoveTo({5, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"}));
  EXPECT_TRUE(StepLog().empty());
}

// Creeping by less than the broadphase's box margin per step: the pair is reported on the very step
// the sphere reaches the zone, not a step late (the gap is 0.03 one step before, -0.015 at it), and
// left on the very step it is out (overlap 0.015 one step before, gap 0.03 at it), not when the
// broadphase lets the pair go.
TEST_F(TriggerScene, SmallMovesEnterAndExitOnTheStepTheyTouch) {
  std::vector<int> enters, exits;
  for (int k = 0; k <= 100; ++k) {
    MoveTo({-1.71f + 0.045f * static_cast<float>(k), 0, 0});
    for (const std::string& line : StepLog()) {
      if (line == "Zone.TriggerEnter(Mover)") enters.push_back(k);
      if (line == "Zone.TriggerExit(Mover)") exits.push_back(k);
    }
  }
  // The sphere's right side at -1.21 + 0.045 k meets the zone's edge at -1; its left side at
  // -2.21 + 0.045 k passes the edge at 1 at step 72.
  EXPECT_EQ(enters, std::vector<int>{5});
  EXPECT_EQ(exits, std::vector<int>{72});
}

// A body that is neither trigger nor dynamic looks for new pairs only among the triggers and
// dynamic bodies, and a trigger without a body only among the bodies, each wherever they are now: a
// zone moved after resting still meets the mover at its new place, not at its old, and meets it
// when it is the one that moves.
TEST_F(TriggerScene, AZoneMovedAfterRestingIsMetWhereItIsNow) {
  FixedSteps(5);  // long enough at rest that no step looks at the zone's box any more
  zone->transform()->set_position({20, 0, 0});
  EXPECT_TRUE(StepLog().empty());
  MoveTo({0, 0, 0});
  EXPECT_TRUE(StepLog().empty());
  MoveTo({20.5f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  MoveTo({-5, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"}));
  // Both moved within one step, the zone first (a query puts it in place at once), then the mover
  // into it: the mover finds the zone where it is now.
  FixedSteps(5);
  zone->transform()->set_position({40, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({40, 0, 0}, 0.1f).size(), 1u);
  MoveTo({39.5f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  // And the other way round: the zone (a trigger without a body) moved onto the resting body.
  MoveTo({60, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"}));
  FixedSteps(5);
  zone->transform()->set_position({60.5f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
}

// A zone without a body that moves seeks its partners among the bodies of the layers it meets: a
// pickup's zone carried past resting bodies on four layers hears those on the player's and the
// default layer alone, and a body switched off and on again, or destroyed, while it waits there.
TEST_F(PhysicsTest, AMovingZoneWithoutABodyMeetsTheBodiesOfItsLayersAlone) {
  const char* layers[] = {"Player", "Enemy", "Pickup", "Default"};
  const bool meets[] = {true, false, false, true};
  std::vector<Ref<GameObject>> bodies;
  for (int i = 0; i < 4; ++i) {
    const int layer = LayerMask::NameToLayer(layers[i]);
    ASSERT_GE(layer, 0) << layers[i];
    Ref<SphereCollider> ball = Sphere(layers[i], {10.0f * static_cast<float>(i + 1), 0, 0}, 0.5f, layer);
    ball->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
    bodies.push_back(ball->game_object());
  }
  Ref<SphereCollider> zone = Sphere("Zone", {0, 0, 0}, 1, LayerMask::NameToLayer("Pickup"), true);
  zone->game_object()->AddComponent<ContactRecorder>();
  auto step_log = [&] {
    ContactRecorder::log().clear();
    FixedSteps(1);
    return Log();
  };
  // Switched off before the zone comes: the body comes back as new where the zone stands.
  bodies[3]->SetActive(false);
  FixedSteps(2);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(layers[i]);
    // Out of the last one's reach first, so that its exit is heard on a step of its own.
    zone->transform()->set_position({10.0f * static_cast<float>(i) + 5, 0, 0});
    FixedSteps(1);
    zone->transform()->set_position({10.0f * static_cast<float>(i + 1) + 0.5f, 0, 0});
    const std::vector<std::string> entered{std::string("Zone.TriggerEnter(") + layers[i] + ")"};
    if (i == 3) {
      EXPECT_EQ(step_log(), std::vector<std::string>{});
      bodies[3]->SetActive(true);
    }
    EXPECT_EQ(step_log(), meets[i] ? entered : std::vector<std::string>{});
    if (!meets[i]) continue;
    bodies[i]->SetActive(false);
    EXPECT_TRUE(step_log().empty());
    bodies[i]->SetActive(true);
    EXPECT_EQ(step_log(), entered);
  }
  Object::Destroy(bodies[3]);
  EXPECT_EQ(step_log(), (std::vector<std::string>{"Zone.TriggerStay(Default)"}));  // gone after the step
  EXPECT_TRUE(step_log().empty());
  zone->transform()->set_position({10.5f, 0, 0});
  EXPECT_EQ(step_log(), (std::vector<std::string>{"Zone.TriggerEnter(Player)"}));
}

// A collider that leaves one layer for another, or a body whose colliders stand on two layers,
// is sought on the layers it stands on now: the zone comes back over each after a layer edit.
TEST_F(PhysicsTest, AMovingZoneWithoutABodyFollowsLayerEditsAndBodiesOnSeveralLayers) {
  const int player = LayerMask::NameToLayer("Player"), enemy = LayerMask::NameToLayer("Enemy");
  Ref<SphereCollider> ball = Sphere("Ball", {10, 0, 0}, 0.5f, enemy);
  ball->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
  // A floating dynamic body on a layer the zone ignores, with a child collider on one it meets:
  // one compound on both layers.
  Ref<SphereCollider> holder = Sphere("Holder", {20, 0, 0}, 0.5f, enemy);
  Ref<SphereCollider> part = Sphere("Part", {20, 0, 0}, 0.4f, player);
  part->transform()->SetParent(holder->transform());
  holder->game_object()->AddComponent<Rigidbody>()->set_use_gravity(false);
  Ref<SphereCollider> zone = Sphere("Zone", {0, 0, 0}, 1, LayerMask::NameToLayer("Pickup"), true);
  zone->game_object()->AddComponent<ContactRecorder>();
  FixedSteps(2);
  auto visit = [&](float x) {
    zone->transform()->set_position({x - 5, 0, 0});
    FixedSteps(1);
    ContactRecorder::log().clear();
    zone->transform()->set_position({x + 0.5f, 0, 0});
    FixedSteps(1);
    return Log();
  };
  const std::vector<std::string> none, ball_in{"Zone.TriggerEnter(Ball)"};
  EXPECT_EQ(visit(10), none);
  ball->game_object()->set_layer(player);
  EXPECT_EQ(visit(10), ball_in);
  EXPECT_EQ(visit(10), ball_in);
  ball->game_object()->set_layer(enemy);
  EXPECT_EQ(visit(10), none);
  // Whether the holder's own collider is heard too is not this test's matter.
  EXPECT_THAT(visit(20), ::testing::Contains("Zone.TriggerEnter(Part)"));
  part->game_object()->set_layer(enemy);
  EXPECT_EQ(visit(20), none);
}

// Near is not touching: a sphere stopped 5 mm short of the zone, coming in or going out, is not in
// it, though the contact finder still reports the pair as close.
TEST_F(TriggerScene, AGapSmallerThanTheContactThresholdIsOutside) {
  MoveTo({-1.505f, 0, 0});
  EXPECT_TRUE(StepLog().empty());
  MoveTo({-1.45f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  MoveTo({1.505f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"}));
}

TEST_F(TriggerScene, DeactivationDropsThePairSilentlyAndReturnGivesAFreshEnter) {
  MoveTo({0, 0, 0});
  StepLog();
  mover->SetActive(false);
  EXPECT_TRUE(StepLog().empty());
  mover->SetActive(true);
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  // Off and on again inside one frame still counts as leaving.
  mover->SetActive(false);
  mover->SetActive(true);
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  mover->GetComponent<SphereCollider>()->set_enabled(false);
  EXPECT_TRUE(StepLog().empty());
  mover->GetComponent<SphereCollider>()->set_enabled(true);
  EXPECT_EQ(StepLog()[0], "Zone.TriggerEnter(Mover)");
  zone->set_enabled(false);
  EXPECT_TRUE(StepLog().empty());
}

TEST_F(TriggerScene, ResizingOrScalingKeepsThePair) {
  MoveTo({0, 0, 0});
  StepLog();
  zone->set_size({3, 3, 3});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
  mover->transform()->set_local_scale({2, 2, 2});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
  // Grown to radius 1, the mover reaches the zone (half size 1.5) from x 2.4.
  MoveTo({2.4f, 0, 0});
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
}

// A beam stretched each frame by its scale and a zone grown by its radius are made again at their
// new sizes. Alone in the scene they are rebuilt by themselves; beside a collider whose shape is
// broken (which every full rebuild tries again) each change rebuilds everything. Both must give the
// same overlaps, and the same messages, frame after frame.
class ReshapedEachFrame : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReshapedEachFrame, MeetsWhatItsSizeReaches) {
  if (GetParam()) Box("Broken", {0, 0, -50}, {0, 1, 1});
  Ref<GameObject> beam = MakeObject("Beam");
  Ref<BoxCollider> beam_box = beam->AddComponent<BoxCollider>();
  beam_box->set_center({0, 0, 0.5f});  // from z 0 to z = its scale
  beam_box->set_is_trigger(true);
  beam->AddComponent<Rigidbody>()->set_is_kinematic(true);
  beam->AddComponent<ContactRecorder>();
  for (float z : {2.0f, 4.0f, 6.0f}) Sphere("T" + std::to_string(static_cast<int>(z)), {0, 0, z}, 0.3f);
  Ref<SphereCollider> zone = Sphere("Zone", {10, 0, 0}, 0.5f, 0, true);
  zone->game_object()->AddComponent<ContactRecorder>();
  Ref<SphereCollider> near = Sphere("Near", {12, 0, 0}, 0.3f);
  near->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);

  std::vector<std::string> trace;
  for (int frame = 1; frame <= 5; ++frame) {
    const float length = frame < 5 ? 2.0f * static_cast<float>(frame) : 1.0f;
    beam->transform()->set_local_scale({1, 1, length});
    zone->set_radius(frame < 5 ? 0.5f * static_cast<float>(frame + 1) : 0.5f);
    // What a probe finds at each target, in creation order.
    std::string seen = std::to_string(frame) + ":";
    for (Vector3 at : {Vector3{0, 0, 2}, Vector3{0, 0, 4}, Vector3{0, 0, 6}, Vector3{12, 0, 0}}) {
      seen += at.z == 2 ? "" : " |";
      for (const Ref<Collider>& c : Physics::OverlapSphere(at, 0.05f)) seen += " " + c->name();
    }
    trace.push_back(seen);
    ContactRecorder::log().clear();
    FixedSteps(1);
    for (const std::string& line : Log())
      if (line.find("Stay") == std::string::npos) trace.push_back(line);
  }
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "1: Beam T2 | T4 | T6 | Near",
                       "Beam.TriggerEnter(T2)",
                       "2: Beam T2 | Beam T4 | T6 | Near",
                       "Beam.TriggerEnter(T4)",
                       "3: Beam T2 | Beam T4 | Beam T6 | Zone Near",
                       "Beam.TriggerEnter(T6)",
                       "Zone.TriggerEnter(Near)",
                       "4: Beam T2 | Beam T4 | Beam T6 | Zone Near",
                       "5: T2 | T4 | T6 | Near",
                       "Beam.TriggerExit(T2)",
                       "Beam.TriggerExit(T4)",
                       "Beam.TriggerExit(T6)",
                       "Zone.TriggerExit(Near)",
                   }));
}

// The same for the colliders of a dynamic body: a part resized, a trigger turned solid (it joins the
// body's compound) and a part turned into a trigger (it leaves it).
TEST_P(ReshapedEachFrame, PartsOfABodyChangeWithIt) {
  if (GetParam()) Box("Broken", {0, 0, -50}, {0, 1, 1});
  Ref<GameObject> root = MakeObject("Root");
  root->transform()->set_position({0, 2, 0});
  root->AddComponent<BoxCollider>();
  Ref<GameObject> arm = MakeObject("Arm", root->transform());
  arm->transform()->set_local_position({2, 0, 0});
  Ref<SphereCollider> ball = arm->AddComponent<SphereCollider>();
  ball->set_radius(0.5f);
  Ref<SphereCollider> sense = MakeObject("Sensor", root->transform())->AddComponent<SphereCollider>();
  sense->set_radius(3);
  sense->set_is_trigger(true);
  root->AddComponent<Rigidbody>()->set_use_gravity(false);
  // The solid collider that a ray straight down at x meets, and the height where it meets it.
  auto down_at = [](float x) -> std::string {
    RaycastHit hit;
    if (!Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers, QTI::Ignore)) return "-";
    return hit.collider->name() + "@" + std::to_string(static_cast<int>(std::lround(hit.point.y * 10)));
  };
  EXPECT_EQ(down_at(2), "Arm@25");
  EXPECT_EQ(down_at(2.8f), "-");
  ball->set_radius(1);
  EXPECT_EQ(down_at(2.8f), "Arm@26");
  FixedSteps(1);
  sense->set_is_trigger(false);
  EXPECT_EQ(down_at(0), "Sensor@50");
  sense->set_is_trigger(true);
  ball->set_is_trigger(true);
  EXPECT_EQ(down_at(2), "-");
  EXPECT_EQ(down_at(0), "Root@25");
  FixedSteps(1);
  EXPECT_EQ(down_at(0), "Root@25");
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, ReshapedEachFrame, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AllAtEachChange" : "ByThemselves"); });

// The pair filter keeps what it knows of each collider apart from it: a zone that stops and starts
// being a trigger in place must lose and regain its pair with a resting body.
TEST_F(TriggerScene, TriggerFlagSwitchedInPlaceDecidesThePair) {
  MoveTo({0, 0, 0});
  StepLog();
  zone->set_is_trigger(false);
  StepLog();
  EXPECT_TRUE(StepLog().empty());  // a solid zone and a kinematic body: no messages
  zone->set_is_trigger(true);
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
}

TEST_F(TriggerScene, DestroyedColliderLeavesWithoutExit) {
  MoveTo({0, 0, 0});
  StepLog();
  Object::Destroy(mover);
  // The frame's destruction pass runs after its fixed step: one more Stay, then nothing.
  EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
  EXPECT_TRUE(StepLog().empty());
  EXPECT_TRUE(StepLog().empty());
}

// Moved colliders keep their boxes out of the broadphase's tree, in a list whose entries trade
// places as it shrinks: ones switched off, back on and destroyed in any order leave the others'
// pairs and rays whole, and one made after them is met as any other.
TEST_F(TriggerScene, MovedCollidersComeAndGoInAnyOrder) {
  std::vector<Ref<GameObject>> movers;
  auto add = [this, &movers](const std::string& name, Vector3 at) {
    Ref<SphereCollider> s = Sphere(name, at, 0.5f);
    s->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
    movers.push_back(s->game_object());
  };
  auto at = [](size_t i, float y) { return Vector3{10.0f + 3.0f * static_cast<float>(i), y, 0}; };
  for (size_t i = 0; i < 6; ++i) add("M" + std::to_string(i), at(i, 0));
  FixedSteps(2);
  // Out of their first boxes, then once more.
  for (float y : {5.0f, 10.0f}) {
    for (size_t i = 0; i < movers.size(); ++i) movers[i]->transform()->set_position(at(i, y));
    FixedSteps(1);
  }
  Object::Destroy(movers[1]);
  movers[2]->SetActive(false);
  Object::Destroy(movers[4]);
  FixedSteps(1);
  add("Late", at(6, 10));
  movers[2]->SetActive(true);
  // A body that pairs with anything reads the list when it is made.
  Ref<SphereCollider> ball = Sphere("Ball", at(7, 10), 0.5f);
  ball->game_object()->AddComponent<Rigidbody>()->set_use_gravity(false);
  movers.push_back(ball->game_object());
  FixedSteps(1);
  for (size_t i : {0u, 2u, 3u, 5u, 6u, 7u}) {
    const std::string name = movers[i]->name();
    SCOPED_TRACE(name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at(i, 20), {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), name);
    movers[i]->transform()->set_position({0, 0, 0});
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerEnter(" + name + ")"}));
    movers[i]->transform()->set_position(at(i, -10));
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"Zone.TriggerExit(" + name + ")"}));
  }
  for (size_t i : {1u, 4u}) EXPECT_FALSE(Physics::Raycast(at(i, 20), {0, -1, 0}, 40.0f)) << i;
}

TEST_F(TriggerScene, BodyOnAParentHearsItsChildsTriggers) {
  Ref<GameObject> child = MakeObject("Child", mover->transform());
  child->transform()->set_local_position({0, 3, 0});
  child->AddComponent<SphereCollider>()->set_radius(0.5f);
  MoveTo({0, -3, 0});  // only the child is inside
  const auto log = StepLog();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone.TriggerEnter(Child)", "Mover.TriggerEnter(Zone)"}));
}

// A capsule against a box goes through the general convex test, whose deep case (the capsule's
// axis inside the box) is answered apart for trigger pairs: walked through a zone in small steps,
// the capsule enters on the step it touches, stays while it is anywhere inside, centred included,
// and leaves on the step it is out. A solid pair still gets its depth: a body sunk into the floor
// is pushed out and rests on it.
TEST_F(PhysicsTest, CapsuleInABoxZoneIsInsideUntilItLeaves) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)->game_object()->AddComponent<ContactRecorder>();
  Ref<GameObject> mover = MakeObject("Mover");
  mover->transform()->set_position({-3, 0, 0});
  mover->AddComponent<CapsuleCollider>()->set_radius(0.4f);
  mover->AddComponent<Rigidbody>()->set_is_kinematic(true);
  std::vector<int> enters, stays, exits;
  for (int k = 0; k <= 120; ++k) {
    mover->transform()->set_position({-3.02f + 0.05f * static_cast<float>(k), 0, 0});
    ContactRecorder::log().clear();
    FixedSteps(1);
    for (const std::string& line : Log()) {
      if (line == "Zone.TriggerEnter(Mover)") enters.push_back(k);
      if (line == "Zone.TriggerStay(Mover)") stays.push_back(k);
      if (line == "Zone.TriggerExit(Mover)") exits.push_back(k);
    }
  }
  // The capsule's right side at -2.62 + 0.05 k meets the zone at -1 from step 33 on; its left side
  // at -3.42 + 0.05 k passes the far edge at 1 from step 89.
  EXPECT_EQ(enters, std::vector<int>{33});
  ASSERT_FALSE(stays.empty());
  EXPECT_EQ(stays.front(), 34);
  EXPECT_EQ(stays.back(), 88);
  EXPECT_EQ(stays.size(), 55u);  // every step between, past the centre at step 60
  EXPECT_EQ(exits, std::vector<int>{89});

  Box("Floor", {10, -0.5f, 0}, {20, 1, 20});
  Ref<GameObject> sunk = MakeObject("Sunk");
  sunk->transform()->set_position({10, 0.4f, 0});  // its lower cap half a metre into the floor
  sunk->AddComponent<CapsuleCollider>()->set_radius(0.4f);
  sunk->AddComponent<Rigidbody>();
  FixedSteps(150);
  EXPECT_NEAR(sunk->transform()->position().y, 1.0f, 0.05f);  // resting on the floor, half its height up
}

// A capsule coming up to a box turned on the ground, 2 cm a step: whether they meet is decided in
// the box's own frame, also where the two world boxes overlap, and a pair that has been near
// without touching still meets when it touches.
struct TurnedBoxCase {
  const char* what;
  Vector3 at;    // where the capsule ends
  Vector3 from;  // the way it comes from
  int direction;  // the capsule's axis
  bool meets;
};
class TurnedBox : public PhysicsTest, public ::testing::WithParamInterface<TurnedBoxCase> {};

TEST_P(TurnedBox, CapsuleMeetsItWhereItsShapeReaches) {
  Ref<BoxCollider> zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, 0, true);
  zone->transform()->set_rotation(Quaternion::Euler(0, 45, 0));  // a corner at x = 2.83
  zone->game_object()->AddComponent<ContactRecorder>();
  Ref<GameObject> mover = MakeObject("Mover");
  Ref<CapsuleCollider> capsule = mover->AddComponent<CapsuleCollider>();
  capsule->set_radius(0.5f);
  capsule->set_height(2.0f);
  capsule->set_direction(GetParam().direction);
  mover->AddComponent<Rigidbody>()->set_is_kinematic(true);
  for (int k = 10; k >= 0; --k) {
    mover->transform()->set_position(GetParam().at + GetParam().from * (0.02f * static_cast<float>(k)));
    FixedSteps(1);
  }
  EXPECT_EQ(!Log().empty(), GetParam().meets) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Places, TurnedBox,
    ::testing::Values(TurnedBoxCase{"5 cm past the corner", {3.28f, 0, 0}, {1, 0, 0}, 1, true},
                      TurnedBoxCase{"19 cm off a face, inside its world box", {2.6f, 0, 1.2f}, {1, 0, 0}, 1, false},
                      TurnedBoxCase{"lying along x, its end 10 cm into the top", {2.9f, 0.9f, 0}, {0, 1, 0}, 0, true},
                      TurnedBoxCase{"lying along x, 20 cm above the top", {2.9f, 1.2f, 0}, {0, 1, 0}, 0, false}));

// A plank thinner than the 4 cm margin Bullet keeps inside it (its thinnest side is not x) has a
// core of less than nothing, and Bullet's test meets it where that test will. A sphere coming up
// under it 2 cm a step, its pair made while it was still below, touches it at the end just when a
// sphere put there at once (a new pair) does.
class ThinPlank : public PhysicsTest, public ::testing::WithParamInterface<float> {
 protected:
  // Whether the sphere named `mover` touched its plank in the last step.
  bool Touched(const std::string& mover) const {
    for (const std::string& e : Log())
      if (e.find("(" + mover + ")") != std::string::npos) return true;
    return false;
  }
};

TEST_P(ThinPlank, ASphereComingUpUnderItTouchesItAsOnePutThereAtOnce) {
  const float end = GetParam();  // the sphere's centre below the plank's middle at the end
  auto sphere = [&](const char* name, Vector3 at) {
    Ref<GameObject> go = MakeObject(name);
    go->transform()->set_position(at);
    go->AddComponent<SphereCollider>()->set_radius(0.25f);
    go->AddComponent<Rigidbody>()->set_is_kinematic(true);
    return go;
  };
  Ref<GameObject> stepped = sphere("Stepped", {-0.06f, end - 0.2f, 1});
  Ref<GameObject> placed = sphere("Placed", {50, -20, 1});
  // Made after the spheres: each pair then takes its sphere first, the way round that Bullet's
  // test meets this plank furthest below it.
  for (float x : {0.0f, 50.0f})
    Box(x == 0 ? "Plank" : "Other", {x, 0, 0}, {0.15f, 0.012f, 4}, 0, true)->game_object()->AddComponent<ContactRecorder>();
  for (int k = 10; k >= 1; --k) {
    stepped->transform()->set_position({-0.06f, end - 0.02f * static_cast<float>(k), 1});
    FixedSteps(1);
  }
  stepped->transform()->set_position({-0.06f, end, 1});
  placed->transform()->set_position({49.94f, end, 1});
  ContactRecorder::log().clear();
  FixedSteps(1);
  EXPECT_EQ(Touched("Stepped"), Touched("Placed")) << "ending " << -end << " below";
}

INSTANTIATE_TEST_SUITE_P(Ends, ThinPlank, ::testing::Values(-0.33f, -0.29f, -0.25f));

TEST_F(PhysicsTest, NoMessagesWithoutABodyOrController) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)->game_object()->AddComponent<ContactRecorder>();
  Sphere("Static", {0, 0, 0}, 0.5f)->game_object()->AddComponent<ContactRecorder>();
  FixedSteps(3);
  EXPECT_TRUE(Log().empty());
}

TEST_F(PhysicsTest, ControllerFiresTriggers) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)->game_object()->AddComponent<ContactRecorder>();
  Ref<GameObject> player = MakeObject("Player");
  player->transform()->set_position({0, 5, 0});
  player->AddComponent<CharacterController>();
  FixedSteps(1);
  EXPECT_TRUE(Log().empty());
  player->transform()->set_position({0, 0.5f, 0});
  FixedSteps(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerEnter(Player)"}));
}

TEST_F(PhysicsTest, BodyFallsAndComesToRestOnABox) {
  Ref<BoxCollider> floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Ref<BoxCollider> crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Ref<Rigidbody> body = crate->game_object()->AddComponent<Rigidbody>();
  auto* recorder = crate->game_object()->AddComponent<ContactRecorder>().get();
  EXPECT_EQ(crate->attached_rigidbody(), body);
  EXPECT_FALSE(floor->attached_rigidbody());
  FixedSteps(150);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0], "Crate.CollisionEnter(Floor)");
  int enters = 0;
  for (const auto& e : Log()) enters += e == "Crate.CollisionEnter(Floor)";
  EXPECT_EQ(enters, 1);
  const Collision& c = recorder->last_collision;
  EXPECT_EQ(c.collider(), Ref<Collider>(floor));
  EXPECT_EQ(c.game_object(), floor->game_object());
  EXPECT_FALSE(c.rigidbody());
  EXPECT_LT(c.relative_velocity().y, -5.0f);  // it hit the floor at about 7 m/s
  ASSERT_FALSE(c.contacts().empty());
  EXPECT_NEAR(c.contacts()[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(c.contacts()[0].point.y, 0.0f, 0.2f);  // at the floor, give or take the impact's penetration
  // Raycasts see where the body came to rest.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, Ref<Collider>(crate));
  EXPECT_EQ(hit.rigidbody(), body);
}

// The physics keeps the records of destroyed colliders for their storage; what a later collider
// is built on must carry nothing of the one before (here switched-off colliders on a layer of their
// own, whose records were invisible to pairs and queries when they went).
TEST_F(PhysicsTest, ACollidersMadeAfterOthersAreDestroyedAreAsNew) {
  std::vector<Ref<GameObject>> gone;
  for (int i = 0; i < 3; ++i)
    gone.push_back(Sphere("Ball", {0, 10.0f + 2.0f * static_cast<float>(i), 0}, 0.5f, 5)->game_object());
  FixedSteps(2);
  for (const Ref<GameObject>& g : gone) g->SetActive(false);
  FixedSteps(1);
  for (const Ref<GameObject>& g : gone) Object::Destroy(g);
  FixedSteps(1);
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Ref<BoxCollider> crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  crate->game_object()->AddComponent<Rigidbody>();
  crate->game_object()->AddComponent<ContactRecorder>();
  FixedSteps(150);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0], "Crate.CollisionEnter(Floor)");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 0));
  EXPECT_EQ(hit.collider, Ref<Collider>(crate));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1 << 5));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Ref<BoxCollider> paddle = Box("Paddle", {0, 0, 0}, {1, 1, 1});
  Ref<Rigidbody> kin = paddle->game_object()->AddComponent<Rigidbody>();
  kin->set_is_kinematic(true);
  Ref<SphereCollider> ball = Sphere("Ball", {3, 0, 0}, 0.5f);
  Ref<Rigidbody> body = ball->game_object()->AddComponent<Rigidbody>();
  body->set_use_gravity(false);
  for (int i = 0; i < 40; ++i) {
    paddle->transform()->set_position({i * 0.1f, 0, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(paddle->transform()->position().x, 3.9f, 1e-4f);  // never moved by the simulation
  EXPECT_GT(ball->transform()->position().x, 4.0f);
  EXPECT_GT(body->velocity().x, 0.5f);
}

// Shots: triggers on kinematic bodies, moved by code a fixed length each step along x, meet each
// kind of partner on the step their shapes first touch and leave it on the step they part, however
// long the step (the broadphase stretches a shot's box ahead of it up to 3 m a step). Each lane, 10
// m apart in z, holds a sphere of radius 0.5 and a 2 m box centred at x 0; in the last lane the
// box ("Walker", no body) moves and the shot rests at x 0.
struct ShotCase {
  const char* label;
  float step;
  int enter, exit;  // the step index k of the mover at x = -10.05 + step * k
};

class ShotLanes : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotLanes, MeetEveryPartnerOnTheStepTheyTouch) {
  const ShotCase& c = GetParam();
  auto shot = [&](const std::string& name, float z, float x) {
    Ref<SphereCollider> s = Sphere(name, {x, 0, z}, 0.5f, 0, true);
    s->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
    s->game_object()->AddComponent<ContactRecorder>();
    return s->game_object();
  };
  Box("Wall", {0, 0, 0}, {2, 2, 2});
  Box("Zone", {0, 0, 10}, {2, 2, 2}, 0, true);
  Ref<Rigidbody> crate = Box("Crate", {0, 0, 20}, {2, 2, 2})->game_object()->AddComponent<Rigidbody>();
  crate->set_use_gravity(false);
  Box("Guard", {0, 0, 30}, {2, 2, 2})->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
  Ref<GameObject> walker = Box("Walker", {-10.05f, 0, 40}, {2, 2, 2})->game_object();
  std::vector<Ref<GameObject>> shots;
  for (int lane = 0; lane < 4; ++lane) shots.push_back(shot("Shot" + std::to_string(lane), 10.0f * lane, -10.05f));
  shot("Resting", 40, 0);
  const std::vector<std::string> partners{"Wall", "Zone", "Crate", "Guard"};
  std::map<std::string, std::vector<int>> enters, exits;
  const int steps = static_cast<int>(14 / c.step);
  for (int k = 0; k <= steps; ++k) {
    const float x = -10.05f + c.step * static_cast<float>(k);
    for (int lane = 0; lane < 4; ++lane) shots[static_cast<size_t>(lane)]->transform()->set_position({x, 0, 10.0f * lane});
    walker->transform()->set_position({x, 0, 40});
    ContactRecorder::log().clear();
    FixedSteps(1);
    for (const std::string& line : Log()) {
      if (line.rfind("Shot", 0) != 0 && line.rfind("Resting", 0) != 0) continue;  // the shots' side only
      for (const std::string& other : {partners[0], partners[1], partners[2], partners[3], std::string("Walker")}) {
        if (line.find(".TriggerEnter(" + other + ")") != std::string::npos) enters[other].push_back(k);
        if (line.find(".TriggerExit(" + other + ")") != std::string::npos) exits[other].push_back(k);
      }
    }
  }
  for (const std::string& other : {partners[0], partners[1], partners[2], partners[3], std::string("Walker")}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(enters[other], std::vector<int>{c.enter});
    EXPECT_EQ(exits[other], std::vector<int>{c.exit});
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ShotLanes,
                         ::testing::Values(ShotCase{"creeping", 0.1f, 86, 116}, ShotCase{"fast", 1.0f, 9, 12},
                                           ShotCase{"past_the_stretch", 3.5f, 3, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

// A shot among a crowd on one layer, whose movers outgrow what a layer lists one by one (it keeps
// them in a grid then), meets the member in its lane on the step it touches it, and a member moved
// into its lane where that member stands now; no other.
TEST_F(PhysicsTest, AShotMeetsCrowdMembersWhereTheyStandNow) {
  constexpr int kEnemyLayer = 7, kShotLayer = 13, kCrowd = 24;
  std::vector<Ref<GameObject>> crowd;
  for (int i = 0; i < kCrowd; ++i)
    crowd.push_back(Sphere("Enemy" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}, 0.5f, kEnemyLayer)->game_object());
  FixedSteps(1);
  for (int i = 0; i < kCrowd; ++i) crowd[static_cast<size_t>(i)]->transform()->set_position({0.5f, 0, 3.0f * static_cast<float>(i)});
  FixedSteps(1);
  Ref<SphereCollider> shot = Sphere("Shot", {-10, 0, 15}, 0.25f, kShotLayer, true);
  shot->game_object()->AddComponent<Rigidbody>()->set_is_kinematic(true);
  shot->game_object()->AddComponent<ContactRecorder>();
  std::map<std::string, std::vector<int>> met;  // "Enter Enemy5" -> steps
  for (int k = 0; k <= 40; ++k) {
    shot->transform()->set_position({-10 + 0.4f * static_cast<float>(k), 0, 15});
    if (k == 10) crowd[6]->transform()->set_position({4.5f, 0, 15});
    ContactRecorder::log().clear();
    FixedSteps(1);
    for (const std::string& line : Log()) {
      if (line.rfind("Shot.", 0) != 0) continue;
      for (const char* phase : {"Enter", "Exit"}) {
        const std::string head = std::string("Shot.Trigger") + phase + "(";
        if (line.rfind(head, 0) == 0) met[std::string(phase) + " " + line.substr(head.size(), line.find(')') - head.size())].push_back(k);
      }
    }
  }
  const std::map<std::string, std::vector<int>> expected{
      {"Enter Enemy5", {25}}, {"Exit Enemy5", {29}}, {"Enter Enemy6", {35}}, {"Exit Enemy6", {39}}};
  EXPECT_EQ(met, expected);
}

struct ForceCase {
  const char* label;
  ForceMode mode;
  float expected_dv;  // for (10, 0, 0) on mass 2 over one 0.02 s step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, VelocityChangeAfterOneStep) {
  Ref<SphereCollider> s = Sphere("Body", {0, 0, 0}, 0.5f);
  Ref<Rigidbody> body = s->game_object()->AddComponent<Rigidbody>();
  body->set_mass(2);
  body->set_use_gravity(false);
  body->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_EQ(body->velocity().x, 0.0f);  // applied at the next step
  FixedSteps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expected_dv, 1e-4f);
  FixedSteps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expected_dv, 1e-4f);  // once only
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, BodySettingsAndBadValues) {
  Ref<SphereCollider> s = Sphere("Body", {0, 10, 0}, 0.5f);
  Ref<Rigidbody> body = s->game_object()->AddComponent<Rigidbody>();
  body->set_velocity({1, 2, 3});
  EXPECT_EQ(body->velocity(), (Vector3{1, 2, 3}));
  body->set_mass(0);
  body->set_mass(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(body->mass(), 1.0f);
  body->AddForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  body->set_velocity({0, 0, 0});
  FixedSteps(10);  // free fall: v = g t
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-3f);
  EXPECT_TRUE(std::isfinite(body->transform()->position().y));
  body->set_position({5, 20, 0});
  FixedSteps(1);
  EXPECT_NEAR(body->position().x, 5, 1e-4f);
  bool named = false;
  for (const auto& m : logged()) named = named || m.condition.find("'Body'") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

TEST_F(PhysicsTest, DynamicBodyWithSeveralCollidersReportsEachOne) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Ref<GameObject> root = MakeObject("Root");
  root->transform()->set_position({0, 2, 0});
  Ref<BoxCollider> hull = root->AddComponent<BoxCollider>();
  Ref<GameObject> arm = MakeObject("Arm", root->transform());
  arm->transform()->set_local_position({2, 0, 0});
  Ref<SphereCollider> ball = arm->AddComponent<SphereCollider>();
  ball->set_radius(0.5f);
  Ref<GameObject> sensor = MakeObject("Sensor", root->transform());
  Ref<SphereCollider> sense = sensor->AddComponent<SphereCollider>();
  sense->set_radius(3);
  sense->set_is_trigger(true);
  Ref<Rigidbody> body = root->AddComponent<Rigidbody>();
  root->AddComponent<ContactRecorder>();  // hears its colliders' messages, but none between its own
  Box("Marker", {0, 0.5f, 6}, {1, 1, 1}, 0, true)->game_object()->AddComponent<ContactRecorder>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers, QTI::Ignore));
  EXPECT_EQ(hit.collider, Ref<Collider>(ball));
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(hit.transform(), root->transform());  // the body's transform, not the collider's
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers, QTI::Ignore));
  EXPECT_EQ(hit.collider, Ref<Collider>(hull));
  EXPECT_EQ(ball->attached_rigidbody(), body);

  FixedSteps(120);
  // Both solid colliders rest on the floor together; the trigger rides along with the body.
  EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(ball->bounds().center.y, 0.5f, 0.05f);
  EXPECT_NEAR(sense->bounds().center.y, root->transform()->position().y, 1e-3f);
  for (const std::string& e : Log()) EXPECT_NE(e.find("(Floor)"), std::string::npos) << e;  // never its own parts
  root->transform()->set_position({0, 0.5f, 4});  // moved by code: the sensor now reaches the marker
  ContactRecorder::log().clear();
  FixedSteps(1);
  const auto log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Root.TriggerEnter(Marker)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Marker.TriggerEnter(Sensor)"), log.end());
}

// A force waits for the next step: a body switched on before it takes the force, a body still off
// at the step loses it. Bodies with and without a shape alike.
TEST_F(PhysicsTest, AForceOnASwitchedOffBodyLapsesAtTheStep) {
  for (const bool shaped : {true, false}) {
    SCOPED_TRACE(shaped ? "with a shape" : "without a shape");
    Ref<GameObject> go = shaped ? Sphere("Ball", {0, 0, 0}, 0.5f)->game_object() : MakeObject("Point");
    Ref<Rigidbody> body = go->AddComponent<Rigidbody>();
    body->set_use_gravity(false);
    FixedSteps(1);
    go->SetActive(false);
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    go->SetActive(true);
    FixedSteps(1);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    go->SetActive(false);
    body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    FixedSteps(1);
    go->SetActive(true);
    FixedSteps(1);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    Object::Destroy(go);
    Step();
  }
}

TEST_F(PhysicsTest, SwitchingABodyToKinematicStopsTheSimulation) {
  Ref<SphereCollider> s = Sphere("Ball", {0, 10, 0}, 0.5f);
  Ref<Rigidbody> body = s->game_object()->AddComponent<Rigidbody>();
  FixedSteps(10);
  const float y = s->transform()->position().y;
  EXPECT_LT(y, 10.0f);
  body->set_is_kinematic(true);
  FixedSteps(10);
  EXPECT_EQ(s->transform()->position().y, y);
  body->set_is_kinematic(false);
  FixedSteps(10);
  EXPECT_LT(s->transform()->position().y, y);
  Object::Destroy(body);
  Step();
  const float after = s->transform()->position().y;
  FixedSteps(5);
  EXPECT_EQ(s->transform()->position().y, after);
  EXPECT_FALSE(s->attached_rigidbody());
}

// A collider belongs to the nearest body above it: it passes to the outer body when the inner one
// goes, moves with that body's settings, and stays put while that body is switched off.
TEST_F(PhysicsTest, NestedBodiesHandTheirCollidersOnAsTheyComeAndGo) {
  Ref<GameObject> outer = MakeObject("Outer");
  outer->transform()->set_position({0, 10, 0});
  Ref<Rigidbody> outer_body = outer->AddComponent<Rigidbody>();
  outer_body->set_use_gravity(false);
  Ref<GameObject> inner = MakeObject("Inner");
  inner->transform()->SetParent(outer->transform(), false);
  Ref<Rigidbody> inner_body = inner->AddComponent<Rigidbody>();
  Ref<SphereCollider> part = Sphere("Part", {0, 10, 0}, 0.5f);
  part->transform()->SetParent(inner->transform(), true);
  auto y = [&] { return part->transform()->position().y; };
  auto found_there = [&] {
    const auto hits = Physics::OverlapSphere(part->transform()->position(), 0.1f);
    return hits.size() == 1 && hits[0] == part;
  };
  FixedSteps(10);
  EXPECT_LT(y(), 10.0f);  // carried down by the inner body
  EXPECT_EQ(outer->transform()->position().y, 10.0f);
  EXPECT_EQ(part->attached_rigidbody(), inner_body);

  Object::Destroy(inner_body);
  Step();
  EXPECT_EQ(part->attached_rigidbody(), outer_body);
  const float held = y();
  FixedSteps(5);
  EXPECT_EQ(y(), held);  // the outer body feels no gravity
  EXPECT_TRUE(found_there());

  outer_body->set_use_gravity(true);
  FixedSteps(5);
  EXPECT_LT(y(), held);
  EXPECT_LT(outer->transform()->position().y, 10.0f);

  outer_body->set_enabled(false);
  Step();
  const float parked = y();
  FixedSteps(5);
  EXPECT_EQ(y(), parked);
  outer_body->set_enabled(true);
  FixedSteps(5);
  EXPECT_LT(y(), parked);
  EXPECT_TRUE(found_there());
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

struct MatrixCase {
  const char* label;
  const char* floor_layer;
  const char* ball_layer;
  bool rests;
};

class CollisionMatrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(CollisionMatrix, LayersFromTheContentFileDecideWhatMeets) {
  const int floor_layer = LayerMask::NameToLayer(GetParam().floor_layer);
  const int ball_layer = LayerMask::NameToLayer(GetParam().ball_layer);
  ASSERT_GE(floor_layer, 0);
  ASSERT_GE(ball_layer, 0);
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, floor_layer);
  Box("Zone", {0, 3, 0}, {4, 1, 4}, floor_layer, true)->game_object()->AddComponent<ContactRecorder>();
  Ref<SphereCollider> ball = Sphere("Ball", {0, 5, 0}, 0.5f, ball_layer);
  ball->game_object()->AddComponent<Rigidbody>();
  FixedSteps(100);
  const bool rested = std::fabs(ball->transform()->position().y - 0.5f) < 0.05f;
  EXPECT_EQ(rested, GetParam().rests);
  EXPECT_EQ(Log().empty(), !GetParam().rests);  // the zone hears the ball only when the layers meet
  // Queries ignore the matrix: the mask alone decides.
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, 1 << floor_layer));
}

// A layer changed on a live collider decides its pairs from the next step on: a ball moved to a
// layer the matrix keeps away from the zone's leaves it, and back, enters again; as the part of a
// dynamic body's compound (on the body's object or on a child of it) and as a kinematic body's own
// collider alike. Layer edits of objects that hold no collider (a renderer beside the ball) change
// nothing in between.
TEST_F(PhysicsTest, ALayerChangedInPlaceTakesEffectAtTheNextStep) {
  const int enemy = LayerMask::NameToLayer("Enemy"), pickup = LayerMask::NameToLayer("Pickup");
  ASSERT_GE(enemy, 0);
  ASSERT_GE(pickup, 0);
  Box("Zone", {0, 0, 0}, {4, 4, 4}, enemy, true)->game_object()->AddComponent<ContactRecorder>();
  struct Setup {
    const char* label;
    bool kinematic, on_child;
  };
  for (const Setup& setup : {Setup{"dynamic", false, false}, Setup{"kinematic", true, false},
                             Setup{"dynamic, collider on a child", false, true}}) {
    SCOPED_TRACE(setup.label);
    Ref<SphereCollider> ball = Sphere("Ball", {0, 0, 0}, 0.5f, enemy);
    Ref<GameObject> holder = ball->game_object();
    if (setup.on_child) {
      holder = MakeObject("Holder");
      ball->transform()->SetParent(holder->transform());
    }
    Ref<Rigidbody> body = holder->AddComponent<Rigidbody>();
    body->set_use_gravity(false);
    body->set_is_kinematic(setup.kinematic);
    Ref<GameObject> look = MakeObject("Look");
    look->AddComponent<MeshRenderer>();
    look->transform()->SetParent(holder->transform());
    ContactRecorder::log().clear();
    FixedSteps(2);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerEnter(Ball)", "Zone.TriggerStay(Ball)"}));
    ContactRecorder::log().clear();
    look->set_layer(pickup);
    FixedSteps(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerStay(Ball)"}));
    ContactRecorder::log().clear();
    ball->game_object()->set_layer(pickup);
    look->set_layer(enemy);
    FixedSteps(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerExit(Ball)"}));
    ContactRecorder::log().clear();
    ball->game_object()->set_layer(enemy);
    FixedSteps(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerEnter(Ball)"}));
    Object::Destroy(holder);
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, CollisionMatrix,
                         ::testing::Values(MatrixCase{"default_meets_default", "Default", "Default", true},
                                           MatrixCase{"pickup_passes_enemy", "Enemy", "Pickup", false},
                                           MatrixCase{"pickup_meets_floor", "Floor", "Pickup", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::physics_test
