// The rail level's junction, cart and boss gate on a default arena: the route a guard's death or
// the cart chooses, the cart's turn and run, and the gate's take-over and hand-back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "src/arena/boss_gate.h"
#include "src/arena/game_manager.h"
#include "src/arena/rail_cart.h"
#include "src/arena/rail_junction.h"
#include "src/arena/staged_structure.h"
#include "src/hud/game_hud.h"
#include "src/scene/boss_encounter_view.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// Counts the calls instead of showing a bar, so a test can tell one call from two.
class FixedEncounter : public BossEncounterView {
 public:
  int bars_shown = 0;
  void ShowBossBar() override { ++bars_shown; }
};

// Builds the pieces by hand around the arena a test has loaded. Tests call the trigger handlers
// directly with a collider, so no physics overlap has to be arranged.
class RailTest : public testing::LevelObjectTest {
 protected:
  // Body and core are separate enemies, and the tests end a structure by zeroing the core's health
  // alone. All references are assigned before the explicit Awake call.
  Ref<StagedStructure> MakeStructure(const std::string& name, Vector3 at) {
    auto s = MakeWith<StagedStructure>(name);
    s->transform()->set_position(at);
    s->body = StandingEnemy(at, 100);
    s->core = StandingEnemy(at + Vector3{0, 0, 2}, 40);
    s->final_piece = MakeObject(name + " spire")->transform();
    s->stage_root = MakeObject(name + " stages")->transform();
    for (int i = 0; i < 7; ++i) MakeObject("stage", s->stage_root);
    s->Awake();
    return s;
  }

  // Left is negative x and right is positive x throughout: guards at 15, structures at 18 and
  // branch points at 20 units from the middle.
  Ref<RailJunction> MakeJunction() {
    section = MakeObject("section")->transform();
    section->set_position({0, 0, 30});
    auto j = MakeWith<RailJunction>("junction", section);
    j->guard_left = StandingEnemy({-15, 0, 30}, 60);
    j->guard_right = StandingEnemy({15, 0, 30}, 60);
    j->gate_left = MakeWith<engine::Animator>("gate left");
    j->gate_right = MakeWith<engine::Animator>("gate right");
    j->branch_left = MakeObject("branch left")->transform();
    j->branch_left->set_position({-20, 0, 50});
    j->branch_right = MakeObject("branch right")->transform();
    j->branch_right->set_position({20, 0, 50});
    j->sign_left = MakeObject("sign left");
    j->sign_right = MakeObject("sign right");
    // The signs start hidden, so a sign found active later was switched on during the test.
    j->sign_left->SetActive(false);
    j->sign_right->SetActive(false);
    j->blocker_left = MakeObject("blocker left")->transform();
    j->blocker_right = MakeObject("blocker right")->transform();
    j->structure_left = MakeStructure("left", {-18, 0, 40});
    j->structure_right = MakeStructure("right", {18, 0, 40});
    return j;
  }

  Ref<RailCart> MakeCart() {
    auto cart = MakeWith<RailCart>("cart");
    cart->game_object()->set_tag(RailCart::kCartTag);
    cart->game_object()->AddComponent<engine::BoxCollider>();
    return cart;
  }

  // A side counts as open when its blocker object is itself switched off. The gate animators are
  // not consulted.
  static bool Open(const Ref<engine::Transform>& blocker) { return !blocker->game_object()->active_self(); }

  Ref<engine::Transform> section;
};

struct RouteCase {
  const char* name;
  bool right_guard_dies;
  bool left_guard_dies;
  bool right_opens;  // the structure's destruction closes the junction on the chosen side
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RouteCase.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class RouteTest : public RailTest, public ::testing::WithParamInterface<RouteCase> {};

// The guards' state picks the side and a structure's fall makes it final, so the two events are
// applied in that order with frames between them.
TEST_P(RouteTest, AGuardsDeathChoosesTheSideAndAStructureClosesTheJunction) {
  const RouteCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  Ref<RailJunction> j = MakeJunction();
  Step();
  if (c.right_guard_dies) j->guard_right->health = 0;
  if (c.left_guard_dies) j->guard_left->health = 0;
  Step();
  EXPECT_FALSE(j->decided) << "a guard only chooses";
  // Since the same core falls in each case, a right-hand result can only come from the guards. In
  // the first case the right side opens although the left structure fell.
  j->structure_left->core->health = 0;  // always the left structure
  Step(2);
  EXPECT_TRUE(j->decided);
  EXPECT_EQ(Open(j->blocker_right), c.right_opens);
  EXPECT_EQ(Open(j->blocker_left), !c.right_opens);
  // The right core still has its 40 health here, so this structure is ended by the junction and
  // not by damage.
  EXPECT_TRUE(j->structure_right->destroyed) << "both structures end";
  EXPECT_FALSE(j->guard_left->game_object()->active_self());
  EXPECT_FALSE(j->structure_right->body->game_object()->active_self());
}

// The last argument turns each name into a test name suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RouteTest,
                         ::testing::Values(RouteCase{"right_guard_then_left_structure", true, false, true},
                                           RouteCase{"both_guards_alive", false, false, false},
                                           RouteCase{"both_guards_dead_right_wins", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cart that arrives first takes a random route and closes the junction: a guard dying after
// that cannot open the other gate, and a later cart gets the same route.
TEST_F(RailTest, ACartArrivingFirstChoosesARouteThatAGuardsLaterDeathKeeps) {
  int rights = 0;
  const std::array<int, 6> seeds{1, 2, 3, 4, 5, 6};
  for (int seed : seeds) {
    // Each seed gets a freshly loaded arena, so neither a decided junction nor a cart carries over
    // from the previous round.
    ASSERT_TRUE(LoadQuietArena("stage_01", seed));
    Ref<RailJunction> j = MakeJunction();
    j->guard_left->health = 0;  // dead already: the cart still rolls the route
    Step();
    Ref<RailCart> cart = MakeCart();
    j->OnTriggerEnter(cart->GetComponent<engine::Collider>());
    ASSERT_TRUE(j->decided);
    const bool right = j->choose_right;
    rights += right ? 1 : 0;
    EXPECT_TRUE(cart->turn_requested);
    EXPECT_EQ(cart->branch_point, right ? j->branch_right : j->branch_left);
    // The sign carries the side: positive turns right, negative turns left.
    EXPECT_FLOAT_EQ(cart->turn_angle, right ? RailJunction::kBranchAngle : -RailJunction::kBranchAngle);
    EXPECT_TRUE(j->structure_left->destroyed && j->structure_right->destroyed);

    (right ? j->guard_left : j->guard_right)->health = 0;
    (right ? j->guard_right : j->guard_left)->health = 0;
    // Both guards are dead by now, which would select the right side on an undecided junction. A
    // cart that rolled left therefore shows that the decision holds.
    Step(2);
    EXPECT_EQ(j->choose_right, right) << "seed " << seed;
    EXPECT_EQ(Open(j->blocker_right), right);
    EXPECT_EQ(Open(j->blocker_left), !right);
    Ref<RailCart> second = MakeCart();
    j->OnTriggerEnter(second->GetComponent<engine::Collider>());
    EXPECT_EQ(second->branch_point, cart->branch_point);
  }
  // With six seeds, one to five must go right. The seeds are fixed, so a change in how random
  // numbers are drawn before the roll can require other seeds.
  EXPECT_GT(rights, 0);
  EXPECT_LT(rights, static_cast<int>(seeds.size())) << "the seeds take both routes";
}

TEST_F(RailTest, ThePlayerPassingAJunctionRegistersItsSectionOnceAndSeesTheSignsNear) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<RailJunction> j = MakeJunction();
  // The section lies at z = 30, so this spot is 60 units away and the origin is 30. The signs'
  // range must fall between the two.
  PlaceAt({0, 0, -30});
  Step(2);
  EXPECT_FALSE(j->sign_left->active_self()) << "60 units away";
  PlaceAt({0, 0, 0});
  Step(2);
  EXPECT_TRUE(j->sign_left->active_self());
  EXPECT_TRUE(j->sign_right->active_self());
  j->OnTriggerEnter(body);
  // The repeated entry must neither fill the second slot nor raise the count.
  j->OnTriggerEnter(body);
  EXPECT_EQ(player->target_points[0], section);
  EXPECT_FALSE(player->target_points[1]);
  EXPECT_EQ(player->track_points_registered, 1);
}

TEST_F(RailTest, ASixtyDegreeTurnTakesFourSecondsWithoutOvershootAndEndsAtTheBranchPoint) {
  ASSERT_TRUE(LoadQuietArena());
  GameState::game_manager->cart_speed = 12;
  Ref<RailCart> cart = MakeCart();
  Step();
  const Vector3 start = cart->transform()->position();
  // Sixty frames make one second, so 12 units are expected. The tolerance of 0.3 is a little more
  // than one frame's travel of 0.2.
  Step(60);
  EXPECT_NEAR(cart->transform()->position().z - start.z, 12.0f, 0.3f) << "a second at the cart speed";

  auto branch = MakeObject("branch")->transform();
  branch->set_position({15, 5, 30});
  cart->branch_point = branch;
  cart->turn_angle = 60;
  cart->turn_requested = true;
  player->cinematic = true;  // the intro holds a running cart, but not its turn
  float most = 0;
  // 250 frames are about 4.17 seconds, which leaves ten frames to spare after a four-second turn.
  for (int frame = 0; frame < 250; ++frame) {
    Step();
    // The largest yaw is kept per frame because an overshoot corrected before the end would not
    // show in the final value.
    most = std::fmax(most, cart->yaw);
  }
  EXPECT_FALSE(cart->turning);
  EXPECT_FLOAT_EQ(cart->yaw, 60.0f);
  EXPECT_LE(most, 60.0f);
  EXPECT_NEAR(cart->transform()->position().x, 15.0f, 1e-3f);
  EXPECT_NEAR(cart->transform()->position().z, 30.0f, 1e-3f);
  const Vector3 held = cart->transform()->position();
  Step(30);
  EXPECT_EQ(cart->transform()->position(), held) << "the intro holds it";
  player->cinematic = false;
  Step(30);
  const Vector3 moved = cart->transform()->position() - held;
  // Taking x before z measures the angle from the z axis towards x, as yaw does, and the factor
  // converts radians to degrees. Half a second at speed 12 covers 6 units, about 5.2 in x and 3 in
  // z.
  EXPECT_NEAR(std::atan2(moved.x, moved.z) * 57.29578f, 60.0f, 0.5f) << "on its new heading";
}

class BossGateTest : public RailTest {
 protected:
  // Called by each test after it has loaded the arena. The gate stands at z = 20, with the
  // structure and the look point beyond it at 60 and 70.
  void MakeGate() {
    encounter = MakeWith<FixedEncounter>("encounter");
    structure = MakeStructure("arena structure", {0, 0, 60});
    gate = MakeWith<BossGate>("gate");
    gate->transform()->set_position({0, 0, 20});
    gate->look_point = MakeObject("look")->transform();
    gate->look_point->set_position({0, 6, 70});
    gate->boss = encounter;
    gate->door_animator = MakeWith<engine::Animator>("gate view");
    gate->gate_object = MakeObject("gate bars")->transform();
    gate->structure = structure;
  }
  GameHud& Hud() { return *player->hud; }

  Ref<FixedEncounter> encounter;
  Ref<StagedStructure> structure;
  Ref<BossGate> gate;
};

// The steps build on each other: enemies gone, structure released, core dead, player inside,
// player out. Each stage is checked before the next one is triggered.
TEST_F(BossGateTest, OpensOnceTheEnemiesAreGoneThenTakesThePlayerOverAndHandsHimBackWithTheBossBar) {
  ASSERT_TRUE(LoadQuietArena());
  MakeGate();
  Step();
  EXPECT_FALSE(structure->check_stages) << "the structure waits for the gate";

  enemies->alive_count = 2;  // enemies still about
  // Five units before the gate; the later z = -10 is 30 units away, which is far enough to clear
  // the notice.
  PlaceAt({0, 0, 15});
  Step(2);
  EXPECT_TRUE(Hud().worldNoticeBox->active_self()) << "clear the enemies";
  EXPECT_FALSE(structure->check_stages);
  PlaceAt({0, 0, -10});
  Step(2);
  EXPECT_FALSE(Hud().worldNoticeBox->active_self()) << "walked away";
  enemies->alive_count = 0;
  PlaceAt({0, 0, 15});
  Step(2);
  EXPECT_TRUE(structure->check_stages) << "opened";
  EXPECT_FALSE(Hud().worldNoticeBox->active_self());

  structure->core->health = 0;
  Step(2);
  // closed becomes true once the structure has fallen, yet the bars are switched off at that
  // point. They return when the player has left the trigger.
  EXPECT_TRUE(gate->closed);
  EXPECT_FALSE(gate->gate_object->game_object()->active_self());

  gate->OnTriggerStay(body);
  EXPECT_TRUE(gate->entered);
  EXPECT_TRUE(player->controls_locked && player->look_locked && player->firing_locked);
  EXPECT_FALSE(Hud().hudGroupRoot->active_self());
  Step(3);
  EXPECT_TRUE(player->IsForcedMoving()) << "pulled towards the boss every frame";
  EXPECT_EQ(encounter->bars_shown, 0);

  // The second exit must change nothing: the boss bar is shown by the first one only.
  gate->OnTriggerExit(body);
  gate->OnTriggerExit(body);
  EXPECT_TRUE(gate->started);
  EXPECT_EQ(encounter->bars_shown, 1) << "once";
  EXPECT_FALSE(player->controls_locked || player->look_locked || player->firing_locked);
  EXPECT_TRUE(Hud().hudGroupRoot->active_self());
  EXPECT_TRUE(gate->gate_object->game_object()->active_self());
  EXPECT_FALSE(player->IsForcedMoving());
}

TEST_F(BossGateTest, TheCartArrivingStopsAndEndsTheStructureEvenWhenItStands) {
  ASSERT_TRUE(LoadQuietArena());
  MakeGate();
  GameState::game_manager->cart_speed = 12;
  Step();
  Ref<RailCart> cart = MakeCart();
  gate->OnTriggerEnter(cart->GetComponent<engine::Collider>());
  EXPECT_FLOAT_EQ(GameState::game_manager->cart_speed, 0.0f);
  EXPECT_TRUE(structure->destroyed);
  // The core keeps its health, so the structure was ended by the cart's arrival and not by a kill.
  EXPECT_GT(structure->core->health, 0.0f);
  // The speed and the structure change within the trigger call; closed is checked after one more
  // frame.
  Step();
  EXPECT_TRUE(gate->closed) << "closes behind the player";
}

}  // namespace
}  // namespace game
