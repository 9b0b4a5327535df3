/*
 * Checks audio sources set up from content instead of code: a prefab from the test content folder,
 * and objects described in JSON. Loading or cloning fills the fields and wakes the objects, which
 * can start playback before the test makes any call. The tests then step frames and read the
 * position, the playing state and the recorded calls.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/json_fixture.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

class AudioContentTest : public testing::RuntimeTest {
 protected:
  RuntimeOptions MakeOptions() override {
    // Starts from the base fixture's options and changes only the content folder, so the other
    // settings stay shared with the rest of the runtime tests.
    RuntimeOptions options = RuntimeTest::MakeOptions();
    options.content_dir = std::string(PROJECT_TEST_DATA_DIR) + "/content";
    return options;
  }
};

TEST_F(AudioContentTest, SourceFromContentPlaysItsClipToTheEnd) {
  Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/speaker");
  ASSERT_TRUE(prefab);
  Ref<AudioSource> s = Object::Instantiate(prefab)->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->clip());
  EXPECT_EQ(s->clip()->length(), 0.25f);
  EXPECT_EQ(s->volume(), 0.8f);
  EXPECT_EQ(s->rolloff_mode(), AudioRolloffMode::Linear);
  ASSERT_TRUE(s->output_audio_mixer_group());
  Ref<AudioMixer> mixer = s->output_audio_mixer_group()->audio_mixer();
  ASSERT_TRUE(mixer);
  float db = 0;
  EXPECT_TRUE(mixer->GetFloat("SfxVolume", db));
  EXPECT_EQ(db, -6);

  // At 60 frames a second the 0.25 second clip lasts 15 frames. Frames 14 and 16 are checked, not
  // 15, where rounding would decide the answer.
  s->Play();
  Step(14);
  EXPECT_TRUE(s->is_playing());
  Step(2);
  EXPECT_FALSE(s->is_playing());
}

// Play on awake is a content field, on by default: a source with a clip is already playing when its
// object wakes (a caller may then set the volume of a sound that plays), and again at each activation.
TEST_F(AudioContentTest, PlayOnAwakeIsTheDefaultAndContentCanTurnItOff) {
  std::vector<Ref<GameObject>> objects = testing::LoadObjects(R"({"objects": [
    {"name": "intro", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "audio/shot"}}}]},
    {"name": "quiet", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "audio/shot"}, "play_on_awake": false}}]},
    {"name": "empty", "components": [{"type": "AudioSource"}]}
  ]})");
  ASSERT_EQ(objects.size(), 3u);
  Ref<AudioSource> intro = objects[0]->GetComponent<AudioSource>();
  Ref<AudioSource> quiet = objects[1]->GetComponent<AudioSource>();
  Ref<AudioSource> empty = objects[2]->GetComponent<AudioSource>();
  EXPECT_TRUE(intro->play_on_awake());
  EXPECT_TRUE(intro->is_playing());
  intro->set_volume(0.3f);
  EXPECT_TRUE(intro->is_playing());
  EXPECT_FALSE(quiet->play_on_awake());
  EXPECT_FALSE(quiet->is_playing());
  EXPECT_TRUE(empty->play_on_awake());
  EXPECT_FALSE(empty->is_playing()) << "no clip, nothing to play";
  // Only intro started a sound: quiet was told not to, and empty had no clip.
  ASSERT_EQ(testing::AudioLog::Of(testing::AudioCall::Kind::Play).size(), 1u);
  EXPECT_TRUE(LoggedOfType(LogType::Log).empty()) << "a clipless source wakes without a complaint";

  // Moves the position away from zero, so that the zero read after reactivation proves a restart
  // and not a resume.
  Step(6);
  EXPECT_GT(intro->time(), 0);
  objects[0]->SetActive(false);
  EXPECT_FALSE(intro->is_playing());
  objects[0]->SetActive(true);
  EXPECT_TRUE(intro->is_playing());
  EXPECT_EQ(intro->time(), 0);
  EXPECT_EQ(testing::AudioLog::Of(testing::AudioCall::Kind::Play).size(), 2u);
  // A component added to a live object wakes inside AddComponent, before a clip can be set, so the
  // play on awake default finds nothing to play.
  Ref<AudioSource> added = objects[2]->AddComponent<AudioSource>();
  EXPECT_FALSE(added->is_playing());
}

}  // namespace
}  // namespace engine
