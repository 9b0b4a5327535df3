/*
 * Turns lists of stat ids into rows of text on screen and keeps those rows current. BuildRows
 * picks a list by mode, instantiates a row per id, fills it and prepares its selectable, and
 * RefreshStatRows later writes new text into the same rows. Both go through FillRow, which joins
 * the localised name with the value text from StatReader and gives the run score its own path.
 * Rows and list entries are matched by index, so the order of a list is the order on screen. Links
 * between rows are set apart from the filling, since they need the neighbouring rows to exist.
 */
#include "src/run/stats_panel.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/core/enum_info.h"
#include "engine/core/object.h"
#include "engine/core/object_memory.h"
#include "engine/math/color.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/localization.h"

namespace game {

namespace {

using Id = DisplayStatId;

// Without an installed hook the answer is false, so panels then behave as they do outside the main
// menu.
bool MainMenuPresent() { return GameHooks::main_menu_present != nullptr && GameHooks::main_menu_present(); }

constexpr std::string_view kScoreFormat = "N0";

// Scratch buffers shared by all panels: FillRow overwrites them for each row, so nothing may hold
// on to their contents after the call.
std::string g_row_value = GameUtils::WithRoom(64);
std::string g_row_line = GameUtils::WithRoom(256);

// "MaxHealth" -> "max_health": the text keys are the ids' names in the table's spelling.
std::string SnakeName(DisplayStatId id) {
  // An underscore goes before each capital except the first, so ClassADamage becomes
  // "class_a_damage". Renaming an enum value therefore also changes the text keys looked up for
  // it.
  const std::string name = engine::EnumInfo<DisplayStatId>::Name(id);
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The character went through unsigned char because isupper and tolower are undefined for
    // negative values.
    if (std::isupper(c) && i > 0) out += '_';
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

}  // namespace

StatRow::~StatRow() { engine::detail::KeepNameStorage(description_key); }

const engine::FieldTable<StatRow> StatRow::fields{
    {"label", &StatRow::label},
    {"extra", &StatRow::extra},
    {"selectable", &StatRow::selectable},
    {"description_key", &StatRow::description_key},
    {"has_description", &StatRow::has_description},
};
ENGINE_COMPONENT(StatRow);

const engine::FieldTable<StatsPanel> StatsPanel::fields{
    {"variant_a_ids", &StatsPanel::variant_a_ids},
    {"variant_b_ids", &StatsPanel::variant_b_ids},
    {"summary_ids", &StatsPanel::summary_ids},
    {"row_prefab", &StatsPanel::row_prefab},
    {"rows", &StatsPanel::rows},
    {"row_parent", &StatsPanel::row_parent},
    {"record_badge_prefab", &StatsPanel::record_badge_prefab},
    {"record_badge", &StatsPanel::record_badge},
    {"first_row", &StatsPanel::first_row},
};
ENGINE_COMPONENT(StatsPanel);

// The lists: the run's own stats in variant A, variant B's mode and drop stats, and the run
// summary's run figures first.
std::vector<DisplayStatId> StatsPanel::DefaultVariantAIds() {
  // Entry i becomes row i, and a refresh fills row i from entry i again, so a reordering here
  // moves the rows on screen.
  return {Id::Health,       Id::MaxHealth,    Id::Regeneration,      Id::LifeSteal,      Id::HealingFactor,
          Id::Armor,        Id::Dodge,        Id::Damage,            Id::ClassADamage,   Id::ClassBDamage,
          Id::ClassCDamage, Id::Cooldown,     Id::CritChance,        Id::CritDamage,     Id::Luck,
          Id::MoveSpeed,    Id::PickupRadius, Id::AbilityChargeGain, Id::EffectDuration, Id::AmountFactor,
          Id::HealBonus};
}

std::vector<DisplayStatId> StatsPanel::DefaultVariantBIds() {
  return {Id::Health,     Id::MaxHealth,         Id::Regeneration,       Id::LifeSteal,   Id::Armor,
          Id::Dodge,      Id::Damage,            Id::NoHitBonus,         Id::Cooldown,    Id::CritChance,
          Id::CritDamage, Id::Luck,              Id::MoveSpeed,          Id::PickupRadius, Id::NoHitWindow,
          Id::AbilityChargeGain, Id::DropMultiplyChance, Id::DropValue,  Id::HealBonus,   Id::AbilityChargeOnHurt,
          Id::HealthPickupHeal};
}

std::vector<DisplayStatId> StatsPanel::DefaultSummaryIds() {
  return {Id::RunTime,      Id::Level,        Id::Kills,        Id::RunScore,     Id::DamagePerSecond,
          Id::ScoreMultiplier, Id::MaxHealth, Id::Regeneration, Id::LifeSteal,    Id::HealingFactor,
          Id::Armor,        Id::Dodge,        Id::Damage,       Id::ClassADamage, Id::ClassBDamage,
          Id::ClassCDamage, Id::NoHitBonus,   Id::Cooldown,     Id::CritChance,   Id::CritDamage,
          Id::Luck,         Id::MoveSpeed,    Id::PickupRadius, Id::NoHitWindow,  Id::AbilityChargeGain,
          Id::EffectDuration, Id::AmountFactor};
}

void StatsPanel::ReserveRows() {
  // With the default lists of 21, 21 and 27 ids this reserves 27 places, enough for whichever mode
  // BuildRows is given later.
  rows.reserve(std::max({variant_a_ids.size(), variant_b_ids.size(), summary_ids.size()}));
}

engine::Ref<engine::Selectable> StatsPanel::BuildRows(int mode) {
  // Rows are never rebuilt in another mode while some exist. A caller that needs the selectable
  // later must keep the first answer or go through first_row.
  if (!rows.empty()) return {};
  const bool variant_b = GameState::IsVariantB();
  // Stays null for a mode outside the four constants, and the call then ends without making rows.
  std::vector<DisplayStatId>* list = nullptr;
  if (mode == kModeSummary) {
    list = &summary_ids;
  } else if (mode == kModeVariantB || (mode == kModeByVariant && variant_b)) {
    // The id is erased from the member list itself, not from a copy. RefreshStatRows reads the
    // same list, so indexes still match afterwards: 21 default ids become 20, and row 0 is
    // MaxHealth in both places.
    list = &variant_b_ids;
    // The menus of variant B show what a run starts from, where current health says nothing.
    if (MainMenuPresent()) std::erase(variant_b_ids, Id::Health);
  } else if (mode == kModeVariantA || mode == kModeByVariant) {
    list = &variant_a_ids;
  }
  if (list == nullptr || !row_prefab) return {};
  for (DisplayStatId id : *list) {
    engine::Ref<StatRow> row = engine::Object::Instantiate(row_prefab, row_parent, false);
    if (!row) continue;
    rows.push_back(row);
    FillRow(id, row);
    SetupRowSelectable(row);
  }
  // Reads the selectable that SetupRowSelectable stored in the loop above, so that call has to
  // come before this line.
  return !rows.empty() && rows.front() ? rows.front()->selectable : engine::Ref<engine::Selectable>{};
}

const std::vector<DisplayStatId>& StatsPanel::RefreshList() const {
  // The scene's own answer wins over the global variant. The global one decides when no hook is
  // installed or the hook has no answer.
  const std::optional<bool> scene_b = GameHooks::scene_variant_b != nullptr ? GameHooks::scene_variant_b() : std::nullopt;
  if (scene_b.has_value()) return *scene_b ? variant_b_ids : variant_a_ids;
  return GameState::IsVariantB() ? variant_b_ids : variant_a_ids;
}

void StatsPanel::RefreshStatRows() {
  const std::vector<DisplayStatId>& list = RefreshList();
  // Asked once for the whole pass. The up/down chain is written here rather than in BuildRows,
  // where the row after the current one does not exist yet.
  const bool in_menu = MainMenuPresent();
  // Rows made from a longer list (the run summary's) keep their texts: only as many rows as the
  // list holds are refilled.
  const std::size_t n = std::min(rows.size(), list.size());
  for (std::size_t i = 0; i < n; ++i) {
    FillRow(list[i], rows[i]);
    if (in_menu) SetRowNavigation(rows[i], static_cast<int>(i));
  }
}

// Used for the first fill and for every refill, so each step must give the same result when
// repeated on the same row.
void StatsPanel::FillRow(DisplayStatId id, engine::Ref<StatRow> row) {
  if (!row) return;
  if (row->label) {
    Localization::SetText(row->label, GetStatNameKey(id));
    // Kept for their storage (their room taken at load): every shop opening refills every row.
    std::string& value = g_row_value;
    std::string& line = g_row_line;
    if (StatReader::BuildStatValueText(id, value)) {
      // SetText has just put the bare name into the label, so reading it back and appending cannot
      // pile up values from earlier refills. When there is no value text the label keeps the name
      // alone.
      line.assign(row->label->text());
      line.append(value);
      row->label->set_text(line);
    }
  }
  // The score row's whole label is replaced, because its text is compared with a stored best and
  // formatted without decimals.
  if (id == Id::RunScore) {
    bool reached = false;
    const std::string score = GetScoreText(reached);
    if (row->label) row->label->set_text(score);
    // One badge per panel: a refill that finds the record still reached keeps the one it has.
    if (reached && record_badge_prefab && !record_badge)
      record_badge = engine::Object::Instantiate(record_badge_prefab, row->transform(), false);
  }
  // Set even when the row has no label, and chosen again on each refill, so the key follows the
  // current variant.
  engine::detail::AssignName(row->description_key, GetStatDescriptionKey(id));
  row->has_description = true;
  // Keeps the first row ever filled; refills do not move it.
  if (!first_row) first_row = row;
}

std::string StatsPanel::GetScoreText(bool& reached) const {
  const int score = StatReader::GetRunScore();
  const int kind = StatReader::source != nullptr && StatReader::InRun() ? StatReader::source->GetGameModeKind() : 0;
  const std::vector<int>& best = GameState::stats.stage_counts;
  // A kind outside the stored list gives a threshold of 0. With stored values 1200 and 800, kind 1
  // and a score of 800 count as reached, since equality is enough.
  const int threshold = kind >= 0 && static_cast<std::size_t>(kind) < best.size() ? best[static_cast<std::size_t>(kind)] : 0;
  reached = score >= threshold;
  // Gives the translated name followed by the number in bold, with the digit grouping of the
  // current culture: 12345 reads as 12,345 in English.
  return Localization::Translate({}, GetStatNameKey(Id::RunScore)) + std::string(StatReader::kValueOpen) +
         engine::NumberText::Format(static_cast<int64_t>(score), kScoreFormat,
                                    engine::CultureInfo::Get(Localization::Culture)) +
         std::string(StatReader::kValueClose);
}

void StatsPanel::SetupRowSelectable(engine::Ref<StatRow> row) {
  if (!row) return;
  engine::Ref<engine::Selectable> selectable = row->GetComponent<engine::Selectable>();
  if (!selectable) return;
  selectable->set_target_graphic(row->label.As<engine::Graphic>());
  // Edits a copy and hands it back through set_colors, so settings of the block that are not named
  // here keep their values. Only the highlighted state differs from white.
  engine::ColorBlock colors = selectable->colors();
  const engine::Color white{1, 1, 1, 1};
  colors.normal_color = white;
  colors.highlighted_color = {0.5f, 0.5f, 0.5f, 1};
  colors.pressed_color = white;
  colors.selected_color = white;
  colors.disabled_color = white;
  colors.color_multiplier = 1;
  selectable->set_colors(colors);
  // Reached only when the component exists. SetRowNavigation and LinkRow skip a row whose
  // selectable is null.
  row->selectable = selectable;
}

// Starts from the present navigation, so left and right links survive. Of three rows, the first
// gets only a down link, the middle one both, and the last only an up link; the outer links of the
// end rows stay as they were.
void StatsPanel::SetRowNavigation(engine::Ref<StatRow> row, int index) {
  if (rows.size() < 2 || !row || !row->selectable) return;
  engine::Navigation nav = row->selectable->navigation();
  nav.mode = engine::Navigation::Mode::Explicit;
  const auto i = static_cast<std::size_t>(index);
  // The test for index above 0 must come first: i is unsigned, and 0 - 1 would wrap to a huge
  // number.
  if (index > 0 && i - 1 < rows.size() && rows[i - 1]) nav.select_on_up = rows[i - 1]->selectable;
  if (i + 1 < rows.size() && rows[i + 1]) nav.select_on_down = rows[i + 1]->selectable;
  row->selectable->set_navigation(nav);
}

void StatsPanel::LinkRow(engine::Ref<StatRow> row, engine::Ref<engine::Selectable> target, int direction) {
  if (!GameState::IsVariantB() || !row || !row->selectable) return;
  // Only the chosen direction changes; the navigation mode and the other three links are written
  // back as read. An unknown direction leaves before anything is written.
  engine::Navigation nav = row->selectable->navigation();
  switch (direction) {
    case 0: nav.select_on_up = target; break;
    case 1: nav.select_on_down = target; break;
    case 2: nav.select_on_left = target; break;
    case 3: nav.select_on_right = target; break;
    default: return;
  }
  row->selectable->set_navigation(nav);
}

void StatsPanel::LinkAllRows(engine::Ref<engine::Selectable> target, int direction) {
  // Directions 0 and 1 replace the up/down chain on every row, while 2 and 3 lead sideways out of
  // the list and leave the chain intact.
  for (const auto& row : rows) LinkRow(row, target, direction);
}

namespace {

// Each displayed stat's text keys, spelled once: a panel refilled at every shop opening reads them.
struct StatKeys {
  std::string name;
  std::string description[2];  // variant A's, variant B's
};

const StatKeys& KeysOf(DisplayStatId id) {
  // Built on the first call and kept until the program ends, so the references handed out stay
  // valid. Luck gives "stat_luck" with "stat_luck_desc_a" and "stat_luck_desc_b"; Armor has
  // "stat_armor_desc" for both variants.
  static const std::vector<StatKeys> table = [] {
    // Unmapped serves as the size, so the ids must run from 0 without gaps and Unmapped must stay
    // last.
    std::vector<StatKeys> keys(static_cast<std::size_t>(Id::Unmapped));
    for (std::size_t n = 0; n < keys.size(); ++n) {
      const auto id = static_cast<DisplayStatId>(n);
      // Two stats have no name of their own.
      if (id == Id::HitInvulnerability || id == Id::ShopCloseHeal) continue;
      StatKeys& k = keys[n];
      k.name = "stat_" + SnakeName(id);
      if (n == 0) continue;  // no description
      for (const bool variant_b : {false, true}) {
        std::string& d = k.description[variant_b ? 1 : 0];
        d = k.name + "_desc";
        // Luck and the pickup radius work differently in the two variants.
        if (id == Id::Luck || id == Id::PickupRadius) d += variant_b ? "_b" : "_a";
      }
    }
    return keys;
  }();
  // Answers ids outside the table with empty keys; it is static because a reference to it is
  // returned.
  static const StatKeys none;
  const int n = static_cast<int>(id);
  return n < 0 || n >= static_cast<int>(Id::Unmapped) ? none : table[static_cast<std::size_t>(n)];
}

}  // namespace

const std::string& StatsPanel::GetStatNameKey(DisplayStatId id) { return KeysOf(id).name; }

const std::string& StatsPanel::GetStatDescriptionKey(DisplayStatId id) {
  // The variant is read on each call, so a change of variant needs no rebuild of the table.
  return KeysOf(id).description[GameState::IsVariantB() ? 1 : 0];
}

}  // namespace game
