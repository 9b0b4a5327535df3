// The main menu's lifecycle, its inputs per panel state, its pages and its profile counter texts.
#include "src/menus/main_menu.h"

#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input_device.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/event_system.h"
#include "src/arena/error_log_writer.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/mode_rules.h"
#include "src/core/platform_service.h"
#include "src/core/sound_player.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/color_blink.h"
#include "src/hud/credits_roll.h"
#include "src/hud/material_cross_fade.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/options_menu.h"
#include "src/hud/reveal_sequence.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/upgrade_card.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/character_grid.h"
#include "src/menus/collection_screen.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/meta_upgrade_shop_card.h"
#include "src/menus/mode_page.h"
#include "src/menus/music_disc_panel.h"
#include "src/menus/quick_settings_panel.h"
#include "src/menus/save_slot_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_select_menu.h"
#include "src/menus/stat_upgrade_shop.h"
#include "src/menus/unlock_list_entry.h"
#include "src/menus/unlock_list_screen.h"
#include "src/menus/unlock_popup.h"
#include "src/player/input_binding_store.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/inventory_screen.h"

namespace game {

// Run-time state such as panel_state, focused_character and selected_upgrade_card stays out of
// this table; Awake, Start and the page methods set it up.
const engine::FieldTable<MainMenu> MainMenu::fields{
    {"character_cells_b", &MainMenu::character_cells_b},
    {"selection_helper", &MainMenu::selection_helper},
    {"main_page", &MainMenu::main_page},
    {"variant_label_text", &MainMenu::variant_label_text},
    {"notice_object", &MainMenu::notice_object},
    {"canvas_rect", &MainMenu::canvas_rect},
    {"tooltip_panel", &MainMenu::tooltip_panel},
    {"main_buttons_a", &MainMenu::main_buttons_a},
    {"upgrade_page", &MainMenu::upgrade_page},
    {"settings_page", &MainMenu::settings_page},
    {"character_page_a", &MainMenu::character_page_a},
    {"character_page_b", &MainMenu::character_page_b},
    {"achievement_page", &MainMenu::achievement_page},
    {"new_unlock_marker", &MainMenu::new_unlock_marker},
    {"spare_page", &MainMenu::spare_page},
    {"collection_page", &MainMenu::collection_page},
    {"mode_page_frame", &MainMenu::mode_page_frame},
    {"mode_page", &MainMenu::mode_page},
    {"page_six", &MainMenu::page_six},
    {"constellation_page", &MainMenu::constellation_page},
    {"settings_subpage", &MainMenu::settings_subpage},
    {"slot_page", &MainMenu::slot_page},
    {"upgrade_detail_panel", &MainMenu::upgrade_detail_panel},
    {"upgrades_badge", &MainMenu::upgrades_badge},
    {"achievements_badge", &MainMenu::achievements_badge},
    {"prestige_popup", &MainMenu::prestige_popup},
    {"refund_popup", &MainMenu::refund_popup},
    {"third_upgrade_popup", &MainMenu::third_upgrade_popup},
    {"upgrade_navigation_extra", &MainMenu::upgrade_navigation_extra},
    {"upgrade_hidden_in_b", &MainMenu::upgrade_hidden_in_b},
    {"second_tooltip", &MainMenu::second_tooltip},
    {"upgrade_tiers", &MainMenu::upgrade_tiers},
    {"upgrade_tier_locks", &MainMenu::upgrade_tier_locks},
    {"upgrade_tier_lock_texts", &MainMenu::upgrade_tier_lock_texts},
    {"upgrade_level_group", &MainMenu::upgrade_level_group},
    {"upgrade_price_text", &MainMenu::upgrade_price_text},
    {"upgrade_maxed_mark", &MainMenu::upgrade_maxed_mark},
    {"upgrade_label_text", &MainMenu::upgrade_label_text},
    {"upgrade_name_text", &MainMenu::upgrade_name_text},
    {"upgrade_description_text", &MainMenu::upgrade_description_text},
    {"upgrade_level_text", &MainMenu::upgrade_level_text},
    {"prestige_title_text", &MainMenu::prestige_title_text},
    {"character_detail_panel", &MainMenu::character_detail_panel},
    {"stats_panel", &MainMenu::stats_panel},
    {"item_detail_panel", &MainMenu::item_detail_panel},
    {"quick_settings", &MainMenu::quick_settings},
    {"achievement_filter", &MainMenu::achievement_filter},
    {"first_row_selectables", &MainMenu::first_row_selectables},
    {"achievement_row_tooltips", &MainMenu::achievement_row_tooltips},
    {"achievement_row_prefab", &MainMenu::achievement_row_prefab},
    {"achievement_row_parent", &MainMenu::achievement_row_parent},
    {"achievement_list", &MainMenu::achievement_list},
    {"achievement_navigator", &MainMenu::achievement_navigator},
    {"achievement_count_text", &MainMenu::achievement_count_text},
    {"unlock_list", &MainMenu::unlock_list},
    {"animated_graphic", &MainMenu::animated_graphic},
    {"animated_material", &MainMenu::animated_material},
    {"unlock_popup", &MainMenu::unlock_popup},
    {"unlock_popup_button", &MainMenu::unlock_popup_button},
    {"mode_card_parent", &MainMenu::mode_card_parent},
    {"no_constellation_object", &MainMenu::no_constellation_object},
    {"selected_mode_card", &MainMenu::selected_mode_card},
    {"stage_select", &MainMenu::stage_select},
    {"play_button_b", &MainMenu::play_button_b},
    {"constellation_panel", &MainMenu::constellation_panel},
    {"constellation_keys_a", &MainMenu::constellation_keys_a},
    {"music_panel", &MainMenu::music_panel},
    {"selection_panel", &MainMenu::selection_panel},
    {"character_preview", &MainMenu::character_preview},
    {"variant_a_object", &MainMenu::variant_a_object},
    {"variant_b_object", &MainMenu::variant_b_object},
    {"stat_upgrade_shop", &MainMenu::stat_upgrade_shop},
    {"options_menu", &MainMenu::options_menu},
    {"featured_cell", &MainMenu::featured_cell},
    {"slot_entry_prefab", &MainMenu::slot_entry_prefab},
    {"slot_entry_parent", &MainMenu::slot_entry_parent},
    {"slot_toggle_group", &MainMenu::slot_toggle_group},
    {"slot_mode_icons", &MainMenu::slot_mode_icons},
    {"slot_variant_b_icons", &MainMenu::slot_variant_b_icons},
    {"current_slot_colour", &MainMenu::current_slot_colour},
    {"delete_button", &MainMenu::delete_button},
    {"delete_button_graphic", &MainMenu::delete_button_graphic},
    {"slot_side_selectable", &MainMenu::slot_side_selectable},
    {"slot_popup", &MainMenu::slot_popup},
    {"rename_popup", &MainMenu::rename_popup},
    {"slot_name_input", &MainMenu::slot_name_input},
    {"slot_navigator", &MainMenu::slot_navigator},
    {"rename_button", &MainMenu::rename_button},
    {"slot_side_button_parent", &MainMenu::slot_side_button_parent},
    {"first_run_locked_buttons", &MainMenu::first_run_locked_buttons},
    {"first_run_hidden_objects", &MainMenu::first_run_hidden_objects},
    {"first_run_marks", &MainMenu::first_run_marks},
    {"first_run_play_button", &MainMenu::first_run_play_button},
    {"play_button_a", &MainMenu::play_button_a},
    {"cursor_texture", &MainMenu::cursor_texture},
    {"points_text", &MainMenu::points_text},
    {"currency_text", &MainMenu::currency_text},
    {"upgrade_points_text", &MainMenu::upgrade_points_text},
    {"level_text", &MainMenu::level_text},
    {"level_group_b", &MainMenu::level_group_b},
    {"selection_level_text", &MainMenu::selection_level_text},
    {"level_icon", &MainMenu::level_icon},
    {"level_value_text", &MainMenu::level_value_text},
    {"experience_text", &MainMenu::experience_text},
    {"experience_bar", &MainMenu::experience_bar},
    {"experience_bar_end", &MainMenu::experience_bar_end},
    {"loading_overlay", &MainMenu::loading_overlay},
    {"version_text", &MainMenu::version_text},
    {"actions_variant_b", &MainMenu::actions_variant_b},
    {"actions_variant_a", &MainMenu::actions_variant_a},
    {"input_watcher", &MainMenu::input_watcher},
    {"last_selected", &MainMenu::last_selected},
    {"collection_badge", &MainMenu::collection_badge},
    {"collection_tabs", &MainMenu::collection_tabs},
    {"news_popup", &MainMenu::news_popup},
    {"variant_b_behaviour", &MainMenu::variant_b_behaviour},
    {"run_scene_name", &MainMenu::run_scene_name},
    {"variant_b_root", &MainMenu::variant_b_root},
    {"variant_a_root", &MainMenu::variant_a_root},
    {"reveal_sequence", &MainMenu::reveal_sequence},
    {"inventory_screen", &MainMenu::inventory_screen},
    {"locked_slot_sprite", &MainMenu::locked_slot_sprite},
    {"scene_load_timeout", &MainMenu::scene_load_timeout},
    {"backdrop", &MainMenu::backdrop},
    {"color_blink", &MainMenu::color_blink}};
// The strings are the message names. Two of them are bound to separate members,
// OpenModePageMessage and PushAchievementsMessage, so these messages do not enter directly the
// functions of the same name that Back and Start call.
const engine::MessageTable<MainMenu> MainMenu::messages{
    {"Back", &MainMenu::Back},
    {"Confirm", &MainMenu::Confirm},
    {"SecondaryAction", &MainMenu::SecondaryAction},
    {"StepPage", &MainMenu::StepPage},
    {"SelectDefault", &MainMenu::SelectDefault},
    {"ShowMainPage", &MainMenu::ShowMainPage},
    {"OpenUpgrades", &MainMenu::OpenUpgrades},
    {"BuySelectedUpgrade", &MainMenu::BuySelectedUpgrade},
    {"BuyUpgrade", &MainMenu::BuyUpgrade},
    {"RefundAllUpgrades", &MainMenu::RefundAllUpgrades},
    {"CloseUpgradeDetails", &MainMenu::CloseUpgradeDetails},
    {"ClearUpgradesBadge", &MainMenu::ClearUpgradesBadge},
    {"OpenAchievements", &MainMenu::OpenAchievements},
    {"FilterAchievements", &MainMenu::FilterAchievements},
    {"ClearAchievementsBadge", &MainMenu::ClearAchievementsBadge},
    {"HideAchievementTooltip", &MainMenu::HideAchievementTooltip},
    {"OpenSettings", &MainMenu::OpenSettings},
    {"CloseSettings", &MainMenu::CloseSettings},
    {"OpenSettingsSubpage", &MainMenu::OpenSettingsSubpage},
    {"OpenSlotPage", &MainMenu::OpenSlotPage},
    {"OpenCharacterPage", &MainMenu::OpenCharacterPage},
    {"OpenCollection", &MainMenu::OpenCollection},
    {"OpenPanelSix", &MainMenu::OpenPanelSix},
    {"OpenConstellations", &MainMenu::OpenConstellations},
    {"RefreshStageConstellations", &MainMenu::RefreshStageConstellations},
    {"OpenModePage", &MainMenu::OpenModePageMessage},
    {"OpenStageSelection", &MainMenu::OpenStageSelection},
    {"ExchangePoint", &MainMenu::ExchangePoint},
    {"NewSlot", &MainMenu::NewSlot},
    {"ContinueSlot", &MainMenu::ContinueSlot},
    {"CopySlot", &MainMenu::CopySlot},
    {"DeleteSlot", &MainMenu::DeleteSlot},
    {"RenameSlot", &MainMenu::RenameSlot},
    {"ClearSlotName", &MainMenu::ClearSlotName},
    {"OpenRenamePopup", &MainMenu::OpenRenamePopup},
    {"OpenSlotKeyboard", &MainMenu::OpenSlotKeyboard},
    {"SwitchVariant", &MainMenu::SwitchVariant},
    {"StartRun", &MainMenu::StartRun},
    {"SetRunScene", &MainMenu::SetRunScene},
    {"Quit", &MainMenu::Quit},
    {"OpenCredits", &MainMenu::OpenCredits},
    {"CloseNewsPopup", &MainMenu::CloseNewsPopup},
    {"PushAchievementsToPlatform", &MainMenu::PushAchievementsMessage},
    {"ClosePopup", &MainMenu::ClosePopup},
    {"ShowSecondTooltip", &MainMenu::ShowSecondTooltip},
    {"HideSecondTooltip", &MainMenu::HideSecondTooltip},
    {"ShowTooltipAtSelection", &MainMenu::ShowTooltipAtSelection}};
ENGINE_COMPONENT(MainMenu);

namespace {

// A null reference is skipped, so the page methods can list objects that a scene leaves unset.
void SetMenuActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A null reference counts as hidden. The test covers the parents too: a popup that is switched on
// under a hidden page is not open for Back.
bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
  return object && object->active_in_hierarchy();
}

template <class T>
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<T>& component) {
  // Null stays null, so the result can go straight into SetMenuActive without a test of the
  // component.
  return component ? component->game_object() : engine::Ref<engine::GameObject>{};
}

// The scene's credits roll, which the menu treats as its button prompt.
CreditsRoll* ScenePrompt() {
  // Null both when no prompt object is registered and when the registered one is of another type,
  // so callers need one test for the two cases.
  return GameState::prompt_object ? dynamic_cast<CreditsRoll*>(GameState::prompt_object.get()) : nullptr;
}

}  // namespace

// --- Engine messages ---

void MainMenu::Awake() {
  // Switches on the root of the running variant; the other root keeps the state the scene gave it.
  const engine::Ref<engine::Transform>& root = GameState::IsVariantB() ? variant_b_root : variant_a_root;
  if (root) root->game_object()->SetActive(true);
  // Published here, before Start, because other menu parts reach the menu through this global; the
  // loadout detail finds the selection panel this way.
  GameState::main_menu = engine::Ref<MainMenu>(this);
  engine::Cursor::SetCursor(cursor_texture, {0, 0}, engine::CursorMode::ForceSoftware);
  // Both selections start over with each load of the menu, so a choice from an earlier visit does
  // not carry over.
  GameState::selected_character_id = 6;
  GameState::selected_constellation = 0;
  if (!GameState::IsVariantB()) ClearActiveConstellations();
  if (GameState::highest_mode_reached == 2) {
    // A stored 2 does not survive this block. It becomes 3 when the progress of mode 3, found
    // through that mode's place in the order, has reached 100, and 0 otherwise: 100.0 gives 3,
    // 99.5 gives 0. An order past the end of mode_progress counts as not done.
    const int order = ModeRules::GetModeOrder(3);
    const bool done = order < static_cast<int>(GameState::mode_progress.size()) &&
                      GameState::mode_progress[static_cast<size_t>(order)] >= 100.0f;
    GameState::highest_mode_reached = done ? 3 : 0;
  }
  // The holder outlives scene loads, so the global is tested first; without the test each return
  // to the menu would add another writer.
  if (!GameState::error_log_writer) {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(kErrorLogObjectName);
    GameState::error_log_writer = holder->AddComponent<ErrorLogWriter>();
    engine::Object::DontDestroyOnLoad(holder);
  }
}

// The order matters. The profile conversions and the achievement migration come before the
// character grid, the achievement page and the collection are built, and ShowMainPage comes late
// because it reads the upgrade cards refreshed above it. The gamepad selection is last, since it
// picks from what all the earlier steps have built and shown.
void MainMenu::Start() {
  const bool variant_b = GameState::IsVariantB();
  if (GameState::platform_services) GameState::platform_services->NotifyMainMenu(!variant_b);
  // The time scale is global engine state, so a value left by a paused or slowed run would
  // otherwise carry over into the menu.
  engine::Time::set_time_scale(1);
  engine::Cursor::set_lock_state(GameUtils::GetMenuCursorLockMode());
  RunModifiers::SetCurrentEntryFlags(false);
  if (options_menu) options_menu->ApplyHudInfoOption();
  GameState::music_player_flag = false;
  ShowVariantLabel();
  if (unlock_list) unlock_list->Build();
  if (variant_b_behaviour) variant_b_behaviour->set_enabled(variant_b);
  GameState::run_flags_3.fill(false);
  GrantFixedUnlockStates();
  ShowVariantObjects();
  MetaUpgrades::ConvertOldProfile();
  // Only a document the binding store wrote for that asset is applied; anything else keeps the defaults.
  InputBindingStore::LoadSavedBindings(actions_variant_a, InputBindingStore::kKeyVariantA);
  InputBindingStore::LoadSavedBindings(actions_variant_b, InputBindingStore::kKeyVariantB);
  engine::QualitySettings::set_v_sync_count(GameState::options.vsync ? 1 : 0);
  MigrateAchievements();
  SyncCharacterWeaponStates();
  ShowPendingNotice();
  ApplyFirstRunLock();
  selected_upgrade_card = {};
  for (const auto& tier : upgrade_tiers)
    for (const auto& card : tier)
      if (card) card->RefreshCard();
  RefreshUpgradeTiers();
  if (variant_b) {
    if (selection_panel) selection_panel->Init();
  } else {
    BuildCharacterGrid(false);
  }
  // Lets the first OpenCharacterPage in variant B fill the character's items. That call clears the
  // flag, so later openings keep what is shown.
  character_details_pending = true;
  // The rest of the menu works on character_cells alone. It is taken after the grid has been
  // built; taken earlier, variant A would get the cells as they stood before the build.
  character_cells = variant_b ? character_cells_b : character_cells_a;
  if (!variant_b) BuildAchievementPage();
  BuildModeCards();
  if (variant_b && stage_select) stage_select->Init();
  if (engine::Ref<CollectionScreen> collection =
          collection_page ? collection_page->GetComponent<CollectionScreen>() : engine::Ref<CollectionScreen>{}) {
    // Init runs before the four queries, and one new entry of any of the four kinds is enough to
    // light the badge.
    collection->Init();
    const bool any_new = collection->HasNewItem() || collection->HasNewWeapon() ||
                         collection->HasNewBestiaryEntry() || collection->HasNewConstellation();
    SetMenuActive(collection_badge, any_new);
  }
  if (!variant_b && constellation_panel) constellation_panel->Build();
  BuildSlotList();
  PushAchievementsToPlatform();
  if (variant_b) ReadBuildNumber();
  SetMenuActive(news_popup, false);
  DiscoverAchievementEntries();
  if (!variant_b) {
    // Variant A's runs play the level of the chosen mode card; the stage table's arenas are
    // variant B's levels.
    run_scene_name = selected_mode_card ? selected_mode_card->Level() : std::string(kVariantARunSceneName);
    GameState::stage_selection = 0;
  }
  StartMenuMusic();
  engine::QualitySettings::SetQualityLevel(GameState::options.quality_level);
  ShowLevelPoints();
  ShowCharacterCurrency();
  ShowCharacterLevel();
  ShowPrestigeTitle();
  ShowMainPage();
  // The graphic gets its own copy because Update writes the animation time into its material each
  // frame; writing into the shared material would change it for its other users as well.
  if (animated_graphic && animated_material)
    animated_graphic->set_material(engine::Object::Instantiate(animated_material));
  ShowNewestUnlock();
  started = true;
  if (variant_b && MenuPanelNavigator::instance) MenuPanelNavigator::instance->ShowOnStart();
  // Only a gamepad needs a starting selection to navigate from. The call follows ShowNewestUnlock,
  // because an open unlock popup changes which object is the default.
  if (IsGamepadScheme()) SelectDefault();
}

void MainMenu::Update() {
  // While a run loads, only the fade advances. Returning here keeps a key press from switching
  // pages under the loading overlay.
  if (loading) {
    UpdateLoadingFade();
    return;
  }
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  // A gamepad moves from the current selection, so when that object is gone or its page was hidden
  // there is nothing left to move from. The default of the current page is then selected again.
  // This waits until the helper has selected something once, and it leaves a mouse player without
  // a gamepad alone.
  if (selection_helper && selection_helper->lastSelected && events) {
    engine::Ref<engine::GameObject> current = events->current_selected_game_object();
    if ((!current || !current->active_in_hierarchy()) && GamepadInUse()) {
      if (input_watcher) input_watcher->OnControlsChanged();
      SelectDefault();
    }
  }
  // Escape and the watcher's back flag count as one action, so both arriving in the same frame
  // give one step back. The flag is cleared before the press is handled, so the next frame does
  // not see it again.
  const bool back_flag = input_watcher && input_watcher->back_pressed;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || back_flag) {
    if (input_watcher) input_watcher->back_pressed = false;
    engine::Ref<engine::GameObject> current = events ? events->current_selected_game_object() : engine::Ref<engine::GameObject>{};
    engine::Ref<engine::TMP_Dropdown> dropdown =
        current ? current->GetComponent<engine::TMP_Dropdown>() : engine::Ref<engine::TMP_Dropdown>{};
    // With a dropdown selected, an expanded list uses up the press and the page stays; a collapsed
    // one lets the press go on to the page. On the achievement page the dropdown also loses the
    // selection, and with a gamepad in use the test at the top of Update then picks the page's
    // default in the next frame.
    bool handled = false;
    if (dropdown) {
      if (panel_state == kAchievementPage && events) events->SetSelectedGameObject({});
      // An open list closes itself on the key.
      handled = dropdown->is_expanded();
    }
    if (!handled) {
      // Variant A (0) resolves the press by panel state in Back(), while variant B (1) hands it to
      // the panel navigator. The variant B branches in Back() are therefore reached through the
      // message table or direct calls, not from here. Any other value ignores the press.
      if (GameState::stats.game_variant == 0) {
        Back();
      } else if (GameState::stats.game_variant == 1) {
        if (selection_helper) UISelectionHelper::PlayClickSound();
        if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->Continue();
        if (input_watcher) input_watcher->back_pressed = false;
      }
    }
  }
  // This flag and the next one are cleared before their action runs, so one press gives one
  // action.
  if (input_watcher && input_watcher->menu_action_b_pressed) {
    input_watcher->menu_action_b_pressed = false;
    SecondaryAction();
  }
  if (input_watcher && input_watcher->menu_action_a_pressed) {
    input_watcher->menu_action_a_pressed = false;
    Confirm();
  }
  if (input_watcher && input_watcher->next_page_pressed) StepPage(+1);
  if (input_watcher && input_watcher->previous_page_pressed) StepPage(-1);
  // Skipped while the graphic is hidden. Unscaled time keeps the animation going whatever the time
  // scale is.
  if (animated_graphic && animated_graphic->game_object()->active_in_hierarchy() && animated_graphic->material())
    animated_graphic->material()->SetFloat(kAnimationTimeProperty, engine::Time::unscaled_time());
  if (unlock_list) unlock_list->Tick();
}

// --- Inputs ---

void MainMenu::PlayClick() {
  // The sound call is static; the helper reference only decides whether this menu clicks at all.
  if (selection_helper) UISelectionHelper::PlayClickSound();
}

bool MainMenu::tooltip_shown() const { return tooltip_panel && tooltip_panel->game_object()->active_in_hierarchy(); }

// Goes one step back from the page named by panel_state. An open popup of the upgrade or slot page
// takes the step itself, so the page is left on a later press. States without a case, such as the
// main page, get the click and the closed tooltip and nothing more.
void MainMenu::Back() {
  PlayClick();
  if (tooltip_shown()) ClosePopup();
  const bool variant_b = GameState::IsVariantB();
  switch (panel_state) {
    case kUpgradePage:
      // One popup closes per press, in this order. With the prestige and the refund popup both
      // open, the first press closes the prestige popup, the second the refund popup, and the
      // third leaves the page.
      if (ActiveInHierarchy(prestige_popup)) prestige_popup->SetActive(false);
      else if (ActiveInHierarchy(refund_popup)) refund_popup->SetActive(false);
      else if (ActiveInHierarchy(third_upgrade_popup)) third_upgrade_popup->SetActive(false);
      else ShowMainPage();
      break;
    case kSettingsPage:
      // While the credits roll is enabled the settings stay open, and the press has no effect on
      // them.
      if (CreditsRoll* prompt = ScenePrompt(); prompt != nullptr && prompt->enabled()) break;
      CloseSettings();
      break;
    case kCharacterPage:
      if (!variant_b) {
        // SelectDefault goes by panel_state, which still names the character page here, so the
        // selection moves to the first character cell and not to a button of the main page.
        // Swapping the two calls would change which object gets selected.
        SelectDefault();
        ShowMainPage();
      } else if (selection_panel) {
        selection_panel->Back();
      }
      break;
    case kModePage: BackFromModePage(); break;
    case kConstellationPage: OpenModePage(true); break;
    case kScenePromptPending:
      if (CreditsRoll* prompt = ScenePrompt()) prompt->Close();
      break;
    case kSettingsSubpage:
      if (!settings_back_blocked) OpenSettings();
      break;
    // The slot page is opened from the settings level, so leaving it goes back there and not to
    // the main page.
    case kSlotPage:
      if (ActiveInHierarchy(rename_popup)) rename_popup->SetActive(false);
      else OpenSettings();
      break;
    case kCharacterPreview:
      if (character_preview) character_preview->Back();
      break;
    case kAchievementPage:
    case kPageSix:
    case kCollectionPage: ShowMainPage(); break;
    default: break;
  }
  // Cleared here as well, because Back can be reached by message without passing through the reset
  // in Update.
  if (input_watcher) input_watcher->back_pressed = false;
}

// Runs the main action of the page named by panel_state. Unlike Back it does not click up front:
// the cases that want the sound play it themselves. States without a case only lose an open
// tooltip.
void MainMenu::Confirm() {
  if (tooltip_shown()) ClosePopup();
  const bool variant_b = GameState::IsVariantB();
  switch (panel_state) {
    case kUpgradePage:
      BuySelectedUpgrade();
      if (variant_b && stat_upgrade_shop && stat_upgrade_shop->details) stat_upgrade_shop->details->ChangeLevel(true);
      break;
    case kSettingsPage:
      if (variant_b) {
        if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->Show(13);
      } else if (ScenePrompt() != nullptr) {
        // The roll found above only proves that the scene has one; the load itself is a static
        // call.
        CreditsRoll::LoadTargetScene();
      }
      PlayClick();
      break;
    case kCharacterPage:
      if (!variant_b) {
        // OpenCharacterPage sets -1, so a confirm before any cell has been focused picks nobody.
        if (focused_character != -1) {
          SelectDefault();
          SelectCharacter(focused_character);
        }
      } else {
        PlayClick();
        if (selection_panel) selection_panel->Next();
      }
      break;
    case kAchievementPage:
      if (variant_b) {
        if (unlock_list) {
          // With the list open, the selection may sit on one of its items. It moves to the page's
          // default before the toggle closes the list, so that it does not vanish together with
          // the item.
          if (unlock_list->IsDropdownOpen()) SelectDefault();
          unlock_list->ToggleDropdown();
        }
      } else if (achievement_filter) {
        // Variant A's own dropdown toggles the same way: closing it moves the selection back to
        // the page, opening it leaves the selection alone.
        if (achievement_filter->is_expanded()) {
          achievement_filter->Hide();
          SelectDefault();
        } else {
          achievement_filter->Show();
        }
      }
      break;
    case kModePage:
      if (variant_b) {
        if (stage_select) {
          // Same rule as for the unlock list: the selection leaves an open list before the toggle
          // closes it.
          if (stage_select->IsBoardDropdownOpen()) SelectDefault();
          stage_select->ToggleBoardDropdown();
        }
      } else {
        // In variant A the confirm on the mode page starts the run at once; in variant B it only
        // works the board's dropdown.
        StartRun();
      }
      PlayClick();
      break;
    case kConstellationPage:
      // The button's visibility is the permission. While it is hidden, the confirm clicks but
      // applies nothing, so the input cannot do more than the visible controls offer.
      if (constellation_panel && ActiveInHierarchy(constellation_panel->select_button)) constellation_panel->ApplyCurrent();
      PlayClick();
      break;
    case kCollectionPage: {
      engine::Ref<CollectionScreen> collection =
          collection_page ? collection_page->GetComponent<CollectionScreen>() : engine::Ref<CollectionScreen>{};
      // As on the constellation page, a hidden button means there is nothing to select, and only
      // the click remains.
      if (collection && ActiveInHierarchy(collection->select_constellation_button)) collection->SelectShownConstellation();
      PlayClick();
      break;
    }
    case kHubReveal:
      if (reveal_sequence) reveal_sequence->ShowEntry(1);
      PlayClick();
      break;
    case kWeaponPage:
      if (selection_panel) selection_panel->ConfirmWeapon();
      break;
    default: break;
  }
}

void MainMenu::SecondaryAction() {
  const bool variant_b = GameState::IsVariantB();
  switch (panel_state) {
    case kUpgradePage:
      SetMenuActive(refund_popup, true);
      if (variant_b && stat_upgrade_shop && stat_upgrade_shop->details) stat_upgrade_shop->details->ChangeLevel(false);
      break;
    case kSettingsPage:
      if (options_menu) options_menu->RestorePageDefaults();
      break;
    case kModePage:
      // Takes the same steps as OpenConstellations. A chosen card marked no_constellation keeps
      // the mode page open; with no card chosen the constellation page still opens.
      if (!variant_b && !(selected_mode_card && selected_mode_card->no_constellation)) {
        panel_state = kConstellationPage;
        SetMenuActive(mode_page_frame, false);
        SetMenuActive(constellation_page, true);
        if (constellation_panel) constellation_panel->Refresh();
      }
      PlayClick();
      break;
    case kConstellationPage:
      if (variant_b && stage_select && stage_select->constellation_panel) stage_select->constellation_panel->DeactivateAll();
      PlayClick();
      break;
    case kCharacterPreview:
      if (character_preview && character_preview->card_list) character_preview->card_list->RefundShownCard();
      break;
    default: break;
  }
}

// Update passes +1 or -1 for the next and previous page inputs. The delta goes on unclamped, so
// the component that receives it has to keep its own range. States without pages to step ignore
// the input.
void MainMenu::StepPage(int delta) {
  switch (panel_state) {
    case kModePage:
      if (stage_select) stage_select->ChangeMode(delta);
      break;
    case kCollectionPage:
      if (collection_tabs) collection_tabs->StepTab(delta);
      break;
    case kCharacterPreview:
      if (character_preview) character_preview->Cycle(delta);
      break;
    case kWeaponPage:
      if (selection_panel && selection_panel->weapon_detail) selection_panel->weapon_detail->ChangeLevel(delta);
      break;
    default: break;
  }
}

// Finds the object a gamepad should land on in the current state, or null when the page has
// nothing to offer. Variant B mostly reads it from last_selected, while variant A takes the first
// element of the page's own list, such as the first card, cell or slot. Empty lists and null first
// elements give null.
engine::Ref<engine::GameObject> MainMenu::DefaultObject() {
  const bool variant_b = GameState::IsVariantB();
  auto entry = [this](int s) -> engine::Ref<engine::GameObject> {
    // A list too short for the index is logged and gives null instead of being read past its end.
    if (s >= static_cast<int>(last_selected.size())) {
      engine::Debug::LogError("main menu: no default selection for panel state " + std::to_string(s));
      return {};
    }
    return last_selected[static_cast<size_t>(s)].m_game_object;
  };
  // An open unlock popup takes precedence on the main page and in the hub reveal; the other states
  // do not ask for it.
  const bool popup_open = unlock_popup && unlock_popup->game_object()->active_in_hierarchy();
  switch (panel_state) {
    case kMainPage:
      if (popup_open) return unlock_popup_button;
      // In variant A the first-run play button stands in for the usual one as long as tutorials
      // are shown.
      if (!variant_b && GameState::show_tutorials) return first_run_play_button;
      return variant_b ? entry(0) : play_button_a;
    case kUpgradePage:
      if (variant_b) return entry(1);
      if (!upgrade_tiers.empty() && !upgrade_tiers[0].empty()) return ObjectOf(upgrade_tiers[0][0]);
      return {};
    case kSettingsPage:
    case kPageSix:
    case kScenePromptPending:
    case kSettingsSubpage:
    // These states use their own value as the index, so the order of the enumerators and the order
    // of last_selected must stay in step. Inserting a state in the middle would shift the defaults
    // of the states after it.
    case kWeaponPage: return entry(panel_state);
    case kCharacterPage:
      if (variant_b) return entry(3);
      if (!character_cells.empty() && character_cells[0]) return ObjectOf(character_cells[0]->button);
      return {};
    case kAchievementPage:
      // The first selectable may be unset; the second is then used, and null comes back when
      // neither exists.
      if (first_row_selectables[0]) return ObjectOf(first_row_selectables[0]);
      return ObjectOf(first_row_selectables[1]);
    case kModePage:
      if (variant_b) return entry(5);
      if (!mode_cards.empty() && mode_cards[0]) return ObjectOf(mode_cards[0]->toggle);
      return {};
    case kConstellationPage:
      if (variant_b) return entry(7);
      if (constellation_panel && constellation_panel->grid && constellation_panel->grid->child_count() > 0)
        return constellation_panel->grid->GetChild(0)->game_object();
      return {};
    case kSlotPage:
      // With the rename popup open the first slot entry would be the wrong target, so the helper's
      // last selection is kept instead.
      if (!ActiveInHierarchy(rename_popup)) {
        if (!slot_entries.empty() && slot_entries[0]) return ObjectOf(slot_entries[0]->toggle);
        return {};
      }
      return selection_helper ? selection_helper->lastSelected : engine::Ref<engine::GameObject>{};
    case kCollectionPage:
      return selection_helper ? selection_helper->lastSelected : engine::Ref<engine::GameObject>{};
    case kCharacterPreview:
      if (character_preview && !character_preview->first_list.empty()) return character_preview->first_list[0];
      return {};
    case kHubReveal:
      if (popup_open) return unlock_popup_button;
      return entry(13);
    default: return {};
  }
}

void MainMenu::SelectDefault() {
  // The range test relies on the enumerators running from kMainPage to kWeaponPage. A state added
  // outside these bounds would get no default selection.
  if (panel_state < kMainPage || panel_state > kWeaponPage) return;
  engine::Ref<engine::GameObject> object = DefaultObject();
  if (selection_helper) selection_helper->SelectUIObject(object);
}

// --- Pages ---

void MainMenu::ShowMainPage() {
  // This is the way home from many places: Start, the settings and several cases of Back. It
  // therefore hides its pages without asking which one was open, and running it again while the
  // main page is already shown does no harm to the page state.
  character_confirmed = false;
  panel_state = kMainPage;
  SetMenuActive(upgrade_detail_panel, false);
  SetMenuActive(character_detail_panel, false);
  SetMenuActive(main_page, true);
  // A page has to be in this list to be closed on the way home. The slot page is hidden further
  // down, in variant A only.
  for (const auto& page : {upgrade_page, settings_page, character_page_a, spare_page, collection_page, achievement_page,
                           page_six, settings_subpage})
    SetMenuActive(page, false);
  if (version_text) version_text->set_text(GameState::GetVersionString());
  if (featured_cell && featured_cell->button) featured_cell->button->game_object()->SetActive(false);
  // A pending flag lights the badge without a look at the cards. Otherwise one card that is
  // active, marked new and affordable is enough, and such a card gets its own badge too. While
  // tutorials are shown the pending flag is passed over, but the cards still count.
  if (GameState::upgrades_badge_pending && !GameState::show_tutorials) {
    SetMenuActive(upgrades_badge, true);
  } else {
    bool any = false;
    for (const auto& tier : upgrade_tiers) {
      for (const auto& card : tier) {
        if (!card || !card->game_object()->active_self()) continue;
        const int type = card->upgrade_type;
        // A type outside the table, such as -1, counts as not new instead of being used as an
        // index.
        const bool is_new = type >= 0 && type < static_cast<int>(GameState::meta_upgrade_new.size()) &&
                            GameState::meta_upgrade_new[static_cast<size_t>(type)];
        if (is_new && card->CanAfford()) {
          SetMenuActive(card->new_badge, true);
          any = true;
        }
      }
    }
    SetMenuActive(upgrades_badge, any);
  }
  // A pending flag wins here as well, except during tutorials; otherwise an unclaimed reward
  // decides.
  if (GameState::achievements_badge_pending && !GameState::show_tutorials) SetMenuActive(achievements_badge, true);
  else SetMenuActive(achievements_badge, GameState::HasUnclaimedAchievementReward());
  for (const auto& tier : upgrade_tiers)
    for (const auto& card : tier)
      if (card) SetMenuActive(card->selection_frame, false);
  if (GameState::IsVariantB()) {
    UnlockListScreen::HideGameObject(unlock_list);
  } else {
    SetMenuActive(main_buttons_a, true);
    SetMenuActive(slot_page, false);
    if (!GameState::show_tutorials) FilterAchievements();
  }
}

void MainMenu::OpenUpgrades() {
  panel_state = kUpgradePage;
  // Cleared on each opening, so a card selected on the last visit is not still the selected one
  // for BuySelectedUpgrade.
  selected_upgrade_card = {};
  if (second_tooltip) second_tooltip->game_object()->SetActive(false);
  SetMenuActive(main_buttons_a, false);
  SetMenuActive(upgrade_page, true);
  if (GameState::IsVariantB()) {
    // Variant B hides the first card of the sixth tier (index 5). The size tests come first, so a
    // menu with fewer tiers or an empty sixth one is left as it is.
    if (upgrade_tiers.size() > 5 && !upgrade_tiers[5].empty()) SetMenuActive(ObjectOf(upgrade_tiers[5][0]), false);
    SetMenuActive(upgrade_navigation_extra, false);
    SetMenuActive(upgrade_hidden_in_b, false);
  }
}

void MainMenu::OpenSettings() {
  panel_state = kSettingsPage;
  // Back also comes here from the subpage and the slot page, so both are closed along with opening
  // the settings; the slot page belongs to variant A's branch.
  SetMenuActive(settings_subpage, false);
  SetMenuActive(settings_page, true);
  if (!GameState::IsVariantB()) {
    SetMenuActive(main_buttons_a, false);
    SetMenuActive(slot_page, false);
  }
}

void MainMenu::CloseSettings() {
  // Variant B goes back to the selection panel only when the settings were opened from it: opened
  // from the hub, the panel would come up over the hub and take its pages' clicks.
  if (!GameState::IsVariantB() || !settings_from_selection) {
    ShowMainPage();
    return;
  }
  if (selection_panel) SetMenuActive(selection_panel->panel_root, true);
  SetMenuActive(settings_page, false);
  // The flag holds for one return. The next close goes to the main page unless the settings are
  // opened from the selection panel again.
  settings_from_selection = false;
}

void MainMenu::OpenSettingsSubpage() {
  panel_state = kSettingsSubpage;
  // The subpage object is switched on for variant A alone; in variant B the call records the state
  // and hides the settings page.
  if (!GameState::IsVariantB()) {
    SetMenuActive(main_buttons_a, false);
    SetMenuActive(settings_subpage, true);
  }
  SetMenuActive(settings_page, false);
}

void MainMenu::OpenSlotPage() {
  panel_state = kSlotPage;
  // The state is already set at this point, so in variant B Back and DefaultObject treat the slot
  // page as current although no object has changed.
  if (GameState::IsVariantB()) return;
  SetMenuActive(main_buttons_a, false);
  SetMenuActive(settings_page, false);
  SetMenuActive(slot_page, true);
  // Both popups start closed. A rename popup left open from before would take the first Back press
  // and change the default selection.
  SetMenuActive(slot_popup, false);
  SetMenuActive(rename_popup, false);
}

void MainMenu::OpenCollection() {
  panel_state = kCollectionPage;
  if (!GameState::IsVariantB()) SetMenuActive(main_buttons_a, false);
  SetMenuActive(main_page, false);
  SetMenuActive(collection_page, true);
}

void MainMenu::OpenPanelSix() {
  panel_state = kPageSix;
  if (GameState::sound_player) GameState::sound_player->PlaySound(kCharacterSelectSound, 0, 1.0f);
  SetMenuActive(page_six, true);
}

void MainMenu::OpenConstellations() {
  // Tested before panel_state changes, so a refused opening leaves the menu in the state it was
  // in.
  if (selected_mode_card && selected_mode_card->no_constellation) return;
  panel_state = kConstellationPage;
  if (!GameState::IsVariantB()) SetMenuActive(mode_page_frame, false);
  SetMenuActive(constellation_page, true);
  if (constellation_panel) constellation_panel->Refresh();
}

void MainMenu::RefreshStageConstellations() {
  if (stage_select && stage_select->constellation_panel) stage_select->constellation_panel->Refresh();
}

void MainMenu::OpenCharacterPage() {
  const bool variant_b = GameState::IsVariantB();
  panel_state = kCharacterPage;
  // No cell is focused on a fresh opening, which keeps an early confirm from selecting the
  // character focused last time.
  focused_character = -1;
  // Opening the page counts as having seen the news, so the pending badge is dropped here.
  GameState::character_badge_pending = false;
  SetMenuActive(main_buttons_a, false);
  if (variant_b) {
    SetMenuActive(character_page_b, true);
    if (stats_panel) {
      stats_panel->BuildRows(-1);
      stats_panel->RefreshStatRows();
    }
    if (character_details_pending) {
      ShowCharacterItems(0);
      character_details_pending = false;
    }
    if (quick_settings) quick_settings->Refresh();
  } else {
    SetMenuActive(character_page_a, true);
  }
  // Runs before the cells are refreshed below, so that they are drawn after the states have been
  // brought up to date.
  SyncCharacterStates();
  if (!variant_b) {
    // Returns the cells to their unhighlighted look, matching the focus reset above. Null cells
    // are skipped but keep their place, because the index is what RefreshCharacterCell goes by.
    for (int i = 0; i < static_cast<int>(character_cells.size()); ++i) {
      const engine::Ref<CharacterCell>& cell = character_cells[static_cast<size_t>(i)];
      if (!cell) continue;
      if (cell->highlight) cell->highlight->set_enabled(false);
      if (cell->normal) cell->normal->set_enabled(true);
      RefreshCharacterCell(i);
    }
  }
}

// --- Profile counter texts ---

namespace {

// The selected character's progress row, when the selection names one.
CharacterProgress* SelectedRow() {
  // With five rows, selections 0 to 4 give a row, while -1 and 5 give null. The pointer leads into
  // the live profile rows, so a write through it changes the profile, as ExchangePoint does. Fetch
  // it anew for each use instead of keeping it.
  auto& rows = GameState::stats.arena.character_rows;
  const int i = GameState::selected_character;
  return i >= 0 && i < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(i)] : nullptr;
}

// The points the main page shows and its exchange button spends: in variant B the selected
// character's, in variant A the profile's level points. Null when the selection names no row.
int* ShownPoints() {
  // The display and the exchange both go through this one function, so the number shown and the
  // number spent cannot come from different counters.
  if (!GameState::IsVariantB()) return &GameState::stats.level_points;
  CharacterProgress* row = SelectedRow();
  return row != nullptr ? &row->points : nullptr;
}

}  // namespace

void MainMenu::ShowLevelPoints() {
  if (!points_text) return;
  const int* points = ShownPoints();
  // A selection without a row shows 0, which matches ExchangePoint refusing to spend in that case.
  points_text->set_text(std::to_string(points != nullptr ? *points : 0));
}

void MainMenu::ShowCharacterCurrency() {
  if (!currency_text) return;
  const CharacterProgress* row = SelectedRow();
  currency_text->set_text(std::to_string(row != nullptr ? row->currency : 0));
}

void MainMenu::ShowUpgradePoints() {
  if (upgrade_points_text) upgrade_points_text->set_text(std::to_string(GameState::stats.upgrade_points));
}

void MainMenu::ShowCharacterLevel() {
  const float requirement = GameState::GetLevelRequirement();
  float experience = 0;
  if (GameState::IsVariantB()) {
    const CharacterProgress* row = SelectedRow();
    // A character row stores its level 0-based and the texts add one: a stored 4 reads as 5.
    // Variant A shows profile_level as it is stored. Without a row the character appears as level
    // 1 with no experience.
    const int level = row != nullptr ? row->level : 0;
    experience = row != nullptr ? row->experience : 0;
    SetMenuActive(ObjectOf(level_text), false);
    SetMenuActive(level_group_b, true);
    if (selection_level_text)
      selection_level_text->set_text(Localization::Translate(selection_level_text, kLevelPrefixKey) +
                                     std::to_string(level + 1));
    if (level_icon && GameState::character_data_table)
      level_icon->set_sprite(
          GameState::character_data_table->Get(static_cast<CharacterKind>(GameState::selected_character)).art);
    if (level_value_text) Localization::SetText(level_value_text, kLevelFormatKey, {engine::Boxed{int32_t{level + 1}}});
  } else {
    experience = GameState::stats.profile_experience;
    SetMenuActive(ObjectOf(level_text), true);
    SetMenuActive(level_group_b, false);
    if (level_text) level_text->set_text(std::to_string(GameState::stats.profile_level));
    if (level_icon) level_icon->set_color({0, 0, 0, 1});
  }
  // A table without a requirement would divide by zero: the bar then stays empty.
  const float ratio = requirement > 0 ? experience / requirement : 0.0f;
  // Only the text is rounded; the bar keeps the exact ratio. Experience 149.6 of a required 400
  // reads as 150 and 400, while the bar fills to 0.374.
  if (experience_text)
    experience_text->set_text(std::to_string(std::lround(experience)) + kExperienceSeparator +
                              std::to_string(std::lround(requirement)));
  if (experience_bar) experience_bar->set_fill_amount(ratio);
  // The end piece appears as soon as there is some fill: a ratio of 0 hides it and 0.374 shows it.
  // The small threshold treats a tiny remainder as empty.
  SetMenuActive(experience_bar_end, !(ratio < 0.00001f));
}

void MainMenu::ShowVariantLabel() {
  bool variant_b = false;
  if (GameState::stats.game_variant == 1) {
    if (variant_label_text) Localization::SetText(variant_label_text, kVariantBLabelKey);
    variant_b = true;
  } else if (GameState::stats.game_variant == 0) {
    if (variant_label_text) Localization::SetText(variant_label_text, kVariantALabelKey);
  } else {
    // Any other variant value leaves the label and the currency group as they were.
    return;
  }
  if (currency_text) {
    // The parent is switched, not the text, so whatever else sits under it appears and disappears
    // with the number. The currency is shown in variant B only.
    engine::Ref<engine::Transform> parent = currency_text->transform()->parent();
    if (parent) parent->game_object()->SetActive(variant_b);
  }
}

void MainMenu::ExchangePoint() {
  // The points shown beside the button turn into gold for the next run, one at a time.
  int* points = ShownPoints();
  // A missing row or an empty balance ends the exchange before anything changes, so the points
  // never drop below zero here.
  if (points == nullptr || *points <= 0) return;
  *points -= 1;
  // One point is worth 50. Starting from 3 points, three presses add 150 and a fourth does
  // nothing.
  GameState::stats.stat_37 += 50;
  ShowLevelPoints();
}

void MainMenu::OnSoundToggle(bool on) {
  // ApplyVolumes is given the opposite of the toggle: on passes false, off passes true.
  if (GameState::sound_player) GameState::sound_player->ApplyVolumes(!on);
}

// --- Gamepad tests ---

bool MainMenu::IsGamepadScheme() const { return input_watcher && input_watcher->IsGamepadScheme(); }

// Wider than the scheme test: a connected gamepad counts even while another scheme is active.
// Update uses this to restore a lost selection, whereas Start asks for the active scheme before it
// selects anything.
bool MainMenu::GamepadInUse() const { return IsGamepadScheme() || static_cast<bool>(engine::Gamepad::current()); }

}  // namespace game
