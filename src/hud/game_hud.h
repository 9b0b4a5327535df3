#pragma once
// The run's heads-up display: one component per run scene that owns every reference to the run's
// screen elements and drives the ones that animate by themselves. The player holds it; all other
// code reaches it through the player in GameState.player. Its operations live by concern in
// game_hud_<concern>.cpp: read-outs and notices, tooltips and the pickup panel, the pause menu,
// the end of a run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/scene/hud_view.h"

namespace game {

class AnimObjectPlayer;
class BossBarQueue;
class CharacterPreviewPanel;
class CollectionCell;
class EndScreenPanel;
class FillBarMarker;
class HudGaugeBar;
class ItemCardView;
class KeyLabel;
class LeaderboardRow;
class LoadoutItemEntry;
class LoadoutSlotView;
class MinimapController;
class ObjectiveWidget;
class OptionsMenu;
class Player;
class PopupPulse;
class RunSummaryPanel;
class StateLamp;
class StatsPanel;
class TooltipPanel;
class UiTweenPlayer;
class UnlockEntryWidget;
class WeaponSummaryRowView;
struct LeaderboardEntry;
struct RunItemData;

class GameHud : public engine::Behaviour, public HudView {
 public:
  // --- Texts, keys, names and literals of the HUD's own screens ---
  static constexpr std::string_view kTipKeyPrefix = "PAUSE_TIP_";
  static constexpr int kTipCount = 34;
  static constexpr int kUnlockRowCount = 121;  // one row per unlock definition
  static constexpr int kLeaderboardPageRows = 14;
  static constexpr const char* kMusicSound = "music";
  static constexpr const char* kTimeProperty = "_UnscaledTime";
  static constexpr const char* kHealAmountProperty = "_HealAmount";
  static constexpr const char* kHealFlagProperty = "_HealFlag";
  static constexpr const char* kDamageFlashProperty = "_DamageFlash";
  // An ability whose node still carries the placeholder name shows the generic name instead.
  static constexpr const char* kAbilityPlaceholderKey = "ability_name_placeholder";
  static constexpr const char* kAbilityPlaceholderReplacementKey = "ability_name_generic";
  static constexpr const char* kFaceTextureProperty = "_FaceTex";
  static constexpr const char* kOutlineTextureProperty = "_OutlineTex";
  // The alternate quit scene of variant B: the default content has one menu scene per variant.
  static constexpr const char* kAltMenuSceneB = "menu_b";

  // --- Data model, in declaration order ---
  bool bossBarFilling = false;
  bool healthTrailActive = false;
  bool xpTrailActive = false;
  bool bossTrailActive = false;
  bool healFlashActive = false;
  bool popupCloseCountdown = false;
  float markerFrameTimer = 0.0f;
  float markerFrameInterval = 0.0f;
  float bossBarFill = 0.0f;
  int markerFrameIndex = 0;
  int markerFrameStep = 0;
  std::vector<engine::Ref<engine::TMP_Text>> summaryNameTexts;
  std::vector<engine::Ref<engine::TMP_Text>> summaryLevelTexts;
  std::vector<engine::Ref<engine::TMP_Text>> summaryDamageTexts;
  std::vector<engine::Ref<engine::TMP_Text>> summaryTimeTexts;
  std::vector<engine::Ref<engine::TMP_Text>> summaryDpsTexts;
  std::array<engine::Ref<engine::Transform>, 5> summaryColumnParents{};
  engine::Ref<engine::TMP_Text> runClockText;
  engine::Ref<engine::TMP_Text> levelText;
  engine::Ref<engine::TMP_Text> goldText;
  engine::Ref<engine::TMP_Text> comboCountText;
  engine::Ref<engine::TMP_Text> comboBonusText;
  engine::Ref<engine::TMP_Text> versionText;
  engine::Ref<engine::TMP_Text> summaryCellPrefab;
  engine::Ref<engine::TMP_Text> healthText;
  engine::Ref<engine::TMP_Text> xpText;
  engine::Ref<engine::TMP_Text> bossNameText;
  engine::Ref<engine::TMP_Text> countdownText;
  engine::Ref<engine::Behaviour> countdownCompanion;
  engine::Ref<engine::TMP_Text> scoreText;
  engine::Ref<engine::TMP_Text> runCounterText;
  engine::Ref<engine::TMP_Text> announcementText;
  engine::Ref<engine::TMP_Text> secondAnnouncementText;
  engine::Ref<engine::TMP_Text> worldNoticeText;
  engine::Ref<engine::TMP_Text> progressCountText;
  engine::Ref<engine::TMP_Text> shieldText;
  engine::Ref<engine::TMP_Text> tipText;  // a random tip, variant B only
  engine::Ref<Player> player;
  engine::Ref<engine::GameObject> blockingPanelA;
  // While it is shown, the scene's finish event leaves the run going.
  engine::Ref<engine::GameObject> finish_guard;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> blockingPanelB;
  engine::Ref<engine::GameObject> levelNotice;
  engine::Ref<engine::GameObject> pauseMainPage;
  engine::Ref<engine::GameObject> pauseSubPage;
  engine::Ref<engine::GameObject> pausePageB;
  engine::Ref<engine::GameObject> pausePageA;
  engine::Ref<engine::GameObject> pauseHelpPage;
  engine::Ref<engine::GameObject> comboPanel;
  engine::Ref<engine::GameObject> startPanel;
  engine::Ref<engine::GameObject> worldNoticeBox;
  engine::Ref<engine::GameObject> hudGroupRoot;
  engine::Ref<engine::GameObject> constellationNotice;
  engine::Ref<engine::GameObject> optionNotice;
  engine::Ref<engine::GameObject> arenaNotice;
  engine::Ref<engine::GameObject> variantBOnlyObject;
  std::array<engine::Ref<engine::Behaviour>, 4> hudWidgets{};
  engine::Ref<engine::Graphic> screenTint;
  engine::Ref<RunSummaryPanel> endScreenA;
  engine::Ref<EndScreenPanel> endScreenB;
  std::vector<engine::Ref<engine::Graphic>> hitMarkers;  // normal, second kind, third kind
  engine::Ref<engine::Graphic> currentHitMarker;
  engine::Ref<engine::RectTransform> slidingBanner;
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<engine::GameObject> endPanel;
  std::vector<engine::Ref<WeaponSummaryRowView>> summaryRowsB;
  std::vector<engine::Ref<UnlockEntryWidget>> unlockRows;
  std::vector<engine::Ref<LeaderboardRow>> leaderboardRows;
  engine::Ref<PopupPulse> popupMessage;
  engine::Ref<CharacterPreviewPanel> characterPreview;
  engine::Ref<engine::Behaviour> menuInput;  // enabled while the pause menu or an end screen is open
  float announcementTime = 0.0f;
  float secondAnnouncementTime = 0.0f;
  float messageTime = 0.0f;
  int shownMessageType = -1;  // the typed message the message text holds, -1 for none
  float inputLockTime = 0.0f;  // unscaled seconds during which the pickup panel ignores input
  engine::Ref<engine::GameObject> pickupPanel;
  engine::Ref<ItemCardView> pickupCard;
  engine::Ref<engine::TMP_Text> pickupTitle;
  engine::Ref<engine::Image> abilityChargeBar;
  engine::Ref<engine::Image> bossBarImage;
  engine::Ref<engine::Image> comboTimerFill;
  engine::Ref<FillBarMarker> healthBar;
  engine::Ref<FillBarMarker> xpBar;
  engine::Ref<FillBarMarker> shieldBar;
  engine::Ref<engine::GameObject> pauseExtraObject;
  engine::Ref<engine::GameObject> bossBar;
  engine::Ref<engine::GameObject> shieldPanel;
  engine::Ref<engine::GameObject> keyHintsRoot;
  engine::Ref<engine::GameObject> weaponSwapHint;
  engine::Ref<engine::GameObject> weaponHintA;
  engine::Ref<engine::GameObject> weaponHintB;
  engine::Ref<engine::GameObject> weaponHintC;
  engine::Ref<engine::GameObject> variantAOnlyObject;
  engine::Ref<engine::GameObject> weaponSlotVisual;
  engine::Ref<engine::GameObject> weaponHintD;
  engine::Ref<engine::GameObject> abilityReadyMarker;
  engine::Ref<engine::GameObject> keyHintsAnchor;
  std::vector<engine::Ref<KeyLabel>> keyLabels;  // collected by Start
  engine::Ref<KeyLabel> extraKeyLabelA;
  engine::Ref<KeyLabel> extraKeyLabelB;
  engine::Ref<engine::InputActionReference> primaryActionA;
  engine::Ref<engine::InputActionReference> primaryActionB;
  engine::Ref<engine::TMP_Text> primaryKeyTextA;
  engine::Ref<engine::TMP_Text> primaryKeyTextB;
  engine::Ref<engine::GameObject> sceneCounterFrame;
  engine::Ref<engine::TMP_Text> sceneCounterText;
  engine::Ref<engine::Material> scrollMaterial;
  engine::Ref<engine::Material> timeMaterialSourceA;
  engine::Ref<engine::Material> timeMaterialSourceB;
  engine::Ref<engine::Material> timeMaterialSourceC;
  engine::Ref<engine::Material> timeMaterialB;  // created by Start
  engine::Ref<engine::Material> timeMaterialC;  // created by Start
  engine::Ref<engine::Image> scrollImageA;
  engine::Ref<engine::Image> healthTrail;
  engine::Ref<engine::Image> scrollImageB;
  engine::Ref<engine::Image> xpTrail;
  engine::Ref<engine::Image> bossTrail;
  engine::Ref<engine::Image> abilityScrollImage;
  engine::Ref<engine::Image> scrollImageC;
  engine::Ref<engine::Graphic> comboTimerGlow;
  engine::Ref<engine::Image> scrollImageD;
  engine::Ref<engine::Graphic> timeMaterialHolder;
  engine::Ref<engine::Image> scrollImageE;
  engine::Ref<engine::Transform> abilityPulse;
  engine::Ref<engine::Image> objectiveMarker;
  engine::Color objectiveMarkerColor = engine::Color::white();
  int markerAnimMode = 0;  // 0 loop, 1 ping-pong, other: the frame stays
  std::vector<engine::Ref<engine::Sprite>> markerFrames;
  float markerAnimDuration = 0.0f;
  float markerRadius = 0.0f;
  float fadeProgress = 1.0f;  // revive fade; 1 = finished
  engine::Ref<engine::Graphic> fadeImage;
  engine::Ref<engine::Selectable> continueButton;
  engine::Ref<engine::TMP_Text> continueText;
  engine::Ref<engine::TMP_Text> pauseLevelText;
  engine::Ref<engine::GameObject> pauseSecondPage;
  engine::Ref<TooltipPanel> tooltip;
  std::vector<std::vector<engine::Ref<engine::Transform>>> loadoutCells;  // rows of 5, 5, 1, 1, 2; built by Start
  engine::Ref<engine::Transform> loadoutGrid;
  engine::Ref<engine::Transform> runItemIconsA;
  engine::Ref<engine::Transform> runItemIconsB;
  engine::Ref<StatsPanel> statsPanel;
  engine::Ref<ItemCardView> cellItemCard;
  engine::Ref<TooltipPanel> tooltip2;
  engine::Ref<TooltipPanel> tooltip3;
  engine::Ref<TooltipPanel> tooltip4;
  std::array<engine::Ref<engine::GameObject>, 2> variantAObjects{};
  engine::Ref<engine::GameObject> variantBObject;
  std::vector<engine::Ref<CollectionCell>> constellationCells;  // created by Start
  engine::Ref<engine::Transform> constellationParent;
  engine::Ref<CollectionCell> constellationPrefab;
  engine::Ref<engine::GameObject> characterExtra;
  engine::Ref<engine::Image> characterPortrait;
  std::vector<engine::Ref<LoadoutItemEntry>> collectionButtons;
  engine::Ref<engine::Behaviour> collectionButtonsA;
  engine::Ref<engine::GameObject> pauseMainExtra;
  engine::Ref<engine::InputActionReference> interactAction;
  // The interact action's keyboard binding, by its index in the action (the scene's action asset
  // decides where it stands).
  int interactBindingIndex = 2;
  int bindingDisplayOptions = 0;  // engine::DisplayStringOptions bits
  std::string interactKeyString;
  engine::Ref<engine::TMP_Text> interactKeyLabel;
  engine::Ref<engine::GameObject> abilityReadyPrompt;
  engine::Ref<engine::GameObject> interact_prompt;  // shown at a world object that waits to be used
  engine::Ref<engine::GameObject> bossFightObject;
  engine::Ref<FillBarMarker> primaryCooldownBar;
  engine::Ref<FillBarMarker> secondaryCooldownBar;
  engine::Ref<engine::GameObject> weaponIndicatorA;
  engine::Ref<engine::GameObject> weaponIndicatorB;
  // The raised-hand markers of the two side hands (HandIndicator shows and hides them).
  engine::Ref<engine::GameObject> hand_marker_a;
  engine::Ref<engine::GameObject> hand_marker_b;
  engine::Ref<engine::InputActionReference> modeAction;
  engine::Ref<FillBarMarker> abilityCooldownBar;
  engine::Ref<engine::Image> abilityIcon;
  engine::Ref<engine::Image> abilityIconB;
  engine::Ref<engine::TMP_Text> abilityChargesText;
  engine::Ref<engine::TMP_Text> abilityNameText;
  engine::Ref<engine::GameObject> abilityPanel;
  engine::Ref<engine::TMP_Text> modeKeyLabel;
  engine::Ref<StateLamp> weaponStateLamp;
  engine::Color modeKeyReadyColor = engine::Color::white();
  engine::Ref<engine::GameObject> messageBox;
  engine::Ref<engine::TMP_Text> messageText;
  float bossValue = 0.0f;
  float bossMax = 0.0f;
  std::array<bool, 3> hitMarkerKinds{};
  float holdTime = 0.0f;  // unscaled seconds since the end panel was shown or hidden
  float hitMarkerTime = 0.0f;
  float healthTrailT = 0.0f;
  float healthTrailStart = 0.0f;
  float xpTrailT = 0.0f;
  float xpTrailStart = 0.0f;
  float bossTrailT = 0.0f;
  float bossTrailStart = 0.0f;
  float healFlashT = 0.0f;
  float popupCloseTime = 0.0f;
  float musicCheckTimer = 0.0f;
  float crosshairFade = 0.0f;
  engine::Color scratchColor = engine::Color::clear();
  engine::Ref<engine::EventSystem> eventSystem;  // set by Start
  engine::Ref<engine::GameObject> rememberedSelection;
  engine::Ref<engine::Object> backBlocker;  // while set, the back input skips the pause options page
  engine::AnimationCurve bossBarCurve;
  engine::Ref<BossBarQueue> bossBarQueue;
  engine::Ref<OptionsMenu> optionsMenu;
  std::array<bool, 4> assistOptionUsed{};
  float assistValueMaxA = 0.0f;
  float assistValueMaxB = 0.0f;
  engine::Color countdownColor = engine::Color::white();
  engine::Ref<engine::AudioSource> musicSource;  // set by Start
  engine::Ref<UiTweenPlayer> crosshairAnimator;
  engine::Ref<AnimObjectPlayer> shopPrompt;
  engine::Ref<AnimObjectPlayer> shopPromptPulse;
  engine::Ref<engine::InputActionReference> abilityAction;
  engine::Ref<engine::TMP_Text> abilityKeyTextA;
  engine::Ref<engine::TMP_Text> abilityKeyTextB;
  engine::Ref<MinimapController> minimap;
  std::array<engine::Ref<engine::GameObject>, 3> extraInfoObjects{};
  engine::Ref<engine::GameObject> secondaryInfo;  // shown by HUD information modes 0 and 2
  engine::Ref<ObjectiveWidget> secondaryObjective;
  engine::Ref<ObjectiveWidget> primaryObjective;
  engine::Ref<engine::Image> levelProgressBar;
  // The charge of the stage goal being worked on; its parent is the bar's frame.
  engine::Ref<engine::Image> objective_progress_image;
  engine::Ref<engine::Graphic> crosshair;
  engine::Ref<HudGaugeBar> gaugeBar;
  // The clock as last shown (hours, minutes, whole seconds): its seconds run on every frame, the
  // text only once a second.
  std::array<int, 3> lastClockShown{-1, -1, -1};
  int lastLevel = -1;
  int lastLives = -1;
  int lastGold = -1;
  // The health readout's last figures: regeneration calls SetHealth far more often than they change.
  int lastHealthShown = -1;
  int lastHealthMax = -1;
  int lastCombo = -1;
  float lastComboTimer = -1.0f;

  // --- Run integrity and the end screen's leaderboard answer ---
  // Set by the developer tools when a switch that bends the run is used (god mode, set gold, add
  // level, clock factor); such a run submits no leaderboard score.
  bool debugSwitchesUsed = false;
  // Raised by each leaderboard request; an answer of an older request is dropped.
  int leaderboardRequest = 0;

  // --- Declared for the player: its damage-per-second read-out, and the hurt animation that no
  //     HUD screen gives a body yet ---
  engine::Ref<engine::TMP_Text> damagePerSecondText;
  int hurt_animations = 0;  // hurt animations played this run
  void PlayHurtAnimation() { ++hurt_animations; }

  // --- Key rebinding guard ---
  // Set while a key rebinding runs, and for half a second after it: the pause menu's back key
  // then leaves the menu where it is.
  bool rebinding_active = false;
  // --- The run's start after the intro ---
  engine::Ref<engine::GameObject> intro_object;  // shown over the intro, hidden when the run begins

  // ===== Start-up, the per-frame update and the small operations =====
  // A HUD listens to the HudNotices for as long as it lives (game_hud_widgets.cpp).
  static constexpr std::size_t kPickupTitleRoom = 128;
  GameHud();
  ~GameHud() override;
  GameHud(const GameHud&) = delete;
  GameHud& operator=(const GameHud&) = delete;
  void Start() override;
  void Update() override;
  // Selects the object through the HUD's event system and remembers it; with either missing the
  // current selection is cleared.
  void SelectUIObject(engine::Ref<engine::GameObject> target);
  // The score factor of the assist options used during the run.
  float GetAssistPenaltyFactor() const;
  void StartBossBarFill() { bossBarFilling = true; }

  // ===== Read-outs, notices, flashes and the HUD group (game_hud_readouts.cpp) =====
  void SetHealth(float health);
  void SetExperienceBar(float fill);
  void SetShieldText(float shield, float max);
  void SetCountdown(float seconds);
  void ShowBossBar(float value, float max, std::string_view name_key);
  void SetBossBarFill(float fill);
  void HideBossBar();
  void FlashHitMarker(bool first, bool second, bool third);
  // A weapon shot: the crosshair flashes and fades, unless the pulse option is off.
  void PulseCrosshair();
  void PlayHealFlash();
  // The player's screen effects back to rest.
  static void ClearScreenEffects();
  void ShowAnnouncement(std::string_view key, float seconds);
  void ShowSecondAnnouncement(std::string_view key, float seconds);
  void ShowTypedMessage(int type, float seconds);
  void ShowPopupMessage(std::string_view key);
  void StartPopupCloseCountdown();
  void SetObjectiveText(bool visible, std::string_view key);
  void SetSecondaryObjectiveText(bool visible, std::string_view key);
  void SetObjectiveCount(int current, int total);
  void SetSecondaryObjectiveCount(int current, int total);
  void SetProgressCount(int current, int total);
  // The objective bar's frame shown with the fill at the charge (clamped to 0..1), or hidden.
  void SetObjectiveProgress(float charge);
  void HideObjectiveProgress();
  void ShowSceneCounter(int value);
  void ShowWorldNotice(std::string_view text);
  void SetAbilityCooldown(float fill, bool blocked);
  void ShowSpecialAbility();
  void SetWeaponSwapHint(bool visible);
  void RefreshWeaponSlotIcons();
  void ShowShopPrompt();
  void HideShopPrompt();
  // The group root and the four widgets' objects hidden / shown.
  void HideHudGroup() override;
  void ShowHudGroup() override;
  // The player's crosshair behaviour and the four widgets disabled / enabled.
  void DisableHudGroup();
  void EnableHudGroup() override;
  void SetAbilityChargeFill(float fill);
  void SetPrimaryCooldown(float fill);
  void SetSecondaryCooldown(float fill);
  void ShowAbilityReady();
  void HideAbilityReady();
  void SetAbilityPanelVisible(bool visible);
  void SetExtraInfoVisible(bool visible);
  void HideWorldNotice();
  void ShowLevelNotice();
  void HideLevelNotice();
  void ShowArenaNotice();
  void ShowSceneCounterFrame();
  void HideMessageBox();

  // ===== The widgets the folders below the HUD feed (game_hud_widgets.cpp) =====
  void SetSlotIndicatorActive(int group, bool active) override;
  void SetInteractPromptShown(bool shown) override;
  void SetGauge(const GaugeKey& key, int icon_id, int mode, float value, float max_value) override;
  void ShowIconGauge(const GaugeKey& key, int icon_id) override;
  void SetGaugeTimed(const GaugeKey& key, float value, int icon_id, int mode) override;
  void SetGaugeFill(const GaugeKey& key, float value, int icon_id) override;
  void HideGauge(const GaugeKey& key) override;
  bool HasMinimap() const override;
  float MinimapViewRadiusSq() const override;
  MinimapTarget AddMinimapTarget(int icon_kind, engine::Ref<engine::Transform> target) override;
  void RemoveMinimapTarget(const MinimapTarget& record) override;
  void RetargetMinimapTarget(const MinimapTarget& record, engine::Ref<engine::Transform> target) override;

  // ===== Tooltips, the pickup panel, the loadout cell card and key labels (game_hud_tooltips.cpp) =====
  void ShowTooltipKey(std::string_view key, const Localization::Args& args = {});
  void ShowTooltipText(std::string_view title_key, std::string_view body_key, const Localization::Args& body_args = {});
  void ShowTooltipWithOffset(std::string_view key, engine::Vector2 offset);
  void ShowTooltipAtTransform(std::string_view key, engine::Ref<engine::Transform> target, engine::Vector2 offset);
  void ShowUpgradeTooltip(int item_key);
  void HideTooltip();
  void HideTooltip2();
  void HideTooltip3();
  void HideTooltip4();
  void ShowCellItemCard(engine::Ref<LoadoutSlotView> cell);
  void ShowPickupPanel(const RunItemData& item, int mode);
  void ClosePickupPanel();
  void AcceptPickup();
  void RefreshInteractKeyLabel();
  void RefreshKeyLabels();
  void RefreshAbilityKeyLabels();
  void RefreshModeKeyLabel();
  void ApplyLayoutSetting();
  // Where tooltips sit: the pointer, or the selected object under a gamepad scheme; the offset
  // goes to the pointer position only.
  engine::Vector2 TooltipAnchor(engine::Vector2 pointer_offset) const;
  // The display string of a binding of an action of the player's input, with the display options.
  std::string BindingText(const engine::Ref<engine::InputActionReference>& action, int binding) const;

  // ===== The pause menu (game_hud_pause.cpp) =====
  // Opens the pause menu on its main page and saves the profile; the caller pauses the game.
  void OpenPauseMenu() override;
  void ClosePauseMenu();
  void ShowPauseSubPage();
  void ShowVariantPauseOptions();
  void ShowPauseSecondPage();
  void ShowPauseHelpPage();
  void ShowCharacterPreview();
  void BackToPauseMainPage();
  void SetPauseExtraVisible(bool visible);
  void RefreshContinueButton();
  void EndRunFromPause();
  // The pause page's loadout grid and the cells of the active constellations.
  void RefreshPauseLoadout();
  void BuildConstellationCells();

  // ===== The end of a run (game_hud_end_of_run.cpp) =====
  void ShowEndPanel();
  void HideEndPanel();
  void ShowEndScreen();
  void ShowRunSummary();
  int ComputeRunScore() const;
  // The cutscene a won boss stage plays on its way back to the menu.
  static constexpr const char* kBossCutsceneScene = "boss_cutscene";
  void QuitRunToMenu(bool force);
  void QuitRunToAltMenu();
  void RestartRun();
  void FillWeaponSummary();
  void FillLeaderboard(const std::vector<LeaderboardEntry>& entries, bool ok);
  void SendRunAnalytics();
  // The end-of-run score of variant A from its inputs, in the 32-bit arithmetic the score uses.
  static int32_t ScoreFromRun(int32_t best_combo, int32_t level, int32_t kills, float damage_taken,
                              float mode_progress, int32_t run_seconds, bool completed);
  // Whether a score may go to the leaderboard; scores of 10000000 and more need a run that could
  // have made them.
  static bool IsPlausibleScore(int32_t score, double run_time, int32_t level, int32_t kills);
  // A score notable enough to raise the rarity pity counter.
  static bool IsNotableScore(int32_t score, int32_t best_of_mode);
  // The unlock list of the end screen: each id once, at most one per row.
  static std::vector<UnlockId> UniqueUnlockRows(const std::vector<UnlockId>& ids, std::size_t rows);

  // --- What the run screens' cards, cells and tooltips read ---
  engine::Ref<engine::GameObject> loadout_page;  // the pause menu's loadout page
  engine::Ref<engine::Material> card_material;   // the item cards' frames
  engine::Ref<engine::Material> card_material_rarity5;  // a compact card of rarity 5 in variant B

  static const engine::FieldTable<GameHud> fields;
  static const engine::MessageTable<GameHud> messages;

 private:
  // Whether this is the HUD of the player in GameState.player, the one HUD the notices reach.
  bool IsPlayersHud() const;
  // Listens to a notice with one of the HUD's own operations, while it is the player's HUD.
  template <class... A>
  void ListenTo(engine::Event<A...>& notice, std::type_identity_t<void (GameHud::*)(A...)> operation);
  std::vector<std::function<void()>> notice_unsubscribers_;
  std::string pickupTitle_;  // the pickup panel's title is built here, its room taken with the HUD

  void SetGroupEnabled(bool on);
  void SetGroupShown(bool on);
  // The steps of Update, in their order.
  void TickAnnouncements(float dt);
  void CountAssistOptions();
  void ScrollTextures(float dt);
  void AnimateAbilityCharge(const Player* p, float dt);
  void AnimateObjectiveMarker(const Player* p, float dt);
  // The revive fade, the boss bar's fill and the trailing fills.
  void TickFillsAndFade(float dt);
  void TickTimeMaterials(float unscaled_time);
  void TickHealFlash(const Player* p, float dt);
  void TickPopupAndInputLock(float u);
  void RestoreGamepadSelection();
  void ShimmerEndScreenTitle(float unscaled_time);
  void UpdateReadouts();
  // The screen tint of damage or of the hit invulnerability.
  void TintScreen(const Player* p);
  void FlashHitMarker(float dt);
  void SlideBanner(float u);
  void UpdateMusic(float dt);
  void FadeCrosshairPulse(float dt);
  // Quit and restart share their guard and the leaving of the run.
  bool BeginLeavingRun(bool force);
  void QuitTo(const char* scene_name, bool force);
  void RaisePityCounterFor(int score) const;
  // The music sound's first clip becomes the clip of the disc at the index.
  static void SetMusicClip(int disc_index);
};

}  // namespace game
