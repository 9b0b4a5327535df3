#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

class AudioContentTest : public testing::RuntimeTest {
 protected:
  RuntimeOptions MakeOptions() override {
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

  s->Play();
  Step(14);
  EXPECT_TRUE(s->is_playing());
  Step(2);
  EXPECT_FALSE(s->is_playing());
}

}  // namespace
}  // namespace engine
