#pragma once
// The level-up choice screen: three or four boxes, each a new weapon or an upgrade of a carried
// weapon, rolled by rarity, by how long a weapon has waited and by how often an upgrade was
// offered; with per-run banishes and locks, re-rolls and a box-by-box reveal. The player opens it
// (panel shown, game paused); taking a box closes it and resumes the game.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class Player;
class WeaponBase;
class TooltipPanel;
class PopToggleGroup;

// One offer of a box; a zero-filled choice reads as a new-weapon choice of weapon 0.
struct LevelUpChoice {
  int kind = 0;        // 0 new weapon, 1 upgrade of a carried weapon
  int weapon_id = 0;   // 0..78
  int item_index = 0;  // kind 0: the weapon id again; kind 1: the upgrade id (0..45)
  float weight = 0.0f;
  bool operator==(const LevelUpChoice&) const = default;
};

// Candidates of one generation, with the cumulative share of each entry's weight.
struct LevelUpCandidates {
  std::vector<LevelUpChoice> entries;
  std::vector<float> shares;  // ascending; the last is 1 when every weight is positive
  int size() const { return static_cast<int>(entries.size()); }
  bool empty() const { return entries.empty(); }
  // Takes entry i out (the rest keep their order); `reshare` recomputes the shares of the rest.
  LevelUpChoice Take(int i, bool reshare);
};

class LevelUpScreen : public engine::Behaviour {
 public:
  static constexpr int kWeaponIds = 79;
  static constexpr int kUpgradeIds = 46;
  // Room the upgrade candidate list takes at once: a hand of weapons with all their options.
  static constexpr int kUpgradeCandidateRoom = 512;
  static constexpr int kBoxTextRoom = 512;
  static constexpr int kBoxes = 4;
  static constexpr float kEarlyClickGuard = 0.5f;  // seconds after a generation in which clicks are refused
  static constexpr float kCloseInvulnerability = 0.5f;
  static constexpr int kExcludedWeapon = 25;  // never offered as a new weapon
  // The upper bound of the weighted draw (a float just below 1).
  static constexpr float kDrawLimit = 0.99999f;
  static constexpr float kChanceDrawLimit = 0.9999f;

  // The fixed texts of the box composition (markup and localised parts).
  static constexpr std::string_view kHeadingOpen = "<b><color=#";
  static constexpr std::string_view kFirstWeaponOpen = "<b><color=#";
  static constexpr std::string_view kColorClose = ">";
  static constexpr std::string_view kWeaponSuffixKey = "level_up_new_weapon";
  static constexpr std::string_view kClass4WeaponSuffixKey = "level_up_new_weapon_class4";
  static constexpr std::string_view kFirstWeaponSuffixKey = "level_up_first_weapon";
  static constexpr std::string_view kNameClose = "</color></b>\n";
  static constexpr std::string_view kUpgradeSeparator = "</color></b>\n";
  static constexpr std::string_view kDescriptionOpen = "<size=80%>";
  static constexpr std::string_view kDescriptionClose = "</size>";
  static constexpr std::string_view kResetText = "";
  static constexpr std::string_view kLoopPrefix = "<b><color=#";
  static constexpr std::string_view kLoopFirstWeaponPrefix = "<b><color=#";
  static constexpr std::string_view kSeriesSeparator = "\n";
  static constexpr const char* kBanishesFormatKey = "level_up_banishes_left";
  static constexpr const char* kLocksFormatKey = "level_up_locks_left";
  static constexpr const char* kRerollsFormatKey = "level_up_rerolls_left";
  static constexpr const char* kEarlyClickSound = "ui_refused";

  // --- Offer bookkeeping of the run ---
  std::array<int, kWeaponIds> weapon_offer_age{};  // generations since each weapon was offered
  std::vector<int> upgrade_offer_count = std::vector<int>(kWeaponIds * kUpgradeIds, 0);  // [weapon x 46 + upgrade]
  int series_picks_left = 0;
  int series_size = 0;
  float open_time = 0.0f;  // unscaled seconds since the choices were generated
  std::vector<LevelUpChoice> choices;  // one per visible box
  engine::Ref<WeaponBase> series_weapon;

  // --- Scene settings and references ---
  bool first_choice_is_weapon = true;
  bool second_choice_is_upgrade = true;
  float luck = 0.05f;  // chance that admits group-0 weapons; 0.99 or more: box 0 is a uniform group-0 pick
  engine::Ref<Player> player;
  engine::Ref<engine::GameObject> three_choice_frame;
  engine::Ref<engine::GameObject> four_choice_frame;
  std::vector<engine::Ref<engine::TMP_Text>> choice_texts;
  std::vector<engine::Ref<engine::Button>> choice_buttons;  // box i calls OnChoiceClicked(i)
  std::vector<engine::Ref<engine::Graphic>> choice_frames;
  std::vector<engine::Color> rarity_colors;  // by rarity 0..5; 4 also marks the first main weapon
  std::vector<engine::Color> class_colors;   // [0] groups 0/1, [1] group 4, [2] groups 2/3, [3] first main weapon
  engine::Color banish_tint{0.4f, 0.4f, 0.4f, 1.0f};
  engine::Color lock_tint{1.0f, 0.85f, 0.2f, 1.0f};
  std::array<float, 6> rarity_age_bonus{};  // weight added per generation a weapon waited, by rarity

  // --- Banish, lock and re-roll ---
  bool lock_mode = false;
  bool banish_mode = false;
  std::vector<LevelUpChoice> banished;
  std::vector<bool> locked;  // empty until the run's first generation, then one per box
  std::vector<LevelUpChoice> locked_choices;
  int banishes_left = 0;
  int locks_left = 0;
  int rerolls_left = 0;
  int banishes_per_screen = 0;
  int locks_held_limit = 0;
  int banishes_this_screen = 0;
  int locks_held = 0;
  engine::Ref<engine::GameObject> normal_state_object;
  engine::Ref<engine::GameObject> mode_cancel_object;
  engine::Ref<engine::GameObject> banish_button;
  engine::Ref<engine::GameObject> lock_button;
  engine::Ref<engine::GameObject> reroll_button;
  engine::Ref<engine::GameObject> banish_unavailable_mark;
  engine::Ref<engine::GameObject> lock_unavailable_mark;
  engine::Ref<engine::GameObject> reroll_unavailable_mark;
  engine::Ref<engine::TMP_Text> banishes_left_text;
  engine::Ref<engine::TMP_Text> locks_left_text;
  engine::Ref<engine::TMP_Text> rerolls_left_text;
  engine::Ref<TooltipPanel> tooltip;

  // --- Reveal ---
  std::vector<engine::Ref<PopToggleGroup>> choice_pops;
  bool revealing = false;
  float reveal_timer = 0.0f;
  float reveal_interval = 0.1f;
  int revealed_count = 0;

  // Wires the box and action buttons.
  // Takes the room of the kept lists: the screen may first wake at the run's first level-up, mid-run.
  LevelUpScreen();
  void Awake() override;
  // The open timer and the reveal (unscaled time, also while the panel is hidden).
  void Update() override;

  // --- Generation (level_up_screen.cpp) ---
  // Rolls the boxes. The first flag is not read; with auto_pick a random box is taken at the end.
  void GenerateChoices(bool fresh, bool auto_pick);
  // The choice with the weight of the weight rule.
  LevelUpChoice FillCandidate(int kind, int weapon_id, int item_index) const;
  static int GetWeaponRarity(int weapon_id);
  static int GetUpgradeRarity(int upgrade_id);
  // Cumulative shares of the entries' weights.
  static void NormaliseWeights(LevelUpCandidates& candidates);
  // The first entry whose share is above a draw in [0, 0.99999]; a uniform index when none is (or
  // when count differs from the list's length).
  static int PickWeighted(const LevelUpCandidates& candidates, int count);
  void RecordOffer(int kind, int weapon_id, int item_index);
  float GetPenalisedUpgradeWeight(float weight, int kind, int weapon_id, int upgrade_id) const;
  // With duplicates allowed: a weapon may come again while it heads every group of its class list
  // that holds weapons.
  bool FitsDuplicateRule(int weapon_id) const;
  // The class list holds none of 2, 3 and 4.
  static bool HasOnlyBaseClasses(int weapon_id);
  bool IsBanishedWeapon(int weapon_id) const;
  bool IsBanishedUpgrade(int weapon_id, int upgrade_id) const;
  // A held lock keeps this choice.
  bool IsLockedChoice(int kind, int weapon_id, int item_index) const;
  // The rules still admit the choice: a weapon the player may take now, an upgrade of a carried
  // weapon below its maximum; neither banished.
  bool IsStillOffered(const LevelUpChoice& choice) const;
  void SetChoiceRarityColor(int rarity, int box);
  void SetChoiceColor(engine::Color color, int box);
  // The three counters, then ExitMode.
  void RefreshCounters();
  // Sets the action buttons by the counters and leaves banish and lock mode.
  void ExitMode();
  void PrepareChoiceReveal(int box);

  // --- Picking, banishing, locking, re-rolling and the series (level_up_screen_choices.cpp) ---
  void OnChoiceClicked(int box);
  void EnterBanishMode();
  void EnterLockMode();
  void Reroll();
  void ShowTooltip(std::string text);
  void HideTooltip();
  void PlayChoicePop(int box);
  void ApplyUpgradeChoice(const LevelUpChoice& choice);
  // Whether a shown box can still be taken.
  bool AnyBoxLeft() const;
  void ShowUpgradeSeries(engine::Ref<WeaponBase> weapon, int count);
  // The run set-up of the counters (once per run), then the buttons and counters of a new screen.
  void PrepareRunCounters();
  void ClearUpgradeSeries();
  bool AnyChoiceInteractable(int count) const;

  static const engine::FieldTable<LevelUpScreen> fields;
  static const engine::MessageTable<LevelUpScreen> messages;

 private:
  Player* LivePlayer() const;
  engine::Ref<engine::GameObject> Panel() const;
  // Sets up the per-run counters when `locked` is still empty.
  void SetUpRun();
  void ReleaseLock(int box);
  // The boxes to show, at most `boxes`, so that every box without a lock gets one of the fresh
  // candidates; locks on boxes left out are released.
  int FitLockedBoxes(int boxes, int candidates);
  void WriteBoxText(int box, std::string_view text);
  // Appends the opening text, the weapon's class colour, the colour close and the name.
  void AppendWeaponHeading(std::string& out, std::string_view open, int weapon_id, engine::Ref<engine::TMP_Text> text) const;

  // GenerateChoices' candidate lists, kept for their storage from one level-up to the next.
  LevelUpCandidates weapon_candidates_;
  LevelUpCandidates upgrade_candidates_;
  std::vector<int> group0_positions_;
  std::string box_text_;  // each box's text is built here, kept for its storage
};

}  // namespace game
