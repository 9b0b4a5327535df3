#pragma once
// The main menu. Localisation reads its input assets and scheme watcher and asks it to rebuild
// the texts it builds in code.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"

namespace game {

class InputSchemeWatcher;
class StageSelectMenu;
class SelectionPanel;
class CharacterPreviewPanel;
class StatsPanel;
class ItemDetailPanel;
class QuickSettingsPanel;
class ConstellationSelectPanel;
class UISelectionHelper;
class ModeCard;
class MenuBackdrop;

// A page's default selection; the menu reads only the object.
struct LastSelected {
  engine::Ref<engine::GameObject> m_game_object;
  static const engine::FieldTable<LastSelected> fields;
};

class MainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::InputActionAsset> actions_variant_b;
  engine::Ref<engine::InputActionAsset> actions_variant_a;
  engine::Ref<InputSchemeWatcher> input_scheme_watcher;
  std::vector<engine::Ref<engine::GameObject>> entry_cards;

  // Rebuilds the texts of one entry card.
  void RefreshEntryCard(int card_index);
  // Rebuilds the category filter options.
  void BuildCategoryOptions(int selected);

  // --- Choosing the run: what the stage, character and mode screens read and call on the menu ---
  // (the character grid and the mode page are components on the menu's own object; the
  // operations below with their names hand over to them)
  int panel_state = 0;  // the page shown, 0 to 14
  bool stage_ready = false;  // a stage that may be played is chosen
  bool character_confirmed = false;
  bool loading = false;  // a run scene is loading
  std::string run_scene_name = kDefaultRunScene;  // the scene the next run loads
  engine::Ref<StageSelectMenu> stage_select;
  engine::Ref<SelectionPanel> selection_panel;
  engine::Ref<CharacterPreviewPanel> character_preview;
  engine::Ref<StatsPanel> stats_panel;
  engine::Ref<ItemDetailPanel> item_detail_panel;
  engine::Ref<QuickSettingsPanel> quick_settings;
  engine::Ref<ConstellationSelectPanel> constellation_panel;
  engine::Ref<UISelectionHelper> selection_helper;
  engine::Ref<ModeCard> selected_mode_card;
  engine::Ref<MenuBackdrop> backdrop;
  std::vector<LastSelected> last_selected;  // default selection per panel state
  static constexpr const char* kDefaultRunScene = "stage_01";

  void StartRun();
  void ShowMainPage();
  void ShowCharacterLevel();
  void ShowLevelPoints();
  void ShowCharacterCurrency();
  // Character grid and details (variant A).
  void BuildCharacterGrid();
  void ShowCharacterDetails(int index);
  void SelectCharacter(int index);
  int SetSelectedCharacterKey(int index);
  void RefreshCharacterCell(int index);
  void BuyCharacter(int index);
  void ShowCharacterItems(int index);
  // Mode page, mode cards and stage selection entry.
  void BuildModeCards();
  void OpenModePage(bool focus_completed);
  void BackFromModePage();
  void OpenStageSelection();
  engine::Ref<ModeCard> FindCompletedModeCard();
  void ShowConstellationSummary(bool none);
  void LinkModeCardNavigation();
  void SetStageReady();
  void SetStageNotReady();
};

}  // namespace game
