#pragma once
// The controller of the main-menu scene: the page state machine, the menu's inputs per page, the
// save slots and the variant switch, the run start with its loading overlay, the menu music, the
// profile upkeep at start and the menu's tooltips. Other menu components reach it through
// GameState.main_menu.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/last_selected.h"

namespace game {

class InputSchemeWatcher;
class UISelectionHelper;
class MenuListNavigator;
class TooltipPanel;
class RevealSequence;
class SaveSlotEntry;
class OptionsMenu;
class UnlockListScreen;
class CollectionScreen;
class CollectionTabBar;
class ConstellationSelectPanel;
class SelectionPanel;
class StageSelectMenu;
class CharacterPreviewPanel;
class ItemDetailPanel;
class UnlockPopup;
class MetaUpgradeShopCard;
class StatUpgradeShop;
class QuickSettingsPanel;
class StatsPanel;
class CharacterCell;
class ModeCard;
class InventoryScreen;
class MaterialCrossFade;
class ColorBlink;
class UnlockListEntry;
class MusicDiscPanel;

// Sound names and scene names of the menu.
inline constexpr const char* kMenuMusicSoundName = "menu_music";
inline constexpr const char* kCharacterSelectSound = "character_select";
inline constexpr const char* kDefaultRunSceneName = "stage_01";
inline constexpr const char* kVariantARunSceneName = "corridor_01";  // variant A's level
// Variant A's rail level (the cart, its junction and the boss gate), checked with the content.
inline constexpr const char* kVariantATrackSceneName = "track_01";
// The credits slideshow, which comes back to the main menu when it ends.
inline constexpr const char* kCreditsSceneName = "credits";

class MainMenu : public engine::Behaviour {
 public:
  // --- Panel states ---
  static constexpr int kMainPage = 0;
  static constexpr int kUpgradePage = 1;
  static constexpr int kSettingsPage = 2;
  static constexpr int kCharacterPage = 3;
  static constexpr int kAchievementPage = 4;
  static constexpr int kModePage = 5;
  static constexpr int kPageSix = 6;
  static constexpr int kConstellationPage = 7;
  static constexpr int kScenePromptPending = 8;
  static constexpr int kSettingsSubpage = 9;
  static constexpr int kSlotPage = 10;
  static constexpr int kCollectionPage = 11;
  static constexpr int kCharacterPreview = 12;
  static constexpr int kHubReveal = 13;
  static constexpr int kWeaponPage = 14;

  // --- Fields, in the menu's order ---
  std::shared_ptr<engine::AsyncOperation> scene_load;  // the run scene being loaded
  std::vector<engine::Ref<CharacterCell>> character_cells;    // the cells of the variant in play
  std::vector<engine::Ref<CharacterCell>> character_cells_a;  // built by the character grid
  std::vector<engine::Ref<CharacterCell>> character_cells_b;
  std::vector<engine::Ref<ModeCard>> mode_cards;  // one per child of the mode card parent
  std::vector<engine::Ref<SaveSlotEntry>> slot_entries;
  int panel_state = kMainPage;
  engine::Ref<UISelectionHelper> selection_helper;
  engine::Ref<engine::GameObject> main_page;
  engine::Ref<engine::TMP_Text> variant_label_text;
  engine::Ref<engine::GameObject> notice_object;
  engine::Ref<engine::RectTransform> canvas_rect;
  engine::Ref<TooltipPanel> tooltip_panel;
  int build_number = 0;
  engine::Ref<engine::GameObject> main_buttons_a;
  engine::Ref<engine::GameObject> upgrade_page;
  engine::Ref<engine::GameObject> settings_page;
  engine::Ref<engine::GameObject> character_page_a;
  engine::Ref<engine::GameObject> character_page_b;
  engine::Ref<engine::GameObject> achievement_page;
  engine::Ref<engine::GameObject> new_unlock_marker;
  engine::Ref<engine::GameObject> spare_page;
  engine::Ref<engine::GameObject> collection_page;  // carries the collection screen
  engine::Ref<engine::GameObject> mode_page_frame;
  engine::Ref<engine::GameObject> mode_page;
  engine::Ref<engine::GameObject> page_six;
  engine::Ref<engine::GameObject> constellation_page;
  engine::Ref<engine::GameObject> settings_subpage;
  engine::Ref<engine::GameObject> slot_page;
  engine::Ref<MetaUpgradeShopCard> selected_upgrade_card;
  engine::Ref<engine::GameObject> upgrade_detail_panel;
  engine::Ref<engine::GameObject> upgrades_badge;
  engine::Ref<engine::GameObject> achievements_badge;
  engine::Ref<engine::GameObject> prestige_popup;
  engine::Ref<engine::GameObject> refund_popup;
  engine::Ref<engine::GameObject> third_upgrade_popup;
  engine::Ref<engine::GameObject> upgrade_navigation_extra;
  engine::Ref<engine::GameObject> upgrade_hidden_in_b;
  engine::Ref<TooltipPanel> second_tooltip;
  std::vector<std::vector<engine::Ref<MetaUpgradeShopCard>>> upgrade_tiers;
  // The permanent-upgrade page: a lock and its text per tier, the detail panel's parts and the
  // prestige title.
  std::vector<engine::Ref<engine::GameObject>> upgrade_tier_locks;
  std::vector<engine::Ref<engine::TMP_Text>> upgrade_tier_lock_texts;
  engine::Ref<engine::GameObject> upgrade_level_group;
  engine::Ref<engine::TMP_Text> upgrade_price_text;
  engine::Ref<engine::GameObject> upgrade_maxed_mark;
  engine::Ref<engine::TMP_Text> upgrade_label_text;
  engine::Ref<engine::TMP_Text> upgrade_name_text;
  engine::Ref<engine::TMP_Text> upgrade_description_text;
  engine::Ref<engine::TMP_Text> upgrade_level_text;
  engine::Ref<engine::TMP_Text> prestige_title_text;
  engine::Ref<engine::GameObject> character_detail_panel;
  int focused_character = -1;
  engine::Ref<StatsPanel> stats_panel;
  engine::Ref<ItemDetailPanel> item_detail_panel;
  engine::Ref<QuickSettingsPanel> quick_settings;
  bool settings_from_selection = false;
  bool character_details_pending = false;
  engine::Ref<engine::TMP_Dropdown> achievement_filter;
  // The first listed achievement row's two selectables, the default selection of its page.
  std::array<engine::Ref<engine::Selectable>, 2> first_row_selectables{};
  std::vector<engine::Ref<TooltipPanel>> achievement_row_tooltips;
  // The achievement page: one row per registry index, made from the prefab under the parent.
  std::vector<engine::Ref<UnlockListEntry>> achievement_rows;
  engine::Ref<engine::GameObject> achievement_row_prefab;  // carries an UnlockListEntry
  engine::Ref<engine::Transform> achievement_row_parent;
  engine::Ref<engine::ScrollRect> achievement_list;
  engine::Ref<MenuListNavigator> achievement_navigator;
  engine::Ref<engine::TMP_Text> achievement_count_text;
  engine::Ref<UnlockListScreen> unlock_list;
  engine::Ref<engine::Graphic> animated_graphic;
  engine::Ref<engine::Material> animated_material;
  engine::Ref<UnlockPopup> unlock_popup;
  engine::Ref<engine::GameObject> unlock_popup_button;
  engine::Ref<engine::Transform> mode_card_parent;
  engine::Ref<engine::GameObject> no_constellation_object;  // of the constellation summary
  engine::Ref<ModeCard> selected_mode_card;
  engine::Ref<StageSelectMenu> stage_select;
  engine::Ref<engine::GameObject> play_button_b;
  engine::Ref<ConstellationSelectPanel> constellation_panel;
  std::vector<int> constellation_keys_a;  // the constellations variant A offers, besides key 0
  engine::Ref<MusicDiscPanel> music_panel;  // variant A's, on the mode page
  engine::Ref<SelectionPanel> selection_panel;
  engine::Ref<CharacterPreviewPanel> character_preview;
  engine::Ref<engine::GameObject> variant_a_object;
  engine::Ref<engine::GameObject> variant_b_object;
  engine::Ref<StatUpgradeShop> stat_upgrade_shop;
  engine::Ref<OptionsMenu> options_menu;
  engine::Ref<CharacterCell> featured_cell;
  // Slot list.
  engine::Ref<engine::GameObject> slot_entry_prefab;  // carries a SaveSlotEntry
  engine::Ref<engine::Transform> slot_entry_parent;
  engine::Ref<engine::ToggleGroup> slot_toggle_group;
  engine::Ref<SaveSlotEntry> selected_slot_entry;
  int highest_slot = 0;
  std::vector<engine::Ref<engine::Sprite>> slot_mode_icons;       // variant-A slots, by mode kind
  std::vector<engine::Ref<engine::Sprite>> slot_variant_b_icons;  // element 0: a variant-B slot
  engine::Color current_slot_colour{1.0f, 0.82f, 0.29f, 1.0f};
  engine::Ref<engine::Selectable> delete_button;
  engine::Ref<engine::Graphic> delete_button_graphic;
  engine::Ref<engine::Selectable> slot_side_selectable;
  engine::Ref<engine::GameObject> slot_popup;
  engine::Ref<engine::GameObject> rename_popup;
  engine::Ref<engine::TMP_InputField> slot_name_input;
  engine::Ref<MenuListNavigator> slot_navigator;
  engine::Ref<engine::Selectable> rename_button;
  engine::Ref<engine::Transform> slot_side_button_parent;
  // First-run lock of variant A (three arrays of one length).
  std::vector<engine::Ref<engine::Selectable>> first_run_locked_buttons;
  std::vector<engine::Ref<engine::GameObject>> first_run_hidden_objects;
  std::vector<engine::Ref<engine::Behaviour>> first_run_marks;
  engine::Ref<engine::GameObject> first_run_play_button;
  engine::Ref<engine::GameObject> play_button_a;
  engine::Ref<engine::Texture2D> cursor_texture;
  // Profile counter texts.
  engine::Ref<engine::TMP_Text> points_text;
  engine::Ref<engine::TMP_Text> currency_text;
  engine::Ref<engine::TMP_Text> upgrade_points_text;
  engine::Ref<ColorBlink> color_blink;  // blinks a counter whose currency a purchase lacks
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::GameObject> level_group_b;
  engine::Ref<engine::TMP_Text> selection_level_text;  // the selection panel's level line
  engine::Ref<engine::Image> level_icon;
  engine::Ref<engine::TMP_Text> level_value_text;
  engine::Ref<engine::TMP_Text> experience_text;
  engine::Ref<engine::Image> experience_bar;
  engine::Ref<engine::GameObject> experience_bar_end;
  engine::Ref<engine::Graphic> loading_overlay;
  engine::Ref<engine::TMP_Text> version_text;
  bool settings_back_blocked = false;  // set while a key rebinding runs, and half a second after
  engine::Ref<engine::InputActionAsset> actions_variant_b;  // receives the saved variant-B bindings
  engine::Ref<engine::InputActionAsset> actions_variant_a;  // receives the saved variant-A bindings
  engine::Ref<InputSchemeWatcher> input_watcher;
  std::vector<LastSelected> last_selected = std::vector<LastSelected>(13);
  engine::Ref<engine::GameObject> collection_badge;
  engine::Ref<CollectionTabBar> collection_tabs;
  engine::Ref<engine::GameObject> news_popup;
  engine::Ref<engine::Behaviour> variant_b_behaviour;
  std::string run_scene_name = kDefaultRunSceneName;
  bool loading = false;
  float loading_fade_speed = 0;  // overlay alpha per second
  bool character_confirmed = false;
  bool stage_ready = false;
  bool started = false;
  engine::Ref<engine::Transform> variant_b_root;
  engine::Ref<engine::Transform> variant_a_root;
  engine::Ref<RevealSequence> reveal_sequence;
  bool keyboard_open = false;
  // Inventory screen.
  engine::Ref<InventoryScreen> inventory_screen;
  engine::Ref<engine::Sprite> locked_slot_sprite;  // a group-A equip widget that is not usable
  // A run scene that has not replaced the menu this long after its activation was allowed is
  // given up, and the menu comes back.
  float scene_load_timeout = 10.0f;
  float scene_load_wait = 0;

  // Text keys of the menu.
  static constexpr const char* kVariantBLabelKey = "menu_variant_b";
  static constexpr const char* kVariantALabelKey = "menu_variant_a";
  static constexpr const char* kLevelFormatKey = "menu_level_format";
  static constexpr const char* kLevelPrefixKey = "menu_level_prefix";
  static constexpr const char* kExperienceSeparator = " / ";
  static constexpr const char* kSlotTextFormatKey = "slot_text_format";
  static constexpr const char* kDefaultSlotNameKey = "slot_default_name";
  static constexpr const char* kVariantBTagKey = "slot_tag_variant_b";
  static constexpr const char* kVariantATagKey = "slot_tag_variant_a";
  static constexpr const char* kCurrentSlotSuffixKey = "slot_current_suffix";
  static constexpr const char* kCurrentSlotMark = " *";
  static constexpr const char* kPlayTimeFormat = "hh\\:mm\\:ss";
  static constexpr const char* kErrorLogObjectName = "ErrorLog";
  static constexpr const char* kAnimationTimeProperty = "_UnscaledTime";
  // The two tooltip texts that the selection placement moves aside.
  static constexpr const char* kShiftedTooltipA = "tooltip_slot_actions";
  static constexpr const char* kShiftedTooltipB = "tooltip_variant_switch";
  // A slot name typed by the player is kept to this many bytes (whole characters).
  static constexpr std::size_t kMaxSlotNameBytes = 48;

  // --- Engine messages ---
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- Inputs of the current panel state ---
  void Back();
  void Confirm();
  void SecondaryAction();
  void StepPage(int delta);
  void SelectDefault();
  // The object SelectDefault selects in the current panel state (none when there is nothing).
  engine::Ref<engine::GameObject> DefaultObject();

  // --- Pages ---
  void ShowMainPage();
  void OpenUpgrades();
  void OpenSettings();
  void CloseSettings();
  void OpenSettingsSubpage();
  void OpenSlotPage();
  void OpenCharacterPage();
  void OpenCollection();
  void OpenPanelSix();
  void OpenConstellations();
  void RefreshStageConstellations();

  // --- Profile counter texts ---
  void ShowLevelPoints();
  void ShowCharacterCurrency();
  void ShowCharacterLevel();
  void ShowUpgradePoints();
  void ShowVariantLabel();
  void OnSoundToggle(bool on);
  void ExchangePoint();

  // --- Save slots and the variant switch ---
  void NewSlot();
  void ContinueSlot();
  void CopySlot();
  void DeleteSlot();
  void RenameSlot();
  void ClearSlotName();
  void OpenRenamePopup();
  void OpenSlotKeyboard();
  void ReturnFromSlotName();
  void AddSlotEntry(int slot, bool is_current);
  void LinkSlotNavigation();
  void ResetRunSelections();
  void ClearActiveConstellations();
  void SwitchVariant();
  // Lists the slots of the data folder (Start).
  void BuildSlotList();
  // The slot number of a save-file name: exactly the names the save files are written under, so
  // neither a sign nor a number beyond the save files' range is accepted.
  static std::optional<int> ParseSlotFileName(std::string_view file_name);
  // A typed slot name cut to kMaxSlotNameBytes without splitting a character.
  static std::string BoundSlotName(std::string_view name);

  // --- Run start, loading overlay, menu music and quit ---
  void StartRun();
  void SetRunScene(const std::string& name);
  void Quit();
  // Leaves for the credits slideshow.
  void OpenCredits();
  void StartMenuMusic();
  // One frame of the loading overlay's fade; lets the scene in once the overlay is opaque.
  void UpdateLoadingFade();

  // --- Profile upkeep at menu start ---
  void GrantFixedUnlockStates();
  void ShowVariantObjects();
  void MigrateAchievements();
  void SyncCharacterWeaponStates();
  void ShowPendingNotice();
  void ApplyFirstRunLock();
  void ReadBuildNumber();
  void DiscoverAchievementEntries();
  void ShowNewestUnlock();
  void SyncCharacterStates();
  void CloseNewsPopup();
  static void PushAchievementsToPlatform();
  // The build number of a version text: the digits after its first letter l up to the first plus
  // sign; 0 when there are none or they do not fit an int.
  static int ParseBuildNumber(std::string_view version);

  // --- Tooltips ---
  void ShowTooltipAtWidget(const std::string& text, engine::Ref<TooltipPanel> panel);
  void ShowAchievementTooltip(const std::string& text, int index);
  void ShowTooltipAtOffset(const std::string& text, engine::Ref<engine::Transform> target,
                           const Localization::Args& args, engine::Vector2 offset);
  void ShowTooltip(const std::string& text, const Localization::Args& args);
  void ShowTooltipAtSelection(const std::string& text);
  void ShowTooltipWithOffset(const std::string& text, engine::Vector2 offset, const Localization::Args& args);
  void ShowSecondTooltip(const std::string& text);
  void ClosePopup();
  void HideSecondTooltip();

  // --- The permanent-upgrade page ---
  // Text keys of the page.
  static constexpr const char* kUpgradeDescriptionFormatKey = "meta_upgrade_description_format";
  static constexpr const char* kUpgradeMaxLevelFormatKey = "meta_upgrade_max_level_format";
  static constexpr const char* kTierLockPrefix = "";
  static constexpr const char* kTierLockClosing = "";
  static constexpr const char* kTierLockSeparator = " / ";
  static constexpr const char* kPurchaseSound = "upgrade_bought";
  // The title of prestige levels 1 to 4, then of any other level.
  static constexpr const char* kPrestigeTitleKeys[5] = {"prestige_title_1", "prestige_title_2", "prestige_title_3",
                                                        "prestige_title_4", "prestige_title_none"};
  // The levels a tier needs in the tier before it to open.
  static int GetTierThreshold();
  void ShowUpgradeDetails(int type);
  void BuySelectedUpgrade();
  void BuyUpgrade();
  void RefundAllUpgrades();
  void RefreshUpgradeTiers();
  void CloseUpgradeDetails();
  void ClearUpgradesBadge();
  void ShowPrestigeTitle();

  // --- Operations of the menu's other pages (character grid, achievement page, mode page) ---
  void BuildCharacterGrid(bool refresh_only);
  void SelectCharacter(int index);
  void ShowCharacterItems(int index);
  void RefreshCharacterCell(int index);
  void BuildAchievementPage();
  void FilterAchievements();
  void OpenAchievements();
  // Fills row i; an achievement whose counter reached its target is granted here.
  void FillAchievementRow(int index);
  // Unlocked rows with an unclaimed reward go first, claimed ones last.
  void SortAchievementRows();
  void ClearAchievementsBadge();
  void HideAchievementTooltip(int index);
  int CountShownAchievementRows() const;
  int CountUnlockedAchievementRows() const;
  void BuildModeCards();
  void RefreshEntryCard(int card_index);
  // The filter's entries, translated: reward kinds 0 to 5, then every kind.
  void BuildCategoryOptions();
  void OpenModePage(bool focus_completed);
  void OpenStageSelection();
  void BackFromModePage();

  // --- Choosing the run: the character grid and the mode page are components on the menu's own
  //     object; these operations and those of the same names above hand over to them ---
  engine::Ref<MaterialCrossFade> backdrop;
  void ShowCharacterDetails(int index);
  int SetSelectedCharacterKey(int index);
  void BuyCharacter(int index);
  engine::Ref<ModeCard> FindCompletedModeCard();
  void ShowConstellationSummary(bool none);
  void LinkModeCardNavigation();
  void SetStageReady();
  void SetStageNotReady();

  static const engine::FieldTable<MainMenu> fields;
  static const engine::MessageTable<MainMenu> messages;

 private:
  // Message forms of the operations that take no message argument as they are.
  void PushAchievementsMessage() { PushAchievementsToPlatform(); }
  void OpenModePageMessage() { OpenModePage(false); }
  // The gamepad test of the menu widgets: the watcher's scheme, or a gamepad that is connected.
  bool GamepadInUse() const;
  bool IsGamepadScheme() const;
  // Canvas positions of the pointer and of the selected object (none when nothing is selected).
  engine::Vector2 PointerPosition() const;
  std::optional<engine::Vector2> SelectionOrPointerPosition() const;
  // Gives up a run scene that did not load: the overlay goes and the menu takes input again.
  void AbandonRunLoad(const std::string& why);
  // Loads the menu scene of the variant now in force.
  void LoadVariantMenuScene();
  void PlayClick();
  bool tooltip_shown() const;
};

}  // namespace game
