#include "src/arena/popup_pulse.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

const engine::FieldTable<PopupPulse> PopupPulse::fields{{"children", &PopupPulse::children},
                                                        {"duration", &PopupPulse::duration},
                                                        {"text", &PopupPulse::text}};

void PopupPulse::Awake() {
  base_scales.clear();
  for (const auto& c : children) base_scales.push_back(c ? c->local_scale() : engine::Vector3{1, 1, 1});
}

void PopupPulse::ResetScale() {
  for (std::size_t i = 0; i < children.size() && i < base_scales.size(); ++i) {
    if (children[i]) children[i]->set_local_scale(base_scales[i]);
  }
}

void PopupPulse::Open() {
  opening = true;
  closing = false;
  elapsed = 0.0f;
}

void PopupPulse::Close() {
  closing = true;
  opening = false;
  elapsed = 0.0f;
}

void PopupPulse::Update() {
  if (!opening && !closing) return;
  // Unscaled: the popup also opens and closes over a paused game.
  elapsed += engine::Time::unscaled_delta_time();
  const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
  const float k = opening ? t : 1.0f - t;
  for (std::size_t i = 0; i < children.size() && i < base_scales.size(); ++i) {
    if (children[i]) children[i]->set_local_scale(base_scales[i] * k);
  }
  if (t < 1.0f) return;
  if (closing) {
    closing = false;
    game_object()->SetActive(false);
  }
  opening = false;
}

ENGINE_COMPONENT(PopupPulse);

}  // namespace game
