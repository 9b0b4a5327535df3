// CharacterController: collide-and-slide against walls, steps and slopes; grounding and hit messages.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

class ControllerScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    player = MakeObject("Player");
    player->transform()->set_position({0, 0.1f, 0});
    cc = player->AddComponent<CharacterController>();
    cc->set_center({0, 1, 0});
    recorder = player->AddComponent<ContactRecorder>().get();
  }
  // Moves n times by the given motion per move; returns the final position.
  Vector3 Walk(Vector3 motion, int n) {
    for (int i = 0; i < n; ++i) cc->Move(motion);
    return player->transform()->position();
  }
  Vector3 pos() const { return player->transform()->position(); }

  Ref<GameObject> player;
  Ref<CharacterController> cc;
  ContactRecorder* recorder = nullptr;
};

TEST_F(ControllerScene, GroundedOnFlatGroundAtTheSkinWidth) {
  EXPECT_FALSE(cc->is_grounded());
  const CollisionFlags flags = cc->Move({0, -0.5f, 0});
  EXPECT_EQ(flags, CollisionFlags::Below);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(pos().y, cc->skin_width_, 2e-3f);
  ASSERT_FALSE(recorder->controller_hits.empty());
  const ControllerColliderHit& hit = recorder->controller_hits.back();
  EXPECT_EQ(hit.collider->name(), "Floor");
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.move_direction.y, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.move_length, 0.5f, 1e-4f);
  // Moving in the air is not grounded.
  EXPECT_EQ(cc->Move({0, 1, 0}), CollisionFlags::None);
  EXPECT_FALSE(cc->is_grounded());
}

TEST_F(ControllerScene, WalksIntoAWallAndSlidesAlongIt) {
  Box("Wall", {3, 2, 0}, {1, 4, 40});
  Walk({0, -0.1f, 0}, 3);
  Vector3 end = Walk({0.2f, -0.05f, 0.1f}, 40);
  EXPECT_NEAR(end.x, 2.5f - 0.5f - cc->skin_width_, 0.01f);
  EXPECT_NEAR(end.z, 4.0f, 0.05f);
  EXPECT_NEAR(end.y, cc->skin_width_, 0.01f);
  EXPECT_EQ(cc->collision_flags() & CollisionFlags::Sides, CollisionFlags::Sides);
  EXPECT_TRUE(cc->is_grounded());
}

// Moves another controller from inside its hit message.
class MovesOtherOnHit : public Behaviour {
 public:
  Ref<CharacterController> other;
  void OnControllerColliderHit(const ControllerColliderHit&) override {
    if (other) other->Move({0, -0.5f, 0});
  }
};

// A hit handler that moves another controller has that move's hits to itself: the outer move's
// hits still all reach the outer controller, the same as with no handler.
TEST_F(ControllerScene, AHandlerMovingAnotherControllerLeavesTheOuterHitsWhole) {
  Box("Wall", {1.5f, 2, 0}, {1, 4, 40});
  Ref<GameObject> second = MakeObject("Second");
  second->transform()->set_position({-10, 0.3f, 0});
  Ref<CharacterController> other = second->AddComponent<CharacterController>();
  other->set_center({0, 1, 0});
  auto* other_hits = second->AddComponent<ContactRecorder>().get();
  auto names = [&] {
    std::vector<std::string> out;
    for (const ControllerColliderHit& h : recorder->controller_hits) out.push_back(h.collider ? h.collider->name() : "null");
    return out;
  };
  const Vector3 start = pos();
  cc->Move({0.8f, -0.3f, 0});
  const std::vector<std::string> alone = names();
  ASSERT_GE(alone.size(), 2u) << "the move should meet the floor and the wall";
  recorder->controller_hits.clear();
  player->transform()->set_position(start);
  player->AddComponent<MovesOtherOnHit>()->other = other;
  cc->Move({0.8f, -0.3f, 0});
  EXPECT_EQ(names(), alone);
  EXPECT_FALSE(other_hits->controller_hits.empty());
  for (const ControllerColliderHit& h : other_hits->controller_hits) EXPECT_EQ(h.collider->name(), "Floor");
}

TEST_F(ControllerScene, PositionsSetByCodeStick) {
  Walk({0, -0.1f, 0}, 2);
  player->transform()->set_position({5, 3, 5});
  Walk({0, 0, 0}, 1);
  EXPECT_EQ(pos(), (Vector3{5, 3, 5}));
  EXPECT_TRUE(cc->Move({0, -10, 0}) == CollisionFlags::Below);
  EXPECT_NEAR(pos().x, 5, 1e-4f);
}

TEST_F(ControllerScene, BadMotionIsIgnoredWithALogLine) {
  const Vector3 before = pos();
  EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollisionFlags::None);
  EXPECT_EQ(pos(), before);
  bool named = false;
  for (const auto& m : logged()) named = named || m.condition.find("'Player'") != std::string::npos;
  EXPECT_TRUE(named);
}

struct StepCase {
  const char* label;
  float height;
  bool climbs;
};

class Steps : public ControllerScene, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsOnlyBelowTheStepOffset) {
  const float h = GetParam().height;
  Box("Step", {0, h * 0.5f, 3}, {4, h, 2});
  Walk({0, -0.1f, 0}, 3);
  const Vector3 end = Walk({0, -0.05f, 0.1f}, 40);
  if (GetParam().climbs) {
    EXPECT_NEAR(end.y, h + cc->skin_width_, 0.02f);
    EXPECT_GT(end.z, 2.5f);
  } else {
    EXPECT_NEAR(end.y, cc->skin_width_, 0.02f);
    EXPECT_NEAR(end.z, 2.0f - 0.5f - cc->skin_width_, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"low_0_1", 0.1f, true}, StepCase{"below_offset_0_25", 0.25f, true},
                                           StepCase{"above_offset_0_45", 0.45f, false},
                                           StepCase{"wall_1_0", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SlopeCase {
  const char* label;
  float angle;
  bool walkable;
};

class Slopes : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {
 protected:
  // A ramp whose top surface passes through the origin and rises along +z; the controller stands on it.
  void SetUp() override {
    PhysicsTest::SetUp();
    const float a = GetParam().angle;
    Quaternion q = Quaternion::Euler(-a, 0, 0);
    if ((q * Vector3::forward()).y < 0) q = Quaternion::Euler(a, 0, 0);
    const Vector3 n = q * Vector3::up();
    Ref<BoxCollider> ramp = Box("Ramp", n * -0.5f, {10, 1, 30});
    ramp->transform()->set_rotation(q);
    player = MakeObject("Player");
    const float t = std::tan(a * Mathf::Deg2Rad);
    player->transform()->set_position({0, -2 * t + 0.6f, -2});
    cc = player->AddComponent<CharacterController>();
    cc->set_center({0, 1, 0});
  }
  Ref<GameObject> player;
  Ref<CharacterController> cc;
};

TEST_P(Slopes, StandsOrSlidesAndClimbsOnlyBelowTheLimit) {
  for (int i = 0; i < 10; ++i) cc->Move({0, -0.2f, 0});  // settle
  const Vector3 settled = player->transform()->position();
  for (int i = 0; i < 30; ++i) cc->Move({0, -0.2f, 0});  // gravity only
  const Vector3 rest = player->transform()->position();
  if (GetParam().walkable) {
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(rest.z, settled.z, 0.02f);
    EXPECT_NEAR(rest.y, settled.y, 0.02f);
  } else {
    EXPECT_FALSE(cc->is_grounded());
    EXPECT_LT(rest.z, settled.z - 0.5f);  // slid down the slope
    EXPECT_LT(rest.y, settled.y - 0.5f);
  }
  for (int i = 0; i < 30; ++i) cc->Move({0, -0.2f, 0.1f});  // walk uphill
  const Vector3 walked = player->transform()->position();
  if (GetParam().walkable) {
    EXPECT_GT(walked.z, rest.z + 2.5f);
    EXPECT_GT(walked.y, rest.y + 1.0f);
  } else {
    EXPECT_LT(walked.y, rest.y + 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"gentle_30", 30, true}, SlopeCase{"steep_60", 60, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A sprint into the side wall of a long corridor, as the levels build one: a 20 m wide floor and a
// wall as long as the corridor, with the player's capsule (0.5 m radius, 3 m tall). Each frame's
// move is about 0.9 m, most of it into the wall: the capsule stops at the wall and slides along it,
// and never ends a frame in the wall or past it, however thin the wall, whether it stands still or
// is a kinematic body that code moves (a moving wall, a door).
struct WallCase {
  float thickness;
  bool kinematic;
};

class SprintIntoAWall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {
 protected:
  static constexpr float kFace = -10;  // the wall's inner face
  void SetUp() override {
    PhysicsTest::SetUp();
    const float thickness = GetParam().thickness;
    Box("Floor", {0, -0.5f, 1470}, {20, 1, 3060});
    const Ref<BoxCollider> wall = Box("WallWest", {kFace - thickness / 2, 2, 1470}, {thickness, 4, 3060});
    if (GetParam().kinematic) {
      const Ref<Rigidbody> body = wall->game_object()->AddComponent<Rigidbody>();
      body->set_is_kinematic(true);
      body->set_use_gravity(false);
    }
    player = MakeObject("Player");
    player->transform()->set_position({-8.6f, 1.75f, 9.8f});
    cc = player->AddComponent<CharacterController>();
    cc->set_radius(0.5f);
    cc->set_height(3.0f);
    cc->set_center({0, -0.17f, 0});
  }
  Ref<GameObject> player;
  Ref<CharacterController> cc;
};

TEST_P(SprintIntoAWall, StopsAtTheWallAndSlidesAlongItEveryFrame) {
  const float closest = kFace + cc->radius();
  for (int frame = 0; frame < 40; ++frame) {
    const float t = frame / 40.0f;
    cc->Move({-0.7f + 0.5f * t, -0.012f, 0.5f + 0.3f * t});
    const Vector3 p = player->transform()->position();
    ASSERT_GE(p.x, closest - 0.01f) << "frame " << frame << " ended at x " << p.x;
    EXPECT_NEAR(p.y, 1.75f, 0.05f) << "frame " << frame;
  }
  EXPECT_GT(player->transform()->position().z, 9.8f + 20) << "it slid along the wall";
  EXPECT_LT(player->transform()->position().x, closest + 0.1f) << "it ran along the wall";
}

INSTANTIATE_TEST_SUITE_P(Walls, SprintIntoAWall,
                         ::testing::Values(WallCase{0.2f, false}, WallCase{0.5f, false}, WallCase{1.0f, false},
                                           WallCase{0.2f, true}, WallCase{1.0f, true}),
                         [](const auto& info) {
                           return std::string(info.param.kinematic ? "kinematic_" : "static_") + "cm_" +
                                  std::to_string(static_cast<int>(info.param.thickness * 100 + 0.5f));
                         });

}  // namespace
}  // namespace engine::physics_test
