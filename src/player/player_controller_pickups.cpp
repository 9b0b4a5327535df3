// The pickups the player collects: the fourteen kinds, what each grants, and when a pickup stays.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/inventory_screen.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kPickupTag = "Pickup";
constexpr const char* kPickupSpark = "HitSpark";
constexpr float kPowerUpSeconds = 30.0f;
constexpr float kPowerUpVolume = 3.6f;
constexpr int kCrystalGauge = 42;

void Play(const std::string& sound, float volume = 1.0f) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(sound, 0, volume);
}

void Release(const engine::Ref<Pickup>& pickup) {
  if (PoolManager* pool = GameState::pool_manager.get()) {
    pool->ReleasePickup(pickup);
  } else {
    pickup->game_object()->SetActive(false);
  }
}

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

void AddTimed(int key, float flat, float percent, float seconds) {
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(key, flat, percent), seconds));
}

}  // namespace

void PlayerController::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->CompareTag(kPickupTag)) return;
  engine::Ref<Pickup> pickup = other->game_object()->GetComponent<Pickup>();
  if (!pickup) return;
  const int kind = pickup->pickup_kind;
  const engine::Vector3 at = body ? body->position() : transform()->position();
  switch (kind) {
    case 0:
    case 3:
    case 6:
    case 7:
      // A gem flying into a merge is already carried by the larger one.
      if (!pickup->merging) CollectExperienceDrop(pickup);
      break;
    case 1: {  // gold
      Play("gold");
      PooledSpawner::SpawnAt(kPickupSpark, at - engine::Vector3::up() * 1.75f);
      const int amount = static_cast<int>(pickup->value);
      // A wave arena of variant B pays gold tenfold; the run's collected count keeps the raw amount.
      const LevelPoints* points = GameState::level_points.get();
      const bool boosted = GameState::IsVariantB() && points != nullptr && points->arena_spawner &&
                           points->arena_spawner->advance_waves;
      AddGold(boosted ? amount * 10 : amount, 0.0f);
      gold_collected += amount;
      Release(pickup);
      if (GameState::IsVariantB()) break;
      if (gold_collected >= 3000) AchievementRegistry::Unlock(kAchievementRunGold3000);
      if (gold_collected >= 2000) AchievementRegistry::Unlock(kAchievementRunGold2000);
      // The profile's most gold picked up in one run, which the gold achievements show.
      GameState::stats.stat_22 = std::max(GameState::stats.stat_22, gold_collected);
      break;
    }
    case 2:  // inventory item
      Play("item");
      PooledSpawner::SpawnAt(kPickupSpark, at);
      if (pickup->key_id != 0) {
        InventoryScreen::AddItem(pickup->key_id);
        InventoryScreen::RemoveKey(pickup->key_id);
      }
      pickup->GrantStoredReward();
      break;
    case 4:  // shop chest
      if (level == 0) level = 1;
      AddRunScore(5000.0f);
      ++chests_opened;
      // The profile's most shop chests in one run, which an unlock reads.
      if (chests_opened > GameState::stats.arena.arena_stat_17) {
        GameState::stats.arena.arena_stat_17 = chests_opened;
        UnlockRegistry::CheckGroup(kUnlockGroupShopChests);
      }
      if (shop_queue_blocked) {
        ++queued_shops;
        pickup->GrantStoredReward();
        break;
      }
      if (shop) shop->queuedOpenings = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModShopReopenings, true));
      OpenShop(0, true, 0, 0, 0, true);
      pickup->GrantStoredReward();
      break;
    case 5: {  // health
      bool released = false;
      if (Active(kModHealthPickupLevel)) {
        experience += static_cast<float>(experience_needed);
        Release(pickup);
        released = true;
      }
      auto count_pickup = [&] {
        if (!released) Release(pickup);
        Play("item");
        ++health_pickups;
        if (GameState::IsVariantB()) {
          // The profile's health pickups of variant-B runs, which an unlock reads.
          ++GameState::stats.arena.arena_stat_16;
          UnlockRegistry::CheckGroup(kUnlockGroupHealthPickups);
        }
      };
      if (Active(kModHealthPickupAlwaysCounts)) {
        RunModifiers::NotifyModifierOwners(RunEvent::PickupCollected);
        count_pickup();
        break;
      }
      if (health < GetMaxHealth()) {
        Heal(RunModifiers::GetModifiedStat(MetaUpgrades::GetUpgrade29Value(), kModHealthPickupHeal, true), false);
        count_pickup();
        RunModifiers::NotifyModifierOwners(RunEvent::PickupCollected);
        for (int g = 0; g < kGroupCount; ++g) {
          const auto& row = weapons[static_cast<size_t>(g)];
          const size_t n = std::min(row.size(), static_cast<size_t>(std::max(0, group_count[static_cast<size_t>(g)])));
          for (size_t s = 0; s < n; ++s)
            if (WeaponBase* w = row[s].get(); w != nullptr && w->type_id == kWeaponEffectStrike) w->RegisterLevelPassive();
        }
      }
      break;
    }
    case 8:  // small heal
      Release(pickup);
      Heal(1.0f, false);
      break;
    case 9: {  // item chest
      if (shop && shop->IsOpen()) break;
      // Every item may come out of a chest; the list is kept for its storage (sized at the start).
      std::vector<int>& allowed = chest_item_ids_;
      allowed.clear();
      if (const RunItemDataTable* table = GameState::run_item_table.get())
        for (RunItemId id : table->GetIdList()) allowed.push_back(static_cast<int>(id));
      pending_item = item_pool ? item_pool->RollItem(nullptr, true, &allowed, 0, false) : 0;
      const RunItemDataTable* table = GameState::run_item_table.get();
      const RunItemData* record = table != nullptr ? table->map.live_map().Get(RunItemId{pending_item}) : nullptr;
      // The roll's fall-back may name an item the shop would refuse (a unique one already held):
      // the chest then yields no item instead of a panel whose offer cannot be taken.
      int index = -1;
      const bool refused = record == nullptr || (record->max_count == 1 && item_pool && item_pool->FindIdIndex(pending_item, index));
      if (refused) {
        pending_item = 0;
        Release(pickup);
        break;
      }
      SetPausedFlags();
      if (hud) hud->ShowPickupPanel(*record, 0);
      Release(pickup);
      break;
    }
    case 10:  // shield
      Play("shield");
      shield_pool += RunModifiers::GetModifiedStat(pickup->value, kModShieldGain, true);
      if (hud) {
        if (hud->shieldPanel && !hud->shieldPanel->active_self()) hud->shieldPanel->SetActive(true);
        if (hud->shieldBar) hud->shieldBar->game_object()->SetActive(true);
      }
      // The bar's reference grows by what the pool gained, so that a full shield reads full.
      shield_total += RunModifiers::GetModifiedStat(pickup->value, kModShieldGain, true);
      AbsorbWithShield(0.0f);
      pickup->GrantStoredReward();
      break;
    case 11:  // charge crystal
      AddAbilityCharge(10.0f);
      RunModifiers::AddModifier(ModifierRecord(kModDamage, 0.0f, 2.0f));
      if (hud && hud->gaugeBar) hud->gaugeBar->IncrementGauge(kCrystalGauge, kCrystalGauge);
      pickup->GrantStoredReward();
      break;
    case 12: {  // power-up
      const int sub = pickup->buff_variant;
      switch (sub) {
        case 1: AddTimed(66, 1.0f, 0.0f, kPowerUpSeconds); break;
        case 2: AddTimed(3, 0.0f, 50.0f, kPowerUpSeconds); break;
        case 3: AddTimed(37, 5.0f, 0.0f, kPowerUpSeconds); break;
        case 4: AddAbilityCharge(ability_charge_max); break;
        case 5: AddTimed(73, 2.0f, 0.0f, kPowerUpSeconds); break;
        case 6: AddTimed(7, 0.0f, 100.0f, kPowerUpSeconds); break;
        case 7:
          if (EnemyManager* em = GameState::enemy_manager.get()) em->kill_all_timer = 12.0f;
          PooledSpawner::SpawnAt("ShockRing", at);
          break;
        default: break;
      }
      if (sub >= 1 && sub <= 7) Play("power_up_" + std::to_string(sub), kPowerUpVolume);
      Release(pickup);
      break;
    }
    case 13:  // rush
      AddTimed(89, 2.0f, 0.0f, 5.0f);
      pickup->GrantStoredReward();
      break;
    default:
      break;
  }
}

}  // namespace game
