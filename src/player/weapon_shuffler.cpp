/*
 * Swaps the player's weapons for reserve weapons of the same kind on a timer. Update creates the
 * holders and fills the pools on the first unpaused frame, then calls Shuffle each time the period
 * has run out. Shuffle strips the player of all held weapons and passes them one by one to
 * Exchange, which draws a replacement, places it and carries the number of upgrades over. The
 * pools change with each exchange: the drawn weapon leaves its pool and the old one enters it,
 * with one entry per weapon id.
 */
#include "src/player/weapon_shuffler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Indexed by kind minus 1, in the same order as the holders array in Setup.
constexpr const char* kHolderNames[WeaponShuffler::kPoolCount] = {"shuffle_reserve_kind1", "shuffle_reserve_kind2",
                                                                  "shuffle_reserve_kind3"};

// Returns a copy, so a pool entry keeps its own list; without a stats table or a row for the
// weapon the list is empty and PickUpgrade finds nothing to give.
std::vector<UpgradeOption> UpgradeOptionsOf(int weapon_id) {
  const WeaponStatsTable* stats = GameState::weapon_stats_table.get();
  const std::vector<UpgradeOption>* options = stats != nullptr ? stats->GetUpgradeOptions(WeaponId{weapon_id}) : nullptr;
  return options != nullptr ? *options : std::vector<UpgradeOption>{};
}

int HeldCount(const PlayerController& player) {
  int n = 0;
  for (int c : player.group_count) n += c;
  return n;
}

}  // namespace

void WeaponShuffler::Update() {
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr || player->paused) return;
  timer += engine::Time::delta_time();
  // The timer goes back to zero instead of losing one period, so any overshoot is dropped: with a
  // period of 5, a frame ending at 5.02 starts the next wait at 0. If this falls due before the
  // setup below has run, Shuffle returns at once and the wait starts again.
  if (period <= timer) {
    Shuffle();
    timer = 0.0f;
  }
  if (needs_setup) {
    Setup();
    BuildPools();
    needs_setup = false;
  }
}

void WeaponShuffler::Setup() {
  engine::Ref<engine::GameObject>* holders[kPoolCount] = {&holder_kind1, &holder_kind2, &holder_kind3};
  for (int i = 0; i < kPoolCount; ++i) {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(kHolderNames[i]);
    holder->transform()->SetParent(transform(), true);
    *holders[i] = holder;
  }
  saved_counts = {};
  pool_kind1 = WeaponDataList{};
  pool_kind2 = WeaponDataList{};
  pool_kind3 = WeaponDataList{};
}

void WeaponShuffler::BuildPools() {
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (classes == nullptr) {
    engine::Debug::LogError("weapon shuffler: no weapon class table; the reserve stays empty");
    return;
  }
  for (int id = 0; id < kWeaponCount; ++id) {
    const WeaponClassRecord record = classes->Get(WeaponId{id});
    // An achievement id of 0 means the weapon has no unlock condition. IsUnlocked answers false
    // until AchievementRegistry::BuildIndexMap has run, so the index must exist before this loop
    // or each weapon with a condition is left out. The pools are filled once, so a weapon unlocked
    // later in the run does not join them.
    if (record.achievement_id != 0 && !AchievementRegistry::IsUnlocked(AchievementId{record.achievement_id})) continue;
    const int kind = KindOf(id);
    WeaponDataList* pool = PoolOf(kind);
    if (pool == nullptr) continue;
    const engine::Ref<engine::GameObject> prefab = classes->GetPrefab(WeaponId{id});
    if (!prefab) continue;
    engine::Ref<engine::GameObject> instance = engine::Object::Instantiate(prefab);
    engine::Ref<WeaponBase> weapon = instance ? instance->GetComponent<WeaponBase>() : engine::Ref<WeaponBase>{};
    if (!weapon) {
      engine::Debug::LogError("weapon shuffler: the prefab of weapon " + std::to_string(id) + " has no weapon component");
      // The instance was already created, so it has to be destroyed here or it would stay in the
      // scene without an owner.
      if (instance) engine::Object::Destroy(instance);
      continue;
    }
    if (engine::GameObject* holder = HolderOf(kind)) instance->transform()->SetParent(holder->transform(), false);
    instance->SetActive(false);
    pool->Add(Weapon_Data{id, weapon, UpgradeOptionsOf(id)});
  }
}

void WeaponShuffler::Shuffle() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr || needs_setup) return;
  // The counts are copied before they are zeroed because the loop below still needs them as its
  // bounds. Zeroing first also lets Place recognise a successful attachment by a rise in the
  // total.
  saved_counts = player->group_count;
  player->group_count = {};
  // Every held weapon is taken off the player before any is placed, and each exchange fills the
  // place of the weapon it replaces (group by group, slot by slot in the visit order): no weapon
  // can take a place another still needs, so the player holds as many weapons afterwards.
  std::vector<std::pair<engine::Ref<WeaponBase>, int>> held;
  for (int g : kGroupVisitOrder) {
    auto& row = player->weapons[static_cast<size_t>(g)];
    const auto& visuals = player->slot_visuals[static_cast<size_t>(g)].game_objects;
    // The smaller of the two bounds keeps the loop inside the row when the count is larger than
    // the row.
    const int n = std::min(saved_counts[static_cast<size_t>(g)], static_cast<int>(row.size()));
    for (int k = 0; k < n; ++k) {
      engine::Ref<WeaponBase>& slot = row[static_cast<size_t>(k)];
      if (slot) {
        // The list takes over the reference together with its group, since the slot is emptied a
        // few lines down and Exchange needs both.
        held.emplace_back(slot, g);
        // Off the player: its count and the effects of its level go, and come back when it is
        // placed again (AttachWeapon).
        const int id = slot->type_id;
        if (id >= 0 && id < kWeaponCount) {
          int& copies = player->weapon_copies[static_cast<size_t>(id)];
          copies = std::max(copies - 1, 0);
        }
        // The level effects are taken back just for a weapon whose level was set up; otherwise
        // there is nothing to undo.
        if (slot->level_initialised) slot->OnLevelRemoved(slot->level);
      }
      slot = {};
      if (k < static_cast<int>(visuals.size()) && visuals[static_cast<size_t>(k)]) {
        visuals[static_cast<size_t>(k)]->SetActive(false);
      }
    }
  }
  for (const auto& [weapon, group] : held) Exchange(weapon, group);
}

// Runs in a fixed order: take the old id out of the pool, draw, add the old weapon, then take out
// the drawn one. With old id 5 and a pool of 5, 8 and 9, the draw sees 8 and 9; if it gives 8, the
// pool ends as 9 and 5, the 5 now being the player's former weapon.
void WeaponShuffler::Exchange(const engine::Ref<WeaponBase>& old_weapon, int group) {
  WeaponBase& e = *old_weapon;
  e.SetFiring(false, false);
  const int kind = KindOf(e.type_id);
  WeaponDataList* pool = PoolOf(kind);
  if (pool == nullptr) {
    // Weapons of other kinds are never exchanged.
    Place(old_weapon, group);
    return;
  }
  if (engine::GameObject* holder = HolderOf(kind)) e.transform()->SetParent(holder->transform(), false);
  pool->RemoveById(e.type_id);
  e.game_object()->SetActive(false);
  e.transform()->set_position(transform()->position());
  if (kind == 1 || kind == 3) e.transform()->set_rotation(engine::Quaternion::identity());

  // Drawn while the old id is absent from the pool, so the player is not handed the weapon just
  // given up.
  const auto [id, index] = PickRandom(kind);
  (void)index;
  const Weapon_Data own{e.type_id, old_weapon, UpgradeOptionsOf(e.type_id)};
  // Keeps the rule of one entry per id, on which FindById and RemoveById depend because they stop
  // at the first match.
  const bool own_added = pool->FindById(e.type_id).weapon_id == WeaponDataList::kNoneId;
  if (own_added) pool->Add(own);
  // A copy, because RemoveById on the next line shifts the pool's entries.
  const Weapon_Data drawn = pool->FindById(id);
  pool->RemoveById(id);

  // A failed draw (an empty pool), a reserve object that no longer exists or one that cannot take
  // the old weapon's place leaves the player the old weapon with its upgrades; nothing is carried
  // over.
  bool replaced = drawn.weapon_id != WeaponDataList::kNoneId && drawn.weapon;
  // A drawn weapon that did not fit returns to the pool for a later shuffle. One whose object is
  // gone is not added back, so it cannot be drawn again.
  if (replaced && !Place(drawn.weapon, group)) {
    pool->Add(drawn);
    replaced = false;
  }
  if (!replaced) {
    // The player keeps the old weapon, so its new pool entry must go; otherwise a later draw could
    // hand out a weapon that is still held.
    if (own_added) pool->Remove(own);
    // Its own place always fits it; any other free place is the last resort.
    if (!Place(old_weapon, group) && !Place(old_weapon, -1))
      engine::Debug::LogError("weapon shuffler: weapon " + std::to_string(e.type_id) + " found no place to go back to");
    return;
  }
  WeaponBase& fresh = *drawn.weapon;
  // Each pass asks PickUpgrade afresh, so an option filled up by an earlier pass drops out. The
  // counter on the new weapon rises too, which lets the next shuffle pass on the same number.
  for (int i = 0; i < e.upgrade_applications; ++i) {
    const WeaponUpgradeId upgrade = PickUpgrade(drawn, fresh);
    // Every upgrade is at its maximum: the rest of the carry-over is dropped.
    if (upgrade == WeaponUpgradeId::None) break;
    fresh.ApplyUpgrade(static_cast<int>(upgrade));
    ++fresh.upgrade_applications;
  }
  // The number has moved to the new weapon. Left in place, it would be added to the next
  // carry-over when this weapon is drawn again: 3 kept plus 3 received would make 6.
  e.upgrade_applications = 0;
}

// The outcome is read from the player's total: it must be higher after AttachWeapon than before.
// This works in Exchange because the held weapons were taken off the counts beforehand.
bool WeaponShuffler::Place(const engine::Ref<WeaponBase>& weapon, int group) const {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr || !weapon) return false;
  const int before = HeldCount(*player);
  player->AttachWeapon(weapon->type_id, weapon, group);
  return HeldCount(*player) > before;
}

int WeaponShuffler::KindOf(int weapon_id) const {
  const WeaponaryTable* catalogue = GameState::weaponary_table.get();
  const Weaponary* row = catalogue != nullptr ? catalogue->FindByWeaponId(weapon_id) : nullptr;
  return row != nullptr ? row->category : 0;
}

std::pair<int, int> WeaponShuffler::PickRandom(int kind) {
  WeaponDataList* pool = PoolOf(kind);
  if (pool == nullptr) return {WeaponDataList::kNoneId, -1};
  // For a pool of four, kind 1 draws from indexes 0 to 2 and the other kinds from 0 to 3. With an
  // empty pool no index passes the check below, so the answer carries the none id.
  const int index = kind == 1 ? engine::Random::Range(0, pool->count - 1) : engine::Random::Range(0, pool->count);
  if (index >= 0 && index < pool->count) return {pool->items[static_cast<size_t>(index)].weapon_id, index};
  return {WeaponDataList::kNoneId, index};
}

WeaponUpgradeId WeaponShuffler::PickUpgrade(const Weapon_Data& data, const WeaponBase& weapon) const {
  std::vector<WeaponUpgradeId> eligible;
  for (const UpgradeOption& option : data.upgrade_options) {
    const int u = static_cast<int>(option.upgrade);
    if (u < 0 || u >= WeaponBase::kUpgradeCount) continue;
    // A counter list too short for this upgrade means it has not been taken yet. With a maximum of
    // 3, a weapon at 2 is still eligible and one at 3 is not.
    const int taken = u < static_cast<int>(weapon.upgrade_counts.size()) ? weapon.upgrade_counts[static_cast<size_t>(u)] : 0;
    if (taken < option.max_count) eligible.push_back(option.upgrade);
  }
  if (eligible.empty()) return WeaponUpgradeId::None;
  // Each eligible entry has the same chance, so an upgrade listed twice in the options is twice as
  // likely.
  return eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];
}

WeaponDataList* WeaponShuffler::PoolOf(int kind) {
  switch (kind) {
    case 1: return &pool_kind1;
    case 2: return &pool_kind2;
    case 3: return &pool_kind3;
    default: return nullptr;
  }
}

engine::GameObject* WeaponShuffler::HolderOf(int kind) const {
  switch (kind) {
    case 1: return holder_kind1.get();
    case 2: return holder_kind2.get();
    case 3: return holder_kind3.get();
    default: return nullptr;
  }
}

const engine::FieldTable<WeaponShuffler> WeaponShuffler::fields{{"period", &WeaponShuffler::period}};

ENGINE_COMPONENT(WeaponShuffler);

}  // namespace game
