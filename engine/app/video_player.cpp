/*
 * Counts unscaled frame time while a clip plays and ends playback once that time reaches
 * clip_length.
 */
#include "engine/app/video_player.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace engine {

void VideoPlayer::Play() {
  if (playing_) return;
  // Playing again after the end starts over, as the engine's player does.
  if (clip_length > 0 && time_ >= clip_length) time_ = 0;
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::OnEnable() {
  if (play_on_awake) Play();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += Time::unscaled_delta_time();
  // With clip_length 0 this is false on the first Update after Play, so playback ends there.
  if (time_ < clip_length) return;
  // Held at the end, not rewound, so Play can tell a finished clip.
  time_ = clip_length;
  playing_ = false;
}

ENGINE_COMPONENT(VideoPlayer);

const FieldTable<VideoPlayer> VideoPlayer::fields{{"clip_length", &VideoPlayer::clip_length},
                                                  {"play_on_awake", &VideoPlayer::play_on_awake}};

}  // namespace engine
