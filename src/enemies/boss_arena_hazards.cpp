/*
 * Deals the damage and pushes of a boss's trigger volumes to the player. The trigger callbacks go
 * through PlayerOf, which turns a contact into the current player or null, and null ends the
 * callback. Hits name the encounter's body as attacker: BeamDamageZone takes the encounter from
 * its field, while the two push volumes look it up among their parents at the moment of contact.
 */
#include "src/enemies/boss_arena_hazards.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/enemies/boss_encounter.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<BeamDamageZone> BeamDamageZone::fields{{"encounter", &BeamDamageZone::encounter}};
ENGINE_COMPONENT(BeamDamageZone);
const engine::FieldTable<PushHitbox> PushHitbox::fields{{"damage", &PushHitbox::damage}};
const engine::MessageTable<PushHitbox> PushHitbox::messages{{"Arm", &PushHitbox::Arm}};
ENGINE_COMPONENT(PushHitbox);
const engine::FieldTable<SidePushZone> SidePushZone::fields{{"damage", &SidePushZone::damage}};
ENGINE_COMPONENT(SidePushZone);

namespace {

// The collider is only tested for the tag; the player comes from GameState, so a tagged collider
// can still give null.
Player* PlayerOf(const engine::Ref<engine::Collider>& other) {
  if (!other || !other->game_object() || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return nullptr;
  return GameState::player.get();
}

// Hits of the beam boss's hazards are counted for its body.
engine::Ref<Enemy> Attacker(const BossEncounter* encounter) { return encounter != nullptr ? encounter->body : engine::Ref<Enemy>{}; }

}  // namespace

void BeamDamageZone::OnTriggerStay(engine::Ref<engine::Collider> other) {
  Player* player = PlayerOf(other);
  const BossEncounter* boss = encounter.get();
  if (player == nullptr || boss == nullptr) return;
  // At 30 damage per second and a step of 0.02 seconds, one call deals 0.6.
  player->TakeDamage({.amount = engine::Time::delta_time() * boss->beam_dps, .attacker = Attacker(boss)});
}

void PushHitbox::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!armed) return;
  Player* player = PlayerOf(other);
  if (player == nullptr) return;
  // Cleared only once the player is confirmed, so other colliders do not use up the hit.
  armed = false;
  player->SetExternalPush(transform()->forward(), kPushStrength);
  player->TriggerCameraShake(player->default_shake, true);
  player->TakeDamage({.amount = static_cast<float>(damage), .attacker = Attacker(GetComponentInParent<BossEncounter>().get())});
}

void SidePushZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  Player* player = PlayerOf(other);
  if (player == nullptr) return;
  // Nothing disarms this volume: each new entry hits again.
  player->TakeDamage({.amount = static_cast<float>(damage), .attacker = Attacker(GetComponentInParent<BossEncounter>().get())});
  player->SetExternalPush(transform()->right(), kPushStrength);
}

}  // namespace game
