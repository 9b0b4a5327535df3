// What the player does on the level-up screen: take, banish or lock a box, re-roll, hover; and
// what runs over time: the open timer and the box-by-box reveal.
#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/ui/rect_transform.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/pop_toggle_group.h"
#include "src/hud/tooltip_panel.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/scene/player.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// A record whose stat_key is 0 counts as no active modifier.
bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// An empty reference, or an object without a Button, is passed over silently, so callers need no
// tests of their own for parts that are not set.
void SetInteractable(const engine::Ref<engine::GameObject>& object, bool on) {
  if (!object) return;
  if (auto button = object->GetComponent<engine::Button>()) button->set_interactable(on);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Weapons of these classes come twice when duplicates are allowed.
bool TakesSecondCopy(int weapon_id) {
  const WeaponClassTable* table = GameState::weapon_class_table.get();
  // Without the class table no weapon counts as one that comes twice, and a take gives a single
  // copy.
  if (table == nullptr) return false;
  for (int c : {2, 3, 4})
    if (table->HasClass(WeaponId{weapon_id}, c)) return true;
  return false;
}

}  // namespace

LevelUpScreen::LevelUpScreen() {
  // The candidate lists are sized for a full hand at once (about 20 KiB), so that the screens of a
  // run do not grow them a few entries at a time as weapons and upgrades come in.
  weapon_candidates_.entries.reserve(kWeaponIds);
  weapon_candidates_.shares.reserve(kWeaponIds);
  group0_positions_.reserve(kWeaponIds);
  upgrade_candidates_.entries.reserve(kUpgradeCandidateRoom);
  upgrade_candidates_.shares.reserve(kUpgradeCandidateRoom);
  choices.reserve(kBoxes);
  locked.reserve(kBoxes);
  locked_choices.reserve(kBoxes);
  box_text_.reserve(kBoxTextRoom);
}

void LevelUpScreen::Awake() {
  // Each listener captures this Ref instead of a bare this and tests it at the click, so a click
  // that finds it empty does nothing.
  const engine::Ref<LevelUpScreen> self(this);
  for (int i = 0; i < static_cast<int>(choice_buttons.size()); ++i) {
    if (!choice_buttons[static_cast<std::size_t>(i)]) continue;
    choice_buttons[static_cast<std::size_t>(i)]->on_click().AddListener([self, i] {
      if (self) self->OnChoiceClicked(i);
    });
  }
  // Takes the object, not the button, and a pointer to the member function to run, so one listener
  // body serves banish, lock, re-roll and cancel. An object without a Button gets no listener.
  auto wire = [&](const engine::Ref<engine::GameObject>& object, void (LevelUpScreen::*action)()) {
    engine::Ref<engine::Button> button = object ? object->GetComponent<engine::Button>() : engine::Ref<engine::Button>{};
    if (button) button->on_click().AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  wire(banish_button, &LevelUpScreen::EnterBanishMode);
  wire(lock_button, &LevelUpScreen::EnterLockMode);
  wire(reroll_button, &LevelUpScreen::Reroll);
  if (mode_cancel_object) wire(mode_cancel_object, &LevelUpScreen::ExitMode);
}

void LevelUpScreen::Update() {
  // Unscaled time keeps the click guard and the reveal running while the game's time scale is 0.
  const float dt = engine::Time::unscaled_delta_time();
  open_time += dt;
  if (!revealing) return;
  reveal_timer += dt;
  // One box at most is revealed per update, however long the frame was. The timer restarts at 0
  // and drops any overshoot. With three pops, the third interval starts pop 2, raises the count to
  // 3 and runs the end of the reveal in that same update.
  if (reveal_timer >= reveal_interval) {
    if (revealed_count < static_cast<int>(choice_pops.size()) && choice_pops[static_cast<std::size_t>(revealed_count)])
      choice_pops[static_cast<std::size_t>(revealed_count)]->playing = true;
    // Raised even when the pop is missing, so a gap in choice_pops costs one interval instead of
    // stopping the reveal.
    ++revealed_count;
    reveal_timer = 0.0f;
  }
  // The end of the reveal runs only while one runs: outside it the boxes keep the state that
  // banishes and locks gave them.
  if (revealed_count >= static_cast<int>(choice_pops.size())) {
    for (const auto& button : choice_buttons)
      if (button) button->set_interactable(true);
    RefreshCounters();
    revealing = false;
    revealed_count = 0;
    reveal_timer = 0.0f;
  }
}

// One click handler serves three purposes. After the time guard and the range test, banish mode is
// asked first, then lock mode, and only a click outside both takes the box. The banish and lock
// paths return early, so they never close the screen or use up a pick.
void LevelUpScreen::OnChoiceClicked(int box) {
  // Clicks in the first half second are refused.
  if (open_time < kEarlyClickGuard && !ModifierActive(kModAutoBuy)) {
    if (GameState::sound_player) GameState::sound_player->PlaySound(kEarlyClickSound, 0, 1.0f);
    return;
  }
  if (box < 0 || box >= static_cast<int>(choices.size())) return;
  Player* p = LivePlayer();
  // Copied, not referenced, because ShowUpgradeSeries refills choices further down this same path.
  const LevelUpChoice ch = choices[static_cast<std::size_t>(box)];
  const bool holds_lock = box < static_cast<int>(locked.size()) && locked[static_cast<std::size_t>(box)];
  auto button_of = [&](int i) {
    return i < static_cast<int>(choice_buttons.size()) ? choice_buttons[static_cast<std::size_t>(i)] : engine::Ref<engine::Button>{};
  };
  // Banish (it wins over lock).
  if (banish_mode) {
    // Banishing a locked box frees its place under locks_held_limit, but locks_left is not given
    // back: the lock stays spent.
    if (holds_lock) {
      locked[static_cast<std::size_t>(box)] = false;
      --locks_held;
    }
    banished.push_back(ch);
    --banishes_left;
    ++banishes_this_screen;
    // The disabled button is also what AnyBoxLeft reads, so a banished box no longer counts as one
    // that can be taken.
    if (auto b = button_of(box)) b->set_interactable(false);
    if (banishes_this_screen >= banishes_per_screen) {
      SetInteractable(banish_button, false);
      SetShown(banish_unavailable_mark, true);
    }
    RefreshCounters();
    SetChoiceColor(banish_tint, box);
    return;
  }
  // Lock.
  if (lock_mode) {
    // locked can be shorter than choices, since ShowUpgradeSeries resizes only choices.
    // locked_choices is written with the same index, so both lists must keep the same length.
    if (box >= static_cast<int>(locked.size())) return;
    // A second click on a locked box does not unlock it; it only leaves lock mode, and no lock is
    // spent.
    if (holds_lock) {
      ExitMode();
      return;
    }
    locked[static_cast<std::size_t>(box)] = true;
    // The offer is stored beside its flag because choices is overwritten when the boxes are filled
    // again.
    locked_choices[static_cast<std::size_t>(box)] = ch;
    --locks_left;
    ++locks_held;
    if (auto b = button_of(box)) b->set_interactable(false);
    if (locks_held >= locks_held_limit) {
      SetInteractable(lock_button, false);
      SetShown(lock_unavailable_mark, true);
    }
    RefreshCounters();
    SetChoiceColor(lock_tint, box);
    return;
  }
  // Take.
  if (holds_lock) {
    locked[static_cast<std::size_t>(box)] = false;
    --locks_held;
  }
  const bool new_weapon = ch.kind == 0;
  if (p != nullptr && new_weapon) {
    // At its first level row, as a starting or bought weapon: the starting-upgrade path leaves the
    // level's stat block at zero (no magazine, fire rate or damage), so the weapon could never fire.
    if (!p->SpawnWeapon(ch.weapon_id, 0, false)) {
      // Only a box kept by a lock from an earlier screen can hold a weapon that no longer fits:
      // taking it costs no pick while another box can still be taken.
      if (auto b = button_of(box)) b->set_interactable(false);
      // The refused box was disabled just above, so it is not counted here. If no other box is
      // left, the code goes on to the close below, as staying would leave a screen with nothing to
      // take.
      if (AnyBoxLeft()) return;
    } else if (p->offer_held_weapons && TakesSecondCopy(ch.weapon_id)) {
      p->SpawnWeapon(ch.weapon_id, 0, false);
    }
  } else if (ch.kind == 1) {
    ApplyUpgradeChoice(ch);
  }
  if (p != nullptr) {
    SetShown(p->offer_panel_a, false);
    SetShown(p->offer_panel_b, false);
  }
  // ShowUpgradeSeries already took off the pick for the boxes now on screen, so 0 means that this
  // click was the last one of the series, or that no series is running.
  if (series_picks_left == 0) {
    SetShown(Panel(), false);
    series_picks_left = 0;
    series_size = 0;
    if (p != nullptr) {
      // The larger value is kept, so closing the screen never shortens an invulnerability that is
      // already running.
      p->hit_invuln_timer = std::max(p->hit_invuln_timer, kCloseInvulnerability);
      // Resuming comes before the queue goes on, so that a screen opened from the queue is not
      // unpaused by this close.
      p->Resume();
      p->ContinueQueuedLevelUps();
    }
  } else if (!new_weapon) {
    ShowUpgradeSeries(series_weapon, series_size);
  }
  if (p != nullptr) p->level_up_rule_flag = false;
}

// A box counts while its button is both shown and interactable. Unfilled boxes of a series are
// hidden, and banished, newly locked or refused boxes have their button disabled, so all of these
// drop out.
bool LevelUpScreen::AnyBoxLeft() const {
  for (std::size_t i = 0; i < choices.size() && i < choice_buttons.size(); ++i) {
    const engine::Ref<engine::Button>& b = choice_buttons[i];
    if (b && b->game_object()->active_self() && b->interactable()) return true;
  }
  return false;
}

void LevelUpScreen::ApplyUpgradeChoice(const LevelUpChoice& choice) {
  Player* p = LivePlayer();
  if (p == nullptr) return;
  // A weapon the player no longer carries takes nothing; the screen still closes.
  if (engine::Ref<WeaponBase> w = p->FindWeaponByKey(choice.weapon_id)) {
    // For an upgrade choice, weapon_id names the weapon that receives it and item_index the
    // upgrade.
    w->ApplyUpgrade(choice.item_index);
    OwnedItem::RaiseLevel(*w);
  }
  if (!p->offer_held_weapons) return;
  for (int g = 0; g < Player::kGroupCount; ++g) {
    const auto& row = p->weapons[static_cast<std::size_t>(g)];
    for (int s = 0; s < p->group_count[static_cast<std::size_t>(g)] && s < static_cast<int>(row.size()); ++s) {
      const engine::Ref<WeaponBase>& w = row[static_cast<std::size_t>(s)];
      if (w && w->type_id == choice.weapon_id) OwnedItem::RaiseLevel(*w);
    }
  }
}

// Entering the mode spends nothing: banishes_left drops only when a box is clicked, so cancelling
// is free. The two mode flags exclude each other, and the button that started the mode stays
// disabled while it lasts.
void LevelUpScreen::EnterBanishMode() {
  banish_mode = true;
  lock_mode = false;
  SetShown(lock_button, false);
  SetShown(reroll_button, false);
  SetShown(mode_cancel_object, true);
  SetInteractable(banish_button, false);
  SetShown(banish_unavailable_mark, true);
}

// The mirror of EnterBanishMode. Here too the charge, locks_left, is taken by the click on a box
// and not by entering the mode.
void LevelUpScreen::EnterLockMode() {
  lock_mode = true;
  banish_mode = false;
  SetShown(banish_button, false);
  SetShown(reroll_button, false);
  SetShown(mode_cancel_object, true);
  SetInteractable(lock_button, false);
  SetShown(lock_unavailable_mark, true);
}

// Both modes are dropped before the new boxes arrive, so the next click takes a box instead of
// banishing or locking it. The counter changes before RefreshCounters so that the new number is
// shown.
void LevelUpScreen::Reroll() {
  lock_mode = false;
  banish_mode = false;
  GenerateChoices(true, false);
  --rerolls_left;
  RefreshCounters();
}

void LevelUpScreen::ShowUpgradeSeries(engine::Ref<WeaponBase> weapon, int count) {
  series_weapon = weapon;
  count = std::min(count, kBoxes);
  // Only a fresh series sets the number of picks; calls in the middle of one keep the remainder.
  // For a count of 3, the first showing leaves 2, the picks after it lead to showings that leave 1
  // and then 0, and the third pick closes the screen.
  if (series_picks_left == 0) series_picks_left = count;
  series_size = count;
  // A negative count becomes 0 here; cast directly to size_t it would ask for an enormous list.
  choices.assign(static_cast<std::size_t>(std::max(count, 0)), LevelUpChoice{});
  int filled = 0;
  if (weapon) {
    LevelUpCandidates candidates;
    const WeaponStatsTable* stats = GameState::weapon_stats_table.get();
    const std::vector<UpgradeOption>* options = stats != nullptr ? stats->GetUpgradeOptions(WeaponId{weapon->type_id}) : nullptr;
    const int listed = options != nullptr ? static_cast<int>(options->size()) : 0;
    if (options != nullptr)
      for (const UpgradeOption& option : *options)
        if (weapon->UpgradeCount(static_cast<int>(option.upgrade)) < option.max_count)
          candidates.entries.push_back(FillCandidate(1, weapon->type_id, static_cast<int>(option.upgrade)));
    // A uniform pick per box; the boxes end with the candidates (a maxed upgrade is listed but
    // is no candidate).
    for (int i = 0; i < count && i < listed && !candidates.empty(); ++i) {
      // The range follows the current size, since each Take shortens the list. With a count of 3
      // and five listed upgrades of which three are maxed, two boxes are filled and the third is
      // hidden below.
      const int j = engine::Random::RandomRangeInt(0, candidates.size());
      choices[static_cast<std::size_t>(i)] = candidates.Take(j, false);
      ++filled;
    }
  }
  for (int k = 0; k < static_cast<int>(choice_buttons.size()); ++k) {
    const engine::Ref<engine::Button>& button = choice_buttons[static_cast<std::size_t>(k)];
    if (button) button->game_object()->SetActive(k < filled);
    if (k >= filled || k >= static_cast<int>(choice_texts.size()) || !choice_texts[static_cast<std::size_t>(k)]) continue;
    const LevelUpChoice& c = choices[static_cast<std::size_t>(k)];
    const engine::Ref<engine::TMP_Text>& text = choice_texts[static_cast<std::size_t>(k)];
    // One buffer serves all boxes in turn, so it has to be emptied before each text is put
    // together.
    box_text_.clear();
    Localization::AppendTranslation(box_text_, text, WeaponBase::GetWeaponName(c.weapon_id));
    box_text_.append(kSeriesSeparator);
    WeaponBase::AppendUpgradeDescription(box_text_, text, c.item_index);
    text->set_text(box_text_);
  }
  --series_picks_left;
}

void LevelUpScreen::PlayChoicePop(int box) {
  if (box < 0 || box >= static_cast<int>(choice_pops.size()) || !choice_pops[static_cast<std::size_t>(box)]) return;
  choice_pops[static_cast<std::size_t>(box)]->playing = true;
}

void LevelUpScreen::ShowTooltip(std::string text) {
  if (!tooltip) return;
  engine::Ref<engine::RectTransform> rect = tooltip->transform().As<engine::RectTransform>();
  tooltip->ShowAt(GameUtils::ScreenToCanvas(rect), text);
}

void LevelUpScreen::HideTooltip() {
  if (tooltip) tooltip->game_object()->SetActive(false);
}

void LevelUpScreen::PrepareRunCounters() {
  SetUpRun();
  for (const auto& button : choice_buttons)
    if (button) button->set_interactable(true);
  banishes_this_screen = 0;
  RefreshCounters();
}

// With picks left at 0, the next ShowUpgradeSeries starts at its full count; otherwise it would
// carry on with the remainder of an abandoned series.
void LevelUpScreen::ClearUpgradeSeries() {
  series_picks_left = 0;
  series_size = 0;
}

// Unlike AnyBoxLeft, this looks only at the first count buttons and does not ask whether they are
// shown.
bool LevelUpScreen::AnyChoiceInteractable(int count) const {
  if (count < 1) return false;
  int n = 0;
  for (int i = 0; i < count && i < static_cast<int>(choice_buttons.size()); ++i)
    if (choice_buttons[static_cast<std::size_t>(i)] && choice_buttons[static_cast<std::size_t>(i)]->interactable()) ++n;
  return n >= 1;
}

}  // namespace game
