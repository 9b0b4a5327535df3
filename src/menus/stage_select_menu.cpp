/*
 * Runs the stage selection screen: it builds one card per listed stage, decides which are locked,
 * and shows the leaderboard of the current stage. Init builds everything once, cards first. Later
 * changes of stage or board end in RefreshLeaderboard, which picks the board and starts a download
 * whose answer fills a pool of reused rows. Two pieces of state keep overlapping requests apart: a
 * busy flag that holds back board changes, and a serial number that discards outdated answers.
 * Gamepad-style navigation is rewired after each successful answer, since the links depend on
 * which rows are visible.
 */
#include "src/menus/stage_select_menu.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/menu_list_navigator.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/music_disc_panel.h"
#include "src/menus/stage_card.h"
#include "src/profile/unlock_registry.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<StageSelectMenu> StageSelectMenu::fields{
    {"card_prefab", &StageSelectMenu::card_prefab},
    {"card_parent", &StageSelectMenu::card_parent},
    {"card_group", &StageSelectMenu::card_group},
    {"card_navigator", &StageSelectMenu::card_navigator},
    {"preview_card", &StageSelectMenu::preview_card},
    {"row_prefab", &StageSelectMenu::row_prefab},
    {"row_parent", &StageSelectMenu::row_parent},
    {"row_navigator", &StageSelectMenu::row_navigator},
    {"highlight_colour", &StageSelectMenu::highlight_colour},
    {"mode_object_0", &StageSelectMenu::mode_object_0},
    {"mode_object_1", &StageSelectMenu::mode_object_1},
    {"mode_object_2", &StageSelectMenu::mode_object_2},
    {"board_dropdown", &StageSelectMenu::board_dropdown},
    {"constellation_panel", &StageSelectMenu::constellation_panel},
    {"stats_panel", &StageSelectMenu::stats_panel},
    {"music_panel", &StageSelectMenu::music_panel}};
ENGINE_COMPONENT(StageSelectMenu);

namespace {

void SetRowShown(const engine::Ref<LeaderboardRow>& row, bool shown) {
  if (row) row->game_object()->SetActive(shown);
}

// Replaces only the named directions of a selectable's navigation; the mode stays.
template <class Edit>
void EditNavigation(const engine::Ref<engine::Selectable>& selectable, Edit edit) {
  if (!selectable) return;
  engine::Navigation nav = selectable->navigation();
  edit(nav);
  selectable->set_navigation(nav);
}

}  // namespace

void StageSelectMenu::Init() {
  BuildStageCards();
  std::vector<std::string> options{kBoardOptionKeys[0], kBoardOptionKeys[1]};
  // Without a download this hides the mode objects and turns mode 0 into 1, the mode that belongs
  // to option 0 chosen below.
  RefreshLeaderboard(false);
  if (board_dropdown) {
    board_dropdown->ClearOptions();
    board_dropdown->AddOptions(options);
    board_dropdown->SetValueWithoutNotify(0);
    LocalizeBoardOptions();
    engine::Ref<StageSelectMenu> self(this);
    board_dropdown->on_value_changed().AddListener([self](int option) {
      if (self) self->OnBoardDropdownChanged(option);
    });
  }
  if (constellation_panel) constellation_panel->Build();
  if (stats_panel) stats_panel->BuildRows(-1);
  // Comes last because it links the rows built by the stats panel to a cell built by the
  // constellation panel.
  WireStatNavigation();
}

void StageSelectMenu::BuildStageCards() {
  cards.clear();
  const StageTable* table = GameState::stage_table.get();
  if (table == nullptr || !card_prefab || !card_parent) return;
  // Only listed stages with a record get a card, so every slot holds a card even when the list and
  // the table differ in size.
  cards.reserve(static_cast<std::size_t>(table->map.Count()));
  for (StageId key : GameState::stage_ids) {
    if (!table->map.ContainsKey(key)) continue;
    const int i = static_cast<int>(cards.size());
    engine::Ref<StageCard> card = engine::Object::Instantiate(card_prefab, card_parent, false);
    card->stage = table->Get(key);
    // The card joins the group before its toggle may be switched on below, so the group takes part
    // in that choice.
    if (card->toggle && card_group) card->toggle->set_group(card_group);
    if (card->completed_badge) {
      const auto& completed = GameState::stats.stages_unlocked;
      const int k = static_cast<int>(key);
      // The flags are indexed by stage id, not by card position; an id outside the list shows no
      // badge.
      card->completed_badge->set_enabled(k >= 0 && k < static_cast<int>(completed.size()) &&
                                         completed[static_cast<std::size_t>(k)]);
    }
    cards.push_back(card);
    if (card_navigator && card->toggle) card_navigator->items.push_back(card->toggle);
    // Finds the card by its index, so the card must already be in the list. It also sets the
    // locked flag that the preview reads next.
    RefreshCardLock(i);
    if (GameState::stage_selection == static_cast<int>(key)) {
      ShowStagePreview(card->stage, card->locked);
      if (card->toggle) card->toggle->set_is_on(true);
      selected_card_index = i;
    }
  }
  // Only selection 0 falls back to the first card. A stored stage that got no card is left as the
  // selection, and no card is chosen for it here.
  if (cards.empty() || GameState::stage_selection != 0) return;
  // No stage chosen yet: the first card is.
  StageCard& first = *cards.front();
  ShowStagePreview(first.stage, first.locked);
  if (first.toggle) first.toggle->set_is_on(true);
  selected_card_index = 0;
}

// Two separate rule sets. In variant B a stage is open if it has no unlock, if it is 9 or 11 and
// the shared extra unlock is held, if its own unlock is held, or if it has been played. Otherwise
// value_a is the id of the stage to complete first: with value_a 3, entry 3 of the completion
// flags decides. An id outside the flags keeps the stage locked.
bool StageSelectMenu::IsStageRecordUnlocked(const Stage& stage) {
  const int key = stage.mode;
  if (GameState::IsVariantB()) {
    if (stage.unlock_id == 0) return true;
    if ((key == 11 || key == 9) && UnlockRegistry::IsUnlocked(kUnlockExtraStages)) return true;
    if (UnlockRegistry::IsUnlocked(UnlockId{stage.unlock_id})) return true;
    const auto& counts = GameState::stats.stage_counts;
    // A stage with a recorded run stays open even when its unlock is not held.
    return key >= 0 && key < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(key)] > 0;
  }
  if (stage.value_a == 0) return true;  // no stage to complete first
  const auto& completed = GameState::stats.stages_unlocked;
  return stage.value_a > 0 && stage.value_a < static_cast<int>(completed.size()) &&
         completed[static_cast<std::size_t>(stage.value_a)];
}

bool StageSelectMenu::IsStageUnlocked(int index) {
  // An index without a card counts as locked.
  if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(index)]) return false;
  return IsStageRecordUnlocked(cards[static_cast<std::size_t>(index)]->stage);
}

void StageSelectMenu::RefreshCardLock(int index) {
  if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(index)]) return;
  StageCard& card = *cards[static_cast<std::size_t>(index)];
  // Refresh goes before the lock look, since it would overwrite the placeholder name that
  // ShowLocked writes.
  card.Refresh(false);
  if (IsStageUnlocked(index)) {
    card.ShowUnlocked();
  } else {
    card.ShowLocked();
  }
}

void StageSelectMenu::RefreshAllCardLocks() {
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) RefreshCardLock(i);
}

// The lock state is passed in because the preview's own flag still describes the stage it showed
// before.
void StageSelectMenu::ShowStagePreview(const Stage& stage, bool locked) {
  if (!preview_card) return;
  preview_card->stage = stage;
  preview_card->Refresh(true);
  if (locked) {
    preview_card->ShowLocked();
  } else {
    preview_card->ShowUnlocked();
  }
}

void StageSelectMenu::RefreshLeaderboard(bool download) {
  // The mode objects stay hidden whatever the mode: the dropdown names the board.
  if (mode_object_0) mode_object_0->SetActive(false);
  if (mode_object_1) mode_object_1->game_object()->SetActive(false);
  if (mode_object_2) mode_object_2->game_object()->SetActive(false);
  if (mode == 0) mode = 1;
  if (!download) return;
  auto service = GameState::platform_services;
  // Without a platform service the stage index stands in as the board, which does no harm:
  // DownloadBoard then reports failure without using it.
  const int board = service ? service->LeaderboardForMode(GameState::current_stage, mode) : GameState::current_stage;
  DownloadBoard(board);
}

void StageSelectMenu::DownloadBoard(int board) {
  // If request 5 goes out while 4 is pending, the answer to 4 finds serial 5 and is dropped. It
  // leaves the busy flag alone too, which the answer to 5 clears.
  const int serial = ++request_serial;
  // Read before the request, because a callback that runs at once can already add rows.
  const bool first_download = rows.empty();
  engine::Ref<StageSelectMenu> self(this);
  // Only the answer to the newest request is shown: an answer for a stage or board the player has
  // left since would overwrite the list of the one shown.
  LeaderboardCallback callback = [self, serial](const std::vector<LeaderboardEntry>& entries, bool ok) {
    if (!self || self->request_serial != serial) return;
    self->OnScoresDownloaded(entries, ok);
  };
  if (auto service = GameState::platform_services) {
    // The size of the request follows the row pool: an empty pool asks for kExtraRows entries, and
    // a pool of 10 asks for 10 more than that.
    service->RequestLeaderboardEntries(board, callback, 0, static_cast<int>(rows.size()) + kExtraRows, true, true,
                                       false);
  } else {
    callback({}, false);  // no platform: the same answer the base service gives
  }
  // While no row exists yet, the board may be changed without waiting for the answer; the serial
  // check discards the one overtaken.
  if (first_download) busy = false;
}

// Gives an empty reference when the prefab or the parent is not set, so callers must test the
// result.
engine::Ref<LeaderboardRow> StageSelectMenu::MakeRow() {
  if (!row_prefab || !row_parent) return {};
  return engine::Object::Instantiate(row_prefab, row_parent, false);
}

void StageSelectMenu::OnScoresDownloaded(const std::vector<LeaderboardEntry>& entries, bool success) {
  // Rows are hidden and reused, not destroyed. With 20 rows and an answer of 5 entries, 5 are
  // shown again and 15 stay hidden. The colour is reset too, or an earlier highlight would stick
  // to another player's entry.
  for (const auto& row : rows) {
    if (!row) continue;
    row->SetColor(kNormalRowColour);
    SetRowShown(row, false);
  }
  if (!success) {
    // One message row, reused by every failure (and as an ordinary row by the next list).
    if (rows.empty()) {
      if (engine::Ref<LeaderboardRow> row = MakeRow()) rows.push_back(row);
    }
    if (!rows.empty() && rows.front()) {
      LeaderboardRow& message = *rows.front();
      message.SetTexts(Localization::Translate(message.name_text, kFailureMessageKey));
      message.SetColor(kMessageColour);
      SetRowShown(rows.front(), true);
    }
    own_row_index = -1;
    busy = false;
    return;
  }
  // The pool only grows. If a row cannot be made the loop stops, and the fill loop below shows as
  // many entries as there are rows.
  while (rows.size() < entries.size()) {
    engine::Ref<LeaderboardRow> row = MakeRow();
    if (!row) break;
    rows.push_back(row);
  }
  // An answer without the player's entry scrolls nowhere rather than to a row of an earlier list.
  own_row_index = -1;
  for (std::size_t j = 0; j < entries.size() && j < rows.size(); ++j) {
    LeaderboardRow& row = *rows[j];
    row.SetEntry(entries[j]);
    if (entries[j].is_local_user) {
      row.SetColor(highlight_colour);
      own_row_index = static_cast<int>(j);
    }
    SetRowShown(rows[j], true);
  }
  // The end row is made once and kept outside the pool, so hiding and refilling the rows does not
  // touch it.
  if (!end_row) {
    end_row = MakeRow();
    if (end_row) end_row->SetTexts(Localization::Translate(end_row->name_text, kEndRowKey));
  }
  // Rows made for this answer were added under the same parent after an existing end row, so it
  // has to be moved behind them again.
  if (end_row) end_row->transform()->SetAsLastSibling();
  // Runs after the rows are shown, since the last card links to the first visible row.
  WireCardNavigation();
  WireRowNavigation();
  busy = false;
  ScrollToOwnRow();
}

void StageSelectMenu::ChangeMode(int delta) {
  if (busy) return;
  // The page actions step between the two boards (modes 1 and 2); a step past either end is
  // ignored. The dropdown shows the board stepped to.
  const int next = mode + delta;
  if (next < 1 || next > 2) return;
  mode = next;
  if (board_dropdown) {
    // Set without notifying, because the change handler would start a download of its own besides
    // the one below. Option 0 is mode 1 and option 1 is mode 2.
    board_dropdown->SetValueWithoutNotify(mode - 1);
    LocalizeBoardOptions();
  }
  // Set before the request: without a platform the answer arrives inside the call and clears the
  // flag. Setting it afterwards would leave the screen busy with nothing to end it.
  busy = true;
  RefreshLeaderboard(true);
}

void StageSelectMenu::OnBoardDropdownChanged(int option) {
  // The dropdown keeps a pick ignored while busy, so its caption is translated either way.
  LocalizeBoardOptions();
  if (busy) return;
  // An option other than 0 or 1 keeps the mode, and the same board is downloaded again.
  if (option == 0) mode = 1;
  if (option == 1) mode = 2;
  busy = true;
  RefreshLeaderboard(true);
}

void StageSelectMenu::OnEnable() {
  // The language may have changed while the screen was hidden.
  LocalizeBoardOptions();
}

void StageSelectMenu::LocalizeBoardOptions() {
  if (!board_dropdown) return;
  auto& options = board_dropdown->options();
  auto caption = board_dropdown->caption_text();
  // The dropdown writes an option's text into its caption and its open list whenever it refreshes
  // (a value set, its own enable), so the options hold the translations and the keys stay here.
  for (std::size_t i = 0; i < options.size() && i < std::size(kBoardOptionKeys); ++i)
    options[i].text = Localization::Translate(caption, kBoardOptionKeys[i]);
  const int value = board_dropdown->value();
  if (caption && value >= 0 && value < static_cast<int>(std::size(kBoardOptionKeys))) {
    // Registered by its key, so a language change translates the board actually shown.
    Localization::SetText(caption, kBoardOptionKeys[value]);
  } else {
    // With no caption, or a value that has no key, the dropdown redraws itself from the option
    // texts written above.
    board_dropdown->RefreshShownValue();
  }
}

void StageSelectMenu::ToggleBoardDropdown() {
  if (!board_dropdown) return;
  if (board_dropdown->is_expanded()) {
    board_dropdown->Hide();
  } else {
    board_dropdown->Show();
  }
}

// Falls back to the end row when no pooled row is active. The result is false, with an empty
// reference, only if there is no end row either.
bool StageSelectMenu::FindFirstVisibleRow(engine::Ref<LeaderboardRow>& row) {
  row = {};
  for (const auto& r : rows) {
    if (r && r->game_object()->active_self()) {
      row = r;
      return true;
    }
  }
  row = end_row;
  return static_cast<bool>(row);
}

// Links the cards in a ring, with a way out to the leaderboard. With three cards, left from the
// first goes to the third, and right from the third goes to the first visible row, or to the first
// card when there is no such row to select.
void StageSelectMenu::WireCardNavigation() {
  if (cards.empty()) return;
  engine::Ref<engine::Selectable> below;
  // Down from a card leads to the object the menu keeps in entry 13, which needs a list longer
  // than 13. If nothing selectable is found there, the down link of the cards is cleared.
  if (auto menu = GameState::main_menu; menu && menu->last_selected.size() > 13) {
    if (auto target = menu->last_selected[13].m_game_object) below = target->GetComponent<engine::Selectable>();
  }
  engine::Ref<LeaderboardRow> first_row;
  const bool has_row = FindFirstVisibleRow(first_row);
  const std::size_t n = cards.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!cards[i] || !cards[i]->toggle) continue;
    auto toggle_of = [&](std::size_t j) {
      return cards[j] ? engine::Ref<engine::Selectable>(cards[j]->toggle) : engine::Ref<engine::Selectable>{};
    };
    EditNavigation(cards[i]->toggle, [&](engine::Navigation& nav) {
      nav.select_on_left = toggle_of(i == 0 ? n - 1 : i - 1);
      if (i + 1 < n) {
        nav.select_on_right = toggle_of(i + 1);
      } else {
        // has_row is tested first because first_row is empty when it is false.
        nav.select_on_right = has_row && first_row->selectable ? first_row->selectable : toggle_of(0);
      }
      nav.select_on_down = below;
    });
  }
}

// Links neighbouring rows up and down and sends left back to the last card, the card whose right
// link leads into the list.
void StageSelectMenu::WireRowNavigation() {
  engine::Ref<engine::Selectable> last_card;
  if (!cards.empty() && cards.back()) last_card = cards.back()->toggle;
  // Written as i + 1 < size because size - 1 is unsigned and would wrap round to a huge number on
  // an empty list.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (!rows[i] || !rows[i + 1]) continue;
    auto upper = rows[i]->selectable;
    auto lower = rows[i + 1]->selectable;
    EditNavigation(lower, [&](engine::Navigation& nav) {
      nav.select_on_up = upper;
      nav.select_on_left = last_card;
    });
    EditNavigation(upper, [&](engine::Navigation& nav) {
      nav.select_on_down = lower;
      nav.select_on_left = last_card;
    });
  }
  if (!end_row) return;
  engine::Ref<engine::Selectable> last_row;
  if (!rows.empty() && rows.back()) last_row = rows.back()->selectable;
  EditNavigation(end_row->selectable, [&](engine::Navigation& nav) {
    // The up link is replaced only when there is a row to lead to; otherwise the end row keeps the
    // one it has.
    if (last_row) nav.select_on_up = last_row;
    nav.select_on_left = last_card;
  });
  // EditNavigation ignores an empty selectable, so an empty pool needs no test here.
  EditNavigation(last_row, [&](engine::Navigation& nav) { nav.select_on_down = end_row->selectable; });
}

void StageSelectMenu::WireStatNavigation() {
  if (!stats_panel) return;
  engine::Ref<engine::Selectable> target;
  if (constellation_panel) {
    const auto& cells = constellation_panel->cells;
    // The search starts at the second cell and takes the first active one; cell 0 is never the
    // target. If none is active, the rows are linked to an empty target.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      if (cells[i] && cells[i]->game_object()->active_self()) {
        target = cells[i]->toggle;
        break;
      }
    }
  }
  stats_panel->LinkAllRows(target, 2);
}

// A single card leaves nothing to scroll to. The index is the one BuildStageCards stored, so it is
// checked against the list before use.
void StageSelectMenu::ScrollToSelectedCard() {
  if (cards.size() < 2 || !card_navigator) return;
  if (selected_card_index < 0 || selected_card_index >= static_cast<int>(cards.size())) return;
  const auto& card = cards[static_cast<std::size_t>(selected_card_index)];
  if (card && card->toggle) card_navigator->ScrollToItem(true, card->toggle->game_object(), false, false);
}

void StageSelectMenu::ScrollToOwnRow() {
  // The index is -1 after a failure or an answer without the player's entry, and the list then
  // stays where it is.
  if (own_row_index < 0 || rows.size() < 2 || own_row_index >= static_cast<int>(rows.size()) || !row_navigator) return;
  const auto& row = rows[static_cast<std::size_t>(own_row_index)];
  if (row) row_navigator->ScrollToItem(false, row->game_object(), true, true);
}

}  // namespace game
