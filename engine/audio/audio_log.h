#pragma once
// Test log of audio calls: every Play, PlayOneShot, Stop and Pause with what it played.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace engine::testing {

struct AudioCall {
  enum class Kind { Play, PlayOneShot, Stop, Pause };
  Kind kind;
  Ref<AudioSource> source;
  Ref<AudioClip> clip;      // the source's clip, or the one-shot clip
  std::string clip_name;    // kept so that the entry reads well after the clip is gone
  float volume = 0;         // source volume (times the scale for a one-shot)
  float pitch = 0;
  int frame = 0;            // Time::frame_count() at the call
};

class AudioLog {
 public:
  static const std::vector<AudioCall>& calls() { return calls_; }
  static void Clear() { calls_.clear(); }
  // Calls of one kind, in order.
  static std::vector<AudioCall> Of(AudioCall::Kind kind);
  static void Record(AudioCall call);

 private:
  static inline std::vector<AudioCall> calls_;
};

}  // namespace engine::testing
