/*
 * Plays a timeline once and leaves the scene when it stops. Start subscribes to the stop event,
 * Update counts down to the timeline's start and handles skip presses, and both endings meet in
 * OnDirectorStopped, the one place that loads the next scene.
 */
#include "src/arena/cutscene_director.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_device.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/profile/startup.h"

namespace game {

void CutsceneDirector::Start() {
  if (MixerSoundPlayer* mixer = GameState::mixer_sound_player.get()) {
    mixer->StopSound(std::string(kStoppedSoundA));
    mixer->StopSound(std::string(kStoppedSoundB));
  }
  if (skip_prompt) skip_prompt->SetActive(false);
  if (director) director->stopped().AddListener([this](engine::Ref<engine::PlayableDirector> d) { OnDirectorStopped(d); });
  // The start delay counts scaled time, so a time scale left at 0 would keep the timeline from
  // starting.
  engine::Time::set_time_scale(1);
}

void CutsceneDirector::Update() {
  // Play runs only on the frame the delay crosses zero: with 0.03 s left and frames of 0.02 s,
  // that is the second frame.
  if (play_delay > 0) {
    play_delay -= engine::Time::delta_time();
    if (play_delay <= 0 && director) director->Play();
  }
  const engine::Ref<engine::Keyboard> keyboard = engine::Keyboard::current();
  const bool escape = keyboard && (*keyboard)[engine::Key::Escape]->was_pressed_this_frame();
  if (!(skip_source && skip_source->requested) && !escape) return;
  const float now = engine::Time::time();
  // With presses at 1.00, 1.05 and 1.20 s, the second only moves prompt_time and the third skips.
  // Without a prompt object no press can skip.
  if (skip_prompt && skip_prompt->active_self() && now - prompt_time > kSkipWindow) {
    if (director) director->Stop();
    return;
  }
  prompt_time = now;
  if (skip_prompt) skip_prompt->SetActive(true);
}

void CutsceneDirector::OnDirectorStopped(engine::Ref<engine::PlayableDirector> /*stopped*/) {
  engine::SceneManager::LoadScene(GameState::IsVariantB() ? kVariantBSceneName : kVariantASceneName);
}

ENGINE_COMPONENT(CutsceneDirector);
ENGINE_COMPONENT(CutsceneSkipRequest);

const engine::FieldTable<CutsceneDirector> CutsceneDirector::fields{
    {"director", &CutsceneDirector::director},
    {"skip_source", &CutsceneDirector::skip_source},
    {"skip_prompt", &CutsceneDirector::skip_prompt},
    {"prompt_time", &CutsceneDirector::prompt_time},
    {"play_delay", &CutsceneDirector::play_delay}};

const engine::FieldTable<CutsceneSkipRequest> CutsceneSkipRequest::fields{{"requested", &CutsceneSkipRequest::requested}};
const engine::MessageTable<CutsceneSkipRequest> CutsceneSkipRequest::messages{{"Request", &CutsceneSkipRequest::Request}};

}  // namespace game
