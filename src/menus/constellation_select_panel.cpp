/*
 * Builds a grid of constellation cells and keeps the player's choice in GameState, in one of two
 * modes. In single selection a toggle only previews its key, and ApplyCurrent commits it to
 * selected_constellation. In multiple selection a toggle changes its key's flag in
 * constellations_active at once and first switches off active partners that exclude it. Both modes
 * hand the key over in current_key, so it must be set before ApplyCurrent or ClearCurrent runs.
 * Build creates the cells in step with constellation_keys; Refresh sets up the same cells again
 * after unlocks may have changed.
 */
#include "src/menus/constellation_select_panel.h"

#include <algorithm>
#include <array>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/hud/reward_popup.h"
#include "src/hud/ui_button_sounds.h"
#include "src/menus/collection_views.h"
#include "src/menus/main_menu.h"
#include "src/menus/stage_select_menu.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<ConstellationSelectPanel> ConstellationSelectPanel::fields{
    {"select_button", &ConstellationSelectPanel::select_button},
    {"grid", &ConstellationSelectPanel::grid},
    {"multi_select", &ConstellationSelectPanel::multi_select},
    {"constellation_keys", &ConstellationSelectPanel::constellation_keys},
    {"cell_prefab", &ConstellationSelectPanel::cell_prefab},
    {"preview_detail", &ConstellationSelectPanel::preview_detail},
    {"current_detail", &ConstellationSelectPanel::current_detail},
    {"grid_layout", &ConstellationSelectPanel::grid_layout}};
const engine::MessageTable<ConstellationSelectPanel> ConstellationSelectPanel::messages{
    {"ApplyCurrent", &ConstellationSelectPanel::ApplyCurrent},
    {"RefreshShownDetailWithDescription", &ConstellationSelectPanel::RefreshShownDetailWithDescription}};
ENGINE_COMPONENT(ConstellationSelectPanel);

namespace {

// Keys a multiple selection never offers.
constexpr std::array<int, 8> kNotInMultiSelect{0, 6, 7, 10, 12, 13, 14, 16};
// Index of this panel in MainMenu::last_selected, where SetupNavigation finds the control below
// the grid.
constexpr int kConstellationPanelState = 7;
const engine::Color kChosenLabelColour{0.54f, 0.54f, 0.54f, 1.0f};

// With no table the result is a default record, so callers need not test for the table themselves.
Constelation_Data Record(int key) {
  return GameState::constellation_table ? GameState::constellation_table->Get(ConstellationId{key})
                                        : Constelation_Data{};
}

// A name or either of the two pictures is enough to make the record a real entry.
bool IsEmpty(const Constelation_Data& r) { return r.name.empty() && !r.art && !r.art_b; }

// A key outside the array, negative ones included, reads as inactive; SetActiveFlag ignores the
// same keys.
bool ActiveFlag(int key) {
  const auto& flags = GameState::constellations_active;
  return key >= 0 && key < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(key)];
}

void SetActiveFlag(int key, bool on) {
  auto& flags = GameState::constellations_active;
  if (key >= 0 && key < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(key)] = on;
}

void ShowDetail(const engine::Ref<ConstellationDetailView>& view, const std::string& name,
                const std::string& description, engine::Ref<engine::Sprite> art) {
  if (!view) return;
  view->SetName(name);
  view->SetDescription(description);
  view->SetIcon(art);
}

engine::Ref<engine::ToggleGroup> GroupOf(const engine::Ref<engine::Transform>& grid) {
  return grid ? grid->game_object()->GetComponent<engine::ToggleGroup>() : engine::Ref<engine::ToggleGroup>{};
}

}  // namespace

// A chosen constellation greys the label and disables the button, so the same choice cannot be
// pressed again. Passing false restores label, colour, button and effect together.
void SetSelectButtonLook(const engine::Ref<engine::GameObject>& button, bool chosen) {
  if (!button) return;
  engine::Ref<engine::TMP_Text> label = button->GetComponentInChildren<engine::TMP_Text>();
  Localization::SetText(label, chosen ? ConstellationSelectPanel::kSelectedLabelKey
                                      : ConstellationSelectPanel::kSelectLabelKey);
  if (label) label->set_color(chosen ? kChosenLabelColour : engine::Color::white());
  if (auto b = button->GetComponent<engine::Button>()) b->set_interactable(!chosen);
  if (auto effect = button->GetComponent<engine::BaseMeshEffect>()) effect->set_enabled(!chosen);
}

bool ConstellationSelectPanel::IsAvailableInMultiSelect(int key) {
  return std::find(kNotInMultiSelect.begin(), kNotInMultiSelect.end(), key) == kNotInMultiSelect.end();
}

// Pairs must be listed from both sides: 32 names 25 and 9, and both of those name 32.
// SetConstellationToggled looks up only the key being turned on, so if 8 named 19 but 19 did not
// name 8, picking 19 second would leave both active. 9 and 25 do not exclude each other.
std::vector<int> ConstellationSelectPanel::ExclusivePartners(int key) {
  switch (key) {
    case 8: return {19};
    case 9: return {32};
    case 25: return {32};
    case 19: return {8};
    case 21: return {31};
    case 31: return {21};
    case 32: return {25, 9};
    default: return {};
  }
}

bool ConstellationSelectPanel::IsListed(int key) const {
  if (key == 0) return !multi_select;
  if (multi_select) return IsAvailableInMultiSelect(key);
  // Without a main menu, single selection lists key 0 alone.
  const MainMenu* menu = GameState::main_menu.get();
  return menu != nullptr && std::find(menu->constellation_keys_a.begin(), menu->constellation_keys_a.end(), key) !=
                                menu->constellation_keys_a.end();
}

void ConstellationSelectPanel::SwitchAllOff() {
  // Cells join this group only in single selection, where SetupCell assigns it.
  if (engine::Ref<engine::ToggleGroup> group = GroupOf(grid)) group->SetAllTogglesOff(true);
}

void ConstellationSelectPanel::Build() {
  SwitchAllOff();
  // One slot per key, kept even for unlisted or uncreated cells, because later code finds a cell
  // by its key's index.
  cells.assign(constellation_keys.size(), {});
  // The remembered cells belong to the previous list; the new ones have no listener yet.
  listened_.clear();
  for (std::size_t i = 0; i < constellation_keys.size(); ++i) {
    if (!cell_prefab || !grid) continue;
    cells[i] = engine::Object::Instantiate(cell_prefab, grid, false);
    if (IsListed(constellation_keys[i])) SetupCell(static_cast<int>(i), cells[i]);
    else cells[i]->game_object()->SetActive(false);
  }
  if (multi_select) {
    for (std::size_t j = 0; j < constellation_keys.size(); ++j) {
      const int key = constellation_keys[j];
      // Restores stored choices by the same path as a pick, with icon, popup and save. It needs
      // the loop above finished, since switching off a partner looks up that partner's cell.
      if (key != kNoConstellationKey && ActiveFlag(key) && cells[j]) SetConstellationToggled(key, true, cells[j]);
    }
    // Comes after unlisted cells were deactivated, because navigation counts only active ones.
    SetupNavigation();
  } else {
    if (preview_detail) preview_detail->game_object()->SetActive(false);
    if (select_button) select_button->SetActive(false);
  }
}

void ConstellationSelectPanel::Refresh() {
  // Picks up entries unlocked since the last setup; listened_ keeps a second pass from adding a
  // second listener.
  for (std::size_t i = 0; i < constellation_keys.size() && i < cells.size(); ++i)
    if (IsListed(constellation_keys[i]) && cells[i]) SetupCell(static_cast<int>(i), cells[i]);
  if (multi_select) {
    SetupNavigation();
    return;
  }
  SwitchAllOff();
  if (preview_detail) preview_detail->game_object()->SetActive(false);
  if (select_button) select_button->SetActive(false);
}

void ConstellationSelectPanel::SetupCell(int index, const engine::Ref<CollectionCell>& cell) {
  if (!cell) return;
  // The index must be valid in constellation_keys; it also decides the variant A exception below.
  const int key = constellation_keys[static_cast<std::size_t>(index)];
  // An empty record stays locked in both variants, even at index 0.
  const Constelation_Data record = Record(key);
  // In variant A the first cell of the list is open whatever its key: the "none" choice.
  const bool unlocked = !IsEmpty(record) &&
                        (GameState::IsVariantB() ? UnlockRegistry::IsUnlocked(UnlockId{record.unlock_id})
                                                 : (AchievementRegistry::IsUnlocked(AchievementId{record.achievement_id}) ||
                                                    index == 0));
  engine::Ref<engine::Toggle> toggle = cell->toggle;
  engine::Ref<UIButtonSounds> sounds = cell->GetComponent<UIButtonSounds>();
  const bool listened = std::find(listened_.begin(), listened_.end(), cell) != listened_.end();
  if (unlocked) {
    cell->SetSprite(multi_select ? record.art_b : record.art);
    if (toggle && !listened) {
      // The listener holds a reference to the panel and tests it before use, as the toggle may
      // raise its event after the panel is gone.
      engine::Ref<ConstellationSelectPanel> self(this);
      if (multi_select)
        toggle->on_value_changed().AddListener([self, key, cell](bool on) {
          if (self) self->SetConstellationToggled(key, on, cell);
        });
      else
        toggle->on_value_changed().AddListener([self, key](bool on) {
          if (self) self->PreviewConstellation(key, on);
        });
      listened_.push_back(cell);
    }
    if (multi_select) {
      // Undoes the locked look, since a cell refused on an earlier pass may be unlocked on this
      // one.
      if (cell->checkmark) cell->checkmark->game_object()->SetActive(true);
      if (toggle) toggle->set_graphic(cell->checkmark);
      if (sounds) sounds->alwaysRefused = false;
    }
    // Written for unlocked cells only; ShowSummary and FindFirstKeyedCell rely on it to tell which
    // entry a cell stands for.
    cell->constellation_key = key;
    if (toggle) toggle->set_interactable(true);
  } else if (!multi_select) {
    if (toggle) toggle->set_interactable(false);
  } else {
    // A locked cell keeps answering, with its own refusal sound and no effect.
    if (cell->checkmark) cell->checkmark->game_object()->SetActive(false);
    // Without a graphic the toggle has no mark to show when it is picked.
    if (toggle) toggle->set_graphic({});
    if (sounds) sounds->alwaysRefused = true;
  }
  // The group allows one toggle on at a time; multiple selection must leave it unset so that
  // several can stay on.
  if (!multi_select && toggle) toggle->set_group(GroupOf(grid));
}

// When the pick moves between cells, the off call of the old one must arrive before the on call of
// the new one, or the preview would end up hidden.
void ConstellationSelectPanel::PreviewConstellation(int key, bool is_on) {
  SetSelectButtonLook(select_button, key == GameState::selected_constellation);
  if (is_on) {
    const Constelation_Data r = Record(key);
    if (preview_detail) preview_detail->game_object()->SetActive(true);
    ShowDetail(preview_detail, r.name, r.description, r.art);
    if (select_button) select_button->SetActive(true);
    // Only remembered here; the stored choice changes when ApplyCurrent runs. Turning the toggle
    // off leaves this key in place.
    current_key = key;
  } else {
    if (select_button) select_button->SetActive(false);
    if (preview_detail) preview_detail->game_object()->SetActive(false);
  }
}

void ConstellationSelectPanel::ApplyCurrent() {
  if (multi_select) {
    // The flag must be set before ShowSummary, which names only cells whose flag is on.
    SetActiveFlag(current_key, true);
  } else {
    GameState::selected_constellation = current_key;
    SetSelectButtonLook(select_button, true);
    if (MainMenu* menu = GameState::main_menu.get()) menu->OpenModePage(true);
  }
  RefreshShownDetail();
  // Saved after the choice is stored, so the new state is the one written.
  GameState::SaveGame(-1);
  ShowSummary();
}

void ConstellationSelectPanel::ClearCurrent(const std::string& description_key) {
  // Clears the flag while current_key still names the entry; the next line drops that key.
  SetActiveFlag(current_key, false);
  current_key = 0;
  if (!multi_select) {
    GameState::selected_constellation = 0;
    SetSelectButtonLook(select_button, true);
  }
  // The given description is replaced at once by key 0's record, as the detail always shows it.
  if (current_detail) current_detail->SetDescription(description_key);
  RefreshShownDetail();
  GameState::SaveGame(-1);
  ShowSummary();
}

void ConstellationSelectPanel::RefreshShownDetail() {
  const Constelation_Data r = Record(current_key);
  // Only the "none" state of multiple selection takes the second picture.
  ShowDetail(current_detail, r.name, r.description, multi_select && current_key == 0 ? r.art_b : r.art);
}

void ConstellationSelectPanel::RefreshShownDetailWithDescription(const std::string& description_key) {
  const Constelation_Data r = Record(current_key);
  // Replaces the record's description but keeps its name and picture.
  ShowDetail(current_detail, r.name, description_key, r.art);
}

void ConstellationSelectPanel::SetConstellationToggled(int key, bool on, engine::Ref<CollectionCell> cell) {
  // The listener from SetupCell calls this method again, so setting a value the toggle already has
  // must not raise the event, or the two would call each other without end.
  if (cell && cell->toggle) cell->toggle->set_is_on(on);
  // Set after the toggle, because a nested switch-off leaves current_key at 0 and ClearCurrent
  // below needs the real key.
  current_key = key;
  // Key 0 activates nothing, so there is no flag to set and nothing to save.
  if (on && key == 0) return;
  if (on) {
    for (int partner : ExclusivePartners(key)) {
      if (!ActiveFlag(partner)) continue;
      const auto at = std::find(constellation_keys.begin(), constellation_keys.end(), partner);
      // For a partner that is not among the keys, index equals the list size, so an empty cell is
      // passed and its flag is still cleared.
      const std::size_t index = static_cast<std::size_t>(at - constellation_keys.begin());
      SetConstellationToggled(partner, false, index < cells.size() ? cells[index] : engine::Ref<CollectionCell>{});
      SetActiveFlag(partner, false);
    }
    // Switching off a partner reset current_key to 0. With 25 and 9 active, turning on 32 clears
    // both, and without this line ApplyCurrent would then set flag 0 instead of 32.
    current_key = key;
    if (cell && cell->active_icon) cell->active_icon->game_object()->SetActive(true);
    ApplyCurrent();
  } else {
    if (cell && cell->active_icon) cell->active_icon->game_object()->SetActive(false);
    ClearCurrent("");
  }
  // Runs after the flags have changed, so the rows are refreshed from the new set.
  if (MainMenu* menu = GameState::main_menu.get(); menu && menu->stage_select && menu->stage_select->stats_panel)
    menu->stage_select->stats_panel->RefreshStatRows();
}

// Names follow the order of the cells, not the order in which they were picked.
void ConstellationSelectPanel::ShowSummary() {
  if (!multi_select) return;
  std::string text;
  engine::Ref<engine::Sprite> icon;
  int named = 0;
  for (const engine::Ref<CollectionCell>& cell : cells) {
    // A locked cell's toggle also turns on when picked, though it activates nothing: only the
    // active constellations are named.
    if (!cell || !cell->toggle || !cell->toggle->is_on() || !ActiveFlag(cell->constellation_key)) continue;
    const Constelation_Data r = Record(cell->constellation_key);
    const std::string name = Localization::Translate({}, r.name);
    text = text.empty() ? name : text + kSummarySeparator + name;
    // Overwritten on each pass, so the popup shows the picture of the last constellation named.
    icon = r.art_b;
    if (++named == kSummaryNames) {
      text += kSummaryEllipsis;
      break;
    }
  }
  // With nothing active, an empty icon and text are sent, which replaces the previous summary.
  if (RewardPopup::instance) RewardPopup::instance->SetIconAndText(icon, text);
}

void ConstellationSelectPanel::DeactivateAll() {
  MainMenu* menu = GameState::main_menu.get();
  if (menu != nullptr && menu->selection_helper) UISelectionHelper::PlayClickSound();
  for (std::size_t i = 0; i < constellation_keys.size() && i < cells.size(); ++i) {
    if (!IsListed(constellation_keys[i])) continue;
    // Cleared before the toggle goes off: in multiple selection its listener redraws the summary,
    // which must no longer count this key.
    SetActiveFlag(constellation_keys[i], false);
    if (cells[i] && cells[i]->toggle) cells[i]->toggle->set_is_on(false);
  }
  // Comes last, so it overrides summaries drawn by listeners during the loop.
  if (RewardPopup::instance) RewardPopup::instance->SetIconAndText({}, "");
}

engine::Ref<CollectionCell> ConstellationSelectPanel::FindFirstKeyedCell() const {
  if (!grid) return {};
  // Inactive cells are searched too, in the grid's child order.
  for (const engine::Ref<CollectionCell>& cell : grid->game_object()->GetComponentsInChildren<CollectionCell>(true))
    if (cell && cell->constellation_key != 0) return cell;
  return {};
}

int ConstellationSelectPanel::ColumnCount() const {
  auto rect = grid.As<engine::RectTransform>();
  if (!rect || !grid_layout) return 0;
  const float step = grid_layout->cell_size().x + static_cast<float>(grid_layout->padding().left) +
                     static_cast<float>(grid_layout->padding().right);
  // A layout whose cells have no width fits no column either.
  if (step <= 0.0f) return 0;
  // The fraction is dropped: a width of 950 with a cell of 180 and paddings of 10 and 10 gives 950
  // / 200, so 4 columns.
  return static_cast<int>(rect->rect().width / step);
}

void ConstellationSelectPanel::SetupNavigation() {
  struct Active_Constellation_Item_Handler {
    engine::Ref<CollectionCell> constellationItem;
    int cell_index = 0;
  };
  // Neighbours are counted among active cells only, so hidden ones leave no gap; cell_index leads
  // back to the slot in cells.
  std::vector<Active_Constellation_Item_Handler> active;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i] && cells[i]->game_object()->active_self()) active.push_back({cells[i], static_cast<int>(i)});
  if (active.empty()) return;
  previous_cell = active.front().constellationItem;
  const int columns = ColumnCount();
  // Stays empty when the menu has no remembered object for this panel, and the bottom row then has
  // nothing below it.
  engine::Ref<engine::Selectable> below;
  if (MainMenu* menu = GameState::main_menu.get();
      menu != nullptr && kConstellationPanelState < static_cast<int>(menu->last_selected.size()))
    if (auto object = menu->last_selected[kConstellationPanelState].m_game_object)
      below = object->GetComponent<engine::Selectable>();
  const int n = static_cast<int>(active.size());
  for (int j = 0; j < n; ++j) {
    engine::Ref<engine::Toggle> toggle = active[static_cast<std::size_t>(j)].constellationItem->toggle;
    if (!toggle) continue;
    auto toggle_of = [&](int k) -> engine::Ref<engine::Selectable> {
      return active[static_cast<std::size_t>(k)].constellationItem->toggle;
    };
    // Starts from the present navigation, so directions not assigned below, such as up in the
    // first row, keep their value.
    engine::Navigation nav = toggle->navigation();
    if (j > 0 && previous_cell) nav.select_on_left = previous_cell->toggle;
    // With no whole column the cell is its own neighbour above and below.
    if (j >= columns) nav.select_on_up = toggle_of(j - columns);
    // With 7 active cells and 3 columns, cell 4 goes up to 1, while down would be 7, past the end,
    // and leads to the control below the grid.
    nav.select_on_down = j + columns < n ? toggle_of(j + columns) : below;
    // Left and right run through the whole list, so the end of one row leads to the start of the
    // next.
    if (j + 1 < n) nav.select_on_right = toggle_of(j + 1);
    cells[static_cast<std::size_t>(active[static_cast<std::size_t>(j)].cell_index)]->toggle->set_navigation(nav);
    previous_cell = active[static_cast<std::size_t>(j)].constellationItem;
  }
}

}  // namespace game
