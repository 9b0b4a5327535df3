// The animation culling's line of sight: a body it takes as surely hiding a line is one the
// physics' line cast reports as well, and an enemy behind another one is hidden frame by frame
// exactly while the cast says so, as the one in front moves, grazes the line or is switched off, and
// as a newcomer steps into it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/enemies/view_blockers.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

struct BodyCase {
  const char* name;
  bool capsule;
  float radius, height;
  int axis;
  Vector3 centre;       // the collider's own centre
  Vector3 parent_scale;  // of the object above the collider's
  Vector3 turn;          // the collider object's rotation, in degrees
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class SureBodyTest : public SimulationTest, public ::testing::WithParamInterface<BodyCase> {};

// Lines along the z axis sweep across the body from its middle outward: wherever the culling takes
// one as surely crossing the body, the physics' cast, which alone knows the body's true place and
// size, reports it; a line through the middle is taken as sure, and one from inside never is.
TEST_P(SureBodyTest, WhatTheCullingTakesAsSureTheCastReports) {
  const BodyCase& c = GetParam();
  const int mask = engine::LayerMask::GetMask({EnemyManager::kEnemyLayer});
  auto parent = MakeObject("parent");
  parent->transform()->set_position({0, 1, 20});
  parent->transform()->set_local_scale(c.parent_scale);
  auto go = MakeObject("body", parent->transform());
  go->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kEnemyLayer));
  go->transform()->set_local_rotation(engine::Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z));
  Ref<engine::Collider> collider;
  if (c.capsule) {
    auto capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(c.radius);
    capsule->set_height(c.height);
    capsule->set_direction(c.axis);
    capsule->set_center(c.centre);
    collider = capsule;
  } else {
    auto sphere = go->AddComponent<engine::SphereCollider>();
    sphere->set_radius(c.radius);
    sphere->set_center(c.centre);
    collider = sphere;
  }
  collider->set_is_trigger(true);
  const ViewBlockers::Shape shape = ViewBlockers::ShapeOf(collider.get());
  const Vector3 middle = go->transform()->TransformPoint(c.centre);
  int sure = 0;
  for (int step = -60; step <= 60; ++step) {
    for (const float dy : {0.0f, 0.3f, -0.7f}) {
      const Vector3 from{middle.x + static_cast<float>(step) * 0.05f, middle.y + dy, 50};
      const Vector3 to{from.x, from.y, 0};
      if (!ViewBlockers::SurelyHides(*collider, shape, from, to, mask)) continue;
      ++sure;
      EXPECT_TRUE(engine::Physics::Linecast(from, to, mask)) << "x " << from.x << " y " << from.y;
    }
  }
  EXPECT_GT(sure, 0);
  EXPECT_TRUE(ViewBlockers::SurelyHides(*collider, shape, middle + Vector3{0, 0, 30}, middle - Vector3{0, 0, 30}, mask));
  EXPECT_FALSE(ViewBlockers::SurelyHides(*collider, shape, middle, middle - Vector3{0, 0, 30}, mask)) << "from inside";
  // Out of the query's reach: another layer, a trigger when queries skip triggers, switched off.
  EXPECT_FALSE(ViewBlockers::SurelyHides(*collider, shape, middle + Vector3{0, 0, 30}, middle - Vector3{0, 0, 30}, 1));
  engine::Physics::set_queries_hit_triggers(false);
  EXPECT_FALSE(ViewBlockers::SurelyHides(*collider, shape, middle + Vector3{0, 0, 30}, middle - Vector3{0, 0, 30}, mask));
  engine::Physics::set_queries_hit_triggers(true);
  collider->set_enabled(false);
  EXPECT_FALSE(ViewBlockers::SurelyHides(*collider, shape, middle + Vector3{0, 0, 30}, middle - Vector3{0, 0, 30}, mask));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SureBodyTest,
    ::testing::Values(BodyCase{"Sphere", false, 0.5f, 0, 1, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
                      BodyCase{"SphereOffScaled", false, 0.5f, 0, 1, {0.2f, 0.8f, 0}, {2, 1, 0.5f}, {0, 0, 0}},
                      BodyCase{"Capsule", true, 0.5f, 2, 1, {0, -1, 0}, {1, 1, 1}, {0, 0, 0}},
                      BodyCase{"CapsuleLaidDown", true, 0.4f, 3, 1, {0, 0, 0}, {1, 1, 1}, {0, 0, 90}},
                      BodyCase{"CapsuleAlongXStretched", true, 0.3f, 2, 0, {0.5f, 0, 0}, {2, 1, 1}, {0, 30, 0}},
                      BodyCase{"CapsuleShorterThanWide", true, 0.6f, 0.8f, 1, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A capsule that the physics gives no body hides no line, though its radius alone would make a ball.
TEST_F(SimulationTest, ACapsuleWithoutABodyHidesNothing) {
  struct Case {
    const char* name;
    float height;
    int axis;
    Vector3 parent_scale;
  };
  const Case cases[] = {{"no length", 0, 1, {1, 1, 1}},
                        {"a length that is not a number", std::nanf(""), 1, {1, 1, 1}},
                        {"no such axis", 2, 3, {1, 1, 1}},
                        {"flattened along its axis", 2, 1, {1, 0, 1}}};
  const int mask = engine::LayerMask::GetMask({EnemyManager::kEnemyLayer});
  float x = 0;
  for (const Case& c : cases) {
    auto parent = MakeObject("parent");
    parent->transform()->set_position({x += 10, 1, 20});  // apart, so that each line meets one body
    parent->transform()->set_local_scale(c.parent_scale);
    auto go = MakeObject("body", parent->transform());
    go->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kEnemyLayer));
    auto capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.5f);
    capsule->set_height(c.height);
    capsule->set_direction(c.axis);
    const Vector3 middle = go->transform()->position();
    const Vector3 from = middle + Vector3{0, 0, 30}, to = middle - Vector3{0, 0, 30};
    EXPECT_FALSE(engine::Physics::Linecast(from, to, mask)) << c.name;
    EXPECT_FALSE(ViewBlockers::SurelyHides(*capsule, ViewBlockers::ShapeOf(capsule.get()), from, to, mask)) << c.name;
  }
}

class LineOfSightTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    GameState::options.option_value_37 = 1;  // distance culling at 40 m: the line alone decides
    auto camera = MakeObject("camera", player->transform());
    player->camera_transform = camera->transform();
    // A crowd's worth behind the camera, out of every line: they make the field one where the
    // culling looks for the bodies in the way itself.
    for (int i = 0; i < 120; ++i) StillEnemy({static_cast<float>(i % 20) - 10, 0, -20.0f - static_cast<float>(i / 20)});
    far = StillEnemy({0, 0, 30});
    far->animator = far->game_object()->AddComponent<engine::Animator>();
    front = StillEnemy(OnLine(0.6f));
    Step(13);  // past the young-enemy window
  }
  // The point a fraction of the way from the camera to the far enemy.
  Vector3 OnLine(float t) const {
    const Vector3 eye = player->camera_transform->position();
    return eye + (Vector3{0, 0, 30} - eye) * t;
  }
  bool Cast() const {
    return engine::Physics::Linecast(far->transform()->position(), player->camera_transform->position(),
                                     engine::LayerMask::GetMask({EnemyManager::kEnemyLayer}));
  }
  Ref<Enemy> far, front;
};

TEST_F(LineOfSightTest, AnEnemyBehindAnotherIsHiddenExactlyWhileTheCastMeetsIt) {
  struct Move {
    const char* what;
    Vector3 at;
    bool hidden;
  };
  const Move moves[] = {
      {"on the line", OnLine(0.6f), true},
      {"stepped aside", OnLine(0.6f) + Vector3{3, 0, 0}, false},
      {"back, nearer the camera", OnLine(0.3f), true},
      {"grazing the line, inside its radius", OnLine(0.5f) + Vector3{0.45f, 0, 0}, true},
      {"just clear of the line", OnLine(0.5f) + Vector3{0.6f, 0, 0}, false},
      {"on the line again", OnLine(0.5f), true},
  };
  EXPECT_FALSE(far->animator->enabled()) << "hidden at the start";
  for (const Move& m : moves) {
    front->transform()->set_position(m.at);
    Step();
    ASSERT_EQ(Cast(), m.hidden) << m.what;
    EXPECT_EQ(far->animator->enabled(), !m.hidden) << m.what;
  }
  // The bodies in the way are gathered only every few frames: one that came to the field since, on
  // a line no gathered body hides, still hides it.
  front->transform()->set_position(OnLine(0.5f) + Vector3{3, 0, 0});
  Step();
  ASSERT_FALSE(Cast());
  EXPECT_TRUE(far->animator->enabled());
  Ref<Enemy> newcomer = StillEnemy(OnLine(0.4f));
  Step();
  ASSERT_TRUE(Cast());
  EXPECT_FALSE(far->animator->enabled()) << "hidden by the newcomer";
  newcomer->game_object()->SetActive(false);
  front->transform()->set_position(OnLine(0.5f));
  Step();
  // Switched off where it surely hid the line: the culling does not take its word any more.
  front->GetComponent<engine::SphereCollider>()->set_enabled(false);
  Step();
  EXPECT_TRUE(far->animator->enabled());
  front->GetComponent<engine::SphereCollider>()->set_enabled(true);
  front->game_object()->SetActive(false);
  Step();
  EXPECT_TRUE(far->animator->enabled());
}

// The culling tests the bodies near a line a few at a time: a body that surely hides the line is
// still found past a batch of near ones that graze it (within its reach of the line, allowing for
// moves since the gathering, yet not surely across it).
TEST_F(LineOfSightTest, ABodyPastSeveralGrazingOnesIsFound) {
  const int mask = engine::LayerMask::GetMask({EnemyManager::kEnemyLayer});
  const Vector3 from = far->transform()->position(), to = player->camera_transform->position();
  const float spare = 0.04f + 0.004f * (to - from).magnitude();
  const Vector3 along = (to - from).normalized();
  std::vector<Ref<Enemy>> grazing;
  for (float t : {0.9f, 0.85f, 0.8f, 0.75f, 0.7f}) {
    Ref<Enemy> e = StillEnemy(OnLine(t));
    auto sphere = e->GetComponent<engine::SphereCollider>();
    Vector3 a, b;
    float radius = 0;
    ASSERT_TRUE(ViewBlockers::BodyShape(*sphere, ViewBlockers::Shape::kSphere, mask, a, b, radius));
    // Sideways, until its middle lies a little outside the sure part of its reach.
    const Vector3 off = (a - from) - along * Vector3::Dot(a - from, along);
    const float want = radius - spare + 0.1f;
    ASSERT_LT(off.magnitude(), want);
    e->transform()->set_position(OnLine(t) + Vector3{std::sqrt(want * want - off.sqr_magnitude()), 0, 0});
    grazing.push_back(e);
  }
  // Aside for a frame, so that the culling looks for a body in the way again, then back in it.
  front->transform()->set_position(OnLine(0.3f) + Vector3{3, 0, 0});
  Step();
  front->transform()->set_position(OnLine(0.3f));
  Step(8);
  for (const Ref<Enemy>& e : grazing)
    ASSERT_FALSE(ViewBlockers::SurelyHides(*e->GetComponent<engine::SphereCollider>(), ViewBlockers::Shape::kSphere, from, to, mask));
  ASSERT_TRUE(Cast());
  EXPECT_FALSE(far->animator->enabled());
  EXPECT_EQ(far->view_blocker, Ref<engine::Collider>(front->GetComponent<engine::SphereCollider>()));
}

}  // namespace
}  // namespace game
