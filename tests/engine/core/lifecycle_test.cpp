/*
 * Checks when a component receives its messages, from waking to destruction. The tests build small
 * hierarchies of recording components, step whole frames and compare the shared log with the exact
 * expected order; many clear the log first so that only the messages under test remain. Handlers
 * set through on_message let a component act from inside a message, which is how disabling,
 * destroying, throwing and nested activation in mid-frame are exercised. Activation and enabling
 * act within the call, while Start waits for the next frame and destruction for the end of the
 * current one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/core/lifecycle.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::RecordingBehaviour;

class LifecycleTest : public testing::RuntimeTest {};

// The shared log without FixedUpdate entries (how many fixed steps a 1/60 s frame holds varies).
std::vector<std::string> Log() {
  std::vector<std::string> out;
  for (const std::string& e : RecordingBehaviour::log()) {
    if (!e.ends_with(".FixedUpdate")) out.push_back(e);
  }
  return out;
}
// Hides the qualified RecordingBehaviour::MessagesOf behind the same name without FixedUpdate
// entries. Call the qualified one where fixed steps matter, as the first test does.
std::vector<std::string> MessagesOf(std::string_view name) {
  std::vector<std::string> out;
  for (const std::string& m : RecordingBehaviour::MessagesOf(name)) {
    if (m != "FixedUpdate") out.push_back(m);
  }
  return out;
}

TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartPrecedesFirstUpdate) {
  MakeWith<RecordingBehaviour>("a");
  EXPECT_THAT(RecordingBehaviour::MessagesOf("a"), ElementsAre("Awake", "OnEnable"));
  // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate can be listed once for each
  // frame. Start comes before even the first of them.
  Step(3, 0.02f);
  EXPECT_THAT(RecordingBehaviour::MessagesOf("a"),
              ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate",
                          "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  auto go = MakeObject("a");
  go->SetActive(false);
  auto rec = go->AddComponent<RecordingBehaviour>();
  EXPECT_TRUE(RecordingBehaviour::log().empty()) << "no messages on an inactive object";
  // Switched off while the object is still inactive, so activation finds a component that is due
  // its Awake but not its OnEnable.
  rec->set_enabled(false);
  go->SetActive(true);
  Step(2);
  EXPECT_THAT(MessagesOf("a"), ElementsAre("Awake"));
  // OnEnable follows now and Start in the next frame; Awake has been sent already and is not
  // repeated.
  rec->set_enabled(true);
  Step(1);
  EXPECT_THAT(MessagesOf("a"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationAndReuseNeverRunStartTwice) {
  auto parent = MakeWith<RecordingBehaviour>("parent");
  auto child = MakeWith<RecordingBehaviour>("child", parent->transform());
  Step(1);
  RecordingBehaviour::log().clear();
  parent->game_object()->SetActive(false);
  // One call on the parent reaches the whole subtree at once, parent first.
  EXPECT_THAT(Log(), ElementsAre("parent.OnDisable", "child.OnDisable"));
  EXPECT_FALSE(child->is_active_and_enabled());
  Step(2);
  EXPECT_THAT(Log(), ElementsAre("parent.OnDisable", "child.OnDisable"));
  RecordingBehaviour::log().clear();
  parent->game_object()->SetActive(true);
  EXPECT_THAT(Log(), ElementsAre("parent.OnEnable", "child.OnEnable"));
  RecordingBehaviour::log().clear();
  // Start ran in the first frame, so the frame after reactivation goes straight to Update.
  Step(1);
  EXPECT_THAT(Log(),
              ElementsAre("parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"));
}

TEST_F(LifecycleTest, ActivatingAHierarchyRunsAllAwakesBeforeAnyOnEnable) {
  auto root = MakeObject("root");
  root->SetActive(false);
  root->AddComponent<RecordingBehaviour>();
  auto child = MakeObject("child", root->transform());
  child->AddComponent<RecordingBehaviour>();
  auto hidden = MakeObject("hidden", root->transform());
  // Its own active flag is off, so activating root passes it by and it logs nothing, not even
  // Awake.
  hidden->SetActive(false);
  hidden->AddComponent<RecordingBehaviour>();
  root->SetActive(true);
  EXPECT_THAT(Log(),
              ElementsAre("root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  auto holder = MakeObject("holder");
  holder->SetActive(false);
  auto rec = MakeWith<RecordingBehaviour>("a");
  RecordingBehaviour::log().clear();
  rec->transform()->SetParent(holder->transform());
  EXPECT_THAT(Log(), ElementsAre("a.OnDisable"));
  // A null parent makes it a root again. Its own flag was on all along, so it is enabled within
  // the call.
  rec->transform()->SetParent(Ref<Transform>{});
  EXPECT_THAT(Log(), ElementsAre("a.OnDisable", "a.OnEnable"));
}

// active_in_hierarchy is kept per object rather than walked up on each read: after every change of
// an object's own state or its place, each object still reads as its chain says.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveAndAtEachObject) {
  auto a = MakeObject("a"), b = MakeObject("b"), c = MakeObject("c"), d = MakeObject("d");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  const std::vector<Ref<GameObject>> all{a, b, c, d};
  // The reference answer, found by walking from the object to its root: active only if each
  // active_self on the way is true. It is compared with the kept value after every step.
  auto walked = [](const Ref<GameObject>& go) {
    for (Ref<Transform> t = go->transform(); t; t = t->parent())
      if (!t->game_object()->active_self()) return false;
    return true;
  };
  const std::vector<std::function<void()>> steps{
      [&] { b->SetActive(false); },
      [&] { c->SetActive(false); },
      [&] { b->SetActive(true); },
      [&] { c->SetActive(true); },
      [&] { a->SetActive(false); },
      [&] { c->transform()->SetParent(d->transform()); },  // out from under the inactive top
      [&] { d->transform()->SetParent(b->transform()); },  // and back under it with its child
      [&] { a->SetActive(true); },
      [&] { d->SetActive(false); },
      [&] { d->transform()->SetParent(Ref<Transform>{}, false); },
      [&] { d->SetActive(true); },
  };
  // The steps build on each other. Once a is off, moving c under d makes it active, since d is an
  // active root; moving d under b then turns both d and c inactive, although neither's own flag
  // changed.
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    for (const Ref<GameObject>& go : all)
      EXPECT_EQ(go->active_in_hierarchy(), walked(go)) << "step " << i << ", " << go->name();
  }
  auto dormant = detail::CreateDormantGameObject("dormant");
  auto below = MakeObject("below");
  // below is an ordinary awake object. Under a dormant parent it reads inactive, and waking the
  // parent must refresh it too although only the parent is named.
  below->transform()->SetParent(dormant->transform());
  EXPECT_FALSE(dormant->active_in_hierarchy());
  EXPECT_FALSE(below->active_in_hierarchy());
  detail::WakeObjects({dormant});
  EXPECT_TRUE(dormant->active_in_hierarchy());
  EXPECT_TRUE(below->active_in_hierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndChildrenFirst) {
  auto parent = MakeWith<RecordingBehaviour>("parent");
  auto child = MakeWith<RecordingBehaviour>("child", parent->transform());
  // Held separately because the handler destroys the object through it and the last checks read it
  // after the component has gone.
  Ref<GameObject> parent_go = parent->game_object();
  Step(1);
  RecordingBehaviour::log().clear();
  bool alive_in_late_update = false;
  // Destroy is called in the middle of Update, yet both components still get the rest of the
  // frame's messages. In the destruction pass every OnDisable precedes the first OnDestroy,
  // children first in each.
  parent->on_message = [&](std::string_view m) {
    if (m == "Update") Object::Destroy(parent_go);
    if (m == "LateUpdate") alive_in_late_update = static_cast<bool>(child);
  };
  Step(1);
  EXPECT_TRUE(alive_in_late_update) << "handles stay true until the destruction pass";
  EXPECT_THAT(Log(),
              ElementsAre("parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                          "child.OnDisable", "parent.OnDisable", "child.OnDestroy", "parent.OnDestroy"));
  EXPECT_FALSE(parent_go);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(child.get(), nullptr);
  Step(1);  // nothing left to run
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto rec = MakeWith<RecordingBehaviour>("a");
  auto go = rec->game_object();
  Object::Destroy(rec);
  // The handle holds until the pass at the end of the frame, then only the component goes.
  EXPECT_TRUE(rec);
  Step(1);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(go);
  EXPECT_FALSE(go->GetComponent<RecordingBehaviour>());
}

// A component asked for before its object, in one frame: both go, each freed and told once.
TEST_F(LifecycleTest, DestroyingAComponentThenItsObjectInOneFrame) {
  auto rec = MakeWith<RecordingBehaviour>("a");
  auto go = rec->game_object();
  RecordingBehaviour::log().clear();
  // The component is queued on its own and again as part of its object; the count of one OnDestroy
  // shows that the second request does not repeat the first.
  Object::Destroy(rec);
  Object::Destroy(go);
  Step(1);
  EXPECT_FALSE(rec);
  EXPECT_FALSE(go);
  const std::vector<std::string> m = MessagesOf("a");
  EXPECT_EQ(std::count(m.begin(), m.end(), "OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledSeconds) {
  auto go = MakeObject("a");
  Object::Destroy(go, 0.5f);
  // 29 frames of 1/60 s stay just under the delay of 0.5 s.
  Step(29);  // 0.483 s
  EXPECT_TRUE(go);
  Time::set_time_scale(0);
  Step(120);
  EXPECT_TRUE(go) << "scaled time stands still";
  Time::set_time_scale(1);
  // The total is now 31 frames, about 0.517 s. The second frame takes it clearly past the delay,
  // where 30 frames would land on 0.5 s and depend on rounding.
  Step(2);
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameContinues) {
  auto thrower = MakeWith<RecordingBehaviour>("thrower");
  MakeWith<RecordingBehaviour>("after");
  thrower->on_message = [](std::string_view m) {
    if (m == "Update") throw std::runtime_error("boom");
  };
  // The handler throws in each of the two frames, so two exceptions are logged: condition holds
  // the text and stack the name of the message. The thrower stays scheduled and gets its
  // LateUpdate in the same frame.
  Step(2);
  auto exceptions = LoggedOfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0].condition, "boom");
  EXPECT_EQ(exceptions[0].stack, "Update");
  EXPECT_THAT(MessagesOf("after"),
              ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"));
  EXPECT_THAT(MessagesOf("thrower"),
              ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"));
}

// Separate types because the execution order belongs to a class. RecordingBehaviour has none set
// here and sorts between the two, after -100 and before 50.
struct Early : testing::RecordingBehaviour {};
struct Late : testing::RecordingBehaviour {};
ENGINE_EXECUTION_ORDER(Early, -100);
ENGINE_EXECUTION_ORDER(Late, 50);

TEST_F(LifecycleTest, UpdatesFollowExecutionOrderThenCreationOrder) {
  MakeWith<Late>("late");
  MakeWith<RecordingBehaviour>("plain1");
  MakeWith<Early>("early");
  MakeWith<RecordingBehaviour>("plain2");
  RecordingBehaviour::log().clear();
  // Created out of order on purpose. All Starts come before the first Update, and both follow
  // execution order; plain1 and plain2 tie and keep creation order.
  Step(1);
  std::vector<std::string> updates;
  for (const auto& e : RecordingBehaviour::log()) {
    if (e.ends_with(".Update") || e.ends_with(".Start")) updates.push_back(e);
  }
  EXPECT_THAT(updates, ElementsAre("early.Start", "plain1.Start", "plain2.Start", "late.Start", "early.Update",
                                   "plain1.Update", "plain2.Update", "late.Update"));
}

// Short batches and long ones are ordered by different code; both keep hierarchy order within an
// execution order.
TEST_F(LifecycleTest, ActivationWakesByExecutionOrderThenHierarchyOrder) {
  // With 4 children, 0 and 3 are Late, 1 is plain and 2 is Early, so they wake as 2, 1, 0, 3.
  for (int children : {4, 40}) {
    SCOPED_TRACE(children);
    // Roots of an earlier pass still exist, so the log is emptied to leave only this pass's
    // Awakes.
    RecordingBehaviour::log().clear();
    auto root = MakeObject("root");
    root->SetActive(false);
    std::vector<std::string> early, plain, late;
    for (int i = 0; i < children; ++i) {
      const std::string name = std::to_string(i);
      auto child = MakeObject(name, root->transform());
      switch (i % 3) {
        case 0: child->AddComponent<Late>(); late.push_back(name); break;
        case 1: child->AddComponent<RecordingBehaviour>(); plain.push_back(name); break;
        default: child->AddComponent<Early>(); early.push_back(name); break;
      }
    }
    root->SetActive(true);
    std::vector<std::string> expected = early;
    expected.insert(expected.end(), plain.begin(), plain.end());
    expected.insert(expected.end(), late.begin(), late.end());
    std::vector<std::string> awakes;
    for (const std::string& e : Log()) {
      // Entries read as name, dot, message; cutting at the dot leaves the child's number.
      if (e.ends_with(".Awake")) awakes.push_back(e.substr(0, e.find('.')));
    }
    EXPECT_EQ(awakes, expected);
  }
}

// An OnEnable or OnDisable that switches another hierarchy runs a batch inside a batch; the outer
// one carries on with its own members, the first time and when the objects are switched again.
TEST_F(LifecycleTest, SwitchingAnotherHierarchyFromOnEnableOrOnDisableKeepsTheOuterBatch) {
  auto group = MakeObject("group");
  group->SetActive(false);
  auto a = MakeWith<RecordingBehaviour>("a", group->transform());
  MakeWith<RecordingBehaviour>("b", group->transform());
  auto other = MakeObject("other");
  other->SetActive(false);
  MakeWith<RecordingBehaviour>("x", other->transform());
  MakeWith<RecordingBehaviour>("y", other->transform());
  // Runs inside a's own OnEnable or OnDisable, so the switch of other completes, x and y included,
  // before b gets its turn.
  a->on_message = [&](std::string_view message) {
    if (message == "OnEnable") other->SetActive(true);
    if (message == "OnDisable") other->SetActive(false);
  };
  group->SetActive(true);
  // Both Awakes of the outer batch are done before a.OnEnable starts the inner one, which again
  // wakes x and y before enabling either.
  EXPECT_THAT(Log(), ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "x.Awake", "y.Awake", "x.OnEnable",
                                 "y.OnEnable", "b.OnEnable"));
  // From here on the objects are awake, so the rounds show enabling and disabling alone. The
  // second round would reveal state left over from the first nested batch.
  for (int round = 0; round < 2; ++round) {
    RecordingBehaviour::log().clear();
    group->SetActive(false);
    EXPECT_THAT(Log(), ElementsAre("a.OnDisable", "x.OnDisable", "y.OnDisable", "b.OnDisable"));
    RecordingBehaviour::log().clear();
    group->SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("a.OnEnable", "x.OnEnable", "y.OnEnable", "b.OnEnable"));
  }
  a->on_message = nullptr;  // the teardown disables `a` after `other` has gone
}

struct Passive : Behaviour {
  void Awake() override {}
};
struct Ticking : Behaviour {
  int ticks = 0;

 private:
  void Update() override { ++ticks; }
};

TEST_F(LifecycleTest, OnlyOverriddenPerFrameMessagesAreScheduled) {
  // Awake is not a per-frame message, so overriding it alone leaves the mask empty and the class
  // is not called each frame.
  EXPECT_EQ(detail::ScheduledMessagesOf<Passive>(), 0u);
  EXPECT_EQ(detail::ScheduledMessagesOf<Ticking>(), uint32_t(detail::kUpdateBit)) << "private override counts";
  EXPECT_EQ(detail::ScheduledMessagesOf<RecordingBehaviour>(),
            uint32_t(detail::kFixedUpdateBit | detail::kUpdateBit | detail::kLateUpdateBit));
  auto t = MakeWith<Ticking>("t");
  Step(3);
  EXPECT_EQ(t->ticks, 3);
}

TEST_F(LifecycleTest, DisableDuringUpdateSkipsLaterEntriesAndReenableKeepsPlace) {
  auto a = MakeWith<RecordingBehaviour>("a");
  auto b = MakeWith<RecordingBehaviour>("b");
  MakeWith<RecordingBehaviour>("c");
  Step(1);
  a->on_message = [&](std::string_view m) {
    // b is disabled after a's Update but before its own turn, so OnDisable appears at once and b
    // misses both Update and LateUpdate of this frame.
    if (m == "Update") b->set_enabled(false);
  };
  RecordingBehaviour::log().clear();
  Step(1);
  b->set_enabled(true);
  // Without this, a would disable b again in the next frame. b then runs between a and c as
  // before, not at the end, and gets no second Start.
  a->on_message = nullptr;
  Step(1);
  EXPECT_THAT(Log(),
              ElementsAre("a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnEnable",
                          "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

TEST_F(LifecycleTest, QuitSendsOnApplicationQuitThenDestroysEverything) {
  auto rec = MakeWith<RecordingBehaviour>("a");
  Step(1);
  // Awake but disabled before the quit: it gets no focus, quit or OnDisable message, yet it is
  // still sent OnDestroy because it had woken.
  MakeWith<RecordingBehaviour>("disabled")->set_enabled(false);
  RecordingBehaviour::log().clear();
  runtime().SetFocus(false);
  EXPECT_THAT(Log(), ElementsAre("a.OnApplicationFocus(false)"));
  RecordingBehaviour::log().clear();
  Application::Quit();
  EXPECT_FALSE(runtime().quit_requested()) << "acts at the frame end";
  // The frame in progress finishes first: a gets Update and LateUpdate, then OnApplicationQuit,
  // and only after that are the objects destroyed.
  Step(1);
  EXPECT_TRUE(runtime().quit_requested());
  EXPECT_THAT(Log(),
              ElementsAre("a.Update", "a.LateUpdate", "a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy",
                          "disabled.OnDestroy"));
  EXPECT_FALSE(rec);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleTest, DormantObjectsGetNoMessagesUntilWoken) {
  auto first = detail::CreateDormantGameObject("first");
  first->AddComponent<RecordingBehaviour>();
  auto child = detail::CreateDormantGameObject("child");
  child->AddComponent<RecordingBehaviour>();
  child->transform()->SetParent(first->transform(), false);
  auto second = detail::CreateDormantGameObject("second");
  second->AddComponent<Early>();
  EXPECT_FALSE(first->active_in_hierarchy());
  // Even the search that includes inactive objects leaves them out, so dormant is a separate state
  // from inactive.
  EXPECT_TRUE(Object::FindObjectsOfType<RecordingBehaviour>(true).empty()) << "dormant objects are not found";
  Step(1);
  EXPECT_TRUE(Log().empty());
  // Only the two roots are named; child wakes with its parent. All three form one batch, so
  // second, an Early, leads both the Awakes and the OnEnables although it is listed last.
  detail::WakeObjects({first, second});
  EXPECT_THAT(Log(), ElementsAre("second.Awake", "first.Awake", "child.Awake", "second.OnEnable", "first.OnEnable",
                                 "child.OnEnable"));
  EXPECT_EQ(detail::RootGameObjects(), (std::vector<Ref<GameObject>>{first, second}));
  Step(1);
  EXPECT_THAT(MessagesOf("child"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Destroys every other spawner and spawns a fresh one in each Update: the frame loop must cope.
struct Churner : Behaviour {
  // Shared by all instances and dereferenced in each Update, so the test must set it before the
  // first frame and keep the vector alive while frames run.
  static inline std::vector<Ref<Churner>>* all = nullptr;
  int updates = 0;
  void Update() override {
    ++updates;
    // Destroy only queues the object and does not touch this vector, so iterating is sound. The
    // push_back has to stay after the loop, since growing the vector would invalidate the
    // iterators.
    for (auto& other : *all) {
      if (other && other.get() != this) Object::Destroy(other->game_object());
    }
    all->push_back(GameObject::Create("spawned")->AddComponent<Churner>());
  }
};

TEST_F(LifecycleTest, DestroyingAndCreatingDuringUpdateIsSafe) {
  std::vector<Ref<Churner>> all;
  Churner::all = &all;
  for (int i = 0; i < 4; ++i) all.push_back(MakeWith<Churner>("c"));
  Step(1);
  // All four ran (destroyed ones keep running until the frame ends); the four spawned wait for Start.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i].get(), nullptr);
  ASSERT_EQ(all.size(), 8u);
  // Only the last spawn of frame 1 survives, because each later Update destroys the earlier ones.
  // In frame 2 it spawns one more, in frame 3 those two destroy each other and again only the last
  // spawn is left, and in frame 4 that one spawns another, so two are alive.
  Step(3);
  int alive = 0;
  for (auto& c : all) alive += c ? 1 : 0;
  // The one updating survivor, and the object it spawned this frame (not started, so it never churned).
  EXPECT_EQ(alive, 2);
  // The vector is local to this test, so the static must not keep its address.
  Churner::all = nullptr;
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSamePass) {
  auto first = MakeWith<RecordingBehaviour>("first");
  auto second = MakeWith<RecordingBehaviour>("second");
  first->on_message = [&](std::string_view m) {
    // Queued while the destruction pass is already running. A single frame is stepped, so second
    // can only be gone if the pass also takes up requests made during it.
    if (m == "OnDestroy") Object::Destroy(second->game_object());
  };
  Object::Destroy(first->game_object());
  Step(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace engine
