/*
 * Checks when SceneManager acts on a request and in what order hooks, lifecycle calls and
 * listeners run around it. LoadScene and LoadSceneAsync only record a request, and Step moves it
 * forward, so the tests compare the state before and after stepping. Start-up hooks, the
 * scene_loaded listener and Probe write to the same g_log, which puts their calls into one
 * sequence. ContentCheck is tested on its own, without booting a scene.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/runtime_test.h"
#include "tests/engine/core/content_types.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Start-up hooks record only while a test asks them to.
bool g_record_hooks = false;
// The hooks are registered for the whole program, so without the flag they could add entries to
// the logs of other tests that boot a scene.
void HookRegistration() {
  if (g_record_hooks) g_log.push_back("SubsystemRegistration");
}
void HookBefore() {
  if (g_record_hooks) g_log.push_back("BeforeSceneLoad");
}
void HookAfter() {
  if (g_record_hooks) g_log.push_back("AfterSceneLoad:" + SceneManager::GetActiveScene().name());
}
// Registered in the reverse of the order in which they must run, so the test passes only if the
// phase, not the registration order, decides.
ENGINE_RUNTIME_INITIALIZE(AfterSceneLoad, &HookAfter);
ENGINE_RUNTIME_INITIALIZE(BeforeSceneLoad, &HookBefore);
ENGINE_RUNTIME_INITIALIZE(SubsystemRegistration, &HookRegistration);

class SceneManagerTest : public ContentTest {
 protected:
  // The flag is a global that outlives the fixture. Clearing it here also covers a test that
  // stopped early at a failed ASSERT.
  void TearDown() override {
    g_record_hooks = false;
    ContentTest::TearDown();
  }
};

// AfterSceneLoad falls between OnEnable and Start. Its entry carries the active scene's name, so
// "two" must already be active when the hook runs.
TEST_F(SceneManagerTest, BootRunsTheHookPhasesAroundTheFirstScene) {
  g_record_hooks = true;
  runtime().Boot("two");
  EXPECT_THAT(g_log, ElementsAre("SubsystemRegistration", "BeforeSceneLoad", "Awake:Second", "Awake:Third",
                                 "OnEnable:Second", "OnEnable:Third", "AfterSceneLoad:two", "Start:Second",
                                 "Start:Third"));
}

TEST_F(SceneManagerTest, LoadActsAtFrameEndKeepsDontDestroyOnLoadAndWakesBeforeStart) {
  runtime().Boot("two");
  Ref<GameObject> kept = MakeObject("Kept");
  Object::DontDestroyOnLoad(kept);
  Ref<GameObject> gone = MakeObject("Gone");
  std::vector<std::string> loaded;
  // One listener feeds two records: the vector shows how often a load was reported, and the shared
  // log shows where the report falls among the lifecycle calls.
  SceneManager::scene_loaded().AddListener([&](Scene s, LoadSceneMode) {
    loaded.push_back(s.name());
    g_log.push_back("loaded:" + s.name());
  });
  // Drops the entries from Boot so that the comparison below starts with the scene change.
  g_log.clear();

  SceneManager::LoadScene("one");
  SceneManager::LoadScene("one");  // collapses
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
  EXPECT_TRUE(gone);  // nothing until the frame's end
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  EXPECT_THAT(loaded, ElementsAre("one"));
  // The old scene is destroyed before the new one wakes, and scene_loaded fires after OnEnable.
  // Start is absent because the load happened at the frame's end; it follows in the next Step.
  EXPECT_THAT(g_log, ElementsAre("OnDestroy:Second", "OnDestroy:Third", "Awake:Keeper", "Awake:Arena", "Awake:Gun",
                                 "OnEnable:Keeper", "OnEnable:Arena", "OnEnable:Gun", "loaded:one"));
  g_log.clear();
  Step();
  EXPECT_THAT(g_log, ElementsAre("Start:Keeper", "Start:Arena", "Start:Gun"));
  // The clock restarts with the load at the end of the previous frame, so one further step gives
  // exactly one frame of time.
  EXPECT_FLOAT_EQ(Time::time_since_level_load(), kFrame);
}

// There is one pending request and the last one wins. Scene "one" contains a Gunner, so finding
// none shows that it was not loaded in between.
TEST_F(SceneManagerTest, AnotherSceneReplacesThePendingOne) {
  runtime().Boot("");
  SceneManager::LoadScene("one");
  SceneManager::LoadScene("two");
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
  EXPECT_TRUE(Object::FindObjectsOfType<Gunner>().empty());
}

TEST_F(SceneManagerTest, MissingSceneLogsAndKeepsTheCurrentOne) {
  runtime().Boot("two");
  SceneManager::LoadScene("nowhere");
  SceneManager::LoadScene("../two");
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
  // Both Probes of scene "two" are still alive, so the failed request did not tear down the old
  // scene first.
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 2u);
  EXPECT_EQ(Errors().size(), 1u);  // the last request replaced the first
}

TEST_F(SceneManagerTest, CanLoadSceneAnswersForFilesOfTheSceneFolderOnly) {
  EXPECT_TRUE(SceneManager::CanLoadScene("two"));
  EXPECT_FALSE(SceneManager::CanLoadScene("nowhere"));
  // This path leads back to the file accepted above, so the answer is false because of the path's
  // form, not because the file is absent.
  EXPECT_FALSE(SceneManager::CanLoadScene("../scenes/two"));
  EXPECT_FALSE(SceneManager::CanLoadScene(""));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsActivationUntilAllowed) {
  runtime().Boot("two");
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("one");
  // Set before the first Step, since otherwise the scene would activate at the end of the second
  // one, as the next test shows.
  op->set_allow_scene_activation(false);
  EXPECT_EQ(op->progress(), 0.0f);
  Step();
  // Loading is spread over two frames and fills progress up to 0.9, so one frame gives 0.45. The
  // last tenth is kept for activation, which is why the value stays at 0.9 however many frames
  // pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.45f);
  Step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Step(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");

  op->set_allow_scene_activation(true);
  Step();
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
  EXPECT_EQ(Object::FindObjectsOfType<Gunner>().size(), 1u);
}

// With activation allowed, the second load frame also activates the scene; no extra frame is
// needed.
TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartActivatesAfterTheLoadFrames) {
  runtime().Boot("two");
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("one");
  Step();
  EXPECT_FALSE(op->is_done());
  Step();
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
}

// A content check builds a scene without loading it: nothing wakes, starts or updates, the objects
// stay readable, and a prefab that fails for two objects says its error once.
TEST_F(SceneManagerTest, AContentCheckBuildsScenesDormantAndKeepsEachErrorOnce) {
  ContentCheck check;
  std::vector<Ref<GameObject>> roots;
  // The objects exist only while the callback runs. The copied references do not keep them alive,
  // so they read as null after CheckScene returns.
  ASSERT_TRUE(check.CheckScene("three", [&](const std::vector<Ref<GameObject>>& built) {
    roots = built;
    // An ASSERT inside a lambda leaves the lambda, not the test; it guards the indexing below.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Gunner>()->damage, 40) << "the instance's own value over the prefab's";
    EXPECT_FALSE(roots[0]->active_in_hierarchy());
  }));
  EXPECT_FALSE(roots.at(0)) << "gone once read";
  Step(2);
  EXPECT_THAT(g_log, ElementsAre());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
  EXPECT_THAT(check.errors(), ElementsAre());

  bool read = false;
  EXPECT_FALSE(check.CheckScene("uses_broken", [&](const auto&) { read = true; }));
  EXPECT_FALSE(read) << "a scene that does not load has nothing to read";
  EXPECT_FALSE(check.CheckScene("broken"));
  EXPECT_FALSE(check.CheckScene("missing"));
  // Errors add up over the calls on one ContentCheck, in the order found. The shared prefab's
  // fault appears once, followed by one line each for A and B, and then one each for "broken" and
  // "missing": five in all.
  EXPECT_THAT(check.errors(),
              ElementsAre(HasSubstr("content/prefabs/broken_turret.json: object 'BrokenTurret': field 'Gunner.no_such_field'"),
                          HasSubstr("content/scenes/uses_broken.json: object 'A'"),
                          HasSubstr("content/scenes/uses_broken.json: object 'B'"),
                          HasSubstr("content/scenes/broken.json: object 'Bad'"),
                          HasSubstr("there is no content/scenes/missing.json")));
}

}  // namespace
}  // namespace content_test
