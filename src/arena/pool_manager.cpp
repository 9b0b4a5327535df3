/*
 * Recycles short-lived objects (impacts, pickups, seekers and corpses) by moving them between free
 * and active lists instead of creating and destroying them each time. Start fills the pickup and
 * corpse pools; the spawning methods take from a free list and, for most kinds of object,
 * instantiate when it is empty. Update steps the active lists, and expired or released entries go
 * back to their free list, switched off. Corpses differ: they are kept per enemy kind under a
 * limit, and when none is free a request is queued and instantiated in a later step. The impacts
 * reach the manager through GameState, so Awake must have published it first.
 */
#include "src/arena/pool_manager.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/game_manager.h"
#include "src/arena/pickup.h"
#include "src/arena/seeker_orb.h"
#include "src/core/game_state.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/ragdoll_pieces.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<FPoolPickup> FPoolPickup::fields{
    {"prewarm_count", &FPoolPickup::prewarm_count},
    {"prefab", &FPoolPickup::prefab},
    {"kind", &FPoolPickup::kind},
};
const engine::FieldTable<ParticleImpact> ParticleImpact::fields{
    {"age", &ParticleImpact::age},
    {"first_effect", &ParticleImpact::first_effect},
    {"second_effect", &ParticleImpact::second_effect},
};
const engine::FieldTable<ParticleImpactEmitter> ParticleImpactEmitter::fields{
    {"impact_prefab", &ParticleImpactEmitter::impact_prefab},
};
const engine::FieldTable<PoolManager> PoolManager::fields{
    {"pickup_option", &PoolManager::pickup_option},
    {"pickup_pools", &PoolManager::pickup_pools},
    {"corpse_parent", &PoolManager::corpse_parent},
    {"damage_number_parent", &PoolManager::damage_number_parent},
    {"seeker_prefab", &PoolManager::seeker_prefab},
    {"drop_mesh", &PoolManager::drop_mesh},
    {"bucket_materials", &PoolManager::bucket_materials},
};
ENGINE_COMPONENT(ParticleImpact);
ENGINE_COMPONENT(ParticleImpactEmitter);
ENGINE_COMPONENT(PoolManager);

namespace {

// Removes one occurrence and keeps the order of the rest; an item that is not in the list is no
// error.
template <class T>
void EraseFirst(std::vector<Ref<T>>& list, const Ref<T>& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Steps every entry of a list whose entries may remove themselves (or others) during the step.
template <class T, class F>
void StepEach(std::vector<Ref<T>>& list, F&& step) {
  // The index advances only if the stepped item still stands at its place. With A, B, C, if A
  // removes itself, B moves to index 0 and is stepped next instead of being skipped. The local
  // copy of the reference stays usable after the list has changed.
  for (std::size_t i = 0; i < list.size();) {
    Ref<T> item = list[i];
    if (item) step(item);
    if (i < list.size() && list[i] == item) ++i;
  }
}

// Without an enemy manager the run counts as being in its first loop.
int LoopCount() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr ? em->loop_count : 0;
}

}  // namespace

// --- ParticleImpact ---

void ParticleImpact::Place(Vector3 position, engine::Quaternion rotation) {
  game_object()->SetActive(true);
  age = 0;
  if (first_effect) first_effect->Play();
  if (second_effect) second_effect->Play();
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  // From here on UpdateImpacts ages the impact. One taken with TakeImpact is in neither list until
  // it is placed.
  if (auto pm = GameState::pool_manager) pm->active_impacts.push_back(Ref<ParticleImpact>(this));
}

// Takes the impact out of the active list before offering it for reuse, so that it does not stand
// in both. This shortens the list that UpdateImpacts is walking, which that loop allows for.
void ParticleImpact::ReturnToPool() {
  Ref<ParticleImpact> self(this);
  if (auto pm = GameState::pool_manager) {
    EraseFirst(pm->active_impacts, self);
    pm->free_impacts.push_back(self);
  }
  game_object()->SetActive(false);
}

void ParticleImpactEmitter::Start() { collision_events = {}; }

void ParticleImpactEmitter::OnParticleCollision(Ref<engine::GameObject> other) {
  // The roll is made once for the whole callback: a skip drops all of its collision points, not
  // single ones.
  if (!GameState::game_manager || GameManager::RollImpactSkip()) return;
  auto pm = GameState::pool_manager;
  auto system = GetComponent<engine::ParticleSystem>();
  if (!pm || !system || !other) return;
  system->GetCollisionEvents(other, collision_events);
  const engine::Quaternion q = other->transform()->rotation();
  for (const auto& event : collision_events) {
    Ref<ParticleImpact> impact = pm->TakeImpact(impact_prefab);
    random_yaw = engine::Random::Range(1, 360);
    if (!impact) continue;
    // The quaternion's components read as degrees: in effect a random yaw.
    impact->Place(event.intersection,
                  engine::Quaternion::Euler(-q.x, q.y + static_cast<float>(random_yaw), q.z));
  }
}

// --- PoolManager ---

void PoolManager::Awake() {
  SizeDropGrid();
  GameState::pool_manager = Ref<PoolManager>(this);
}

void PoolManager::Start() {
  free_damage_numbers = {};
  free_damage_numbers.reserve(kReservedDamageNumbers);
  active_pickups.reserve(kReservedPickups);
  // Must be read before the corpse pools are built below, since it sets how many corpses of each
  // kind are created in advance.
  corpse_limit = GameState::options.corpses_per_kind;
  free_seekers = {};
  for (auto& pool : pickup_pools) {
    pool.free_pickups = {};
    for (int i = 0; i < pool.prewarm_count && pool.prefab; ++i) {
      auto go = engine::Object::Instantiate(pool.prefab);
      auto pickup = go->GetComponent<Pickup>();
      go->SetActive(false);
      // An instance without the pickup component is left switched off and does not enter the pool.
      if (pickup) pool.free_pickups.push_back(pickup);
    }
  }
  // An empty optional marks a kind that has no corpses. The two lists of a kind are created
  // together below, and the later code tests for their presence before using them.
  free_corpses.assign(kEnemyKinds, std::nullopt);
  active_corpses.assign(kEnemyKinds, std::nullopt);
  const EnemyManager* em = GameState::enemy_manager.get();
  // With no enemy manager every kind stays empty, and SpawnCorpse then turns down each request.
  if (em == nullptr) return;
  for (const auto& entry : em->enemy_pools) {
    if (!entry.ragdoll_prefab || entry.kind < 0 || entry.kind >= kEnemyKinds) continue;
    const auto k = static_cast<std::size_t>(entry.kind);
    free_corpses[k].emplace();
    // Room for the kind's whole limit of lying corpses (a few bytes each), so that the first
    // deaths of the run do not grow the list.
    active_corpses[k].emplace().reserve(static_cast<std::size_t>(std::max(corpse_limit, 0)));
    for (int i = 0; i < corpse_limit; ++i) {
      auto go = engine::Object::Instantiate(entry.ragdoll_prefab);
      auto corpse = go->GetComponent<RagdollPieces>();
      go->SetActive(false);
      go->transform()->SetParent(corpse_parent, true);
      if (!corpse) continue;
      corpse->dissolve_amount = 0;
      if (corpse->particles) corpse->particles->Stop();
      corpse->fade_enabled = false;
      free_corpses[k]->push_back(corpse);
    }
  }
}

void PoolManager::Update() {
  const float dt = engine::Time::delta_time();
  UpdateImpacts(dt);
  pickup_in_flight = false;
  StepEach(active_pickups, [dt](Ref<Pickup>& p) { p->Collect(dt); });
  StepEach(active_seekers, [dt](Ref<SeekerOrb>& s) { s->Tick(dt); });
  if (GameState::IsVariantB()) StepDropGrid(dt);
  // Corpses are updated before the pending one is spawned, so a place freed in this frame can be
  // taken at once, and the new corpse begins to age in the next frame.
  UpdateCorpses(dt);
  SpawnPendingCorpse();
}

void PoolManager::UpdateImpacts(float dt) {
  for (std::size_t i = 0; i < active_impacts.size();) {
    Ref<ParticleImpact> impact = active_impacts[i];
    if (!impact) {
      // A reference whose object is gone is dropped here; the next entry moves into index i, so i
      // stays.
      active_impacts.erase(active_impacts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    impact->age += dt;
    if (impact->age >= kImpactLifetime) {
      impact->ReturnToPool();
      // ReturnToPool has normally removed the entry already, and i then points to the next one. If
      // the entry is still there, the index must advance or the loop would not end.
      if (i < active_impacts.size() && active_impacts[i] == impact) ++i;
      continue;
    }
    ++i;
  }
}

void PoolManager::SetDissolve(RagdollPieces& corpse, bool with_edge) {
  if (!corpse.main_renderer) return;
  // A property block of the corpse's own renderer: writing the shared material would fade every
  // corpse and live enemy that uses it.
  engine::MaterialPropertyBlock block;
  // The block is read back first so that other properties already set on this renderer survive the
  // write.
  corpse.main_renderer->GetPropertyBlock(block);
  block.SetFloat(kDissolveProperty, corpse.dissolve_amount);
  if (with_edge) block.SetFloat(kDissolveEdgeProperty, corpse.fade_amount);
  corpse.main_renderer->SetPropertyBlock(block);
}

void PoolManager::UpdateCorpses(float dt) {
  for (std::size_t k = 0; k < active_corpses.size(); ++k) {
    if (!active_corpses[k] || !free_corpses[k]) continue;
    CorpseList& active = *active_corpses[k];
    for (std::size_t i = 0; i < active.size();) {
      Ref<RagdollPieces> c = active[i];
      if (!c) {
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // This countdown runs in frames, not seconds: a value of 2 resets the ragdoll on the second
      // update. At zero it rests.
      if (c->launch_countdown > 0 && --c->launch_countdown == 0) c->ResetRagdoll();
      if (c->release_timer > 0) {
        c->release_timer -= dt;
        if (c->release_timer <= 0) c->SetRagdollFree(false);
      }
      if (c->fade_enabled && c->life_remaining <= kFadeStart) {
        // Dissolve rises by 0.5 per second while the fade amount falls by 0.2 per second, so after
        // 2 s they have changed by 1 and 0.4.
        c->dissolve_amount += dt * 0.5f;
        c->fade_amount -= dt / 5.0f;
        SetDissolve(*c, true);
        if (c->particles && !c->particles->is_playing() && c->life_remaining >= 5.0f) c->particles->Play();
      }
      // A corpse whose remaining life is already zero or less is not retired here; the return to
      // the pool happens on the step that crosses zero.
      if (c->life_remaining > 0) {
        c->life_remaining -= dt;
        if (c->life_remaining <= 0) {
          active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
          free_corpses[k]->push_back(c);
          // The dissolve is cleared on the renderer as well as in the field, because the property
          // block would otherwise keep the old value when the corpse is reused.
          c->dissolve_amount = 0;
          SetDissolve(*c, false);
          c->fade_enabled = false;
          c->Hide();
          // The erase has moved the next corpse into index i, so the increment is skipped.
          continue;
        }
      }
      ++i;
    }
  }
}

// Instantiates at most one queued corpse per call, which spreads the cost of many deaths over
// several frames. The newest request goes first: three queued deaths take three updates, the last
// of them served first.
void PoolManager::SpawnPendingCorpse() {
  if (pending_corpse_count <= 0) return;
  Death_Avatar_Spawn& r = pending_corpses[static_cast<std::size_t>(pending_corpse_count - 1)];
  const bool known = r.enemy_kind >= 0 && r.enemy_kind < static_cast<int>(active_corpses.size()) &&
                     active_corpses[static_cast<std::size_t>(r.enemy_kind)].has_value();
  if (known && r.prefab) {
    CorpseList& active = *active_corpses[static_cast<std::size_t>(r.enemy_kind)];
    // The limit is tested again because other corpses may have become active since the request was
    // queued. When it is reached, the request is dropped, not kept for later.
    if (static_cast<int>(active.size()) < corpse_limit) {
      auto go = engine::Object::Instantiate(r.prefab);
      auto c = go->GetComponent<RagdollPieces>();
      go->transform()->SetParent(corpse_parent, true);
      if (c) {
        c->SetupRagdollParts(r.position, r.rotation, r.shared_materials, r.enemy_kind);
        active.push_back(c);
      }
    }
  }
  // The slot lets go of its references, so that a served request does not hold on to the prefab or
  // the materials.
  r.prefab = {};
  r.shared_materials.clear();
  --pending_corpse_count;
}

// Uses the value set on the kind's prefab, or 1 if there is no prefab or it has no pickup
// component. An unknown kind gives an empty reference, which callers must expect.
Ref<Pickup> PoolManager::GetPooled(int kind, Vector3 position, engine::Quaternion rotation) {
  auto pool = std::find_if(pickup_pools.begin(), pickup_pools.end(), [kind](const FPoolPickup& p) { return p.kind == kind; });
  if (pool == pickup_pools.end()) return {};
  const Pickup* prefab = pool->prefab ? pool->prefab->GetComponent<Pickup>().get() : nullptr;
  return GetPooled(kind, position, rotation, prefab != nullptr ? prefab->value : 1);
}

Ref<Pickup> PoolManager::GetPooled(int kind, Vector3 position, engine::Quaternion rotation, int value) {
  auto pool = std::find_if(pickup_pools.begin(), pickup_pools.end(), [kind](const FPoolPickup& p) { return p.kind == kind; });
  if (pool == pickup_pools.end()) return {};
  Ref<Pickup> pickup;
  // Entries whose object no longer exists are discarded on the way to the first live one.
  while (!pool->free_pickups.empty() && !pickup) {
    pickup = pool->free_pickups.back();
    pool->free_pickups.pop_back();
  }
  if (pickup) {
    pickup->game_object()->SetActive(true);
  } else {
    if (!pool->prefab) return {};
    pickup = engine::Object::Instantiate(pool->prefab)->GetComponent<Pickup>();
    if (!pickup) return {};
  }
  active_pickups.push_back(pickup);
  // A pooled pickup keeps what its last life was worth: each life starts at the value it is given.
  pickup->value = value;
  // Placed and leashed first: the reset measures the leash from where the pickup now lies.
  pickup->transform()->set_position(position);
  pickup->transform()->set_rotation(rotation);
  pickup->leashed = pickup_option;
  pickup->UpdateMagnet();
  // The new pickup is already in the active list and counts towards the threshold. In the first
  // loop a pickup of kind 0 takes in four others and one of kind 3 takes in one; in later loops
  // kind 0 takes in two and kind 3 none.
  if (static_cast<int>(active_pickups.size()) > kMergeThreshold) {
    if (LoopCount() > 0) {
      if (pickup->pickup_kind == 0) MergeNearbyPickups(pickup, 2);
    } else if (pickup->pickup_kind == 0) {
      MergeNearbyPickups(pickup, 4);
    } else if (pickup->pickup_kind == 3) {
      MergeNearbyPickups(pickup, 1);
    }
  }
  return pickup;
}

// Merges exactly count neighbours of the same kind or none at all. Asked for four with three in
// reach, it changes nothing; with four, a pickup worth 1 among others worth 1 ends up worth 5.
void PoolManager::MergeNearbyPickups(Ref<Pickup> pickup, int count) {
  count = std::clamp(count, 0, kMergeBuffer);
  const Vector3 center = pickup->transform()->position();
  const int hits = engine::Physics::OverlapSphereNonAlloc(center, kMergeRadius, overlap_buffer,
                                                          engine::LayerMask::GetMask({kPickupLayer}));
  int chosen = 0;
  for (int h = 0; h < hits && chosen < count; ++h) {
    auto& collider = overlap_buffer[static_cast<std::size_t>(h)];
    if (!collider) continue;
    Ref<Pickup> other;
    if (!collider->TryGetComponent(other) || !other) continue;
    if (other->merging || other->attracted || other == pickup || other->pickup_kind != pickup->pickup_kind) continue;
    // An object with several colliders can turn up more than once in the query; counting it twice
    // would add its value twice.
    if (IsMergeCandidate(other, chosen)) continue;
    merge_candidates[static_cast<std::size_t>(chosen++)] = other;
  }
  // The buffer is a member, so its references are cleared even when the merge is then given up.
  for (auto& c : overlap_buffer) c = {};
  if (chosen < count) return;
  // The larger pickup carries what the merged ones were worth: they fly in and leave without a reward.
  int carried = pickup->value;
  for (int i = 0; i < chosen; ++i) {
    Pickup& c = *merge_candidates[static_cast<std::size_t>(i)];
    c.merge_target_local = pickup->transform()->local_position();
    c.merge_target = center;
    c.merging = true;
    carried += c.value;
  }
  pickup->value = carried;
  pickup->GetRewardAmount(center);
}

// Looks at the first count entries alone, since those behind them may be left over from an earlier
// merge.
bool PoolManager::IsMergeCandidate(Ref<Pickup> pickup, int count) const {
  for (int i = 0; i < count && i < kMergeBuffer; ++i) {
    if (merge_candidates[static_cast<std::size_t>(i)] == pickup) return true;
  }
  return false;
}

void PoolManager::ReleasePickup(Ref<Pickup> pickup) {
  if (!pickup) return;
  // The minimap entry is removed while the marker is still known; clearing it afterwards keeps a
  // reused pickup from carrying the old marker.
  if (pickup->pickup_kind == 9 && pickup->item_marker) {
    const Player* player = GameState::player.get();
    if (HudView* hud = player != nullptr ? player->hud_view() : nullptr) hud->RemoveMinimapTarget(pickup->item_marker);
    pickup->item_marker = {};
  }
  pickup->game_object()->SetActive(false);
  EraseFirst(active_pickups, pickup);
  auto pool = std::find_if(pickup_pools.begin(), pickup_pools.end(),
                           [&](const FPoolPickup& p) { return p.kind == pickup->pickup_kind; });
  if (pool == pickup_pools.end()) {
    // A pickup whose kind has no pool cannot be reused, so its object is destroyed.
    engine::Object::Destroy(pickup->game_object());
    return;
  }
  // A pickup released twice must not be handed out twice.
  if (std::find(pool->free_pickups.begin(), pool->free_pickups.end(), pickup) == pool->free_pickups.end()) {
    pool->free_pickups.push_back(pickup);
  }
}

void PoolManager::SpawnCorpse(int enemy_kind, Vector3 position, engine::Quaternion rotation,
                              const std::vector<Ref<engine::Material>>& materials) {
  const bool known = enemy_kind >= 0 && enemy_kind < static_cast<int>(free_corpses.size()) &&
                     free_corpses[static_cast<std::size_t>(enemy_kind)].has_value();
  // An unknown kind falls back to index 0 to keep k in range; the lists are still not read for it,
  // because the test below stops at known.
  const auto k = static_cast<std::size_t>(known ? enemy_kind : 0);
  // About 85 % of the deaths that pass the other tests leave a corpse.
  const bool ok = known && engine::Random::Range(0.0f, 0.9999f) < 0.85f &&
                  static_cast<int>(active_corpses[k]->size()) < corpse_limit;
  // Happens before the early return, so the first material is reset even when no corpse appears.
  if (!materials.empty() && materials.front()) materials.front()->SetFloat(kDeathResetProperty, 0);
  if (!ok) return;
  CorpseList& free = *free_corpses[k];
  if (free.empty()) {
    const EnemyManager* em = GameState::enemy_manager.get();
    if (em == nullptr) return;
    auto entry = std::find_if(em->enemy_pools.begin(), em->enemy_pools.end(), [enemy_kind](const EnemyPool& e) {
      return e.kind == enemy_kind && e.ragdoll_prefab;
    });
    // A full queue drops the request; the corpse is simply not shown.
    if (entry == em->enemy_pools.end() || pending_corpse_count >= kPendingCorpses) return;
    // Field by field, so that the slot's material list keeps its storage from use to use.
    Death_Avatar_Spawn& r = pending_corpses[static_cast<std::size_t>(pending_corpse_count++)];
    r.enemy_kind = enemy_kind;
    r.position = position;
    r.rotation = rotation;
    r.shared_materials.assign(materials.begin(), materials.end());
    r.prefab = entry->ragdoll_prefab;
    return;
  }
  // Corpses return at the back and leave from the front, so the one that has rested longest is
  // reused first.
  Ref<RagdollPieces> c = free.front();
  free.erase(free.begin());
  if (!c) return;
  c->SetupRagdollParts(position, rotation, materials, enemy_kind);
  active_corpses[k]->push_back(c);
  if (c->particles) c->particles->Stop();
  c->fade_enabled = true;
}

// A lowered limit does not remove corpses already lying; new ones are refused until enough have
// expired. After a raise, the additional corpses come through the queue once the free list is
// empty.
void PoolManager::ReadCorpseSetting() { corpse_limit = GameState::options.corpses_per_kind; }

Ref<SeekerOrb> PoolManager::SpawnSeeker(Vector3 position) {
  Ref<SeekerOrb> seeker;
  while (!free_seekers.empty() && !seeker) {
    seeker = free_seekers.back();
    free_seekers.pop_back();
  }
  if (seeker) {
    seeker->game_object()->SetActive(true);
  } else {
    if (!seeker_prefab) return {};
    seeker = engine::Object::Instantiate(seeker_prefab)->GetComponent<SeekerOrb>();
    if (!seeker) return {};
  }
  active_seekers.push_back(seeker);
  seeker->transform()->set_position(position);
  seeker->transform()->set_rotation(engine::Quaternion::identity());
  // A reused seeker still has the timer of its last flight, so the delay is loaded anew on every
  // spawn.
  seeker->delay_timer = seeker->delay;
  seeker->ResetTimer();
  return seeker;
}

void PoolManager::ReleaseSeeker(Ref<SeekerOrb> seeker) {
  if (!seeker) return;
  seeker->game_object()->SetActive(false);
  EraseFirst(active_seekers, seeker);
  // A second release must not enter the seeker twice, or two later spawns would share one object.
  if (std::find(free_seekers.begin(), free_seekers.end(), seeker) == free_seekers.end()) free_seekers.push_back(seeker);
}

// The prefab matters only when no live free impact is left. The result is empty if there is no
// prefab or it lacks the component.
Ref<ParticleImpact> PoolManager::TakeImpact(Ref<engine::GameObject> prefab) {
  while (!free_impacts.empty()) {
    Ref<ParticleImpact> impact = free_impacts.back();
    free_impacts.pop_back();
    if (impact) return impact;
  }
  if (!prefab) return {};
  return engine::Object::Instantiate(prefab)->GetComponent<ParticleImpact>();
}

}  // namespace game
