// The run start: the registry's storage, then every source of starting records and effects in the
// fixed order (built-ins, prestige, skill tree, character items, progression track, stat upgrades,
// equipment, constellations) and the health inversion.
#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/run/character_stats.h"
#include "src/run/enemy_modifier_effect.h"
#include "src/run/player_effects.h"
#include "src/run/revive_effect.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"
#include "src/run/stat_effect.h"

namespace game {

namespace {

// One entry of a constellation row.
struct RowEntry {
  // Record entries use only key and Effect entries only type; in the other two kinds type is null
  // and must not be dereferenced.
  enum Kind { Record, Effect, EntryFlags, Everything } kind = Record;
  int key = 0;                           // Record: the stat key
  const std::type_info* type = nullptr;  // Effect: the class
};

RowEntry Rec(int key) { return {RowEntry::Record, key, nullptr}; }
template <class T>
RowEntry Eff() {
  return {RowEntry::Effect, 0, &typeid(T)};
}
const RowEntry kFlags{RowEntry::EntryFlags, 0, nullptr};
const RowEntry kAll{RowEntry::Everything, 0, nullptr};

using Row = std::vector<RowEntry>;

// The constellation rows of variant A (index = constellation id; ids above the table use "all").
const std::vector<Row>& RowsA() {
  // A row's position is its constellation id, so a row inserted in the middle would shift every
  // later id. The table covers ids 0 to 25.
  static const std::vector<Row> rows = {
      {},
      {Rec(55), Rec(56)},
      {Eff<ReviveEffect>()},
      {Rec(3), Eff<EnemyModifierEffect>()},
      {Rec(3), Rec(4)},
      {Rec(46), kFlags},
      {Eff<EnemyModifierEffect>()},
      {Rec(18), Rec(20)},
      {Rec(57), Rec(58)},
      {Rec(57), Rec(59)},
      {kAll},
      {Eff<DeathCountdownEffect>()},
      {Eff<EnemyModifierEffect>()},
      {kAll},
      {Rec(21), Rec(22), Rec(30)},
      {Eff<EnemyModifierEffect>(), Eff<EnemyModifierEffect>()},
      {Eff<StatEffect>(), Rec(47), Rec(48)},
      {Rec(24), Rec(40), Rec(40)},
      {Rec(50), Rec(51), Rec(52), Rec(9)},
      {Rec(14), Rec(10), Rec(27), Rec(28), Rec(29)},
      {Rec(71), Eff<EnemyModifierEffect>()},
      {Rec(71), Rec(81)},
      {Rec(71), Rec(82)},
      {Rec(83)},
      {Rec(84), Rec(71)},
      {Rec(85), Rec(71)},
  };
  return rows;
}

// Variant B: the rows that differ from variant A.
const Row* RowB(int id) {
  // Each row carries its own id here; an id without a row, such as 3, gives null and so falls back
  // to variant A's row.
  static const std::vector<std::pair<int, Row>> rows = {
      {1, {Rec(71), Eff<EnemyModifierEffect>()}},
      {2, {Eff<ReviveEffect>(), Rec(71)}},
      {4, {Rec(80), Rec(64)}},
      {5, {Rec(37), kFlags}},
      {8, {Rec(57), Rec(74), Rec(75), Rec(10), Rec(71)}},
      {9, {Rec(57), Rec(76), Rec(77), Rec(78), Rec(71)}},
      {11, {Rec(72), Rec(7)}},
      {15, {Rec(3), Rec(98)}},
      {18, {Rec(26), Rec(71)}},
      {19, {Rec(29), Rec(79)}},
  };
  for (const auto& [key, row] : rows)
    if (key == id) return &row;
  return nullptr;
}

void ApplyConstellationRow(int id, const Constelation_Data& data) {
  static const Row kEverything{kAll};
  const Row* row = nullptr;
  // In variant B, id 5 takes key 37 and the flags, id 6 has no row there and takes variant A's,
  // and id 26 takes everything. The id comes from a list index in ApplyConstellations, so it is
  // not negative when it is cast.
  if (GameState::IsVariantB()) row = RowB(id);
  if (row == nullptr) row = id < static_cast<int>(RowsA().size()) ? &RowsA()[static_cast<std::size_t>(id)] : &kEverything;
  // The n-th mention of a key or class in a row takes the n-th record or effect of it.
  auto mentions_before = [&](std::size_t index) {
    // Row 17 of variant A mentions key 40 at positions 1 and 2: the counts are 0 and 1, so the two
    // entries pick the first and the second key-40 record instead of one record twice.
    int n = 0;
    for (std::size_t i = 0; i < index; ++i) {
      const RowEntry& earlier = (*row)[i];
      const RowEntry& e = (*row)[index];
      // Must come before the comparison below, because an entry of another kind can have a null
      // type.
      if (earlier.kind != e.kind) continue;
      if (e.kind == RowEntry::Record ? earlier.key == e.key : *earlier.type == *e.type) ++n;
    }
    return n;
  };
  for (std::size_t i = 0; i < row->size(); ++i) {
    const RowEntry& e = (*row)[i];
    switch (e.kind) {
      case RowEntry::Record:
        RunModifiers::AddModifier(RunModifiers::FindRecordByKey(data.modifiers, e.key, mentions_before(i)));
        break;
      case RowEntry::Effect:
        // A class the constellation's list does not hold registers nothing.
        if (RunEffect* effect = RunModifiers::FindEffectOfType(data.effects.effects(), *e.type, mentions_before(i)))
          RunModifiers::RegisterOwner(effect);
        break;
      case RowEntry::EntryFlags:
        // InitRun switches these flags off before it applies the sources; a row with this entry
        // turns them on again, so that order has to stay.
        RunModifiers::SetCurrentEntryFlags(true);
        break;
      case RowEntry::Everything:
        RunModifiers::AddRecordsAndOwners(&data.modifiers, data.effects.effects());
        break;
    }
  }
}

}  // namespace

// With records of keys 40, 24, 40 and n = 1, the first one only lowers n to 0 and the third is
// returned.
ModifierRecord RunModifiers::FindRecordByKey(const std::vector<ModifierRecord>& recs, int key, int n) {
  for (const ModifierRecord& r : recs) {
    if (r.stat_key != key) continue;
    if (n-- == 0) return r;
  }
  return {};
}

RunEffect* RunModifiers::FindEffectOfType(const EffectList* effects, const std::type_info& type, int n) {
  if (effects == nullptr) return nullptr;
  for (const auto& e : *effects) {
    // The null test comes first because typeid needs an object to look at. It yields the object's
    // own class, so an effect of a subclass is neither counted nor returned.
    if (!e || typeid(*e) != type) continue;
    if (n-- == 0) return e.get();
  }
  return nullptr;
}

// The registry passed in must already be the published one: its storage is prepared through the
// parameter, but the sources are added through static operations that work on the current
// registry.
void RunModifiers::InitRun(RunModifiers& registry, int c) {
  BoolArray& constellations = GameState::constellations_active;
  // Marked before ApplyConstellations reads the list, so the chosen constellation is applied and
  // counted with the others. Id 0 in variant B and ids outside the list mark nothing.
  if (!(GameState::IsVariantB() && c == 0) && c >= 0 && c < static_cast<int>(constellations.size()))
    constellations[static_cast<std::size_t>(c)] = true;
  SetCurrentEntryFlags(false);

  registry.records.assign(kMaxRecords, ModifierRecord{});
  registry.timed_modifiers.assign(kMaxTimedModifiers, TimedModifier{});
  registry.owners.clear();
  registry.owners.reserve(kOwnerCapacity);
  registry.pending_removals.clear();
  registry.pending_removals.reserve(kPendingCapacity);
  // Has to precede the sources: a reset after them would leave their stored records uncounted and
  // put back the key multiplier that ApplyHealthInversion sets.
  ResetRunCounters();
  GameState::run_modifier_int = 0;
  // The mover speed is process-wide: every run starts from the default, whatever the last one did.
  GameState::player_tuning_value = GameStateData::kDefaultPlayerTuningValue;

  // The order of the sources decides which record of a key is stored first, and both
  // FindActiveModifier and AddFlatToFirst go by the first one.
  AddBuiltInModifiers();
  ApplyPrestige();
  ApplySkillTree(registry);
  ApplyCharacterItems();
  ApplyProgressTrack();
  ApplyStatUpgrades();
  ApplyInventoryItems(registry);
  ApplyConstellations();
  // Comes last, so the sources above are added before key 2's multiplier changes to -v.
  ApplyHealthInversion();
}

void RunModifiers::AddBuiltInModifiers() {
  // Adds nothing to the stat itself, but gives the key a stored record that AddFlatToFirst can
  // find even when no other source adds one.
  AddModifier(ModifierRecord(static_cast<int>(ModifierKey::Damage), 0.0f, 0.0f));
  AddModifier(ModifierRecord(static_cast<int>(ModifierKey::Regeneration), 0.05f, 0.0f, 0, 0, 0.0f, 0, 22, 1.0f));
}

void RunModifiers::ApplyPrestige() {
  const PrestigeDataTable* table = GameState::prestige_table.get();
  if (table == nullptr) return;
  const std::vector<PrestigeLevel>* levels = table->Get(CharacterId{GameState::selected_character_id});
  if (levels == nullptr) return;
  const auto& active = GameState::run_flags_3;
  // Flag i switches level i by itself, so a level can apply while the one before it is off. The
  // shorter of the two lists ends the loop.
  for (std::size_t i = 0; i < levels->size() && i < active.size(); ++i) {
    if (!active[i]) continue;
    const PrestigeLevel& level = (*levels)[i];
    for (const ModifierRecord& r : level.execution_modifier) AddModifier(r);
    if (const EffectList* effects = level.effects.effects())
      for (const auto& e : *effects) RegisterOwner(e.get());
  }
}

void RunModifiers::ApplyCharacterItems() {
  const CharacterItemDataTable* table = GameState::character_item_table.get();
  if (table == nullptr) return;
  for (CharacterItemId id : GameState::selected_items) {
    // An id of 0 is skipped without a log, unlike an unknown id; an item listed twice is applied
    // twice.
    if (static_cast<int>(id) == 0) continue;
    const CharacterItemData* item = table->map.live_map().Get(id);
    if (item == nullptr) {
      engine::Debug::LogError("run set-up: the equipped character item " + std::to_string(static_cast<int>(id)) +
                              " has no entry in content/tables/character_items.json");
      continue;
    }
    AddRecordsAndOwners(&item->run_modifiers, item->effects.effects());
  }
}

void RunModifiers::ApplyProgressTrack() {
  const CharacterDataTable* table = GameState::character_data_table.get();
  if (table == nullptr) return;
  const CharacterData data = table->Get(CharacterKind{GameState::selected_character});
  engine::GameObject* track = data.progress_object.get();
  if (track == nullptr) return;
  // The nodes hang under the second child, so with fewer than two children there is no list to
  // walk.
  if (track->transform()->child_count() < 2) {
    engine::Debug::LogError("run set-up: the progression track '" + track->name() + "' has no node list");
    return;
  }
  engine::Transform* nodes = track->transform()->GetChild(1).get();
  for (int i = 0; i < nodes->child_count(); ++i) {
    engine::Ref<engine::Transform> child = nodes->GetChild(i);
    ProgressTrackNode* node = child->game_object()->GetComponent<ProgressTrackNode>().get();
    if (node == nullptr) {
      engine::Debug::LogError("run set-up: the progression track node '" + child->game_object()->name() +
                              "' has no ProgressTrackNode");
      continue;
    }
    AddRecordsAndOwners(&node->bundle.records, node->bundle.effect_list.effects());
  }
}

void RunModifiers::ApplyStatUpgrades() {
  const StatEffectTable* table = GameState::stat_effect_table.get();
  if (table == nullptr) return;
  const std::vector<int>& levels = GameState::stats.item_levels;
  for (int k = 0; k < 12; ++k) {
    // A level list shorter than 12 counts as level 0 for the rest, which adds nothing.
    const int level = k < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(k)] : 0;
    const ModifierRecord r = table->Get(StatEffectId{k});
    // The level is a repeat count: at level 3 the record is added three times, and as the repeats
    // match each other they merge into one stored record.
    for (int i = 0; i < level; ++i) AddModifier(r);
  }
}

void RunModifiers::ApplyInventoryItems(RunModifiers& /*registry*/) {
  const InventoryItemTable* table = GameState::inventory_item_table.get();
  if (table == nullptr) return;
  const auto& entries = GameState::inventory_entries;
  // Slots hold positions in inventory_entries, not item ids; the entry then gives the id for the
  // table lookup. A slot of -1 is empty and skipped without a log.
  for (int slot : GameState::equipped_items) {
    if (slot == -1) continue;
    if (slot < 0 || slot >= static_cast<int>(entries.size())) {
      engine::Debug::LogError("run set-up: an equipment slot points to inventory entry " + std::to_string(slot) +
                              ", which does not exist");
      continue;
    }
    const Inventory_item* item = table->map.live_map().Get(entries[static_cast<std::size_t>(slot)].item_id);
    if (item == nullptr) continue;
    for (const ModifierRecord& r : item->run_modifiers) AddModifier(r);
    // Registered like every other source, so that a class with run state starts each run afresh
    // instead of carrying the authored object's state from one run into the next.
    if (const EffectList* effects = item->effects.effects())
      for (const auto& e : *effects)
        if (e) RegisterOwner(e.get());
  }
}

void RunModifiers::ApplyConstellations() {
  const ConstellationTable* table = GameState::constellation_table.get();
  const BoolArray& flags = GameState::constellations_active;
  for (std::size_t l = 0; l < flags.size(); ++l) {
    if (!flags[l]) continue;
    // Counted before the data lookup: with flags 3 and 7 set the count is 2, even if 7 has no
    // entry in the table.
    ++GameState::run_modifier_int;
    if (table == nullptr) continue;
    const Constelation_Data* data = table->map.live_map().Get(ConstellationId{static_cast<int>(l)});
    if (data == nullptr) {
      engine::Debug::LogError("run set-up: constellation " + std::to_string(l) +
                              " has no entry in content/tables/constellations.json");
      continue;
    }
    ApplyConstellationRow(static_cast<int>(l), *data);
  }
}

float RunModifiers::ApplyHealthInversion() {
  const float v = CharacterStats::GetMaxHealthMultiplier();
  // Zero means no inversion: key 2 keeps the multiplier it has.
  if (v == 0.0f) return v;
  // With v = 0.5, NormalizeRecord turns a key-2 record of flat 20 into flat -10, so a gain becomes
  // a loss.
  key_multipliers[static_cast<std::size_t>(ModifierKey::MaxHealth)] = -v;
  return -v;
}

}  // namespace game
