/*
 * Runs an animator, a playable director and a legacy animation set up mostly by content on disk
 * instead of by code. The fixture points the runtime at the test data folder, and Brute() clones
 * the prefab that carries the components. Time moves by frames through the fixture's Step(), while
 * a receiver on the same object records what clip events and director signals deliver. Expected
 * clip lengths, names and damage come from that content, so the two must change together.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/json_fixture.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

class BruteReceiver : public Behaviour {
 public:
  void Hit(int damage) { hits.push_back(damage); }
  void Roar() { calls.push_back("Roar"); }
  void Step() { calls.push_back("Step"); }
  std::vector<int> hits;
  std::vector<std::string> calls;
  // Messages are matched to handlers by these strings, so renaming one here means renaming it in
  // the content as well.
  static inline const MessageTable<BruteReceiver> messages{
      {"Hit", &BruteReceiver::Hit}, {"Roar", &BruteReceiver::Roar}, {"Step", &BruteReceiver::Step}};
};
ENGINE_COMPONENT(BruteReceiver);

class AnimationContentTest : public testing::RuntimeTest {
 protected:
  RuntimeOptions MakeOptions() override {
    RuntimeOptions options = RuntimeTest::MakeOptions();
    options.content_dir = std::string(PROJECT_TEST_DATA_DIR) + "/content";
    return options;
  }
  // Returns an empty Ref when the prefab does not load, so a test can stop at ASSERT_TRUE before
  // it dereferences anything.
  Ref<GameObject> Brute() {
    Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/brute");
    return prefab ? Object::Instantiate(prefab) : Ref<GameObject>{};
  }
};

TEST_F(AnimationContentTest, ControllerFromContentDrivesAnAttackAndItsEvent) {
  Ref<GameObject> brute = Brute();
  ASSERT_TRUE(brute);
  Ref<Animator> a = brute->GetComponent<Animator>();
  Ref<BruteReceiver> r = brute->GetComponent<BruteReceiver>();
  ASSERT_TRUE(a && a->runtime_animator_controller());
  const auto clips = a->runtime_animator_controller()->animation_clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[1].name, "brute_swing");
  EXPECT_EQ(clips[1].length, 0.5f);

  a->SetTrigger("Attack");
  Step(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  // At 60 frames a second this is about 0.33 s into the 0.5 s swing, past its event but short of
  // its end. The next 20 frames cross the end, and the hit count must stay at one.
  Step(20);
  EXPECT_EQ(r->hits, std::vector<int>{3});
  Step(20);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(r->hits.size(), 1u);
}

TEST_F(AnimationContentTest, ClonedAnimatorsKeepTheirOwnState) {
  Ref<GameObject> first = Brute();
  // Clones the live instance, not the prefab, so a trigger or state shared between copies would
  // show up in the second animator.
  Ref<GameObject> second = Object::Instantiate(first);
  first->GetComponent<Animator>()->SetTrigger("Attack");
  Step(1);
  EXPECT_TRUE(first->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  EXPECT_TRUE(second->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimationContentTest, DirectorSendsSignalsInTimeOrderAndRaisesStopped) {
  Ref<GameObject> brute = Brute();
  ASSERT_TRUE(brute);
  Ref<PlayableDirector> d = brute->GetComponent<PlayableDirector>();
  Ref<BruteReceiver> r = brute->GetComponent<BruteReceiver>();
  EXPECT_EQ(d->duration(), 1.0);
  int stopped = 0;
  d->stopped().AddListener([&](Ref<PlayableDirector> who) {
    EXPECT_EQ(who, d);
    ++stopped;
  });
  d->Play();
  // With time scale 0, thirty frames must leave the director at 0: it runs on scaled time.
  Time::set_time_scale(0);
  Step(30);
  EXPECT_EQ(d->time(), 0);
  Time::set_time_scale(1);
  Step(30);
  EXPECT_EQ(r->calls, std::vector<std::string>{"Step"});
  // Makes 61 frames, about 1.017 s, which clears the 1.0 s duration with a frame to spare for
  // rounding.
  Step(31);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"Step", "Roar"}));
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(d->is_playing());
  d->Play();
  d->Stop();
  d->Stop();  // stopping a stopped director raises nothing
  EXPECT_EQ(stopped, 2);
}

// Play on awake is a content field, on by default: the brute's director runs from its creation.
TEST_F(AnimationContentTest, DirectorPlaysOnAwakeUnlessContentTurnsItOff) {
  Ref<GameObject> brute = Brute();
  ASSERT_TRUE(brute);
  Ref<PlayableDirector> d = brute->GetComponent<PlayableDirector>();
  Ref<BruteReceiver> r = brute->GetComponent<BruteReceiver>();
  EXPECT_TRUE(d->play_on_awake());
  EXPECT_TRUE(d->is_playing());
  Step(20);
  EXPECT_EQ(r->calls, std::vector<std::string>{"Step"});
  // Switching the object off stops the director, and switching it on plays again from 0 instead of
  // resuming at about 0.33 s.
  brute->SetActive(false);
  EXPECT_FALSE(d->is_playing());
  brute->SetActive(true);
  EXPECT_TRUE(d->is_playing());
  EXPECT_EQ(d->time(), 0);

  Ref<GameObject> still = testing::LoadObject(
      R"({"name": "cutscene", "components": [{"type": "PlayableDirector", "fields": {"duration": 2, "play_on_awake": false}}]})");
  ASSERT_TRUE(still);
  Ref<PlayableDirector> quiet = still->GetComponent<PlayableDirector>();
  EXPECT_FALSE(quiet->play_on_awake());
  EXPECT_FALSE(quiet->is_playing());
  Step(5);
  EXPECT_EQ(quiet->time(), 0);
}

TEST_F(AnimationContentTest, LegacyAnimationPlaysNamedClipsForTheirLength) {
  Ref<GameObject> brute = Brute();
  ASSERT_TRUE(brute);
  Ref<Animation> anim = brute->GetComponent<Animation>();
  EXPECT_FALSE(anim->Play("close"));
  EXPECT_TRUE(anim->Play());  // the first clip by default
  // 14 frames are about 0.233 s and 16 about 0.267 s, so the two checks bracket the end of the
  // clip.
  Step(14);
  EXPECT_TRUE(anim->is_playing());
  Step(2);
  EXPECT_FALSE(anim->is_playing());
  EXPECT_TRUE(anim->Play("flinch"));
  brute->SetActive(false);
  EXPECT_FALSE(anim->is_playing());
}

}  // namespace
}  // namespace engine
