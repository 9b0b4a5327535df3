/*
 * Tick counts reload_timer down once StartStriking has set striking, and each time it runs out the
 * weapon hits a number of enemies without aiming. Colliders in growing spheres ahead of the player
 * are taken first, then random picks from the manager's live list fill what is left. Both phases
 * share one counter and end in Strike, which spawns the effect, deals the damage and plays the
 * sound. Upgrades and refreshes act on this loop only by changing target_count and reload_timer.
 */
#include "src/weapon_kinds/chain_strike_weapon.h"

#include <array>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<ChainStrikeWeapon> ChainStrikeWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(ChainStrikeWeapon);
// The bool exists only so that its initialiser runs the registration at start-up; nothing reads
// it.
[[maybe_unused]] static const bool kChainStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ChainStrikeWeapon>("ChainStrikeWeapon", {ChainStrikeWeapon::kTypeId});

namespace {
constexpr int kTargetCountKey = 108;
}  // namespace

void ChainStrikeWeapon::StartStriking() {
  reload_timer = GetCooldown();
  striking = true;
}

void ChainStrikeWeapon::ApplyUpgrade(int index) {
  WeaponBase::ApplyUpgrade(index);
  // Two of these upgrades on a fresh weapon give 1 + 1 + 1 = 3 targets, the same total
  // RefreshWeaponModel computes from the upgrade count.
  if (index == kMagazineUpgrade) ++target_count;
}

void ChainStrikeWeapon::RefreshWeaponModel(bool keep_stacks) {
  // The framework's refresh does not run for this kind. The level's amount upgrades were applied
  // just before: each still strikes one more enemy, so a level change keeps what they gave.
  target_count = 1 + UpgradeCount(kMagazineUpgrade);
  // Only the striking flag lasts from this call, since the cooldown it puts in reload_timer is
  // overwritten just below.
  if (!keep_stacks) StartStriking();
  // The first strike after any refresh comes a quarter second later.
  reload_timer = kRefreshDelay;
}

void ChainStrikeWeapon::TryInstantReload() {
  // The duration value serves as a chance between 0 and 1: at 0.25 a roll of 0.1 refills and a
  // roll of 0.6 does not. At 0 no roll passes, and at 1 each one does because the roll stops at
  // 0.9999.
  if (engine::Random::Range(0.0f, 0.9999f) >= GetDurationValue()) return;
  reload_timer = kRefreshDelay;
  reload_delay = 0.0f;
  ammo = static_cast<float>(GetAmount());
  if (counter) {
    counter->RefreshCounterDigits(false);
    counter->SetCounterValue(static_cast<int>(ammo), false);
  }
}

void ChainStrikeWeapon::Strike(EnemyHitbox& hitbox, const Enemy& enemy) {
  PooledSpawner::SpawnAt(std::string(kStrikeEffect), enemy.transform()->position());
  HitInfo hit;
  hit.weapon = engine::Ref<WeaponBase>(this);
  hit.damage = ComputeDamage(0.0f);
  hit.allow_area_effects = true;
  hitbox.TakeHit(hit);
  PlayFireSound();
}

void ChainStrikeWeapon::Tick(float dt) {
  if (!striking) return;
  AddActiveTime(dt);
  reload_timer -= dt;
  if (reload_timer > 0.0f) return;
  // Adding the cooldown keeps the overshoot: a timer at -0.02 with a 2 s cooldown restarts at
  // 1.98. It comes before the checks below, so a turn with no enemies still spends the cooldown.
  reload_timer += GetCooldown();
  EnemyManager* manager = GameState::enemy_manager.get();
  Player* player = GameState::player.get();
  if (manager == nullptr || player == nullptr || manager->live_enemies.empty()) return;
  RunModifiers::PushCondition(12, static_cast<float>(type_id), 1,
                              static_cast<float>(player->weapon_copies[static_cast<size_t>(kCopiesWeaponId)]), 0);
  // The fraction is dropped, so a modified count of 3.9 strikes three times.
  const int n = static_cast<int>(std::trunc(RunModifiers::GetModifiedStat(static_cast<float>(target_count),
                                                                          kTargetCountKey, true)));
  const engine::Vector3 body = player->body ? player->body->position() : player->transform()->position();
  const engine::Vector3 forward = player->camera_transform ? player->camera_transform->forward() : engine::Vector3::forward();
  const engine::Vector3 centre = body + forward * kAhead;
  // One buffer for every strike: the rings allocate nothing. An enemy inside a smaller ring is
  // found again by the larger ones and struck again.
  static std::array<engine::Ref<engine::Collider>, 256> found{};
  int j = 0;
  for (int ring = 0; ring < kRings && j < n; ++ring) {
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, GrowingSphereRadius(ring), found,
                                                             EnemyManager::enemy_hit_mask());
    for (int k = 0; k < count && j < n; ++k) {
      const engine::Ref<EnemyHitbox> hitbox = found[static_cast<size_t>(k)] ? found[static_cast<size_t>(k)]->GetComponent<EnemyHitbox>()
                                                                             : engine::Ref<EnemyHitbox>{};
      // Colliders that fail here are passed over without raising j, so they use up none of the
      // count.
      if (!hitbox || !hitbox->game_object()->active_in_hierarchy() || !hitbox->owner || !hitbox->owner->is_alive) continue;
      ++j;
      Strike(*hitbox, *hitbox->owner);
    }
    // The whole result is cleared, including entries the loop above did not reach, so the static
    // buffer holds no collider references between strikes.
    for (int k = 0; k < count; ++k) found[static_cast<size_t>(k)] = {};
  }
  // The rest of the count falls on enemies anywhere in the arena.
  while (j < n && !manager->live_enemies.empty()) {
    // The list is read afresh for each pick, as a strike may change it. Picks are independent, so
    // one enemy can be struck several times.
    const auto& list = manager->live_enemies;
    const engine::Ref<Enemy> enemy = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    // Counted before the enemy is checked, so unusable picks cannot keep the loop running forever.
    ++j;
    if (enemy && enemy->game_object()->active_self() && enemy->main_hitbox) Strike(*enemy->main_hitbox, *enemy);
  }
}

}  // namespace game
