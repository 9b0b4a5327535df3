/*
 * Runs a scene's hunt from setup to reward. Start goes through Restart, which gives each item a
 * reference to this hunt, and then Begin, which shuffles a copy of the list, draws an entry from
 * the game manager's table and activates the items it asks for. From then on Update calls
 * CheckLook on the items not yet collected, while OnItemFound counts finds towards target_count.
 */
#include "src/arena/collectible_hunt.h"

#include <algorithm>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "src/arena/look_collectible.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/sound_player.h"
#include "src/profile/unlock_registry.h"

namespace game {

using engine::Ref;

const engine::FieldTable<CollectibleHunt> CollectibleHunt::fields{
    {"collectibles", &CollectibleHunt::collectibles},
    {"unused_reference", &CollectibleHunt::unused_reference},
    {"marker_parent", &CollectibleHunt::marker_parent}};
ENGINE_COMPONENT(CollectibleHunt);

void CollectibleHunt::Start() { Restart(); }

void CollectibleHunt::Restart() {
  for (const Ref<LookCollectible>& item : collectibles) {
    if (item) item->Setup(Ref<CollectibleHunt>(this));
  }
  Begin();
}

void CollectibleHunt::Shuffle() {
  // Walks back from the last place, swapping each item with one at 0 to i; the upper bound is
  // exclusive, hence i + 1. The size is cast to int before the subtraction, so an empty list gives
  // -1 and no pass.
  for (int i = static_cast<int>(shuffled.size()) - 1; i >= 1; --i) {
    const int j = engine::Random::Range(0, i + 1);
    std::swap(shuffled[static_cast<std::size_t>(i)], shuffled[static_cast<std::size_t>(j)]);
  }
}

void CollectibleHunt::Begin() {
  shuffled = collectibles;
  Shuffle();
  found_count = 0;
  // Without a table there is no hunt: an all-zero entry asks for no items.
  const GameManager* gm = GameState::game_manager.get();
  hunt_set = gm != nullptr && !gm->hunt_table.empty()
                 ? gm->hunt_table[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gm->hunt_table.size())))]
                 : HuntSet{};
  // Keeps the loop below inside the list: 12 items asked of 8 become 8, and a negative count
  // becomes 0.
  target_count = std::clamp(hunt_set.item_count, 0, static_cast<int>(shuffled.size()));
  for (int i = 0; i < target_count; ++i) {
    if (const Ref<LookCollectible>& item = shuffled[static_cast<std::size_t>(i)]) item->game_object()->SetActive(true);
  }
}

void CollectibleHunt::Update() {
  for (const Ref<LookCollectible>& item : shuffled) {
    if (item && !item->collected) item->CheckLook();
  }
}

void CollectibleHunt::OnItemFound() {
  ++found_count;
  ++WorldTally::hunt_finds;
  if (found_count >= target_count) {
    ++WorldTally::hunts_completed;
    if (MixerSoundPlayer* mixer = GameState::mixer_sound_player.get()) {
      mixer->StopSound(kMusicSoundName, true);
      // The clip is replaced between stop and play because all three calls use the same sound
      // name.
      GameState::SetFirstMusicClip(kMusicSoundName, hunt_set.reward_clip);
      mixer->PlaySound(kMusicSoundName, 0, kRewardVolume);
    }
  }
  // The HUD's music watcher restores the stage's track as the reward track ends, and clears this.
  GameState::music_hud_flag = true;
  const GameManager* gm = GameState::game_manager.get();
  // The profile's record of the best hunt count feeds unlock group 72.
  int& best = GameState::stats.stat_56;
  if (gm != nullptr && static_cast<int>(gm->mode) == kRecordMode && best < found_count) {
    // best is a reference into the stats, so this updates the record itself, before the unlock
    // group is checked against it.
    best = found_count;
    UnlockRegistry::CheckGroup(kRecordUnlockGroup);
  }
}

}  // namespace game
