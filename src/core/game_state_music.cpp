// The music discs: which disc's clip the music sounds play.
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"

namespace game {
namespace {

bool SetFirstClipIn(SoundTable& sounds, const std::string& name, const engine::Ref<engine::AudioClip>& clip) {
  FAudioSettings settings;
  if (!sounds.TryGetValue(name, settings)) return false;
  if (settings.clips.empty()) settings.clips.push_back(clip);
  else settings.clips[0] = clip;
  sounds.SetItem(name, settings);
  return true;
}

}  // namespace

bool GameState::SetFirstMusicClip(const std::string& sound_name, engine::Ref<engine::AudioClip> clip) {
  // The two players keep separate tables; the entry they play is meant to be one, so both change.
  bool found = false;
  if (mixer_sound_player) found = SetFirstClipIn(mixer_sound_player->sounds, sound_name, clip) || found;
  if (sound_player) found = SetFirstClipIn(sound_player->sounds, sound_name, clip) || found;
  return found;
}

void GameState::PickDifferentRandomIndex(int current) {
  if (music_discs == nullptr || music_discs->empty() || !mixer_sound_player) return;
  FAudioSettings settings;
  if (!mixer_sound_player->sounds.TryGetValue(kMusicSoundName, settings)) return;
  const int count = static_cast<int>(music_discs->size());
  int index = engine::Random::Range(0, count);
  for (int redraws = 0; index == current && redraws < 20; ++redraws) index = engine::Random::Range(0, count);
  SetFirstMusicClip(kMusicSoundName, (*music_discs)[static_cast<size_t>(index)].music_clip);
  current_music_index = index;
}

}  // namespace game
