/*
 * Keeps the table of unlock definitions and, per condition, a list of the ids still locked, and
 * grants ids when their progress reaches their threshold. InitDefinitions builds both from the
 * asset and the profile's flags; the check methods walk one list, and Unlock sets the flag,
 * applies the effect, tells the platform, queues the popup, drops the id from its list and saves.
 * The flags and popups live in GameState::stats, so the lists are only an index over them and must
 * be dropped with ClearGroups when another profile's flags take their place. Relocking and filling
 * the menu rows use the same tables.
 */
#include "src/profile/unlock_registry.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/core/boxed.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/mode_rules.h"
#include "src/core/other_tables.h"
#include "src/core/platform_service.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/profile/unlock_entry_widget.h"

namespace game {

namespace {

using Group = std::optional<std::vector<UnlockId>>;

// Registry state: definitions once per process, groups per loaded profile.
std::unique_ptr<std::array<UnlockDefinition, kUnlockCount>> g_definitions;
// A slot without a value is a condition to which no id was added. A slot whose ids were all
// granted holds an empty list instead; both give an empty result from GetGroup.
std::unique_ptr<std::array<Group, UnlockRegistry::kGroupCount>> g_groups;

constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kMarker = "_weapon";  // descriptions that name a weapon lay out wider
constexpr std::string_view kUnlockedText = "unlock_done";
constexpr std::string_view kExtraText = "unlock";

bool ValidId(int id) { return id >= 0 && id < kUnlockCount; }
int UnlockNum(UnlockId id) { return static_cast<int>(id); }

// Reads outside the vector give a zero value, so a statistics array shorter than the index expects
// counts as no progress.
template <class T>
T At(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T{};
}

// A flag past the end of the array reads as false, so ids beyond the stored size count as locked.
bool Flag(const BoolArray& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)]; }

// Null before InitDefinitions has run or for an id out of range. A valid id without a definition
// still gives a pointer, to a slot whose key is unset, so callers that need a real definition test
// the key too.
const UnlockDefinition* Def(UnlockId id) {
  if (!g_definitions || !ValidId(UnlockNum(id))) return nullptr;
  return &(*g_definitions)[static_cast<std::size_t>(UnlockNum(id))];
}

// The pointer leads into g_groups itself: grants made during a walk shrink the list under the
// walker, and ClearGroups or Reset leaves the pointer dangling.
std::vector<UnlockId>* GroupList(int g) {
  if (!g_groups || g < 0 || g >= UnlockRegistry::kGroupCount) return nullptr;
  auto& slot = (*g_groups)[static_cast<std::size_t>(g)];
  return slot ? &*slot : nullptr;
}

// Files the id under its definition's condition. Repeated calls do no harm, because an id already
// in the list is not added again; Relock and RelockAll rely on this for ids that were never
// granted.
void AddToGroup(UnlockId id) {
  if (UnlockNum(id) == 0 || UnlockNum(id) == UnlockRegistry::kNeverGroupedId || !g_groups) return;
  const UnlockDefinition* d = Def(id);
  // An empty slot is never grouped: only a direct grant reaches it.
  if (!d || !d->key || d->condition < 0 || d->condition >= UnlockRegistry::kGroupCount) return;
  auto& slot = (*g_groups)[static_cast<std::size_t>(d->condition)];
  if (!slot) slot.emplace();
  if (std::find(slot->begin(), slot->end(), id) == slot->end()) slot->push_back(id);
}

void RemoveFromGroup(UnlockId id) {
  const UnlockDefinition* d = Def(id);
  if (!d) return;
  if (auto* list = GroupList(d->condition)) {
    auto it = std::find(list->begin(), list->end(), id);
    if (it != list->end()) list->erase(it);
  }
}

// Enemy kinds killed at least once, in variant B, without kind 49 and the listed starting kinds.
int CountDiscoveredKinds() {
  if (!GameState::IsVariantB()) return 0;
  const auto& killed = GameState::stats.kinds_killed;
  int n = 0;
  for (int k = 0; k < static_cast<int>(killed.size()); ++k) {
    // A count of zero or less is no discovery, and kind 49 is left out however often it was
    // killed.
    if (killed[static_cast<std::size_t>(k)] <= 0 || k == 49) continue;
    const auto& listed = GameState::enemy_kind_list;
    if (std::find(listed.begin(), listed.end(), EnemyKind{k}) != listed.end()) continue;
    ++n;
  }
  return n;
}

// Weapons of weaponary category 1 that the profile owns at least once.
int CountOwnedWeapons() {
  if (!GameState::weaponary_table) return 0;
  int n = 0;
  for (int w = 0; w < kWeaponCount; ++w) {
    if (At(GameState::stats.weapon_counts, w) > 0 && GameState::weaponary_table->GetByWeaponId(w).category == 1) ++n;
  }
  return n;
}

// Stages 10, 11, 9, 12, 13, 14 and 16 counted as done: unlocked, or their mode progress full.
int CountStagesDone() {
  int n = 0;
  for (int stage : {10, 11, 9, 12, 13, 14, 16}) {
    const bool unlocked = Flag(GameState::stats.stages_unlocked, stage);
    // A mode order outside the progress array reads as 0, which leaves the stage to its unlocked
    // flag alone. The limit sits just under 100 so that float rounding does not hold back a full
    // value.
    const float progress = At(GameState::mode_progress, ModeRules::GetModeOrder(stage));
    if (unlocked || progress >= 99.9999f) ++n;
  }
  return n;
}

// Progress for condition 38, whose unlocks share no common counter and are told apart by id. A new
// unlock with that condition needs its own case here, or its progress stays 0.
int ProgressById(int id) {
  const Stats& s = GameState::stats;
  switch (id) {
    // Each of the two kinds adds at most 1, so the result runs from 0 to 2: ten chargers and no
    // exploder still give 1.
    case 6: return (At(s.kinds_killed, kEnemyCharger) > 0 ? 1 : 0) + (At(s.kinds_killed, kEnemyExploder) > 0 ? 1 : 0);
    case 15: return static_cast<int>(s.stat_69);
    case 17: return s.stat_70;
    case 21: return s.stat_71;
    case 41: return s.stat_55;
    case 75: return CountStagesDone();
    case 83: return s.stat_58;
    case 112: return static_cast<int>(s.stat_60);
    case 114: return CountDiscoveredKinds();
    case 116: return CountOwnedWeapons();
    default: return 0;
  }
}

// The position plus 6 is the condition number: kind 61 at position 0 belongs to condition 6, and
// kind 38 at position 14 to condition 20. GetProgress goes from condition to kind and
// CheckUnlocksForEvent from kind to condition, so the order and the offset must match in both.
constexpr std::array<int, 15> kKillKindOfType = {61, 40, 46, 31, 32, 33, 34, 43, 41, 36, 42, 35, 45, 44, 38};

void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->set_enabled(shown);
}

}  // namespace

// Collects all problems rather than stopping at the first. Ids run from 1, since 0 stands for no
// unlock, and each one up to kUnlockCount - 1 must be defined.
std::vector<std::string> UnlockData::Validate() const {
  std::vector<std::string> errors;
  std::array<bool, kUnlockCount> seen{};
  const std::string file = "content/tables/" + name() + ".json";
  for (const auto& d : definitions) {
    const std::string entry = file + ": unlock " + std::to_string(d.id) + ": ";
    if (d.id < 1 || d.id >= kUnlockCount) {
      errors.push_back(entry + "id outside 1.." + std::to_string(kUnlockCount - 1));
      // An id out of range must not reach the seen array below, which it would index past its end.
      continue;
    }
    if (seen[static_cast<std::size_t>(d.id)]) errors.push_back(entry + "defined twice");
    seen[static_cast<std::size_t>(d.id)] = true;
    if (!d.key || d.key->empty()) errors.push_back(entry + "missing key");
    if (d.condition < 0 || d.condition >= UnlockRegistry::kGroupCount) errors.push_back(entry + "condition outside 0..81");
    if (d.name_key.empty() || d.description_key.empty()) errors.push_back(entry + "missing text id");
  }
  for (int id = 1; id < kUnlockCount; ++id) {
    if (!seen[static_cast<std::size_t>(id)]) errors.push_back(file + ": unlock " + std::to_string(id) + ": missing");
  }
  return errors;
}

// Safe to call repeatedly: each half is built only while it is absent. Definitions come first
// because AddToGroup looks up the condition in them. After ClearGroups only the lists are rebuilt,
// from the flags as they stand at that moment.
void UnlockRegistry::InitDefinitions() {
  if (!g_definitions) {
    g_definitions = std::make_unique<std::array<UnlockDefinition, kUnlockCount>>();
    if (auto data = GameState::unlock_data) {
      for (const auto& d : data->definitions) {
        if (!ValidId(d.id)) continue;  // the asset's check reports it; the rest stays usable
        auto& slot = (*g_definitions)[static_cast<std::size_t>(d.id)];
        // The first definition of an id wins; a later duplicate is ignored here and reported by
        // Validate.
        if (!slot.key) slot = d;
      }
    }
  }
  if (!g_groups) {
    g_groups = std::make_unique<std::array<Group, kGroupCount>>();
    for (const auto& d : *g_definitions) {
      // A slot without a key is passed on as id 0, which AddToGroup turns away.
      const int id = d.key ? d.id : 0;
      if (!Flag(GameState::stats.arena.content_unlocked, id)) AddToGroup(UnlockId{id});
    }
  }
}

// Definitions stay, since they do not depend on the profile. The next InitDefinitions, which
// Unlock also calls, builds the lists again.
void UnlockRegistry::ClearGroups() { g_groups.reset(); }

void UnlockRegistry::Reset() {
  g_groups.reset();
  g_definitions.reset();
}

bool UnlockRegistry::GroupsBuilt() { return g_groups != nullptr; }

std::vector<UnlockId> UnlockRegistry::GetGroup(int g) {
  const auto* list = GroupList(g);
  return list ? *list : std::vector<UnlockId>{};
}

// Unlike UnlockGroup this does not build the lists: before InitDefinitions has run, a check does
// nothing.
void UnlockRegistry::CheckGroup(int g) {
  if (!g_groups) return;
  CheckList(GroupList(g));
}

// Grants each listed id whose progress has reached its threshold. An id with a threshold of 0 is
// granted at its first check, as progress 0 already meets it.
void UnlockRegistry::CheckList(const std::vector<UnlockId>* list) {
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const UnlockId id = (*list)[i];
    // A grant removes the id from this very list: stay on the index that now holds the next id.
    if (GetProgress(id) >= GetThreshold(id) && Unlock(id, true)) --i;
  }
}

// A kill can only advance the one condition tied to its kind, so just that list is checked: kind
// 40 stands at position 1 and checks group 7. Kinds outside the table have no group.
void UnlockRegistry::CheckUnlocksForEvent(EnemyKind kind) {
  for (std::size_t t = 0; t < kKillKindOfType.size(); ++t) {
    if (kKillKindOfType[t] == static_cast<int>(kind)) {
      CheckGroup(static_cast<int>(t) + 6);
      return;
    }
  }
}

// Grants the whole list without looking at progress. Each pass either removes the id at i or steps
// over one that was refused, so the loop ends; the result is the number of ids left in the list, 0
// when all were granted.
int UnlockRegistry::UnlockGroup(int g) {
  InitDefinitions();
  const auto* list = GroupList(g);
  if (!list) return 0;
  std::size_t i = 0;
  while (i < list->size()) {
    if (!Unlock((*list)[i], true)) ++i;
  }
  return static_cast<int>(i);
}

// The single path for granting. Returns true only when the id changes from locked to unlocked,
// which is what the list walkers use to know that their list shrank. Outside variant B nothing is
// granted.
bool UnlockRegistry::Unlock(UnlockId id, bool add_to_new) {
  if (!GameState::IsVariantB()) return false;
  const int n = UnlockNum(id);
  auto& flags = GameState::stats.arena.content_unlocked;
  if (n <= 0 || n >= kUnlockCount || Flag(flags, n)) return false;
  // Slot and variant changes drop the groups; build them again rather than grant into nothing.
  InitDefinitions();
  if (static_cast<int>(flags.size()) < kUnlockCount) flags.resize(kUnlockCount, false);
  // Set before the effect and the platform call, so a nested attempt to grant the same id returns
  // at the flag test above.
  flags[static_cast<std::size_t>(n)] = true;
  ApplyUnlockEffect(id);
  if (auto service = GameState::platform_services) service->SetUnlockAchievement(id);
  auto& popups = GameState::stats.arena.achievement_popups_to_show;
  // With add_to_new false the grant raises no popup. New ids go to the back, which
  // GetLastNewUnlock and GetNewUnlocksNewestFirst depend on.
  if (add_to_new && std::find(popups.begin(), popups.end(), id) == popups.end()) popups.push_back(id);
  RemoveFromGroup(id);
  // Saving comes last so that the flag, the effect and the popup entry are all in place by then.
  GameState::SaveGame(-1);
  return true;
}

// Category 4 is the one reward that changes other state; for the rest the unlocked flag set by
// Unlock is all that is recorded here.
void UnlockRegistry::ApplyUnlockEffect(UnlockId id) {
  InitDefinitions();
  const UnlockDefinition* d = Def(id);
  // Raise only a locked character: an owned one must stay owned.
  if (d && d->key && d->requirement.category == 4) GameState::UnlockCharacter(d->requirement.character_index);
}

bool UnlockRegistry::IsUnlocked(UnlockId id) { return Flag(GameState::stats.arena.content_unlocked, UnlockNum(id)); }

bool UnlockRegistry::IsAlwaysUnlocked(UnlockId id) { return UnlockNum(id) == 0 || UnlockNum(id) == kNeverGroupedId; }

bool UnlockRegistry::IsNewUnlock(UnlockId id) {
  const auto& p = GameState::stats.arena.achievement_popups_to_show;
  return std::find(p.begin(), p.end(), id) != p.end();
}

// Returns false when the id was not waiting as a popup. The unlocked flag is not touched.
bool UnlockRegistry::MarkUnlockSeen(UnlockId id) {
  auto& p = GameState::stats.arena.achievement_popups_to_show;
  auto it = std::find(p.begin(), p.end(), id);
  if (it == p.end()) return false;
  p.erase(it);
  return true;
}

UnlockId UnlockRegistry::GetLastNewUnlock() {
  const auto& p = GameState::stats.arena.achievement_popups_to_show;
  return p.empty() ? UnlockId::None : p.back();
}

std::vector<UnlockId> UnlockRegistry::GetNewUnlocks() { return GameState::stats.arena.achievement_popups_to_show; }

// Popups come first, newest to oldest, followed by locked ids whose progress fraction is at least
// min_fraction. With 0.8, an unlock at 45 of 50 is included and one at 30 of 50 is not. The locked
// ids follow group order, not progress.
std::vector<UnlockId> UnlockRegistry::GetNewUnlocksNewestFirst(float min_fraction) {
  const auto& p = GameState::stats.arena.achievement_popups_to_show;
  std::vector<UnlockId> out(p.rbegin(), p.rend());
  if (g_groups) {
    for (const auto& group : *g_groups) {
      if (!group) continue;
      for (UnlockId id : *group)
        if (GetProgressFraction(id) >= min_fraction) out.push_back(id);
    }
  }
  return out;
}

// Maps a condition number to the statistic that measures it, in the same unit as the threshold.
// Conditions without a counter give 0, so with a positive threshold they are granted only directly
// or through UnlockGroup.
int UnlockRegistry::GetProgress(UnlockId id) {
  InitDefinitions();
  const UnlockDefinition* d = Def(id);
  if (!d) return 0;
  const Stats& s = GameState::stats;
  const Arena_Stats& a = s.arena;
  const int t = d->condition;
  if (t >= 6 && t <= 20) return At(s.kills_by_kind, kKillKindOfType[static_cast<std::size_t>(t - 6)]);
  if (t >= 41 && t <= 46) {
    const auto& rows = a.character_rows;
    // Conditions 41 to 46 read character rows 0 to 5. The stored level counts from 0, so a stored
    // 4 is progress 5; a row that does not exist gives 0.
    return t - 41 < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(t - 41)].level + 1 : 0;
  }
  switch (t) {
    case 1: return a.arena_stat_16;
    case 2: return a.arena_stat_17;
    case 3: return a.arena_stat_02;
    case 4: return a.arena_stat_18;
    case 5: return a.arena_stat_15;
    case 21: return a.arena_stat_19;
    case 22: return a.arena_stat_20;
    case 23: return a.arena_stat_21;
    case 25: return a.arena_stat_03;
    case 26: return a.arena_stat_04;
    case 27: return a.arena_stat_05;
    case 28: return a.arena_stat_06;
    case 31: return a.arena_stat_22;
    case 32: return a.arena_stat_25;
    case 33: return a.arena_stat_23;
    case 34: return a.arena_stat_24;
    case 38: return ProgressById(d->id);
    case 39: return a.arena_stat_10;
    case 40: return a.arena_stat_09;
    case 65: return a.arena_stat_11;
    case 66: return a.arena_stat_12;
    case 67: return a.arena_stat_13;
    case 68: return a.arena_stat_14;
    case 72: return s.stat_56;
    case 73: return s.stat_57;
    case 75: return static_cast<int>(s.stat_59);
    case 76: return s.recorded_weapon_count;
    case 77: return s.stat_65;
    case 78: return static_cast<int>(s.stat_66);
    case 79: return s.collection_count;
    case 80: return s.stat_67;
    case 81: return s.stat_68;
    default: return 0;
  }
}

// The result is not capped: 30 of 40 gives 0.75, and 60 of 40 gives 1.5.
float UnlockRegistry::GetProgressFraction(UnlockId id) {
  const int threshold = GetThreshold(id);
  // A threshold of 0 or less is reached by any progress: show it as complete, never divide by 0.
  if (threshold <= 0) return 1.0f;
  return static_cast<float>(GetProgress(id)) / static_cast<float>(threshold);
}

// Returns a copy, so callers may keep it across Reset. An id out of range gives a default
// definition.
UnlockDefinition UnlockRegistry::GetDefinition(UnlockId id) {
  InitDefinitions();
  const UnlockDefinition* d = Def(id);
  return d ? *d : UnlockDefinition{};
}

std::string UnlockRegistry::GetKey(UnlockId id) { return GetDefinition(id).key.value_or(""); }
std::string UnlockRegistry::GetNameKey(UnlockId id) { return GetDefinition(id).name_key; }
std::string UnlockRegistry::GetDescriptionKey(UnlockId id) { return GetDefinition(id).description_key; }
int UnlockRegistry::GetThreshold(UnlockId id) {
  InitDefinitions();
  const UnlockDefinition* d = Def(id);
  return d ? d->threshold : 0;
}
int UnlockRegistry::GetConditionType(UnlockId id) { return GetDefinition(id).condition; }
UnlockRequirement UnlockRegistry::GetRequirement(UnlockId id) { return GetDefinition(id).requirement; }

// Any category outside 1 to 6 falls back to the first label.
std::string UnlockRegistry::GetCategoryLabel(int category) {
  static constexpr std::array<std::string_view, 7> kLabels = {
      "unlock_category_other",     "unlock_category_weapon", "unlock_category_constellation", "unlock_category_item",
      "unlock_category_character", "unlock_category_stage",  "unlock_category_kind"};
  return std::string(category >= 1 && category <= 6 ? kLabels[static_cast<std::size_t>(category)] : kLabels[0]);
}

std::string UnlockRegistry::GetCategoryLabelAlt(int category) {
  static constexpr std::array<std::string_view, 7> kLabels = {
      "unlock_filter_all",       "unlock_filter_weapons", "unlock_filter_constellations", "unlock_filter_items",
      "unlock_filter_characters", "unlock_filter_stages", "unlock_filter_kinds"};
  return std::string(category >= 1 && category <= 6 ? kLabels[static_cast<std::size_t>(category)] : kLabels[0]);
}

// Leaves out id 0 and kNeverGroupedId, the same two that CountUnlocked skips, so the two numbers
// can be set against each other.
int UnlockRegistry::CountUnlockableIds() { return kUnlockCount - 2; }

int UnlockRegistry::CountUnlocked() {
  int n = 0;
  for (int id = 1; id < kUnlockCount; ++id)
    if (id != kNeverGroupedId && Flag(GameState::stats.arena.content_unlocked, id)) ++n;
  return n;
}

// Sends each unlocked id again, whether or not the platform already has it, which makes up for
// grants made while no service was present.
void UnlockRegistry::PushUnlocksToPlatform() {
  auto service = GameState::platform_services;
  if (!service) return;
  for (int id = 1; id < kUnlockCount; ++id)
    if (Flag(GameState::stats.arena.content_unlocked, id)) service->SetUnlockAchievement(UnlockId{id});
}

// Takes back the flag, the popup and the group removal, so the id can be earned again. A character
// raised by ApplyUnlockEffect is not locked again.
void UnlockRegistry::Relock(UnlockId id) {
  if (!ValidId(UnlockNum(id))) return;
  InitDefinitions();
  auto& flags = GameState::stats.arena.content_unlocked;
  if (UnlockNum(id) < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(UnlockNum(id))] = false;
  MarkUnlockSeen(id);
  AddToGroup(id);
}

void UnlockRegistry::RelockAll() {
  InitDefinitions();
  GameState::stats.arena.achievement_popups_to_show.clear();
  auto& flags = GameState::stats.arena.content_unlocked;
  for (int id = 0; id < kUnlockCount; ++id) {
    if (id < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(id)] = false;
    AddToGroup(UnlockId{id});
  }
}

// Fills a row in two parts: the reward's icon and tooltip by category, then the progress display.
// A row may have shown another unlock before, so the earlier icons are hidden before one is shown.
// A category outside 1 to 6 leaves the icons and the reward tooltip as they were.
void UnlockRegistry::FillUnlockEntry(UnlockId id, UnlockEntryWidget& w) {
  const UnlockDefinition d = GetDefinition(id);
  w.unlock_id = UnlockNum(id);
  Localization::SetText(w.name_text, d.name_key);
  Localization::SetText(w.description_text, d.description_key, {engine::Boxed{d.threshold}});
  w.requirement_tooltip_key = std::string(kExtraText);
  w.tooltip_c_enabled = d.description_key.find(kMarker) != std::string::npos;

  const int category = d.requirement.category;
  if (category >= 1 && category <= 6) {
    ShowImage(w.weapon_icon, false);
    if (w.constellation_icon) w.constellation_icon->game_object()->SetActive(false);
    ShowImage(w.run_item_icon, false);
    ShowImage(w.stage_icon, false);
    ShowImage(w.character_icon, false);
      switch (category) {
      case 1:
      // A character reward is drawn with the record of its weapon_id; character_index serves only
      // ApplyUnlockEffect.
      case 4: {
        const Weaponary r = GameState::weaponary_table ? GameState::weaponary_table->GetByWeaponId(d.requirement.weapon_id) : Weaponary{};
        ShowImage(w.weapon_icon, true);
        if (w.weapon_icon) w.weapon_icon->set_sprite(r.sprite);
        w.reward_tooltip_text = r.name + std::string(kSeparator) + r.subtitle;
        w.tooltip_a_enabled = true, w.tooltip_b_enabled = false;
        break;
      }
      case 2: {
        auto table = GameState::constellation_table;
        const Constelation_Data r = table ? table->Get(ConstellationId{d.requirement.constellation_id}) : Constelation_Data{};
        if (w.constellation_icon) {
          w.constellation_icon->game_object()->SetActive(true);
          w.constellation_icon->set_sprite(r.art_b);
        }
        w.reward_tooltip_text = r.name + std::string(kSeparator) + r.description;
        w.tooltip_a_enabled = false, w.tooltip_b_enabled = true;
        break;
      }
      case 3: {
        // The item is looked up by the unlock's own id rather than by a field of the requirement.
        // Without a table, item stays 0 and the tooltip text is empty.
        auto table = GameState::run_item_table;
        RunItemId item{0};
        const RunItemData r = table ? table->FindRecordB(UnlockNum(id), item) : RunItemData{};
        ShowImage(w.run_item_icon, true);
        if (w.run_item_icon) w.run_item_icon->set_sprite(r.sprite);
        w.reward_tooltip_text = table ? table->GetText(item) : std::string();
        w.tooltip_arguments = RunItemDataTable::BuildDescriptionArgs(item);
        w.tooltip_a_enabled = true, w.tooltip_b_enabled = false;
        break;
      }
      case 5: {
        const Stage r = GameState::stage_table ? GameState::stage_table->Get(StageId{d.requirement.stage_id}) : Stage{};
        ShowImage(w.stage_icon, true);
        if (w.stage_icon) w.stage_icon->set_sprite(r.stage_art);
        w.reward_tooltip_text = r.name;
        w.tooltip_a_enabled = false, w.tooltip_b_enabled = false;
        break;
      }
      case 6: {
        const CharacterData r = GameState::character_data_table
                                    ? GameState::character_data_table->Get(CharacterKind{d.requirement.character_kind})
                                    : CharacterData{};
        ShowImage(w.character_icon, true);
        if (w.character_icon) w.character_icon->set_sprite(r.art);
        w.reward_tooltip_text = r.name;
        w.tooltip_a_enabled = true, w.tooltip_b_enabled = false;
        break;
      }
      default: break;
    }
  }

  // An unlocked row needs no numbers: the bar is hidden, the done text takes the finished colour,
  // and the progress part below is skipped.
  if (IsUnlocked(id)) {
    if (w.progress_bar) w.progress_bar->game_object()->SetActive(false);
    Localization::SetText(w.progress_text, kUnlockedText);
    if (w.progress_text) w.progress_text->set_color(w.finished_color);
    return;
  }
  const int p = GetProgress(id);
  const float f = GetProgressFraction(id);
  if (w.progress_bar) {
    w.progress_bar->game_object()->SetActive(true);
    w.progress_bar->set_value(f);
  }
  if (w.progress_text) {
    // Shows the raw count, for example "12 / 50" beside a bar value of 0.24.
    w.progress_text->set_text(std::to_string(p) + " / " + std::to_string(d.threshold));
    w.progress_text->set_color(w.in_progress_color);
  }
  if (w.bar_fill && (f <= 0.00001f || f >= 0.99999f)) w.bar_fill->set_enabled(false);
}

// Catches up on unlocks whose conditions were met without a check at that moment. Levels and
// similar groups are tested against their thresholds, while the stage groups are granted whole
// once their stage is open.
void UnlockRegistry::OnUnlockListOpened() {
  InitDefinitions();
  for (int g = 41; g <= 64; ++g) CheckGroup(g);
  // Grants made further down report themselves through Unlock, so they need no second push.
  PushUnlocksToPlatform();
  const auto& stages = GameState::stats.stages_unlocked;
  // Either this unlock or the flag of stage 10 opens the same group; the second call then finds
  // nothing left to grant.
  if (IsUnlocked(kUnlockExtraStages)) UnlockGroup(kUnlockGroupStage10);
  if (Flag(stages, 10)) UnlockGroup(kUnlockGroupStage10);
  if (Flag(stages, 11)) UnlockGroup(kUnlockGroupStage11);
  if (Flag(stages, 9)) UnlockGroup(kUnlockGroupStage9);
  CheckGroup(kUnlockGroupCollection);
}

ENGINE_COMPONENT(UnlockData);

// UnlockDefinition's table below refers to a member of this type, and UnlockData's to a list of
// definitions, so the three tables together describe the nested layout of the asset.
const engine::FieldTable<UnlockRequirement> UnlockRequirement::fields{
    {"category", &UnlockRequirement::category},
    {"weapon_id", &UnlockRequirement::weapon_id},
    {"constellation_id", &UnlockRequirement::constellation_id},
    {"reserved", &UnlockRequirement::reserved},
    {"character_index", &UnlockRequirement::character_index},
    {"stage_id", &UnlockRequirement::stage_id},
    {"character_kind", &UnlockRequirement::character_kind}};

const engine::FieldTable<UnlockDefinition> UnlockDefinition::fields{
    {"key", &UnlockDefinition::key},
    {"name_key", &UnlockDefinition::name_key},
    {"description_key", &UnlockDefinition::description_key},
    {"condition", &UnlockDefinition::condition},
    {"id", &UnlockDefinition::id},
    {"threshold", &UnlockDefinition::threshold},
    {"requirement", &UnlockDefinition::requirement}};

const engine::FieldTable<UnlockData> UnlockData::fields{{"definitions", &UnlockData::definitions}};

}  // namespace game
