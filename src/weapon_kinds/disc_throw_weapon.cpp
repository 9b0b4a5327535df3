/*
 * Runs a throw as a cycle on top of the recharging base: Tick looks after the charge and automatic
 * fire, Fire asks for a discharge, and the LaunchDisc message releases the disc. While launched is
 * set, Tick calls Fly, which steers by arc_angle on the way out and by the hand's position on the
 * way back, until Catch ends the flight and starts the charge. OnReady closes the cycle by
 * bringing back the glow and hum that LaunchDisc took away.
 */
#include "src/weapon_kinds/disc_throw_weapon.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr const char* kDiscHumSound = "DiscHum";
constexpr const char* kDiscCatchSound = "DiscCatch";
constexpr const char* kDiscTintProperty = "_Tint";
constexpr const char* kDiscMainColour = "_Color";
constexpr float kDiscRange = 20.0f;
constexpr float kDiscSpinRate = 900.0f;   // degrees per second
constexpr float kDiscReturnSpeed = 20.0f;  // metres per second
constexpr int kBlackElement = 6;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
  if (t) t->game_object()->SetActive(shown);
}

}  // namespace

const engine::FieldTable<DiscThrowWeapon> DiscThrowWeapon::fields{
    RechargingWeapon::fields,
    {{"disc", &DiscThrowWeapon::disc},
     {"held_model", &DiscThrowWeapon::held_model},
     {"element_extra_a", &DiscThrowWeapon::element_extra_a},
     {"element_extra_b", &DiscThrowWeapon::element_extra_b},
     {"return_point", &DiscThrowWeapon::return_point},
     {"base_material", &DiscThrowWeapon::base_material},
     {"glow_renderer", &DiscThrowWeapon::glow_renderer},
     {"second_tint_renderer", &DiscThrowWeapon::second_tint_renderer},
     {"state_renderer", &DiscThrowWeapon::state_renderer},
     {"element_colours", &DiscThrowWeapon::element_colours}}};
const engine::MessageTable<DiscThrowWeapon> DiscThrowWeapon::messages{
    RechargingWeapon::messages, {{"LaunchDisc", &DiscThrowWeapon::LaunchDisc}}};
ENGINE_COMPONENT(DiscThrowWeapon);
[[maybe_unused]] static const bool kDiscThrowWeaponRegistered =
    WeaponBase::RegisterWeaponKind<DiscThrowWeapon>("DiscThrowWeapon", {38});

void DiscThrowWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  Discharge(false, true);
}

// Start point and view direction are taken once here, so turning the camera later does not bend
// the way out. With no player or camera the last rotation stays in use.
void DiscThrowWeapon::LaunchDisc() {
  launched = true;
  SetAttack(false);
  if (return_point) start_position = return_point->position();
  const Player* player = GameState::player.get();
  if (player != nullptr && player->camera_transform)
    launch_rotation = engine::Quaternion::LookRotation(player->camera_transform->forward(), engine::Vector3::up());
  arc_angle = kStartAngle;
  SetShown(held_model, false);
  if (disc) {
    SetShown(disc, true);
    // Through the weapon, so that the disc leaves with the weapon's world rotation.
    disc->SetParent(transform(), true);
    disc->set_local_rotation(engine::Quaternion::identity());
    disc->SetParent({}, true);
  }
  spin = 0.0f;
  if (glow_renderer) glow_renderer->game_object()->SetActive(false);
  if (GameState::sound_player) GameState::sound_player->StopSound(kDiscHumSound, true);
}

void DiscThrowWeapon::Tick(float dt) {
  CheckActivation();
  AutoFire(kDiscRange, {}, 90.0f);
  UpdateCharge();
  spin += dt * kDiscSpinRate;
  // One sign sets both the spin direction and the side of the hook in Fly, so group 2 gets the
  // mirror image of the others.
  const float s = group == 2 ? 1.0f : -1.0f;
  if (disc && disc->child_count() > 0)
    disc->GetChild(0)->set_local_rotation(engine::Quaternion::Euler(0.0f, s * spin, 0.0f));
  if (!launched) return;
  Fly(dt, s);
  // The wrap lets the way out end: from 270 the angle must pass 360 and restart near 0 to reach
  // the 140 limit, since an angle left above 360 would keep meeting the kStartAngle test in Fly.
  if (arc_angle >= 360.0f) arc_angle -= 360.0f;
}

void DiscThrowWeapon::Fly(float dt, float s) {
  if (!disc) return;
  // The way out covers 270 to 360 and then 0 to 140 degrees. Forward distance is 10 + 10 sin: 0 m
  // at 270, 10 m at 0 and 20 m at 90, reached after 1.5 s at 120 degrees a second. The hook from
  // 90 to 140 slows to 40, takes 1.25 s and ends about 2.3 m to the side and 16.4 m out.
  if (arc_angle <= 140.0f || arc_angle >= kStartAngle) {
    const bool hook = arc_angle > 90.0f && arc_angle < 180.0f;
    arc_angle += (hook ? 40.0f : 120.0f) * dt;
    // Tested again after the step, as the angle may just have passed 90; the cosine is near 0
    // there, so the side offset grows without a jump.
    const float side = arc_angle > 90.0f && arc_angle < 180.0f ? 3.0f : 0.0f;
    const float a = arc_angle * engine::Mathf::Deg2Rad;
    const engine::Vector3 offset{std::cos(a) * side * s, 0.0f, 10.0f + 10.0f * std::sin(a)};
    disc->set_position(start_position + launch_rotation * offset);
    return;
  }
  if (!hits_cleared) {
    if (hit_zone) hit_zone->tracker.ClearHits();
    hits_cleared = true;
  }
  // Read anew each frame, so the disc follows a moving hand; without a return point it goes back
  // to where the throw began.
  const engine::Vector3 d = (return_point ? return_point->position() : start_position) - disc->position();
  disc->set_position(disc->position() + d.normalized() * kDiscReturnSpeed * dt);
  if (d.sqr_magnitude() < kCatchDistanceSq) Catch();
}

void DiscThrowWeapon::Catch() {
  // Fire needs both flags, so clearing ready holds back the next throw even though the weapon is
  // armed again.
  ready = false;
  armed = true;
  launched = false;
  SetShown(held_model, true);
  SetShown(disc, false);
  OnChargeStarted();
  PlayKindSound(kDiscCatchSound, 0, 1.0f);
  if (state_renderer) state_renderer->set_material(charging_material);
}

void DiscThrowWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  if (disc) {
    disc->SetParent({}, true);
    disc->set_rotation(engine::Quaternion::identity());
  }
  needs_line_of_sight = true;
  hits_cleared = false;
  if (!keep) {
    element = engine::Random::Range(0, kElementCount);
    launched = false;
    arc_angle = kStartAngle;
    // The colours go on a copy, so base_material itself stays untinted for the next draw.
    engine::Ref<engine::Material> tint = base_material ? engine::Object::Instantiate(base_material)
                                                       : engine::Ref<engine::Material>{};
    SetShown(element_extra_a, false);
    SetShown(element_extra_b, false);
    if (element == kBlackElement) {
      SetShown(element_extra_a, true);
      SetShown(element_extra_b, true);
      if (tint) tint->SetColor(kDiscMainColour, engine::Color{0, 0, 0, 1});
    }
    if (glow_renderer) glow_renderer->game_object()->SetActive(true);
    PlayKindSound(kDiscHumSound, 0, 1.0f);
    PlayKindSound(kDiscCatchSound, 1, 1.0f);
    // A colour list that is too short leaves _Tint alone: with six entries, element 6 is only
    // blackened through _Color.
    if (tint && element < static_cast<int>(element_colours.size()))
      tint->SetColor(kDiscTintProperty, element_colours[static_cast<std::size_t>(element)]);
    if (glow_renderer) glow_renderer->set_material(tint);
    if (second_tint_renderer) second_tint_renderer->set_material(tint);
    if (state_renderer) state_renderer->set_material(ready_material);
  }
  // Outside the keep test, so a kept model applies the upgrade of the element drawn before;
  // element 2, for example, gives upgrade 31.
  if (element >= 0 && element < kElementCount) ApplyUpgrade(kElementUpgrades[static_cast<std::size_t>(element)]);
}

void DiscThrowWeapon::OnEquipLevel(int /*level*/) {
  SetShown(disc, false);
  SetShown(held_model, true);
}

void DiscThrowWeapon::OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> /*killed*/) {
  // The identity test keeps kills by other weapons, even of the same kind, from shortening this
  // charge.
  if (level >= level_passive::kMaxLevel && killing_weapon.get() == this) charge_timer -= 1.0f;
}

void DiscThrowWeapon::OnReady() {
  RechargingWeapon::OnReady();
  if (glow_renderer) glow_renderer->game_object()->SetActive(true);
  if (state_renderer) state_renderer->set_material(ready_material);
  PlayKindSound(kDiscHumSound, 0, 1.0f);
}

}  // namespace game
