/*
 * Takes snapshots of the selected character's and the profile's counters, and of the purchases a
 * run starts with, and turns them into JSON and text. The progression mark is a plain read of
 * GameState, so one taken before a session can be set against one taken after. The run-start mark
 * takes two steps: ReserveRunStart makes room in the mark and in a shared static scratch, then
 * MarkRunStart gathers stat keys from tree, items and upgrades and sums the run's stored modifiers
 * for them. The formatters read finished marks and no game state.
 */
#include "apps/headless_run/progression.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/game_object.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"

namespace runner {
namespace {

using game::GameState;

std::string Pair(int a, int b) { return std::to_string(a) + ":" + std::to_string(b); }

// The run-start mark's working lists, made with the mark's room before the run: the mark is taken
// in the run's first frames, whose allocations the runner keeps to none.
struct MarkScratch {
  std::vector<game::SkillTreeNode*> nodes;  // the tree in breadth-first order, each node once
  std::vector<int> keys;                    // stat keys, then sorted and made unique
};

// One scratch serves the whole process, so that ReserveRunStart and MarkRunStart reach the same
// storage. Two marks cannot be taken at the same time.
MarkScratch& Scratch() {
  static MarkScratch scratch;
  return scratch;
}

// A tree, the loadout's items, the stat upgrades and their stat keys: far more than the content has.
constexpr std::size_t kNodeRoom = 256;
// These are reserved sizes, not limits: a longer list still works, but its vector then allocates
// in the middle of the run.
constexpr std::size_t kKeyRoom = 1024;
constexpr std::size_t kListRoom = 256;

// The nodes of the selected character's tree, each once, into `out`.
void TreeNodes(std::vector<game::SkillTreeNode*>& out) {
  // The list is both the result and the queue of the walk. Clearing it keeps its capacity, and an
  // early return below leaves it empty, which the caller reads as a tree without cards.
  out.clear();
  const game::CharacterDataTable* table = GameState::character_data_table.get();
  if (table == nullptr) return;
  // Read in place: a copy of the record would copy its texts.
  const game::CharacterData* record = table->map.live_map().Get(game::CharacterKind{GameState::selected_character});
  engine::GameObject* tree = record != nullptr ? record->effects_prefab.get() : nullptr;
  game::SkillTreeRoot* root = tree != nullptr ? tree->GetComponent<game::SkillTreeRoot>().get() : nullptr;
  if (root == nullptr || !root->root) return;
  out.push_back(root->root.get());
  // The walk goes by index and asks for the size again on each pass, because push_back lengthens
  // the list and may move its storage. The search before each push keeps a node with two parents
  // from being listed twice, and ends the walk even if children formed a loop.
  for (std::size_t head = 0; head < out.size(); ++head)
    for (const auto& child : out[head]->children)
      if (game::SkillTreeNode* c = game::SkillTreeNode::NodeOf(child);
          c != nullptr && std::find(out.begin(), out.end(), c) == out.end())
        out.push_back(c);
}

}  // namespace

ProgressionMark MarkProgression() {
  ProgressionMark m;
  m.upgrade_points = GameState::stats.upgrade_points;
  const auto& rows = GameState::stats.arena.character_rows;
  const int c = GameState::selected_character;
  // Without a row for the selected character the mark keeps character -1 and zero currency and
  // points, but its upgrade points are already filled in.
  if (c < 0 || c >= static_cast<int>(rows.size())) return m;
  m.character = c;
  m.currency = rows[static_cast<std::size_t>(c)].currency;
  m.points = rows[static_cast<std::size_t>(c)].points;
  return m;
}

void ReserveRunStart(RunStartMark& m) {
  m.cards.reserve(kListRoom);
  m.loadout.reserve(kListRoom);
  m.stat_upgrades.reserve(kListRoom);
  m.stats.reserve(kKeyRoom);
  MarkScratch& scratch = Scratch();
  scratch.nodes.reserve(kNodeRoom);
  scratch.keys.reserve(kKeyRoom);
}

void MarkRunStart(RunStartMark& m) {
  m.taken = true;
  m.cards.clear();
  m.loadout.clear();
  m.stat_upgrades.clear();
  m.stats.clear();
  MarkScratch& scratch = Scratch();
  std::vector<int>& keys = scratch.keys;
  keys.clear();
  // The stats every card of the tree, every equipped item and every stat upgrade could raise, so
  // that runs before and after a purchase show the same stats.
  TreeNodes(scratch.nodes);
  for (game::SkillTreeNode* node : scratch.nodes) {
    // The card list names levelled nodes alone, as in "12:3" for node 12 at level 3, while the
    // next line takes the stat keys of unlevelled nodes too.
    if (node->Level() > 0) m.cards.push_back(Pair(node->node_index, node->Level()));
    for (const game::ModifierRecord& r : node->bundle.records) keys.push_back(r.stat_key);
  }
  const game::CharacterItemDataTable* items = GameState::character_item_table.get();
  for (game::CharacterItemId id : GameState::selected_items) {
    // Id 0 marks a slot with nothing to record.
    if (static_cast<int>(id) == 0) continue;
    m.loadout.push_back(static_cast<int>(id));
    // An item without a table record stays in the loadout list, but adds no stat keys.
    const game::CharacterItemData* item = items != nullptr ? items->map.live_map().Get(id) : nullptr;
    if (item == nullptr) continue;
    for (const auto* list : {&item->level_modifiers, &item->run_modifiers})
      for (const game::ModifierRecord& r : *list) keys.push_back(r.stat_key);
  }
  const auto& levels = GameState::stats.item_levels;
  // The position in item_levels is also the stat effect's id, and its key is taken at level 0 too.
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (levels[k] > 0) m.stat_upgrades.push_back(Pair(static_cast<int>(k), levels[k]));
    if (GameState::stat_effect_table)
      keys.push_back(GameState::stat_effect_table->Get(game::StatEffectId{static_cast<int>(k)}).stat_key);
  }
  // std::unique drops neighbouring duplicates alone, so the sort must come first: 7, 3, 7 becomes
  // 3, 7, 7 and then 3, 7.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  const game::RunModifiers* registry = game::RunModifiers::Current();
  for (int key : keys) {
    std::array<double, 2> sum{0, 0};
    if (registry != nullptr) {
      // Reads no further than the registry's count or its storage, whichever is smaller.
      const int n = std::min<int>(game::RunModifiers::record_count, static_cast<int>(registry->records.size()));
      for (int i = 0; i < n; ++i) {
        const game::ModifierRecord& r = registry->records[static_cast<std::size_t>(i)];
        if (r.stat_key != key) continue;
        sum[0] += r.flat_value;
        sum[1] += r.percent_value;
      }
    }
    // A key that no record raises, or a run without a registry, still gets an entry with 0 and 0.
    m.stats.emplace_back(key, sum);
  }
}

void AddProgressionJson(nlohmann::json& profile, const ProgressionMark& before, const ProgressionMark& after) {
  profile["character_currency_before"] = before.currency;
  profile["character_currency_after"] = after.currency;
  profile["character_points_before"] = before.points;
  profile["character_points_after"] = after.points;
  profile["upgrade_points_before"] = before.upgrade_points;
  profile["upgrade_points_after"] = after.upgrade_points;
}

nlohmann::json RunStartJson(const RunStartMark& mark) {
  // A null pointer turns into JSON null, which tells a run start that was not marked from one with
  // empty lists.
  if (!mark.taken) return nullptr;
  nlohmann::json stats = nlohmann::json::object();
  for (const auto& [key, values] : mark.stats) stats[std::to_string(key)] = {{"flat", values[0]}, {"percent", values[1]}};
  return {{"cards", mark.cards}, {"loadout", mark.loadout}, {"stat_upgrades", mark.stat_upgrades}, {"stats", stats}};
}

std::string ProgressionText(const ProgressionMark& before, const ProgressionMark& after) {
  return "currency " + std::to_string(before.currency) + " -> " + std::to_string(after.currency) + ", points " +
         std::to_string(before.points) + " -> " + std::to_string(after.points) + ", upgrade points " +
         std::to_string(before.upgrade_points) + " -> " + std::to_string(after.upgrade_points);
}

std::string RunStartText(const RunStartMark& mark) {
  auto join = [](const std::vector<std::string>& v) {
    std::string r;
    for (const auto& x : v) r += (r.empty() ? "" : " ") + x;
    return r.empty() ? std::string("none") : r;
  };
  std::vector<std::string> loadout;
  for (int i : mark.loadout) loadout.push_back(std::to_string(i));
  return "cards " + join(mark.cards) + "; loadout " + join(loadout) + "; stat upgrades " + join(mark.stat_upgrades);
}

}  // namespace runner
