/*
 * Ties an anchor enemy to nearby enemies with beams and hands damage on to the tied ones. Each
 * unpaused frame Update picks the anchor, lets AcquireTargets fill free slots, then advances the
 * fades, frees slots whose enemy is inactive and redraws the remaining links through
 * PositionChain. A slot counts as busy while it holds an enemy or its fade differs from its
 * target, so the methods that change enemy, fade and fade_target must keep the three consistent.
 * DamageListedEnemies reads the same slots, limited to entry_count, which Update sets.
 */
#include "src/enemies/area_hit_zone.h"

#include <cmath>
#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "engine/render/material.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<LinkEntry> LinkEntry::fields{{"effect", &LinkEntry::effect},
                                                      {"chain_root", &LinkEntry::chain_root}};
const engine::FieldTable<AreaHitZone> AreaHitZone::fields{{"entries", &AreaHitZone::entries}};
ENGINE_COMPONENT(AreaHitZone);

namespace {

Vector3 LinkPoint(const Enemy& e) {
  if (e.effect_anchor) return e.effect_anchor->position();
  return e.root ? e.root->position() : e.transform()->position();
}

// Compares first, so a repeated call does not switch the object again.
void ShowEffect(const LinkEntry& entry, bool shown) {
  if (!entry.effect) return;
  engine::GameObject& go = *entry.effect->game_object();
  if (go.active_self() != shown) go.SetActive(shown);
}

}  // namespace

void AreaHitZone::Awake() {
  // FreeSlot and Update write the fade through this id, so it must be resolved before the first
  // reset.
  fade_property = engine::Shader::PropertyToID(kFadeProperty);
  zone_transform = transform();
}

void AreaHitZone::OnEnable() {
  ResetAll();
  anchor = {};
}

// Skips the fade-out: fade and target are made equal and the enemy is cleared, which is exactly
// what IsFree tests, so the next search can reuse the slot.
void AreaHitZone::FreeSlot(LinkEntry& entry) {
  entry.fade = kGone;
  entry.fade_target = kGone;
  entry.enemy = {};
  if (entry.effect) entry.effect->SetFloat(fade_property, kGone);
  ShowEffect(entry, false);
}

void AreaHitZone::ResetAll() {
  for (LinkEntry& entry : entries) FreeSlot(entry);
}

void AreaHitZone::Update() {
  if (!owner || engine::Time::time_scale() == 0.0f) return;
  const float dt = engine::Time::delta_time();
  entry_count = std::min<int>(kSlots, static_cast<int>(entries.size()));
  // Most kinds link around themselves; a group of parts links around its live part nearest the
  // player, and every link drops when that part changes.
  const Ref<Enemy> nearest = owner->behaviour ? owner->behaviour->LinkAnchor(owner) : owner;
  if (anchor && nearest != anchor) ResetAll();
  anchor = nearest;
  if (!anchor) return;
  const Vector3 from = LinkPoint(*anchor);
  zone_transform->set_position(from);
  // Three rings reach 13 units against a break distance of 18. The gap keeps an enemy at the edge
  // from linking and breaking in turn.
  AcquireTargets(anchor, entries, false, 3);
  for (int i = 0; i < entry_count; ++i) {
    LinkEntry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.fade != entry.fade_target) {
      entry.fade += entry.fade > entry.fade_target ? -dt * kFadeRate : dt * kFadeRate;
      // Both targets are ends of the clamp range, so fade lands exactly on its target and the
      // equality tests here and in IsFree hold for floats. A full fade takes 0.15 / 0.16, about
      // 0.94 seconds.
      entry.fade = std::clamp(entry.fade, kShown, kGone);
      if (entry.effect) entry.effect->SetFloat(fade_property, entry.fade);
      if (entry.fade == kGone && entry.fade_target == kGone) {
        ShowEffect(entry, false);
        entry.enemy = {};
      }
    }
    if (!entry.enemy) continue;
    if (entry.enemy->is_inactive) {
      FreeSlot(entry);
      continue;
    }
    const Vector3 to = LinkPoint(*entry.enemy);
    PositionChain(i, from, to);
    // Coming back into range does not undo this: the fade-out runs to its end with the enemy still
    // held, and only then can it be linked again.
    if ((to - from).sqr_magnitude() > kBreakDistanceSq) entry.fade_target = kGone;
  }
}

void AreaHitZone::AcquireTargets(Ref<Enemy> from, std::vector<LinkEntry>& slots, bool extra, int rings) {
  if (!from) return;
  if (extra) rings += 3;
  const Vector3 p = LinkPoint(*from);
  const int slot_count = std::min(entry_count, static_cast<int>(slots.size()));
  // With every slot busy the search would stop at its first candidate: the spheres are not cast.
  bool any_free = false;
  for (int s = 0; s < slot_count; ++s) any_free = any_free || slots[static_cast<std::size_t>(s)].IsFree();
  if (!any_free) return;
  for (int e = 0; e < rings; ++e) {
    // The radii are 1, 6 and 13 for e = 0, 1 and 2; with extra set, three more rings reach 22, 33
    // and 46. Inside one ring the order is that of the query.
    const float radius = static_cast<float>(e * (e + 4) + 1);
    const int found = engine::Physics::OverlapSphereNonAlloc(p, radius, std::span(overlap_buffer),
                                                             EnemyManager::enemy_hit_mask());
    for (int c = 0; c < found; ++c) {
      const Ref<engine::Collider>& collider = overlap_buffer[static_cast<std::size_t>(c)];
      const EnemyHitbox* hitbox = collider ? collider->GetComponent<EnemyHitbox>().get() : nullptr;
      if (hitbox == nullptr || !hitbox->owner || hitbox->owner == from || hitbox->owner->IsBoss()) continue;
      if (slot_count <= 0) return;
      bool linked = false;
      int free = -1;
      for (int s = 0; s < slot_count; ++s) {
        const LinkEntry& slot = slots[static_cast<std::size_t>(s)];
        // An enemy found again, by a wider sphere or through another hitbox, is recognised here
        // and gets no second slot.
        if (slot.enemy == hitbox->owner) linked = true;
        // The last free slot wins: with 1 and 3 free, 3 is filled first.
        if (slot.IsFree()) free = s;
      }
      if (free < 0) return;
      if (linked) continue;
      LinkEntry& slot = slots[static_cast<std::size_t>(free)];
      slot.enemy = hitbox->owner;
      slot.fade_target = kShown;
      ShowEffect(slot, true);
    }
  }
}

void AreaHitZone::PositionChain(int slot, Vector3 from, Vector3 to) {
  if (slot < 0 || slot >= static_cast<int>(entries.size())) return;
  engine::Transform* root = entries[static_cast<std::size_t>(slot)].chain_root.get();
  if (root == nullptr || root->child_count() < 4) return;
  const Vector3 d = to - from;
  const float length = d.magnitude();
  // With the ends 8 units apart, the children sit at 0, 2, 4 and 8.
  const float quarter = length * 0.25f;
  const Vector3 direction = length > 1e-5f ? d / length : Vector3{0, 0, 0};
  root->GetChild(0)->set_position(from);
  root->GetChild(1)->set_position(from + direction * quarter);
  root->GetChild(2)->set_position(from + direction * (quarter * 2));
  root->GetChild(3)->set_position(to);
}

// Links that are fading out still hold their enemy, so they pass the hit on too.
void AreaHitZone::DamageListedEnemies(float amount) {
  for (int i = 0; i < std::min(entry_count, static_cast<int>(entries.size())); ++i) {
    // A hit may kill the linked enemy; its slot is read again for each hit.
    const Ref<Enemy> e = entries[static_cast<std::size_t>(i)].enemy;
    if (!e || e->is_inactive || !e->main_hitbox) continue;
    HitInfo hit;
    hit.damage = amount;
    e->main_hitbox->TakeHit(hit);
  }
}

}  // namespace game
