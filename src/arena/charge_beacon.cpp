/*
 * Takes a beacon from waiting to charged. Start collects the materials, the resting position and a
 * minimap marker. Update then animates the beacon and, while it waits, turns the player's distance
 * into gained or lost charge, which drives the glow and the sound. Once the charge passes
 * charge_time, BecomeCharged hides the beacon and updates the HUD and the level's
 * mode11_objective. Player, HUD, sound player and objective are looked up when needed, and each
 * may be absent.
 */
#include "src/arena/charge_beacon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/hud_notices.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<ChargeBeacon> ChargeBeacon::fields{
    {"renderer_a", &ChargeBeacon::renderer_a},
    {"renderer_b", &ChargeBeacon::renderer_b},
    {"spinner", &ChargeBeacon::spinner},
    {"floater", &ChargeBeacon::floater},
    {"spin_speed", &ChargeBeacon::spin_speed},
    {"glow_property", &ChargeBeacon::glow_property},
    {"delivery_radius", &ChargeBeacon::delivery_radius},
    {"charge_time", &ChargeBeacon::charge_time},
    {"charge_sound", &ChargeBeacon::charge_sound}};
ENGINE_COMPONENT(ChargeBeacon);

namespace {

HudView* Hud() {
  const Player* p = GameState::player.get();
  return p != nullptr ? p->hud_view() : nullptr;
}

void SetGlow(const Ref<engine::Material>& material, const std::string& property, float value) {
  if (material) material->SetFloat(property, value);
}

}  // namespace

void ChargeBeacon::Start() {
  if (renderer_a) material_a = renderer_a->material();
  if (renderer_b) material_b = renderer_b->material();
  body = transform();
  state = kWaiting;
  // Update places the floater relative to this stored position, not its current one, so the bob
  // stays within 0.5 units of it and cannot drift.
  if (floater) floater_base = floater->position();
  SetGlow(material_a, glow_property, 0.0f);
  SetGlow(material_b, glow_property, 0.0f);
  if (HudView* hud = Hud()) minimap_target = hud->AddMinimapTarget(kMinimapIcon, body);
}

void ChargeBeacon::Update() {
  const float dt = engine::Time::delta_time();
  if (spinner) spinner->Rotate(Vector3{0, dt * spin_speed, 0});
  if (floater) {
    floater->Rotate(Vector3{0, -0.5f * dt * spin_speed, 0});
    floater->set_position(floater_base + Vector3{0, std::sin(engine::Time::time()) * 0.5f, 0});
  }
  // Cleared before the state test, so a beacon that is no longer waiting reads as out of range.
  in_range = false;
  if (state != kWaiting) return;
  const Player* player = GameState::player.get();
  if (player != nullptr && body &&
      (player->transform()->position() - body->position()).sqr_magnitude() < delivery_radius * delivery_radius) {
    in_range = true;
    charge += dt;
    if (charge_sound && !charge_sound->is_playing()) charge_sound->Play();
  } else {
    // With the factor 0.25, four seconds outside the radius cost one second of charge, and the
    // charge stops at 0.
    if (charge > 0.0f) charge = std::max(0.0f, charge - kDrainFactor * dt);
    if (charge_sound && charge_sound->is_playing()) charge_sound->Stop();
  }
  // A charge_time of 0 or less counts as full, which avoids dividing by zero. At 5 of 10 seconds
  // the fraction is 0.5, so material_a gets -0.25 and material_b 0.5.
  charge_fraction = charge_time > 0.0f ? charge / charge_time : 1.0f;
  SetGlow(material_a, glow_property, -0.5f * charge_fraction);
  SetGlow(material_b, glow_property, charge_fraction);
  if (charge > charge_time) BecomeCharged();
}

void ChargeBeacon::BecomeCharged() {
  game_object()->SetActive(false);
  // Leaving kWaiting makes Update return early, so the charge is not counted again.
  state = kCharged;
  if (charge_sound) charge_sound->Stop();
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kChargedSound, 0, 1.0f);
  if (HudView* hud = Hud(); hud != nullptr && minimap_target) hud->RemoveMinimapTarget(minimap_target);
  minimap_target = {};
  HudNotices::announcement.Invoke(kCarryAnnouncement, kCarryMessageSeconds);
  HudNotices::secondary_objective_text.Invoke(true, kDeliveryHint);
  const LevelPoints* points = GameState::level_points.get();
  BeaconDeliveryObjective* objective = points != nullptr ? points->mode11_objective.get() : nullptr;
  // Without an objective the beacon has still vanished and announced itself; only the markers and
  // the count are skipped.
  if (objective == nullptr) return;
  for (const BeaconSlot& slot : objective->slots) {
    if (!slot.filled && slot.target_marker) slot.target_marker->SetActive(true);
  }
  // Raised before the notice goes out, so the number shown includes this beacon.
  ++objective->charged_count;
  HudNotices::objective_count.Invoke(objective->charged_count, static_cast<int>(objective->slots.size()));
}

}  // namespace game
