/*
 * Runs each throw as a cycle in Tick, steered by the flags enabled, thrown and landed. The
 * cooldown runs down, Throw sends off the one reusable body, ThrownBody::OnCollisionEnter reports
 * the floor through OnBodyLanded, and after open_delay OpenZone shows the zone and calls
 * ResetThrow to begin again. MakeObjects has to come first: it creates body and zone and sets
 * their owner references, without which a landing would not reach the weapon. Later throws show
 * and hide these objects instead of creating new ones.
 */
#include "src/weapon_kinds/thrown_zone_weapon.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/launch_pad_zone.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr float kZoneScaleBase = 0.28f;
constexpr float kZoneScalePerLevel = 0.12f;
constexpr float kGroundProbeHeight = 2.0f;
constexpr float kGroundProbeLength = 5.0f;

}  // namespace

const engine::FieldTable<ThrownZoneWeapon> ThrownZoneWeapon::fields{
    WeaponBase::fields,
    {{"held_model", &ThrownZoneWeapon::held_model},
     {"zone_prefab", &ThrownZoneWeapon::zone_prefab},
     {"equip_trigger", &ThrownZoneWeapon::equip_trigger},
     {"zone_sound", &ThrownZoneWeapon::zone_sound}}};
const engine::MessageTable<ThrownZoneWeapon> ThrownZoneWeapon::messages{
    {{"EnableWeapon", &ThrownZoneWeapon::EnableWeapon}}};
ENGINE_COMPONENT(ThrownZoneWeapon);
[[maybe_unused]] static const bool kThrownZoneWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ThrownZoneWeapon>("ThrownZoneWeapon", {ThrownZoneWeapon::kTypeId});

const engine::FieldTable<ThrownBody> ThrownBody::fields{
    {"landing_particles", &ThrownBody::landing_particles},
    {"body_animator", &ThrownBody::body_animator},
    {"body_rigidbody", &ThrownBody::body_rigidbody},
    {"floor_tag", &ThrownBody::floor_tag},
    {"landed_parameter", &ThrownBody::landed_parameter}};
ENGINE_COMPONENT(ThrownBody);

// --- The weapon ---

void ThrownZoneWeapon::Start() {
  WeaponBase::Start();
  needs_line_of_sight = true;
  MakeObjects();
}

void ThrownZoneWeapon::MakeObjects() {
  // Returns at once when the body exists, which lets both Start and Tick call this.
  if (body || !pool_prefab) return;
  const engine::Ref<engine::GameObject> thrown_object = engine::Object::Instantiate(pool_prefab);
  if (!thrown_object) return;
  body_rigidbody = thrown_object->GetComponent<engine::Rigidbody>();
  body = thrown_object->GetComponent<ThrownBody>();
  if (body) body->owner = engine::Ref<ThrownZoneWeapon>(this);
  weapon_animator = mount ? mount->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>{};
  if (const engine::Ref<engine::GameObject> zone = zone_prefab ? engine::Object::Instantiate(zone_prefab)
                                                                : engine::Ref<engine::GameObject>{}) {
    zone_transform = zone->transform();
    // The zone's first child is taken as the pad and searched for the animator and the
    // LaunchPadZone, so the order of children in the prefab matters.
    if (zone_transform->child_count() > 0) {
      const engine::Ref<engine::Transform> pad = zone_transform->GetChild(0);
      zone_animator = pad->GetComponent<engine::Animator>();
      zone_pad = pad->GetComponent<LaunchPadZone>();
      if (zone_pad) {
        zone_pad->owner = engine::Ref<WeaponBase>(this);
        if (zone_pad->hit_zone) zone_pad->hit_zone->owner = engine::Ref<WeaponBase>(this);
      }
    }
    zone->SetActive(false);
  }
  thrown_object->SetActive(false);
}

void ThrownZoneWeapon::EnableWeapon() { enabled = true; }

void ThrownZoneWeapon::RefreshWeaponModel(bool keep) {
  WeaponBase::RefreshWeaponModel(keep);
  if (keep) return;
  enabled = false;
  // Tick returns early while enabled is false, so this second starts to run only after
  // EnableWeapon, unless OnEquipLevel puts the full cooldown in its place.
  reload_timer = 1.0f;
  // The weapon's equip clip enables it once it has played.
  if (engine::Ref<engine::Animator> own = GetComponent<engine::Animator>()) own->SetTrigger(equip_trigger);
}

void ThrownZoneWeapon::OnEquipLevel(int /*level*/) { ResetThrow(); }

// Common return to the waiting state for an opened zone, a lost body and a new equip level; a body
// still in flight is taken back with it.
void ThrownZoneWeapon::ResetThrow() {
  reload_timer = GetCooldown();
  if (held_model) held_model->game_object()->SetActive(true);
  if (body) body->game_object()->SetActive(false);
  landed = false;
  thrown = false;
}

float ThrownZoneWeapon::ZoneScale() const {
  // Level 1 gives 0.28 + 0.12 = 0.40 and level 4 gives 0.28 + 0.48 = 0.76.
  return kZoneScaleBase + kZoneScalePerLevel * static_cast<float>(level);
}

void ThrownZoneWeapon::OnBodyLanded() {
  landed = true;
  if (zone_transform) {
    const float s = ZoneScale();
    zone_transform->set_local_scale({s, s, s});
  }
}

engine::Vector3 ThrownZoneWeapon::ThrowVelocity(WeaponBase& weapon) {
  const Player* player = GameState::player.get();
  float yaw = 0.0f;
  engine::Vector3 carried{0, 0, 0};
  if (player != nullptr) {
    if (player->camera_transform) yaw = player->camera_transform->euler_angles().y;
    // The player's horizontal velocity has two components; its y is movement along the world's z.
    carried = {player->horizontal_velocity.x, 0.0f, player->horizontal_velocity.y};
  }
  const engine::Vector3 heading = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::forward();
  return heading * weapon.GetProjectileValueA() + carried;
}

void ThrownZoneWeapon::Throw() {
  if (!body) return;
  const engine::Ref<engine::GameObject> thrown_object = body->game_object();
  thrown_object->SetActive(true);
  if (held_model) thrown_object->transform()->set_position(held_model->position());
  if (body_rigidbody) body_rigidbody->set_velocity(ThrowVelocity(*this));
  thrown = true;
  if (held_model) held_model->game_object()->SetActive(false);
  if (weapon_animator) PlayRandomTrigger(*weapon_animator);
}

void ThrownZoneWeapon::OpenZone() {
  if (zone_transform) {
    if (body_rigidbody) zone_transform->set_position(body_rigidbody->position());
    zone_transform->game_object()->SetActive(true);
  }
  if (zone_animator) {
    zone_animator->game_object()->SetActive(true);
    zone_animator->Play(0, 0, 0.0f);
  }
  landed = false;
  // Cleared while the body is still active, before ResetThrow hides it, so the next throw does not
  // begin with the landed parameter set.
  if (body && body->body_animator) body->body_animator->SetBool(body->landed_parameter, false);
  ResetThrow();
  if (GameState::sound_player) GameState::sound_player->PlaySound(zone_sound, 0, 1.0f);
}

void ThrownZoneWeapon::Tick(float dt) {
  if (!enabled) return;
  MakeObjects();
  AddActiveTime(dt);
  if (!landed) {
    reload_timer -= dt;
    if (reload_timer <= 0.0f && !thrown && HasEnemyInRange(kThrowRange, {}, 90.0f)) {
      Throw();
      // Set at the throw but counted down only once landed is true, so the 3 s run from the
      // landing, however long the flight took.
      open_delay = kOpenDelay;
    }
    // Counted from the end of the cooldown, not from the throw: a body thrown when the timer
    // stands at -4 has 2 s to land. With no throw at all, passing -6 likewise starts the cooldown
    // anew.
    if (reload_timer < kLostBodyDelay) ResetThrow();
    return;
  }
  open_delay -= dt;
  if (open_delay <= 0.0f) OpenZone();
}

// --- The thrown body ---

void ThrownBody::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  // A hit on an object without the floor tag changes nothing here, and the body keeps its motion.
  if (!other || !other->CompareTag(floor_tag)) return;
  if (body_rigidbody) body_rigidbody->set_velocity(engine::Vector3::zero());
  if (body_animator) body_animator->SetBool(landed_parameter, true);
  engine::RaycastHit hit;
  // Starting 2 above the body and reaching 5 down, the ray covers 3 below it; the raised start
  // still finds the floor when the body has sunk slightly into it. With no hit the body stands
  // upright.
  const engine::Vector3 from = transform()->position() + engine::Vector3::up() * kGroundProbeHeight;
  transform()->set_up(engine::Physics::Raycast(from, engine::Vector3::down(), hit, kGroundProbeLength,
                                               EnemyManager::ground_mask())
                          ? hit.normal
                          : engine::Vector3::up());
  if (owner) owner->OnBodyLanded();
  if (landing_particles) landing_particles->Play();
}

}  // namespace game
