// The level-up screen's state and the roll of its boxes.
#include "src/run_ui/level_up_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/mode_rules.h"
#include "src/core/weapon_tables.h"
#include "src/hud/color_capture.h"
#include "src/hud/pop_toggle_group.h"
#include "src/hud/tooltip_panel.h"
#include "src/profile/achievement_registry.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// FindActiveModifier hands back a record either way; a zero stat_key in it is read as "not
// active".
bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// Without a class table no weapon has any class, so the checks built on this treat the weapon as
// plain instead of failing.
bool HasClass(int weapon_id, int weapon_class) {
  const WeaponClassTable* table = GameState::weapon_class_table.get();
  return table != nullptr && table->HasClass(WeaponId{weapon_id}, weapon_class);
}

// A weapon's class row in place; an absent weapon reads as an empty row (a new screen reads each
// weapon's row several times).
const WeaponClassRecord& ClassRowOf(const WeaponClassTable* classes, int weapon_id) {
  // Static, because the function returns a reference: the empty row has to outlive the call.
  static const WeaponClassRecord kNoRow{};
  const WeaponClassRecord* row = classes != nullptr ? classes->Find(WeaponId{weapon_id}) : nullptr;
  return row != nullptr ? *row : kNoRow;
}

// Appends six hexadecimal digits RRGGBB, each channel scaled to 0..255, rounded and clamped.
void AppendHex(std::string& out, const engine::Color& c) {
  // For example (1, 0.6, 0) gives 255, 153 and 0, written FF9900. The clamp holds a channel above
  // 1 or below 0 to two digits, which keeps the result at six characters plus the terminator,
  // within the buffer of 8.
  auto channel = [](float v) {
    const long n = std::lround(static_cast<double>(v) * 255.0);
    return static_cast<int>(std::clamp<long>(n, 0, 255));
  };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  out.append(buffer);
}

// An index outside the list gives white, so a short colour list changes the look of a box but does
// not read out of bounds.
engine::Color At(const std::vector<engine::Color>& colors, int index) {
  return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)]
                                                               : engine::Color::white();
}

// An object that is not set, or that has no Button, is passed over.
void SetInteractable(const engine::Ref<engine::GameObject>& object, bool on) {
  if (!object) return;
  if (auto button = object->GetComponent<engine::Button>()) button->set_interactable(on);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void AppendWeaponName(std::string& out, engine::Ref<engine::TMP_Text> text, int weapon_id) {
  Localization::AppendTranslation(out, text, WeaponBase::GetWeaponName(weapon_id));
}

}  // namespace

// Removes entry i, which must exist, and its share, so both lists keep matching indices. Without
// reshare the remaining shares stay cumulative over the old list: from 0.2, 0.5, 1.0, taking the
// middle one leaves 0.2, 1.0, and the next entry inherits its part. Taking the last leaves 0.2,
// 0.5, and a draw of 0.5 or more then ends in PickWeighted's uniform fallback.
LevelUpChoice LevelUpCandidates::Take(int i, bool reshare) {
  const LevelUpChoice taken = entries[static_cast<std::size_t>(i)];
  entries.erase(entries.begin() + i);
  if (i < static_cast<int>(shares.size())) shares.erase(shares.begin() + i);
  if (reshare) LevelUpScreen::NormaliseWeights(*this);
  return taken;
}

// Each key repeats its member's name as a string, so renaming a member does not rename its key.
const engine::FieldTable<LevelUpScreen> LevelUpScreen::fields{
    {"first_choice_is_weapon", &LevelUpScreen::first_choice_is_weapon},
    {"second_choice_is_upgrade", &LevelUpScreen::second_choice_is_upgrade},
    {"luck", &LevelUpScreen::luck},
    {"player", &LevelUpScreen::player},
    {"three_choice_frame", &LevelUpScreen::three_choice_frame},
    {"four_choice_frame", &LevelUpScreen::four_choice_frame},
    {"choice_texts", &LevelUpScreen::choice_texts},
    {"choice_buttons", &LevelUpScreen::choice_buttons},
    {"choice_frames", &LevelUpScreen::choice_frames},
    {"rarity_colors", &LevelUpScreen::rarity_colors},
    {"class_colors", &LevelUpScreen::class_colors},
    {"banish_tint", &LevelUpScreen::banish_tint},
    {"lock_tint", &LevelUpScreen::lock_tint},
    {"rarity_age_bonus", &LevelUpScreen::rarity_age_bonus},
    {"normal_state_object", &LevelUpScreen::normal_state_object},
    {"mode_cancel_object", &LevelUpScreen::mode_cancel_object},
    {"banish_button", &LevelUpScreen::banish_button},
    {"lock_button", &LevelUpScreen::lock_button},
    {"reroll_button", &LevelUpScreen::reroll_button},
    {"banish_unavailable_mark", &LevelUpScreen::banish_unavailable_mark},
    {"lock_unavailable_mark", &LevelUpScreen::lock_unavailable_mark},
    {"reroll_unavailable_mark", &LevelUpScreen::reroll_unavailable_mark},
    {"banishes_left_text", &LevelUpScreen::banishes_left_text},
    {"locks_left_text", &LevelUpScreen::locks_left_text},
    {"rerolls_left_text", &LevelUpScreen::rerolls_left_text},
    {"tooltip", &LevelUpScreen::tooltip},
    {"choice_pops", &LevelUpScreen::choice_pops},
    {"reveal_interval", &LevelUpScreen::reveal_interval}};

const engine::MessageTable<LevelUpScreen> LevelUpScreen::messages{
    {"OnChoiceClicked", &LevelUpScreen::OnChoiceClicked},
    {"EnterBanishMode", &LevelUpScreen::EnterBanishMode},
    {"EnterLockMode", &LevelUpScreen::EnterLockMode},
    {"ExitMode", &LevelUpScreen::ExitMode},
    {"Reroll", &LevelUpScreen::Reroll},
    {"ShowTooltip", &LevelUpScreen::ShowTooltip},
    {"HideTooltip", &LevelUpScreen::HideTooltip},
    {"PlayChoicePop", &LevelUpScreen::PlayChoicePop},
    {"PrepareRunCounters", &LevelUpScreen::PrepareRunCounters},
    {"ClearUpgradeSeries", &LevelUpScreen::ClearUpgradeSeries}};

ENGINE_COMPONENT(LevelUpScreen);

// The player set on the screen goes before the global one. The result can be null, and the callers
// in this file test it before use.
Player* LevelUpScreen::LivePlayer() const {
  if (Player* p = player.get()) return p;
  return GameState::player.get();
}

// The panel is the first child of this object, so the order of the children matters. Without
// children the result is an empty reference, which SetShown ignores.
engine::Ref<engine::GameObject> LevelUpScreen::Panel() const {
  if (transform()->child_count() < 1) return {};
  return transform()->GetChild(0)->game_object();
}

// --- Weights and picks ---

int LevelUpScreen::GetWeaponRarity(int weapon_id) {
  // Without a rarity table everything counts as rarity 0.
  const RarityTable* table = GameState::rarity_table.get();
  return table != nullptr ? static_cast<int>(table->GetWeaponRarity(WeaponId{weapon_id})) : 0;
}

int LevelUpScreen::GetUpgradeRarity(int upgrade_id) {
  const RarityTable* table = GameState::rarity_table.get();
  return table != nullptr ? static_cast<int>(table->GetUpgradeRarity(WeaponUpgradeId{upgrade_id})) : 0;
}

// Builds one entry with its raw weight; NormaliseWeights later turns the raw weights into shares.
// Kind 0 is a new weapon, whose weight grows with every screen that did not offer it. Any other
// kind is weighed as an upgrade, which loses weight the more often it was offered.
LevelUpChoice LevelUpScreen::FillCandidate(int kind, int weapon_id, int item_index) const {
  const TierChances chance = ModeRules::BuildTierChancesB();
  LevelUpChoice c{kind, weapon_id, item_index, 0.0f};
  if (kind == 0) {
    // The rarity indexes both the tier chances and rarity_age_bonus, so it is clamped to the
    // chances' range first.
    const int r = std::clamp(GetWeaponRarity(weapon_id), 0, static_cast<int>(chance.size()) - 1);
    const int age = weapon_id >= 0 && weapon_id < kWeaponIds ? weapon_offer_age[static_cast<std::size_t>(weapon_id)] : 0;
    // With a chance of 0.2, an age bonus of 0.01 and an age of 5 screens, the weight is 0.2 + 5 *
    // 0.01 = 0.25.
    c.weight = chance[static_cast<std::size_t>(r)] + static_cast<float>(age) * rarity_age_bonus[static_cast<std::size_t>(r)];
  } else {
    const int r = std::clamp(GetUpgradeRarity(item_index), 0, static_cast<int>(chance.size()) - 1);
    c.weight = GetPenalisedUpgradeWeight(chance[static_cast<std::size_t>(r)], kind, weapon_id, item_index);
  }
  return c;
}

float LevelUpScreen::GetPenalisedUpgradeWeight(float weight, int /*kind*/, int weapon_id, int upgrade_id) const {
  // The counts lie in one flat list, kUpgradeIds entries for each weapon. RecordOffer computes the
  // same slot; if the two formulas differed, the penalty would fall on another upgrade. A slot
  // outside the list counts as not offered yet.
  const int slot = weapon_id * kUpgradeIds + upgrade_id;
  const int offered = slot >= 0 && slot < static_cast<int>(upgrade_offer_count.size())
                          ? upgrade_offer_count[static_cast<std::size_t>(slot)]
                          : 0;
  // The weight may fall below zero; it is used unchanged.
  return weight - std::min(0.95f, 0.1f * static_cast<float>(offered));
}

// Writes running totals, so that one draw can pick an entry. Weights 0.5, -0.2 and 0.3 count as
// 0.5, 0 and 0.3 with the sum 0.8, which gives shares 0.625, 0.625 and 1.0. The middle entry adds
// nothing and a draw passes over it. Call it after the entries or their weights change, as the
// shares are not updated by themselves.
void LevelUpScreen::NormaliseWeights(LevelUpCandidates& candidates) {
  candidates.shares.assign(candidates.entries.size(), 0.0f);
  // An upgrade offered often enough has a weight below zero: it weighs as nothing, so that it never
  // outdraws one with a weight; a divisor below zero would make the most-offered the likeliest.
  auto share_of = [](const LevelUpChoice& c) { return std::max(c.weight, 0.0f); };
  float sum = 0.0f;
  for (const LevelUpChoice& c : candidates.entries) sum += share_of(c);
  // Without a usable sum every share stays 0 and the picks fall back to a uniform index.
  if (!(sum > 0.0f) || !std::isfinite(sum)) return;
  float running = 0.0f;
  for (std::size_t i = 0; i < candidates.entries.size(); ++i) {
    running += share_of(candidates.entries[i]) / sum;
    candidates.shares[i] = running;
  }
}

// Returns the index of the first share above the draw: with shares 0.625, 0.625 and 1.0, a draw of
// 0.7 gives index 2. The list must not be empty; the calls here test that first. A count that
// differs from the list's size asks for a uniform pick instead.
int LevelUpScreen::PickWeighted(const LevelUpCandidates& candidates, int count) {
  const int n = candidates.size();
  if (count != n) return engine::Random::RandomRangeInt(0, n);
  // The comparison below is strict, so a leading entry with share 0 is not chosen even by a draw
  // of exactly 0.
  const float x = engine::Random::Range(0.0f, kDrawLimit);
  for (int i = 0; i < n && i < static_cast<int>(candidates.shares.size()); ++i)
    if (candidates.shares[static_cast<std::size_t>(i)] > x) return i;
  // Reached when no share lies above the draw: all shares are 0, or the list lost its last entry
  // without being shared out again.
  return engine::Random::RandomRangeInt(0, n);
}

// Counts offers of upgrades alone; a weapon's offers are tracked through weapon_offer_age instead.
void LevelUpScreen::RecordOffer(int kind, int weapon_id, int item_index) {
  if (kind != 1) return;
  const int slot = weapon_id * kUpgradeIds + item_index;
  if (slot >= 0 && slot < static_cast<int>(upgrade_offer_count.size())) ++upgrade_offer_count[static_cast<std::size_t>(slot)];
}

// --- Candidate rules ---

bool LevelUpScreen::FitsDuplicateRule(int weapon_id) const {
  // Used when held weapons may be offered again. In each occupied group whose class the candidate
  // has, the group's first weapon must be of the same type. If group 2 starts with type 5, another
  // type 5 passes and a type 7 of class 2 is refused. Without a player nothing stands against the
  // weapon.
  const Player* p = LivePlayer();
  if (p == nullptr) return true;
  for (int g = 0; g < Player::kGroupCount; ++g) {
    if (p->group_count[static_cast<std::size_t>(g)] <= 0 || !HasClass(weapon_id, g)) continue;
    const auto& row = p->weapons[static_cast<std::size_t>(g)];
    if (!row.empty() && row[0] && row[0]->type_id != weapon_id) return false;
  }
  return true;
}

// Refuses a weapon as soon as one of its classes is 2, 3 or 4. A weapon without a class row has no
// classes and so passes.
bool LevelUpScreen::HasOnlyBaseClasses(int weapon_id) {
  for (WeaponClass c : ClassRowOf(GameState::weapon_class_table.get(), weapon_id).classes) {
    const int v = static_cast<int>(c);
    if (v == 2 || v == 3 || v == 4) return false;
  }
  return true;
}

bool LevelUpScreen::IsBanishedWeapon(int weapon_id) const {
  return std::any_of(banished.begin(), banished.end(),
                     [&](const LevelUpChoice& c) { return c.kind == 0 && c.weapon_id == weapon_id; });
}

// A banished upgrade is tied to its weapon: the same upgrade stays on offer for other weapons.
bool LevelUpScreen::IsBanishedUpgrade(int weapon_id, int upgrade_id) const {
  return std::any_of(banished.begin(), banished.end(), [&](const LevelUpChoice& c) {
    return c.kind == 1 && c.weapon_id == weapon_id && c.item_index == upgrade_id;
  });
}

// A record in locked_choices counts only while its box's flag is set; ReleaseLock clears the flag
// and leaves the old record in place.
bool LevelUpScreen::IsLockedChoice(int kind, int weapon_id, int item_index) const {
  for (std::size_t b = 0; b < locked.size() && b < locked_choices.size(); ++b) {
    const LevelUpChoice& c = locked_choices[b];
    if (locked[b] && c.kind == kind && c.weapon_id == weapon_id && c.item_index == item_index) return true;
  }
  return false;
}

// Tests a locked choice again, because the player's weapons and upgrades can have changed since it
// was locked. The tests follow those that build the candidate lists in GenerateChoices. If a
// shared rule changes in one place, change it in the other too, or a lock could hold a choice that
// the lists would refuse.
bool LevelUpScreen::IsStillOffered(const LevelUpChoice& c) const {
  const Player* p = LivePlayer();
  if (p == nullptr) return false;
  if (c.kind == 1) {
    if (IsBanishedUpgrade(c.weapon_id, c.item_index)) return false;
    const WeaponStatsTable* stats = GameState::weapon_stats_table.get();
    const std::vector<UpgradeOption>* options = stats != nullptr ? stats->GetUpgradeOptions(WeaponId{c.weapon_id}) : nullptr;
    if (options == nullptr) return false;
    // The weapon must still be carried, since an upgrade is applied to a held weapon and its count
    // is read from there.
    const engine::Ref<WeaponBase> weapon = p->FindWeaponByKey(c.weapon_id);
    if (!weapon) return false;
    return std::any_of(options->begin(), options->end(), [&](const UpgradeOption& o) {
      return static_cast<int>(o.upgrade) == c.item_index && weapon->UpgradeCount(c.item_index) < o.max_count;
    });
  }
  const int w = c.weapon_id;
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  const WeaponClassRecord& record = ClassRowOf(classes, w);
  // An achievement id of 0 means that the weapon needs no unlocking.
  if (record.achievement_id != 0 && !AchievementRegistry::IsUnlocked(AchievementId{record.achievement_id})) return false;
  if (IsBanishedWeapon(w) || w == kExcludedWeapon) return false;
  if (p->restricted_offers && !HasOnlyBaseClasses(w)) return false;
  // With offer_held_weapons off, a weapon already held is refused outright; with it on, the
  // duplicate rule decides.
  if (!p->offer_held_weapons ? p->HasWeapon(w) : !FitsDuplicateRule(w)) return false;
  // A group it may go into still has room; group 0's chance of admission is a roll of each
  // generation, not a rule, so room there is enough to keep the lock.
  return std::any_of(record.classes.begin(), record.classes.end(), [&](WeaponClass weapon_class) {
    const int g = static_cast<int>(weapon_class);
    if (g >= 0 && g <= 3) return p->HasFreeSlotInGroup(g);
    return g == 4 && p->group_count[4] < p->group_capacity[4];
  });
}

// Clears the flag and lowers locks_held together, which keeps the count equal to the flags set.
// The early return for an unlocked box stops a second call from lowering the count twice. The
// spent lock is not given back to locks_left.
void LevelUpScreen::ReleaseLock(int box) {
  if (box < 0 || box >= static_cast<int>(locked.size()) || !locked[static_cast<std::size_t>(box)]) return;
  locked[static_cast<std::size_t>(box)] = false;
  --locks_held;
}

// Lowers the number of boxes until the candidates suffice for those without a lock. With 4 boxes,
// a lock on box 0 and one candidate, the unlocked boxes number 3, then 2, then 1, so 2 boxes
// remain. The result can be 0, which the caller must handle.
int LevelUpScreen::FitLockedBoxes(int boxes, int candidates) {
  // Every box shown without a lock takes one fresh candidate.
  auto fresh_boxes = [&](int n) {
    int fresh = n;
    for (int b = 0; b < n && b < static_cast<int>(locked.size()); ++b) fresh -= locked[static_cast<std::size_t>(b)] ? 1 : 0;
    return fresh;
  };
  while (boxes > 0 && fresh_boxes(boxes) > candidates) --boxes;
  // A lock on a box that is not shown would hold the lock action back for a choice nobody sees.
  bool released = false;
  for (int b = boxes; b < static_cast<int>(locked.size()); ++b) {
    released = released || locked[static_cast<std::size_t>(b)];
    ReleaseLock(b);
  }
  // A released lock can make the lock action available again, so the buttons are refreshed. During
  // a reveal this is left out, because ExitMode would switch on the buttons that
  // PrepareChoiceReveal has just switched off.
  if (released && !revealing) ExitMode();
  return boxes;
}

// --- Colours, counters and the action buttons ---

void LevelUpScreen::SetChoiceRarityColor(int rarity, int box) { SetChoiceColor(At(rarity_colors, rarity), box); }

// The box's frame takes the colour first and the capture comes after it; in the other order the
// button would keep the states of the old colour.
void LevelUpScreen::SetChoiceColor(engine::Color color, int box) {
  if (box < 0) return;
  if (box < static_cast<int>(choice_frames.size()) && choice_frames[static_cast<std::size_t>(box)])
    choice_frames[static_cast<std::size_t>(box)]->set_color(color);
  // The button's hover and press colours start from the new colour.
  if (box < static_cast<int>(choice_buttons.size()) && choice_buttons[static_cast<std::size_t>(box)])
    if (auto capture = choice_buttons[static_cast<std::size_t>(box)]->GetComponent<ColorCapture>()) capture->Capture();
}

// Ends with ExitMode because the action buttons depend on the same counters as the texts. Calling
// this therefore also leaves the banish or lock mode.
void LevelUpScreen::RefreshCounters() {
  if (banishes_left_text) Localization::SetText(banishes_left_text, kBanishesFormatKey, {static_cast<int32_t>(banishes_left)});
  if (locks_left_text) Localization::SetText(locks_left_text, kLocksFormatKey, {static_cast<int32_t>(locks_left)});
  if (rerolls_left_text) Localization::SetText(rerolls_left_text, kRerollsFormatKey, {static_cast<int32_t>(rerolls_left)});
  ExitMode();
}

// Returns to the normal state and works out anew which actions are possible. Banishing needs one
// left in the run and room under the limit for this screen; locking needs one left and fewer locks
// held than the limit. An action that is not possible stays visible, with its button disabled and
// its mark shown.
void LevelUpScreen::ExitMode() {
  const bool can_banish = banishes_left > 0 && banishes_this_screen < banishes_per_screen;
  SetInteractable(banish_button, can_banish);
  SetShown(banish_unavailable_mark, !can_banish);
  const bool can_lock = locks_left > 0 && locks_held < locks_held_limit;
  SetInteractable(lock_button, can_lock);
  SetShown(lock_unavailable_mark, !can_lock);
  SetInteractable(reroll_button, rerolls_left > 0);
  SetShown(reroll_unavailable_mark, rerolls_left <= 0);
  lock_mode = false;
  banish_mode = false;
  SetShown(lock_button, true);
  SetShown(banish_button, true);
  SetShown(reroll_button, true);
  SetShown(normal_state_object, true);
  SetShown(mode_cancel_object, false);
}

// The box number matters only for the pop that is reset. The action buttons, frames and choice
// buttons are switched off for all boxes on each call, so calling it once for every pop is
// harmless.
void LevelUpScreen::PrepareChoiceReveal(int box) {
  SetInteractable(banish_button, false);
  SetInteractable(lock_button, false);
  SetInteractable(reroll_button, false);
  for (const auto& frame : choice_frames)
    if (frame) frame->game_object()->SetActive(false);
  for (const auto& button : choice_buttons)
    if (button) button->set_interactable(false);
  if (box >= 0 && box < static_cast<int>(choice_pops.size()) && choice_pops[static_cast<std::size_t>(box)])
    choice_pops[static_cast<std::size_t>(box)]->ResetAll();
}

// --- Generation ---

void LevelUpScreen::SetUpRun() {
  // A filled lock list marks the run as set up, so later screens keep their counters and locks.
  // Emptying the list makes the next call start afresh.
  if (!locked.empty()) return;
  const int extra = Player::GetExtraRerollSkipCount();
  // The same extra count goes to banishes and to locks, each with its own bonus on top.
  banishes_left = extra + GameState::stats.choice_bonus_a;
  locks_left = extra + GameState::stats.choice_bonus_b;
  rerolls_left = 0;  // nothing raises it in a run
  locks_held_limit = 1;
  banishes_per_screen = 1;
  // Sized before anything reads it, as GenerateChoices indexes the flags directly, up to box 3.
  locked.assign(kBoxes, false);
  locked_choices.assign(kBoxes, LevelUpChoice{});
}

void LevelUpScreen::WriteBoxText(int box, std::string_view text) {
  if (box < 0 || box >= static_cast<int>(choice_texts.size()) || !choice_texts[static_cast<std::size_t>(box)]) return;
  choice_texts[static_cast<std::size_t>(box)]->set_text(text);
}

// Appends the colour tag and the weapon's name to what is already in the string, and leaves the
// closing part to the caller, since a weapon text and an upgrade text go on differently.
void LevelUpScreen::AppendWeaponHeading(std::string& out, std::string_view open, int weapon_id,
                                        engine::Ref<engine::TMP_Text> text) const {
  int color_index = 0;
  // Class 4 is tested first, so a weapon with classes 4 and 2 gets colour 1, not colour 2.
  if (HasClass(weapon_id, 4)) {
    color_index = 1;
  } else if (HasClass(weapon_id, 3) || HasClass(weapon_id, 2)) {
    color_index = 2;
  }
  out.append(open);
  AppendHex(out, At(class_colors, color_index));
  out.append(kColorClose);
  AppendWeaponName(out, text, weapon_id);
}

// Rolls one whole screen. It drops stale locks, resets the buttons, builds and weighs the two
// candidate lists, settles the number of boxes, fills them from left to right and records what was
// offered. Every draw removes its entry from the list, so later boxes choose from what is left.
// With auto_pick it then clicks a random box itself.
void LevelUpScreen::GenerateChoices(bool /*fresh*/, bool auto_pick) {
  Player* p = LivePlayer();
  if (p == nullptr) return;
  // The run's counters, then a new screen's buttons. A lock whose choice the rules no longer
  // admit (the weapon was taken meanwhile, the upgrade reached its maximum) is let go first.
  SetUpRun();
  for (int b = 0; b < static_cast<int>(locked.size()) && b < static_cast<int>(locked_choices.size()); ++b)
    if (locked[static_cast<std::size_t>(b)] && !IsStillOffered(locked_choices[static_cast<std::size_t>(b)])) ReleaseLock(b);
  for (const auto& button : choice_buttons)
    if (button) button->set_interactable(true);
  banishes_this_screen = 0;
  // Comes after the stale locks are released, so the lock button reflects the new count, and
  // before the reveal, which switches the action buttons off again.
  RefreshCounters();
  // The reveal.
  const bool skip_reveal = GameState::options.option_flag_10;  // the "skip choice reveal" option
  if (!skip_reveal)
    for (int i = 0; i < static_cast<int>(choice_pops.size()); ++i) PrepareChoiceReveal(i);
  revealing = !skip_reveal;
  reveal_timer = 0.0f;
  revealed_count = 0;
  // A targeted level-up offers upgrades of its weapon.
  const bool targeted = p->weapon_bonus_levels >= 1 || p->level_up_rule_flag;
  // The value -1 means no particular weapon, and upgrades of all carried weapons qualify.
  const int target_weapon = targeted ? p->weapon_bonus_source : -1;
  // The open clock restarts; a heal of nothing brings health within its maximum.
  open_time = 0.0f;
  p->Heal(p->GetZeroValue(), false);
  // High luck, and whether the run's modifiers admit group-0 weapons outright.
  const bool luck_high = luck >= 0.99f;
  const bool modifier_27 = ModifierActive(kModAdmitGroup0);
  // Whether group-0 weapons may be offered.
  bool group0_admitted = false;
  // The luck roll takes place only when group 1 is full and group 0 has room. The next test can
  // admit the group without luck, through the modifier or a group-0 weapon already carried, but it
  // too demands room.
  if (!p->HasFreeSlotInGroup(1) && p->HasFreeSlotInGroup(0))
    group0_admitted = engine::Random::Range(0.0f, kChanceDrawLimit) < luck;
  if ((modifier_27 || p->group_count[0] > 0) && p->HasFreeSlotInGroup(0)) group0_admitted = true;

  // New-weapon candidates, in weapon id order.
  LevelUpCandidates& weapons = weapon_candidates_;
  weapons.entries.clear();
  std::vector<int>& group0_positions = group0_positions_;
  group0_positions.clear();
  bool group0_found = false;
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  for (int w = 0; w < kWeaponIds; ++w) {
    const WeaponClassRecord& record = ClassRowOf(classes, w);
    if (record.achievement_id != 0 && !AchievementRegistry::IsUnlocked(AchievementId{record.achievement_id})) continue;
    // A locked choice comes back in its own box only.
    if (IsBanishedWeapon(w) || w == kExcludedWeapon || IsLockedChoice(0, w, w)) continue;
    if (p->restricted_offers && !HasOnlyBaseClasses(w)) continue;
    // The same choice between the held test and the duplicate rule as in IsStillOffered.
    if (!p->offer_held_weapons ? p->HasWeapon(w) : !FitsDuplicateRule(w)) continue;
    // Only a weapon that taking the box adds: the hand balance can refuse one its groups have
    // room for.
    if (p->SpawnGroupFor(w) < 0) continue;
    for (WeaponClass weapon_class : record.classes) {
      const int c = static_cast<int>(weapon_class);
      bool admits = false;
      if (c == 0) {
        admits = group0_admitted;
        if (admits) {
          // Noted before the entry is added, so the list's size is the index the entry will get.
          // These positions hold only until the first removal, which is why box 0 alone uses them.
          group0_positions.push_back(weapons.size());
          group0_found = true;
        }
      } else if (c >= 1 && c <= 3) {
        admits = p->HasFreeSlotInGroup(c);
      } else if (c == 4) {
        admits = p->group_count[4] < p->group_capacity[4];
      }
      if (admits) {
        // For a weapon the item index repeats the weapon id. The lock test above and the age reset
        // at the end rely on that.
        weapons.entries.push_back(FillCandidate(0, w, w));
        // One admitting class is enough. Going on would enter a weapon with several open classes
        // more than once and multiply its chance.
        break;
      }
    }
  }
  NormaliseWeights(weapons);

  // Upgrade candidates of the carried weapons; a growable list, as five groups of weapons can
  // hold many more upgrades than any fixed bound.
  LevelUpCandidates& upgrades = upgrade_candidates_;
  upgrades.entries.clear();
  const WeaponStatsTable* stats = GameState::weapon_stats_table.get();
  for (int k = 0; k < Player::kGroupCount; ++k) {
    const auto& row = p->weapons[static_cast<std::size_t>(k)];
    // Bounded by the group's count and by the row's length, as the two are separate values.
    for (int l = 0; l < p->group_count[static_cast<std::size_t>(k)] && l < static_cast<int>(row.size()); ++l) {
      const engine::Ref<WeaponBase>& weapon = row[static_cast<std::size_t>(l)];
      if (!weapon) continue;
      // In a targeted level-up, upgrades of the other weapons are left out here.
      if (target_weapon != -1 && weapon->type_id != target_weapon) continue;
      const std::vector<UpgradeOption>* options = stats != nullptr ? stats->GetUpgradeOptions(WeaponId{weapon->type_id}) : nullptr;
      if (options == nullptr) continue;
      for (const UpgradeOption& option : *options) {
        const int u = static_cast<int>(option.upgrade);
        // An id outside the range would land in another weapon's part of the flat offer counts.
        if (u < 0 || u >= kUpgradeIds) continue;
        if (weapon->UpgradeCount(u) < option.max_count && !IsBanishedUpgrade(weapon->type_id, u) &&
            !IsLockedChoice(1, weapon->type_id, u))
          upgrades.entries.push_back(FillCandidate(1, weapon->type_id, u));
      }
    }
  }
  NormaliseWeights(upgrades);

  // Three or four boxes.
  int n = 3;
  if (engine::Random::Range(0.0f, kChanceDrawLimit) < p->GetOne()) n = 4;
  // A lock on the fourth box forces four boxes; otherwise its choice would have no box to come
  // back in.
  if (locked[3]) n = 4;
  SetShown(three_choice_frame, n == 3);
  SetShown(four_choice_frame, n == 4);
  // Needs both finished lists, because their sizes decide how many unlocked boxes can be filled.
  // From here on each unlocked box is sure to find a candidate in one list or the other.
  n = FitLockedBoxes(n, weapons.size() + upgrades.size());
  // Nothing to offer: the screen closes at once.
  if (n < 1) {
    SetShown(Panel(), false);
    // Taking the larger value keeps a longer invulnerability that is already running.
    p->hit_invuln_timer = std::max(p->hit_invuln_timer, kCloseInvulnerability);
    p->Resume();
    return;
  }
  // Only the boxes on offer show a button; one choice record each.
  for (int i = 0; i < static_cast<int>(choice_buttons.size()); ++i)
    if (choice_buttons[static_cast<std::size_t>(i)]) choice_buttons[static_cast<std::size_t>(i)]->game_object()->SetActive(i < n);
  choices.assign(static_cast<std::size_t>(n), LevelUpChoice{});

  // A box without a text object gets an empty reference, so its choice is still rolled.
  auto text_of = [&](int box) {
    return box < static_cast<int>(choice_texts.size()) ? choice_texts[static_cast<std::size_t>(box)]
                                                        : engine::Ref<engine::TMP_Text>{};
  };
  // A box's text is built in one kept string: each text below starts it with `lead` and appends.
  std::string& out = box_text_;
  // Starting a text overwrites the previous one. The views returned by the builders below point
  // into this same string, so each must be written to its box before the next is started.
  auto start = [&](std::string_view lead) -> std::string& { return out.assign(lead); };
  // True for a group-0 weapon while the player carries none and no box of this screen has had the
  // special text yet. In box 0 the modifier turns it off.
  auto first_main = [&](int weapon_id, bool box0) {
    return group0_found && HasClass(weapon_id, 0) && p->group_count[0] == 0 && (!box0 || !modifier_27);
  };
  auto first_main_text = [&](std::string_view lead, int box, std::string_view open, int weapon_id) -> std::string_view {
    // Clearing the flag limits the special text to one box on each screen.
    group0_found = false;
    SetChoiceRarityColor(4, box);
    start(lead).append(open);
    AppendHex(out, At(class_colors, 3));
    out.append(kColorClose);
    AppendWeaponName(out, text_of(box), weapon_id);
    out.append(kNameClose);
    Localization::AppendTranslation(out, text_of(box), kFirstWeaponSuffixKey);
    return out;
  };
  auto upgrade_text = [&](std::string_view lead, int box, std::string_view open, const LevelUpChoice& c) -> std::string_view {
    SetChoiceRarityColor(GetUpgradeRarity(c.item_index), box);
    AppendWeaponHeading(start(lead), open, c.weapon_id, text_of(box));
    out.append(kUpgradeSeparator).append(kDescriptionOpen);
    WeaponBase::AppendUpgradeDescription(out, text_of(box), c.item_index);
    out.append(kDescriptionClose);
    return out;
  };
  auto weapon_text = [&](std::string_view lead, int box, std::string_view open, int weapon_id,
                         std::string_view suffix_key) -> std::string_view {
    AppendWeaponHeading(start(lead), open, weapon_id, text_of(box));
    out.append(kNameClose);
    Localization::AppendTranslation(out, text_of(box), suffix_key);
    return out;
  };

  // Box 0: a new weapon first.
  int next_box = 0;
  if (locked[0]) {
    // A locked box takes over its stored choice only; its text and colour are not written again
    // here.
    choices[0] = locked_choices[0];
    next_box = 1;
  } else if (first_choice_is_weapon && !weapons.empty() && !targeted) {
    int pick = PickWeighted(weapons, weapons.size());
    // At high luck a uniform pick among the admitted group-0 weapons replaces the weighted one.
    // The list can be empty, hence the test.
    if (luck_high && !group0_positions.empty())
      pick = group0_positions[static_cast<std::size_t>(engine::Random::RandomRangeInt(0, static_cast<int>(group0_positions.size())))];
    // Shared out again, so the remaining weapons keep their relative chances for later boxes.
    const LevelUpChoice c = weapons.Take(pick, true);
    choices[0] = c;
    if (first_main(c.weapon_id, true)) {
      WriteBoxText(0, first_main_text("", 0, kFirstWeaponOpen, c.weapon_id));
    } else {
      SetChoiceRarityColor(GetWeaponRarity(c.weapon_id), 0);
      WriteBoxText(0, weapon_text("", 0, kHeadingOpen, c.weapon_id,
                                  HasClass(c.weapon_id, 4) ? kClass4WeaponSuffixKey : kWeaponSuffixKey));
    }
    if (modifier_27) {
      if (!p->HasFreeSlotInGroup(0)) {
        SetInteractable(p->offer_panel_b, false);
      } else {
        SetShown(p->offer_panel_a, true);
      }
      if (!p->HasFreeSlotInGroup(1)) {
        SetInteractable(p->offer_panel_a, false);
      } else {
        SetShown(p->offer_panel_b, true);
      }
    }
    next_box = 1;
  }

  // The upgrade box.
  if (next_box < n) {
    // This is box 0 when no weapon was placed there, otherwise box 1. If there is no upgrade
    // either, next_box stays and the loop below fills the box.
    const int b = next_box;
    if (locked[static_cast<std::size_t>(b)]) {
      choices[static_cast<std::size_t>(b)] = locked_choices[static_cast<std::size_t>(b)];
      next_box = b + 1;
    } else if (second_choice_is_upgrade && !upgrades.empty()) {
      const LevelUpChoice c = upgrades.Take(PickWeighted(upgrades, upgrades.size()), true);
      choices[static_cast<std::size_t>(b)] = c;
      WriteBoxText(b, upgrade_text("", b, kHeadingOpen, c));
      next_box = b + 1;
    }
  }

  // The remaining boxes: a coin decides between a new weapon and an upgrade.
  for (int i = next_box; i < n; ++i) {
    if (locked[static_cast<std::size_t>(i)]) {
      choices[static_cast<std::size_t>(i)] = locked_choices[static_cast<std::size_t>(i)];
      continue;
    }
    LevelUpChoice c{};
    // Repeats only when the coin says weapon while weapons are held back. The other side of the
    // coin always leaves the loop, so it ends after a few tosses.
    for (;;) {
      const int r = engine::Random::RandomRangeInt(0, 2);
      if (r == 0) {
        // Weapons are held back in a targeted level-up, and while group 0 is admitted but still
        // empty with the weapon-first setting on. They can still appear through the other branch
        // once the upgrades have run out.
        if ((group0_admitted && p->group_count[0] == 0 && first_choice_is_weapon) || targeted) continue;
        if (weapons.empty()) {
          // An empty list hands over to the other one, in both directions, so a box is not left
          // blank while any candidate remains.
          if (!upgrades.empty()) c = upgrades.Take(PickWeighted(upgrades, upgrades.size()), false);
        } else {
          c = weapons.Take(PickWeighted(weapons, weapons.size()), true);
        }
      } else if (upgrades.empty()) {
        if (!weapons.empty()) c = weapons.Take(PickWeighted(weapons, weapons.size()), true);
      } else {
        c = upgrades.Take(PickWeighted(upgrades, upgrades.size()), false);
      }
      break;
    }
    choices[static_cast<std::size_t>(i)] = c;
    if (c.kind == 1) {
      WriteBoxText(i, upgrade_text(kResetText, i, kLoopPrefix, c));
    } else if (first_main(c.weapon_id, false)) {
      WriteBoxText(i, first_main_text(kResetText, i, kLoopFirstWeaponPrefix, c.weapon_id));
    } else {
      WriteBoxText(i, kResetText);
      SetChoiceRarityColor(GetWeaponRarity(c.weapon_id), i);
      WriteBoxText(i, weapon_text(kResetText, i, kLoopPrefix, c.weapon_id, kWeaponSuffixKey));
    }
  }

  // Offer bookkeeping.
  for (int& age : weapon_offer_age) ++age;
  // The choices include the locked boxes, so a locked upgrade counts as offered again on each
  // screen and a locked weapon stays at age 0.
  for (const LevelUpChoice& c : choices) {
    if (c.kind == 0 && c.item_index >= 0 && c.item_index < kWeaponIds) weapon_offer_age[static_cast<std::size_t>(c.item_index)] = 0;
    RecordOffer(c.kind, c.weapon_id, c.item_index);
  }
  // A random one of the boxes on show.
  if (auto_pick) OnChoiceClicked(engine::Random::RandomRangeInt(0, static_cast<int>(choices.size())));
}

}  // namespace game
