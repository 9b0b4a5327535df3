/*
 * Exercises the render API on objects built in code: materials and property blocks, line
 * renderers, instanced draws, particle systems and cameras. Tests set state through one handle and
 * read it back through another, which shows what is shared and what is copied. Time moves only
 * through Step, at 60 frames a second, so particle lifetimes and deferred destruction are checked
 * by counting frames. Draws are observed through RenderLog and particle collisions are raised by a
 * testing helper, so neither needs a real picture or simulation.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/testing/json_fixture.h"
#include "engine/core/runtime_state.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RenderTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
  }
  // Makes a bare material with no properties set. The name matters where a renderer's copy is
  // checked, since the copy's name is built from it.
  Ref<Material> NewMaterial(std::string name) {
    Ref<Material> m = detail::NewObject<Material>();
    m->set_name(std::move(name));
    return m;
  }

};

TEST_F(RenderTest, SharedMaterialChangesShowOnEveryRendererAndInstanceCopiesStayOwn) {
  Ref<Material> shared = NewMaterial("body");
  shared->SetFloat("_Dissolve", 0.25f);
  Ref<MeshRenderer> a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  Ref<MeshRenderer> b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->set_shared_material(shared);
  b->set_shared_material(shared);

  // The write comes after both renderers took the material, so b can show red only if it holds a
  // reference and not a snapshot.
  shared->SetColor("_Color", Color{1, 0, 0, 1});
  EXPECT_EQ(b->shared_material()->GetColor("_Color").r, 1);

  // The first read of `material` copies; later reads return the same copy.
  Ref<Material> own = a->material();
  ASSERT_TRUE(own);
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);
  // The copy also takes the place of the shared material in the renderer, so from here on
  // shared_material() no longer leads to the original.
  EXPECT_EQ(a->shared_material(), own);
  EXPECT_EQ(own->GetFloat("_Dissolve"), 0.25f);

  own->SetFloat("_Dissolve", 0.9f);
  EXPECT_EQ(shared->GetFloat("_Dissolve"), 0.25f);
  EXPECT_EQ(b->shared_material()->GetFloat("_Dissolve"), 0.25f);
  shared->SetFloat("_Dissolve", 0.5f);
  EXPECT_EQ(own->GetFloat("_Dissolve"), 0.9f);  // the copy no longer follows the shared material
  EXPECT_EQ(b->shared_material()->GetFloat("_Dissolve"), 0.5f);

  // Assigning a material back makes the next read copy again, into the renderer's one copy (a
  // pooled enemy does this in every life): no new material is made, and the copy takes the
  // shared material's values, not what was set on it before.
  a->set_shared_material(shared);
  // Counted after the shared material is assigned back and before the next read, so a material
  // made by that read would raise the number.
  const size_t objects = engine::detail::LiveObjectsInCreationOrder().size();
  Ref<Material> second = a->material();
  EXPECT_NE(second, shared);
  EXPECT_EQ(second, own);
  EXPECT_EQ(engine::detail::LiveObjectsInCreationOrder().size(), objects);
  // The copy held 0.9 and the shared material now holds 0.5; reading 0.5 proves the copy was
  // refilled.
  EXPECT_EQ(second->GetFloat("_Dissolve"), 0.5f);
  EXPECT_EQ(second->name(), shared->name() + " (Instance)");
  // The refilled copy is still separate: writing 0.1 to it must leave the shared 0.5 alone.
  second->SetFloat("_Dissolve", 0.1f);
  EXPECT_EQ(shared->GetFloat("_Dissolve"), 0.5f);
}

TEST_F(RenderTest, MaterialsArrayChangesOnlyWhenWrittenBack) {
  Ref<Material> m0 = NewMaterial("m0");
  Ref<Material> m1 = NewMaterial("m1");
  Ref<Material> other = NewMaterial("other");
  Ref<MeshRenderer> r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->set_shared_materials({m0, m1});

  std::vector<Ref<Material>> shared = r->shared_materials();
  // The getter returns a vector of its own, so replacing an element has no effect on the renderer
  // until the vector is passed to the setter.
  shared[1] = other;
  EXPECT_EQ(r->shared_materials()[1], m1);
  r->set_shared_materials(shared);
  EXPECT_EQ(r->shared_materials()[1], other);

  std::vector<Ref<Material>> own = r->materials();  // every slot becomes this renderer's copy
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], m0);
  EXPECT_NE(own[1], other);
  // A second read returns the same copies; otherwise each call would make new materials and drop
  // changes made to the earlier ones.
  EXPECT_EQ(r->materials(), own);
}

TEST_F(RenderTest, MissingPropertiesReadAsDefaultsAndSettingCreatesThem) {
  Ref<Material> m = NewMaterial("plain");
  EXPECT_FALSE(m->HasProperty("_Glow"));
  EXPECT_EQ(m->GetFloat("_Glow"), 0);
  const Color c = m->GetColor("_Tint");
  EXPECT_EQ(c.r + c.g + c.b + c.a, 0);  // clear
  EXPECT_FALSE(m->GetTexture("_Mask"));

  // Written by id and read back by name: both routes must reach the same property.
  m->SetFloat(Shader::PropertyToID("_Glow"), 2);
  EXPECT_TRUE(m->HasProperty("_Glow"));
  EXPECT_EQ(m->GetFloat("_Glow"), 2);
  m->SetInt("_Steps", 3);
  // An integer property shares its value with the float getter, so 3 set as an int reads as 3.
  EXPECT_EQ(m->GetFloat("_Steps"), 3);
  m->set_color(Color{0, 1, 0, 1});
  // The colour shorthand writes the property named by kMainColor, so the named getter sees it too.
  EXPECT_EQ(m->GetColor(Material::kMainColor).g, 1);
  m->set_main_texture_offset(Vector2{0.5f, 0});
  EXPECT_EQ(m->main_texture_offset().x, 0.5f);

  m->EnableKeyword("_EMISSION");
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  m->DisableKeyword("_EMISSION");
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));

  EXPECT_EQ(Shader::PropertyToID("_Glow"), Shader::PropertyToID("_Glow"));
  EXPECT_NE(Shader::PropertyToID("_Glow"), Shader::PropertyToID("_Steps"));
  // One buffer holding one name and then another, as a kept key does, gives each its own id.
  std::string key = "_Glow";
  // Both names are five characters long, so neither the buffer's address nor its length can tell
  // them apart; a lookup has to compare the text.
  const int glow = Shader::PropertyToID(key);
  key.assign("_Step");
  EXPECT_NE(Shader::PropertyToID(key), glow);
  EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID(key)), "_Step");
  key.assign("_Glow");
  EXPECT_EQ(Shader::PropertyToID(key), glow);
}

TEST_F(RenderTest, CopyConstructedMaterialIsIndependent) {
  Ref<Material> src = NewMaterial("src");
  src->SetFloat("_A", 1);
  src->EnableKeyword("K");
  // Properties and enabled keywords both come across in the copy; a later write to the copy must
  // not reach the source.
  Ref<Material> copy = NewMaterialCopy(*src);
  EXPECT_EQ(copy->GetFloat("_A"), 1);
  EXPECT_TRUE(copy->IsKeywordEnabled("K"));
  copy->SetFloat("_A", 5);
  EXPECT_EQ(src->GetFloat("_A"), 1);
}

TEST_F(RenderTest, PropertyBlockSparesTheSharedMaterial) {
  Ref<Material> shared = NewMaterial("corpse");
  shared->SetFloat("_Fade", 1);
  Ref<MeshRenderer> r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->set_shared_material(shared);
  MaterialPropertyBlock block;
  block.SetFloat("_Fade", 0.2f);
  // The block's values sit on the renderer, over the material: the renderer gives back 0.2 while
  // the shared material keeps its 1.
  r->SetPropertyBlock(block);
  EXPECT_EQ(shared->GetFloat("_Fade"), 1);
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_Fade"), 0.2f);
}

// A block keeps a few values in place and more beyond: each value survives the move to the larger
// store, a copy through a renderer, and being written again; Clear empties both.
TEST_F(RenderTest, PropertyBlockHoldsManyValuesThroughCopiesAndRewrites) {
  Ref<MeshRenderer> r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  // Seven names are enough to fill the places inside the block and go on into the larger store.
  const char* const names[] = {"_A", "_B", "_C", "_D", "_E", "_F", "_G"};
  for (int i = 0; i < 7; ++i) {
    block.SetFloat(names[i], static_cast<float>(i));
    // The block goes through the renderer after every added value, so the copy is tested at each
    // size from 1 to 7, including the one where the storage changes.
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    for (int k = 0; k <= i; ++k) EXPECT_EQ(read.GetFloat(names[k]), static_cast<float>(k)) << names[k] << " after " << i + 1;
    EXPECT_EQ(read.GetFloat("_Missing"), 0);
  }
  block.SetFloat("_B", 20);  // in the first few
  block.SetFloat("_G", 60);  // beyond them
  block.SetColor("_Tint", Color{1, 0, 0, 1});
  EXPECT_EQ(block.GetFloat("_B"), 20);
  EXPECT_EQ(block.GetFloat("_G"), 60);
  // This 0 is what the loop stored for _A at i = 0; it shows that rewriting _B and _G did not
  // spill into a neighbour.
  EXPECT_EQ(block.GetFloat("_A"), 0);
  EXPECT_TRUE(block.GetColor("_Tint") == (Color{1, 0, 0, 1}));
  EXPECT_EQ(block.GetFloat("_Tint"), 0);  // a colour read as a float
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
  EXPECT_EQ(block.GetFloat("_G"), 0);
  block.SetFloat("_A", 5);
  EXPECT_FALSE(block.isEmpty());
  EXPECT_EQ(block.GetFloat("_A"), 5);
  // Reusing a cleared block must not bring back old entries: _B held 20 before Clear and now reads
  // as missing.
  EXPECT_EQ(block.GetFloat("_B"), 0);
}

TEST_F(RenderTest, LinePositions) {
  // A new line has the engine's two points, so points 0 and 1 can be written at once.
  Ref<LineRenderer> line = GameObject::Create("beam")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->position_count(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3::zero());
  EXPECT_EQ(line->GetPosition(1), Vector3::forward());
  line->SetPosition(0, Vector3{1, 2, 3});
  line->SetPosition(1, Vector3{0, 0, 5});
  EXPECT_EQ(line->GetPosition(0), (Vector3{1, 2, 3}));
  // Checked before the out-of-range write below, so it covers the two valid writes alone.
  EXPECT_TRUE(LoggedOfType(LogType::Log).empty());
  line->SetPosition(2, Vector3{9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line->position_count(), 2);
  EXPECT_EQ(line->GetPosition(1).z, 5);
  // Reading past the end gives a zero x, and the 9 from the ignored write is nowhere to be found.
  EXPECT_EQ(line->GetPosition(2).x, 0);
}

TEST_F(RenderTest, InstancedDrawsAreRecordedAndBadArgumentsRefused) {
  Ref<Mesh> mesh = detail::NewObject<Mesh>();
  Ref<Material> mat = NewMaterial("drop");
  std::array<Matrix4x4, 3> instances{Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity()};
  EXPECT_TRUE(Graphics::RenderMeshInstanced(RenderParams(mat), mesh, 0, instances));
  // The last two arguments are the count and the start: 2 instances from index 1 end exactly at
  // the array's 3.
  EXPECT_TRUE(Graphics::RenderMeshInstanced(RenderParams(mat), mesh, 0, instances, 2, 1));
  // 3 instances from index 1 would need 4 elements, so the call is refused. The next two lack a
  // mesh and a material.
  EXPECT_FALSE(Graphics::RenderMeshInstanced(RenderParams(mat), mesh, 0, instances, 3, 1));
  EXPECT_FALSE(Graphics::RenderMeshInstanced(RenderParams(mat), Ref<Mesh>{}, 0, instances));
  EXPECT_FALSE(Graphics::RenderMeshInstanced(RenderParams(), mesh, 0, instances));
  const auto& draws = testing::RenderLog::draws();
  // Refused calls leave no record: five calls were made and two accepted. The assert also guards
  // the indexing below.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].count, 3);
  EXPECT_EQ(draws[1].count, 2);
  EXPECT_EQ(draws[1].mesh, mesh);
  EXPECT_EQ(draws[1].material, mat);
}

TEST_F(RenderTest, TheDrawLogStaysBoundedOverARunAndKeepsTheLatestFrameWhole) {
  // A run draws every frame: the log must not grow with the run's length.
  Ref<Mesh> mesh = detail::NewObject<Mesh>();
  Ref<Material> mat = NewMaterial("drop");
  std::array<Matrix4x4, 2> instances{Matrix4x4::identity(), Matrix4x4::identity()};
  // Running 300 frames past the limit, with two draws in each, makes the log discard old entries
  // many times over.
  const size_t frames = testing::RenderLog::kKept + 300;
  for (size_t f = 0; f < frames; ++f) {
    ASSERT_TRUE(Graphics::RenderMeshInstanced(RenderParams(mat), mesh, 0, instances));
    // With the count of 1 here and 2 in the call above, the two draws of a frame can be told apart
    // in the log.
    ASSERT_TRUE(Graphics::RenderMeshInstanced(RenderParams(mat), mesh, 0, instances, 1));
    Step(1);
  }
  const auto& draws = testing::RenderLog::draws();
  // The log may hold one entry more than kKept.
  EXPECT_LE(draws.size(), testing::RenderLog::kKept + 1);
  ASSERT_GE(draws.size(), 2u);
  EXPECT_EQ(draws[draws.size() - 2].count, 2);
  EXPECT_EQ(draws.back().count, 1);
  EXPECT_EQ(draws[draws.size() - 2].frame, draws.back().frame) << "the latest frame's draws are both kept";
  // Discarding old draws must keep the rest in order, with frame numbers that never go down.
  for (size_t i = 1; i < draws.size(); ++i) ASSERT_LE(draws[i - 1].frame, draws[i].frame);
}

// ---- particles ----

TEST_F(RenderTest, StopClearsPlayingAtOnceAndParticlesLiveOneLifetime) {
  Ref<ParticleSystem> ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->main().set_start_lifetime(MinMaxCurve(0.2f, 0.5f));
  ps->Play();
  Step(3);
  ps->Stop();
  EXPECT_FALSE(ps->is_playing());
  EXPECT_TRUE(ps->IsAlive());
  // The last particles can be born at the Stop, and the longest lifetime is 0.5 s, so at 0.45 s
  // some may still live. Four more frames make 31, about 0.517 s, and all are gone.
  Step(27);  // 0.45 s
  EXPECT_TRUE(ps->IsAlive());
  Step(4);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  // Clearing removes the particles at once, so the system is dead without a step in between.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderTest, PlayAndStopReachChildrenAndTimeScaleZeroFreezes) {
  Ref<GameObject> root = GameObject::Create("fx");
  Ref<GameObject> child = GameObject::Create("sparks");
  child->transform()->SetParent(root->transform());
  Ref<ParticleSystem> parent_ps = root->AddComponent<ParticleSystem>();
  Ref<ParticleSystem> child_ps = child->AddComponent<ParticleSystem>();
  parent_ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);  // both played on awake
  EXPECT_FALSE(child_ps->is_playing());
  parent_ps->Play();
  EXPECT_TRUE(child_ps->is_playing());
  // Passing false keeps the call to this one system; the plain Stop below reaches the child even
  // though the parent has already stopped.
  parent_ps->Stop(false);
  EXPECT_TRUE(child_ps->is_playing());
  parent_ps->Stop();
  EXPECT_FALSE(child_ps->is_playing());

  child_ps->Play(false);
  child_ps->Stop(false);
  Time::set_time_scale(0);
  // 600 frames are 10 s of unscaled time, twice the lifetime, so the particles survive only
  // because the clock stands still.
  Step(600);  // particles live 5 s by default; the clock is scaled
  EXPECT_TRUE(child_ps->IsAlive());
  Time::set_time_scale(1);
  // 301 frames are just over 5 s, one frame past the lifetime. None of the frozen time may count
  // towards it.
  Step(301);
  EXPECT_FALSE(child_ps->IsAlive());

  child_ps->Play();
  child_ps->Pause();
  EXPECT_FALSE(child_ps->is_playing());
  // A paused system is not playing, yet its particles are kept, so callers cannot use is_playing
  // alone to tell whether an effect is over.
  EXPECT_TRUE(child_ps->IsAlive());
}

// Play on awake is a content field, on by default; each system follows its own, and every activation
// starts it over.
TEST_F(RenderTest, PlayOnAwakeStartsEachSystemThatHasItAtEveryActivation) {
  Ref<GameObject> root = testing::LoadObject(R"({"name": "burst",
    "components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 1, "start_lifetime": {"constant": 0.5}}}],
    "children": [{"name": "embers", "components": [{"type": "ParticleSystem", "fields": {"play_on_awake": false}}]}]})");
  ASSERT_TRUE(root);
  Ref<ParticleSystem> burst = root->GetComponent<ParticleSystem>();
  Ref<ParticleSystem> embers = root->transform()->GetChild(0)->GetComponent<ParticleSystem>();
  ASSERT_TRUE(burst && embers);
  EXPECT_TRUE(burst->play_on_awake());
  EXPECT_TRUE(burst->is_playing());
  EXPECT_FALSE(embers->play_on_awake());
  EXPECT_FALSE(embers->is_playing());
  Step(60);  // 1 s of its 1.5 s
  // The restart is tested halfway through the first run: it would have ended at 1 + 0.5 = 1.5 s,
  // and 1 s has passed.
  root->SetActive(false);
  root->SetActive(true);
  Step(60);  // had it not started over, it would have ended at 1.5 s
  EXPECT_TRUE(burst->is_playing());
  EXPECT_FALSE(embers->is_playing());
  // 60 + 31 = 91 frames since the reactivation, about 1.517 s, just past the end of the second
  // run.
  Step(31);
  EXPECT_FALSE(burst->is_playing());
}

// Keeps the other object from each collision message in order of arrival, so a test can check both
// how many came and whom they named.
class CollisionRecorder : public Behaviour {
 public:
  void OnParticleCollision(Ref<GameObject> other) override { hits.push_back(other); }
  std::vector<Ref<GameObject>> hits;
};

TEST_F(RenderTest, RaisedParticleCollisionFeedsEventsAndMessagesBothSides) {
  Ref<GameObject> fx = GameObject::Create("spray");
  Ref<ParticleSystem> ps = fx->AddComponent<ParticleSystem>();
  Ref<CollisionRecorder> fx_side = fx->AddComponent<CollisionRecorder>();
  Ref<GameObject> target = GameObject::Create("enemy");
  Ref<CollisionRecorder> target_side = target->AddComponent<CollisionRecorder>();
  Ref<GameObject> bystander = GameObject::Create("bystander");

  ParticleCollisionEvent e{};
  e.intersection = Vector3{1, 2, 3};
  // Two events are raised for one collision: the event query returns both, but each side gets a
  // single message.
  testing::RaiseParticleCollision(ps, target, {e, e});

  std::vector<ParticleCollisionEvent> out;
  EXPECT_EQ(ps->GetCollisionEvents(target, out), 2);
  EXPECT_EQ(out[0].intersection.y, 2);
  EXPECT_EQ(ps->GetCollisionEvents(bystander, out), 0);
  // A query for an object that was not hit also empties the vector, so results of the earlier
  // query do not linger.
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(fx_side->hits.size(), 1u);
  // Each side is told about the other: the system's object hears of the target, and the target
  // hears of the system's object.
  EXPECT_EQ(fx_side->hits[0], target);
  ASSERT_EQ(target_side->hits.size(), 1u);
  EXPECT_EQ(target_side->hits[0], fx);
}

// ---- cameras ----

TEST_F(RenderTest, CameraProjectionRoundTripsAndMarksPointsBehind) {
  Ref<GameObject> go = GameObject::Create("cam");
  Ref<Camera> cam = go->AddComponent<Camera>();
  cam->set_field_of_view(60);
  go->transform()->set_position(Vector3{0, 1, 0});

  Vector3 centre = cam->WorldToScreenPoint(Vector3{0, 1, 10});
  // The expected numbers assume a 1920 x 1080 screen, whose centre is (960, 540). The z of a
  // screen point is its depth in front of the camera.
  EXPECT_NEAR(centre.x, 960, 1e-3f);
  EXPECT_NEAR(centre.y, 540, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-5f);

  // The top edge of a 60 degree view at depth 10 is tan(30) * 10 above the axis.
  Vector3 top = cam->WorldToScreenPoint(Vector3{0, 1 + std::tan(30 * Mathf::Deg2Rad) * 10, 10});
  EXPECT_NEAR(top.y, 1080, 1e-2f);
  EXPECT_LT(cam->WorldToScreenPoint(Vector3{0, 1, -5}).z, 0);

  // A turn about two axes keeps the round trip from passing merely because the camera looks along
  // a world axis.
  go->transform()->set_rotation(Quaternion::Euler(10, 30, 0));
  const Vector3 world{3, 2, 12};
  const Vector3 screen = cam->WorldToScreenPoint(world);
  // The depth in screen.z is what makes the way back unique; x and y alone describe a whole ray.
  const Vector3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);
  EXPECT_NEAR(back.z, world.z, 1e-3f);

  const Ray ray = cam->ScreenPointToRay(screen);
  const Vector3 to_point = (world - ray.origin).normalized();
  EXPECT_NEAR(Vector3::Dot(to_point, ray.direction), 1, 1e-4f);
  // The tolerance is as large as the distance itself, because a near-plane point off the view axis
  // lies farther from the camera than the plane does.
  EXPECT_NEAR(Vector3::Distance(ray.origin, go->transform()->position()), Camera::kNearClipPlane,
              Camera::kNearClipPlane);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_FALSE(Camera::main());
  Ref<GameObject> untagged = GameObject::Create("overlay");
  // This camera is created first but has no tag, so creation order alone must not make it the main
  // one.
  untagged->AddComponent<Camera>();
  Ref<GameObject> first = GameObject::Create("first");
  first->set_tag("MainCamera");
  Ref<Camera> a = first->AddComponent<Camera>();
  Ref<GameObject> second = GameObject::Create("second");
  second->set_tag("MainCamera");
  Ref<Camera> b = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  a->set_enabled(false);
  EXPECT_EQ(Camera::main(), b);
}

// The main camera is cached; every change that can move it is seen at the next call.
TEST_F(RenderTest, MainCameraFollowsEnablingRetaggingDeactivationAndDestruction) {
  // The tag is set before the camera is added. Call order gives creation order, which decides
  // between several tagged cameras.
  auto make = [](const char* name, bool tagged) {
    Ref<GameObject> go = GameObject::Create(name);
    if (tagged) go->set_tag("MainCamera");
    return go->AddComponent<Camera>();
  };
  Ref<Camera> a = make("a", true);
  Ref<Camera> b = make("b", true);
  Ref<Camera> c = make("c", false);
  EXPECT_EQ(Camera::main(), a);
  EXPECT_EQ(Camera::main(), a);  // asked again: the same answer from the cache

  a->set_enabled(false);
  EXPECT_EQ(Camera::main(), b);
  a->set_enabled(true);
  EXPECT_EQ(Camera::main(), a) << "re-enabled, it is first in creation order again";

  // a loses its tag but stays enabled, and remains out of the running until it is tagged again at
  // the end.
  a->game_object()->set_tag("Untagged");
  EXPECT_EQ(Camera::main(), b);
  c->game_object()->set_tag("MainCamera");
  b->game_object()->SetActive(false);
  EXPECT_EQ(Camera::main(), c);
  b->game_object()->SetActive(true);
  // b was created before c, so it wins again as soon as its object is active.
  EXPECT_EQ(Camera::main(), b);

  Object::Destroy(b->game_object());
  EXPECT_EQ(Camera::main(), b) << "a destroyed camera stays main until the destruction pass";
  Step(1);
  EXPECT_EQ(Camera::main(), c);
  // Here just the camera component is destroyed, not its object; the cache has to notice that as
  // well.
  Object::Destroy(c);
  Step(1);
  // a is still alive and enabled, but untagged, so there is no main camera.
  EXPECT_FALSE(Camera::main());
  a->game_object()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
}

}  // namespace
}  // namespace engine
