/*
 * Drives one scale for the main transform and its children from two flags, pulsing and shrinking.
 * Both phases count on the same elapsed timer and zero it when they finish. The scale last stored
 * in current_scale is where the settling half and the shrink start from.
 */
#include "src/arena/popup_pulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

const engine::FieldTable<PopupPulse> PopupPulse::fields{
    {"children", &PopupPulse::children},   {"pulsing", &PopupPulse::pulsing},
    {"shrinking", &PopupPulse::shrinking}, {"duration", &PopupPulse::duration},
    {"main", &PopupPulse::main},           {"scale_max", &PopupPulse::scale_max},
    {"scale_min", &PopupPulse::scale_min}, {"frequency", &PopupPulse::frequency},
    {"label", &PopupPulse::label}};
ENGINE_COMPONENT(PopupPulse);

namespace {

constexpr engine::Vector3 kFull{1, 1, 1};

}  // namespace

void PopupPulse::SetScale(engine::Vector3 scale) {
  if (main) main->set_local_scale(scale);
  for (const engine::Ref<engine::Transform>& c : children)
    if (c) c->set_local_scale(scale);
}

void PopupPulse::ResetScale() {
  SetScale(kFull);
  current_scale = kFull;
  pulsing = false;
  shrinking = false;
  elapsed = 0.0f;
}

void PopupPulse::Update() {
  // Unscaled: the box also animates over a paused game.
  const float dt = engine::Time::unscaled_delta_time();
  if (pulsing) {
    elapsed += dt;
    if (elapsed < duration) {
      const float half = duration * 0.5f;
      if (elapsed <= half) {
        // Maps the sine from -1..1 to scale_min..scale_max: with 0.8 and 1.2, a sine of 0 gives
        // 1.0.
        const float s = (std::sin(elapsed * frequency) * 0.5f + 0.5f) * (scale_max - scale_min) + scale_min;
        current_scale = {s, s, s};
        SetScale(current_scale);
      } else {
        const float f = std::clamp((elapsed - half) / half, 0.0f, 1.0f);
        // current_scale stays at the last swell here; storing the eased value would make the next
        // frame's Lerp start from it and compound.
        SetScale(engine::Vector3::Lerp(current_scale, kFull, f));
      }
    } else {
      SetScale(kFull);
      current_scale = kFull;
      pulsing = false;
      elapsed = 0.0f;
    }
  }
  if (shrinking) {
    elapsed += dt;
    if (elapsed < duration) {
      SetScale(engine::Vector3::Lerp(current_scale, engine::Vector3{0, 0, 0}, std::clamp(elapsed / duration, 0.0f, 1.0f)));
    } else {
      // Hidden before the scale goes back to full, so the box is ready for its next showing.
      game_object()->SetActive(false);
      SetScale(kFull);
      current_scale = kFull;
      shrinking = false;
      elapsed = 0.0f;
    }
  }
}

}  // namespace game
