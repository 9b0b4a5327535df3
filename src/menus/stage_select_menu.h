#pragma once
// The run-setup screen of variant B (panel state 5): a card per stage of the stage list, the large
// preview of the chosen stage, and that stage's leaderboard with a dropdown between its two boards.
// The constellation panel, the stat panel and the music disc panel live on the same screen.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "src/core/other_tables.h"
#include "src/core/platform_service.h"

namespace game {

class StageCard;
class LeaderboardRow;
class MenuListNavigator;
class ConstellationSelectPanel;
class StatsPanel;
class MusicDiscPanel;

class StageSelectMenu : public engine::Behaviour {
 public:
  static constexpr const char* kBoardOptionKeys[2] = {"leaderboard_board_best", "leaderboard_board_second"};
  static constexpr const char* kFailureMessageKey = "leaderboard_unavailable";
  static constexpr const char* kEndRowKey = "leaderboard_end";
  static constexpr int kExtraRows = 13;  // rows asked for beyond those already made
  static constexpr engine::Color kNormalRowColour{0.94902f, 0.90196f, 0.84706f, 1.0f};
  static constexpr engine::Color kMessageColour{1.0f, 0.92157f, 0.01569f, 1.0f};

  engine::Ref<StageCard> card_prefab;
  engine::Ref<engine::Transform> card_parent;
  engine::Ref<engine::ToggleGroup> card_group;
  engine::Ref<MenuListNavigator> card_navigator;
  std::vector<engine::Ref<StageCard>> cards;  // run time: one per listed stage with a record
  engine::Ref<StageCard> preview_card;
  int selected_card_index = 0;  // run time
  engine::Ref<LeaderboardRow> row_prefab;
  std::vector<engine::Ref<LeaderboardRow>> rows;  // run time: made on demand, then reused
  engine::Ref<engine::Transform> row_parent;
  engine::Ref<MenuListNavigator> row_navigator;
  engine::Color highlight_colour{1.0f, 0.92157f, 0.01569f, 1.0f};  // the player's own row
  engine::Ref<engine::GameObject> mode_object_0;
  engine::Ref<engine::Behaviour> mode_object_1;
  engine::Ref<engine::Behaviour> mode_object_2;
  engine::Ref<LeaderboardRow> end_row;  // run time: always the last child of row_parent
  int own_row_index = -1;               // run time
  int mode = 1;                         // run time: board 1 or 2
  bool busy = false;                    // run time: a mode or board change waits for its answer
  engine::Ref<engine::TMP_Dropdown> board_dropdown;
  engine::Ref<ConstellationSelectPanel> constellation_panel;
  engine::Ref<StatsPanel> stats_panel;
  engine::Ref<MusicDiscPanel> music_panel;
  int request_serial = 0;  // run time: the newest download; older answers are dropped

  void Init();
  void BuildStageCards();
  bool IsStageUnlocked(int index);
  void RefreshCardLock(int index);
  void RefreshAllCardLocks();
  void ShowStagePreview(const Stage& stage, bool locked);
  void RefreshLeaderboard(bool download);
  void DownloadBoard(int board);
  void OnScoresDownloaded(const std::vector<LeaderboardEntry>& entries, bool success);
  void ChangeMode(int delta);
  void OnBoardDropdownChanged(int option);
  void ToggleBoardDropdown();
  void OnEnable() override;
  // Puts the translations of the board keys into the dropdown's options and its caption.
  void LocalizeBoardOptions();
  bool IsBoardDropdownOpen() const { return board_dropdown && board_dropdown->is_expanded(); }
  void WireCardNavigation();
  void WireRowNavigation();
  bool FindFirstVisibleRow(engine::Ref<LeaderboardRow>& row);
  void WireStatNavigation();
  void ScrollToSelectedCard();
  void ScrollToOwnRow();

  // The rule of both variants for one stage record.
  static bool IsStageRecordUnlocked(const Stage& stage);

  static const engine::FieldTable<StageSelectMenu> fields;

 private:
  engine::Ref<LeaderboardRow> MakeRow();
};

}  // namespace game
