/*
 * Ties the end screen's elements to named fields and switches the panel between two states. The
 * rows, texts and counters are only declared to the field table here; the one piece of behaviour
 * is the state switch, which works on three optional objects.
 */
#include "src/hud/end_screen_panel.h"

#include "engine/core/component_registry.h"
#include "src/hud/currency_counter.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/weapon_summary_row.h"
#include "src/profile/unlock_entry_widget.h"
#include "src/run/stats_panel.h"

namespace game {

// Each string is paired with the member of the same name, so renaming a member means changing its
// entry as well.
const engine::FieldTable<EndScreenPanel> EndScreenPanel::fields{
    {"rowParent", &EndScreenPanel::rowParent},
    {"rowPrefab", &EndScreenPanel::rowPrefab},
    {"unlockRowParent", &EndScreenPanel::unlockRowParent},
    {"unlockRowPrefab", &EndScreenPanel::unlockRowPrefab},
    {"leaderboardRowParent", &EndScreenPanel::leaderboardRowParent},
    {"leaderboardRowPrefab", &EndScreenPanel::leaderboardRowPrefab},
    {"leaderboardNavigator", &EndScreenPanel::leaderboardNavigator},
    {"characterIcon", &EndScreenPanel::characterIcon},
    {"characterNameText", &EndScreenPanel::characterNameText},
    {"characterStateA", &EndScreenPanel::characterStateA},
    {"characterStateB", &EndScreenPanel::characterStateB},
    {"counterTexts", &EndScreenPanel::counterTexts},
    {"statsPanel", &EndScreenPanel::statsPanel},
    {"statsTitleText", &EndScreenPanel::statsTitleText},
    {"currencyCounter", &EndScreenPanel::currencyCounter},
    {"stateOnObject", &EndScreenPanel::stateOnObject},
    {"stateOffObjectA", &EndScreenPanel::stateOffObjectA},
    {"stateOffObjectB", &EndScreenPanel::stateOffObjectB}};

// True shows stateOnObject and hides both off objects; false does the reverse. Each reference is
// tested separately, so an unset one does not stop the others, and repeating a call requests the
// same state again.
void EndScreenPanel::SetState(bool on) {
  if (stateOffObjectA) stateOffObjectA->SetActive(!on);
  if (stateOffObjectB) stateOffObjectB->SetActive(!on);
  if (stateOnObject) stateOnObject->SetActive(on);
}

ENGINE_COMPONENT(EndScreenPanel);

}  // namespace game
