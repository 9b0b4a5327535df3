/*
 * Plays named sounds on a growing pool of audio sources. PlaySound looks the name up in the table
 * and picks a pool entry; PrepareEntry binds that entry and sets up its source, and PlayOnEntry
 * then starts it. Entries and cooldowns are parallel arrays that share an index, and the volume
 * levels live in GameState::options. When use_mixer is set and a mixer twin is published, playback
 * calls go to the twin or, for pausing, to the audio listener. Awake must publish the player and
 * fill the pool before sounds are played.
 */
#include "src/core/sound_player.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"

namespace game {

namespace {

// The name looked up is copied here for the table's key type; its room is taken at load, so that a
// long name first played mid-run allocates nothing.
std::string MakeFindKey() {
  std::string key;
  key.reserve(SoundPoolBase::kSoundNameRoom);
  return key;
}
// One buffer serves the lookups of both players. Each FindSound overwrites it, so no view of it
// may be kept and lookups must not run on two threads at once.
std::string g_find_key = MakeFindKey();

}  // namespace

const engine::FieldTable<FAudioSettings> FAudioSettings::fields{
    {"loop", &FAudioSettings::loop},
    {"cooldown", &FAudioSettings::cooldown},
    {"allow_overlap", &FAudioSettings::allow_overlap},
    {"volume", &FAudioSettings::volume},
    {"category", &FAudioSettings::category},
    {"ignore_listener_pause", &FAudioSettings::ignore_listener_pause},
    {"clip_selection", &FAudioSettings::clip_selection},
    {"clips", &FAudioSettings::clips},
    {"spatial_blend", &FAudioSettings::spatial_blend},
    {"pitch_min", &FAudioSettings::pitch_min},
    {"pitch_max", &FAudioSettings::pitch_max},
};

// The sounds member is declared in the base class, so its member pointer has the base's type; the
// cast turns it into one of SoundPlayer to match the table.
const engine::FieldTable<SoundPlayer> SoundPlayer::fields{
    {"pool_size", &SoundPlayer::pool_size},
    {"use_mixer", &SoundPlayer::use_mixer},
    {"mixer_player_prefab", &SoundPlayer::mixer_player_prefab},
    {"sounds", static_cast<SoundTable SoundPlayer::*>(&SoundPlayer::sounds)},
};
ENGINE_COMPONENT(SoundPlayer);

// --- Shared pool ---

void SoundPoolBase::Update() {
  const float dt = engine::Time::delta_time();
  for (float& c : cooldowns) {
    if (c > 0) c -= dt;
  }
}

// Resizing can move the entries, so a reference to one must not be held across this call. The
// returned old length is the index of the first new entry: growing 40 by 5 returns 40 and adds 40
// to 44.
int SoundPoolBase::GrowPool(int count) {
  const int old = pool_length();
  entries.resize(static_cast<std::size_t>(old + count));
  cooldowns.resize(entries.size(), 0.0f);
  for (int i = old; i < old + count; ++i) {
    entries[static_cast<std::size_t>(i)].source = game_object()->AddComponent<engine::AudioSource>();
    // Room for any sound's name, so that an entry first playing a long-named sound mid-run
    // allocates nothing.
    entries[static_cast<std::size_t>(i)].sound_name.reserve(kSoundNameRoom);
  }
  return old;
}

void SoundPoolBase::ReleaseEntry(int i, bool decrement_only) {
  FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
  if (decrement_only) e.play_count -= 1;
  else e.play_count = 0;
  // A shared loop keeps sounding until its last requester lets go: a count of 3 drops to 2 and
  // returns here, a count of 1 drops to 0 and the entry is cleared.
  if (e.play_count >= 1) return;
  e.sound_name.clear();
  e.paused = false;
  e.clip_index = -1;
  e.play_count = 0;
  e.volume = 0;
  e.category = SoundCategory{0};
  if (e.source) {
    e.source->set_loop(false);
    e.source->Stop();
  }
  cooldowns[static_cast<std::size_t>(i)] = 0;
}

void SoundPoolBase::StopSoundOnEntries(const std::string& name) {
  // Free entries have an empty name, so an empty argument would match one of them.
  if (name.empty()) return;
  for (int i = 0; i < pool_length(); ++i) {
    if (entries[static_cast<std::size_t>(i)].sound_name == name) {
      ReleaseEntry(i, true);
      return;
    }
  }
}

void SoundPoolBase::StopAllExceptOnEntries(SoundCategory category) {
  for (int i = 0; i < pool_length(); ++i) {
    if (entries[static_cast<std::size_t>(i)].category != category) ReleaseEntry(i, false);
  }
}

void SoundPoolBase::UnpauseCategory(SoundCategory category) {
  for (FAudioBeingPlayed& e : entries) {
    if (e.category != category) continue;
    e.paused = false;
    if (e.source) e.source->UnPause();
  }
}

void SoundPoolBase::ApplyVolumesOnEntries(bool mute) {
  for (FAudioBeingPlayed& e : entries) {
    if (e.source) e.source->set_volume(mute ? 0.0f : GetEffectiveVolume(e));
  }
}

bool SoundPoolBase::IsPlayingOnEntries(const std::string& name) const {
  if (name.empty()) return false;
  for (const FAudioBeingPlayed& e : entries) {
    if (e.sound_name == name) return true;
  }
  return false;
}

engine::Ref<engine::AudioSource> SoundPoolBase::GetSourceOnEntries(const std::string& name) const {
  // The bound source first: callers watch it for the end of their track.
  if (!name.empty()) {
    for (const FAudioBeingPlayed& e : entries) {
      if (e.sound_name == name) return e.source;
    }
  }
  for (const FAudioBeingPlayed& e : entries) {
    if (e.source && !e.source->is_playing() && !e.paused) return e.source;
  }
  return {};
}

float SoundPoolBase::WeaponCountFactor() {
  return GameHooks::weapon_count_volume_factor ? GameHooks::weapon_count_volume_factor() : 1.0f;
}

const FAudioSettings* SoundPoolBase::FindSound(std::string_view name) const {
  std::string& key = g_find_key;
  key.assign(name);
  return sounds.Get(key);
}

const FAudioSettings* SoundPoolBase::PrepareEntry(std::string_view name, int i, int clip_index, float scale) {
  // Read in place: a copy of the settings would allocate on every sound played.
  const FAudioSettings* found = FindSound(name);
  if (found == nullptr) return nullptr;
  const FAudioSettings& settings = *found;
  const int clip_count = static_cast<int>(settings.clips.size());
  // Checked before anything is written, so a refused call leaves the entry as it was. It also
  // proves that clips is not empty, which the FirstClip and RandomClip cases rely on.
  if (clip_index < 0 || clip_index >= clip_count) return nullptr;
  FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
  e.play_count = 1;
  e.sound_name = name;
  e.category = settings.category;
  e.volume = settings.volume * scale;
  // Records the index asked for, not the clip that a random or first-clip rule picks, because
  // PlaySound matches later requests against this value.
  e.clip_index = clip_index;
  cooldowns[static_cast<std::size_t>(i)] = settings.cooldown;
  engine::AudioSource& src = *e.source;
  if (name == kMusicSoundName) src.set_priority(0);
  switch (settings.clip_selection) {
    case ClipSelection::ByIndex:
    case ClipSelection::IndexAndFollowing:
      src.set_clip(settings.clips[static_cast<std::size_t>(clip_index)]);
      break;
    case ClipSelection::RandomClip:
      src.set_clip(settings.clips[static_cast<std::size_t>(engine::Random::Range(0, clip_count))]);
      break;
    case ClipSelection::FirstClip:
      src.set_clip(settings.clips[0]);
      break;
    default:
      break;  // unknown rule: the source keeps its clip
  }
  src.UnPause();
  src.set_loop(settings.loop);
  // The scale is already inside the entry's volume; applying it again would square it.
  src.set_volume(GetEffectiveVolume(e));
  src.set_pitch(engine::Random::Range(settings.pitch_min, settings.pitch_max));
  return found;
}

void SoundPoolBase::ContinueFollowing(std::string_view name, int clip_index, float scale,
                                      const FAudioSettings& settings) {
  // Calls PlaySound again at once, without waiting for the current clip: with three clips and
  // allow_overlap set, a request for clip 0 on a fresh pool starts 0, 1 and 2 on three entries.
  // The recursion ends at the last clip, or earlier when PlaySound declines because the name is
  // already bound and overlap is off.
  if (settings.clip_selection == ClipSelection::IndexAndFollowing &&
      clip_index + 1 < static_cast<int>(settings.clips.size())) {
    PlaySound(name, clip_index + 1, scale);
  }
}

// --- Sound player ---

void SoundPlayer::Awake() {
  // The first player to wake is the one kept; a later one destroys its own object before it can
  // publish itself or build sources.
  if (SoundPlayer* first = GameState::sound_player.get(); first != nullptr && first != this) {
    engine::Object::Destroy(game_object());
    return;
  }
  engine::Object::DontDestroyOnLoad(game_object());
  GameState::sound_player = engine::Ref<SoundPlayer>(this);
  entries.clear();
  cooldowns.clear();
  GrowPool(pool_size);
}

void SoundPlayer::Start() {
  if (GameState::sound_player.get() != this) return;
  if (!GameState::mixer_sound_player && mixer_player_prefab) engine::Object::Instantiate(mixer_player_prefab);
}

MixerSoundPlayer* SoundPlayer::Twin() const { return use_mixer ? GameState::mixer_sound_player.get() : nullptr; }

void SoundPlayer::PlaySound(std::string_view name, int clip_index, float scale) {
  if (MixerSoundPlayer* twin = Twin()) return twin->PlaySound(name, clip_index, scale);
  const FAudioSettings* settings = FindSound(name);
  if (settings == nullptr) return;
  if (clip_index < 0 || clip_index >= static_cast<int>(settings->clips.size())) return;
  bool bound = false;
  // First pass: reuse an entry that already holds this sound and clip. A loop gains a requester,
  // and another sound restarts once its cooldown is over; entries of the same name that don't fit
  // are skipped but still set bound.
  for (int i = 0; i < pool_length(); ++i) {
    FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
    if (e.sound_name != name) continue;
    bound = true;
    const bool looping = e.source && e.source->loop();
    if (!looping && cooldowns[static_cast<std::size_t>(i)] > 0) continue;
    if (e.clip_index != clip_index) continue;
    if (looping) {
      e.play_count += 1;
    } else {
      PlayOnEntry(name, i, clip_index, scale);
    }
    return;
  }
  // The sound is held by an entry that could not be reused, for instance with 0.1 seconds of
  // cooldown left. Without overlap the request is dropped; with it the sound goes on to take an
  // idle source.
  if (bound && !settings->allow_overlap) return;
  for (int i = 0; i < pool_length(); ++i) {
    const FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
    if (e.source && !e.source->is_playing() && !e.paused) {
      PlayOnEntry(name, i, clip_index, scale);
      return;
    }
  }
  PlayOnEntry(name, GrowPool(5), clip_index, scale);
}

void SoundPlayer::PlayOnEntry(std::string_view name, int i, int clip_index, float scale) {
  const FAudioSettings* settings = PrepareEntry(name, i, clip_index, scale);
  if (settings == nullptr) return;
  // Play must come before the follow-on: an entry that is not yet playing would look idle, and the
  // next clip could take it over.
  entries[static_cast<std::size_t>(i)].source->Play();
  ContinueFollowing(name, clip_index, scale, *settings);
}

float SoundPlayer::GetEffectiveVolume(const FAudioBeingPlayed& entry) const {
  // Categories other than 1 and 2 take only the master level. For category 1, an entry volume of
  // 0.5, a category level of 0.8 and a master of 0.5 give 0.2, before the weapon factor.
  float v = entry.volume;
  if (entry.category == SoundCategory{1}) v *= GameState::options.volume_category1;
  else if (entry.category == SoundCategory{2}) v *= GameState::options.volume_category2;
  v *= GameState::options.master_volume;
  if (entry.sound_name == kWeaponLoopSoundName) v *= WeaponCountFactor();
  return v;
}

void SoundPlayer::StopSound(const std::string& name, bool flag) {
  if (MixerSoundPlayer* twin = Twin()) return twin->StopSound(name, flag);
  StopSoundOnEntries(name);
}

void SoundPlayer::StopAllExcept(SoundCategory category) {
  if (MixerSoundPlayer* twin = Twin()) return twin->StopAllExceptOnEntries(category);
  StopAllExceptOnEntries(category);
}

void SoundPlayer::PauseAllExcept(SoundCategory category) {
  if (Twin() != nullptr) return engine::AudioListener::set_pause(true);
  for (FAudioBeingPlayed& e : entries) {
    // Released entries have category 0, so skipping it also keeps free ones from being marked
    // paused, which would bar them from the idle search.
    if (e.category == SoundCategory{0} || e.category == category) continue;
    e.paused = true;
    if (e.source) e.source->Pause();
  }
}

void SoundPlayer::UnpauseAll() {
  if (Twin() != nullptr) return engine::AudioListener::set_pause(false);
  for (FAudioBeingPlayed& e : entries) {
    e.paused = false;
    if (e.source) e.source->UnPause();
  }
}

void SoundPlayer::SetVolume(int category, float value) {
  if (MixerSoundPlayer* twin = Twin()) return twin->SetVolume(category, value);
  if (category == 1) GameState::options.volume_category1 = value;
  else if (category == 2) GameState::options.volume_category2 = value;
  else GameState::options.master_volume = value;
  // The master volume scales every category, so every playing source takes the new level now.
  for (FAudioBeingPlayed& e : entries) {
    if (e.source && !e.sound_name.empty()) e.source->set_volume(GetEffectiveVolume(e));
  }
  if (GameHooks::player_audio_source) {
    if (engine::Ref<engine::AudioSource> own = GameHooks::player_audio_source()) {
      // The player's own source is outside the pool and sits at a fifth of the category 1 level:
      // 0.5 with a master of 0.8 gives 0.08.
      own->set_volume(GameState::options.volume_category1 * 0.2f * GameState::options.master_volume);
    }
  }
}

void SoundPlayer::ApplyVolumes(bool mute) {
  if (MixerSoundPlayer* twin = Twin()) return twin->ApplyVolumesOnEntries(mute);
  ApplyVolumesOnEntries(mute);
}

bool SoundPlayer::IsPlaying(const std::string& name) const {
  if (MixerSoundPlayer* twin = Twin()) return twin->IsPlayingOnEntries(name);
  return IsPlayingOnEntries(name);
}

engine::Ref<engine::AudioSource> SoundPlayer::GetSource(const std::string& name) const {
  if (MixerSoundPlayer* twin = Twin()) return twin->GetSourceOnEntries(name);
  return GetSourceOnEntries(name);
}

}  // namespace game
