// The run shop's loadout grid (the weapons held, locked cells), the two rows of run-item icons,
// the details card of a selected cell, the paid slot unlock and the shop's tooltips.
#include <algorithm>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/localization.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/hud/device_glyph_pair.h"
#include "src/hud/game_hud.h"
#include "src/hud/tooltip_panel.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_item_tooltip_trigger.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_currency.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

using shop_detail::Child;
using shop_detail::ChildObject;
using shop_detail::LivePlayer;
using shop_detail::SetShown;

namespace {

constexpr float kCardHeight = 44.0f;  // the details card and the unlock prompt sit above their cell

void SetPixelsPerUnit(const engine::Ref<engine::GameObject>& object, float multiplier) {
  if (!object) return;
  if (engine::Ref<engine::Image> image = object->GetComponent<engine::Image>()) image->set_pixels_per_unit_multiplier(multiplier);
}

// Cells of groups 0 and 1 draw their card on top of the neighbouring rows.
void BringRowToFront(const LoadoutSlotCell& cell) {
  // The parent's parent is what moves, because a later sibling is drawn over the earlier ones:
  // putting the whole row last lifts the card above the rows beside it. Cells of other groups keep
  // their order.
  if (cell.group != 0 && cell.group != 1) return;
  engine::Ref<engine::Transform> parent = cell.transform()->parent();
  engine::Ref<engine::Transform> grandparent = parent ? parent->parent() : engine::Ref<engine::Transform>{};
  if (grandparent) grandparent->SetAsLastSibling();
}

// One panel serves all cells and moves from one to the next. Its position is local to its new
// parent, so it ends 44 units above the cell's origin wherever the cell lies.
void AttachAbove(engine::Transform& panel, LoadoutSlotCell& cell) {
  panel.SetParent(cell.transform(), false);
  BringRowToFront(cell);
  panel.set_local_position({0.0f, kCardHeight, 0.0f});
}

}  // namespace

// The product is cut to a whole number before 50 is added: factor 0 gives 50, 0.5 gives 25 + 50 =
// 75. A factor of -1 would give 0, which the lower bound turns into 1, so a slot is never free.
int RunShop::GetSlotUnlockPrice() {
  return std::max(1, static_cast<int>(CharacterStats::GetSlotPriceFactor() * 50.0f) + 50);
}

// Redraws each cell from the weapon held at its group and slot, so it has to run after any change
// to the weapons, the slot limits or narrowLayout. Without a player the cells stay as they are,
// and only the currency and the item icons are refreshed.
void RunShop::RefreshLoadoutGrid() {
  const Player* player = LivePlayer();
  if (player != nullptr) {
    const WeaponaryTable* weaponary = GameState::weaponary_table.get();
    const float multiplier = narrowLayout ? 2.0f : 5.0f;
    bool group3_filled = false;
    for (int g = 0; g < kGroupCount; ++g) {
      for (int j = 0; j < player->group_capacity[static_cast<size_t>(g)]; ++j) {
        LoadoutSlotCell* cell = CellAt(g, j).get();
        if (cell == nullptr) continue;
        const engine::Ref<engine::GameObject> icon = ChildObject(cell->transform(), 1);
        const WeaponBase* weapon = shop_detail::HeldAt(*player, g, j);
        if (weapon == nullptr) {
          // Group 3 shows all its slots on one cell: an empty later slot leaves a held one shown.
          if (g == 3 && group3_filled) continue;
          // An empty cell cannot be selected, but its group, slot and weapon_id keep their last
          // values; selectable is what tells whether they count.
          cell->selectable = false;
          SetPixelsPerUnit(cell->game_object(), multiplier);
          SetShown(icon, false);
          bool locked = false;
          // The limit is the number of open slots: with a capacity of 6 and a limit of 4, cells 4
          // and 5 show the lock. Only groups 0 and 1 have such limits, so an empty cell of another
          // group shows none.
          if (g == 0) locked = j >= player->group0_limit;
          if (g == 1) locked = j >= player->group1_limit;
          SetShown(cell->lock_overlay, locked);
          continue;
        }
        if (g == 3) group3_filled = true;
        SetShown(icon, true);
        if (icon) {
          if (engine::Ref<engine::Image> image = icon->GetComponent<engine::Image>()) {
            if (weaponary != nullptr) image->set_sprite(weaponary->GetByWeaponId(weapon->type_id).sprite);
          }
          if (engine::Ref<engine::Transform> label = Child(icon->transform(), 0)) {
            // Both counters start at 0, hence the 1 added: level 2 without upgrade applications
            // reads III, and level 4 with two applications reads 4 + 2 + 1 = VII.
            if (engine::Ref<engine::TMP_Text> text = label->GetComponent<engine::TMP_Text>())
              Localization::SetText(text, GameUtils::ToRoman(weapon->level + weapon->upgrade_applications + 1));
          }
        }
        // SelectCell finds the weapon again through this group and slot. On the shared cell of
        // group 3 a later held weapon overwrites an earlier one, so the cell stands for the last
        // one held.
        cell->group = weapon->group;
        cell->slot = weapon->slot;
        cell->weapon_id = weapon->type_id;
        cell->selectable = true;
        SetShown(cell->lock_overlay, false);
        SetPixelsPerUnit(cell->game_object(), multiplier);
      }
    }
  }
  shop_detail::SetNumber(currencyText, kNumberKey, shop_currency::Get());
  RefreshRunItemIcons();
}

// Without a player or an item pool the owned count is 0, so the pool pointer is never read and
// each slot still showing is switched off. The shop's row and the HUD's row are filled from the
// same entries and cannot differ.
int RunShop::RefreshRunItemIcons() {
  const Player* player = LivePlayer();
  const ItemPool* pool = player != nullptr ? player->item_pool.get() : nullptr;
  const int owned = pool != nullptr ? static_cast<int>(pool->owned.size()) : 0;
  // Both rows hold one slot per owned entry; an owned list longer than the rows shows its first entries.
  const int shown = std::min(owned, kIconSlotCount);
  for (std::vector<UIRunItemSlot>* row : {&shopIconSlots, &hudIconSlots}) {
    for (int i = 0; i < static_cast<int>(row->size()); ++i) {
      UIRunItemSlot& slot = (*row)[static_cast<size_t>(i)];
      if (i < shown) {
        const OwnedItemEntry& entry = pool->owned[static_cast<size_t>(i)];
        FillRunItemSlot(slot, entry.item_id, entry.count);
      } else if (slot.slot_object && slot.slot_object->active_self()) {
        // A used-up item leaves the list: the slot past its end is emptied.
        slot.slot_object->SetActive(false);
      }
    }
  }
  return shown;
}

void RunShop::FillRunItemSlot(UIRunItemSlot& slot, int run_item_id, int count) {
  const RunItemDataTable* table = GameState::run_item_table.get();
  const RunItemData& record = RunItemDataTable::Record(table, RunItemId{run_item_id});
  if (slot.run_item_image) slot.run_item_image->set_sprite(record.sprite);
  if (slot.count_label) {
    slot.count_label->run_item_id = run_item_id;
    // Into the label's own storage: the slots are refilled at every sale.
    slot.count_label->title.clear();
    Localization::AppendTranslation(slot.count_label->title, {}, record.name);
    // The title is stored already translated, while the body keeps the record's text value and is
    // not translated here.
    slot.count_label->body_key = record.text;
  }
  // A slot without its object still gets the sprite and the label's texts above; frame, activation
  // and badge all need the object.
  if (!slot.slot_object) return;
  SetPixelsPerUnit(slot.slot_object, narrowLayout ? 2.0f : 5.0f);
  if (engine::Ref<engine::Image> frame = slot.slot_object->GetComponent<engine::Image>()) {
    // The rarity colours are borrowed from the first offer card. Without that card, or with a
    // rarity outside its palette, the frame starts from white.
    const ItemCard* first = offerViews.empty() ? nullptr : offerViews[0].get();
    engine::Color c = engine::Color::white();
    if (first != nullptr && record.rarity >= 0 && record.rarity < static_cast<int>(first->rarity_palette.size()))
      c = first->rarity_palette[static_cast<size_t>(record.rarity)];
    // Half-way to grey, so that the icon stays readable on its frame.
    c.r += (0.5f - c.r) * 0.5f;
    c.g += (0.5f - c.g) * 0.5f;
    c.b += (0.5f - c.b) * 0.5f;
    // Alpha moves half-way to 1 instead of 0.5, so the frame grows more opaque: 0.6 becomes 0.8,
    // while a colour channel of 0.9 becomes 0.7.
    c.a += (1.0f - c.a) * 0.5f;
    frame->set_color(c);
  }
  if (!slot.slot_object->active_self()) slot.slot_object->SetActive(true);
  engine::Ref<engine::Transform> badge = Child(slot.slot_object->transform(), 2);
  engine::Ref<engine::Transform> label = Child(badge, 0);
  engine::Ref<engine::TMP_Text> text = label ? label->GetComponent<engine::TMP_Text>() : engine::Ref<engine::TMP_Text>{};
  if (!text) return;
  // A single copy shows no badge; the number appears from the second copy on.
  badge->game_object()->SetActive(count > 1);
  shop_detail::SetNumber(text, kCountKey, count);
}

// The weapon is looked up anew from the cell's group and slot, and the selection changes only once
// it is found. A cell whose weapon has gone since the last redraw is therefore ignored.
void RunShop::SelectCell(engine::Ref<LoadoutSlotCell> cell) {
  if (!cell || !cell->selectable) return;
  Player* player = LivePlayer();
  WeaponBase* weapon = player != nullptr ? shop_detail::HeldAt(*player, cell->group, cell->slot) : nullptr;
  if (weapon == nullptr) return;
  cellSelected = true;
  selectedCell = cell;
  ItemCard* card = detailCard.get();
  if (card != nullptr) {
    card->game_object()->SetActive(true);
    AttachAbove(*card->transform(), *cell);
  }
  SetShown(detailFrame, true);
  if (card != nullptr) {
    LevelUpBoxData box;
    box.weapon = weapon->type_id;
    // The stored level starts at 0 and the card's at 1. The row index uses the stored level, so a
    // weapon at level 2 shows as level 3 with row 2; a level past the table takes the last row.
    box.level = weapon->level + 1;
    const WeaponItemTable* table = player->weapon_item_table.get();
    const WeaponItemRecord* record = table != nullptr ? table->map.live_map().Get(WeaponId{weapon->type_id}) : nullptr;
    if (record != nullptr && !record->levels.empty())
      box.level_row = record->levels[static_cast<size_t>(std::clamp(weapon->level, 0, static_cast<int>(record->levels.size()) - 1))];
    // For a held weapon the price field carries the gold spent on it, not a shop price.
    box.price = weapon->spent_gold;
    box.over_level = weapon->upgrade_applications;
    box.owned_weapon = engine::Ref<WeaponBase>(weapon);
    card->Fill(box, true);
  }
  // With a gamepad the work ends here: the cell's button stays interactable and the card's two
  // buttons get no listeners from this method.
  if (shop_detail::IsGamepadScheme(*player)) return;
  if (player->hud) player->hud->SelectUIObject({});
  // The button stays off while its card is open; OpenShop turns it on again for the selected cell.
  if (engine::Ref<engine::Selectable> button = cell->GetComponent<engine::Selectable>()) button->set_interactable(false);
  if (card == nullptr || card->detail_buttons.size() < 2) return;
  engine::Ref<RunShop> self(this);
  // Group and slot are copied now because a later grid refresh can bind the same cell to another
  // weapon before the click comes.
  const int group = cell->group;
  const int slot = cell->slot;
  auto then_close = [self] {
    if (!self) return;
    self->HideItemDetails();
    self->ResetCellHighlights();
  };
  if (engine::Button* merge = card->detail_buttons[0].get()) {
    // The card is shared by all cells, so the listeners of the cell shown before must go first.
    // Otherwise one click would also act on that earlier weapon.
    merge->on_click().RemoveAllListeners();
    merge->on_click().AddListener([cell, then_close] {
      if (cell) cell->LevelUp();
      then_close();
    });
  }
  if (engine::Button* sell = card->detail_buttons[1].get()) {
    sell->on_click().RemoveAllListeners();
    sell->on_click().AddListener([cell, group, slot, then_close] {
      if (cell) cell->RemoveWeapon(group, slot, false);
      then_close();
    });
  }
}

// The prompt's cell is remembered in selectedCell, which is where BuyForSelectedCell looks for the
// slot to pay for. Child 0 of the prompt shows the price and child 1 the message.
void RunShop::ShowSlotUnlockPrompt(const std::string& text, engine::Ref<LoadoutSlotCell> cell) {
  if (!levelUpPrompt || !cell) return;
  levelUpPrompt->game_object()->SetActive(true);
  selectedCell = cell;
  AttachAbove(*levelUpPrompt, *cell);
  if (engine::Ref<engine::Transform> price = Child(levelUpPrompt, 0))
    shop_detail::SetNumber(price->GetComponent<engine::TMP_Text>(), kNumberKey, GetSlotUnlockPrice());
  if (engine::Ref<engine::Transform> message = Child(levelUpPrompt, 1))
    Localization::SetText(message->GetComponent<engine::TMP_Text>(), text);
}

// The price comes from the same function as the one on the prompt, so the sum checked is the sum
// shown unless the factor changed in between. Too little gold plays the refusal and leaves slot
// and prompt untouched.
void RunShop::BuyForSelectedCell() {
  Player* player = LivePlayer();
  if (player == nullptr || !selectedCell) return;
  const int price = GetSlotUnlockPrice();
  if (player->gold < price) {
    PlayRefusal();
    return;
  }
  // Group 1 has its own threshold table; a cell of any other group uses the first one. Both values
  // are read before the purchase because the panel may be closed and the grid redrawn after it.
  const bool second_table = selectedCell->group == 1;
  const int index = selectedCell->threshold_index;
  player->BuySlotAdvance(index, second_table, -1);
  // The step that reaches the player's level opens the slot at once: its prompt has done its work.
  if (player->GetLevelThreshold(index, second_table) <= player->level) HideSecondaryPanel();
  RefreshLoadoutGrid();
  Refresh(false);
}

// The point is measured in the shop panel's rectangle, or in the root's when the panel or its
// rectangle is missing. SelectedObjectPoint and ShowSlotTooltip choose the same way, so their
// points share one coordinate space.
engine::Vector2 RunShop::PointerPoint() const {
  const engine::Ref<engine::RectTransform> rect = shopPanel ? shopPanel->GetComponent<engine::RectTransform>() : rootRect;
  return GameUtils::ScreenToCanvas(rect ? rect : rootRect);
}

engine::Vector2 RunShop::SelectedObjectPoint() const {
  const engine::Ref<engine::RectTransform> rect = shopPanel ? shopPanel->GetComponent<engine::RectTransform>() : rootRect;
  const engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  const engine::Ref<engine::GameObject> selected = events ? events->current_selected_game_object() : engine::Ref<engine::GameObject>{};
  return GameUtils::WorldToCanvas(rect ? rect : rootRect, selected ? selected->transform() : engine::Ref<engine::Transform>{});
}

// With a gamepad the tooltip sits on the selected object and the offset is not used. Otherwise a
// pointer at (200, 100) with offset (0, -20) gives (210, 90); the fixed 10 units keep the corner
// off the pointer.
void RunShop::PlaceTooltip(TooltipPanel& panel, const std::string& text, engine::Vector2 offset, bool use_gamepad_rule) {
  const Player* player = LivePlayer();
  engine::Vector2 point;
  if (use_gamepad_rule && player != nullptr && shop_detail::IsGamepadScheme(*player)) {
    point = SelectedObjectPoint();
  } else {
    point = PointerPoint() + engine::Vector2{10.0f, 10.0f} + offset;
  }
  panel.ShowAt(point, text);
}

namespace {

// Shows one of the tooltip's two layouts (child 0 or 1) and makes its text the tooltip's text.
void ChooseLayout(TooltipPanel& panel, int shown) {
  const engine::Ref<engine::Transform> t = panel.transform();
  for (int i = 0; i < 2; ++i)
    if (engine::Ref<engine::GameObject> layout = ChildObject(t, i)) layout->SetActive(i == shown);
  // When the chosen layout has no text of its own, the panel keeps the text object it had before.
  if (engine::Ref<engine::Transform> layout = Child(t, shown))
    if (engine::Ref<engine::TMP_Text> text = layout->GetComponent<engine::TMP_Text>()) panel.text = text;
}

}  // namespace

void RunShop::ShowTooltip(const std::string& text) {
  if (!tooltip) return;
  ChooseLayout(*tooltip, 0);
  PlaceTooltip(*tooltip, text, {0.0f, 0.0f}, true);
}

void RunShop::ShowSlotTooltip(const std::string& text, bool alternate_layout, engine::Ref<engine::Transform> anchor,
                              engine::Vector2 offset) {
  if (!tooltip) return;
  ChooseLayout(*tooltip, alternate_layout ? 1 : 0);
  // An anchor overrides the input scheme: the tooltip then sits at the anchor plus 10 units and
  // the offset, with a gamepad too. Only without one does PlaceTooltip decide.
  if (!anchor) {
    PlaceTooltip(*tooltip, text, offset, true);
    return;
  }
  const engine::Ref<engine::RectTransform> rect = shopPanel ? shopPanel->GetComponent<engine::RectTransform>() : rootRect;
  tooltip->ShowAt(GameUtils::WorldToCanvas(rect ? rect : rootRect, anchor) + engine::Vector2{10.0f, 10.0f} + offset, text);
}

// Two texts come from different sources: text is shown as given, while key and args are turned
// into a translated line on child 2. Without child 2 only the first appears.
void RunShop::ShowDetailTooltip(const std::string& text, const std::string& key, const std::vector<engine::Boxed>& args) {
  if (!secondaryTooltip) return;
  PlaceTooltip(*secondaryTooltip, text, {0.0f, 0.0f}, true);
  if (engine::Ref<engine::Transform> body = Child(secondaryTooltip->transform(), 2))
    Localization::SetText(body->GetComponent<engine::TMP_Text>(), key, args);
}

// Offers are tried in card order, and the first with a buy object active in the hierarchy wins;
// defaultSelection is the fallback when all are sold or hidden. OpenShop therefore calls this
// after the views have been reset.
void RunShop::SelectFirstActiveOffer() {
  Player* player = LivePlayer();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud != nullptr) hud->SelectUIObject({});
  engine::Ref<engine::GameObject> target = defaultSelection;
  for (const engine::Ref<ItemCard>& view : offerViews) {
    if (!view) continue;
    const engine::Ref<engine::GameObject> buy = shop_detail::BuyObject(*view);
    if (buy && buy->active_in_hierarchy()) {
      target = buy;
      break;
    }
  }
  if (player != nullptr && shop_detail::IsGamepadScheme(*player)) {
    if (target) {
      if (engine::Ref<DeviceGlyphPair> look = target->GetComponent<DeviceGlyphPair>()) look->Refresh();
    }
    if (hud != nullptr) hud->SelectUIObject(target);
  } else if (hud != nullptr) {
    // Without a gamepad nothing is highlighted; the target is only remembered in the HUD.
    hud->rememberedSelection = target;
  }
}

// Marks are only added here: a cell marked earlier stays marked, and cells of other kinds are not
// touched.
void RunShop::MarkCellsOfWeaponKind(int weapon_kind) {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  shop_detail::ForEachHeld(*player, [&](WeaponBase& w, int g, int j) {
    if (WeaponKindOf(w.type_id) != weapon_kind) return;
    if (LoadoutSlotCell* cell = CellAt(g, j).get()) cell->marked = true;
  });
}

}  // namespace game
