#include "src/scene/damage_direction_arrows.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace game {

const engine::FieldTable<DamageDirectionArrows> DamageDirectionArrows::fields{
    {"fade_per_second", &DamageDirectionArrows::fade_per_second}};
ENGINE_COMPONENT(DamageDirectionArrows);

void DamageDirectionArrows::Awake() { instance = engine::Ref<DamageDirectionArrows>(this); }

void DamageDirectionArrows::Update() {
  if (intensity > 0) intensity = std::max(intensity - fade_per_second * engine::Time::delta_time(), 0.0f);
}

void DamageDirectionArrows::AddIntensity(engine::Vector3 position, float amount) {
  DamageDirectionArrows* arrows = instance.get();
  if (arrows == nullptr) return;
  arrows->source = position;
  arrows->intensity = std::min(arrows->intensity + amount, 1.0f);
}

}  // namespace game
