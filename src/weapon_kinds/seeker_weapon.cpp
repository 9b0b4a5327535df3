/*
 * Keeps hovering seekers, one to a slot, that pick and strike enemies by themselves. The weapon's
 * four lists share one index per slot: AddSeeker fills them, and RespawnSeeker puts the slot's
 * seeker at its anchor and counts it in `ammo`. The seeker's Update hovers, searches and flies,
 * and OnTriggerEnter deals the hit and chains or ends the flight. Spend reports back through
 * SeekerSpent, which starts the timers that AdvanceTimers runs down to the next RespawnSeeker.
 * FindTarget sets `seeker_claimed` on the chosen enemy and DropTarget clears it, which keeps two
 * seekers off one enemy.
 */
#include "src/weapon_kinds/seeker_weapon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/render/renderer.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<SeekerSummon> SeekerSummon::fields{
    {"search_step", &SeekerSummon::search_step},
    {"trail", &SeekerSummon::trail},
    {"hover_amplitude_x", &SeekerSummon::hover_amplitude_x},
    {"hover_amplitude_y", &SeekerSummon::hover_amplitude_y},
    {"rate_x_min", &SeekerSummon::rate_x_min},
    {"rate_x_max", &SeekerSummon::rate_x_max},
    {"rate_y_min", &SeekerSummon::rate_y_min},
    {"rate_y_max", &SeekerSummon::rate_y_max}};
ENGINE_COMPONENT(SeekerSummon);

const engine::FieldTable<SeekerWeapon> SeekerWeapon::fields{
    WeaponBase::fields, {{"warning_lead", &SeekerWeapon::warning_lead}, {"anchors", &SeekerWeapon::anchors}}};
ENGINE_COMPONENT(SeekerWeapon);
[[maybe_unused]] static const bool kSeekerWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SeekerWeapon>("SeekerWeapon", {SeekerWeapon::kTypeId});

namespace {

void PlaySound(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, 1.0f);
}

// Hides by default; with `shown` true it turns the renderer on, as at a launch.
void Hide(const engine::Ref<engine::Renderer>& renderer, bool shown = false) {
  if (renderer) renderer->set_enabled(shown);
}

}  // namespace

// --- The weapon ---

int SeekerWeapon::WantedSeekers() const {
  // A negative amount bonus counts as 0: a bonus of -1 with two upgrades still gives 2 seekers.
  return std::max(level_stats.amount_bonus, 0) + UpgradeCount(kMagazineUpgrade);
}

engine::Ref<engine::Transform> SeekerWeapon::AnchorOf(int slot) const {
  if (anchors.empty()) return transform();
  // With two anchors, slot 2 shares anchor 0. An unset anchor falls back to the weapon's own
  // transform, so callers use the result unchecked.
  const engine::Ref<engine::Transform>& own = static_cast<size_t>(slot) < anchors.size() ? anchors[static_cast<size_t>(slot)] : anchors[0];
  return own ? own : transform();
}

void SeekerWeapon::ClearSlots() {
  for (const engine::Ref<SeekerSummon>& seeker : seekers) {
    if (!seeker) continue;
    // The claim must go before the seeker does, or the enemy would stay claimed and FindTarget
    // would keep skipping it.
    seeker->DropTarget();
    ReturnToPool(seeker->game_object());
  }
  for (const engine::Ref<engine::GameObject>& effect : warning_effects)
    if (effect) effect->SetActive(false);
  seekers.clear();
  warning_effects.clear();
  respawn_timers.clear();
  warning_timers.clear();
}

void SeekerWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // Every slot gives its seeker back and is made anew below: slots kept through a refresh would
  // count as present with no seeker in them, and their re-creation could put one object in two
  // slots. After a refresh each slot has its own seeker at its anchor.
  ClearSlots();
  needs_line_of_sight = true;
  // `ammo` counts the seekers in place; the slots are empty now, and each RespawnSeeker adds one.
  ammo = 0.0f;
  if (!animator) animator = game_object()->GetComponentInChildren<engine::Animator>();
  if (keep_stacks) {
    if (creation_pending) {
      // The first seekers have not come yet, so only their number may rise; Tick makes them later.
      target_count = std::max(target_count, WantedSeekers());
    } else {
      while (static_cast<int>(seekers.size()) < WantedSeekers()) AddSeeker();
    }
    return;
  }
  // A fresh start: the first seekers come once an enemy is near.
  creation_pending = true;
  start_delay = kFreshStartDelay;
  target_count = WantedSeekers();
}

void SeekerWeapon::Tick(float dt) {
  // The kind keeps its own timers: the framework's reload and fire decision have nothing to do
  // for a weapon that never fires.
  AdvanceTimers(-dt);
  if (creation_pending) {
    start_delay -= dt;
    // The enemy search runs only after the start delay has run out, as the left side is tested
    // first.
    if (start_delay <= 0.0f && HasEnemyInRange(kWakeRadius, transform(), kWakeCone)) {
      creation_pending = false;
      for (int i = 0; i < target_count; ++i) AddSeeker();
    }
  }
  AddActiveTime(dt);
}

// Takes a negative `delta`. A timer above 0 is running and acts once, on the step that brings it
// to 0 or below: 0.01 with a delta of -0.02 ends at -0.01 and fires. Timers at 0 or below rest.
void SeekerWeapon::AdvanceTimers(float delta) {
  for (size_t i = 0; i < seekers.size(); ++i) {
    if (respawn_timers[i] > 0.0f) {
      respawn_timers[i] += delta;
      if (respawn_timers[i] <= 0.0f) RespawnSeeker(static_cast<int>(i));
    }
    if (warning_timers[i] > 0.0f && warning_effects[i]) {
      warning_timers[i] += delta;
      if (warning_timers[i] <= 0.0f) {
        const engine::Ref<engine::Transform> anchor = AnchorOf(static_cast<int>(i));
        engine::GameObject& effect = *warning_effects[i];
        effect.SetActive(true);
        effect.transform()->SetParent(anchor, true);
        effect.transform()->set_position(anchor->position());
      }
    }
  }
}

void SeekerWeapon::AddSeeker() {
  const engine::Ref<engine::GameObject> made = SpawnFromPool(transform()->position(), engine::Quaternion::identity());
  const engine::Ref<SeekerSummon> seeker = made ? made->GetComponent<SeekerSummon>() : engine::Ref<SeekerSummon>{};
  if (!seeker) {
    // A prefab without a seeker is a content error; a slot without one would count as ammo.
    if (made) engine::Object::Destroy(made);
    return;
  }
  seekers.push_back(seeker);
  respawn_timers.push_back(0.0f);
  warning_effects.push_back(PooledSpawner::SpawnAt(std::string(kWarningEffect), engine::Vector3::zero()));
  if (warning_effects.back()) warning_effects.back()->SetActive(false);
  warning_timers.push_back(0.0f);
  // This comes last because RespawnSeeker indexes all four lists; the new slot must already be in
  // each.
  RespawnSeeker(static_cast<int>(seekers.size()) - 1);
}

void SeekerWeapon::RespawnSeeker(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= seekers.size()) return;
  const size_t i = static_cast<size_t>(slot);
  const engine::Ref<engine::Transform> anchor = AnchorOf(slot);
  respawn_timers[i] = 0.0f;
  if (warning_effects[i]) warning_effects[i]->SetActive(false);
  SeekerSummon& seeker = *seekers[i];
  seeker.game_object()->SetActive(true);
  engine::Transform& t = *seeker.transform();
  t.set_position(anchor->position());
  // It faces where the player looks, turned about the vertical only.
  float yaw = 0.0f;
  if (const Player* player = GameState::player.get(); player != nullptr && player->camera_transform) {
    const engine::Vector3 f = player->camera_transform->forward();
    yaw = engine::Vector3::SignedAngle(engine::Vector3::forward(), {f.x, 0.0f, f.z}, engine::Vector3::up());
  }
  t.set_rotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  seeker.owner = engine::Ref<SeekerWeapon>(this);
  seeker.slot = slot;
  seeker.area_value = GetAreaValue();
  PlaySound(kReadySound);
  ammo += 1.0f;
}

void SeekerWeapon::SeekerSpent(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= seekers.size()) return;
  ammo -= 1.0f;
  const float cooldown = GetCooldown();
  respawn_timers[static_cast<size_t>(slot)] = cooldown;
  // With a cooldown of 5 s and a lead of 1 s, the warning shows after 4 s. A lead no shorter than
  // the cooldown leaves the timer at 0 or below, and no warning comes.
  warning_timers[static_cast<size_t>(slot)] = cooldown - warning_lead;
}

void SeekerWeapon::TryInstantRespawn() {
  if (engine::Random::Range(0.0f, 0.9999f) >= GetDurationValue()) return;
  for (size_t i = 0; i < respawn_timers.size(); ++i) {
    // A timer at 0 means the slot is not waiting. One lucky draw brings back one seeker, the
    // waiting one with the lowest slot.
    if (respawn_timers[i] <= 0.0f) continue;
    respawn_timers[i] = 0.0f;
    RespawnSeeker(static_cast<int>(i));
    return;
  }
}

void SeekerWeapon::HideIdleSeekers() {
  // Seekers in flight go on. The hidden ones do not pass through Spend, so `ammo` stays and no
  // cooldown starts.
  for (const engine::Ref<SeekerSummon>& seeker : seekers)
    if (seeker && seeker->idle) seeker->game_object()->SetActive(false);
}

void SeekerWeapon::CreatePendingSeekers() {
  for (int i = 0; i < target_count; ++i) AddSeeker();
}

// --- The seeker ---

void SeekerSummon::Start() {
  own_transform = transform();
  // Each seeker draws its own rates, so neighbours do not hover in step.
  rate_x = engine::Random::Range(rate_x_min, rate_x_max);
  rate_y = engine::Random::Range(rate_y_min, rate_y_max);
  started = true;
}

void SeekerSummon::OnEnable() {
  if (!started) return;
  chain_count = 0;
  DropTarget();
  lifetime = 0.0f;
  idle = true;
  search_timer = kSearchInterval;
  Hide(trail);
}

// Frees the enemy for other seekers; without a target it changes nothing, so repeated calls do no
// harm.
void SeekerSummon::DropTarget() {
  if (target && target->owner) target->owner->seeker_claimed = false;
  target = {};
}

void SeekerSummon::Spend() {
  DropTarget();
  Hide(trail);
  game_object()->SetActive(false);
  if (owner) owner->SeekerSpent(slot);
}

void SeekerSummon::Update() {
  if (!owner) return;
  SeekerWeapon& weapon = *owner;
  const float dt = engine::Time::delta_time();
  engine::Transform& t = *transform();
  if (idle) {
    constexpr float kTau = 6.2831853f;
    const engine::Vector3 anchor = weapon.AnchorOf(slot)->position();
    // The phases count turns from 0 to 1: at `phase_x` 0.25 the sine is 1 and the seeker stands a
    // full `hover_amplitude_x` off its anchor.
    t.set_position(anchor + engine::Vector3{std::sin(kTau * phase_x) * hover_amplitude_x,
                                            std::sin(kTau * phase_y) * hover_amplitude_y, 0.0f});
    phase_x += dt * rate_x;
    if (phase_x >= 1.0f) phase_x -= 1.0f;
    phase_y += dt * rate_y;
    if (phase_y >= 1.0f) phase_y -= 1.0f;
    search_timer -= dt;
    if (search_timer <= 0.0f) {
      // One pass searches the base radius only; `search_step` widens just the chain searches.
      FindTarget(nullptr, 1);
      if (target) {
        Hide(trail, true);
        PlaySound(kLaunchSound);
        if (weapon.animator) WeaponBase::PlayRandomTrigger(*weapon.animator);
        idle = false;
        lifetime = weapon.GetProjectileValueB();
        // It leaves facing its target: a seeker that kept the player's heading would fly past any
        // enemy not straight ahead. Homing (upgrade 18) then follows a moving target.
        const engine::Vector3 to = WeaponBase::AimPointOf(*target->owner) - t.position();
        if (to.sqr_magnitude() > 0.0f) t.set_rotation(engine::Quaternion::LookRotation(to));
      }
      search_timer = kSearchInterval;
    }
  } else {
    t.set_position(t.position() + t.forward() * (weapon.GetProjectileValueA() * dt));
    if (target && target->owner) {
      if (weapon.GetHitMask(kUpgradeHoming)) WeaponBase::AimTowards(weapon, WeaponBase::AimPointOf(*target->owner), t);
      // The flight does not end yet: the next Update finds no target and spends the seeker.
      if (target->owner->health <= 0.0f) DropTarget();
    } else {
      Spend();
      // Without this return the lifetime step below could call Spend again and take a second
      // seeker off `ammo`.
      return;
    }
  }
  // OnEnable leaves the lifetime at 0, so an idle seeker does not time out. A flight given 0 or
  // less by GetProjectileValueB has no time limit either.
  if (lifetime > 0.0f) {
    lifetime -= dt;
    if (lifetime <= 0.0f) Spend();
  }
}

// Searches spheres around the seeker, each `search_step` wider, and stops at the first that holds
// a candidate: base 10, step 5 and three passes give 10, 15 and 20. Within a sphere the choice
// goes by distance to the player, or to the seeker itself when there is no player. When nothing is
// found, `target` is left as it was.
void SeekerSummon::FindTarget(const Enemy* excluded, int passes) {
  if (!owner) return;
  const Player* player = GameState::player.get();
  const engine::Vector3 reference =
      player != nullptr ? (player->body ? player->body->position() : player->transform()->position()) : transform()->position();
  const float base_radius = owner->StatsRow().value_27;
  // One buffer for every seeker: the searches never nest, and a frame's searches allocate nothing.
  static std::array<engine::Ref<engine::Collider>, 256> found{};
  for (int pass = 0; pass < passes; ++pass) {
    const float radius = static_cast<float>(pass) * search_step + base_radius;
    const int n = engine::Physics::OverlapSphereNonAlloc(transform()->position(), radius, found,
                                                         EnemyManager::enemy_hit_mask());
    EnemyHitbox* best = nullptr;
    float best_distance = 0.0f;
    for (int k = 0; k < n; ++k) {
      const engine::Ref<EnemyHitbox> hitbox = found[static_cast<size_t>(k)] ? found[static_cast<size_t>(k)]->GetComponent<EnemyHitbox>()
                                                                             : engine::Ref<EnemyHitbox>{};
      if (!hitbox || !hitbox->owner) continue;
      const Enemy& enemy = *hitbox->owner;
      if (&enemy == excluded || enemy.seeker_claimed || !enemy.is_alive || enemy.health <= 0.0f) continue;
      const float d = engine::Vector3::Distance(hitbox->transform()->position(), reference);
      if (best == nullptr || d < best_distance || best_distance == 0.0f) {
        best = hitbox.get();
        best_distance = d;
      }
    }
    // The buffer is static, so its references would otherwise hold these colliders until a later
    // search.
    for (int k = 0; k < n; ++k) found[static_cast<size_t>(k)] = {};
    if (best != nullptr) {
      target = engine::Ref<EnemyHitbox>(best);
      best->owner->seeker_claimed = true;
      return;
    }
  }
}

void SeekerSummon::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (idle || !other || !owner || !EnemyManager::IsEnemyObject(*other)) return;
  // The effect plays at a touch of any enemy, but only the chosen one takes the hit below.
  PooledSpawner::SpawnAt(std::string(kHitEffect), transform()->position());
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  // Any hitbox of the chosen enemy counts as reaching it: a head in front of the body would
  // otherwise stop the flight short of its target.
  if (!hitbox || !target || hitbox->owner != target->owner || !hitbox->owner) return;
  SeekerWeapon& weapon = *owner;
  const engine::Ref<Enemy> struck = hitbox->owner;
  const float damage = weapon.ComputeDamage(0.0f);
  // FindTarget overwrites `target`, so the old claim has to be freed first or the struck enemy
  // would stay claimed.
  DropTarget();
  const engine::Ref<SeekerWeapon> keep_owner = owner;
  // Pierce is tested before bounce and leaves `chain_count` alone, so the bounce limit does not
  // bind a piercing seeker.
  if (weapon.GetHitMask(kUpgradePierce)) {
    if (weapon.GetHitMask(kUpgradeHoming)) FindTarget(struck.get(), kChainPasses);
    // Without homing the next frame finds no target and ends the flight.
  } else if (weapon.GetHitMask(kUpgradeBounce) && chain_count < weapon.GetBounceLimit(nullptr)) {
    // With a limit of 2 the first two hits chain and the third spends the seeker.
    ++chain_count;
    FindTarget(struck.get(), kChainPasses);
  } else {
    Spend();
  }
  // The turn is made here because flight follows the heading, and without homing nothing else
  // would steer to the next enemy.
  if (target) {
    const engine::Vector3 to = WeaponBase::AimPointOf(*target->owner) - transform()->position();
    if (to.sqr_magnitude() > 0.0f) transform()->set_rotation(engine::Quaternion::LookRotation(to));
  }
  HitInfo hit;
  hit.weapon = keep_owner;
  hit.damage = damage;
  // The hit lands after the search, so the struck enemy may still be alive during it; passing it
  // as `excluded` keeps the chain from choosing it again.
  hitbox->TakeHit(hit);
}

}  // namespace game
