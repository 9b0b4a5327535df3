#pragma once
// A beacon of the delivery objective: it spins and floats in place with a minimap marker, and
// charges while the player stands within its radius (draining at a quarter of the rate outside).
// Once charged it disappears, carried by the player: the objective's target markers show and its
// charged count rises. The objective then places it on a target.
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/minimap_target.h"

namespace game {

class ChargeBeacon : public engine::Behaviour {
 public:
  static constexpr int kMinimapIcon = 4;
  static constexpr float kDrainFactor = 0.25f;
  static constexpr float kCarryMessageSeconds = 30.0f;
  static constexpr std::string_view kChargedSound = "BeaconCharged";
  static constexpr std::string_view kCarryAnnouncement = "announce_beacon_carried";
  static constexpr std::string_view kDeliveryHint = "objective_beacon_deliver";

  enum State : int32_t { kWaiting = 0, kCharged = 1, kDelivered = 2 };

  engine::Ref<engine::Renderer> renderer_a;
  engine::Ref<engine::Renderer> renderer_b;
  engine::Ref<engine::Material> material_a;  // runtime copies
  engine::Ref<engine::Material> material_b;
  engine::Ref<engine::Transform> spinner;
  engine::Ref<engine::Transform> floater;
  float spin_speed = 90.0f;
  std::string glow_property = "_Glow";
  float delivery_radius = 11.0f;
  float charge_time = 10.0f;
  engine::Ref<engine::AudioSource> charge_sound;
  float charge = 0;
  engine::Vector3 floater_base{0, 0, 0};
  float charge_fraction = 0;
  engine::Ref<engine::Transform> body;
  bool in_range = false;
  int32_t state = kWaiting;
  MinimapTarget minimap_target;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<ChargeBeacon> fields;

 private:
  void BecomeCharged();
};

}  // namespace game
