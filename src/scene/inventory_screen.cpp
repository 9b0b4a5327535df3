/*
 * Keeps the item records in GameState::inventory_entries in step with the widgets that show them,
 * and equips, unequips and uses items. Start sorts the records, builds the bag and restores what
 * was equipped; a right click on a slot view then opens a menu and sets selected_slot, on which
 * the menu's method acts. Occupied records must stand together at the front, since searches stop
 * at the first empty key and used_slots is where the next new item goes. Records, equipped_items
 * and widgets refer to one another by index, so moving one means correcting the others.
 */
#include "src/scene/inventory_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/input/legacy_input.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"

namespace game {

const engine::FieldTable<InventorySlotView> InventorySlotView::fields{
    {"slot_index", &InventorySlotView::slot_index},
    {"image", &InventorySlotView::image},
    {"equipped_marker", &InventorySlotView::equipped_marker},
    {"count_text", &InventorySlotView::count_text}};
ENGINE_COMPONENT(InventorySlotView);

const engine::FieldTable<PreviewRotator> PreviewRotator::fields{};
ENGINE_COMPONENT(PreviewRotator);

const engine::FieldTable<InventoryScreen> InventoryScreen::fields{
    {"bag_content", &InventoryScreen::bag_content},
    {"preview_parent", &InventoryScreen::preview_parent},
    {"bag_widget_prefab", &InventoryScreen::bag_widget_prefab},
    {"name_text", &InventoryScreen::name_text},
    {"description_text", &InventoryScreen::description_text},
    {"effect_text", &InventoryScreen::effect_text},
    {"equip_menu", &InventoryScreen::equip_menu},
    {"unequip_menu", &InventoryScreen::unequip_menu},
    {"use_menu", &InventoryScreen::use_menu},
    {"equip_container_a", &InventoryScreen::equip_container_a},
    {"equip_container_b", &InventoryScreen::equip_container_b},
    {"usable_slots_a", &InventoryScreen::usable_slots_a}};
const engine::MessageTable<InventoryScreen> InventoryScreen::messages{{"EquipSelected", &InventoryScreen::EquipSelected},
                                                                      {"UnequipSelected", &InventoryScreen::UnequipSelected},
                                                                      {"UseSelected", &InventoryScreen::UseSelected},
                                                                      {"CloseMenus", &InventoryScreen::CloseMenus}};
ENGINE_COMPONENT(InventoryScreen);

namespace {

constexpr int kKindEquipA = 0;
constexpr int kKindIngredientA = 1;
constexpr int kKindIngredientB = 2;
constexpr int kKindUsable = 3;
constexpr int kKindEquipB = 4;

std::vector<InventoryEntry>& Slots() { return GameState::inventory_entries; }
int SlotCount() { return static_cast<int>(Slots().size()); }
// Null for an index outside the list, so the -1 of a widget without a slot can be passed in as it
// is. The pointer leads into the vector and must not be kept across a resize.
InventoryEntry* SlotAt(int i) { return i >= 0 && i < SlotCount() ? &Slots()[static_cast<size_t>(i)] : nullptr; }

// The occupied slots: from the first one up to the first empty key.
int OccupiedCount() {
  int n = 0;
  while (n < SlotCount() && InventoryScreen::KeyOf(Slots()[static_cast<size_t>(n)]) != 0) ++n;
  return n;
}

std::vector<InventoryItemId>& Pending() { return GameState::run_inventory_items; }

engine::Ref<InventorySlotView> ViewAt(const std::vector<engine::Ref<InventorySlotView>>& views, int i) {
  return i >= 0 && i < static_cast<int>(views.size()) ? views[static_cast<size_t>(i)] : engine::Ref<InventorySlotView>{};
}

void SetEnabled(const engine::Ref<engine::Behaviour>& b, bool on) {
  if (b) b->set_enabled(on);
}

// From `index` on, every entry of the pending keys takes the next one's value up to the first free
// entry; the last entry becomes free.
void ShiftPendingFrom(int index) {
  auto& keys = Pending();
  const int n = static_cast<int>(keys.size());
  if (index < 0 || index >= n) return;
  // Keys 5, 7, 9, None with index 1 become 5, 9, None, None. In a full list 5, 7, 9 with index 0
  // the loop leaves 7, 9, 9, and the line after it clears the repeated last key.
  for (int j = index; j < n - 1 && keys[static_cast<size_t>(j)] != InventoryItemId::None; ++j)
    keys[static_cast<size_t>(j)] = keys[static_cast<size_t>(j) + 1];
  keys[static_cast<size_t>(n) - 1] = InventoryItemId::None;
}

}  // namespace

// --- Slot fields ---

int& InventoryScreen::EquipWidget(InventoryEntry& slot) { return slot.value; }
// Index into bag_widgets. ConsumeOne sets it to -1 on a record it has cleared, and CompactSlots
// looks for that mark.
int& InventoryScreen::WidgetIndex(InventoryEntry& slot) { return slot.order; }
// Index into GameState::equipped_items, whose entry in turn holds the bag slot's index, or -1 when
// free. It has a meaning just while IsEquipped is true, since Unequip leaves the old number in
// place.
int& InventoryScreen::EquipSlot(InventoryEntry& slot) { return slot.value_b; }
bool InventoryScreen::IsEquipped(const InventoryEntry& slot) { return slot.value_c != 0; }
void InventoryScreen::SetEquipped(InventoryEntry& slot, bool equipped) { slot.value_c = equipped ? 1 : 0; }
int InventoryScreen::KeyOf(const InventoryEntry& slot) { return static_cast<int>(slot.item_id); }

Inventory_item InventoryScreen::ItemOf(int key) {
  if (!GameState::inventory_item_table) return Inventory_item{};
  return GameState::inventory_item_table->Get(static_cast<InventoryItemId>(key));
}

// The static operations share these widget lists. Once they are cleared, ViewAt finds nothing and
// the operations change the records alone, which are not reset here.
void InventoryScreen::ResetStatics() {
  equip_widgets_a.clear();
  equip_widgets_b.clear();
  bag_widgets.clear();
  used_slots = drop_capacity = droppable_count = 0;
  active_screen = {};
}

// --- Static operations ---

void InventoryScreen::AddItem(int key) {
  // Key 0 ends the occupied slots; it is never an item.
  if (key == 0) return;
  // A stackable item joins the slot that already holds it. The first one takes a slot of its own
  // without raising count, so count is the number held beyond the first: three of one item in a
  // slot that began at 0 give count 2.
  if (ItemOf(key).stackable) {
    const int occupied = OccupiedCount();
    for (int i = 0; i < occupied; ++i) {
      InventoryEntry& slot = Slots()[static_cast<size_t>(i)];
      if (KeyOf(slot) == key) {
        slot.count += 1;
        return;
      }
    }
  }
  InventoryEntry* slot = SlotAt(used_slots);
  if (slot == nullptr) return;
  slot->item_id = static_cast<InventoryItemId>(key);
  WidgetIndex(*slot) = used_slots;
  used_slots += 1;
}

void InventoryScreen::RemoveKey(int key) { ShiftPendingFrom(LastIndexOfKey(key)); }

bool InventoryScreen::HasItem(int key) {
  const int occupied = OccupiedCount();
  for (int i = 0; i < occupied; ++i)
    if (KeyOf(Slots()[static_cast<size_t>(i)]) == key) return true;
  return false;
}

bool InventoryScreen::HasFewerThan(int key, int n) {
  const int occupied = OccupiedCount();
  for (int i = 0; i < occupied; ++i) {
    const InventoryEntry& slot = Slots()[static_cast<size_t>(i)];
    if (KeyOf(slot) == key) return slot.count < n;
  }
  return false;
}

bool InventoryScreen::IsKeyListed(int key) {
  for (InventoryItemId k : Pending()) {
    if (k == InventoryItemId::None) return false;
    if (static_cast<int>(k) == key) return true;
  }
  return false;
}

int InventoryScreen::LastIndexOfKey(int key) {
  const auto& keys = Pending();
  for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i)
    if (static_cast<int>(keys[static_cast<size_t>(i)]) == key) return i;
  return -1;
}

int InventoryScreen::RemoveKeyAt(int index) {
  ShiftPendingFrom(index);
  return static_cast<int>(Pending().size()) - 1;
}

void InventoryScreen::ListKey(int key) {
  for (InventoryItemId& k : Pending()) {
    if (k != InventoryItemId::None) continue;
    k = static_cast<InventoryItemId>(key);
    droppable_count += 1;
    return;
  }
}

// The value is a bag slot index, as EquipSelected stores it, not an item key; -1 would match a
// free entry.
bool InventoryScreen::IsEquippedValue(int value) {
  return std::find(GameState::equipped_items.begin(), GameState::equipped_items.end(), value) !=
         GameState::equipped_items.end();
}

// The stacking half of AddItem without its fallback to a new slot: false means that the item is
// not stackable or no slot holds it yet, and that nothing was changed.
bool InventoryScreen::AddToStack(int key) {
  if (!ItemOf(key).stackable) return false;
  const int occupied = OccupiedCount();
  for (int i = 0; i < occupied; ++i) {
    InventoryEntry& slot = Slots()[static_cast<size_t>(i)];
    if (KeyOf(slot) == key) {
      slot.count += 1;
      return true;
    }
  }
  return false;
}

// Undoes what EquipSelected set: the equipped_items entry, the record's flag, the bag marker, the
// equip widget and the screen's count. The item's kind, read from the record's key, chooses the
// widget list, so the record must still be filled. One that is not equipped is left alone.
void InventoryScreen::Unequip(InventoryEntry& slot) {
  if (!IsEquipped(slot)) return;
  const int entry = EquipSlot(slot);
  if (entry >= 0 && entry < static_cast<int>(GameState::equipped_items.size()))
    GameState::equipped_items[static_cast<size_t>(entry)] = -1;
  SetEquipped(slot, false);
  if (engine::Ref<InventorySlotView> bag = ViewAt(bag_widgets, WidgetIndex(slot))) SetEnabled(bag->equipped_marker, false);
  const int kind = ItemOf(KeyOf(slot)).item_type;
  const bool group_a = kind == kKindEquipA;
  if (!group_a && kind != kKindEquipB) return;
  if (engine::Ref<InventorySlotView> w = ViewAt(group_a ? equip_widgets_a : equip_widgets_b, EquipWidget(slot))) {
    w->slot_index = -1;
    SetEnabled(w->image, false);
  }
  if (InventoryScreen* screen = active_screen.get()) {
    int& count = group_a ? screen->equipped_a : screen->equipped_b;
    count = std::max(0, count - 1);
  }
}

// Count 0 still stands for one item. From count 2, three calls give 1, then 0 with the number
// hidden, then a cleared record.
void InventoryScreen::ConsumeOne(int slot_index) {
  InventoryEntry* slot = SlotAt(slot_index);
  if (slot == nullptr) return;
  if (slot->count > 0) {
    slot->count -= 1;
    if (engine::Ref<InventorySlotView> bag = ViewAt(bag_widgets, WidgetIndex(*slot)); bag && bag->count_text) {
      if (slot->count == 0) bag->count_text->set_enabled(false);
      bag->count_text->set_text(std::to_string(slot->count));
    }
    return;
  }
  // A used-up item leaves its equip slot free before the record is cleared.
  Unequip(*slot);
  *slot = InventoryEntry{};
  // Marks the gap for CompactSlots. Removing the slot here would shift the indexes that
  // UseSelected has still to consume.
  WidgetIndex(*slot) = -1;
}

// Closes the gap at a by moving the later records one place forward and correcting the indexes
// that point at them. The record at a is overwritten without its equip links being undone, so an
// equipped item has to go through Unequip first, as in ConsumeOne.
void InventoryScreen::RemoveSlot(int a) {
  const int n = SlotCount();
  if (a < 0 || a >= n) return;
  if (ItemOf(KeyOf(Slots()[static_cast<size_t>(a)])).counted) droppable_count -= 1;
  for (int i = a; i < n - 1; ++i) {
    InventoryEntry& next = Slots()[static_cast<size_t>(i) + 1];
    // An equipped record moves from i + 1 to i, so both places that hold its slot index drop by
    // one: with slot 2 removed, an item in slot 4 has its equipped_items entry and its equip
    // widget changed from 4 to 3.
    if (IsEquipped(next)) {
      const int entry = EquipSlot(next);
      if (entry >= 0 && entry < static_cast<int>(GameState::equipped_items.size()))
        GameState::equipped_items[static_cast<size_t>(entry)] -= 1;
      const int kind = ItemOf(KeyOf(next)).item_type;
      if (kind == kKindEquipA || kind == kKindEquipB)
        if (engine::Ref<InventorySlotView> w =
                ViewAt(kind == kKindEquipA ? equip_widgets_a : equip_widgets_b, EquipWidget(next)))
          w->slot_index -= 1;
    }
    Slots()[static_cast<size_t>(i)] = next;
    engine::Ref<InventorySlotView> to = ViewAt(bag_widgets, i);
    engine::Ref<InventorySlotView> from = ViewAt(bag_widgets, i + 1);
    // The widget objects keep their places in the bag; what they show is copied from the next one,
    // before that one is overwritten in the following round.
    if (to && from) {
      if (to->image && from->image) {
        to->image->set_sprite(from->image->sprite());
        to->image->set_enabled(from->image->enabled());
      }
      if (to->equipped_marker && from->equipped_marker) to->equipped_marker->set_enabled(from->equipped_marker->enabled());
      if (to->count_text && from->count_text) {
        to->count_text->set_text(from->count_text->text());
        to->count_text->set_enabled(from->count_text->enabled());
      }
    }
    // A widget that now shows an empty slot has no slot to act on.
    if (to) to->slot_index = KeyOf(Slots()[static_cast<size_t>(i)]) != 0 ? i : -1;
    int& widget = WidgetIndex(Slots()[static_cast<size_t>(i)]);
    // The record now belongs to the widget one place earlier. A -1 has to survive the move, so
    // that CompactSlots still recognises another gap.
    if (widget > 0) widget -= 1;
  }
  Slots()[static_cast<size_t>(n) - 1] = InventoryEntry{};
  if (engine::Ref<InventorySlotView> last = ViewAt(bag_widgets, n - 1)) {
    last->slot_index = -1;
    SetEnabled(last->image, false);
    SetEnabled(last->equipped_marker, false);
    SetEnabled(last->count_text, false);
  }
  used_slots = std::max(0, used_slots - 1);
}

void InventoryScreen::CompactSlots() {
  // Each removal closes one gap, so the walk ends after at most one removal per slot.
  for (int k = 0, removals = 0; k < SlotCount() - 1 && removals <= SlotCount(); ++k) {
    InventoryEntry& slot = Slots()[static_cast<size_t>(k)];
    if (KeyOf(slot) == 0 && WidgetIndex(slot) == -1) {
      RemoveSlot(k);
      ++removals;
      // The next record has just moved into k and may be a gap too, so the same index is looked at
      // again: with gaps at 2 and 3, the second is also found at 2.
      --k;
    }
  }
}

// --- Screen ---

int InventoryScreen::GetUsableSlotsA() const {
  // A setting of 6 over 4 children gives 4. A setting of 4 over 6 children gives 4 as well, and
  // BindEquipWidgets shows children 4 and 5 as locked.
  const int children = equip_container_a ? equip_container_a->child_count() : 0;
  return std::min(usable_slots_a, children);
}

void InventoryScreen::BindEquipWidgets() {
  widget_count_b = equip_container_b ? equip_container_b->child_count() : 0;
  equip_widgets_a.clear();
  equip_widgets_b.clear();
  // A child without the component still takes a null entry, so that a widget's index in the list
  // equals its child index, which the records store.
  if (equip_container_a)
    for (int i = 0; i < equip_container_a->child_count(); ++i)
      equip_widgets_a.push_back(equip_container_a->GetChild(i)->GetComponent<InventorySlotView>());
  const engine::Ref<engine::Sprite> locked =
      GameHooks::locked_slot_sprite ? GameHooks::locked_slot_sprite() : engine::Ref<engine::Sprite>{};
  for (int i = GetUsableSlotsA(); i < static_cast<int>(equip_widgets_a.size()); ++i) {
    const engine::Ref<InventorySlotView>& w = equip_widgets_a[static_cast<size_t>(i)];
    if (!w || !w->image) continue;
    w->image->set_sprite(locked);
    w->image->set_enabled(true);
  }
  if (equip_container_b)
    for (int i = 0; i < equip_container_b->child_count(); ++i)
      equip_widgets_b.push_back(equip_container_b->GetChild(i)->GetComponent<InventorySlotView>());
}

void InventoryScreen::Start() {
  active_screen = engine::Ref<InventoryScreen>(this);
  equipped_a = equipped_b = 0;
  BindEquipWidgets();
  // The five entries start free and RestoreEquipped fills them again, because the sort below can
  // move a record away from the slot index stored before.
  GameState::equipped_items.assign(5, -1);
  auto& slots = Slots();
  const int n = SlotCount();
  // Adjacent swaps put lower kinds first among items added after higher ones.
  for (int j = 0; j < n && KeyOf(slots[static_cast<size_t>(j)]) != 0; ++j) {
    // A kind must be strictly lower to move forward, so equal kinds keep their order. With rising
    // widget indexes, kinds 3, 0, 4, 0 become 0, 3, 0, 4 after the first pass and 0, 0, 3, 4 after
    // the second.
    for (int k = 0; k < n - 1 && KeyOf(slots[static_cast<size_t>(k)]) != 0; ++k) {
      InventoryEntry& a = slots[static_cast<size_t>(k)];
      InventoryEntry& b = slots[static_cast<size_t>(k) + 1];
      if (KeyOf(b) == 0) break;
      if (ItemOf(KeyOf(b)).item_type < ItemOf(KeyOf(a)).item_type && WidgetIndex(a) < WidgetIndex(b)) std::swap(a, b);
    }
  }
  const int occupied = OccupiedCount();
  if (bag_content && bag_widget_prefab) {
    for (int k = 0; k < occupied; ++k) {
      engine::Object::Instantiate(bag_widget_prefab, bag_content);
      // Widgets are numbered anew after the sort, in child order. This needs bag_content to have
      // no children beforehand, because bag_widgets is read from all its children below.
      WidgetIndex(slots[static_cast<size_t>(k)]) = k;
    }
    for (int k = occupied; k < n; ++k) {
      engine::Ref<engine::GameObject> w = engine::Object::Instantiate(bag_widget_prefab, bag_content);
      if (w->transform()->child_count() > 0)
        if (engine::Ref<engine::Image> image = w->transform()->GetChild(0)->GetComponent<engine::Image>())
          image->set_enabled(false);
    }
  }
  bag_widgets.clear();
  if (bag_content)
    for (int i = 0; i < bag_content->child_count(); ++i)
      bag_widgets.push_back(bag_content->GetChild(i)->GetComponent<InventorySlotView>());
  // Marks and counts show only for the slots below that are equipped or stacked.
  for (const engine::Ref<InventorySlotView>& w : bag_widgets) {
    if (!w) continue;
    SetEnabled(w->equipped_marker, false);
    SetEnabled(w->count_text, false);
  }
  for (int b = 0; b < occupied; ++b) {
    InventoryEntry& slot = slots[static_cast<size_t>(b)];
    const Inventory_item item = ItemOf(KeyOf(slot));
    engine::Ref<InventorySlotView> w = ViewAt(bag_widgets, WidgetIndex(slot));
    if (!w) continue;
    if (w->image) w->image->set_sprite(item.sprite);
    w->slot_index = b;
    // One preview per occupied slot, in slot order, so a slot finds its preview by index.
    engine::Ref<engine::GameObject> preview =
        item.preview_prefab && preview_parent ? engine::Object::Instantiate(item.preview_prefab, preview_parent)
                                               : engine::GameObject::Create("NoPreview");
    if (!item.preview_prefab && preview_parent) preview->transform()->SetParent(preview_parent, false);
    preview->SetActive(false);
    w->preview = preview;
    if (slot.count > 0 && w->count_text) {
      w->count_text->set_text(std::to_string(slot.count));
      w->count_text->set_enabled(true);
    }
    if (IsEquipped(slot)) RestoreEquipped(slot, w->image ? w->image->sprite() : engine::Ref<engine::Sprite>{}, b);
  }
  used_slots = occupied;
}

// Rebuilds the links of a record marked as equipped: its widget, its equipped_items entry, the
// group's count and the bag marker. Widget and entry get the slot's present index, which the sort
// in Start may have changed.
void InventoryScreen::RestoreEquipped(InventoryEntry& slot, engine::Ref<engine::Sprite> sprite, int slot_index) {
  const int kind = ItemOf(KeyOf(slot)).item_type;
  const bool group_a = kind == kKindEquipA;
  if (!group_a && kind != kKindEquipB) return;
  // Indexes from the save file are checked before they address anything.
  engine::Ref<InventorySlotView> w = ViewAt(group_a ? equip_widgets_a : equip_widgets_b, EquipWidget(slot));
  const int entry = EquipSlot(slot);
  // A link that does not fit, such as a widget index past the children of the container, turns the
  // item back into an unequipped one that stays in the bag.
  if (!w || entry < 0 || entry >= static_cast<int>(GameState::equipped_items.size())) {
    SetEquipped(slot, false);
    return;
  }
  if (w->image) {
    w->image->set_sprite(sprite);
    w->image->set_enabled(true);
  }
  w->slot_index = slot_index;
  GameState::equipped_items[static_cast<size_t>(entry)] = slot_index;
  (group_a ? equipped_a : equipped_b) += 1;
  if (engine::Ref<InventorySlotView> bag = ViewAt(bag_widgets, WidgetIndex(slot))) SetEnabled(bag->equipped_marker, true);
}

void InventoryScreen::Update() {
  // GetMouseButton is true in each frame while the button is down, so a press that begins inside a
  // menu and is dragged out of it closes the menu too.
  if (!engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButton(1)) return;
  const engine::Vector3 m = engine::Input::mouse_position();
  for (const engine::Ref<engine::GameObject>& menu : {equip_menu, unequip_menu, use_menu}) {
    if (!menu || !menu->active_self() || menu->transform()->child_count() == 0) continue;
    engine::Ref<engine::RectTransform> area = menu->transform()->GetChild(0).As<engine::RectTransform>();
    if (area && !engine::RectTransformUtility::RectangleContainsScreenPoint(area, {m.x, m.y}, engine::Camera::main())) {
      CloseMenus();
      return;
    }
  }
}

void InventoryScreen::CloseMenus() {
  for (const engine::Ref<engine::GameObject>& menu : {equip_menu, unequip_menu, use_menu})
    if (menu) menu->SetActive(false);
}

void InventoryScreen::OpenMenuFor(int slot_index, const engine::Ref<engine::GameObject>& menu,
                                  const engine::Ref<engine::Transform>& at) {
  if (!menu) return;
  menu->SetActive(true);
  if (at) menu->transform()->set_position(at->position());
  // EquipSelected, UnequipSelected and UseSelected read this, so a menu shown in another way would
  // act on the slot chosen earlier.
  selected_slot = slot_index;
}

void InventoryScreen::ShowItem(int slot_index) {
  InventoryEntry* slot = SlotAt(slot_index);
  if (slot == nullptr) return;
  if (preview_parent && slot_index < preview_parent->child_count()) {
    engine::Ref<engine::GameObject> shown = preview_parent->GetChild(slot_index)->game_object();
    shown->SetActive(true);
    // A second click on the same item must not switch its preview off again.
    if (current_preview && current_preview != shown) current_preview->SetActive(false);
    current_preview = shown;
  }
  const Inventory_item item = ItemOf(KeyOf(*slot));
  if (name_text) name_text->set_text(item.name);
  if (description_text) description_text->set_text(item.text_a);
  if (effect_text) effect_text->set_text(item.text_b);
}

// Equipping needs two free places: an entry in equipped_items, which both groups share, and a
// widget in the item's own group. If either is lacking nothing is equipped, and the menu closes in
// any case.
void InventoryScreen::EquipSelected() {
  InventoryEntry* slot = SlotAt(selected_slot);
  auto& entries = GameState::equipped_items;
  const auto free_entry = std::find(entries.begin(), entries.end(), -1);
  if (slot != nullptr && KeyOf(*slot) != 0 && !IsEquipped(*slot) && free_entry != entries.end()) {
    const Inventory_item item = ItemOf(KeyOf(*slot));
    const bool group_a = item.item_type == kKindEquipA;
    if (group_a || item.item_type == kKindEquipB) {
      int& equipped = group_a ? equipped_a : equipped_b;
      const int usable = group_a ? GetUsableSlotsA() : widget_count_b;
      const auto& widgets = group_a ? equip_widgets_a : equip_widgets_b;
      int j = -1;
      // With usable 4 and 4 equipped the loop does not start, j stays -1 and nothing changes. The
      // search ends at usable so that it does not take a locked widget.
      for (int i = 0; equipped < usable && i < usable && i < static_cast<int>(widgets.size()); ++i) {
        if (widgets[static_cast<size_t>(i)] && widgets[static_cast<size_t>(i)]->slot_index == -1) {
          j = i;
          break;
        }
      }
      if (j >= 0) {
        const engine::Ref<InventorySlotView>& w = widgets[static_cast<size_t>(j)];
        w->slot_index = selected_slot;
        if (w->image) {
          w->image->set_sprite(item.sprite);
          w->image->set_enabled(true);
        }
        const int i = static_cast<int>(free_entry - entries.begin());
        // These are the links the other methods follow. If slot 6 goes to widget 1 and entry 2,
        // the record holds 1 and 2, while the widget and the entry both hold 6.
        EquipWidget(*slot) = j;
        EquipSlot(*slot) = i;
        SetEquipped(*slot, true);
        *free_entry = selected_slot;
        if (engine::Ref<InventorySlotView> bag = ViewAt(bag_widgets, WidgetIndex(*slot)))
          SetEnabled(bag->equipped_marker, true);
        equipped += 1;
      }
    }
  }
  if (equip_menu) equip_menu->SetActive(false);
}

void InventoryScreen::UnequipSelected() {
  if (InventoryEntry* slot = SlotAt(selected_slot)) Unequip(*slot);
  if (unequip_menu) unequip_menu->SetActive(false);
}

// Turns the selected item and two ingredients into the item whose key is the selected one's
// value_b. Without two ingredients in other slots nothing is consumed.
void InventoryScreen::UseSelected() {
  InventoryEntry* selected = SlotAt(selected_slot);
  if (selected == nullptr || KeyOf(*selected) == 0) {
    if (use_menu) use_menu->SetActive(false);
    return;
  }
  // Read before anything is consumed, since ConsumeOne can clear this record and CompactSlots can
  // move another into its place.
  const int result_key = ItemOf(KeyOf(*selected)).value_b;
  std::vector<int> ingredients;
  // Takes the first two slots that hold an ingredient; a stack counts as one slot however high its
  // count.
  for (int i = 0; i < SlotCount() && ingredients.size() < 2; ++i) {
    if (i == selected_slot) continue;
    const InventoryEntry& slot = Slots()[static_cast<size_t>(i)];
    if (KeyOf(slot) == 0) continue;
    const int kind = ItemOf(KeyOf(slot)).item_type;
    if (kind == kKindIngredientA || kind == kKindIngredientB) ingredients.push_back(i);
  }
  if (ingredients.size() < 2) {
    if (use_menu) use_menu->SetActive(false);
    return;
  }
  // All three are consumed before the gaps are closed, because the collected indexes hold just
  // until records move.
  ConsumeOne(selected_slot);
  for (int i : ingredients) ConsumeOne(i);
  CompactSlots();
  // An item that yields nothing is used up without adding a key 0, which would end the list.
  if (result_key != 0) {
    // Taken after the gaps are closed, when it is the slot a new item would get. If used_slots
    // does not grow, the item joined a stack or found no room, and no widget needs setting up.
    const int target = used_slots;
    AddItem(result_key);
    if (used_slots > target) {
      if (engine::Ref<InventorySlotView> w = ViewAt(bag_widgets, target)) {
        if (w->image) {
          w->image->set_sprite(ItemOf(result_key).sprite);
          w->image->set_enabled(true);
        }
        w->slot_index = target;
      }
    }
  }
  if (use_menu) use_menu->SetActive(false);
}

// --- Widgets ---

void InventorySlotView::HandleClick(const engine::PointerEventData& event_data) {
  InventoryScreen* screen = InventoryScreen::active_screen.get();
  // An empty widget has slot_index -1, for which SlotAt gives null, so a click on it does nothing.
  const InventoryEntry* slot = SlotAt(slot_index);
  if (slot == nullptr || screen == nullptr) return;
  const int kind = InventoryScreen::ItemOf(InventoryScreen::KeyOf(*slot)).item_type;
  // Bag and equip widgets both hold the bag slot's index, so a right click on either opens the
  // same menu for the item.
  if (event_data.button == engine::InputButton::Right) {
    if (kind == kKindEquipA || kind == kKindEquipB)
      screen->OpenMenuFor(slot_index,
                          InventoryScreen::IsEquippedValue(slot_index) ? screen->unequip_menu : screen->equip_menu,
                          transform());
    else if (kind == kKindUsable)
      screen->OpenMenuFor(slot_index, screen->use_menu, transform());
  }
  if (event_data.button != engine::InputButton::Left) return;
  screen->ShowItem(slot_index);
}

void PreviewRotator::BeginRotate(const engine::PointerEventData& event_data) {
  drag_start = {event_data.position.x, event_data.position.y, 0};
  InventoryScreen* screen = InventoryScreen::active_screen.get();
  if (screen != nullptr && screen->current_preview) start_euler = screen->current_preview->transform()->local_euler_angles();
}

// The rotation is the angle at the drag's start plus the whole distance since then, so repeated
// calls do not add up. From (100, 200) to (80, 230), dx is 20 and dy is -30, which adds 30 to x
// and 20 to y; facing away, x gets -30 instead.
void PreviewRotator::Rotate(const engine::PointerEventData& event_data) {
  if (!event_data.dragging) return;
  const float dx = drag_start.x - event_data.position.x;
  float dy = drag_start.y - event_data.position.y;
  // Facing away, the preview's horizontal axis points the other way.
  if (start_euler.y >= 90 && start_euler.y <= 270) dy = -dy;
  drag_delta = {-dy, dx, 0};
  // Brings x and y of start_euler itself back by one turn: 370 becomes 10 and -30 becomes 330.
  for (float* a : {&start_euler.x, &start_euler.y}) {
    if (*a >= 360) *a -= 360;
    else if (*a < 0) *a += 360;
  }
  InventoryScreen* screen = InventoryScreen::active_screen.get();
  if (screen == nullptr || !screen->current_preview) return;
  screen->current_preview->transform()->set_local_rotation(engine::Quaternion::Euler(
      {start_euler.x + drag_delta.x, start_euler.y + drag_delta.y, start_euler.z + drag_delta.z}));
}

// Keeps the turned angles as the next start; BeginRotate replaces them with the preview's own
// angles when one is shown.
void PreviewRotator::EndRotate() {
  start_euler = {start_euler.x + drag_delta.x, start_euler.y + drag_delta.y, start_euler.z + drag_delta.z};
}

}  // namespace game
