/*
 * Throws one reusable creature that hops after the player and acts as an enemy until it is shot,
 * its fuse ends or the player picks it up. The weapon makes it hidden, throws it when an enemy is
 * in range and then waits. Explode reports back through summon_finished, which starts the reload
 * in the weapon's Tick; a pick-up calls ResetSummon directly and skips that reload. Both ways end
 * in ResetSummon, which readies the same creature for the next throw.
 */
#include "src/weapon_kinds/decoy_summon_weapon.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/thrown_zone_weapon.h"

namespace game {

namespace {

constexpr float kFirstThrowDelay = 1.0f;
constexpr float kHopSpeed = 4.0f;
constexpr float kHopLift = 7.0f;
constexpr float kDegrees = 57.29578f;
constexpr const char* kHopTrigger = "Hop";
constexpr const char* kLandTrigger = "Land";

void PlaySoundNamed(const std::string& name) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

}  // namespace

const engine::FieldTable<DecoySummonWeapon> DecoySummonWeapon::fields{
    WeaponBase::fields,
    {{"held_model", &DecoySummonWeapon::held_model},
     {"rethrow_delay", &DecoySummonWeapon::rethrow_delay},
     {"throw_sound", &DecoySummonWeapon::throw_sound}}};
ENGINE_COMPONENT(DecoySummonWeapon);
[[maybe_unused]] static const bool kDecoySummonWeaponRegistered =
    WeaponBase::RegisterWeaponKind<DecoySummonWeapon>("DecoySummonWeapon", {DecoySummonWeapon::kTypeId});

const engine::FieldTable<HoppingDecoySummon> HoppingDecoySummon::fields{
    {"decoy_enemy", &HoppingDecoySummon::decoy_enemy},
    {"decoy_hitbox", &HoppingDecoySummon::decoy_hitbox},
    {"rigidbody", &HoppingDecoySummon::rigidbody},
    {"hop_interval", &HoppingDecoySummon::hop_interval},
    {"animator", &HoppingDecoySummon::animator},
    {"floor_tag", &HoppingDecoySummon::floor_tag},
    {"player_tag", &HoppingDecoySummon::player_tag},
    {"explosion_effect", &HoppingDecoySummon::explosion_effect},
    {"explosion_sound", &HoppingDecoySummon::explosion_sound},
    {"hop_sound", &HoppingDecoySummon::hop_sound}};
ENGINE_COMPONENT(HoppingDecoySummon);

// --- The weapon ---

void DecoySummonWeapon::Start() {
  WeaponBase::Start();
  needs_line_of_sight = true;
  MakeSummon();
}

void DecoySummonWeapon::MakeSummon() {
  // Tick calls this every frame, so a weapon that had no prefab at Start is completed once it has
  // one; afterwards the existing summon ends the call here.
  if (summon || !pool_prefab) return;
  reload_timer = GetCooldown();
  weapon_animator = mount ? mount->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>{};
  enabled = true;
  const engine::Ref<engine::GameObject> creature = engine::Object::Instantiate(pool_prefab);
  if (!creature) return;
  summon = creature->GetComponent<HoppingDecoySummon>();
  summon_transform = creature->transform();
  summon_rigidbody = creature->GetComponent<engine::Rigidbody>();
  throw_timer = kFirstThrowDelay;
  // The creature waits in the hand until it is thrown.
  creature->SetActive(false);
  if (!summon) return;
  summon->owner = engine::Ref<DecoySummonWeapon>(this);
  if (Enemy* decoy = summon->decoy_enemy.get()) {
    decoy->show_damage_numbers = false;
    // Registered once, as the creature is made. Throws and resets reuse that creature, so the list
    // gains no duplicates.
    if (GameState::enemy_manager) GameState::enemy_manager->live_enemies.push_back(summon->decoy_enemy);
  }
}

void DecoySummonWeapon::RefreshWeaponModel(bool keep) {
  WeaponBase::RefreshWeaponModel(keep);
  // Its blast is an area blast: one more than the level row gives.
  ApplyUpgrade(static_cast<int>(WeaponUpgradeId::AreaDamage));
}

void DecoySummonWeapon::OnPlayerHurt(float seconds) {
  // The delay goes to the timer that currently matters: the throw timer until the creature has
  // exploded, the reload after that.
  if (!summon_finished) {
    throw_timer += seconds;
  } else {
    reload_timer += seconds;
  }
}

void DecoySummonWeapon::ResetSummon() {
  // Deactivates the creature without destroying it, and puts the model back in the hand.
  if (summon_transform) summon_transform->game_object()->SetActive(false);
  if (held_model) held_model->SetActive(true);
  // Only prepared here: Tick counts it down once summon_finished is set, so it does not hold up
  // the next throw. That waits for rethrow_delay alone.
  reload_timer = GetCooldown();
  thrown = false;
  throw_timer = rethrow_delay;
  if (!summon) return;
  summon->hop_timer = summon->hop_interval;
  summon->fuse_timer = summon->fuse_time;
  if (summon->decoy_enemy) summon->decoy_enemy->health = 1.0f;
  // Makes the creature wait for its next landing before its health counts again.
  summon->arming_pending = true;
}

void DecoySummonWeapon::Throw() {
  if (!summon_transform) return;
  summon_transform->game_object()->SetActive(true);
  // Clears the speed left from its last flight before it is moved to the hand and given the
  // throw's velocity.
  if (summon_rigidbody) summon_rigidbody->set_velocity(engine::Vector3::zero());
  if (held_model) summon_transform->set_position(held_model->transform()->position());
  PlaySoundNamed(throw_sound);
  if (summon_rigidbody) summon_rigidbody->set_velocity(ThrownZoneWeapon::ThrowVelocity(*this));
  thrown = true;
  if (held_model) held_model->SetActive(false);
  if (weapon_animator) PlayRandomTrigger(*weapon_animator);
}

void DecoySummonWeapon::Tick(float dt) {
  // Runs before the enabled test because making the summon is what sets enabled.
  MakeSummon();
  if (!enabled) return;
  AddActiveTime(dt);
  throw_timer -= dt;
  // The thrown flag stays set through the flight, the explosion and the reload, and only
  // ResetSummon clears it, so there is at most one creature out.
  if (throw_timer <= 0.0f && !thrown && HasEnemyInRange(kThrowRange, {}, 90.0f)) Throw();
  // Everything below belongs to the reload after an explosion; while the creature is in hand or
  // out, reload_timer stands still.
  if (!summon_finished) return;
  reload_timer -= dt;
  if (reload_timer > 0.0f) return;
  summon_finished = false;
  ResetSummon();
}

// --- The creature ---

void HoppingDecoySummon::Start() {
  hop_timer = hop_interval;
  grounded = false;
  arming_pending = true;
  // ResetSummon refills fuse_timer from fuse_time, so both are set here.
  fuse_time = fuse_timer = kFuseSeconds;
}

void HoppingDecoySummon::Explode(bool hit_first) {
  if (!owner) return;
  // Sends the weapon's damage through the creature's own hitbox. A decoy that was shot takes this
  // hit while still active; one whose fuse ran out takes it after being deactivated.
  const auto hit_own_hitbox = [&] {
    if (!decoy_hitbox) return;
    HitInfo hit;
    hit.weapon = owner;
    hit.damage = owner->ComputeDamage(0.0f);
    decoy_hitbox->TakeHit(hit);
  };
  if (hit_first) hit_own_hitbox();
  game_object()->SetActive(false);
  if (!hit_first) hit_own_hitbox();
  // Hands control back to the weapon: its Tick starts the reload on seeing this flag.
  owner->summon_finished = true;
  PooledSpawner::SpawnAt(explosion_effect, transform()->position());
}

void HoppingDecoySummon::Update() {
  const Player* player = GameState::player.get();
  // Leaving before any timer is touched freezes the fuse and the hops while the player is paused.
  if (player == nullptr || player->paused) return;
  const float dt = engine::Time::delta_time();
  // Health is ignored until the first landing after a throw. Damage taken in the air cannot set it
  // off, since landing restores the health to 1 as it clears arming_pending.
  if (decoy_enemy && decoy_enemy->health <= 0.0f && !arming_pending) {
    Explode(true);
    PlaySoundNamed(explosion_sound);
    return;
  }
  // The fuse runs in the air as well as on the ground, unlike the hop timer.
  fuse_timer -= dt;
  if (fuse_timer <= 0.0f) {
    Explode(false);
    return;
  }
  const engine::Vector3 to_player = player->transform()->position() - transform()->position();
  if (grounded) {
    if (!hop_ready) {
      hop_timer -= dt;
      if (hop_timer <= 0.0f) {
        hop_ready = true;
        // Keeps the overshoot: with an interval of 1, a timer at -0.02 becomes 0.98.
        hop_timer += hop_interval;
      }
    }
    if (hop_ready) {
      if (animator) animator->SetTrigger(kHopTrigger);
      hop_ready = false;
      // Normalised with the height included, then only x and z are used. A player at (3, 0, 4)
      // from it gives (0.6, 0, 0.8) and a velocity of (2.4, 7, 3.2); one standing higher makes the
      // hop shorter.
      const engine::Vector3 d = to_player.normalized();
      if (rigidbody) rigidbody->set_velocity({d.x * kHopSpeed, kHopLift, d.z * kHopSpeed});
      // Stops the hop timer until OnCollisionEnter reports the floor again.
      grounded = false;
      if (owner) PlaySoundNamed(owner->throw_sound);
      PlaySoundNamed(hop_sound);
    }
  }
  const engine::Vector3 flat{to_player.x, 0.0f, to_player.z};
  // Turns only about the vertical axis: a player along +z gives 0 degrees, along +x 90. With the
  // player directly above or below there is no heading, so the old one stays.
  if (flat.sqr_magnitude() > 1e-6f)
    transform()->set_euler_angles({0.0f, std::atan2(flat.x, flat.z) * kDegrees, 0.0f});
}

void HoppingDecoySummon::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  if (!other || !other->CompareTag(floor_tag)) return;
  // Stops the slide on touching down, so it waits in place for its next hop.
  if (rigidbody) rigidbody->set_velocity(engine::Vector3::zero());
  grounded = true;
  if (animator) animator->SetTrigger(kLandTrigger);
  // Later landings end here; only the first one after a throw or reset arms the creature and
  // restores its health.
  if (!arming_pending) return;
  arming_pending = false;
  if (decoy_enemy) decoy_enemy->health = 1.0f;
}

void HoppingDecoySummon::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // Needing grounded keeps the creature from being picked up while it is still leaving the
  // player's hand.
  if (!other || !owner || !grounded || !other->game_object()->CompareTag(player_tag)) return;
  const Player* player = GameState::player.get();
  if (player != nullptr && player->ability_active) return;
  // A pick-up returns it without an explosion, leaving summon_finished false, so only
  // rethrow_delay stands before the next throw.
  owner->ResetSummon();
}

}  // namespace game
