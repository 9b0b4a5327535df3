#include "engine/audio/audio_source.h"

#include "engine/app/app.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/audio_log.h"

namespace engine {

namespace {

// Into the test log, unless the session keeps none (see RuntimeOptions::record_audio_calls).
void RecordCall(testing::AudioCall::Kind kind, AudioSource& src, Ref<AudioClip> clip, float volume) {
  if (const Runtime* r = Runtime::current(); r != nullptr && !r->options().record_audio_calls) return;
  testing::AudioLog::Record(testing::AudioCall{kind, Ref<AudioSource>(&src), clip, clip ? clip->name() : std::string{},
                                               volume, src.pitch(), Time::frame_count()});
}

// Sources that may advance: playing, paused or waiting out a delay. Stopped ones drop out.
std::vector<Ref<AudioSource>>& RunningSources() {
  static std::vector<Ref<AudioSource>> list;
  return list;
}

// Lines about a source are built in one kept buffer, sized when a runtime starts: a source played
// without a clip says so at its first play, which may come at any time of a run. A listener gets
// its own copy of the line (Debug).
constexpr size_t kLineRoom = 256;
std::string& KeptLine() {
  static std::string line;
  return line;
}
const std::string& SourceLine(const AudioSource& source, std::string_view what) {
  return KeptLine().assign("AudioSource on '").append(source.game_object()->name()).append("': ").append(what);
}

// A new runtime's list has room for a crowded scene's sounds at once (512 sources, 4 KiB), so that
// sources starting mid-run do not grow it.
constexpr size_t kRunningRoom = 512;

void ResetAudio() {
  RunningSources().clear();
  RunningSources().reserve(kRunningRoom);
  KeptLine().reserve(kLineRoom);
  AudioListener::set_pause(false);
  testing::AudioLog::Clear();
}

[[maybe_unused]] const bool kAudioHooks =
    detail::RegisterFrameHook(detail::FramePhase::kClocks, 0, &AudioClockPhase) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &ResetAudio) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, [] { RunningSources().clear(); });

}  // namespace

void AudioClockPhase() {
  auto& list = RunningSources();
  const float dt = Time::unscaled_delta_time();
  size_t keep = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    AudioSource* s = list[i].get();
    if (!s) continue;
    s->AdvanceClock(dt);
    if (s->stopped()) {
      s->listed_ = false;
      continue;
    }
    list[keep++] = list[i];
  }
  list.resize(keep);
}

void AudioSource::Listen() {
  if (listed_) return;
  listed_ = true;
  RunningSources().push_back(Ref<AudioSource>(this));
}

bool AudioMixer::SetFloat(std::string_view exposed, float db) {
  for (auto& p : exposed_parameters) {
    if (p.name == exposed) {
      p.value = db;
      return true;
    }
  }
  Debug::Log("AudioMixer '" + name() + "': no exposed parameter '" + std::string(exposed) + "'");
  return false;
}

bool AudioMixer::GetFloat(std::string_view exposed, float& db) const {
  for (const auto& p : exposed_parameters) {
    if (p.name == exposed) {
      db = p.value;
      return true;
    }
  }
  return false;
}

void AudioSource::Play() {
  if (!is_active_and_enabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  RecordCall(testing::AudioCall::Kind::Play, *this, clip_, volume_);
  time_ = 0;
  delay_left_ = 0;
  if (!clip_) {
    if (!told_no_clip_) Debug::Log(SourceLine(*this, "Play without a clip"));
    told_no_clip_ = true;
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  Listen();
}

void AudioSource::PlayDelayed(float delay) {
  if (!is_active_and_enabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) {
    Debug::Log(SourceLine(*this, "PlayDelayed without a clip"));
    return;
  }
  time_ = 0;
  if (delay <= 0) {
    Play();
    return;
  }
  delay_left_ = delay;
  state_ = State::Delayed;
  Listen();
}

void AudioSource::PlayOneShot(Ref<AudioClip> one_shot, float volume_scale) {
  if (!is_active_and_enabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!one_shot) {
    Debug::Log(SourceLine(*this, "PlayOneShot without a clip"));
    return;
  }
  RecordCall(testing::AudioCall::Kind::PlayOneShot, *this, one_shot, volume_ * volume_scale);
}

void AudioSource::Stop() {
  RecordCall(testing::AudioCall::Kind::Stop, *this, clip_, volume_);
  state_ = State::Stopped;
  time_ = 0;
  delay_left_ = 0;
}

void AudioSource::Pause() {
  RecordCall(testing::AudioCall::Kind::Pause, *this, clip_, volume_);
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::set_time(float t) {
  const float len = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(t, 0.0f, len);
}

void AudioSource::set_volume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::set_priority(int p) { priority_ = std::clamp(p, 0, 256); }

void AudioSource::OnEnable() {
  // A source without a clip has nothing to play on awake, and says nothing about it.
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // A disabled source or one on an inactive object stops, as the engine's does.
  state_ = State::Stopped;
  time_ = 0;
  delay_left_ = 0;
}

void AudioSource::AdvanceClock(float unscaled_dt) {
  if (AudioListener::pause() && !ignore_listener_pause_) return;
  if (state_ == State::Delayed) {
    delay_left_ -= unscaled_dt;
    if (delay_left_ > 0) return;
    // The part of the frame after the delay ran out already counts as play time.
    unscaled_dt = -delay_left_;
    delay_left_ = 0;
    state_ = State::Playing;
    time_ = 0;
    RecordCall(testing::AudioCall::Kind::Play, *this, clip_, volume_);
  }
  if (state_ != State::Playing) return;
  if (!clip_) {  // the clip was destroyed under the source
    state_ = State::Stopped;
    time_ = 0;
    return;
  }
  const float len = clip_->length();
  time_ += unscaled_dt * pitch_;
  if (len <= 0) {
    if (!loop_) {
      state_ = State::Stopped;
    }
    time_ = 0;
    return;
  }
  if (time_ >= len || time_ < 0) {
    if (loop_) {
      time_ = time_ - std::floor(time_ / len) * len;
    } else {
      state_ = State::Stopped;
      time_ = 0;
    }
  }
}

ENGINE_COMPONENT(AudioClip);
ENGINE_COMPONENT(AudioMixer);
ENGINE_COMPONENT(AudioMixerGroup);
ENGINE_COMPONENT(AudioListener);
ENGINE_COMPONENT(AudioSource);

}  // namespace engine

namespace engine::testing {

std::vector<AudioCall> AudioLog::Of(AudioCall::Kind kind) {
  std::vector<AudioCall> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

void AudioLog::Record(AudioCall call) { calls_.push_back(std::move(call)); }

}  // namespace engine::testing

namespace engine {

const FieldTable<AudioClip> AudioClip::fields{{"length", &AudioClip::length_}};

const FieldTable<AudioMixerParameter> AudioMixerParameter::fields{{"name", &AudioMixerParameter::name},
                                                                  {"value", &AudioMixerParameter::value}};

const FieldTable<AudioMixer> AudioMixer::fields{{"exposed_parameters", &AudioMixer::exposed_parameters}};

const FieldTable<AudioMixerGroup> AudioMixerGroup::fields{{"audio_mixer", &AudioMixerGroup::audio_mixer_}};

const FieldTable<AudioSource> AudioSource::fields{
    {"clip", &AudioSource::clip_},
    {"volume", &AudioSource::volume_},
    {"pitch", &AudioSource::pitch_},
    {"loop", &AudioSource::loop_},
    {"ignore_listener_pause", &AudioSource::ignore_listener_pause_},
    {"priority", &AudioSource::priority_},
    {"output_audio_mixer_group", &AudioSource::output_},
    {"spatial_blend", &AudioSource::spatial_blend_},
    {"doppler_level", &AudioSource::doppler_level_},
    {"spread", &AudioSource::spread_},
    {"min_distance", &AudioSource::min_distance_},
    {"max_distance", &AudioSource::max_distance_},
    {"rolloff_mode", &AudioSource::rolloff_mode_},
    {"play_on_awake", &AudioSource::play_on_awake_},
};

}  // namespace engine
