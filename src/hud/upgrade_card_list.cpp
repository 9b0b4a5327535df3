// The detail view of one upgrade card: what it shows, and the purchase of the next level.
#include <cstddef>
#include <string>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/currency_counter.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/upgrade_card.h"
#include "src/run/skill_tree.h"
#include "src/run/stat_reader.h"

namespace game {

const engine::FieldTable<UpgradeCardList> UpgradeCardList::fields{
    {"root", &UpgradeCardList::root},
    {"name_text", &UpgradeCardList::name_text},
    {"description_text", &UpgradeCardList::description_text},
    {"cost_text", &UpgradeCardList::cost_text},
    {"icon_image", &UpgradeCardList::icon_image},
    {"accent_image", &UpgradeCardList::accent_image},
    {"frame_image", &UpgradeCardList::frame_image},
    {"shade_graphic", &UpgradeCardList::shade_graphic},
    {"detail_image", &UpgradeCardList::detail_image},
    {"buy_button", &UpgradeCardList::buy_button},
    {"refund_control", &UpgradeCardList::refund_control},
    {"level_text", &UpgradeCardList::level_text},
    {"stat_line_text", &UpgradeCardList::stat_line_text}};
// The strings are the names these two methods answer to, so a call by name breaks if a string here
// changes, even though the method keeps compiling.
const engine::MessageTable<UpgradeCardList> UpgradeCardList::messages{
    {"Purchase", &UpgradeCardList::Purchase}, {"RefundShownCard", &UpgradeCardList::RefundShownCard}};
ENGINE_COMPONENT(UpgradeCardList);

namespace {

constexpr engine::Color kWhite = UpgradeCardVisuals::kWhite;
constexpr engine::Color kBlack = UpgradeCardVisuals::kBlack;
constexpr engine::Color kGrey = UpgradeCardVisuals::kGrey;

// A view may leave a graphic unset; an empty reference is skipped here, so the callers need no
// checks of their own.
template <class T>
void Tint(const engine::Ref<T>& graphic, engine::Color colour) {
  if (graphic) graphic->set_color(colour);
}

// If either side is missing, the target keeps the sprite it already had, which may be that of the
// card shown before.
void CopySprite(const engine::Ref<engine::Image>& to, const engine::Ref<engine::Image>& from) {
  if (to && from) to->set_sprite(from->sprite());
}

void PlaySound(const char* name, int clip) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, clip, 1.0f);
}

// The tree panel purchases and refunds go through: the main menu's preview's.
UpgradeCardPanel* MenuTree(PreviewMenuHost& menu) {
  // Null when the menu has no preview or the preview has no current tree; both callers test for it
  // before they refund or refresh.
  CharacterPreviewPanel* preview = menu.Preview().get();
  return preview != nullptr ? preview->current_card_panel.get() : nullptr;
}

// The first record of the card's effect block: the bundle of the skill-tree node it stands on.
const ModifierRecord* FirstRecord(const UpgradeCard& card) {
  // The returned pointer leads into the node's own record list, so it is good only while that list
  // stays unchanged; SetLevelDisplay uses it at once and does not keep it.
  const SkillTreeNode* node = card.game_object()->GetComponent<SkillTreeNode>().get();
  return node != nullptr && !node->bundle.records.empty() ? &node->bundle.records.front() : nullptr;
}

}  // namespace

void UpgradeCardList::OnEnable() { RefreshShown(); }

// Puts a card into the view. An empty reference is ignored and leaves the previous card on show.
void UpgradeCardList::Show(engine::Ref<UpgradeCard> card) {
  if (!card) return;
  if (root && !root->active_self()) root->SetActive(true);
  // Must be set before SetLevelDisplay and ShowDescription, which take their card from shown_card
  // and not from an argument.
  shown_card = card;
  SetLevelDisplay(card->Level());
  const bool available = card->available;
  if (UpgradeCardVisuals* v = card->visuals.get()) {
    CopySprite(icon_image, v->icon);
    CopySprite(accent_image, v->accent_image);
    CopySprite(frame_image, v->frame_image);
    CopySprite(detail_image, v->detail_image);
    // Only the accent takes a colour of the card's own; the rest go back to white when available.
    // An unavailable card gets a black icon and grey surroundings.
    Tint(accent_image, available ? v->accent_colour : kGrey);
  }
  Tint(icon_image, available ? kWhite : kBlack);
  Tint(frame_image, available ? kWhite : kGrey);
  Tint(shade_graphic, available ? kWhite : kGrey);
  Localization::SetText(name_text, card->name_key);
  ShowDescription();
  PlaySound(kSelectSound, 1);
}

// Redraws everything that depends on the level. The level comes from the caller, so Purchase can
// pass the new one directly. costs[level] is the price of the step from level to level + 1: with a
// maximum of 3, level 0 shows costs[0], level 2 shows costs[2], and level 3 shows the maxed text
// with the button off.
void UpgradeCardList::SetLevelDisplay(int level) {
  UpgradeCard* card = shown_card.get();
  if (card == nullptr) return;
  const int max = card->MaxLevel();
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  if (level >= 0 && level < max) {
    const UpgradeCost& cost = card->costs[static_cast<std::size_t>(level)];
    if (cost_text) {
      std::string text = std::to_string(cost.amount);
      // A currency kind that is neither points nor currency gets the bare number, with no suffix.
      if (cost.currency_kind == UpgradeCost::kPoints) text += Localization::Translate(cost_text, kPointsSuffixKey);
      if (cost.currency_kind == UpgradeCost::kCurrency) text += Localization::Translate(cost_text, kCurrencySuffixKey);
      cost_text->set_text(text);
    }
    if (buy_button) buy_button->set_interactable(true);
  } else {
    Localization::SetText(cost_text, kMaxedKey);
    if (buy_button) buy_button->set_interactable(false);
  }
  // Only the menu takes cards back.
  if (refund_control) refund_control->game_object()->SetActive(level != 0 && menu != nullptr);
  if (level_text) level_text->set_text(std::to_string(level) + kLevelSeparator + std::to_string(max));
  if (stat_line_text) {
    // A stat card shows the current value of the stat its first record changes; a record scaled
    // by a condition changes it by an amount no single value says.
    const ModifierRecord* first = FirstRecord(*card);
    std::string value;
    // The tests run left to right, so the stat is looked up only for a stat card whose first
    // record has a key and no condition. BuildStatValueText fills value, and its result has the
    // last word on whether the line appears.
    const bool shown = first != nullptr && card->visuals && card->visuals->kind == UpgradeCardVisuals::kStatCard &&
                       first->stat_key != 0 && first->scale_condition_id == 0 &&
                       StatReader::BuildStatValueText(StatReader::GetStatIdForKey(first->stat_key), value);
    stat_line_text->game_object()->SetActive(shown);
    if (shown) Localization::SetText(stat_line_text, kStatLineKey, {value});
  }
  // Purchases and refunds both end up here, so the balances are redrawn together with the level.
  if (menu != nullptr) {
    menu->ShowCounters();
    CharacterPreviewPanel* preview = menu->Preview().get();
    if (preview != nullptr && preview->currency_counter) preview->currency_counter->RefreshSecond();
  }
  ShowDescription();
  // Has to stay after the code above, which may have enabled the button and shown the refund
  // control from the level alone; an unavailable card overrides both.
  if (!card->available) {
    if (buy_button) buy_button->set_interactable(false);
    if (refund_control) refund_control->game_object()->SetActive(false);
  }
}

void UpgradeCardList::ShowDescription() {
  if (UpgradeCard* card = shown_card.get())
    Localization::SetText(description_text, card->description_key, UpgradeCard::BuildDescriptionArgs(*card));
}

void UpgradeCardList::RefreshShown() {
  if (shown_card) SetLevelDisplay(shown_card->Level());
}

// Buys one level of the shown card. All checks come before the first change, so a refused or
// impossible purchase leaves balance and level as they were.
void UpgradeCardList::Purchase() {
  // The run's copy of the view shows cards; buying is the menu's.
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  UpgradeCard* card = shown_card.get();
  if (menu == nullptr || card == nullptr || !card->available) return;
  const int level = card->Level();
  auto& levels = GameState::stats.arena.upgrade_card_values;
  // Guards two lookups at once: level must index the card's prices, and card_id must index the
  // profile's level list.
  if (level >= card->MaxLevel() || level < 0 || card->card_id < 0 || card->card_id >= static_cast<int>(levels.size())) return;
  CharacterProgress* row = UpgradeCardPanel::SelectedRow();
  if (row == nullptr) return;
  const UpgradeCost cost = card->costs[static_cast<std::size_t>(level)];
  // For any other currency kind both flags stay false, so the level is neither refused nor
  // charged.
  const bool points = cost.currency_kind == UpgradeCost::kPoints;
  const bool currency = cost.currency_kind == UpgradeCost::kCurrency;
  // Exactly enough is enough: only a negative remainder refuses.
  if ((points && row->points - cost.amount < 0) || (currency && row->currency - cost.amount < 0)) {
    // A price of 5 against 4 points leaves -1 and lands here; against 5 points it leaves 0 and the
    // purchase goes on.
    PlaySound(kRefusalSound, 0);
    menu->BlinkCounter(cost.currency_kind);
    return;
  }
  if (points) GameState::SpendCharacterPoints(GameState::selected_character, cost.amount);
  if (currency) GameState::SpendCharacterCurrency(GameState::selected_character, cost.amount);
  PlaySound(kPurchaseSound, 0);
  // Raised before the tree is refreshed, because Refresh opens a card's children only when the
  // card's level is above 0.
  levels[static_cast<std::size_t>(card->card_id)] += 1;
  UpgradeCardPanel* tree = MenuTree(*menu);
  if (tree != nullptr) tree->Refresh(false);
  SetLevelDisplay(level + 1);
  if (tree != nullptr && (card->card_id == kStanceCardA || card->card_id == kStanceCardB)) {
    // A stance card takes back every other card of its tree, each with the cards only it kept.
    const engine::Ref<UpgradeCard> bought(card);
    for (const auto& other : tree->all_cards) {
      // Cards with the same card_id share one entry in the level list, so refunding a twin would
      // take back the level just bought.
      if (!other || other == bought || other->card_id == card->card_id) continue;
      while (other->Level() > 1) tree->Refund(*other, false);
      // RefundBranch goes down to the children only from level 1; above that it takes off a single
      // level. The loop therefore first brings a card from 3 to 2 to 1, and this call takes the
      // last level and the cards that depended on it.
      tree->RefundBranch(*other);
    }
  }
  // Saved after the stance refunds, so the profile on disk holds the purchase and everything it
  // took back.
  GameState::SaveGame(-1);
}

void UpgradeCardList::RefundShownCard() {
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  UpgradeCard* card = shown_card.get();
  if (menu == nullptr || card == nullptr || !card->available) return;
  UpgradeCardPanel* tree = MenuTree(*menu);
  if (tree == nullptr) return;
  // Takes back one level, so 3 becomes 2, while 1 becomes 0 and also refunds children left without
  // a levelled parent. Refund redraws the card shown in the menu's preview, so no SetLevelDisplay
  // call is needed here.
  tree->RefundBranch(*card);
  // The prices went back to the character: kept at once, as a purchase is.
  GameState::SaveGame(-1);
}

}  // namespace game
