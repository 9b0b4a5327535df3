/*
 * Brings the lamp's colour, its two extra parts and its restart part into one state through Show,
 * which Start and SetOn share. Calling SetOn(true) on a lamp that is already on plays the sound
 * and restarts the part again.
 */
#include "src/hud/state_lamp.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<StateLamp> StateLamp::fields{
    {"offColor", &StateLamp::offColor}, {"onColor", &StateLamp::onColor}, {"lamp", &StateLamp::lamp},
    {"onPartA", &StateLamp::onPartA},   {"onPartB", &StateLamp::onPartB}, {"restartPart", &StateLamp::restartPart}};
ENGINE_COMPONENT(StateLamp);

void StateLamp::Show(bool on) {
  // Off first and on last, so that a part already enabled starts again too.
  if (restartPart) restartPart->set_enabled(false);
  if (lamp) lamp->set_color(on ? onColor : offColor);
  if (onPartA) onPartA->set_enabled(on);
  if (onPartB) onPartB->set_enabled(on);
  if (on)
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kOnSound, 0, 1.0f);
  if (restartPart) restartPart->set_enabled(true);
}

void StateLamp::Start() { Show(false); }

void StateLamp::SetOn(bool on) { Show(on); }

}  // namespace game
