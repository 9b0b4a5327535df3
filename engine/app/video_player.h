#pragma once
// VideoPlayer: plays a clip of known length against the frame clock (nothing is decoded).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  void Play();
  // Stops and rewinds.
  void Stop();
  // True from Play until Stop or the clip's end (unscaled time: it runs while the game is paused).
  bool is_playing() const { return playing_; }

  void OnEnable() override;
  void Update() override;

  float clip_length = 0;  // seconds (content)
  bool play_on_awake = true;  // (content) the engine's default: plays each time it becomes active and enabled

  static const FieldTable<VideoPlayer> fields;

 private:
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace engine
