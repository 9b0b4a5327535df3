#pragma once
// One-time tutorial messages of a run and the pause menu's help page that lists them. Gameplay asks
// for a tutorial by key; the first row of that key not shown yet opens in the tutorial panel, or
// waits in a queue while another tutorial or the pause menu is open. Key-0 rows open by themselves
// at their run time. An open tutorial closes after 15 seconds or when the next one is requested.
// Tutorials play only in game mode 2.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/ids.h"

namespace game {

// One tutorial row.
struct TutorialDetails {
  bool shown = false;  // opened or queued once; it never opens again in this scene
  std::string text_key;
  bool variant_b_only = false;  // left off the help page in variant A
  std::vector<std::string> keyboard_replace;  // texts for the text's input placeholders, in order
  int trigger_seconds = 0;  // key-0 rows: the run time at which the row opens
  int key = 0;              // the request key; 0 = timed
  engine::Ref<engine::GameObject> highlight_object;  // raised above the panel while the row shows
  static const engine::FieldTable<TutorialDetails> fields;
};

// One line of the help page.
struct TextInstances {
  engine::Ref<engine::TMP_Text> tmp;
  int row = 0;
  static const engine::FieldTable<TextInstances> fields;
};

class TutorialPopup : public engine::Behaviour, public DeviceGlyphWidget {
 public:
  // The localisation's stand-in for a key in a tutorial text, replaced by keyboard_replace.
  static constexpr std::string_view kInputPlaceholder = "[input]";
  // The sorting order that draws a row's highlight above the panel.
  static constexpr int kHighlightSortingOrder = 6;
  static constexpr float kUnseenLineAlpha = 0.5f;

  bool isOpen = false;
  std::vector<int> queue;  // rows waiting, -1 = an empty place; one place per row
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::TMP_Text> bodyText;
  std::vector<TextInstances> helpTexts;
  std::vector<TutorialDetails> tutorials;
  engine::Ref<engine::GameObject> highlight;
  int currentRow = 0;
  bool weaponTipDone = false;
  bool lastGroupTipDone = false;
  engine::Ref<engine::GameObject> abilityHint;  // shown once the ability tutorial is answered
  engine::Ref<engine::GameObject> helpPanel;    // the help page that the Tab key closes
  engine::Ref<engine::Transform> helpListParent;
  engine::Ref<engine::GameObject> helpLinePrefab;
  float autoCloseDelay = 15.0f;
  float autoCloseTimer = 15.0f;

  // Publishes the popup; a run with tutorials has begun, so the profile's first run is no longer
  // pending (the menu's first-run lock ends with it).
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Opens or queues the first row of the key not shown yet (with all: every such row). Nothing
  // happens while a blocking panel of the HUD is up.
  void OpenPanel(int key, bool all);
  void ShowRow(int row);
  void CloseAndShowNext();
  // False when the queue is full.
  bool Enqueue(int row);
  bool ShowNextQueued();
  int PopQueued();
  bool HasQueued() const;
  bool AllShown() const;
  // The row's text in the current language with its input placeholders replaced, written to target.
  std::string BuildText(engine::Ref<engine::TMP_Text> target, int row);
  static std::string ReplaceFirst(const std::string& text, std::string_view search, std::string_view replacement);
  // The help lines and the open row, rebuilt for a new device.
  void RefreshTexts(const std::string& device_name);
  void ApplyDevice(const std::string& device_name) override { RefreshTexts(device_name); }
  void RefreshHelpTexts();

  // A tutorial shows whose row is not the ability one (the pause key then moves on to the next).
  bool ShowsSkippableRow() const;
  bool HelpPanelActive() const;
  void HideHelpPanel();
  // The game's requests by key: only in game mode 2, with every unshown row of the key.
  static void Request(TutorialKey key);

  static const engine::FieldTable<TutorialPopup> fields;
  static const engine::MessageTable<TutorialPopup> messages;

 private:
  bool Blocked() const;
  // Shows the row, or queues it behind an open tutorial or the pause menu; a row the full queue
  // cannot take stays unshown, so that a later request can still show it.
  void OpenRow(int row);
  void BuildHelpPage();
  void HandleHelpKey();
  void OpenDueRows();
  void OfferWeaponTips();
  void HandleAbilityRow();
  void SetHelpLineAlpha(int row, float alpha);
  void CloseAndShowNextMessage() { CloseAndShowNext(); }
};

}  // namespace game
