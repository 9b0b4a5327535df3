/*
 * Turns contact with a level volume, or a level event, into movement, pushes or damage. The player
 * is recognised by the tag on the collider but acted on through GameState::player, while an enemy
 * is reached through the owner of its hitbox. The launch pad and the knockback hazard carry state
 * from one frame to the next, a cooldown and an armed flag; the other components act on the
 * contact alone.
 */
#include "src/arena/level_pads.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "src/arena/pickup.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/boss_encounter_view.h"
#include "src/scene/player.h"

namespace game {

namespace {

constexpr std::string_view kPickupTag = "Pickup";
constexpr std::string_view kEnemyHitboxTag = EnemyManager::kEnemyTag;
constexpr std::string_view kGroundTag = "Floor";  // the level's floor boxes

bool IsPlayer(const engine::Ref<engine::Collider>& other) {
  return other && other->game_object()->CompareTag(EnemyManager::kPlayerTag);
}

void PlayNamed(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(name, 0, 1.0f);
}

}  // namespace

const engine::FieldTable<ArcLaunchPad> ArcLaunchPad::fields{
    {"landing", &ArcLaunchPad::landing},         {"apex_height", &ArcLaunchPad::apex_height},
    {"travel_rate", &ArcLaunchPad::travel_rate}, {"particles", &ArcLaunchPad::particles},
    {"cooldown", &ArcLaunchPad::cooldown},       {"ready_audio", &ArcLaunchPad::ready_audio}};
ENGINE_COMPONENT(ArcLaunchPad);

const engine::FieldTable<PushPad> PushPad::fields{{"lift", &PushPad::lift}, {"push", &PushPad::push}};
ENGINE_COMPONENT(PushPad);

const engine::FieldTable<KnockbackHazard> KnockbackHazard::fields{
    {"push", &KnockbackHazard::push},
    {"lift", &KnockbackHazard::lift},
    {"damage", &KnockbackHazard::damage},
    {"hit_sound", &KnockbackHazard::hit_sound},
    {"armed", &KnockbackHazard::armed}};
ENGINE_COMPONENT(KnockbackHazard);

const engine::FieldTable<DamageZone> DamageZone::fields{{"source", &DamageZone::source}};
ENGINE_COMPONENT(DamageZone);

ENGINE_COMPONENT(EnemyFallZone);

// Only x and z enter the distance, so a height difference between player and landing does not
// shift the point. With the pad at (2, 0, 0), the player at the origin, the landing at (30, 5, 40)
// and apex_height 20, the distance is 50, the direction (0.6, 0, 0.8) and the result (17, 20, 20).
// Without a landing the pad's own position takes its place.
engine::Vector3 ArcLaunchPad::ApexFor(engine::Vector3 player) const {
  const engine::Vector3 l = landing ? landing->position() : transform()->position();
  const engine::Vector3 d{l.x - player.x, 0.0f, l.z - player.z};
  const float dist = d.magnitude();
  // The engine's normalise gives the zero vector for a vector this short.
  const engine::Vector3 dir = dist > 1e-5f ? d / dist : engine::Vector3{0, 0, 0};
  engine::Vector3 apex = transform()->position() + dir * (dist * 0.5f);
  apex.y = apex_height;
  return apex;
}

void ArcLaunchPad::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (cooldown > 0.0f || !IsPlayer(other) || !landing) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  player->StartLinearMove(landing->position(), ApexFor(player->transform()->position()), travel_rate);
  // Starting the cooldown here makes further contacts do nothing until Update has run it down; the
  // particles and ready sound stop for the same span.
  cooldown = kCooldown;
  if (particles) particles->Stop();
  PlayNamed(kLaunchSound);
  if (ready_audio) ready_audio->Stop();
}

void ArcLaunchPad::Update() {
  // A ready pad leaves here, so the effects below restart once, on the frame the cooldown runs
  // out, and not on every frame after it.
  if (cooldown <= 0.0f) return;
  cooldown -= engine::Time::delta_time();
  if (cooldown > 0.0f) return;
  cooldown = 0.0f;
  if (particles) particles->Play();
  if (ready_audio) ready_audio->Play();
}

void PushPad::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (IsPlayer(other)) {
    if (Player* player = GameState::player.get()) {
      // The push uses the horizontal part of the pad's forward axis without normalising it again:
      // forward (0.8, 0.6, 0) at strength 10 pushes 8 along x. Upward motion comes from lift
      // alone.
      const engine::Vector3 f = transform()->forward();
      const float s = RunModifiers::GetModifiedStat(push, kPadStrengthKey, true);
      player->SetExternalPush({f.x * s, 0.0f, f.z * s}, kPushSeconds);
      player->SetVelocity({0.0f, RunModifiers::GetModifiedStat(lift, kPadStrengthKey, true), 0.0f});
      player->ApplyPendingSelfDamage();
    }
  }
  if (other->game_object()->CompareTag(kPickupTag)) {
    const engine::Ref<Pickup> pickup = other->GetComponent<Pickup>();
    // A kind-1 pickup shows its glow on its second child; the pad puts it out.
    if (pickup && pickup->pickup_kind == 1 && pickup->transform()->child_count() > 1)
      pickup->transform()->GetChild(1)->game_object()->SetActive(false);
  }
}

void KnockbackHazard::Update() {
  if (!armed) return;
  Player* player = GameState::player.get();
  // The flag is cleared before the player check, so an arming with no player present is used up
  // and not kept for later. Several Arm calls before one Update still give a single hit.
  armed = false;
  if (player == nullptr) return;
  // The sideways push follows the tilt of the hazard's up axis; an upright hazard has no x or z
  // part there and only lifts.
  const engine::Vector3 u = transform()->up();
  player->SetExternalPush({u.x * push, 0.0f, u.z * push}, PushPad::kPushSeconds);
  player->SetVelocity({0.0f, lift, 0.0f});
  player->TakeDamage({.amount = damage, .hazard = "KnockbackHazard"});
  if (!hit_sound.empty()) PlayNamed(hit_sound);
}

void DamageZone::OnTriggerStay(engine::Ref<engine::Collider> other) {
  if (!IsPlayer(other) || !source) return;
  // zone_damage is a rate per second: at 20, a call with a delta of 0.02 takes 0.4 health.
  if (Player* player = GameState::player.get())
    player->TakeDamage({.amount = source->zone_damage * engine::Time::delta_time(), .hazard = "DamageZone"});
}

void EnemyFallZone::OnTriggerStay(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object()->CompareTag(kEnemyHitboxTag)) return;
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  Enemy* enemy = hitbox ? hitbox->owner.get() : nullptr;
  if (enemy == nullptr || enemy->is_flying) return;
  // The ray starts at the touching hitbox and only its first hit counts. A Floor collider within
  // 20 units keeps the enemy up; a miss, or a first hit on anything else, lets it sink.
  engine::RaycastHit hit;
  const engine::Vector3 down = engine::Vector3::up() * -1.0f;
  const bool any = engine::Physics::Raycast(other->transform()->position(), down, hit, kProbeLength);
  if (any && hit.collider && hit.collider->game_object()->CompareTag(kGroundTag)) return;
  engine::Transform* t = enemy->transform().get();
  // The enemy's root transform is moved, not the hitbox's, at 10 units per second: a delta of 0.02
  // lowers it by 0.2.
  t->set_position(t->position() + engine::Vector3{0.0f, -kSinkSpeed, 0.0f} * engine::Time::delta_time());
}

}  // namespace game
