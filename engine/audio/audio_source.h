#pragma once
// Audio state: clips with lengths, mixers with exposed parameters, sources with play positions.
// Nothing is heard; the play position advances in the audio clock phase of each frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace engine {

class AudioMixer;

// A sound asset; only its length matters here.
class AudioClip : public Object {
 public:
  float length() const { return length_; }  // seconds, from the content metadata

  float length_ = 0;
  static const FieldTable<AudioClip> fields;
};

// An exposed float of a mixer, in decibels.
struct AudioMixerParameter {
  std::string name;
  float value = 0;
  static const FieldTable<AudioMixerParameter> fields;
};

// A mixer asset: exposed parameters addressed by name.
class AudioMixer : public Object {
 public:
  bool SetFloat(std::string_view exposed, float db);   // false (and a log line) if not exposed
  bool GetFloat(std::string_view exposed, float& db) const;  // false if not exposed; db untouched

  std::vector<AudioMixerParameter> exposed_parameters;
  static const FieldTable<AudioMixer> fields;
};

// A routing target inside a mixer.
class AudioMixerGroup : public Object {
 public:
  Ref<AudioMixer> audio_mixer() const { return audio_mixer_; }

  Ref<AudioMixer> audio_mixer_;
  static const FieldTable<AudioMixerGroup> fields;
};

// The listener; its static pause freezes every source that does not ignore it.
class AudioListener : public Behaviour {
 public:
  static bool pause() { return pause_; }
  static void set_pause(bool p) { pause_ = p; }

 private:
  static inline bool pause_ = false;
};

enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };
ENGINE_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom);

class AudioSource : public Behaviour {
 public:
  Ref<AudioClip> clip() const { return clip_; }
  void set_clip(Ref<AudioClip> c) {
    clip_ = c;
    if (c) told_no_clip_ = false;
  }

  // Restarts at 0; a missing clip plays nothing, and says so once until the source is given a clip
  // (a game that keeps asking a clipless source to play each frame would log every frame).
  void Play();
  void Stop();                 // position back to 0
  void Pause();                // keeps the position
  void UnPause();              // resumes a paused source
  void PlayDelayed(float delay);  // starts after `delay` unscaled seconds
  void PlayOneShot(Ref<AudioClip> clip, float volume_scale = 1);  // logged only; clip and state unchanged

  // True while playing or waiting out a PlayDelayed; false while paused, stopped or finished.
  bool is_playing() const { return state_ == State::Playing || state_ == State::Delayed; }
  float time() const { return time_; }
  void set_time(float t);      // clamped to [0, clip length]
  float volume() const { return volume_; }
  void set_volume(float v);    // clamped to [0,1]
  float pitch() const { return pitch_; }
  void set_pitch(float p) { pitch_ = p; }
  bool loop() const { return loop_; }
  void set_loop(bool l) { loop_ = l; }
  bool ignore_listener_pause() const { return ignore_listener_pause_; }
  void set_ignore_listener_pause(bool i) { ignore_listener_pause_ = i; }
  int priority() const { return priority_; }
  void set_priority(int p);    // clamped to [0,256]
  Ref<AudioMixerGroup> output_audio_mixer_group() const { return output_; }
  void set_output_audio_mixer_group(Ref<AudioMixerGroup> g) { output_ = g; }
  float spatial_blend() const { return spatial_blend_; }
  void set_spatial_blend(float v) { spatial_blend_ = v; }
  float doppler_level() const { return doppler_level_; }
  void set_doppler_level(float v) { doppler_level_ = v; }
  float spread() const { return spread_; }
  void set_spread(float v) { spread_ = v; }
  float min_distance() const { return min_distance_; }
  void set_min_distance(float v) { min_distance_ = v; }
  float max_distance() const { return max_distance_; }
  void set_max_distance(float v) { max_distance_ = v; }
  AudioRolloffMode rolloff_mode() const { return rolloff_mode_; }
  void set_rolloff_mode(AudioRolloffMode m) { rolloff_mode_ = m; }
  // On (the engine's default): the clip plays each time the source becomes active and enabled.
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool p) { play_on_awake_ = p; }

  void OnEnable() override;
  void OnDisable() override;

  // Advances this source by one frame of unscaled time; called from the audio clock phase.
  void AdvanceClock(float unscaled_dt);
  bool stopped() const { return state_ == State::Stopped; }

 private:
  enum class State { Stopped, Playing, Paused, Delayed };

  Ref<AudioClip> clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, ignore_listener_pause_ = false;
  int priority_ = 128;
  Ref<AudioMixerGroup> output_;
  float spatial_blend_ = 0, doppler_level_ = 1, spread_ = 0, min_distance_ = 1, max_distance_ = 500;
  AudioRolloffMode rolloff_mode_ = AudioRolloffMode::Logarithmic;
  bool play_on_awake_ = true;

  State state_ = State::Stopped;
  bool told_no_clip_ = false;  // a Play without a clip was logged
  float time_ = 0;
  float delay_left_ = 0;
  bool listed_ = false;  // in the audio clock's list of running sources

  void Listen();
  friend void AudioClockPhase();

 public:
  static const FieldTable<AudioSource> fields;
};

// Engine-internal: the audio clock phase, advancing every running source by the unscaled delta.
void AudioClockPhase();

}  // namespace engine
