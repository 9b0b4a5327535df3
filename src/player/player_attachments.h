#pragma once
// The objects that travel with the player besides its weapons: a pair of glow materials switched by
// a reference count, a toggled companion object with its sound, two aura indicators that appear
// when the enemy manager's burn aura or slow range becomes active, the summon driver, a timed
// object with its HUD gauge, and the special ability's deployables: one weapon per ability slot,
// an aiming preview that snaps to the ground under the crosshair, and their deployment as towers.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/player/summon_driver.h"

namespace game {

class ToggledHitZone;
class WeaponBase;

class PlayerAttachments : public engine::Behaviour {
 public:
  static constexpr std::string_view kGlowProperty = "_Glow";
  static constexpr std::string_view kToggleProperty = "_Toggle";
  static constexpr std::string_view kBoostProperty = "_Boost";
  static constexpr std::string_view kToggleSound = "attachment_toggle";
  static constexpr std::string_view kAura0Sound = "aura_burn_on";
  static constexpr std::string_view kAura1Sound = "aura_slow_on";
  static constexpr float kAimRange = 30.0f;
  static constexpr int kTimedObjectGauge = 38;  // the HUD gauge key and icon of the timed object
  static constexpr int kTimedGaugeMode = 5;

  engine::Ref<engine::Material> glow_material_a;
  engine::Ref<engine::Material> glow_material_b;
  engine::Ref<engine::GameObject> alt_object;  // the guard object a weapon kind shows
  // The guard's contact-damage zone, a child of the guard object: its owner weapon's damage is the
  // guard's damage.
  engine::Ref<ToggledHitZone> alt_damage_source;
  engine::Ref<engine::GameObject> fx_object_1;
  engine::Ref<engine::GameObject> toggle_prefab;
  engine::Ref<engine::GameObject> aura0_indicator;
  engine::Ref<engine::GameObject> aura1_prefab;
  engine::Ref<engine::GameObject> fx_object_2;
  engine::Ref<engine::GameObject> fx_object_3;
  engine::Ref<engine::GameObject> fx_object_4;
  engine::Ref<engine::GameObject> fx_object_5;
  engine::Ref<engine::GameObject> fx_object_6;
  engine::Ref<engine::Material> toggle_material;
  engine::Ref<engine::Component> timed_object;
  engine::Ref<engine::GameObject> preview_prefab;
  std::vector<engine::Ref<engine::GameObject>> deployable_prefabs;  // one per ability slot
  std::vector<engine::Ref<WeaponBase>> deployables;                 // made at start, same order
  // Child 0 the can-deploy set, child 1 the cannot-deploy set (one child per ability slot each),
  // child 2 an extra marker shown while the ability has charges.
  engine::Ref<engine::Transform> preview;
  std::unique_ptr<SummonDriver> summon_driver;  // made on the first update
  float timed_object_timer = 0.0f;              // seconds left of timed_object; idle at 0 or less
  engine::Ref<engine::Transform> toggle_object;
  engine::Ref<engine::Transform> aura1_indicator;
  bool toggle_on = false;
  int glow_count = 0;
  bool summon_driver_created = false;
  // --- Read by the player's frame ---
  // The screen-flash material; the frame writes the flash amount into it every frame.
  engine::Ref<engine::Material> flash_material;
  // The boost look: 1 while the boost ability runs, 0 otherwise. The material is shared between
  // scenes, so a run that ended mid-boost would hand its look to the next one without the reset at
  // start.
  engine::Ref<engine::Material> boost_material;
  // The aura around the player that a living hazard emitter thickens as he comes near it; hidden
  // until one comes.
  engine::Ref<engine::ParticleSystem> aura_particles;
  void SetBoostLook(bool on) { SetFloatOn(boost_material.get(), kBoostProperty, on ? 1.0f : 0.0f); }

  void Awake() override;
  void Start() override;
  void Update() override;

  // One glow request more (up) or less; both materials glow while any request is open.
  void AdjustGlow(bool up);
  // The player's charge invulnerability becomes at least `seconds`. A window that starts opens one
  // glow request and the player closes it when the window runs out; a charge into a running window
  // only extends it, so the glow goes out with the window.
  void AddCharge(float seconds, int value);
  void SetToggleActive(bool on);
  // Shows or hides the guard object when its state changes; hiding lets go of the enemies inside
  // its zone, whose contact damage would otherwise run on.
  void SetAltObjectActive(bool on);
  // Shows the preview of the slot on the ground under the crosshair: the can-deploy set with
  // charges, the cannot-deploy set without. False (preview hidden) when the aim finds no ground.
  bool AimPreview(int slot, engine::Vector3& point, bool no_charges);
  // Shows the slot's deployable at the point and registers it as a tower for its duration.
  void Deploy(int slot, engine::Vector3 point);
  // Hides the preview and ends the player's aiming.
  void HidePreview();
  void RemoveDeployed(int slot);
  // Whether the slot's deployable has a live tower entry.
  bool IsDeployed(int slot) const;
  // The special ability runs for `seconds`: every deployable glows that long, deployed or not.
  void GlowDeployables(float seconds);

  static const engine::FieldTable<PlayerAttachments> fields;

 private:
  static void SetFloatOn(engine::Material* material, std::string_view property, float value);
};

}  // namespace game
