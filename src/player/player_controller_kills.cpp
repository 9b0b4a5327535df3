// What a kill means for the player (weapon reactions, charge, counters, unlocks, the streak, the
// kill quest, kill heals and events), the loot it drops, and experience turned into progress.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/drop_scatter.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/platform_service.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/weapon_hit_stats.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }
HudGaugeBar* Gauges(const PlayerController& p) { return p.hud ? p.hud->gaugeBar.get() : nullptr; }

// Raises a best value of the profile; true when the value is a new best.
bool RaiseBest(int& best, int value) {
  if (value <= best) return false;
  best = value;
  return true;
}

int LoopCount() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr ? em->loop_count : 0;
}

Ref<Pickup> PlacePickup(int kind, Vector3 at) {
  PoolManager* pools = GameState::pool_manager.get();
  return pools != nullptr ? pools->GetPooled(kind, at, Quaternion::identity()) : Ref<Pickup>{};
}

float Roll() { return engine::Random::Range(0.0f, 0.9999f); }

// Gold for a whole level's experience in a shop of kind 3, by the player's level.
int ExperienceGoldFactor(int level) {
  if (level < 7) return 10 * level + 30;
  if (level < 10) return 12 * level + 60;
  if (level < 15) return 16 * level + 90;
  if (level < 20) return 22 * level + 120;
  if (level < 25) return 30 * level + 160;
  if (level < 30) return 40 * level + 220;
  return 105 * level + 30;
}

// The experience of a drop class once the run has looped.
int LoopedValue(int drop_class, int fallback) {
  switch (drop_class) {
    case 0: return 10;
    case 7: return 15;
    case 3: return 20;
    case 6: return 30;
    default: return fallback;
  }
}

}  // namespace

float PlayerController::GetDropChanceBonus() { return MetaUpgrades::GetUpgrade26Bonus() + Stat(kModDropChance) / 100.0f; }

float PlayerController::GetDropChance() {
  if (GameState::IsVariantB()) return GetDropChanceBonus() + 0.5f;
  const GameManager* gm = GameState::game_manager.get();
  return gm != nullptr && gm->escalating ? 0.06f : 0.2f;
}

int PlayerController::RollLuckyMultiplier() {
  const float slot13 = upgrade_levels ? upgrade_levels->GetSlot13Bonus(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0;
  // 0.4 is the cap of the lucky chance (stat type 22).
  const float g = std::min(MetaUpgrades::GetUpgrade10Bonus() + CharacterStats::GetDropMultiplyChanceBonus() + slot13, 0.4f);
  return g > engine::Random::value() ? 5 : 1;
}

void PlayerController::OnEnemyKilled(Ref<WeaponBase> weapon, Ref<Enemy> enemy, float damage) {
  if (WeaponBase* w = weapon.get()) {
    w->HealOnHit();
    w->TryInstantReload();
    if (w->GetHitMask(kUpgradeKillExplosion) && enemy) {
      const WeaponStatsRecord& row = weapon_hit_stats::Of(w->type_id);
      const Vector3 at = enemy->transform()->position();
      // The explosion runs no on-hit effects of the weapon again.
      AreaDamage::DamageInSphere(at, weapon_hit_stats::ExplosionRadius(row), weapon,
                                 weapon_hit_stats::ExplosionDamageFactor(row) * damage, false, true, false, enemy.get(),
                                 0, false, false, 0, Vector3{0, 0, 0}, AreaDamageCone{}, false);
      PooledSpawner::SpawnAt(std::string(kKillExplosionEffect), at);
    }
    if (w->GetHitMask(kUpgradeKillScore)) {
      w->kill_score += static_cast<float>(w->UpgradeCount(kUpgradeKillScore));
      if (RaiseBest(GameState::stats.stat_67, static_cast<int>(w->kill_score))) UnlockRegistry::CheckGroup(kUnlockGroupWeaponKillScore);
    }
    auto& per_weapon = GameState::stats.weapon_counts;
    if (w->type_id >= 0 && w->type_id < static_cast<int>(per_weapon.size())) ++per_weapon[static_cast<std::size_t>(w->type_id)];
  }
  for (const auto& row : weapons) {
    for (const Ref<WeaponBase>& held : row) {
      if (held) held->OnKill(weapon, enemy);
    }
  }
  const bool variant_b = GameState::IsVariantB();
  if (!ability_active) {
    float f = 1.0f;
    if (variant_b) f = 1.0f + std::min(static_cast<float>(GetKillStreak()) * 0.001f, RunModifiers::GetModifiedStat(0.3f, kModStreakBonusCap, true));
    const float gain = GetAbilityChargeGainFactor() * f;
    if (!Active(kModNovaAbility)) AddAbilityCharge(gain);
  }
  const float signal = CharacterStats::GetGroup4SignalOnKill();
  for (const Ref<WeaponBase>& w : weapons[4]) {
    if (w) w->OnPlayerHurt(signal);
  }
  if (enemy) CollectionBook::Discover(CollectionBook::EntryIndexOfEnemyKind(static_cast<EnemyKind>(enemy->kind_id)));
  run_kills += 1;
  Stats& stats = GameState::stats;
  stats.stat_01 += 1;  // lifetime kills
  if (!variant_b) {
    switch (stats.stat_01) {
      case 1000: AchievementRegistry::Unlock(kAchievementKills1000); break;
      case 5000: AchievementRegistry::Unlock(kAchievementKills5000); break;
      case 10000: AchievementRegistry::Unlock(kAchievementKills10000); break;
      case 25000: AchievementRegistry::Unlock(kAchievementKills25000); break;
      case 50000: AchievementRegistry::Unlock(kAchievementKills50000); break;
      default: break;
    }
  } else {
    stats.arena.arena_stat_15 += 1;  // variant-B lifetime kills
    // Every kill counts towards the lifetime-kill unlocks, not only a boss's.
    UnlockRegistry::CheckGroup(kUnlockGroupLifetimeKills);
    if (enemy && enemy->IsBoss()) {
      stats.arena.arena_stat_02 += 1;  // lifetime boss kills
      boss_kills += 1;
      UnlockRegistry::CheckGroup(kUnlockGroupBossKills);
      if (RaiseBest(stats.arena.arena_stat_18, boss_kills)) UnlockRegistry::CheckGroup(kUnlockGroupRunBossKills);
    }
    if (enemy) {
      const int kind = enemy->kind_id;
      if (kind == kEnemyFinalBoss) {
        if (PlatformService* platform = GameState::platform_services.get()) platform->NotifyKindKilled(kind, 1);
        UnlockRegistry::Unlock(kUnlockFinalBossKilled);
        if (GameState::run_stats.run_flag) UnlockRegistry::Unlock(kUnlockArmedFinalBoss);
      } else if (kind == kEnemySweepingBeam) {
        UnlockRegistry::Unlock(kUnlockKind52Killed);
      } else if (kind == kEnemyFrontShielded) {
        const GameManager* gm = GameState::game_manager.get();
        if (gm != nullptr && static_cast<int>(gm->mode) == 9) {
          const float now = engine::Time::time_since_level_load();
          if (now - last_kill_time <= 10.0f) UnlockRegistry::Unlock(kUnlockQuickKind85Kills);
          last_kill_time = now;
        }
      } else if (kind == kEnemyWebSpider) {
        UnlockRegistry::Unlock(kUnlockKind89Killed);
      }
    }
    if (weapon && !UnlockRegistry::IsUnlocked(kUnlockWeaponsOwned)) {
      const auto& per_weapon = stats.weapon_counts;
      const int id = weapon->type_id;
      const bool first = id >= 0 && id < static_cast<int>(per_weapon.size()) && per_weapon[static_cast<std::size_t>(id)] == 1;
      if (first && WeaponBase::CountOwnedWeapons() >= UnlockRegistry::GetThreshold(kUnlockWeaponsOwned)) {
        UnlockRegistry::Unlock(kUnlockWeaponsOwned);
      }
    }
  }
  if (!Active(kModNoStreakGain)) {
    no_hit_timer = GetStreakWindow();
    no_hit_counter = EncodeCounter(DecodeCounter(no_hit_counter) + 2 + static_cast<int>(Stat(kModStreakStepBonus)));
  }
  HudGaugeBar* gauges = Gauges(*this);
  if (hit_swap_marker >= 0) {
    hit_swap_kills += 1;
    if (gauges != nullptr) gauges->SetGauge(16, 16, 0, static_cast<float>(hit_swap_kills), static_cast<float>(hit_swap_marker));
    if (hit_swap_kills == hit_swap_marker) {
      hit_swap_marker = -1;
      if (gauges != nullptr) gauges->HideGauge(16);
      item_invuln_timer = 30.0f;
    }
  }
  if (DecodeCounter(no_hit_counter) > DecodeCounter(score_counter)) score_counter = no_hit_counter;
  const int streak = GetKillStreak();
  RaiseBest(stats.stat_18, streak);  // the best streak of a run
  if (RaiseBest(stats.arena.arena_stat_19, streak)) UnlockRegistry::CheckGroup(kUnlockGroupBestStreak);
  if (GameState::IsConstellationActive(kConstellationStreakCap) && RaiseBest(stats.arena.arena_stat_20, streak)) UnlockRegistry::CheckGroup(kUnlockGroupCappedStreak);
  if (!variant_b) {
    switch (streak) {
      case 200: AchievementRegistry::Unlock(kAchievementStreak200); break;
      case 400: AchievementRegistry::Unlock(kAchievementStreak400); break;
      case 800: AchievementRegistry::Unlock(kAchievementStreak800); break;
      case 1000: AchievementRegistry::Unlock(kAchievementStreak1000); break;
      case 1500: AchievementRegistry::Unlock(kAchievementStreak1500); break;
      case 2000: AchievementRegistry::Unlock(kAchievementStreak2000); break;
      default: break;
    }
  }
  if (streak > 200 && gauges != nullptr && item_pool) {
    for (const OwnedItemEntry& e : item_pool->owned) {
      if (e.item_id == kRunItemGroundSlamSkill) gauges->ShowIconGauge(24, 24);
    }
  }
  // kModHazardStrikeChance is the percent chance of each kill to call the level's hazard strike.
  if (LevelPoints* points = GameState::level_points.get()) {
    if (engine::Random::value() < Stat(kModHazardStrikeChance) * 0.01f) points->RequestHazardStrike();
  }
  if (variant_b && kill_heal_timer <= 0) {
    kill_heal_timer = 1.0f;
    const float heal = Stat(kModKillHeal);
    if (heal > 0) Heal(heal, false);
    RunModifiers::NotifyModifierOwners(6);
  }
  RunModifiers::NotifyModifierOwners(13);
  if (enemy && enemy->immobilize_remaining > 0) RunModifiers::NotifyModifierOwners(10);
  RequestKillTutorials();
}

void PlayerController::RequestKillTutorials() {
  if (GameHooks::request_tutorial == nullptr) return;
  // The first kill explains the kill reactions; the first kill with a full meter, the ability.
  if (tutorial_hint_pending) {
    tutorial_hint_pending = false;
    GameHooks::request_tutorial(TutorialKey::FirstKill);
  }
  if (charge_tutorial_pending && ability_charge >= ability_charge_max) {
    charge_tutorial_pending = false;
    GameHooks::request_tutorial(TutorialKey::AbilityReady);
  }
}

void PlayerController::DropRewardBeacon(const Enemy& enemy) {
  // The two kinds of the warp-and-clone boss leave their reward by their own script.
  if (enemy.kind_id == kEnemyFinalBoss || enemy.kind_id == kEnemyFinalBossClone || showcase_switch != 0) return;
  const bool boss = enemy.IsBoss();
  if (!boss && !(enemy.IsElite() && engine::Random::value() * 100.0f < Stat(kModEliteChestChance))) return;
  PickupBeaconSpawner* beacons = GameState::pickup_beacons.get();
  if (beacons == nullptr) return;
  const Vector3 at = enemy.transform()->position();
  const LevelPoints* points = GameState::level_points.get();
  const int placement = boss ? enemy.chest_placement : kChestOnNavMesh;
  Vector3 where;
  switch (placement) {
    case 0:
      where = at + Vector3{0, 3, 0};
      break;
    case 1:
    case 3: {
      const Ref<engine::Transform> point =
          points == nullptr ? Ref<engine::Transform>{} : placement == 1 ? points->chest_point_a : points->chest_point_b;
      if (!point) return;
      where = point->position();
      break;
    }
    case kChestOnNavMesh: {
      engine::NavMeshHit hit;
      where = (engine::NavMesh::SamplePosition(at, hit, kChestSearchRadius, engine::NavMesh::AllAreas) ? hit.position : at) +
              Vector3{0, 2, 0};
      break;
    }
    default:
      return;
  }
  beacons->SpawnBeacon(kRewardBeaconKey, true, where);
}

void PlayerController::DropEnemyLoot(Vector3 position, Ref<Enemy> enemy, Ref<WeaponBase> killer, bool skip) {
  if (loot_suppressed) return;
  const GameManager* gm = GameState::game_manager.get();
  if (gm != nullptr && GameManager::RollEffectSkipFor(*gm)) return;
  if (enemy) DropRewardBeacon(*enemy);
  if (skip) return;
  const int kind = enemy ? enemy->kind_id : -1;
  const int n = EnemyManager::GetGroupSize(kind);
  if (n > 0) {
    RunModifiers::PushCondition(2, killer ? static_cast<float>(killer->serial) : 0.0f, 0, 0, 0);
    const int count = static_cast<int>(RunModifiers::GetModifiedStat(1.0f, kModGroupKillDrops, true));
    const float second13 =
        upgrade_levels ? upgrade_levels->GetSlot13SecondaryBonus(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0;
    for (int i = 0; i < count; ++i) {
      Ref<Pickup> drop = PlacePickup(1, position + Vector3{0.5f, 0, 0});
      const float b = second13 + MetaUpgrades::GetUpgrade6Bonus() + CharacterStats::GetDropValueBonus() +
                      std::min(static_cast<float>(GetKillStreak()) * 0.001f, 0.3f);
      int v = n;
      if (b > 0) {
        v = static_cast<int>((b + 1.0f) * static_cast<float>(n));
        if (Roll() < b - static_cast<float>(v - n) / b) v += n;
      }
      if (drop) drop->value = v;
    }
  }
  const bool variant_b = GameState::IsVariantB();
  const LevelPoints* points = GameState::level_points.get();
  const bool wave_flag = variant_b && points != nullptr && points->arena_spawner && points->arena_spawner->advance_waves;
  if (wave_flag || (shop && shop->shopKind == 2)) {
    const int drop_class = enemy ? enemy->drop_kind : 0;
    const bool drops = drop_class == 0 || drop_class == 3 || drop_class == 6 || drop_class == 7;
    if (drops && (wave_flag || Roll() < GetDropChance())) {
      // Worth 3 from the start: a crowd may merge it into a larger gem at once, which carries it.
      if (PoolManager* pools = GameState::pool_manager.get()) pools->GetPooled(drop_class, position, Quaternion::identity(), 3);
    }
    return;
  }
  const EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || !em->drops_disabled) {
    if (em != nullptr && em->has_zones) {
      // The zone the enemy died in scatters its experience.
      if (DropScatter* scatter = enemy && enemy->zone ? enemy->zone->GetComponent<DropScatter>().get() : nullptr)
        scatter->Drop(position);
    } else {
      const float r = Roll();
      float q = GetDropChance();
      const double clock = run_time;
      if (kind == kEnemyPairedStriker && clock > 30.0) q *= 0.5f;
      if ((kind == kEnemyHeraldGunner && clock < 840.0) || (kind == kEnemyChargeSlamLauncher && clock < 360.0) || (kind == kEnemyBeamBrute && clock < 240.0)) q = 1.0f;
      bool spawned = false;
      while (q > 1.0f) {
        const Vector3 jitter{engine::Random::Range(-0.4f, 0.4f), 0, engine::Random::Range(-0.4f, 0.4f)};
        SpawnExperienceDrop(enemy, position + jitter, spawned);
        q -= 1.0f;
      }
      if (r <= q) SpawnExperienceDrop(enemy, position, spawned);
    }
  }
  if (engine::Random::value() < Stat(kModShieldDropChance) * 0.01f) PlacePickup(10, position);
  if (gm != nullptr && static_cast<int>(gm->mode) == 16 && engine::Random::value() < 0.003f) PlacePickup(12, position);
}

void PlayerController::SpawnExperienceDrop(Ref<Enemy> enemy, Vector3 position, bool& spawned) {
  const bool variant_b = GameState::IsVariantB();
  int drop_class = variant_b && enemy ? enemy->drop_kind : 0;
  if (enemy) {
    switch (enemy->kind_id) {
      case kEnemyChannelled: case kEnemyCorridorChargeSlam: drop_class = 3; break;
      case kEnemyHeraldBeamBrute: case kEnemyMinionSpawner: case kEnemyBurstingExploder: case kEnemyNest:
      case kEnemyDormantChaser: case kEnemyArenaExploder: case kEnemyArenaLeaper: case kEnemyCorridorChaser:
        drop_class = 6; break;
      default: break;
    }
  }
  if (variant_b) {
    int value = 1;
    if (LoopCount() > 0) {
      value = LoopedValue(drop_class, 1);
    } else if (drop_class == 3) {
      value = 5;
    } else if (drop_class == 6) {
      value = 10;
    } else if (drop_class == 7) {
      value = 2;
    }
    if (PoolManager* pools = GameState::pool_manager.get()) {
      Vector3 at = position;
      pools->PlaceDrop(at, value, -1, 0, 0, false);
      spawned = true;
    }
  } else if (Ref<Pickup> drop = PlacePickup(drop_class, position)) {
    spawned = true;
    if (showcase_switch != 0) CollectExperienceDrop(drop);
  }
  RunModifiers::PushCondition(14, enemy && enemy->IsElite() ? 1.0f : 0.0f, 0, 0, 0);
  if (engine::Random::value() < Stat(kModSmallHealDropChance) * 0.01f) PlacePickup(8, position);
}

void PlayerController::CollectExperienceDrop(Ref<Pickup> drop) {
  if (!drop) return;
  int value = drop->value;
  if (LoopCount() > 0) value = LoopedValue(drop->pickup_kind, value);
  CollectExperience(value, drop->transform()->position(), drop->age);
  PoolManager* pools = GameState::pool_manager.get();
  const bool pooled = pools != nullptr && std::any_of(pools->pickup_pools.begin(), pools->pickup_pools.end(),
                                                      [&](const FPoolPickup& p) { return p.kind == drop->pickup_kind; });
  if (pooled) {
    pools->ReleasePickup(drop);
  } else {
    if (pools != nullptr) {
      auto& active = pools->active_pickups;
      active.erase(std::remove(active.begin(), active.end(), drop), active.end());
    }
    engine::Object::Destroy(drop->game_object());
  }
}

void PlayerController::CollectExperience(int amount, Vector3 position, float pickup_time) {
  PlayerController* p = this;
  if (amount == 0) return;
  if (amount == 1) amount *= p->RollLuckyMultiplier();
  const float u = RunModifiers::GetModifiedStat(static_cast<float>(amount), kModExperienceGain, true) + MetaUpgrades::GetUpgrade26Bonus();
  // Shops priced by rarity are paid from experience: kind 3 by a level-scaled share of the level's
  // requirement, kind 2 at ten gold a point.
  const int shop_kind = p->shop ? p->shop->shopKind : 0;
  if (shop_kind == 3 && p->experience_needed > 0) {
    const float g = u / static_cast<float>(p->experience_needed) * static_cast<float>(ExperienceGoldFactor(p->level));
    const int whole = static_cast<int>(g);
    p->AddGold(whole, g - static_cast<float>(whole));
  } else if (shop_kind == 2) {
    // Paid like every other gold, so that it counts as gold earned.
    p->AddGold(static_cast<int>(u) * 10, 0.0f);
  }
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kPickupSound, 0, 1.0f);
  PooledSpawner::SpawnAt(std::string(kPickupEffect), position);
  p->experience += u;
  p->AddRunScore(std::max(0.0f, (5.0f - pickup_time) / 5.0f * 100.0f) + 100.0f);
  const float heal = Stat(kModExperienceHeal);
  if (heal > 0 && engine::Random::value() <= 0.02f) p->Heal(heal, false);
  RunModifiers::NotifyModifierOwners(22);
  if (p->hud && p->experience_needed > 0) p->hud->SetExperienceBar(p->experience / static_cast<float>(p->experience_needed));
}

void PlayerController::SpawnExperienceAt(Vector3 position) { PlacePickup(1, position); }

}  // namespace game
