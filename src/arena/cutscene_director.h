#pragma once
// A cutscene scene's director: the timeline starts after a short delay, the player may skip it (a
// first press shows the prompt, a second one more than 0.1 s later skips), and when it stops, by
// itself or skipped, the variant's main menu loads.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace game {

// Carries the skip request of a cutscene: a UI button or the pad's confirm sets it.
class CutsceneSkipRequest : public engine::Behaviour {
 public:
  bool requested = false;
  void Request() { requested = true; }

  static const engine::FieldTable<CutsceneSkipRequest> fields;
  static const engine::MessageTable<CutsceneSkipRequest> messages;
};

class CutsceneDirector : public engine::Behaviour {
 public:
  // A press within this much game time of the last one only restarts the window.
  static constexpr float kSkipWindow = 0.1f;
  // The run's music and its weapons' loop stop under the cutscene.
  static constexpr std::string_view kStoppedSoundA = "music";
  static constexpr std::string_view kStoppedSoundB = "weapon_loop";

  engine::Ref<engine::PlayableDirector> director;
  engine::Ref<CutsceneSkipRequest> skip_source;
  engine::Ref<engine::GameObject> skip_prompt;
  float prompt_time = 0;
  float play_delay = 0.03f;

  void Start() override;
  void Update() override;
  // Loads the variant's main menu, whether the timeline ended or was skipped.
  void OnDirectorStopped(engine::Ref<engine::PlayableDirector> stopped);

  static const engine::FieldTable<CutsceneDirector> fields;
};

}  // namespace game
