#include "src/run_ui/run_shop.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/run_item_table.h"
#include "src/player/player_controller.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

std::vector<engine::Ref<WeaponBase>> HeldWeapons() {
  std::vector<engine::Ref<WeaponBase>> out;
  if (PlayerController* player = GameState::player.get())
    for (const auto& row : player->weapons)
      for (const auto& w : row)
        if (w) out.push_back(w);
  return out;
}

}  // namespace

bool RunShop::GrantItem(int item_id, int /*slot*/, bool /*flag*/, bool skip_stats) {
  PlayerController* player = GameState::player.get();
  const RunItemDataTable* table = GameState::run_item_table.get();
  if (player == nullptr || table == nullptr || !player->item_pool) return false;
  const RunItemData* item = table->map.live_map().Get(RunItemId{item_id});
  if (item == nullptr) return false;
  int index = -1;
  if (item->max_count == 1 && player->item_pool->FindIdIndex(item_id, index)) return false;
  if (!skip_stats) {
    for (const ModifierRecord& r : item->modifiers) RunModifiers::AddModifier(RunModifiers::DoubleIfAmplified(r));
    if (const auto* effects = item->effects.effects())
      for (const auto& e : *effects) RunModifiers::RegisterOwner(e.get());
  }
  player->item_pool->AddOwnedItem(item_id);
  return true;
}

void RunShop::RemoveItem(int item_id) {
  const RunItemDataTable* table = GameState::run_item_table.get();
  if (table == nullptr) return;
  const RunItemData* item = table->map.live_map().Get(RunItemId{item_id});
  if (item == nullptr) return;
  for (const ModifierRecord& r : item->modifiers) RunModifiers::RemoveModifier(RunModifiers::DoubleIfAmplified(r), false);
  if (const auto* effects = item->effects.effects())
    for (const auto& e : *effects) RunModifiers::SetOwnerActive(e.get(), false);
  if (PlayerController* player = GameState::player.get())
    if (player->item_pool) player->item_pool->RemoveOwnedItem(item_id);
}

void RunShop::Refresh(bool /*keep_layout*/) { ++refresh_count; }

void RunShop::InitOwnedArrays() { owned_counts.fill(0); }

bool RunShop::IsItemExcluded(int /*weapon_id*/, int item_id) const {
  return std::find(exclusions.begin(), exclusions.end(), item_id) != exclusions.end();
}

bool RunShop::IsItemOffered(int item_id) const {
  return std::find(offered.begin(), offered.end(), item_id) != offered.end();
}

void RunShop::LevelUpRandomOwnedItems(int count) {
  std::vector<engine::Ref<WeaponBase>> held = HeldWeapons();
  for (int i = 0; i < count && !held.empty(); ++i) {
    const int k = engine::Random::Range(0, static_cast<int>(held.size()));
    OwnedItem::RefreshFromData(*held[static_cast<std::size_t>(k)]);
  }
}

void RunShop::LevelUpAllOwnedItems() {
  for (const auto& w : HeldWeapons()) OwnedItem::RefreshFromData(*w);
}

void RunShop::RandomizeOwnedWeapons() { ++refresh_count; }

ENGINE_COMPONENT(RunShop);
const engine::FieldTable<RunShop> RunShop::fields{{"shopPanel", &RunShop::shopPanel},
                                                  {"shopKind", &RunShop::shopKind},
                                                  {"exclusions", &RunShop::exclusions},
                                                  {"candidate_weapons", &RunShop::candidate_weapons}};

}  // namespace game
