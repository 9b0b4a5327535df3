#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

AnimatorCondition Cond(std::string p, AnimatorConditionMode mode, float threshold = 0) {
  AnimatorCondition c;
  c.parameter = std::move(p);
  c.mode = mode;
  c.threshold = threshold;
  return c;
}

AnimatorTransition Trans(std::string from, std::string to, std::vector<AnimatorCondition> conds,
                         bool exit = false, float exit_time = 1) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conds);
  t.has_exit_time = exit;
  t.exit_time = exit_time;
  return t;
}

AnimatorState State(std::string name, float length, bool loop, float speed = 1, std::vector<AnimationEvent> ev = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.speed = speed;
  s.events = std::move(ev);
  return s;
}

AnimatorControllerParameter Param(std::string name, AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

class AnimatorTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    controller_ = detail::NewObject<RuntimeAnimatorController>();
    controller_->set_name("enemy");
    using T = AnimatorControllerParameterType;
    controller_->parameters = {Param("Attack", T::Trigger), Param("Die", T::Trigger), Param("Speed", T::Float),
                               Param("Guard", T::Bool), Param("Mode", T::Int)};
    AnimatorControllerLayer base;
    base.name = "Base";
    base.default_state = "Idle";
    base.states = {State("Idle", 1, true), State("Attack", 0.5f, false), State("Walk", 2, true, 2), State("Run", 2, true, 2),
                   State("Block", 1, true), State("Die", 1, false), State("Taunt", 1, false)};
    using M = AnimatorConditionMode;
    AnimatorTransition any_die = Trans("Any", "Die", {Cond("Die", M::If)});
    any_die.can_transition_to_self = false;
    base.transitions = {any_die,
                        Trans("Idle", "Attack", {Cond("Attack", M::If)}),
                        Trans("Attack", "Idle", {}, true, 1),
                        Trans("Idle", "Walk", {Cond("Speed", M::Greater, 0.1f)}),
                        Trans("Walk", "Idle", {Cond("Speed", M::Less, 0.1f)}),
                        Trans("Idle", "Block", {Cond("Guard", M::If), Cond("Mode", M::Equals, 2)})};
    AnimatorControllerLayer upper;
    upper.name = "Upper";
    upper.default_weight = 0;
    upper.states = {State("Aim", 1, true)};
    controller_->layers = {base, upper};
  }
  Ref<Animator> MakeAnimator() {
    Ref<Animator> a = GameObject::Create("enemy")->AddComponent<Animator>();
    a->set_runtime_animator_controller(controller_);
    return a;
  }
  bool In(Ref<Animator> a, const char* state) { return a->GetCurrentAnimatorStateInfo(0).IsName(state); }

  Ref<RuntimeAnimatorController> controller_;
};

TEST_F(AnimatorTest, TriggerTransitionConsumesTheTriggerAndExitTimeReturns) {
  Ref<Animator> a = MakeAnimator();
  EXPECT_TRUE(In(a, "Idle"));
  a->SetTrigger("Attack");
  Step(1);
  EXPECT_TRUE(In(a, "Attack"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0);
  // The trigger was used: after the attack plays out (0.5 s) the animator is back in Idle to stay.
  Step(31);
  EXPECT_TRUE(In(a, "Idle"));
  Step(10);
  EXPECT_TRUE(In(a, "Idle"));

  // A reset trigger does nothing; one left set waits for a state that uses it.
  a->SetTrigger("Attack");
  a->ResetTrigger("Attack");
  Step(2);
  EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, ParameterTransitionsAndAnyState) {
  Ref<Animator> a = MakeAnimator();
  a->SetFloat("Speed", 1);
  Step(1);
  EXPECT_TRUE(In(a, "Walk"));
  a->SetFloat("Speed", 0);
  Step(1);
  EXPECT_TRUE(In(a, "Idle"));
  // By the name's id, as per-frame code sets it: the same parameter.
  a->SetFloat(Animator::StringToHash("Speed"), 1);
  EXPECT_EQ(a->GetFloat("Speed"), 1);
  Step(1);
  EXPECT_TRUE(In(a, "Walk"));
  a->SetFloat(Animator::StringToHash("Speed"), 0);
  Step(1);
  EXPECT_TRUE(In(a, "Idle"));

  a->SetBool("Guard", true);
  Step(1);
  EXPECT_TRUE(In(a, "Idle"));  // both conditions must hold
  a->SetInteger("Mode", 2);
  Step(1);
  EXPECT_TRUE(In(a, "Block"));
  EXPECT_TRUE(a->GetBool("Guard"));
  EXPECT_EQ(a->GetInteger("Mode"), 2);

  a->SetTrigger("Die");
  Step(1);
  EXPECT_TRUE(In(a, "Die"));
  a->SetTrigger("Die");  // any-state transition that may not re-enter its own target
  Step(30);
  EXPECT_TRUE(In(a, "Die"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalized_time, 30 * kFrame, 1e-4f);
}

struct TimeCase {
  const char* name;
  float animator_speed;
  int frames;
  float time_scale;
  float expected;  // normalized time of Run (length 2, state speed 2)
};

class AnimatorTimeTest : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AnimatorTimeTest, NormalizedTimeAfterFrames) {
  const TimeCase& c = GetParam();
  Ref<Animator> a = MakeAnimator();
  a->Play("Run");
  a->set_speed(c.animator_speed);
  Time::set_time_scale(c.time_scale);
  Step(c.frames);
  Time::set_time_scale(1);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_NEAR(info.normalized_time, c.expected, 1e-3f);
  EXPECT_TRUE(info.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTimeTest,
                         ::testing::Values(TimeCase{"one_second", 1, 60, 1, 1.0f},
                                           TimeCase{"half_speed", 0.5f, 60, 1, 0.5f},
                                           TimeCase{"grows_past_one", 1.5f, 90, 1, 2.25f},
                                           TimeCase{"frozen_at_time_scale_zero", 1, 60, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A state's speed may follow a float parameter (a movement-speed float): rate = state speed x
// parameter x animator speed; a parameter set to 0 holds the state where it is.
struct SpeedParameterCase {
  const char* name;
  const char* parameter;  // the state's speed parameter
  float value;            // set on "Speed" before stepping
  float expected;         // normalized time of Stride (length 2, speed 2) after one second
  bool warns;
};

class SpeedParameterTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedParameterCase> {};

TEST_P(SpeedParameterTest, StateSpeedFollowsTheParameter) {
  const SpeedParameterCase& c = GetParam();
  AnimatorState stride = State("Stride", 2, true, 2);
  stride.speed_parameter = c.parameter;
  controller_->layers[0].states.push_back(stride);
  Ref<Animator> a = MakeAnimator();
  a->Play("Stride");
  a->SetFloat("Speed", c.value);
  Step(30);
  a->set_speed(2);  // the animator's own speed multiplies as well
  Step(15);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Stride"));
  EXPECT_NEAR(info.normalized_time, c.expected, 1e-3f);
  const float multiplier = (std::string(c.parameter).empty() || c.warns) ? 1 : c.value;
  const float rate = std::fabs(2 * multiplier * 2);
  EXPECT_NEAR(info.length, rate > 0 ? 2 / rate : 2, 1e-5f);
  EXPECT_EQ(LoggedOfType(LogType::Warning).size(), c.warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedParameterTest,
    ::testing::Values(SpeedParameterCase{"full", "Speed", 1, 1.0f, false},
                      SpeedParameterCase{"half", "Speed", 0.5f, 0.5f, false},
                      SpeedParameterCase{"zero_holds", "Speed", 0, 0, false},
                      SpeedParameterCase{"none", "", 0, 1.0f, false},
                      // A missing or non-float parameter warns once and leaves the state's own speed.
                      SpeedParameterCase{"unknown", "Velocity", 0, 1.0f, true},
                      SpeedParameterCase{"not_a_float", "Mode", 0, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, NonLoopingStateHoldsAndReportsItsLength) {
  Ref<Animator> a = MakeAnimator();
  a->Play("Taunt");
  Step(90);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Taunt"));  // no exit: stays on its last frame
  EXPECT_GT(info.normalized_time, 1);
  EXPECT_FALSE(info.loop);
  EXPECT_EQ(info.length, 1);
  a->set_speed(2);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, PlayKeepsSeeksAndManualUpdateWorksWhileDisabled) {
  Ref<Animator> a = MakeAnimator();
  a->Play("Run");
  Step(15);  // 0.25 s at speed 2 over length 2
  a->Play("Run");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0.25f, 1e-4f);
  a->Play("Run", 0, 0.75f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0.75f);
  a->Play(0, 0, 0.1f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0.1f);
  a->Play("Idle");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0);

  a->set_enabled(false);
  Step(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0);
  a->Update(0.5f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalized_time, 0.5f, 1e-5f);

  a->Play("Aim");  // found on the second layer
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
  EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(a->GetLayerIndex("Legs"), -1);
}

// The phase steps the animators that are on, in the order they woke, through switching off and on
// (the component or its object) and the destruction of others.
TEST_F(AnimatorTest, ThePhaseStepsWhatIsOnThroughSwitchesAndDestruction) {
  std::vector<Ref<Animator>> all;
  for (int i = 0; i < 4; ++i) all.push_back(MakeAnimator());
  auto time = [](const Ref<Animator>& a) { return a->GetCurrentAnimatorStateInfo(0).normalized_time; };
  auto moved = [&](std::vector<bool> expected) {
    std::vector<float> before;
    for (const Ref<Animator>& a : all) before.push_back(a ? time(a) : 0.0f);
    Step(3);
    for (size_t i = 0; i < all.size(); ++i) {
      if (!all[i]) continue;
      EXPECT_EQ(time(all[i]) != before[i], expected[i]) << "animator " << i;
    }
  };
  all[1]->set_enabled(false);
  all[2]->game_object()->SetActive(false);
  moved({true, false, false, true});
  all[1]->set_enabled(true);
  all[2]->game_object()->SetActive(true);
  moved({true, true, true, true});
  Object::Destroy(all[0]->game_object());
  all[3]->set_enabled(false);
  Step(1);
  all[0] = Ref<Animator>();
  moved({false, true, true, false});
  all[3]->set_enabled(true);
  all.push_back(MakeAnimator());
  moved({false, true, true, true, true});
}

// Switches its object off from its Awake, once: the animator before it is awake but never enabled.
class SwitchOffAtAwake : public Behaviour {
 public:
  void Awake() override { game_object()->SetActive(false); }
};

TEST_F(AnimatorTest, ThePhaseFollowsTheObjectsActivityThroughParentsAndAwake) {
  auto time = [](const Ref<Animator>& a) { return a->GetCurrentAnimatorStateInfo(0).normalized_time; };
  auto advances = [&](const Ref<Animator>& a) {
    const float before = time(a);
    Step(2);
    return time(a) != before;
  };
  Ref<GameObject> squad = GameObject::Create("squad");
  Ref<GameObject> off = GameObject::Create("off");
  off->SetActive(false);
  Ref<Animator> child = MakeAnimator();
  child->transform()->SetParent(squad->transform());
  squad->SetActive(false);
  EXPECT_FALSE(advances(child)) << "its parent is off";
  squad->SetActive(true);
  EXPECT_TRUE(advances(child));
  child->transform()->SetParent(off->transform());
  EXPECT_FALSE(advances(child)) << "moved under an inactive parent";
  child->transform()->SetParent(squad->transform());
  EXPECT_TRUE(advances(child));

  Ref<GameObject> go = GameObject::Create("late");
  go->SetActive(false);
  Ref<Animator> woken = go->AddComponent<Animator>();
  woken->set_runtime_animator_controller(controller_);
  go->AddComponent<SwitchOffAtAwake>();
  go->SetActive(true);
  ASSERT_FALSE(go->active_self());
  EXPECT_FALSE(advances(woken)) << "awake, then switched off before its OnEnable";
  go->SetActive(true);
  EXPECT_TRUE(advances(woken));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredWithDefaults) {
  Ref<Animator> a = MakeAnimator();
  a->SetFloat("Nope", 3);
  a->SetTrigger("Speed");  // wrong type
  a->SetFloat(Animator::StringToHash("Nope"), 3);
  a->SetFloat(Animator::StringToHash("Guard"), 3);  // a bool
  EXPECT_EQ(a->GetFloat("Nope"), 0);
  EXPECT_EQ(a->GetFloat("Speed"), 0);
  EXPECT_FALSE(a->GetBool("Guard"));
  EXPECT_EQ(LoggedOfType(LogType::Warning).size(), 4u);  // each once
  a->Play("Fly");
  a->SetLayerWeight(7, 1);
  EXPECT_TRUE(In(a, "Idle"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(9).normalized_time, 0);

  Ref<Animator> bare = GameObject::Create("bare")->AddComponent<Animator>();
  bare->SetTrigger("Attack");
  bare->Play("Idle");
  bare->Update(1);
  EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The per-frame setter by id keeps where it last found the id: a swapped controller with the name
// elsewhere, of another type, or absent is followed, never the old slot.
TEST_F(AnimatorTest, TheIdSetterFollowsControllerSwaps) {
  using T = AnimatorControllerParameterType;
  const int speed = Animator::StringToHash("Speed");
  Ref<Animator> a = MakeAnimator();
  a->SetFloat(speed, 1);
  a->SetFloat(speed, 2);
  EXPECT_EQ(a->GetFloat("Speed"), 2);

  auto swap_to = [&](std::vector<AnimatorControllerParameter> params) {
    Ref<RuntimeAnimatorController> c = detail::NewObject<RuntimeAnimatorController>();
    c->layers = controller_->layers;
    c->parameters = std::move(params);
    a->set_runtime_animator_controller(c);
  };
  swap_to({Param("Speed", T::Float), Param("Lean", T::Float), Param("Tilt", T::Float)});
  a->SetFloat(speed, 4);
  EXPECT_EQ(a->GetFloat("Speed"), 4);
  EXPECT_EQ(a->GetFloat("Tilt"), 0);

  swap_to({Param("Lean", T::Float), Param("Tilt", T::Float), Param("Speed", T::Bool)});
  a->SetFloat(speed, 5);
  a->SetFloat(speed, 5);
  EXPECT_EQ(a->GetFloat("Tilt"), 0);
  EXPECT_FALSE(a->GetBool("Speed"));
  swap_to({Param("Lean", T::Float)});
  a->SetFloat(0, 7);  // names no parameter, right after a rebuild
  a->SetFloat(speed, 6);
  a->SetFloat(speed, 6);
  EXPECT_EQ(a->GetFloat("Lean"), 0);
  const auto warnings = LoggedOfType(LogType::Warning);
  ASSERT_EQ(warnings.size(), 3u);  // the wrong type, id 0, then the missing id, each once
  EXPECT_NE(warnings[0].condition.find("'Speed' has another type"), std::string::npos);
  EXPECT_NE(warnings[1].condition.find("parameter id 0 does not exist"), std::string::npos);
  EXPECT_NE(warnings[2].condition.find("parameter id " + std::to_string(speed) + " does not exist"), std::string::npos);
}

// Transitions name their states and parameters; an unknown target is warned of once and skipped,
// and a transition from a state the layer lacks never fires.
// A controller edited after an animator bound it is read again at the animator's Rebind, and by
// animators bound after an edit that adds a transition.
TEST_F(AnimatorTest, TransitionsFollowTheControllerByNameThroughRebindAndEdits) {
  using M = AnimatorConditionMode;
  controller_->parameters.push_back(Param("Go", AnimatorControllerParameterType::Trigger));
  controller_->layers[0].transitions.push_back(Trans("Walk", "Taunt", {Cond("Go", M::If)}));
  controller_->layers[0].transitions.push_back(Trans("Nowhere", "Die", {Cond("Go", M::If)}));  // from no state: never
  controller_->layers[0].transitions.push_back(Trans("Taunt", "Nowhere", {}, true, 0.5f));
  Ref<Animator> a = MakeAnimator();
  a->SetFloat("Speed", 1);
  a->Play("Walk");
  a->SetTrigger("Go");
  Step(1);
  EXPECT_TRUE(In(a, "Taunt"));
  Step(60);
  EXPECT_TRUE(In(a, "Taunt"));
  EXPECT_EQ(LoggedOfType(LogType::Warning).size(), 1u);  // once, though checked every frame

  controller_->layers[0].transitions.back().to = "Idle";
  a->Rebind();
  a->Play("Taunt");
  Step(40);
  EXPECT_TRUE(In(a, "Idle"));

  controller_->layers[0].transitions.push_back(Trans("Idle", "Run", {Cond("Mode", M::Equals, 5)}));
  Ref<Animator> b = MakeAnimator();
  b->SetInteger("Mode", 5);
  Step(1);
  EXPECT_TRUE(In(b, "Run"));
  EXPECT_TRUE(In(a, "Idle"));
}

class HitReceiver : public Behaviour {
 public:
  void Hit() { ++hits; }
  void Step(float strength) { steps.push_back(strength); }
  void Stomp() {
    ++stomps;
    if (animator_to_switch) animator_to_switch->Play("Idle");
  }
  int hits = 0, stomps = 0;
  std::vector<float> steps;
  Ref<Animator> animator_to_switch;
  static inline const MessageTable<HitReceiver> messages{
      {"Hit", &HitReceiver::Hit}, {"Step", &HitReceiver::Step}, {"Stomp", &HitReceiver::Stomp}};
};
ENGINE_COMPONENT(HitReceiver);

AnimationEvent Ev(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.function = std::move(function);
  return e;
}

TEST_F(AnimatorTest, EventsFireOncePerPassAsMessages) {
  AnimationEvent step = Ev(0.5f, "Step");
  step.float_parameter = 0.75f;
  step.has_float = true;
  auto& states = controller_->layers[0].states;
  states.push_back(State("Swing", 0.5f, false, 1, {Ev(0.5f, "Hit")}));
  states.push_back(State("Stroll", 1, true, 1, {step, Ev(0, "Hit")}));
  Ref<Animator> a = MakeAnimator();
  Ref<HitReceiver> r = a->game_object()->AddComponent<HitReceiver>();

  a->Play("Swing");
  Step(14);  // 0.233 s: before the event at 0.25 s
  EXPECT_EQ(r->hits, 0);
  Step(2);
  EXPECT_EQ(r->hits, 1);
  Step(60);  // the clip holds past its end: no second pass
  EXPECT_EQ(r->hits, 1);

  // A looping state fires each event once per loop, the start event included.
  a->Play("Stroll");
  Step(140);  // 2.33 loops
  EXPECT_EQ(r->hits, 1 + 3);
  EXPECT_EQ(r->steps, (std::vector<float>{0.75f, 0.75f}));

  // One big manual step still fires each passed loop once.
  a->Play("Stroll", 0, 0.1f);
  r->steps.clear();
  a->Update(3);
  EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateEndsThePass) {
  auto& states = controller_->layers[0].states;
  states.push_back(State("Slam", 1, false, 1, {Ev(0.2f, "Stomp"), Ev(0.4f, "Hit")}));
  Ref<Animator> a = MakeAnimator();
  Ref<HitReceiver> r = a->game_object()->AddComponent<HitReceiver>();
  r->animator_to_switch = a;
  a->Play("Slam");
  a->Update(0.5f);
  EXPECT_EQ(r->stomps, 1);
  EXPECT_EQ(r->hits, 0);
  EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, FireEventTakesTheMessagePathAndUndeclaredFunctionsLogAnError) {
  Ref<Animator> a = MakeAnimator();
  Ref<HitReceiver> r = a->game_object()->AddComponent<HitReceiver>();
  a->FireEvent("Step", MessageArg{2.0f});
  EXPECT_EQ(r->steps, (std::vector<float>{2.0f}));
  a->FireEvent("Explode");
  bool reported = false;
  for (const auto& m : LoggedOfType(LogType::Error)) reported = reported || m.condition.find("Explode") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace engine
