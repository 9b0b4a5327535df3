/*
 * Turns trigger contacts of three kinds of weapon zone into continuous damage. On entry a zone
 * asks its owner for a damage and hands it to its ContactZoneList, which issues the hit and
 * remembers the hitbox. The amount is fixed at that moment and not worked out again while the
 * enemy stays inside. Exit clears one enemy, release clears the whole list, and each zone that
 * hides its parent also releases, so that hiding does not leave a rate running.
 */
#include "src/weapons/trigger_hit_zones.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/scene/player_movement.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The hitbox of a collider whose enemy can still be hurt; null otherwise.
EnemyHitbox* LiveHitbox(const engine::Collider& other) {
  engine::Ref<EnemyHitbox> hitbox = other.GetComponent<EnemyHitbox>();
  if (!hitbox || !hitbox->owner || !hitbox->owner->is_alive) return nullptr;
  return hitbox.get();
}

void SetParentActive(engine::Transform& t, bool on) {
  if (engine::Ref<engine::Transform> parent = t.parent()) parent->game_object()->SetActive(on);
}

}  // namespace

void ContactZoneList::Enter(const engine::Collider& other, WeaponBase& owner, float damage) {
  EnemyHitbox* hitbox = LiveHitbox(other);
  if (hitbox == nullptr) return;
  HitInfo hit;
  hit.weapon = engine::Ref<WeaponBase>(&owner);
  hit.damage = damage;
  hit.continuous = true;  // adds to the enemy's contact-damage rate
  hitbox->TakeHit(hit);
  // Nothing checks for a duplicate: a hitbox entered twice is listed twice, and one Exit takes out
  // one entry.
  inside.emplace_back(hitbox);
}

void ContactZoneList::Exit(const engine::Collider& other) {
  // An enemy that died inside is passed over here, so its entry stays listed until Release.
  EnemyHitbox* hitbox = LiveHitbox(other);
  if (hitbox == nullptr) return;
  hitbox->ClearContinuousDamage();
  const auto listed = std::find(inside.begin(), inside.end(), engine::Ref<EnemyHitbox>(hitbox));
  if (listed != inside.end()) inside.erase(listed);
}

void ContactZoneList::Release() {
  // A hitbox destroyed while listed tests as null and is skipped.
  for (const engine::Ref<EnemyHitbox>& hitbox : inside)
    if (hitbox) hitbox->ClearContinuousDamage();
  inside.clear();
}

ENGINE_COMPONENT(ToggledHitZone);
const engine::FieldTable<ToggledHitZone> ToggledHitZone::fields{{"owner", &ToggledHitZone::owner}};

void ToggledHitZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // Distance 0: the damage does not depend on how far the enemy stands from the player.
  if (other && owner) zone.Enter(*other, *owner, owner->ComputeDamage(0));
}

void ToggledHitZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (other) zone.Exit(*other);
}

void ToggledHitZone::ShowParent() { SetParentActive(*transform(), true); }

void ToggledHitZone::HideParent() {
  SetParentActive(*transform(), false);
  // The release does not wait for exit messages, so enemies still inside lose their rate even if
  // none arrive for the hidden collider.
  zone.Release();
}

ENGINE_COMPONENT(SoundHitZone);
const engine::FieldTable<SoundHitZone> SoundHitZone::fields{{"owner", &SoundHitZone::owner},
                                                            {"sound_name", &SoundHitZone::sound_name}};
// The clip reaches both methods through these strings, so they must stay equal to the names its
// events use.
const engine::MessageTable<SoundHitZone> SoundHitZone::messages{{"PlayHitSound", &SoundHitZone::PlayHitSound},
                                                                {"ReleaseAndHide", &SoundHitZone::ReleaseAndHide}};

void SoundHitZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other && owner) zone.Enter(*other, *owner, owner->ComputeDamage(0));
}

void SoundHitZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (other) zone.Exit(*other);
}

void SoundHitZone::PlayHitSound() {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(sound_name, 0, 1.0f);
}

void SoundHitZone::ReleaseAndHide() {
  zone.Release();
  SetParentActive(*transform(), false);
}

ENGINE_COMPONENT(CapsuleHitZone);
const engine::FieldTable<CapsuleHitZone> CapsuleHitZone::fields{{"owner", &CapsuleHitZone::owner},
                                                                {"capsule", &CapsuleHitZone::capsule},
                                                                {"accepted_tag_a", &CapsuleHitZone::accepted_tag_a},
                                                                {"accepted_tag_b", &CapsuleHitZone::accepted_tag_b}};

bool CapsuleHitZone::Accepts(const engine::Collider& other) const {
  const engine::GameObject& go = *other.game_object();
  return go.CompareTag(accepted_tag_a) || go.CompareTag(accepted_tag_b);
}

void CapsuleHitZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !owner || !Accepts(*other)) return;
  // Stays 0 when there is no current player, which gives the damage at no distance.
  float distance = 0.0f;
  if (const PlayerMovement* player = CurrentPlayerMovement()) {
    const engine::Vector3 at = player->body ? player->body->position() : CurrentPlayerTransform()->position();
    distance = (other->transform()->position() - at).magnitude();
  }
  zone.Enter(*other, *owner, owner->ComputeDamage(distance));
}

void CapsuleHitZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  // The same tag test as on entry, so a collider the zone would not take in cannot end an enemy's
  // contact damage.
  if (other && Accepts(*other)) zone.Exit(*other);
}

void CapsuleHitZone::Configure() {
  zone.Release();
  // Without an owner or capsule only the resizing is skipped; the release above has already
  // happened.
  if (!owner || !capsule) return;
  const float length = owner->GetProjectileValueB();
  capsule->set_direction(2);  // along the zone's forward axis
  capsule->set_height(length);
  // Half a length forward puts the near end on the origin: a length of 8 is centred on z = 4 and
  // spans 0 to 8.
  capsule->set_center({0, 0, length * 0.5f});
}

}  // namespace game
