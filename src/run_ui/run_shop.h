#pragma once
// The run shop: the least of it that the player's frame and run code, the HUD and the run effects
// use (granting and taking run items, its counters, exclusions and the weapon ids it offers); the
// shop's offers, prices, re-rolls and loadout grid join this class with its own concern.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class RunShop : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> shopPanel;  // while it is active the player's queued shop waits
  bool modAutoBuy = false;  // run modifier 26: the shop buys for the player unseen
  int discountsUsed = 0;
  int rerollsTotal = 0;
  int extra_openings = 0;  // further openings: each close reopens the shop while above 0
  int free_rerolls = 0;
  int shopKind = 0;  // 0 standard, 1 free choice, 2 station (with 3 the modes that fix the group limits)
  std::array<int, 79> owned_counts{};  // per weapon id
  std::vector<int> exclusions;         // run-item ids the shop never offers
  std::vector<int> offered;            // run-item ids in the current offer slots
  std::vector<int> candidate_weapons;  // weapon ids the shop may offer
  std::array<int, 3> run_counters{};   // carried between the stages of a run
  int refresh_count = 0;

  // Gives a run item to the player: refuses a second copy of a unique item (false); unless
  // skip_stats, adds its records (through the amplify rule) and registers its effects; then records
  // it in the player's item pool.
  bool GrantItem(int item_id, int slot, bool flag, bool skip_stats);
  // Takes a run item away again: its records and its effects.
  void RemoveItem(int item_id);
  void Refresh(bool keep_layout);
  void InitOwnedArrays();
  bool IsItemExcluded(int weapon_id, int item_id) const;
  bool IsItemOffered(int item_id) const;
  void LevelUpRandomOwnedItems(int count);
  void LevelUpAllOwnedItems();
  void RandomizeOwnedWeapons();
  bool IsOpen() const { return shopPanel && shopPanel->active_self(); }
  // Redraws the HUD's row of run-item icons.
  void RefreshRunItemIcons() {}

  static const engine::FieldTable<RunShop> fields;
};

}  // namespace game
