// The menu operations of two pages between runs: the permanent upgrades (panel state 1), bought one
// level at a time in tiers that open one after another, with the prestige upgrade and the refund;
// and variant A's achievement list (panel state 4), whose rows also grant an achievement whose
// counter has reached its target.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/selectable_navigation.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/menus/meta_upgrade_shop_card.h"
#include "src/menus/mode_page.h"
#include "src/menus/unlock_list_entry.h"
#include "src/menus/unlock_list_screen.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"

namespace game {

namespace {

// Tiers 0 to 4 open at this many levels bought in the tier before; later tiers are always open.
constexpr int kTierThresholdA = 7;
constexpr int kTierThresholdB = 5;
// This is the index of the tier whose levels are summed, and the result opens the tier after it.
// The sum of tier 4 therefore decides tier 5, and from index 5 on the threshold is 0.
constexpr int kLastThresholdTier = 4;
// The tier whose first card the page's navigation starts from.
constexpr int kNavigationTier = 5;

// Texts of the achievement page.
constexpr const char* kAchievementTooltipKey = "achievement_requirement";
constexpr const char* kRewardSeparator = " - ";
// Searched for in a row's filled-in text to decide whether tooltip_c_enabled is set; it is not
// shown by the code here.
constexpr const char* kMarkerText = "_weapon";
constexpr const char* kCompletedTextKey = "achievement_completed";
constexpr const char* kCountFormatKey = "achievement_count_format";
constexpr const char* kFilteredCountFormatKey = "achievement_filtered_count_format";
constexpr const char* kAllKindsKey = "achievement_filter_all";
// The filter's entries: reward kinds 0 to 5, then every kind.
constexpr const char* kRewardKindKeys[6] = {"achievement_filter_points",        "achievement_filter_characters",
                                            "achievement_filter_constellations", "achievement_filter_marks",
                                            "achievement_filter_weapons",        "achievement_filter_items"};
// Equals the number of entries in kRewardKindKeys, because BuildCategoryOptions appends the
// all-kinds entry right after them. A new reward kind has to move this value along with the array.
constexpr int kAllKindsOption = 6;
// Progress within this distance of 0 or 1 counts as an empty or full bar. For example, 1 of 200000
// gives 0.000005 and is treated as empty.
constexpr float kBarEdge = 0.00001f;

// The values double as dropdown positions: FilterAchievements compares the filter's value directly
// with a reward's kind, so the order here must match kRewardKindKeys.
enum RewardKind { kPoints = 0, kCharacter = 1, kConstellation = 2, kMark = 3, kWeapon = 4, kRunItem = 5 };

// An empty reference is skipped, so a page object that is not assigned does not stop the rest of a
// refresh.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Takes a component but switches the whole game object that carries it, so everything else on that
// object goes on or off too.
template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
  if (component) component->game_object()->SetActive(active);
}

// Flattens the tiers into one list of upgrade types for the registry's purchase and refund calls.
// Empty card slots are left out; the prestige type is included if a card carries it.
std::vector<int> CardTypes(const std::vector<std::vector<engine::Ref<MetaUpgradeShopCard>>>& tiers) {
  std::vector<int> types;
  for (const auto& tier : tiers)
    for (const auto& card : tier)
      if (card) types.push_back(card->upgrade_type);
  return types;
}

std::string WeaponTexts(const Weaponary& w) { return w.name + kRewardSeparator + w.subtitle; }

}  // namespace

// --- The permanent-upgrade page ---

int MainMenu::GetTierThreshold() { return GameState::IsVariantB() ? kTierThresholdB : kTierThresholdA; }

// Recomputes which tiers are open from the cards' current levels, so it has to run after a level
// changes. Tier 0 is not switched either. With seven tiers, i runs from 0 to 4 and switches tiers
// 1 to 5. In variant A, levels of 3 and 4 in tier 0 add up to 7 and open tier 1; with a sum of 6
// it stays closed and its lock text shows 6 and 7.
void MainMenu::RefreshUpgradeTiers() {
  const int tiers = static_cast<int>(upgrade_tiers.size());
  engine::Ref<SelectableNavigation> extra =
      upgrade_navigation_extra ? upgrade_navigation_extra->GetComponent<SelectableNavigation>()
                               : engine::Ref<SelectableNavigation>{};
  // The last tier is never switched here: the loop reaches the tier before it.
  for (int i = 0; i + 2 < tiers; ++i) {
    int sum = 0;
    for (const auto& card : upgrade_tiers[static_cast<size_t>(i)])
      if (card) sum += card->GetLevel();
    const int threshold = i <= kLastThresholdTier ? GetTierThreshold() : 0;
    const bool open = sum >= threshold;
    for (const auto& card : upgrade_tiers[static_cast<size_t>(i + 1)]) SetObjectActive(card, open);
    // The lock objects and lock texts are indexed by the tier they cover, and either list may be
    // shorter than the tier list, hence the separate size checks.
    if (i + 1 < static_cast<int>(upgrade_tier_locks.size()))
      SetActive(upgrade_tier_locks[static_cast<size_t>(i + 1)], !open);
    if (!open && i + 1 < static_cast<int>(upgrade_tier_lock_texts.size()))
      if (const auto& lock_text = upgrade_tier_lock_texts[static_cast<size_t>(i + 1)])
        lock_text->set_text(std::string(kTierLockPrefix) + std::to_string(sum) + kTierLockClosing +
                            kTierLockSeparator + std::to_string(threshold));
    // The rebuilds stay inside the loop and after the switching, so the last pass repeats them
    // once the last switched tier has its final state.
    if (extra) extra->Rebuild();
    // The size check comes first because the index is fixed: with five tiers or fewer there is no
    // tier 5 to read.
    if (tiers > kNavigationTier && !upgrade_tiers[kNavigationTier].empty() && upgrade_tiers[kNavigationTier][0] &&
        upgrade_tiers[kNavigationTier][0]->navigation)
      upgrade_tiers[kNavigationTier][0]->navigation->Rebuild();
    // Tier i's cards are rebuilt only now, when the tier that follows them has already been
    // switched on or off.
    for (const auto& card : upgrade_tiers[static_cast<size_t>(i)])
      if (card && card->navigation) card->navigation->Rebuild();
  }
}

// Fills the detail panel for one upgrade type and plays the click. BuyUpgrade calls it again after
// an ordinary purchase, so the panel moves on to the new level's price or to the maxed state.
void MainMenu::ShowUpgradeDetails(int type) {
  SetActive(upgrade_detail_panel, true);
  PlayClick();
  const int max_level = MetaUpgrades::GetMaxLevel(type);
  const bool maxed = MetaUpgrades::GetLevel(type) == max_level;
  // The price is looked up only below the maximum level. At the maximum, the price text and the
  // level group are hidden and the maxed mark takes their place.
  if (!maxed && upgrade_price_text) upgrade_price_text->set_text(std::to_string(MetaUpgrades::GetPrice(type)));
  SetObjectActive(upgrade_price_text, !maxed);
  SetActive(upgrade_level_group, !maxed);
  SetActive(upgrade_maxed_mark, maxed);
  Localization::SetText(upgrade_label_text, MetaUpgrades::GetLabel(type));
  Localization::SetText(upgrade_name_text, MetaUpgrades::GetName(type));
  // The description is passed as an argument to a shared format text, unlike the label and the
  // name, which are set directly.
  Localization::SetText(upgrade_description_text, kUpgradeDescriptionFormatKey,
                        {engine::Boxed{MetaUpgrades::GetDescription(type)}});
  Localization::SetText(upgrade_level_text, kUpgradeMaxLevelFormatKey, {engine::Boxed{int32_t{max_level}}});
}

// The prestige buys nothing here: it only opens its popup, while other types go straight to
// BuyUpgrade.
void MainMenu::BuySelectedUpgrade() {
  if (!selected_upgrade_card || !selected_upgrade_card->CanAfford()) return;
  if (selected_upgrade_card->upgrade_type == MetaUpgrades::kRebirthType) SetActive(prestige_popup, true);
  else BuyUpgrade();
}

// Checks the selection and the price again because it does not rely on BuySelectedUpgrade having
// run just before it.
void MainMenu::BuyUpgrade() {
  if (!selected_upgrade_card || !selected_upgrade_card->CanAfford()) return;
  // Copied now because the prestige branch ends in CloseUpgradeDetails, which clears
  // selected_upgrade_card, while the type is still needed after that.
  const int type = selected_upgrade_card->upgrade_type;
  if (GameState::sound_player) GameState::sound_player->PlaySound(kPurchaseSound, 0, 1.0f);
  // The registry takes the points, counts them spent, raises the level and, for the prestige,
  // wipes the profile's progress and applies the levels it gives back; it reports and saves.
  if (!MetaUpgrades::Purchase(type, CardTypes(upgrade_tiers))) return;
  // A prestige changes far more than one card, so the title, character level, upgrade cards, mode
  // cards, constellation summary and achievement rows are all refreshed from the new state.
  if (type == MetaUpgrades::kRebirthType) {
    ShowPrestigeTitle();
    ShowCharacterLevel();
    for (const auto& tier : upgrade_tiers)
      for (const auto& card : tier)
        if (card && card->upgrade_type != MetaUpgrades::kRebirthType) card->RefreshCard();
    for (int i = 0; i < static_cast<int>(mode_cards.size()); ++i) RefreshEntryCard(i);
    ShowConstellationSummary(true);
    // The rows are filled before they are sorted, since filling writes the claimed flags that
    // SortAchievementRows reads.
    for (int i = 0; i < static_cast<int>(achievement_rows.size()); ++i) FillAchievementRow(i);
    SortAchievementRows();
    CloseUpgradeDetails();
  }
  ShowLevelPoints();
  // The check is needed after a prestige, when the selection has already been cleared.
  if (selected_upgrade_card) selected_upgrade_card->RefreshCard();
  // Skipped for the prestige, whose branch has just closed the panel; showing the details would
  // open it again.
  if (type != MetaUpgrades::kRebirthType) ShowUpgradeDetails(type);
  RefreshUpgradeTiers();
}

void MainMenu::RefundAllUpgrades() {
  // The refund gives back every level but the prestige's. It is written by the next save, and the
  // points spent stay counted: that total is the profile's lifetime spending.
  MetaUpgrades::Refund(CardTypes(upgrade_tiers));
  for (const auto& tier : upgrade_tiers)
    for (const auto& card : tier)
      if (card && card->upgrade_type != MetaUpgrades::kRebirthType) card->RefreshCard();
  // Runs after the refund so that the lowered sums close tiers again. A tier whose levels all came
  // back has a sum of 0, which is below either variant's threshold.
  RefreshUpgradeTiers();
  CloseUpgradeDetails();
  ShowLevelPoints();
}

// Can be called with nothing selected. The frame is switched off before the reference is cleared,
// because afterwards the card can no longer be reached from here.
void MainMenu::CloseUpgradeDetails() {
  if (selected_upgrade_card && selected_upgrade_card->selection_frame)
    selected_upgrade_card->selection_frame->SetActive(false);
  selected_upgrade_card = {};
  SetActive(upgrade_detail_panel, false);
  // The panel that may have held the selection is now hidden, so under the gamepad scheme the
  // selection goes back to the default.
  if (IsGamepadScheme()) SelectDefault();
}

// Does nothing while tutorials are shown, so the badge stays pending until a call after them.
// Clearing the flag makes further calls return at once.
void MainMenu::ClearUpgradesBadge() {
  if (GameState::show_tutorials || !GameState::upgrades_badge_pending) return;
  SetActive(upgrades_badge, false);
  GameState::upgrades_badge_pending = false;
}

void MainMenu::ShowPrestigeTitle() {
  const int level = MetaUpgrades::GetLevel(MetaUpgrades::kRebirthType);
  // Levels 1 to 4 use keys 0 to 3, and every other level, 0 included, uses key 4. Level 2, for
  // example, picks key 1. The array therefore needs at least five entries.
  Localization::SetText(prestige_title_text, kPrestigeTitleKeys[level >= 1 && level <= 4 ? level - 1 : 4]);
}

// --- The achievement page ---

void MainMenu::BuildAchievementPage() {
  // Rows are stored by registry position, which the other methods turn into an achievement with
  // GetAchievementAt. Without a prefab or parent the entries stay empty, and later methods skip
  // them.
  const int count = AchievementRegistry::count();
  achievement_rows.assign(static_cast<size_t>(count), {});
  for (int m = 0; m < count; ++m) {
    if (achievement_row_prefab && achievement_row_parent)
      achievement_rows[static_cast<size_t>(m)] =
          engine::Object::Instantiate(achievement_row_prefab, achievement_row_parent)->GetComponent<UnlockListEntry>();
    FillAchievementRow(m);
  }
  SortAchievementRows();
  BuildCategoryOptions();
  // Counted after the rows are filled, because filling a row can unlock its achievement.
  Localization::SetText(achievement_count_text, kCountFormatKey,
                        {engine::Boxed{int32_t{AchievementRegistry::CountUnlocked()}}, engine::Boxed{int32_t{count}}});
}

// Fills one row in three steps: texts, reward, progress. The index is a position in the registry,
// while the achievement's own number is kept in the row for later lookups. An index out of range
// or an empty row is ignored. The method can change the profile, since it may claim a reward or
// unlock the achievement.
void MainMenu::FillAchievementRow(int index) {
  if (index < 0 || index >= static_cast<int>(achievement_rows.size())) return;
  UnlockListEntry* row = achievement_rows[static_cast<size_t>(index)].get();
  if (row == nullptr) return;
  const AchievementId id = AchievementRegistry::GetAchievementAt(index);
  const int number = static_cast<int>(id);
  row->achievement_id = number;
  Localization::SetText(row->name_text, AchievementRegistry::GetDescriptionKey(id));
  Localization::SetText(row->description_text, AchievementRegistry::GetNameKey(id));
  row->requirement_tooltip_key = kAchievementTooltipKey;
  // The whole reward step depends on this text. A row without it claims nothing here and leaves
  // its achievement_rewards_claimed entry as it was, but its progress is still filled in.
  if (row->description_text) {
    // Reads back the text set a few lines above, so this must stay after that call.
    row->tooltip_c_enabled = row->description_text->text().find(kMarkerText) != std::string::npos;
    const AchievementReward reward = AchievementRegistry::GetReward(id);
    // A reward counts as claimed once its achievement is unlocked. An unlocked achievement whose
    // reward was never handed out (a profile saved between the two) gets it now, so writing the
    // claim never takes a reward away.
    if (AchievementRegistry::IsUnlocked(id)) AchievementRegistry::ClaimReward(id, false);
    const bool claimed = AchievementRegistry::IsUnlocked(id);
    // The flag list may be shorter than the row list. SortAchievementRows treats a position beyond
    // its end as unclaimed.
    if (index < static_cast<int>(GameState::achievement_rewards_claimed.size()))
      GameState::achievement_rewards_claimed[static_cast<size_t>(index)] = claimed;
    switch (reward.kind) {
      // Both the claimed and the unclaimed pair are switched each time, so a row filled a second
      // time after its unlock changes from one to the other. The amount is written only to the
      // label that will be visible.
      case kPoints: {
        const std::string amount = Localization::FormatNumber(reward.amount, false);
        if (claimed && row->claimed_amount_text) row->claimed_amount_text->set_text(amount);
        if (!claimed && row->unclaimed_amount_text) row->unclaimed_amount_text->set_text(amount);
        SetObjectActive(row->unclaimed_amount_text, !claimed);
        SetActive(row->unclaimed_mark, !claimed);
        SetObjectActive(row->claimed_amount_text, claimed);
        SetActive(row->claimed_mark, claimed);
        break;
      }
      // A character reward borrows the weapon icon for the sprite of its starting passive, while
      // the tooltip describes the weapon the character starts with.
      case kCharacter:
        if (row->weapon_icon) {
          row->weapon_icon->game_object()->SetActive(true);
          if (GameState::starting_passive_table)
            row->weapon_icon->set_sprite(GameState::starting_passive_table->GetSprite(CharacterId{reward.character_id}));
        }
        if (GameState::weaponary_table)
          row->reward_tooltip_text = WeaponTexts(GameState::weaponary_table->GetByWeaponId(
              static_cast<int>(CharacterStats::GetStartingWeaponId(reward.character_id))));
        row->tooltip_a_enabled = true;
        break;
      // Without a constellation table a default-constructed record is used, so the lines below
      // need no further check.
      case kConstellation: {
        const Constelation_Data c = GameState::constellation_table
                                        ? GameState::constellation_table->Get(ConstellationId{reward.constellation_id})
                                        : Constelation_Data{};
        if (row->constellation_icon) {
          row->constellation_icon->game_object()->SetActive(true);
          row->constellation_icon->set_sprite(c.art);
        }
        row->reward_tooltip_text = c.name + kRewardSeparator + c.description;
        row->tooltip_b_enabled = true;
        break;
      }
      // This kind only switches on its mark; it sets no reward text and enables no tooltip.
      case kMark: SetActive(row->kind_3_mark, true); break;
      case kWeapon:
        if (row->weapon_icon) row->weapon_icon->game_object()->SetActive(true);
        if (GameState::weaponary_table) {
          const Weaponary w = GameState::weaponary_table->GetByWeaponId(reward.weapon_id);
          if (row->weapon_icon) row->weapon_icon->set_sprite(w.sprite);
          row->reward_tooltip_text = WeaponTexts(w);
        }
        row->tooltip_a_enabled = true;
        break;
      // The item is looked up by the achievement's number, not by a field of the reward as in the
      // other cases. The item variable is passed to the lookup and then used for the text and its
      // arguments.
      case kRunItem:
        if (GameState::run_item_table) {
          RunItemId item{0};
          const RunItemData d = GameState::run_item_table->FindRecordA(number, item);
          if (row->run_item_icon) {
            row->run_item_icon->game_object()->SetActive(true);
            row->run_item_icon->set_sprite(d.sprite);
          }
          row->reward_tooltip_text = GameState::run_item_table->GetText(item);
          row->tooltip_arguments = RunItemDataTable::BuildDescriptionArgs(item);
        }
        row->tooltip_a_enabled = true;
        break;
      default: break;
    }
  }
  const int current = AchievementRegistry::GetProgressValue(id);
  const int target = AchievementRegistry::GetTarget(id);
  // Asked again rather than reusing claimed, which exists only inside the reward step.
  if (AchievementRegistry::IsUnlocked(id)) {
    SetObjectActive(row->progress_bar, false);
    Localization::SetText(row->progress_text, kCompletedTextKey);
    if (row->progress_text) row->progress_text->set_color(row->finished_color);
  } else {
    // A target of 0 counts as full progress and avoids a division by zero. A counter of 3 with a
    // target of 12 gives 0.25.
    const float value = target != 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f;
    if (row->progress_bar) row->progress_bar->set_value(value);
    Localization::SetText(row->progress_text, kCountFormatKey,
                          {engine::Boxed{int32_t{current}}, engine::Boxed{int32_t{target}}});
    if (row->progress_text) row->progress_text->set_color(row->in_progress_color);
    if (row->bar_fill && (value <= kBarEdge || value >= 1.0f - kBarEdge)) row->bar_fill->set_enabled(false);
    // A counter that reached its target grants the achievement through the registry (reward,
    // analytics, save, platform), once; the row is then filled as completed. An achievement the
    // registry does not grant is left as it is, so the row is never refilled in a loop.
    if (!AchievementRegistry::IsExcluded(id) && current >= target) {
      AchievementRegistry::Unlock(id);
      // The second pass takes the completed branch above and also rewrites the claimed flag, which
      // the first pass stored as false.
      if (AchievementRegistry::IsUnlocked(id)) FillAchievementRow(index);
    }
  }
  // FilterAchievements skips excluded achievements, so it does not switch these rows back on.
  if (AchievementRegistry::IsExcluded(id)) row->game_object()->SetActive(false);
}

// Reorders only the objects in the scene; achievement_rows keeps registry order, which the index
// lookups depend on. Locked rows are not moved, claimed ones go to the end in registry order, and
// unlocked but unclaimed ones go to the front in reverse. With rows 0 to 3, if 1 and 2 are claimed
// the list reads 0, 3, 1, 2; if both are unclaimed it reads 2, 1, 0, 3.
void MainMenu::SortAchievementRows() {
  for (int i = 0; i < static_cast<int>(achievement_rows.size()); ++i) {
    const engine::Ref<UnlockListEntry>& row = achievement_rows[static_cast<size_t>(i)];
    if (!row) continue;
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    if (!AchievementRegistry::IsUnlocked(id)) continue;
    const bool claimed = i < static_cast<int>(GameState::achievement_rewards_claimed.size()) &&
                         GameState::achievement_rewards_claimed[static_cast<size_t>(i)];
    if (claimed) row->transform()->SetAsLastSibling();
    else row->transform()->SetAsFirstSibling();
  }
  // The first row takes the selection only on the shown list: the build at menu start must not take
  // it from the main page's own default (the first-run play button among them).
  if (selection_helper && achievement_row_parent && achievement_row_parent->child_count() > 0 &&
      achievement_row_parent->game_object()->active_in_hierarchy())
    selection_helper->SelectUIObject(achievement_row_parent->GetChild(0)->game_object());
  // Comes after the moves so that the navigator's list is built from the new order.
  if (achievement_navigator) achievement_navigator->RebuildSelectableList();
}

void MainMenu::BuildCategoryOptions() {
  if (!achievement_filter) return;
  std::vector<std::string> options;
  for (const char* key : kRewardKindKeys) options.push_back(Localization::Translate({}, key));
  // Must be added last: its position, 6, is what kAllKindsOption stands for.
  options.push_back(Localization::Translate({}, kAllKindsKey));
  // Cleared first so that building the options again does not add them twice.
  achievement_filter->ClearOptions();
  achievement_filter->AddOptions(options);
}

// Shows the rows of the chosen reward kind, then rebuilds the navigation and the counter from what
// is left visible. A filter value of 4, for example, leaves only weapon rewards. Without a
// dropdown every kind is shown.
void MainMenu::FilterAchievements() {
  const int filter = achievement_filter ? achievement_filter->value() : kAllKindsOption;
  // Emptied first so that a filter with no matching rows leaves no selectables from the previous
  // result.
  first_row_selectables = {};
  for (int i = 0; i < static_cast<int>(achievement_rows.size()); ++i) {
    const engine::Ref<UnlockListEntry>& row = achievement_rows[static_cast<size_t>(i)];
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    if (!row || AchievementRegistry::IsExcluded(id)) continue;
    row->game_object()->SetActive(filter == kAllKindsOption || filter == AchievementRegistry::GetReward(id).kind);
  }
  if (achievement_navigator) {
    achievement_navigator->RebuildSelectableList();
    if (!achievement_navigator->items.empty() && achievement_navigator->items.front()) {
      const engine::Ref<engine::Selectable>& first = achievement_navigator->items.front();
      engine::Ref<engine::Selectable> inner;
      // Looks only at direct children and stops at the first one with a Selectable; inner stays
      // empty if none has it.
      for (int c = 0; c < first->transform()->child_count() && !inner; ++c)
        inner = first->transform()->GetChild(c)->game_object()->GetComponent<engine::Selectable>();
      first_row_selectables = {first, inner};
    }
  }
  // These figures cover the rows now visible, unlike the registry totals that BuildAchievementPage
  // writes into the same text.
  Localization::SetText(achievement_count_text, kFilteredCountFormatKey,
                        {engine::Boxed{int32_t{CountUnlockedAchievementRows()}},
                         engine::Boxed{int32_t{CountShownAchievementRows()}}});
}

// Variant B hands over to its own list and returns, so the rest applies to variant A alone. The
// page is activated before the filter runs, because the counters include only rows active in the
// hierarchy and would give 0 on a hidden page.
void MainMenu::OpenAchievements() {
  panel_state = kAchievementPage;
  if (GameState::IsVariantB()) {
    if (unlock_list) unlock_list->Show();
    return;
  }
  SetActive(main_buttons_a, false);
  if (IsGamepadScheme() && !achievement_rows.empty() && achievement_row_parent &&
      achievement_row_parent->child_count() > 0)
    if (auto first = achievement_row_parent->GetChild(0)->game_object()->GetComponent<UnlockListEntry>())
      first->ShowHighlightA();
  SetActive(achievement_page, true);
  for (const engine::Ref<TooltipPanel>& panel : achievement_row_tooltips) SetObjectActive(panel, false);
  if (achievement_list) achievement_list->set_vertical_normalized_position(1.0f);
  // Set without notification so the reset does not trigger the dropdown's change callback; the
  // filter is run explicitly below, and only when tutorials are off.
  if (achievement_filter) achievement_filter->SetValueWithoutNotify(kAllKindsOption);
  if (!GameState::show_tutorials) FilterAchievements();
}

void MainMenu::ClearAchievementsBadge() {
  if (GameState::show_tutorials || !GameState::achievements_badge_pending) return;
  SetActive(achievements_badge, false);
  GameState::achievements_badge_pending = false;
}

// In variant A an index outside the tooltip list is ignored; in variant B it is passed on to the
// list unchecked.
void MainMenu::HideAchievementTooltip(int index) {
  if (GameState::IsVariantB()) {
    if (unlock_list) unlock_list->HideTooltip(index);
    return;
  }
  if (index >= 0 && index < static_cast<int>(achievement_row_tooltips.size()))
    SetObjectActive(achievement_row_tooltips[static_cast<size_t>(index)], false);
}

// A row counts only if its parents are active too, so the result is 0 while the page is hidden.
int MainMenu::CountShownAchievementRows() const {
  int n = 0;
  for (const auto& row : achievement_rows)
    if (row && row->game_object()->active_in_hierarchy()) ++n;
  return n;
}

// Uses the number FillAchievementRow stored in the row, so it needs no registry position, but the
// rows must have been filled first.
int MainMenu::CountUnlockedAchievementRows() const {
  int n = 0;
  for (const auto& row : achievement_rows)
    if (row && row->game_object()->active_in_hierarchy() &&
        AchievementRegistry::IsUnlocked(AchievementId{row->achievement_id}))
      ++n;
  return n;
}

}  // namespace game
