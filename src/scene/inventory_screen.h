#pragma once
// The profile's collectible items: the static operations the run uses to add, query and take
// items, and the menu screen that shows the bag, the two equip groups, the context menus and the
// 3D preview of an item.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

struct InventoryEntry;
struct Inventory_item;

// The widget of one bag or equip slot.
class InventorySlotView : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  int slot_index = -1;  // -1 = none
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Behaviour> equipped_marker;
  engine::Ref<engine::TMP_Text> count_text;
  engine::Ref<engine::GameObject> preview;

  void OnPointerClick(engine::PointerEventData& event_data) override { HandleClick(event_data); }
  // Right button: the context menu of the slot's item; left button: its preview and texts.
  void HandleClick(const engine::PointerEventData& event_data);

  static const engine::FieldTable<InventorySlotView> fields;
};

// Turns the shown preview with the pointer.
class PreviewRotator : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  engine::Vector3 drag_start{};
  engine::Vector3 start_euler{};
  engine::Vector3 drag_delta{};

  void OnBeginDrag(engine::PointerEventData& e) override { BeginRotate(e); }
  void OnDrag(engine::PointerEventData& e) override { Rotate(e); }
  void OnEndDrag(engine::PointerEventData&) override { EndRotate(); }
  void BeginRotate(const engine::PointerEventData& event_data);
  // One degree per unit of pointer movement, while dragging.
  void Rotate(const engine::PointerEventData& event_data);
  void EndRotate();

  static const engine::FieldTable<PreviewRotator> fields;
};

class InventoryScreen : public engine::Behaviour {
 public:
  // --- Slot fields, as the profile's entries hold them ---
  // InventoryEntry carries the slot in its six values: item_id is the key, value the equip widget
  // index, order the bag widget index (-1 marks a cleared slot), value_b the equipped entry,
  // value_c the equipped flag (0 or 1), count the copies beyond the first.
  static int& EquipWidget(InventoryEntry& slot);
  static int& WidgetIndex(InventoryEntry& slot);
  static int& EquipSlot(InventoryEntry& slot);
  static bool IsEquipped(const InventoryEntry& slot);
  static void SetEquipped(InventoryEntry& slot, bool equipped);
  static int KeyOf(const InventoryEntry& slot);
  // The item record of a key (a zero record when the table or the key is missing). Item records
  // keep the screen's values under their table names: text_a is the description, text_b the
  // effect text, item_type the kind, value_a the rarity, value_b the result key, counted
  // droppable.
  static Inventory_item ItemOf(int key);

  // --- Screen fields ---
  engine::Ref<engine::Transform> bag_content;
  engine::Ref<engine::Transform> preview_parent;
  engine::Ref<engine::GameObject> bag_widget_prefab;
  engine::Ref<engine::GameObject> current_preview;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> effect_text;
  engine::Ref<engine::GameObject> equip_menu;
  engine::Ref<engine::GameObject> unequip_menu;
  engine::Ref<engine::GameObject> use_menu;
  int selected_slot = 0;
  engine::Ref<engine::Transform> equip_container_a;
  engine::Ref<engine::Transform> equip_container_b;
  int equipped_a = 0;
  int equipped_b = 0;
  int usable_slots_a = 1;
  int widget_count_b = 0;

  // --- Process-wide state: the widgets of the last started screen and the run's counts ---
  static inline std::vector<engine::Ref<InventorySlotView>> equip_widgets_a;
  static inline std::vector<engine::Ref<InventorySlotView>> equip_widgets_b;
  static inline std::vector<engine::Ref<InventorySlotView>> bag_widgets;
  static inline int used_slots = 0;
  static inline int drop_capacity = 0;
  static inline int droppable_count = 0;
  static inline engine::Ref<InventoryScreen> active_screen;  // the last started screen
  // Clears the process-wide state (tests and a new process only).
  static void ResetStatics();

  // --- Static operations ---
  static void AddItem(int key);
  static void RemoveKey(int key);
  static bool HasItem(int key);
  static bool HasFewerThan(int key, int n);
  static bool IsKeyListed(int key);
  static void ConsumeOne(int slot);
  static void RemoveSlot(int slot);
  static void ListKey(int key);
  static int LastIndexOfKey(int key);
  static int RemoveKeyAt(int index);
  static bool IsEquippedValue(int value);
  static void CompactSlots();
  static bool AddToStack(int key);

  // --- Screen operations ---
  void Start() override;
  void Update() override;
  void EquipSelected();
  void UnequipSelected();
  void UseSelected();
  void CloseMenus();
  void BindEquipWidgets();
  void RestoreEquipped(InventoryEntry& slot, engine::Ref<engine::Sprite> sprite, int slot_index);
  int GetUsableSlotsA() const;
  // Shows the context menu for a slot at the clicked widget.
  void OpenMenuFor(int slot_index, const engine::Ref<engine::GameObject>& menu, const engine::Ref<engine::Transform>& at);
  // Shows the preview and the texts of a slot's item.
  void ShowItem(int slot_index);

  static const engine::FieldTable<InventoryScreen> fields;
  static const engine::MessageTable<InventoryScreen> messages;

 private:
  // Frees the equipped entry and the equip widget of a slot that is equipped.
  static void Unequip(InventoryEntry& slot);
};

}  // namespace game
