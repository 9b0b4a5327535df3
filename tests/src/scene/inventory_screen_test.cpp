// The inventory's slot operations and its screen: stacking, the pending keys, consuming and
// compacting with equipped entries, equipping limits, using an item, the start order and the
// preview drag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/scene/inventory_screen.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

// Item keys of the fixture table.
enum Key : int {
  // Key 0 is left out because it marks a free slot. In the table that SetUp builds, the kinds
  // decide what a key can do: 0 and 4 go to equip groups A and B, 1 and 2 serve as ingredients, 3
  // can be used.
  kEquipA = 1,
  kEquipB = 2,
  kStackIngredient = 3,
  kIngredient = 4,
  kUsable = 5,
  kResult = 6,
  kUsableNoResult = 7,
  kDroppable = 8
};

class InventoryTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // Slot counts, widget lists and the droppable count are static members of the screen, so they
    // are reset before and after each test; leftovers would make later counts wrong.
    InventoryScreen::ResetStatics();
    table_ = engine::detail::NewObject<InventoryItemTable>();
    auto item = [this](int key, int kind, int result, bool stackable, bool droppable) {
      Inventory_item i;
      i.name = "item_" + std::to_string(key);
      i.text_a = "description_" + std::to_string(key);
      i.text_b = "effect_" + std::to_string(key);
      i.sprite = engine::detail::NewObject<engine::Sprite>();
      i.item_type = kind;
      i.value_b = result;
      i.stackable = stackable;
      i.counted = droppable;
      table_->map.Add(static_cast<InventoryItemId>(key), i);
    };
    item(kEquipA, 0, 0, false, false);
    item(kEquipB, 4, 0, false, false);
    item(kStackIngredient, 1, 0, true, false);
    item(kIngredient, 2, 0, false, false);
    item(kUsable, 3, kResult, false, false);
    item(kResult, 0, 0, false, false);
    item(kUsableNoResult, 3, 0, false, false);
    item(kDroppable, 0, 0, false, true);
    GameState::inventory_item_table = table_;
    GameState::inventory_entries.assign(kInventorySlots, InventoryEntry{});
    // The index is one of five equipped entries shared by both groups, the value is the inventory
    // slot it holds, and -1 marks a free entry.
    GameState::equipped_items.assign(5, -1);
    GameState::run_inventory_items.assign(kInventorySlots, InventoryItemId::None);
  }
  void TearDown() override {
    InventoryScreen::ResetStatics();
    GameHooks::locked_slot_sprite = saved_hook_;
    GameStateTest::TearDown();
  }

  static std::vector<int> Keys() {
    std::vector<int> out;
    for (const InventoryEntry& e : GameState::inventory_entries) out.push_back(static_cast<int>(e.item_id));
    return out;
  }
  static InventoryEntry& Slot(int i) { return GameState::inventory_entries[static_cast<size_t>(i)]; }

  // A screen with its bag, preview parent and equip groups of `a` and `b` widgets.
  engine::Ref<InventoryScreen> MakeScreen(int a = 3, int b = 2, int usable_a = 1) {
    // Tests add their items before calling this: Start, run by the Step at the end, sorts the
    // slots, builds the bag widgets and previews and takes over entries already marked as
    // equipped.
    auto screen = MakeWith<InventoryScreen>("Inventory");
    auto root = screen->transform();
    screen->bag_content = MakeObject("Bag", root)->transform();
    screen->preview_parent = MakeObject("Previews", root)->transform();
    screen->bag_widget_prefab = engine::Resources::Load<engine::GameObject>("prefabs/menus/inventory_slot");
    EXPECT_TRUE(screen->bag_widget_prefab);
    screen->name_text = MakeWith<engine::TextMeshProUGUI>("Name", root);
    screen->description_text = MakeWith<engine::TextMeshProUGUI>("Description", root);
    screen->effect_text = MakeWith<engine::TextMeshProUGUI>("Effect", root);
    for (auto* menu : {&screen->equip_menu, &screen->unequip_menu, &screen->use_menu}) {
      *menu = MakeObject("Menu", root);
      MakeObject("Area", (*menu)->transform());
      (*menu)->SetActive(false);
    }
    auto group = [&](const char* name, int n) {
      auto container = MakeObject(name, root)->transform();
      for (int i = 0; i < n; ++i) {
        auto w = MakeWith<InventorySlotView>("Equip", container);
        w->image = w->game_object()->AddComponent<engine::Image>();
        w->image->set_enabled(false);
      }
      return container;
    };
    screen->equip_container_a = group("A", a);
    screen->equip_container_b = group("B", b);
    screen->usable_slots_a = usable_a;
    Step();  // Start
    return screen;
  }
  void Add(std::initializer_list<int> keys) {
    for (int k : keys) InventoryScreen::AddItem(k);
  }

  engine::Ref<InventoryItemTable> table_;
  // Read when the fixture is constructed, before a test replaces the hook, so TearDown puts back
  // the value from before the test.
  decltype(GameHooks::locked_slot_sprite) saved_hook_ = GameHooks::locked_slot_sprite;
};

TEST_F(InventoryTest, AddingStacksStackableItemsAndFillsTheNextFreeSlot) {
  // A stack counts only the copies after the first, so three adds leave slot 0 with count 2. The
  // two kEquipA then take slots 1 and 2, which makes three used slots.
  Add({kStackIngredient, kStackIngredient, kStackIngredient, kEquipA, kEquipA, 0});
  EXPECT_EQ(Keys()[0], kStackIngredient);
  EXPECT_EQ(Slot(0).count, 2);
  EXPECT_EQ((std::vector<int>{Keys()[1], Keys()[2], Keys()[3]}), (std::vector<int>{kEquipA, kEquipA, 0}))
      << "a non-stackable key takes a second slot; key 0 is never added";
  EXPECT_EQ(InventoryScreen::used_slots, 3);
  // The comparison uses that same count: 2 is fewer than 3, and one more copy makes it 3 and the
  // answer false.
  EXPECT_TRUE(InventoryScreen::HasFewerThan(kStackIngredient, 3));
  EXPECT_TRUE(InventoryScreen::AddToStack(kStackIngredient));
  EXPECT_FALSE(InventoryScreen::HasFewerThan(kStackIngredient, 3));
  EXPECT_FALSE(InventoryScreen::HasFewerThan(kIngredient, 3)) << "an item not held";
  EXPECT_FALSE(InventoryScreen::AddToStack(kEquipA)) << "not stackable";
  EXPECT_TRUE(InventoryScreen::HasItem(kEquipA));
  EXPECT_FALSE(InventoryScreen::HasItem(kIngredient));

  for (int i = 0; i < kInventorySlots; ++i) InventoryScreen::AddItem(kEquipB);
  EXPECT_EQ(InventoryScreen::used_slots, kInventorySlots) << "a full inventory takes nothing more";
}

struct PendingCase {
  const char* name;
  std::vector<int> before;
  int removed;
  std::vector<int> after;
};
class PendingKeysTest : public InventoryTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingKeysTest, RemovingAKeyMovesTheLaterEntriesUp) {
  const PendingCase& c = GetParam();
  auto& keys = GameState::run_inventory_items;
  keys.clear();
  for (int k : c.before) keys.push_back(static_cast<InventoryItemId>(k));
  // The last occurrence goes, not the first: in {5, 3, 5, 7, 0, 0} removing 5 takes index 2, moves
  // 7 up and puts 0 at the end, giving {5, 3, 7, 0, 0, 0}. The list keeps its length.
  InventoryScreen::RemoveKey(c.removed);
  std::vector<int> after;
  for (InventoryItemId k : keys) after.push_back(static_cast<int>(k));
  EXPECT_EQ(after, c.after);
}
INSTANTIATE_TEST_SUITE_P(
    Lists, PendingKeysTest,
    ::testing::Values(PendingCase{"later_of_two", {5, 3, 5, 7, 0, 0}, 5, {5, 3, 7, 0, 0, 0}},
                      PendingCase{"not_listed", {5, 3, 0, 0}, 9, {5, 3, 0, 0}},
                      PendingCase{"last_entry", {1, 2, 3}, 3, {1, 2, 0}},
                      PendingCase{"empty_list", {}, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, PendingKeysListOnlyUpToTheFirstFreeEntry) {
  auto& keys = GameState::run_inventory_items;
  keys = {InventoryItemId{4}, InventoryItemId::None, InventoryItemId{6}};
  EXPECT_TRUE(InventoryScreen::IsKeyListed(4));
  EXPECT_FALSE(InventoryScreen::IsKeyListed(6)) << "behind the first free entry";
  EXPECT_EQ(InventoryScreen::LastIndexOfKey(6), 2);
  // The key goes into the first free entry, index 1, and the count rises with it; with the list
  // then full, the second call does not raise the count.
  InventoryScreen::ListKey(9);
  EXPECT_EQ(keys[1], InventoryItemId{9});
  EXPECT_EQ(InventoryScreen::droppable_count, 1);
  InventoryScreen::ListKey(1);  // full
  EXPECT_EQ(InventoryScreen::droppable_count, 1);
  // {4, 9, 6} becomes {9, 6, None}. The 2 returned is here both the number of keys left and the
  // index of the freed entry.
  EXPECT_EQ(InventoryScreen::RemoveKeyAt(0), 2);
  EXPECT_EQ(keys, (std::vector<InventoryItemId>{InventoryItemId{9}, InventoryItemId{6}, InventoryItemId::None}));
}

TEST_F(InventoryTest, CompactingAfterConsumingKeepsEquippedEntriesAndWidgetsOnTheirSlots) {
  Add({kEquipA, kStackIngredient, kStackIngredient, kEquipB});
  // These marks must be set before the screen exists, as Start rebuilds the equipped entries and
  // the equip widgets from them: slot 0 holds entry 3 on widget 0 of group A, slot 2 holds entry 0
  // on widget 1 of group B.
  Slot(0).value = 0;    // equip widget
  Slot(0).value_b = 3;  // equipped entry
  Slot(0).value_c = 1;
  Slot(2).value = 1;
  Slot(2).value_b = 0;
  Slot(2).value_c = 1;
  MakeScreen(1, 2);
  ASSERT_EQ(GameState::equipped_items, (std::vector<int>{2, -1, -1, 0, -1}));
  EXPECT_EQ(InventoryScreen::equip_widgets_a[0]->slot_index, 0);
  EXPECT_EQ(InventoryScreen::equip_widgets_b[1]->slot_index, 2);
  EXPECT_EQ(InventoryScreen::bag_widgets[1]->count_text->text(), "1");
  EXPECT_TRUE(InventoryScreen::bag_widgets[2]->equipped_marker->enabled());

  // Slot 1 holds two copies, stored as count 1. The first call lowers that to 0 and hides the
  // number but keeps the item; only the second clears the slot.
  InventoryScreen::ConsumeOne(1);  // the stacked copy
  EXPECT_EQ(Slot(1).count, 0);
  EXPECT_FALSE(InventoryScreen::bag_widgets[1]->count_text->enabled());
  InventoryScreen::ConsumeOne(1);  // the last copy: the slot is cleared
  EXPECT_EQ(Slot(1).order, -1);
  // Slot 2 moves down to slot 1, and what refers to it by index has to follow: entry 0 and the
  // group B widget change from 2 to 1, while those of slot 0 stay as they were.
  InventoryScreen::CompactSlots();
  EXPECT_EQ((std::vector<int>{Keys()[0], Keys()[1], Keys()[2]}), (std::vector<int>{kEquipA, kEquipB, 0}));
  EXPECT_EQ(GameState::equipped_items, (std::vector<int>{1, -1, -1, 0, -1}));
  EXPECT_EQ(InventoryScreen::equip_widgets_a[0]->slot_index, 0);
  EXPECT_EQ(InventoryScreen::equip_widgets_b[1]->slot_index, 1);
  EXPECT_TRUE(InventoryScreen::bag_widgets[1]->equipped_marker->enabled()) << "the mark moved with its slot";
  EXPECT_EQ(InventoryScreen::used_slots, 2);
  EXPECT_EQ(InventoryScreen::bag_widgets[2]->slot_index, -1) << "the widget of the freed slot acts on nothing";

  // ListKey is what raises the droppable count and it was not called here, so removing the item
  // takes the count from 0 to -1.
  InventoryScreen::AddItem(kDroppable);
  InventoryScreen::RemoveSlot(2);
  EXPECT_EQ(InventoryScreen::droppable_count, -1) << "a droppable item leaves the count";
  EXPECT_EQ(Keys()[2], 0);
}

TEST_F(InventoryTest, SlotOperationsUseTheWholeSlotArray) {
  // A profile may keep more than 29 slots; the operations reach all of them.
  GameState::inventory_entries.assign(34, InventoryEntry{});
  // The key does not stack, so the adds fill slots 0 to 31. Clearing slot 30 and compacting brings
  // the item of slot 31 down to 30. No screen is made, so the operations also have to work without
  // widgets.
  for (int i = 0; i < 32; ++i) InventoryScreen::AddItem(kEquipA);
  EXPECT_EQ(InventoryScreen::used_slots, 32);
  InventoryScreen::ConsumeOne(30);
  InventoryScreen::CompactSlots();
  EXPECT_EQ(InventoryScreen::used_slots, 31);
  EXPECT_EQ(Keys()[30], kEquipA);
  EXPECT_EQ(Keys()[31], 0);
}

TEST_F(InventoryTest, UsingAnItemConsumesTwoIngredientsAndAddsItsResult) {
  Add({kStackIngredient, kIngredient, kIngredient, kUsable, kUsableNoResult});
  auto screen = MakeScreen();
  screen->selected_slot = 3;
  screen->use_menu->SetActive(true);
  // Slots 0 and 1 pay as the two ingredients and slot 3 is the item used. What is left, the second
  // kIngredient and kUsableNoResult, closes up to slots 0 and 1 before the result is added, so
  // kResult lands in slot 2.
  screen->UseSelected();
  EXPECT_FALSE(screen->use_menu->active_self());
  EXPECT_EQ((std::vector<int>{Keys()[0], Keys()[1], Keys()[2], Keys()[3]}),
            (std::vector<int>{kIngredient, kUsableNoResult, kResult, 0}));
  EXPECT_EQ(InventoryScreen::bag_widgets[2]->slot_index, 2) << "the new item's widget acts on it";
  EXPECT_TRUE(InventoryScreen::bag_widgets[2]->image->enabled());

  // An item that yields nothing adds no key 0 in the middle of the occupied slots.
  InventoryScreen::AddItem(kIngredient);
  screen->selected_slot = 1;
  // The ingredients are now at slots 0 and 3, on both sides of the used item, and with no result
  // to add only kResult stays.
  screen->UseSelected();
  EXPECT_EQ((std::vector<int>{Keys()[0], Keys()[1]}), (std::vector<int>{kResult, 0}));
  EXPECT_EQ(InventoryScreen::used_slots, 1);

  // Fewer than two ingredients: nothing is used.
  Add({kUsable, kIngredient});
  screen->selected_slot = 1;
  screen->UseSelected();
  EXPECT_EQ((std::vector<int>{Keys()[0], Keys()[1], Keys()[2]}), (std::vector<int>{kResult, kUsable, kIngredient}));
}

TEST_F(InventoryTest, EquippingRespectsUsableWidgetsAndTheFiveEntries) {
  auto locked = engine::detail::NewObject<engine::Sprite>();
  // A static can be read by the lambda without a capture, and it is cleared at the end so that it
  // does not keep the sprite past the test.
  static engine::Ref<engine::Sprite> locked_sprite;
  locked_sprite = locked;
  // The hook is set before the screen is made, since Start already draws the locked sprite on the
  // widgets beyond the usable one.
  GameHooks::locked_slot_sprite = [] { return locked_sprite; };
  Add({kEquipA, kEquipA, kEquipB, kEquipB, kEquipB, kEquipB, kEquipB, kEquipB});
  auto screen = MakeScreen(3, 6, 1);
  EXPECT_EQ(screen->GetUsableSlotsA(), 1);
  EXPECT_EQ(InventoryScreen::equip_widgets_a[1]->image->sprite(), locked);
  EXPECT_TRUE(InventoryScreen::equip_widgets_a[2]->image->enabled());
  EXPECT_NE(InventoryScreen::equip_widgets_a[0]->image->sprite(), locked);

  for (int slot : {0, 1}) {
    screen->selected_slot = slot;
    screen->EquipSelected();
  }
  EXPECT_EQ(screen->equipped_a, 1) << "one usable group-A widget";
  EXPECT_EQ(Slot(1).value_c, 0);
  // Slot 0 has taken the first of the five entries, so slots 2 to 5 fill the other four. Slots 6
  // and 7 are refused although two of the six group B widgets are still free.
  for (int slot = 2; slot < 8; ++slot) {
    screen->selected_slot = slot;
    screen->EquipSelected();
  }
  EXPECT_EQ(screen->equipped_b, 4) << "the five entries are taken before the sixth widget";
  EXPECT_EQ(Slot(6).value_c, 0);
  EXPECT_EQ(GameState::equipped_items, (std::vector<int>{0, 2, 3, 4, 5}));
  EXPECT_TRUE(InventoryScreen::IsEquippedValue(5));

  // A used-up equipped item leaves its entry and widget free.
  InventoryScreen::ConsumeOne(0);
  EXPECT_EQ(GameState::equipped_items[0], -1);
  EXPECT_EQ(InventoryScreen::equip_widgets_a[0]->slot_index, -1);
  EXPECT_EQ(screen->equipped_a, 0);

  screen->selected_slot = 3;
  screen->UnequipSelected();
  EXPECT_EQ(GameState::equipped_items[2], -1);
  EXPECT_EQ(screen->equipped_b, 3);
  locked_sprite = {};
}

TEST_F(InventoryTest, StartPutsLowerKindsFirstWhereAddedAfterHigherOnes) {
  // The kinds are 4, 0 and 3. Kind 4 swaps with 0 and then with 3, leaving 0, 3, 4, so the widget
  // numbers used below refer to this order and not to the order of adding.
  Add({kEquipB, kEquipA, kUsable});
  auto screen = MakeScreen();
  // Each adjacent pair swaps when the lower kind was added later.
  EXPECT_EQ((std::vector<int>{Keys()[0], Keys()[1], Keys()[2]}), (std::vector<int>{kEquipA, kUsable, kEquipB}));
  EXPECT_EQ(InventoryScreen::used_slots, 3);
  EXPECT_EQ(InventoryScreen::bag_widgets.size(), static_cast<size_t>(kInventorySlots));
  EXPECT_EQ(screen->preview_parent->child_count(), 3) << "one preview per occupied slot";

  // A left click shows the slot's preview and texts; a right click opens the kind's menu.
  engine::PointerEventData left;
  // Slot 2 holds kEquipB after the sort, whose texts end in its key 2.
  InventoryScreen::bag_widgets[2]->HandleClick(left);
  EXPECT_EQ(screen->name_text->text(), "item_2");
  EXPECT_EQ(screen->effect_text->text(), "effect_2");
  EXPECT_TRUE(screen->preview_parent->GetChild(2)->game_object()->active_self());
  engine::PointerEventData right;
  right.button = engine::InputButton::Right;
  InventoryScreen::bag_widgets[1]->HandleClick(right);
  EXPECT_TRUE(screen->use_menu->active_self());
  EXPECT_EQ(screen->selected_slot, 1);
  InventoryScreen::bag_widgets[2]->HandleClick(right);
  EXPECT_TRUE(screen->equip_menu->active_self());
  EXPECT_EQ(screen->selected_slot, 2);
  InventoryScreen::bag_widgets[10]->HandleClick(right);
  EXPECT_EQ(screen->selected_slot, 2) << "an empty widget does nothing";
}

TEST_F(InventoryTest, DraggingThePreviewTurnsItOneDegreePerUnit) {
  Add({kEquipA});
  auto screen = MakeScreen();
  engine::PointerEventData click;
  InventoryScreen::bag_widgets[0]->HandleClick(click);
  ASSERT_TRUE(screen->current_preview);
  auto rotator = MakeWith<PreviewRotator>("Rotator");
  engine::PointerEventData e;
  e.position = {100, 100};
  rotator->BeginRotate(e);
  e.position = {130, 100};
  e.dragging = true;
  rotator->Rotate(e);
  // 30 units to the right turn the preview by -30 degrees about y, which reads back as 330.
  EXPECT_NEAR(screen->current_preview->transform()->local_euler_angles().y, 330.0f, 1e-3f);
  rotator->EndRotate();

  // Facing between 90 and 270 degrees, a vertical drag turns the other way.
  screen->current_preview->transform()->set_local_euler_angles({0, 180, 0});
  e.dragging = false;
  e.position = {0, 0};
  rotator->BeginRotate(e);
  e.dragging = true;
  e.position = {0, 10};
  rotator->Rotate(e);
  EXPECT_NEAR(rotator->drag_delta.x, -10.0f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
