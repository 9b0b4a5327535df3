// The collectible hunts of the default content: stage 1's and mode kind 15's arena show the subset
// their drawn table entry asks for; looking at each shown item with interact held takes it, the last
// one swaps the music, and only mode 15 keeps the best count.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "src/arena/collectible_hunt.h"
#include "src/arena/game_manager.h"
#include "src/arena/look_collectible.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/sound_player.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class CollectibleHuntTest : public testing::ArenaTest {
 protected:
  Ref<CollectibleHunt> LoadHunt(const std::string& scene, int seed) {
    if (!LoadArena(scene, seed)) return {};
    spawner->spawn_timer = -1e9f;
    player->item_invuln_timer = 1e9f;
    const auto hunts = engine::Object::FindObjectsOfType<CollectibleHunt>();
    return hunts.size() == 1 ? hunts[0] : Ref<CollectibleHunt>{};
  }
  int Shown(const CollectibleHunt& hunt) const {
    int n = 0;
    for (const auto& item : hunt.collectibles) n += item->game_object()->active_self();
    return n;
  }
  // Stands by the item, looks at it and holds interact for a frame.
  void TakeByLooking(const LookCollectible& item) {
    const Vector3 at = item.transform()->position();
    player->transform()->set_position(at + Vector3{3, kStandHeight - at.y, 0});
    Step();
    player->camera_transform->LookAt(item.transform()->position());
    player->input->interact_held = true;
    // The hunt's step right after the look, before the player's own look input turns the camera.
    Ref<CollectibleHunt>(item.hunt)->Update();
    player->input->interact_held = false;
  }
  Ref<engine::AudioClip> MusicClip() const {
    FAudioSettings settings;
    const MixerSoundPlayer* mixer = GameState::mixer_sound_player.get();
    if (mixer == nullptr || !mixer->sounds.TryGetValue(kMusicSoundName, settings) || settings.clips.empty()) return {};
    return settings.clips[0];
  }
};

TEST_F(CollectibleHuntTest, TheDrawnEntryShowsItsSubsetAndTheLastFindSwapsTheMusicOnce) {
  // Different seeds draw both entries of the table (three items, or all five).
  std::set<int> counts_seen;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    Ref<CollectibleHunt> hunt = LoadHunt("stage_01", seed);
    ASSERT_TRUE(hunt);
    ASSERT_EQ(hunt->collectibles.size(), 5u);
    ASSERT_GT(hunt->hunt_set.item_count, 0);
    EXPECT_EQ(hunt->target_count, std::min(hunt->hunt_set.item_count, 5));
    EXPECT_EQ(Shown(*hunt), hunt->target_count);
    counts_seen.insert(hunt->target_count);
    if (seed > 2) continue;
    const Ref<engine::AudioClip> stage_music = MusicClip();
    const int before_best = GameState::stats.stat_56;
    const int completed = WorldTally::hunts_completed;
    for (const auto& item : hunt->shuffled) {
      if (!item->game_object()->active_self()) continue;
      EXPECT_EQ(MusicClip(), stage_music) << "the music stays until the last find";
      TakeByLooking(*item);
      EXPECT_TRUE(item->collected);
      EXPECT_FALSE(item->game_object()->active_self());
    }
    EXPECT_EQ(hunt->found_count, hunt->target_count);
    EXPECT_EQ(MusicClip(), hunt->hunt_set.reward_clip);
    EXPECT_TRUE(GameState::music_hud_flag);
    EXPECT_EQ(WorldTally::hunts_completed, completed + 1) << "one swap";
    EXPECT_EQ(GameState::stats.stat_56, before_best) << "only mode 15 keeps the record";
  }
  EXPECT_EQ(counts_seen.size(), 2u);
  // A game manager without a hunt table holds no hunt: nothing shows, nothing can be found.
  Ref<CollectibleHunt> hunt = LoadHunt("stage_01", 1);
  ASSERT_TRUE(hunt);
  GameState::game_manager->hunt_table.clear();
  hunt->Restart();
  EXPECT_EQ(hunt->target_count, 0);
  EXPECT_EQ(Shown(*hunt), 0);
}

TEST_F(CollectibleHuntTest, LookingAwayOrWithoutInteractTakesNothing) {
  Ref<CollectibleHunt> hunt = LoadHunt("stage_01", 1);
  ASSERT_TRUE(hunt);
  Ref<LookCollectible> item;
  for (const auto& i : hunt->shuffled) {
    if (i->game_object()->active_self()) item = i;
  }
  ASSERT_TRUE(item);
  const Vector3 at = item->transform()->position();
  player->transform()->set_position(at + Vector3{3, kStandHeight - at.y, 0});
  Step();
  player->camera_transform->LookAt(at + Vector3{0, 0, 10});  // away from it
  player->input->interact_held = true;
  hunt->Update();
  EXPECT_FALSE(item->collected);
  player->input->interact_held = false;
  player->camera_transform->LookAt(at);
  hunt->Update();
  EXPECT_FALSE(item->collected) << "the prompt only";
}

TEST_F(CollectibleHuntTest, ModeFifteenKeepsTheBestCountForItsUnlockGroup) {
  Ref<CollectibleHunt> hunt = LoadHunt("stage_15", 1);
  ASSERT_TRUE(hunt);
  GameState::stats.stat_56 = 1;
  int found = 0;
  for (const auto& item : hunt->shuffled) {
    if (!item->game_object()->active_self()) continue;
    TakeByLooking(*item);
    ++found;
    EXPECT_EQ(GameState::stats.stat_56, std::max(found, 1));
  }
  EXPECT_EQ(found, hunt->target_count);
}

}  // namespace
}  // namespace game
