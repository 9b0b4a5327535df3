/*
 * Checks render assets loaded from the test content directory: a material and its clone, a
 * prefab's renderers, particles and volume, and the pipeline's renderer features. A shared fixture
 * points the runtime at that directory; the tests then fetch assets by path through
 * Resources::Load and clone them with Object::Instantiate. Expected numbers, such as a _Dissolve
 * of 0.25, come from the content files, so a change there has to be matched here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

class RenderContentTest : public testing::RuntimeTest {
 protected:
  // The base options are taken first and just the content directory is replaced, so the other
  // settings stay as the base fixture has them.
  RuntimeOptions MakeOptions() override {
    RuntimeOptions options = RuntimeTest::MakeOptions();
    options.content_dir = std::string(PROJECT_TEST_DATA_DIR) + "/content";
    return options;
  }
};

TEST_F(RenderContentTest, MaterialFromContentAndInstantiateMakesAnIndependentCopy) {
  Ref<Material> body = Resources::Load<Material>("render/body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetFloat("_Dissolve"), 0.25f);
  EXPECT_EQ(body->color().g, 0.5f);
  EXPECT_TRUE(body->main_texture());
  EXPECT_EQ(body->main_texture_offset().x, 0.5f);
  EXPECT_TRUE(body->IsKeywordEnabled("_EMISSION"));

  Ref<Material> copy = Object::Instantiate(body);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, body);
  EXPECT_EQ(copy->GetFloat("_Dissolve"), 0.25f);
  // The clone has its own property values but points at the same texture object as its original.
  EXPECT_EQ(copy->main_texture(), body->main_texture());
  EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
  // The copy's shader is its original's, in what it prints too; setting the copy's leaves the original's.
  EXPECT_EQ(copy->shader(), "Lit");
  EXPECT_NE(PrintFields(*copy).find("\"shader\":\"Lit\""), std::string::npos) << PrintFields(*copy);
  copy->set_shader("Unlit/Transparent Cutout");
  EXPECT_EQ(body->shader(), "Lit");
  copy->SetFloat("_Dissolve", 1);
  copy->SetFloat("_Extra", 2);
  EXPECT_EQ(body->GetFloat("_Dissolve"), 0.25f);
  EXPECT_FALSE(body->HasProperty("_Extra"));
}

TEST_F(RenderContentTest, InstantiatedRenderersShareTheirContentMaterial) {
  Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/burst");
  ASSERT_TRUE(prefab);
  Ref<MeshRenderer> a = Object::Instantiate(prefab)->GetComponent<MeshRenderer>();
  Ref<MeshRenderer> b = Object::Instantiate(prefab)->GetComponent<MeshRenderer>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->shared_material(), b->shared_material());
  a->shared_material()->SetFloat("_Dissolve", 0.75f);  // the pool's shared fade
  EXPECT_EQ(b->shared_material()->GetFloat("_Dissolve"), 0.75f);
  // Reading material() gives a its own copy before the write, so the 0 lands there and b still
  // reads 0.75.
  a->material()->SetFloat("_Dissolve", 0);
  EXPECT_EQ(b->shared_material()->GetFloat("_Dissolve"), 0.75f);
}

struct ParticleCase {
  const char* name;
  float seconds;  // stepped after Play
  bool playing;
};

class ParticleClockTest : public RenderContentTest, public ::testing::WithParamInterface<ParticleCase> {};

// The burst does not loop: duration 1 s, lifetimes 0.2..0.5 s.
TEST_P(ParticleClockTest, OneShotPlaysForDurationPlusLongestLifetime) {
  const ParticleCase& c = GetParam();
  Ref<ParticleSystem> ps = Object::Instantiate(Resources::Load<GameObject>("prefabs/burst"))->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_FALSE(ps->main().loop());
  ps->Play();
  // Rounding, not truncating, keeps the frame count exact when the float product falls just short
  // of a whole number: 1.4 s is 84 frames, 1.6 s is 96.
  Step(static_cast<int>(std::lround(c.seconds * 60)));
  EXPECT_EQ(ps->is_playing(), c.playing);
  EXPECT_EQ(ps->IsAlive(), c.playing);
}

// The burst ends at 1 + 0.5 = 1.5 s: 1.4 s falls after emission but within the longest lifetime,
// and 1.6 s is past both.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleClockTest,
                         ::testing::Values(ParticleCase{"emitting", 0.5f, true},
                                           ParticleCase{"last_particles", 1.4f, true},
                                           ParticleCase{"finished", 1.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderContentTest, RendererFeaturesAndVolumeComponentsComeFromContent) {
  auto features = RenderPipeline::renderer_features();
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0]->name(), "outline");
  EXPECT_TRUE(features[0]->is_active());
  EXPECT_FALSE(features[1]->is_active());
  features[1]->SetActive(true);
  // The list is fetched again to show that SetActive changed the pipeline's own feature, not a
  // copy held in the local list.
  EXPECT_TRUE(RenderPipeline::renderer_features()[1]->is_active());

  Ref<Volume> volume = Object::Instantiate(Resources::Load<GameObject>("prefabs/burst"))->GetComponent<Volume>();
  ASSERT_TRUE(volume && volume->profile());
  Ref<ColorAdjustments> grade;
  ASSERT_TRUE(volume->profile()->TryGet(grade));
  EXPECT_TRUE(grade->saturation.override_state);
  EXPECT_EQ(grade->saturation.value, -20);
  Ref<Vignette> vignette;
  EXPECT_FALSE(volume->profile()->TryGet(vignette));
}

}  // namespace
}  // namespace engine
