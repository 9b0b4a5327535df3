/*
 * Opens tutorial rows while the game is in tutorial mode, and builds a help page from the same
 * rows. Requests by key, elapsed run time and held weapons all lead to OpenRow, which shows a row
 * at once or puts its index into a queue; CloseAndShowNext takes the next row from there. A row's
 * shown flag is set when it is queued as well as when it is displayed, which keeps it from being
 * offered twice. Awake has to run before any request, since it publishes the popup and sizes the
 * queue.
 */
#include "src/hud/tutorial_popup.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<TutorialDetails> TutorialDetails::fields{
    {"shown", &TutorialDetails::shown},
    {"text_key", &TutorialDetails::text_key},
    {"variant_b_only", &TutorialDetails::variant_b_only},
    {"keyboard_replace", &TutorialDetails::keyboard_replace},
    {"trigger_seconds", &TutorialDetails::trigger_seconds},
    {"key", &TutorialDetails::key},
    {"highlight_object", &TutorialDetails::highlight_object},
};
const engine::FieldTable<TextInstances> TextInstances::fields{{"tmp", &TextInstances::tmp}, {"row", &TextInstances::row}};
const engine::FieldTable<TutorialPopup> TutorialPopup::fields{
    {"panel", &TutorialPopup::panel},
    {"bodyText", &TutorialPopup::bodyText},
    {"tutorials", &TutorialPopup::tutorials},
    {"abilityHint", &TutorialPopup::abilityHint},
    {"helpPanel", &TutorialPopup::helpPanel},
    {"helpListParent", &TutorialPopup::helpListParent},
    {"helpLinePrefab", &TutorialPopup::helpLinePrefab},
    {"autoCloseDelay", &TutorialPopup::autoCloseDelay},
};
const engine::MessageTable<TutorialPopup> TutorialPopup::messages{
    {"CloseAndShowNext", &TutorialPopup::CloseAndShowNextMessage}};
ENGINE_COMPONENT(TutorialPopup);

namespace {

// Rows store their key as a plain int, so the enum values are converted once here for the
// comparisons below.
constexpr int kTimedKey = static_cast<int>(TutorialKey::Timed);
constexpr int kAbilityKey = static_cast<int>(TutorialKey::AbilityReady);
constexpr int kWeaponKey = static_cast<int>(TutorialKey::WeaponGroups);
constexpr int kLastGroupKey = static_cast<int>(TutorialKey::LastWeaponGroup);
constexpr int kWeaponGroupA = 2;
constexpr int kWeaponGroupB = 3;
constexpr int kLastWeaponGroup = 4;

bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

bool InTutorialMode() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr && manager->IsModeTwo();
}

GameHud* Hud() {
  Player* player = GameState::player.get();
  return player != nullptr ? player->hud.get() : nullptr;
}

// True only if the group has a row with a weapon set in its first place; an empty row and an unset
// first entry both count as not held. The group must be a valid index into the player's weapons.
bool HoldsFirstPlace(const Player& player, int group) {
  const auto& row = player.weapons[static_cast<std::size_t>(group)];
  return !row.empty() && row.front();
}

}  // namespace

// Finds the popup through GameState, so callers need no reference to it. Without a popup or
// outside tutorial mode the request is dropped, not kept for later.
void TutorialPopup::Request(TutorialKey key) {
  TutorialPopup* popup = GameState::tutorial_popup.get();
  if (popup != nullptr && InTutorialMode()) popup->OpenPanel(static_cast<int>(key), true);
}

// --- Start-up ---

void TutorialPopup::Awake() {
  GameState::tutorial_popup = engine::Ref<TutorialPopup>(this);
  GameState::show_tutorials = false;
  autoCloseTimer = autoCloseDelay;
  // One slot for each tutorial row, with -1 marking a free slot. As a queued row is marked shown
  // and not offered again, there is room for every row to wait at once.
  queue.assign(tutorials.size(), -1);
  helpTexts.clear();
}

void TutorialPopup::Start() {
  if (DeviceGlyphRegistry* registry = GameState::glyph_registry.get()) registry->Add(engine::Ref<engine::Behaviour>(this));
  BuildHelpPage();
}

void TutorialPopup::OnDestroy() {
  if (DeviceGlyphRegistry* registry = GameState::glyph_registry.get())
    registry->Remove(engine::Ref<engine::Behaviour>(this));
}

void TutorialPopup::BuildHelpPage() {
  if (!helpLinePrefab) return;
  const bool variant_b = GameState::IsVariantB();
  const bool dim = InTutorialMode();
  for (int i = 0; i < static_cast<int>(tutorials.size()); ++i) {
    // Skipped rows get no line, so positions in helpTexts and row numbers can differ. If row 1 is
    // skipped, the second line belongs to row 2, which is why each entry stores its row.
    if (tutorials[static_cast<std::size_t>(i)].variant_b_only && !variant_b) continue;
    engine::Ref<engine::GameObject> line = engine::Object::Instantiate(helpLinePrefab, helpListParent);
    // The page is built under the hidden pause panel: the line's text is found while inactive.
    engine::Ref<engine::TMP_Text> text =
        line ? line->GetComponentInChildren<engine::TMP_Text>(true) : engine::Ref<engine::TMP_Text>{};
    // Added before the dimming below, because SetHelpLineAlpha finds the line by searching
    // helpTexts. The text may be null here; the methods that read the list check for that.
    helpTexts.push_back({text, i});
    BuildText(text, i);
    if (dim) SetHelpLineAlpha(i, kUnseenLineAlpha);
  }
}

// --- Requests, the queue and the panel ---

bool TutorialPopup::Blocked() const {
  // Without a player or a HUD nothing counts as blocking.
  const GameHud* hud = Hud();
  return hud != nullptr && (Active(hud->blockingPanelA) || Active(hud->blockingPanelB));
}

void TutorialPopup::OpenRow(int row) {
  const GameHud* hud = Hud();
  // A row waits while the pause panel is up or another row is open. If the queue has no free slot,
  // the row stays unshown and a later call can offer it again.
  if ((hud != nullptr && Active(hud->pausePanel)) || isOpen) {
    if (!Enqueue(row)) return;
  } else {
    ShowRow(row);
  }
  tutorials[static_cast<std::size_t>(row)].shown = true;
}

void TutorialPopup::OpenPanel(int key, bool all) {
  // A blocked request marks nothing as shown, so the same key can still open its rows when it is
  // requested again.
  if (Blocked()) return;
  for (int i = 0; i < static_cast<int>(tutorials.size()); ++i) {
    const TutorialDetails& t = tutorials[static_cast<std::size_t>(i)];
    if (t.shown || t.key != key) continue;
    // With three unshown rows of one key and the panel free, the first is displayed and makes
    // isOpen true, so the other two go into the queue. Without all, only the first is taken.
    OpenRow(i);
    if (!all) return;
  }
}

bool TutorialPopup::Enqueue(int row) {
  const auto empty = std::find(queue.begin(), queue.end(), -1);
  if (empty == queue.end()) return false;
  *empty = row;
  return true;
}

int TutorialPopup::PopQueued() {
  // Takes the occupied slot nearest the front and frees it; -1 means that nothing waits.
  const auto first = std::find_if(queue.begin(), queue.end(), [](int r) { return r != -1; });
  if (first == queue.end()) return -1;
  const int row = *first;
  *first = -1;
  return row;
}

bool TutorialPopup::HasQueued() const {
  return std::any_of(queue.begin(), queue.end(), [](int r) { return r != -1; });
}

bool TutorialPopup::ShowNextQueued() {
  const int row = PopQueued();
  if (row < 0) return false;
  ShowRow(row);
  return true;
}

bool TutorialPopup::AllShown() const {
  // Queued rows already carry the shown flag, so the queue has to be checked as well. The last row
  // may still be on the screen when this turns true.
  return !HasQueued() && std::all_of(tutorials.begin(), tutorials.end(), [](const TutorialDetails& t) { return t.shown; });
}

void TutorialPopup::ShowRow(int row) {
  // An index outside the list is ignored before any state changes, so the panel and currentRow
  // stay as they were.
  if (row < 0 || row >= static_cast<int>(tutorials.size())) return;
  TutorialDetails& t = tutorials[static_cast<std::size_t>(row)];
  isOpen = true;
  if (panel) panel->SetActive(true);
  currentRow = row;
  t.shown = true;
  BuildText(bodyText, row);
  if (t.highlight_object) {
    // Drawn above the panel by a canvas of its own, and kept clickable by its own raycaster.
    highlight = t.highlight_object;
    engine::Ref<engine::Canvas> canvas = highlight->GetComponent<engine::Canvas>();
    if (!canvas) canvas = highlight->AddComponent<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sorting_order(kHighlightSortingOrder);
    if (!highlight->GetComponent<engine::GraphicRaycaster>()) highlight->AddComponent<engine::GraphicRaycaster>();
  }
  // Brings the help line of a row seen for the first time up from the dimmed alpha that
  // BuildHelpPage gave it. Rows without a line are passed over.
  SetHelpLineAlpha(row, 1.0f);
  if (t.key == kAbilityKey && abilityHint) abilityHint->SetActive(false);
}

void TutorialPopup::CloseAndShowNext() {
  // The old highlight is dealt with before the next row is shown, because ShowRow stores the new
  // row's object in the same field.
  if (highlight) {
    if (auto canvas = highlight->GetComponent<engine::Canvas>()) engine::Object::Destroy(canvas);
    if (auto raycaster = highlight->GetComponent<engine::GraphicRaycaster>()) engine::Object::Destroy(raycaster);
    highlight = {};
  }
  // When another row takes over, the panel stays active and isOpen stays true; only an empty queue
  // closes it.
  if (ShowNextQueued()) return;
  isOpen = false;
  if (panel) panel->SetActive(false);
}

// --- Texts ---

std::string TutorialPopup::ReplaceFirst(const std::string& text, std::string_view search, std::string_view replacement) {
  // A search for an empty string would match at position 0 and insert the replacement there, so it
  // is treated as not found and the text comes back unchanged.
  const std::size_t at = search.empty() ? std::string::npos : text.find(search);
  if (at == std::string::npos) return text;
  std::string out = text;
  out.replace(at, search.size(), replacement);
  return out;
}

std::string TutorialPopup::BuildText(engine::Ref<engine::TMP_Text> target, int row) {
  if (row < 0 || row >= static_cast<int>(tutorials.size())) return {};
  const TutorialDetails& t = tutorials[static_cast<std::size_t>(row)];
  std::string text;
  // With a target, the localized text is set on it and read back, so the placeholders are replaced
  // in what it holds. Without one, the text is only built and returned.
  if (target) {
    Localization::SetText(target, t.text_key);
    text = target->text();
  } else {
    text = Localization::Translate({}, t.text_key);
  }
  // Each entry fills the first placeholder still left, so the order of the list is the order in
  // the sentence. With three placeholders and two entries the third stays; surplus entries change
  // nothing.
  for (const std::string& k : t.keyboard_replace) text = ReplaceFirst(text, kInputPlaceholder, Localization::Translate({}, k));
  if (target) target->set_text(text);
  return text;
}

void TutorialPopup::RefreshHelpTexts() {
  for (const TextInstances& line : helpTexts)
    if (line.tmp) BuildText(line.tmp, line.row);
}

void TutorialPopup::RefreshTexts(const std::string& /*device_name*/) {
  // The device name is not used: the texts are built again from their keys whatever the device is.
  RefreshHelpTexts();
  if (!tutorials.empty()) BuildText(bodyText, currentRow);
}

void TutorialPopup::SetHelpLineAlpha(int row, float alpha) {
  for (const TextInstances& line : helpTexts) {
    if (line.row != row || !line.tmp) continue;
    engine::Color c = line.tmp->color();
    c.a = alpha;
    line.tmp->set_color(c);
  }
}

// --- The pause key's answers ---

bool TutorialPopup::ShowsSkippableRow() const {
  // currentRow keeps its value after the panel closes, so isOpen has to be tested too. An ability
  // row is not skippable.
  return isOpen && currentRow >= 0 && currentRow < static_cast<int>(tutorials.size()) &&
         tutorials[static_cast<std::size_t>(currentRow)].key != kAbilityKey;
}

bool TutorialPopup::HelpPanelActive() const { return Active(helpPanel); }

void TutorialPopup::HideHelpPanel() {
  if (helpPanel) helpPanel->SetActive(false);
}

// --- The frame ---

void TutorialPopup::Update() {
  if (!InTutorialMode()) return;
  // Closing comes before the openers, so a row that falls due in the frame of the last close finds
  // the panel free. The ability check comes last and can answer a row opened in this same frame.
  HandleHelpKey();
  if (isOpen) {
    autoCloseTimer -= engine::Time::delta_time();
    if (autoCloseTimer <= 0.0f) {
      CloseAndShowNext();
      // CloseAndShowNext may have put up a queued row, which gets the full delay from here.
      autoCloseTimer = autoCloseDelay;
    }
  }
  OpenDueRows();
  OfferWeaponTips();
  HandleAbilityRow();
}

void TutorialPopup::HandleHelpKey() {
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  bool pressed = engine::Input::GetKeyDown(engine::KeyCode::Tab);
  if (player->input && player->input->tutorial_pressed) {
    // Cleared once read, so that one press does not switch the page again in the next frame.
    player->input->tutorial_pressed = false;
    pressed = true;
  }
  if (!pressed) return;
  // The key closes the help page if it is open and pauses with the page if the game runs. When
  // paused with the page not active, it does nothing.
  if (player->paused && HelpPanelActive()) {
    player->Resume();
    HideHelpPanel();
  } else if (!player->paused) {
    player->SetPausedFlags();
    if (GameHud* hud = player->hud.get()) {
      hud->OpenPauseMenu();
      hud->ShowPauseHelpPage();
    }
  }
}

void TutorialPopup::OpenDueRows() {
  const Player* player = GameState::player.get();
  if (player == nullptr) return;
  const int now = player->GetRunSeconds();
  // Each due row opens itself: the first unshown timed row may not be due yet.
  for (int i = 0; i < static_cast<int>(tutorials.size()); ++i) {
    const TutorialDetails& t = tutorials[static_cast<std::size_t>(i)];
    // A row with trigger_seconds of 30 is due from second 30 on, not only in that second, so a row
    // held back by a blocking panel is tried again in later frames.
    if (t.shown || t.key != kTimedKey || now < t.trigger_seconds) continue;
    if (Blocked()) return;
    OpenRow(i);
  }
}

void TutorialPopup::OfferWeaponTips() {
  const Player* player = GameState::player.get();
  if (player == nullptr) return;
  if (!weaponTipDone && HoldsFirstPlace(*player, kWeaponGroupA)) {
    OpenPanel(kWeaponKey, true);
    weaponTipDone = true;
  }
  // No flag guards this call, so it runs every frame while the group's first place is held.
  // OpenPanel passes over rows already shown, which makes the repeats harmless.
  if (HoldsFirstPlace(*player, kWeaponGroupB)) {
    OpenPanel(kWeaponKey, true);
    weaponTipDone = true;
  }
  if (!lastGroupTipDone && HoldsFirstPlace(*player, kLastWeaponGroup)) {
    OpenPanel(kLastGroupKey, true);
    lastGroupTipDone = true;
  }
}

void TutorialPopup::HandleAbilityRow() {
  if (!isOpen || currentRow < 0 || currentRow >= static_cast<int>(tutorials.size())) return;
  // The press is handled here only while an ability row is open.
  if (tutorials[static_cast<std::size_t>(currentRow)].key != kAbilityKey) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  const bool pressed = engine::Input::GetKeyDown(engine::KeyCode::F) || (player->input && player->input->ability_pressed);
  if (!pressed) return;
  player->ActivateAbilityVariant(false);
  CloseAndShowNext();
  if (abilityHint) abilityHint->SetActive(true);
}

}  // namespace game
