/*
 * Plays named sounds from a pool of audio sources and turns the option volumes into mixer
 * parameters in decibels. Awake keeps one player alive across scenes and fills the pool, and the
 * first Update pushes the stored volumes. PlaySound chooses a pool slot, then PlayOnEntry
 * configures that slot's source and starts it. The entries and cooldowns are read with the same
 * slot index, so they have to stay the same length.
 */
#include "src/core/mixer_sound_player.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"

namespace game {

// sounds is inherited, so its address has the base class's member pointer type; the cast gives it
// the type this table needs.
const engine::FieldTable<MixerSoundPlayer> MixerSoundPlayer::fields{
    {"mixer", &MixerSoundPlayer::mixer},
    {"initial_pool_size", &MixerSoundPlayer::initial_pool_size},
    {"sounds", static_cast<SoundTable MixerSoundPlayer::*>(&MixerSoundPlayer::sounds)},
};
ENGINE_COMPONENT(MixerSoundPlayer);

void MixerSoundPlayer::Awake() {
  // A second player destroys its own object and leaves before it touches the registered one, so
  // the first pool keeps its running sounds.
  if (MixerSoundPlayer* first = GameState::mixer_sound_player.get(); first != nullptr && first != this) {
    engine::Object::Destroy(game_object());
    return;
  }
  engine::Object::DontDestroyOnLoad(game_object());
  GameState::mixer_sound_player = engine::Ref<MixerSoundPlayer>(this);
  pool_size = initial_pool_size;
  entries.clear();
  cooldowns.clear();
  GrowPool(pool_size);
}

void MixerSoundPlayer::Update() {
  // Runs on the first update only; later changes reach the mixer through SetVolume.
  if (!volumes_pushed) {
    const float c1 = ToDecibels(GameState::options.volume_category1);
    for (const char* p : kMixerCategory1Parameters) SetParameter(p, c1);
    SetParameter(kMixerMasterParameter, ToDecibels(GameState::options.master_volume));
    SetParameter(kMixerCategory2Parameter, ToDecibels(GameState::options.volume_category2));
    volumes_pushed = true;
  }
  // Without a sound player nothing forwards here, so the listener is left to PauseAll/UnpauseAll.
  if (SoundPlayer* player = GameState::sound_player.get(); player != nullptr && player->use_mixer) {
    // Written on each update in this mode, so a PauseAll or UnpauseAll call lasts only until the
    // next one.
    engine::AudioListener::set_pause(engine::Time::time_scale() == 0);
  }
  SoundPoolBase::Update();
}

// Zero needs its own case because its logarithm is minus infinity. 1 gives 0 dB, 0.5 about -6 dB
// and 0.1 gives -20 dB; negative input has no logarithm and must not be passed.
float MixerSoundPlayer::ToDecibels(float value) { return value == 0 ? -80.0f : 20.0f * std::log10(value); }

void MixerSoundPlayer::SetParameter(const char* name, float db) {
  if (mixer) mixer->SetFloat(name, db);
}

// Scans the slots in order for one that already holds this name and clip, noting the first idle
// source on the way. A looping match only gains a play count; a one-shot match restarts once its
// cooldown has run out. While it still cools down, the request moves to another slot if the sound
// allows overlap and is dropped otherwise.
void MixerSoundPlayer::PlaySound(std::string_view name, int clip_index, float scale) {
  const FAudioSettings* settings = FindSound(name);
  if (settings == nullptr) return;
  if (clip_index < 0 || clip_index >= static_cast<int>(settings->clips.size())) return;
  bool bound = false;
  int free_index = -1;
  for (int i = 0; i < pool_length(); ++i) {
    FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
    const bool looping = e.source && e.source->loop();
    if (e.sound_name == name) {
      bound = true;
      if ((looping || cooldowns[static_cast<std::size_t>(i)] <= 0) && e.clip_index == clip_index) {
        if (looping) e.play_count += 1;
        else PlayOnEntry(name, i, clip_index, scale);
        return;
      }
    }
    // A paused listener freezes sources without stopping them, so an idle source is idle
    // whatever the listener does; counting the pause here would grow the pool on every request.
    if (free_index < 0 && e.source && !e.source->is_playing()) free_index = i;
  }
  // bound is also set by an entry with the same name but another clip, so without overlap that
  // request is dropped too.
  if (bound && !settings->allow_overlap) return;
  // The pool grows by five only when the scan found no idle source.
  PlayOnEntry(name, free_index >= 0 ? free_index : GrowPool(5), clip_index, scale);
}

void MixerSoundPlayer::PlayOnEntry(std::string_view name, int i, int clip_index, float scale) {
  const FAudioSettings* found = PrepareEntry(name, i, clip_index, scale);
  if (found == nullptr) return;
  const FAudioSettings& settings = *found;
  const FAudioBeingPlayed& e = entries[static_cast<std::size_t>(i)];
  engine::AudioSource& src = *e.source;
  src.set_spatial_blend(settings.spatial_blend);
  const int category = static_cast<int>(e.category);
  // Categories 2 and 4 play on through a listener pause whatever their settings say.
  src.set_ignore_listener_pause(category == 2 || category == 4 ? true : settings.ignore_listener_pause);
  // The template is optional; without one this step leaves the source's mixer group and distance
  // settings as they are.
  if (const engine::Ref<engine::AudioSource>* found_template = category_templates.Get(e.category);
      found_template != nullptr && *found_template) {
    const engine::Ref<engine::AudioSource>& tmpl = *found_template;
    src.set_output_audio_mixer_group(tmpl->output_audio_mixer_group());
    src.set_doppler_level(tmpl->doppler_level());
    src.set_spread(tmpl->spread());
    src.set_rolloff_mode(tmpl->rolloff_mode());
    src.set_min_distance(tmpl->min_distance());
    src.set_max_distance(tmpl->max_distance());
  }
  src.Play();
  ContinueFollowing(name, clip_index, scale, settings);
}

float MixerSoundPlayer::GetEffectiveVolume(const FAudioBeingPlayed& entry) const {
  float v = entry.volume;
  // The factor is applied once even when both the name and the category match.
  if (entry.sound_name == kWeaponLoopSoundName || entry.category == SoundCategory{3}) v *= WeaponCountFactor();
  return v;
}

void MixerSoundPlayer::StopSound(const std::string& name, bool) { StopSoundOnEntries(name); }

// The option keeps the linear value while the mixer gets decibels. Categories 1, 3 and 4 share one
// option: SetVolume(3, 0.5f) stores 0.5 in volume_category1 and writes about -6 dB to three
// parameters. An unknown category changes nothing.
void MixerSoundPlayer::SetVolume(int category, float value) {
  const float d = ToDecibels(value);
  switch (category) {
    case 0:
      GameState::options.master_volume = value;
      SetParameter(kMixerMasterParameter, d);
      break;
    case 1:
    case 3:
    case 4:
      GameState::options.volume_category1 = value;
      for (const char* p : kMixerCategory1Parameters) SetParameter(p, d);
      break;
    case 2:
      GameState::options.volume_category2 = value;
      SetParameter(kMixerCategory2Parameter, d);
      break;
    default:
      break;
  }
}

void MixerSoundPlayer::PauseAll() { engine::AudioListener::set_pause(true); }
void MixerSoundPlayer::UnpauseAll() { engine::AudioListener::set_pause(false); }

}  // namespace game
