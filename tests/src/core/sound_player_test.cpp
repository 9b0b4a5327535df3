/*
 * Checks the two pools that play named sounds: the plain one, and the mixer one that the plain one
 * hands its requests to when use_mixer is set. A request looks up the settings by name, picks or
 * reuses a pool entry and starts its audio source; the tests then read entries, sources and
 * volumes directly. Entry numbers are predictable because free entries are taken from the lowest
 * up. Both pools are reachable through static handles, and volumes come from the static options,
 * so each test begins with empty handles and known volumes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/core/mixer_sound_player.h"
#include "src/core/sound_player.h"
#include "src/player/player_controller.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

std::string Name(const char* prefix, int i) {
  std::string s(prefix);
  s.append(std::to_string(i));
  return s;
}

class SoundPlayerTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // A player that finds another one already registered destroys itself, so a handle left from
    // before would remove the player a test creates.
    GameState::sound_player = {};
    GameState::mixer_sound_player = {};
    engine::AudioListener::set_pause(false);
    // Three different values, so a wrong factor shows up in the expected product.
    GameState::options.master_volume = 1;
    GameState::options.volume_category1 = 0.5f;
    GameState::options.volume_category2 = 0.25f;
  }
  void TearDown() override {
    // The listener pause is global; left on, it would hold back sounds in later tests.
    engine::AudioListener::set_pause(false);
    GameState::sound_player = {};
    GameState::mixer_sound_player = {};
    GameStateTest::TearDown();
  }
  // Only the length is set, with no audio data: the tests look at playback state and time, not at
  // output.
  Ref<engine::AudioClip> Clip(float length) {
    Ref<engine::AudioClip> c = engine::detail::NewObject<engine::AudioClip>();
    c->length_ = length;
    return c;
  }
  FAudioSettings Sound(int clips, float cooldown = 0, bool loop = false, bool overlap = false, int category = 0) {
    FAudioSettings s;
    // Ten seconds is longer than any test plays, so a source that has stopped was stopped by the
    // player and did not run out.
    for (int i = 0; i < clips; ++i) s.clips.push_back(Clip(10));
    s.cooldown = cooldown;
    s.loop = loop;
    s.allow_overlap = overlap;
    s.category = SoundCategory{category};
    return s;
  }
  // Counts entries that carry the name and are still playing. It takes the base type, so it works
  // on either pool.
  int Bound(const SoundPoolBase& p, const std::string& name) {
    int n = 0;
    for (const auto& e : p.entries) n += e.sound_name == name && e.source->is_playing();
    return n;
  }
};

TEST_F(SoundPlayerTest, LoopingSoundIsSharedAndStopsWithItsLastRequester) {
  auto sp = MakeWith<SoundPlayer>("sound");
  sp->sounds.SetItem("loop", Sound(1, 0, true));
  for (int i = 0; i < 3; ++i) sp->PlaySound("loop");
  EXPECT_EQ(Bound(*sp, "loop"), 1);
  // Three requests share one source and are only counted, so the sound needs three stops. The last
  // one also clears the name, which frees the entry.
  EXPECT_EQ(sp->entries[0].play_count, 3);
  sp->StopSound("loop");
  sp->StopSound("loop");
  EXPECT_TRUE(sp->entries[0].source->is_playing());
  sp->StopSound("loop");
  EXPECT_FALSE(sp->entries[0].source->is_playing());
  EXPECT_TRUE(sp->entries[0].sound_name.empty());
  EXPECT_FALSE(sp->IsPlaying("loop"));
}

TEST_F(SoundPlayerTest, CooldownDropsOrRestartsAndOverlapTakesASecondSource) {
  auto sp = MakeWith<SoundPlayer>("sound");
  sp->sounds.SetItem("hit", Sound(1, 0.2f));
  sp->sounds.SetItem("multi", Sound(1, 0.2f, false, true));
  sp->PlaySound("hit");
  // 0.1 s is within the 0.2 s cooldown; the 0.3 s reached below is past it, counted from the first
  // start because the dropped request does not restart the clock.
  Step(6, 1.0f / 60);  // 0.1 s
  sp->PlaySound("hit");
  EXPECT_EQ(Bound(*sp, "hit"), 1) << "held back by the cooldown, no overlap: dropped";
  Step(12, 1.0f / 60);  // 0.3 s in all
  sp->PlaySound("hit");
  EXPECT_EQ(Bound(*sp, "hit"), 1);
  // The source would stand at about 0.3 s had it simply played on.
  EXPECT_NEAR(sp->entries[0].source->time(), 0, 1e-6) << "restarted on the same source";

  sp->PlaySound("multi");
  // Also within the cooldown, but overlap is allowed, so it takes a second source instead of being
  // dropped. Entry 0 is held by the other sound, leaving 1 and 2 for these.
  sp->PlaySound("multi");
  EXPECT_EQ(Bound(*sp, "multi"), 2);
  const int first = sp->entries[1].sound_name == "multi" ? 1 : -1;
  ASSERT_EQ(first, 1);
  sp->StopSound("multi");
  EXPECT_FALSE(sp->entries[1].source->is_playing()) << "the lower entry stops";
  EXPECT_TRUE(sp->entries[2].source->is_playing());
}

TEST_F(SoundPlayerTest, BadRequestsPlayNothingAndAFullPoolGrowsByFive) {
  auto sp = MakeWith<SoundPlayer>("sound");
  sp->sounds.SetItem("two", Sound(2, 5, false, true));
  // With two clips the valid indexes are 0 and 1. An index outside them and an unknown name must
  // leave the pool untouched.
  sp->PlaySound("two", 2);
  sp->PlaySound("two", -1);
  sp->PlaySound("missing");
  EXPECT_FALSE(sp->IsPlaying("two"));
  ASSERT_EQ(sp->pool_length(), 40);
  // With overlap and a 5 s cooldown every request needs its own source. The first 40 fill the
  // pool, and the 41st makes it grow to 45 and lands in entry 40.
  for (int i = 0; i < 41; ++i) sp->PlaySound("two", 0);
  EXPECT_EQ(sp->pool_length(), 45);
  EXPECT_EQ(sp->entries[40].sound_name, "two");
  EXPECT_TRUE(sp->entries[40].source->is_playing());
}

TEST_F(SoundPlayerTest, IndexAndFollowingStartsEveryLaterClipOnlyWithOverlap) {
  auto sp = MakeWith<SoundPlayer>("sound");
  FAudioSettings seq = Sound(3, 0, false, true);
  seq.clip_selection = ClipSelection::IndexAndFollowing;
  sp->sounds.SetItem("seq", seq);
  // The first entry already holds its own copy of the settings, so this change affects only the
  // second name.
  seq.allow_overlap = false;
  sp->sounds.SetItem("single", seq);
  sp->PlaySound("seq", 0);
  EXPECT_EQ(Bound(*sp, "seq"), 3);
  sp->PlaySound("single", 0);
  EXPECT_EQ(Bound(*sp, "single"), 1);
}

TEST_F(SoundPlayerTest, VolumeAppliesTheScaleOnceAndFollowsEveryVolumeChange) {
  auto sp = MakeWith<SoundPlayer>("sound");
  FAudioSettings s = Sound(1, 0, true);
  s.volume = 0.8f;
  s.category = SoundCategory{1};
  sp->sounds.SetItem("fx", s);
  sp->PlaySound("fx", 0, 0.5f);
  auto src = sp->entries[0].source;
  // 0.8 x 0.5 x 0.5 x 1 = 0.2. Halving the master gives 0.1, and raising the category to 1 brings
  // it back to 0.2, so the play-time scale must be remembered and not applied again at each
  // change.
  EXPECT_FLOAT_EQ(src->volume(), 0.8f * 0.5f * 0.5f) << "volume x scale x category x master";
  sp->SetVolume(0, 0.5f);
  EXPECT_FLOAT_EQ(src->volume(), 0.8f * 0.5f * 0.5f * 0.5f) << "a master change reaches category 1 at once";
  sp->SetVolume(1, 1.0f);
  EXPECT_FLOAT_EQ(src->volume(), 0.8f * 0.5f * 0.5f);
  // Passing true silences the sources without changing the stored volumes.
  sp->ApplyVolumes(true);
  EXPECT_FLOAT_EQ(src->volume(), 0);
}

TEST_F(SoundPlayerTest, WeaponLoopIsAttenuatedByEquippedWeapons) {
  auto player = MakeWith<PlayerController>("player");
  // The component is added by hand because the volume change at the end writes to the player's own
  // source.
  player->audio_source = player->game_object()->AddComponent<engine::AudioSource>();
  GameState::player = player;
  auto sp = MakeWith<SoundPlayer>("sound");
  sp->sounds.SetItem(kWeaponLoopSoundName, Sound(1, 0, true));
  player->group_count = {2, 1, 4, 0, 0};
  sp->PlaySound(kWeaponLoopSoundName);
  EXPECT_FLOAT_EQ(sp->entries[0].source->volume(), 0.9f);
  player->group_count = {1, 0, 0, 0, 0};
  // Changing the counts does not touch a sound that is already playing; its volume follows only
  // when the volumes are applied again.
  sp->ApplyVolumes(false);
  EXPECT_FLOAT_EQ(sp->entries[0].source->volume(), 1.0f);
  sp->SetVolume(1, 0.5f);
  // The player's own source gets a fifth of the category 1 volume: 0.5 x 0.2 = 0.1.
  EXPECT_FLOAT_EQ(player->audio_source->volume(), 0.5f * 0.2f);
}

TEST_F(SoundPlayerTest, PauseSparesCategoryZeroAndTheArgumentAndGetSourceReturnsTheBoundSource) {
  auto sp = MakeWith<SoundPlayer>("sound");
  for (int c : {0, 1, 2}) sp->sounds.SetItem(Name("c", c), Sound(1, 0, true, false, c));
  for (int c : {0, 1, 2}) sp->PlaySound(Name("c", c));
  // Category 0 keeps playing although the argument names only category 2, so of the three loops
  // just the one in category 1 pauses.
  sp->PauseAllExcept(SoundCategory{2});
  EXPECT_TRUE(sp->entries[0].source->is_playing());
  EXPECT_FALSE(sp->entries[1].source->is_playing());
  EXPECT_TRUE(sp->entries[2].source->is_playing());
  EXPECT_EQ(sp->GetSource("c1"), sp->entries[1].source) << "the bound source, not an idle one";
  // Entries 0 to 2 are bound to the loops, a paused one included, which makes 3 the next free one.
  EXPECT_EQ(sp->GetSource("none"), sp->entries[3].source) << "unbound: the next free source";
  sp->UnpauseCategory(SoundCategory{1});
  EXPECT_TRUE(sp->entries[1].source->is_playing());
  sp->StopAllExcept(SoundCategory{0});
  EXPECT_TRUE(sp->IsPlaying("c0"));
  EXPECT_FALSE(sp->IsPlaying("c1"));
  EXPECT_FALSE(sp->IsPlaying("c2"));
}

TEST_F(SoundPlayerTest, SecondInstanceDestroysItself) {
  auto first = MakeWith<SoundPlayer>("sound");
  auto second = MakeWith<SoundPlayer>("sound2");
  // The second instance is gone only after a step; its reference then tests as empty while the
  // static handle still names the first.
  Step();
  EXPECT_EQ(GameState::sound_player.get(), first.get());
  EXPECT_FALSE(second);
}

struct DecibelCase {
  float value;
  float db;
};
class DecibelTest : public ::testing::TestWithParam<DecibelCase> {};
TEST_P(DecibelTest, Converts) { EXPECT_NEAR(MixerSoundPlayer::ToDecibels(GetParam().value), GetParam().db, 0.01f); }
// The values follow 20 x log10(v): 0.5 gives -6.02 and 0.1 gives -20. Zero has no finite
// logarithm, so it is given the floor of -80.
INSTANTIATE_TEST_SUITE_P(Values, DecibelTest,
                         ::testing::Values(DecibelCase{0, -80}, DecibelCase{1, 0}, DecibelCase{0.5f, -6.02f},
                                           DecibelCase{0.1f, -20}));

class MixerSoundPlayerTest : public SoundPlayerTest {
 protected:
  void SetUp() override {
    SoundPlayerTest::SetUp();
    mixer = engine::detail::NewObject<engine::AudioMixer>();
    for (const char* n : {kMixerMasterParameter, kMixerCategory1Parameters[0], kMixerCategory1Parameters[1],
                          kMixerCategory1Parameters[2], kMixerCategory2Parameter}) {
      // 99 is a value no test expects, so a parameter that was never written is noticed.
      mixer->exposed_parameters.push_back({n, 99});
    }
    auto go = MakeObject("mixer");
    // The object is inactive while the component is added, so the mixer is assigned before
    // activation starts the component up.
    go->SetActive(false);
    mp = go->AddComponent<MixerSoundPlayer>();
    mp->mixer = mixer;
    go->SetActive(true);
    sp = MakeWith<SoundPlayer>("sound");
    // From here on requests to the plain player go to the mixer pool, which is why the tests call
    // one and inspect the other.
    sp->use_mixer = true;
  }
  float Param(const char* n) {
    float db = 0;
    // A misspelt parameter name fails here instead of passing as 0 dB.
    EXPECT_TRUE(mixer->GetFloat(n, db));
    return db;
  }
  Ref<engine::AudioMixer> mixer;
  Ref<MixerSoundPlayer> mp;
  Ref<SoundPlayer> sp;
};

TEST_F(MixerSoundPlayerTest, PushesVolumesOnceAndSetVolumeWritesTheCategoryParameters) {
  // The stored volumes reach the mixer during this first step: 1 becomes 0 dB, 0.25 becomes -12.04
  // and 0.5 becomes -6.02.
  Step();
  EXPECT_NEAR(Param(kMixerMasterParameter), 0, 1e-4);
  EXPECT_NEAR(Param(kMixerCategory2Parameter), -12.04f, 0.01f);
  EXPECT_NEAR(Param(kMixerCategory1Parameters[2]), -6.02f, 0.01f);
  // Index 3 also writes the category 1 option, and all three parameters of that category drop to
  // the floor together.
  sp->SetVolume(3, 0);
  EXPECT_EQ(GameState::options.volume_category1, 0);
  for (const char* p : kMixerCategory1Parameters) EXPECT_EQ(Param(p), -80);
  sp->SetVolume(0, 0.1f);
  EXPECT_NEAR(Param(kMixerMasterParameter), -20, 0.01f);
  EXPECT_EQ(GameState::options.master_volume, 0.1f);
}

TEST_F(MixerSoundPlayerTest, ListenerPauseFollowsTimeScaleAndDoesNotGrowThePoolWithoutBound) {
  mp->sounds.SetItem("ui", Sound(1, 0, true, false, 4));
  mp->sounds.SetItem("fx", Sound(1, 0, true, false, 1));
  sp->PlaySound("fx");
  engine::Time::set_time_scale(0);
  Step();
  EXPECT_TRUE(engine::AudioListener::pause());
  // Taken after the listener has paused, so any later difference would mean the sound went on
  // playing.
  const float fx_time = mp->entries[0].source->time();
  for (int i = 0; i < 10; ++i) {
    mp->sounds.SetItem(Name("ui", i), Sound(1, 0, false, false, 4));
    sp->PlaySound(Name("ui", i));
  }
  // The two loops and ten one-shots need 12 entries, which fit in 20. Treating idle sources as
  // busy during the pause would make the pool grow.
  EXPECT_EQ(mp->pool_length(), 20) << "idle sources stay usable while the listener is paused";
  Step(5);
  EXPECT_EQ(mp->entries[0].source->time(), fx_time) << "category 1 waits for the listener";
  EXPECT_GT(mp->entries[1].source->time(), 0) << "category 4 ignores the listener pause";
  engine::Time::set_time_scale(1);
  Step();
  EXPECT_FALSE(engine::AudioListener::pause());
  // With the mixer in use this pauses the listener as a whole, and UnpauseAll releases it again.
  sp->PauseAllExcept(SoundCategory{0});
  EXPECT_TRUE(engine::AudioListener::pause());
  sp->UnpauseAll();
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(MixerSoundPlayerTest, CategoryThreeIsAttenuatedAndMusicTakesTopPriority) {
  mp->sounds.SetItem("gun", Sound(1, 0, false, false, 3));
  mp->sounds.SetItem(kMusicSoundName, Sound(1, 0, false, false, 2));
  sp->PlaySound("gun");
  EXPECT_FLOAT_EQ(mp->entries[0].source->volume(), 1) << "no player: entry volume";
  auto player = MakeWith<PlayerController>("player");
  GameState::player = player;
  player->group_count = {2, 1, 0, 0, 0};
  // The sound started at full volume before there was a player; applying the volumes again brings
  // in the attenuation.
  mp->ApplyVolumesOnEntries(false);
  EXPECT_FLOAT_EQ(mp->entries[0].source->volume(), 0.9f);
  mp->PlaySound(kMusicSoundName, 0, 5);
  // 0 is the highest priority a source can have, so music is the last to lose its voice when too
  // many sounds play.
  EXPECT_EQ(mp->entries[1].source->priority(), 0);
  EXPECT_TRUE(mp->entries[1].source->ignore_listener_pause());
}

}  // namespace
}  // namespace game
