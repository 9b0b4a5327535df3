/*
 * Checks the playback position of AudioSource, its play, pause and stop rules, and the calls it
 * records. Clips and sources are made in code, and the clip is attached after the source has
 * woken, so a sound starts when the test calls Play. Step then advances whole frames, and expected
 * positions are frame counts times kFrame, adjusted for pitch, loop or delay. Positions are
 * compared with a tolerance because they are summed frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

// Must match the frame length that the fixture's Step advances, since the expected positions are
// computed from it.
constexpr float kFrame = 1.0f / 60.0f;

class AudioTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
  }
  Ref<AudioClip> Clip(float length, std::string name = "clip") {
    Ref<AudioClip> c = detail::NewObject<AudioClip>();
    // The length is written directly, so a test can choose any duration without sound data.
    c->length_ = length;
    c->set_name(std::move(name));
    return c;
  }
  // An empty Ref is allowed and gives a source without a clip, as MissingClipPlaysNothing needs.
  Ref<AudioSource> Source(Ref<AudioClip> clip) {
    Ref<AudioSource> s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->set_clip(clip);
    return s;
  }

};

struct EndCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and must
  // be unique in the list.
  const char* name;
  float length, pitch;
  bool loop;
  int frames;
  bool playing;
  float time;  // expected position (tolerance 1e-3)
};

// AudioTest already brings the gtest base class, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class AudioEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEndTest, PositionAndEndOfClip) {
  const EndCase& c = GetParam();
  Ref<AudioSource> s = Source(Clip(c.length));
  s->set_pitch(c.pitch);
  s->set_loop(c.loop);
  s->Play();
  Step(c.frames);
  EXPECT_EQ(s->is_playing(), c.playing);
  EXPECT_NEAR(s->time(), c.time, 1e-3f);
}

// Half a second is 30 frames at pitch 1 and 15 at pitch 2, and the checks sit a frame to either
// side of the end to keep clear of rounding. At pitch 0.5, 40 frames play 0.333 seconds. The loop
// case runs 0.6 seconds and wraps to 0.1. A source that has ended reports position 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioEndTest,
    ::testing::Values(EndCase{"before_end", 0.5f, 1, false, 29, true, 29 * kFrame},
                      EndCase{"stops_at_length", 0.5f, 1, false, 31, false, 0},
                      EndCase{"pitch_two_ends_twice_as_soon", 0.5f, 2, false, 16, false, 0},
                      EndCase{"pitch_half_still_playing", 0.5f, 0.5f, false, 40, true, 40 * kFrame * 0.5f},
                      EndCase{"loop_wraps", 0.5f, 1, true, 36, true, 36 * kFrame - 0.5f},
                      EndCase{"zero_length_ends_at_once", 0, 1, false, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AudioClockIgnoresTimeScale) {
  Ref<AudioSource> s = Source(Clip(10));
  s->Play();
  // Game time stands still from here, yet 30 frames must still move the sound by half a second.
  Time::set_time_scale(0);
  Step(30);
  EXPECT_NEAR(s->time(), 30 * kFrame, 1e-3f);
  Time::set_time_scale(1);
}

TEST_F(AudioTest, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
  Ref<AudioSource> normal = Source(Clip(10));
  Ref<AudioSource> ignoring = Source(Clip(10));
  ignoring->set_ignore_listener_pause(true);
  normal->Play();
  ignoring->Play();
  Step(6);
  AudioListener::set_pause(true);
  Step(30);
  EXPECT_NEAR(normal->time(), 6 * kFrame, 1e-4f);
  EXPECT_TRUE(normal->is_playing());  // held, not stopped: the listener pause is not a source pause
  EXPECT_NEAR(ignoring->time(), 36 * kFrame, 1e-3f);
  // The paused source goes on from frame 6 to frame 12, without catching up on the 30 frames it
  // was held.
  AudioListener::set_pause(false);
  Step(6);
  EXPECT_NEAR(normal->time(), 12 * kFrame, 1e-4f);
}

TEST_F(AudioTest, PauseResumesAndPlayRestarts) {
  Ref<AudioSource> s = Source(Clip(10));
  s->Play();
  Step(10);
  s->Pause();
  // Unlike a listener pause, a pause of the source itself makes is_playing false, though the
  // position is kept for UnPause.
  EXPECT_FALSE(s->is_playing());
  Step(10);
  EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4f);
  s->UnPause();
  EXPECT_TRUE(s->is_playing());
  Step(10);
  EXPECT_NEAR(s->time(), 20 * kFrame, 1e-4f);
  s->Play();
  EXPECT_EQ(s->time(), 0);
  s->Stop();
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
  Ref<AudioSource> s = Source(Clip(10));
  s->Play();
  Step(3);
  s->game_object()->SetActive(false);
  EXPECT_FALSE(s->is_playing());
  // Deactivating the object loses the position, where Pause would have kept it.
  EXPECT_EQ(s->time(), 0);
  s->Play();
  EXPECT_FALSE(s->is_playing());
  // The object is made active again so that the disabled component alone is what keeps Play from
  // working below.
  s->game_object()->SetActive(true);
  s->set_enabled(false);
  s->Play();
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioTest, MissingClipPlaysNothing) {
  auto told = [this] {
    size_t n = 0;
    // find gives npos when the text is absent, so each matching message adds 1 and the others add
    // 0.
    for (const testing::LoggedMessage& m : logged()) n += m.condition.find("Play without a clip") != std::string::npos;
    return n;
  };
  Ref<AudioSource> s = Source({});
  // A game that asks a clipless source to play every frame hears about it once.
  for (int i = 0; i < 3; ++i) {
    s->Play();
    Step(1);
  }
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(told(), 1u);
  Ref<AudioClip> clip = Clip(1);
  s->set_clip(clip);
  s->Play();
  Object::Destroy(clip);
  Step(2);  // the clip goes in the first frame's destruction pass; the source notices in the next
  EXPECT_FALSE(s->is_playing());
  // Given a clip and then none again, it says so again.
  s->set_clip({});
  s->Play();
  EXPECT_EQ(told(), 2u);
}

TEST_F(AudioTest, PlayDelayedWaitsUnscaledSeconds) {
  Ref<AudioSource> s = Source(Clip(10));
  s->PlayDelayed(0.5f);
  // A source waiting out its delay already counts as playing, while its position stays at 0.
  EXPECT_TRUE(s->is_playing());
  Step(20);
  EXPECT_EQ(s->time(), 0);
  // After 40 frames 0.667 seconds have passed, so the position is what remains past the delay,
  // about 0.167.
  Step(20);
  EXPECT_NEAR(s->time(), 40 * kFrame - 0.5f, 1e-3f);
  // The delayed start is recorded once, not once for the request and again when the sound begins.
  EXPECT_EQ(testing::AudioLog::Of(testing::AudioCall::Kind::Play).size(), 1u);
}

TEST_F(AudioTest, ClampedProperties) {
  Ref<AudioSource> s = Source(Clip(1));
  // Volume is held to 0 through 1 and priority to 0 through 256; values outside are moved to the
  // nearer end, not refused.
  s->set_volume(1.5f);
  EXPECT_EQ(s->volume(), 1);
  s->set_volume(-1);
  EXPECT_EQ(s->volume(), 0);
  s->set_priority(300);
  EXPECT_EQ(s->priority(), 256);
  s->set_priority(-3);
  EXPECT_EQ(s->priority(), 0);
}

TEST_F(AudioTest, LogRecordsCallsWithClipVolumePitchAndFrame) {
  Ref<AudioClip> clip = Clip(1, "shot");
  Ref<AudioClip> extra = Clip(1, "ping");
  Ref<AudioSource> s = Source(clip);
  s->set_volume(0.5f);
  s->set_pitch(1.25f);
  // Moves off the starting frame, so the frame number checked below is not just its initial value.
  Step(2);
  s->Play();
  s->PlayOneShot(extra, 0.5f);
  s->Pause();
  s->Stop();
  const auto& calls = testing::AudioLog::calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, testing::AudioCall::Kind::Play);
  EXPECT_EQ(calls[0].clip_name, "shot");
  EXPECT_EQ(calls[0].volume, 0.5f);
  EXPECT_EQ(calls[0].pitch, 1.25f);
  EXPECT_EQ(calls[0].frame, Time::frame_count());
  EXPECT_EQ(calls[1].kind, testing::AudioCall::Kind::PlayOneShot);
  EXPECT_EQ(calls[1].clip_name, "ping");
  // A one-shot is recorded at the source's volume times its own scale: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(calls[1].volume, 0.25f);
  EXPECT_EQ(s->clip(), clip);  // a one-shot leaves the clip alone
  EXPECT_EQ(calls[2].kind, testing::AudioCall::Kind::Pause);
  EXPECT_EQ(calls[3].kind, testing::AudioCall::Kind::Stop);
}

// A session that keeps no record of its calls (the runner's) still plays them.
class UnrecordedAudioTest : public AudioTest {
 protected:
  RuntimeOptions MakeOptions() override {
    // Takes the usual options and turns off recording alone, so any difference in playback would
    // come from that switch.
    RuntimeOptions o = AudioTest::MakeOptions();
    o.record_audio_calls = false;
    return o;
  }
};

TEST_F(UnrecordedAudioTest, CallsPlayWithoutARecord) {
  Ref<AudioSource> s = Source(Clip(1, "a clip with a long name"));
  s->Play();
  s->PlayOneShot(Clip(1, "ping"), 0.5f);
  EXPECT_TRUE(s->is_playing());
  s->Pause();
  s->Stop();
  EXPECT_FALSE(s->is_playing());
  EXPECT_TRUE(testing::AudioLog::calls().empty());
}

TEST_F(AudioTest, MixerExposedParameters) {
  Ref<AudioMixer> mixer = detail::NewObject<AudioMixer>();
  mixer->exposed_parameters = {{"MasterVolume", 0}, {"MusicVolume", -3}};
  // Starts at a value no parameter has, so a GetFloat that wrote nothing would be noticed.
  float db = 42;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -3);
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -80));
  EXPECT_TRUE(mixer->GetFloat("MasterVolume", db));
  EXPECT_EQ(db, -80);
  db = 7;
  // Setting an unknown name fails and does not create it: the GetFloat that follows fails too and
  // leaves db at 7.
  EXPECT_FALSE(mixer->SetFloat("Nope", -6));
  EXPECT_FALSE(mixer->GetFloat("Nope", db));
  EXPECT_EQ(db, 7);
}

}  // namespace
}  // namespace engine
