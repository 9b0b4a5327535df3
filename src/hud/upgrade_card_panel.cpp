// The tree panel: the walk that brings a tree's look, the loadout entries of the items its cards
// grant and the upgrade markers in step with the profile, and the refund rules.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/upgrade_card.h"

namespace game {

const engine::FieldTable<UpgradeCardPanel> UpgradeCardPanel::fields{{"root_card", &UpgradeCardPanel::root_card},
                                                                    {"all_cards", &UpgradeCardPanel::all_cards}};
ENGINE_COMPONENT(UpgradeCardPanel);

namespace {

// What the character has of a currency kind; 0 for any other kind.
int Held(const CharacterProgress* row, int kind) {
  if (row == nullptr) return 0;
  if (kind == UpgradeCost::kPoints) return row->points;
  if (kind == UpgradeCost::kCurrency) return row->currency;
  return 0;
}

int EquippedCopies(int item) {
  const auto& slots = GameState::selected_items;
  return static_cast<int>(std::count(slots.begin(), slots.end(), CharacterItemId{item}));
}

void SetCardLevel(const UpgradeCard& card, int level) {
  auto& levels = GameState::stats.arena.upgrade_card_values;
  if (card.card_id >= 0 && card.card_id < static_cast<int>(levels.size()))
    levels[static_cast<std::size_t>(card.card_id)] = level;
}

}  // namespace

CharacterProgress* UpgradeCardPanel::SelectedRow() {
  auto& rows = GameState::stats.arena.character_rows;
  const int c = GameState::selected_character;
  return c >= 0 && c < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(c)] : nullptr;
}

bool UpgradeCardPanel::CanPay(int amount, int currency_kind) {
  if (currency_kind != UpgradeCost::kPoints && currency_kind != UpgradeCost::kCurrency) return amount <= 0;
  const CharacterProgress* row = SelectedRow();
  return row != nullptr && Held(row, currency_kind) >= amount;
}

void UpgradeCardPanel::Refresh(bool reset) {
  auto& levels = GameState::stats.arena.upgrade_card_values;
  if (kTreeSeenEntry < static_cast<int>(levels.size())) levels[kTreeSeenEntry] = 1;
  if (!initialised) {
    queue.reserve(10);
    cards.reserve(20);
  }
  queue.clear();
  cards.clear();
  affordable = false;
  if (root_card) AddCard(*root_card, true, {}, reset);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const engine::Ref<UpgradeCard> card = queue[head];
    if (!card) continue;
    const int level = card->Level();
    for (std::size_t i = 0; i < card->children.size(); ++i) {
      UpgradeCard* child = UpgradeCard::CardOf(card->children[i]);
      if (child == nullptr) continue;
      const engine::Ref<engine::Transform> link = i < card->links.size() ? card->links[i] : engine::Ref<engine::Transform>{};
      AddCard(*child, level > 0, link, reset);
    }
  }
  owned_item_cards = 0;
  for (const auto& card : cards) {
    if (!initialised) {
      for (const auto& child_component : card->children) {
        UpgradeCard* child = UpgradeCard::CardOf(child_component);
        if (child == nullptr) continue;
        if (child->parents.empty()) child->parents.reserve(3);
        child->parents.push_back(card);
      }
    }
    if (card->Level() > 0 && card->character_item != 0) ++owned_item_cards;
  }
  if (PreviewMenuHost::Live() != nullptr) PublishMarkers();
  initialised = true;
}

void UpgradeCardPanel::PublishMarkers() {
  // The selection panel's markers carry the hub's upgrade marker with them.
  if (PreviewMenuHost* menu = PreviewMenuHost::Live()) {
    menu->SetUpgradeBadges(affordable);
    menu->RefreshLoadoutMarkers(owned_item_cards);
  }
}

void UpgradeCardPanel::AddCard(UpgradeCard& card, bool available_now, const engine::Ref<engine::Transform>& link, bool reset) {
  card.TakeNodeData();
  if (reset) Refund(card, true);
  const int level = card.Level();
  if (PreviewMenuHost* menu = PreviewMenuHost::Live()) {
    if (engine::Ref<LoadoutItemEntry> entry = menu->LoadoutEntry(card.character_item)) {
      if (level > 0 && card.character_item != 0) {
        entry->game_object()->SetActive(true);
        entry->owned = 1;
        entry->available = 1 - EquippedCopies(card.character_item);
        if (entry->count_text) entry->count_text->set_text(std::to_string(entry->available));
        if (entry->all_equipped_overlay) entry->all_equipped_overlay->SetActive(entry->available == 0);
      } else {
        entry->owned = 0;
        // Nothing of it is owned: an equipped copy can only be taken off.
        entry->available = -EquippedCopies(card.character_item);
      }
    }
  }
  if (link && link->child_count() > 2) link->GetChild(2)->game_object()->SetActive(available_now);
  const bool is_root = root_card && root_card.get() == &card;
  if (reset) card.available = is_root;
  else if (!card.available) card.available = available_now;

  if (UpgradeCardVisuals* v = card.visuals.get()) {
    if (card.button) card.button->set_target_graphic(v->button_graphic);
    v->ShowAvailable(card.available);
    if (v->level_text) v->level_text->set_text(std::to_string(level) + kLevelSeparator + std::to_string(card.MaxLevel()));
    v->ShowLevelMarker(level > 0, level >= card.MaxLevel());
  }
  if (level < card.MaxLevel() && level >= 0 && card.available) {
    const UpgradeCost& cost = card.costs[static_cast<std::size_t>(level)];
    if (Held(SelectedRow(), cost.currency_kind) >= cost.amount) affordable = true;
  }
  // A card reached through a second parent, or again in a cycle, is walked once.
  const engine::Ref<UpgradeCard> self(&card);
  if (std::find(cards.begin(), cards.end(), self) != cards.end()) return;
  cards.push_back(self);
  queue.push_back(self);
}

void UpgradeCardPanel::Refund(UpgradeCard& card, bool all) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(kRefundSound, 0, 0.5f);
  int level = card.Level();
  if (level < 1) return;
  CharacterProgress* row = SelectedRow();
  for (int n = all ? 0 : level - 1; n <= level - 1; ++n) {
    // A level past the card's prices was not paid for: nothing goes back for it.
    const UpgradeCost cost = n < card.MaxLevel() ? card.costs[static_cast<std::size_t>(n)] : UpgradeCost{};
    if (row != nullptr && cost.currency_kind == UpgradeCost::kPoints) row->points += cost.amount;
    if (row != nullptr && cost.currency_kind == UpgradeCost::kCurrency) row->currency += cost.amount;
  }
  level = all ? 0 : level - 1;
  SetCardLevel(card, level);
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  if (menu != nullptr) menu->ShowCounters();
  if (level == 0) {
    for (const auto& child : card.children)
      if (UpgradeCard* c = UpgradeCard::CardOf(child)) c->available = false;
  }
  if (card.character_item != 0) {
    for (CharacterItemId& slot : GameState::selected_items)
      if (slot == CharacterItemId{card.character_item}) slot = CharacterItemId{0};
  }
  if (menu != nullptr) {
    CharacterPreviewPanel* preview = menu->Preview().get();
    if (preview != nullptr && preview->card_list && preview->card_list->shown_card)
      preview->card_list->SetLevelDisplay(preview->card_list->shown_card->Level());
  }
}

void UpgradeCardPanel::RefundBranch(UpgradeCard& card) {
  const int level = card.Level();
  if (level != 1) {
    if (level > 1) Refund(card, false);
    Refresh(false);
    return;
  }
  Refund(card, true);
  // The cards whose children are examined: the card, and every card below it left without a
  // level. A child is examined from each such parent, so one whose other parent goes later is
  // looked at again then; each card is walked once, so a cycle in the data ends.
  std::vector<UpgradeCard*> walk{&card};
  std::unordered_set<UpgradeCard*> walked{&card};
  for (std::size_t head = 0; head < walk.size(); ++head) {
    for (const auto& child_component : walk[head]->children) {
      UpgradeCard* child = UpgradeCard::CardOf(child_component);
      if (child == nullptr || walked.count(child) > 0) continue;
      const bool kept = std::any_of(child->parents.begin(), child->parents.end(),
                                    [](const engine::Ref<UpgradeCard>& p) { return p && p->Level() >= 1; });
      if (!kept) Refund(*child, true);
      if (child->Level() == 0 && walked.insert(child).second) walk.push_back(child);
    }
  }
  Refresh(false);
}

}  // namespace game
