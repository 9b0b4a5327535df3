/*
 * Throws a marker, waits for it to report walkable ground, then calls allied units to that point
 * one interval apart. The marker and the weapon share state through the marker's owner reference:
 * its collision sets landed and landing_point, and Tick acts on them in later frames. Tick does
 * nothing until Initialise has set ready. EndCycle closes the cycle on every way out of it, and
 * callers that want a wait other than the normal cooldown set reload_timer after it.
 */
#include "src/weapon_kinds/landing_strike_weapon.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collision.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/scene/invocation_settings.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_table.h"

namespace game {

const engine::FieldTable<NavLander> NavLander::fields{{"body", &NavLander::body}};
ENGINE_COMPONENT(NavLander);

const engine::FieldTable<LandingStrikeWeapon> LandingStrikeWeapon::fields{
    WeaponBase::fields,
    {{"throw_prefab", &LandingStrikeWeapon::throw_prefab},
     {"held_model", &LandingStrikeWeapon::held_model},
     {"strikes_per_level", &LandingStrikeWeapon::strikes_per_level}}};
ENGINE_COMPONENT(LandingStrikeWeapon);
// The bool exists to make the registration call run as the library loads; its value is not read.
[[maybe_unused]] static const bool kLandingStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<LandingStrikeWeapon>("LandingStrikeWeapon", {LandingStrikeWeapon::kTypeId});

// --- The thrown marker ---

void NavLander::Start() {
  // An area the navigation does not know (-1) keeps its low five bits: area 31.
  area_mask = 1 << (engine::NavMesh::GetAreaFromName(kAreaName) & 31);
}

void NavLander::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  if (!other || !other->CompareTag(kGroundTag)) return;
  // The marker stops on tagged ground even when it has no owner to report to.
  if (body) body->set_velocity(engine::Vector3::zero());
  if (!owner) return;
  const auto contacts = collision.contacts();
  // A collision without contact points falls back to the marker's own position.
  const engine::Vector3 at = contacts.empty() ? transform()->position() : contacts.front().point;
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(at, hit, kSampleDistance, area_mask)) {
    owner->landed = true;
    owner->landing_point = hit.position;
  } else {
    // EndCycle writes the full cooldown to reload_timer, so the shorter wait has to be stored
    // after it or it would be lost.
    owner->EndCycle();
    owner->reload_timer = kOffGroundWait;
  }
}

// --- The weapon ---

void LandingStrikeWeapon::Awake() {
  // A short table is only logged; the weapon still runs, because StrikesAtLevel clamps its index.
  level_table::CheckSize(*game_object(), "LandingStrikeWeapon.strikes_per_level", strikes_per_level.size());
}

void LandingStrikeWeapon::Start() {
  WeaponBase::Start();
  Initialise();
}

// Both Start and a fresh refresh may call this, in either order; the ready flag lets the first
// call do the work, so a single marker is made. Without a prefab, or a NavLander on it, lander
// stays null and Throw returns at once.
void LandingStrikeWeapon::Initialise() {
  if (ready) return;
  ready = true;
  if (mount) animator = mount->GetComponent<engine::Animator>();
  if (throw_prefab) {
    if (const engine::Ref<engine::GameObject> made = GameUtils::Spawn(throw_prefab)) {
      // The one marker is reused for all throws and stays inactive between them.
      made->SetActive(false);
      lander = made->GetComponent<NavLander>();
      if (lander) lander->owner = engine::Ref<LandingStrikeWeapon>(this);
    }
  }
}

void LandingStrikeWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // A refresh that keeps stacks leaves the running cycle and its timers as they are.
  if (keep_stacks) return;
  Initialise();
  strike_timer = 0.0f;
  strikes_done = 0.0f;
  landed = false;
  reload_timer = 0.0f;
  if (lander) lander->game_object()->SetActive(false);
}

void LandingStrikeWeapon::OnEquipLevel(int /*level*/) {
  EndCycle();
  // EndCycle leaves strikes_done alone, so a cycle cut short between strikes needs its count
  // cleared here.
  strikes_done = 0.0f;
}

void LandingStrikeWeapon::EndCycle() {
  reload_timer = GetCooldown();
  thrown = false;
  if (held_model) held_model->SetActive(true);
  if (lander) lander->game_object()->SetActive(false);
  landed = false;
}

int LandingStrikeWeapon::StrikesAtLevel() const {
  // Levels past the table keep the highest level's count.
  if (strikes_per_level.empty()) return 0;
  // With five entries, level 6 reads entry 4 and level -1 reads entry 0. The empty case must be
  // handled first, since clamp needs an upper bound no lower than 0.
  return strikes_per_level[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(strikes_per_level.size()) - 1))];
}

void LandingStrikeWeapon::Tick(float dt) {
  if (!ready) return;
  AddActiveTime(dt);
  // While strikes are running this branch returns before the cooldown code, so the next cooldown
  // starts from its full length at EndCycle.
  if (landed) {
    if (strikes_done < static_cast<float>(StrikesAtLevel())) {
      strike_timer -= dt;
      if (strike_timer > 0.0f) return;
      // The timer is set, not added to, so a long frame's overshoot is dropped and strikes never
      // bunch up.
      strike_timer = kStrikeInterval;
      strikes_done += 1.0f;
      CallStrike();
      // The last strike of the landing ends the cycle on a later frame, as a level with no strikes
      // does on its first frame after the landing.
      return;
    }
    EndCycle();
    strikes_done = 0.0f;
    return;
  }
  // The cooldown runs on the engine's frame time, whatever step the driver passes.
  reload_timer -= engine::Time::delta_time();
  if (reload_timer <= 0.0f && !thrown && HasEnemyInRange(kWakeRadius, transform(), kWakeCone)) Throw();
  // Throw set the timer to the cooldown and it keeps falling while the marker is out: with a
  // cooldown of 10 s, a marker that has not landed is given up about 16 s after the throw.
  if (reload_timer < kGiveUp && thrown) {
    EndCycle();
    reload_timer = kGiveUpWait;
  }
}

void LandingStrikeWeapon::Throw() {
  if (!lander) return;
  const engine::Ref<engine::GameObject> marker = lander->game_object();
  marker->SetActive(true);
  marker->transform()->set_position(held_model ? held_model->transform()->position() : transform()->position());
  // Without a player or camera the throw uses yaw 0 and adds no movement.
  const Player* player = GameState::player.get();
  float yaw = 0.0f;
  engine::Vector2 move{0, 0};
  if (player != nullptr) {
    move = player->horizontal_velocity;
    if (player->camera_transform) yaw = player->camera_transform->euler_angles().y;
  }
  const engine::Vector3 d = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::forward();
  const float s = GetProjectileValueA();
  // The player's movement is added so the marker keeps pace with him; move.y is his speed along
  // world z. With d = (0, 0, 1), move = (2, 1) and s = 10 the velocity is (2, 0, 11). Only the
  // camera's yaw goes into d, so looking up or down does not change the throw.
  if (lander->body) lander->body->set_velocity({move.x + d.x * s, d.y * s, move.y + d.z * s});
  if (held_model) held_model->SetActive(false);
  if (animator) PlayRandomTrigger(*animator);
  thrown = true;
  reload_timer = GetCooldown();
}

// Tick has already counted the strike, so one that finds no allied unit object is used up. Damage
// is computed anew for each strike.
void LandingStrikeWeapon::CallStrike() {
  AlliedUnit* units = GameState::allied_unit.As<AlliedUnit>().get();
  if (units == nullptr) return;
  const InvocationSettings settings = InvocationSettings{}.Init(2, false, false, false, true, 3.0f, 36.0f, 81.0f, 0.25f);
  units->SpawnUnit(kUnitKind, landing_point, kUnitLifetime, ComputeDamage(0.0f), settings,
                   level == kTopLevel ? kTopLevelDamageKind : 0);
}

}  // namespace game
