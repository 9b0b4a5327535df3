// The default content of the pools, the effect spawner and the sound player loads and wires up.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/arena/game_manager.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/arena/seeker_orb.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/sound_player.h"
#include "src/enemies/ragdoll_pieces.h"
#include "src/scene/pooled_spawner.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Resources;

class PoolContentTest : public testing::GameStateTest {
 protected:
  // Turns each error logged during a test into a failure, so a broken reference that only logs
  // still shows up. The failures are not fatal, so every message is reported and the base teardown
  // still runs.
  void TearDown() override {
    for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << m.condition;
    GameStateTest::TearDown();
  }
};

TEST_F(PoolContentTest, ThePoolManagerPrefabFillsItsPoolsFromThePickupAndSeekerPrefabs) {
  auto prefab = Resources::Load<engine::GameObject>("prefabs/level/pool_manager");
  ASSERT_TRUE(prefab);
  // The loaded prefab is only the template; the pools are filled on the instance made from it.
  auto pm = engine::Object::Instantiate(prefab)->GetComponent<PoolManager>();
  ASSERT_TRUE(pm);
  Step();
  EXPECT_EQ(GameState::pool_manager, pm);
  ASSERT_EQ(pm->pickup_pools.size(), 4u);
  for (const auto& pool : pm->pickup_pools) {
    // This holds only while nothing has been taken, so the loop runs before the GetPooled call
    // below. Reading the front element also needs each pool to have a prewarm_count of at least 1.
    EXPECT_EQ(static_cast<int>(pool.free_pickups.size()), pool.prewarm_count);
    EXPECT_EQ(pool.free_pickups.front()->pickup_kind, pool.kind);
    EXPECT_TRUE(Pickup::IsExperienceKind(pool.kind));
  }
  EXPECT_TRUE(pm->corpse_parent);
  EXPECT_TRUE(pm->drop_mesh);
  for (const auto& m : pm->bucket_materials) EXPECT_TRUE(m);
  Ref<Pickup> p = pm->GetPooled(0, {}, engine::Quaternion::identity());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->game_object()->layer(), engine::LayerMask::NameToLayer(PoolManager::kPickupLayer));
  Ref<SeekerOrb> s = pm->SpawnSeeker({});
  ASSERT_TRUE(s);
  EXPECT_GT(s->delay, 0.0f);
  // The reference must point at the spawned orb's own transform; one still pointing at the prefab
  // or at another orb would move the wrong object.
  EXPECT_EQ(s->body, s->transform()) << "the orb homes itself";
}

TEST_F(PoolContentTest, TheCorpseAndImpactPrefabsReferenceTheirOwnParts) {
  // Loads the component straight from the prefab without making an instance, so the references
  // checked here are those stored in the content itself.
  auto corpse = Resources::Load<RagdollPieces>("prefabs/corpses/corpse_basic");
  ASSERT_TRUE(corpse);
  EXPECT_TRUE(corpse->main_renderer);
  EXPECT_TRUE(corpse->particles);
  EXPECT_TRUE(corpse->fade_enabled);
  EXPECT_EQ(corpse->bodies.size(), 2u);
  auto impact = Resources::Load<ParticleImpact>("prefabs/effects/impact");
  ASSERT_TRUE(impact);
  EXPECT_TRUE(impact->first_effect);
  EXPECT_TRUE(impact->second_effect);
}

TEST_F(PoolContentTest, AThrownCorpseFallsThroughALiveEnemyInsteadOfLandingOnIt) {
  // A live enemy's body below the corpse, on the enemy layer, with nothing else under either.
  auto enemy = MakeObject("Enemy");
  enemy->set_layer(engine::LayerMask::NameToLayer("Enemy"));
  auto body = enemy->AddComponent<engine::BoxCollider>();
  // The box is one unit high and centred on the origin, so it spans y -0.5 to 0.5. A corpse
  // starting at y 2 that landed on it would stay above 0.5, while the expected -1 lies below its
  // underside.
  body->set_size({4, 1, 4});
  auto corpse = engine::Object::Instantiate(Resources::Load<engine::GameObject>("prefabs/corpses/corpse_basic"));
  ASSERT_TRUE(corpse);
  corpse->transform()->set_position({0, 2, 0});
  corpse->GetComponent<RagdollPieces>()->SetRagdollFree(false);
  Step(60);
  // Every rigidbody in the corpse is checked, since one piece could catch on the box while the
  // others fall past it.
  for (const auto& piece : corpse->GetComponentsInChildren<engine::Rigidbody>())
    EXPECT_LT(piece->transform()->position().y, -1.0f) << piece->game_object()->name() << " rests on the enemy";
}

TEST_F(PoolContentTest, TheEffectSpawnerServesEveryThrottledEffectName) {
  auto spawner = engine::Object::Instantiate(Resources::Load<engine::GameObject>("prefabs/effects/effect_spawner"))
                     ->GetComponent<PooledSpawner>();
  ASSERT_TRUE(spawner);
  EXPECT_EQ(PooledSpawner::instance, spawner);
  // The names come from GameManager itself, so adding a throttled effect there without a matching
  // settings entry in the prefab fails here.
  for (std::string_view name : GameManager::ThrottledEffectNames()) {
    FVisualEffectSettings s;
    // The lookup fills s, so a missing name has to end the test before the checks below read a
    // default value.
    ASSERT_TRUE(spawner->settings.TryGetValue(std::string(name), s)) << name;
    EXPECT_GE(s.max_instances, 1);
    EXPECT_GT(s.lifetime, 0.0f);
    EXPECT_TRUE(s.prefab) << name;
  }
}

TEST_F(PoolContentTest, TheSoundTableCoversEverySoundTheCodePlaysAndTheMixerExposesItsVolumes) {
  auto player = Resources::Load<SoundPlayer>("audio/sound_player");
  ASSERT_TRUE(player);
  for (const char* name : {kMusicSoundName, kWeaponLoopSoundName}) {
    FAudioSettings s;
    ASSERT_TRUE(player->sounds.TryGetValue(name, s)) << name;
    // An empty clip list would let the loop below pass without checking anything.
    ASSERT_FALSE(s.clips.empty());
    for (const auto& clip : s.clips) {
      ASSERT_TRUE(clip);
      EXPECT_GT(clip->length(), 0.0f);
      EXPECT_FALSE(clip->name().empty());
    }
  }
  auto mixer = Resources::Load<engine::AudioMixer>("audio/mixer");
  ASSERT_TRUE(mixer);
  // Only receives the volume. What counts is the return value, which tells whether the mixer
  // exposes a parameter of that name; the level itself is not checked.
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat(kMixerMasterParameter, db));
  EXPECT_TRUE(mixer->GetFloat(kMixerCategory2Parameter, db));
  for (const char* p : kMixerCategory1Parameters) EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
}

}  // namespace
}  // namespace game
