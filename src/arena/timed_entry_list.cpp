#include "src/arena/timed_entry_list.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr int kTimedGaugeMode = 5;

HudView* Gauges() {
  const Player* player = GameState::player.get();
  return player != nullptr ? player->hud_view() : nullptr;
}

// The hitbox on the collider a ray struck, or null.
EnemyHitbox* HitboxOf(const engine::RaycastHit& hit) {
  if (!hit.collider) return nullptr;
  return hit.collider->GetComponent<EnemyHitbox>().get();
}

// The hitbox of what the tower's ray struck: the one remembered while the ray meets the same
// collider, so that a beam held on its target looks up no component frame after frame.
EnemyHitbox* StruckHitbox(PlayerTower& tower, const engine::RaycastHit& hit) {
  if (hit.collider != tower.struck_collider) {
    tower.struck_collider = hit.collider;
    tower.struck_hitbox = engine::Ref<EnemyHitbox>(HitboxOf(hit));
  }
  return tower.struck_hitbox.get();
}

// Where a tower aims at an enemy: its body's anchor. The enemy's own position sits at the top of its
// capsule (the carrier holds the root above the ground), where a ray only grazes the body.
engine::Vector3 AimPoint(const Enemy& enemy) {
  return enemy.effect_anchor ? enemy.effect_anchor->position() : enemy.transform()->position();
}

bool TargetAlive(const Enemy* enemy) { return enemy != nullptr && enemy->health > 0 && !enemy->is_inactive; }

}  // namespace

void TimedEntryList::Awake() { GameState::timed_entry_list = engine::Ref<TimedEntryList>(this); }

void TimedEntryList::Start() {
  entries.clear();
  next_tower_id = 1;
}

int TimedEntryList::SightMask() { return EnemyManager::enemy_hit_mask() | EnemyManager::level_mask(); }

PlayerTower TimedEntryList::AddTimedEntry(PlayerTower tower) {
  tower.tower_id = next_tower_id++;
  entries.push_back(tower);
  if (tower.tower_kind == 1) {
    if (tower.tower_weapon) tower.tower_weapon->RefreshWeaponModel(false);
    // The turret's remaining time shows on the HUD.
    if (HudView* gauges = Gauges()) {
      gauges->SetGauge(tower.gauge_icon, tower.gauge_icon, kTimedGaugeMode, tower.time_left, tower.time_left);
    }
  }
  return tower;
}

void TimedEntryList::RemoveEntry(int tower_id) {
  auto it = std::find_if(entries.begin(), entries.end(), [tower_id](const PlayerTower& t) { return t.tower_id == tower_id; });
  if (it != entries.end()) entries.erase(it);
}

void TimedEntryList::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  const PlayerTower tower = entries[static_cast<size_t>(index)];
  if (tower.tower_kind == 0) {
    if (tower.beam_object) tower.beam_object->game_object()->SetActive(false);
  } else if (WeaponBase* weapon = tower.tower_weapon.get()) {
    weapon->game_object()->SetActive(false);
    // The slot it stood for may deploy it again, and the slot's skill, whose charge the placement
    // took without starting its timer, recharges from now.
    if (weapon->timed_entry_id != 0) {
      weapon->timed_entry_id = 0;
      if (Player* player = GameState::player.get()) player->RestartSkillRecharge(weapon->deploy_slot);
    }
  }
  entries.erase(entries.begin() + index);
}

const PlayerTower* TimedEntryList::Find(int tower_id) const {
  for (const PlayerTower& t : entries) {
    if (t.tower_id == tower_id) return &t;
  }
  return nullptr;
}

void TimedEntryList::Update() {
  if (engine::Time::time_scale() == 0) return;
  const float dt = engine::Time::delta_time();
  turret_count = 0;
  for (size_t i = 0; i < entries.size();) {
    PlayerTower tower = entries[i];
    if (tower.time_left > 0) {
      tower.time_left -= dt;
      if (tower.time_left <= 0) {
        // The tower behind it moves into this place and is driven in this same frame.
        RemoveAt(static_cast<int>(i));
        continue;
      }
    }
    if (tower.tower_kind == 1) {
      ++turret_count;
      if (HudView* gauges = Gauges()) gauges->SetGaugeTimed(tower.gauge_icon, tower.time_left, tower.gauge_icon, kTimedGaugeMode);
    }
    Drive(tower, dt);
    // The weapon hooks may add or remove towers: the record goes back where its id now is.
    if (i < entries.size() && entries[i].tower_id == tower.tower_id) {
      entries[i++] = tower;
      continue;
    }
    auto it = std::find_if(entries.begin(), entries.end(), [&](const PlayerTower& t) { return t.tower_id == tower.tower_id; });
    if (it != entries.end()) {
      *it = tower;
      i = static_cast<size_t>(it - entries.begin()) + 1;
    }
    // Removed meanwhile: the tower now at i has not run yet.
  }
}

void TimedEntryList::Drive(PlayerTower& tower, float dt) {
  if (!tower.aim_disabled && tower.tower_origin) {
    if (tower.warmup_elapsed <= tower.warmup) {
      tower.warmup_elapsed += dt;
    } else if (TargetAlive(tower.tower_target.get())) {
      ActOnTarget(tower, dt);
    } else {
      Search(tower);
    }
  }
  if (tower.tower_kind == 1) {
    if (WeaponBase* weapon = tower.tower_weapon.get()) {
      weapon->FireQueued(dt);
      weapon->ExtraHookB(dt);  // the turret's frame
    }
  }
}

void TimedEntryList::ActOnTarget(PlayerTower& tower, float dt) {
  engine::Transform& origin = *tower.tower_origin;
  const engine::Vector3 from = origin.position();
  const engine::Vector3 dir = (AimPoint(*tower.tower_target) - from).normalized();
  if (tower.tower_kind == 0) {
    if (engine::Ref<engine::Transform> parent = origin.parent()) parent->set_forward(dir);
    if (tower.beam_effect && !tower.beam_effect->is_playing()) tower.beam_effect->Play();
    if (tower.beam_audio && !tower.beam_audio->is_playing()) tower.beam_audio->Play();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, dir, hit, kRayLength, EnemyManager::enemy_hit_mask())) {
      if (EnemyHitbox* hitbox = StruckHitbox(tower, hit); hitbox != nullptr && tower.tower_weapon) {
        // A burn of the weapon's damage per second.
        HitInfo info;
        info.weapon = tower.tower_weapon;
        info.damage = tower.tower_weapon->ComputeDamage(0) * dt;
        info.continuous = false;
        info.allow_area_effects = true;
        hitbox->TakeHit(info);
      }
    }
  } else if (tower.tower_kind == 1 && dir.sqr_magnitude() >= 1e-10f) {
    AimTurret(tower, dir, dt);
  }
  // A live target stays while it is within the tower's range; one that died or walked out is
  // dropped and the next frame searches. (Measuring the player's distance instead would drop the
  // target every frame while the player stands near his own tower, halving what it does.)
  const Enemy* target = tower.tower_target.get();
  const bool in_range = target != nullptr &&
                        (target->transform()->position() - from).sqr_magnitude() <= tower.tower_range * tower.tower_range;
  if (!(target != nullptr && target->health > 0 && in_range)) tower.tower_target = {};
}

void TimedEntryList::AimTurret(PlayerTower& tower, engine::Vector3 dir, float dt) {
  engine::Transform& origin = *tower.tower_origin;
  engine::Ref<engine::Transform> head = tower.tower_head;
  engine::Ref<engine::Transform> frame = head ? head->parent() : engine::Ref<engine::Transform>{};
  const engine::Vector3 r = frame ? frame->right() : engine::Vector3::right();
  const engine::Vector3 u = frame ? frame->up() : engine::Vector3::up();
  float yaw = engine::Vector3::Angle(dir, r);
  if (engine::Vector3::Cross(r, dir).normalized().y < 0) yaw = -yaw;
  yaw += 90.0f;
  float pitch = engine::Vector3::Angle(dir, u);
  if (engine::Vector3::Cross(u, dir).normalized().y < 0) pitch = -pitch;
  pitch -= 90.0f;
  const engine::Quaternion head_target = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up());
  const engine::Quaternion origin_target = engine::Quaternion::AngleAxis(pitch, engine::Vector3::right());
  if (tower.aim_locked) {
    if (head) head->set_local_rotation(head_target);
    origin.set_local_rotation(origin_target);
  } else {
    const float step = kTurnDegreesPerSecond * dt;
    if (head) head->set_local_rotation(engine::Quaternion::RotateTowards(head->local_rotation(), head_target, step));
    origin.set_local_rotation(engine::Quaternion::RotateTowards(origin.local_rotation(), origin_target, step));
  }
  if (engine::Vector3::Dot(origin.forward(), dir) > kAimedDot) tower.aim_locked = true;
  if (tower.aim_locked && tower.tower_weapon) tower.tower_weapon->ExtraHookA();  // fire while aimed
}

void TimedEntryList::Search(PlayerTower& tower) {
  const engine::Vector3 from = tower.tower_origin->position();
  tower.tower_target = {};
  const int found =
      engine::Physics::OverlapSphereNonAlloc(from, tower.tower_range, search_buffer_, EnemyManager::enemy_body_mask());
  for (int k = 0; k < found; ++k) {
    const engine::Ref<engine::Collider>& collider = search_buffer_[static_cast<size_t>(k)];
    if (!collider) continue;
    engine::Ref<EnemyHitbox> owner_box = collider->GetComponent<EnemyHitbox>();
    Enemy* enemy = owner_box ? owner_box->owner.get() : nullptr;
    if (enemy == nullptr) continue;
    const engine::Vector3 dir = (AimPoint(*enemy) - from).normalized();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, dir, hit, kRayLength, SightMask()) && StruckHitbox(tower, hit) != nullptr) {
      tower.tower_target = owner_box->owner;
      break;
    }
  }
  tower.aim_locked = false;
  if (tower.tower_kind == 0 && !tower.tower_target) {
    if (tower.beam_effect) tower.beam_effect->Stop();
    if (!tower.beam_audio && tower.beam_object) tower.beam_audio = tower.beam_object->GetComponent<engine::AudioSource>();
    if (tower.beam_audio) tower.beam_audio->Stop();
  }
}

ENGINE_COMPONENT(TimedEntryList);

}  // namespace game
