// The save-slot list on a real data folder: which file names are slots, the listing with a damaged
// header, new, continue, copy, rename and delete, and the variant switch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/io/file.h"
#include "src/menus/save_slot_entry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_files.h"
#include "src/profile/save_records.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Checks the save-slot page against real files: name parsing and name cutting on their own first,
// then the page's operations on a loaded menu. The listing, copy, delete and continue tests build
// a folder with MakeFolder, load the menu, open the slot page and select an entry before acting,
// since the operations work on the selected slot. Results are read from the listing, the settings
// and the disk. Operations that change the current slot bring up a new menu, so tests go on with
// GameState::main_menu after StepUntilNewMenu.
struct NameCase {
  const char* file_name;
  std::optional<int> slot;
};
class SlotFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SlotFileNameTest, OnlyTheNamesTheSaveFilesUseAreSlots) {
  EXPECT_EQ(MainMenu::ParseSlotFileName(GetParam().file_name), GetParam().slot) << GetParam().file_name;
}
// Slot 0 has the bare name, so profile_0.sav is refused as a second name for it, and
// profile_03.sav likewise for slot 3. The cases put the upper limit at 99999: one more is refused,
// as are numbers too large for an int.
INSTANTIATE_TEST_SUITE_P(
    Names, SlotFileNameTest,
    ::testing::Values(NameCase{"profile.sav", 0}, NameCase{"profile_3.sav", 3}, NameCase{"profile_12.sav", 12},
                      NameCase{"profile_99999.sav", 99999}, NameCase{"profile_-1.sav", std::nullopt},
                      NameCase{"profile_+2.sav", std::nullopt}, NameCase{"profile_03.sav", std::nullopt},
                      NameCase{"profile_0.sav", std::nullopt}, NameCase{"profile_100000.sav", std::nullopt},
                      NameCase{"profile_2147483647.sav", std::nullopt},
                      NameCase{"profile_99999999999999999999.sav", std::nullopt}, NameCase{"profile_x.sav", std::nullopt},
                      NameCase{"profile_.sav", std::nullopt}, NameCase{"profile_ 7 .sav", std::nullopt},
                      NameCase{"profile_export.sav", std::nullopt}, NameCase{"profile_3.sav.bak", std::nullopt},
                      NameCase{"other_3.sav", std::nullopt}, NameCase{"profile_3", std::nullopt}));

TEST(SlotName, ATypedNameIsBoundWithoutSplittingACharacter) {
  EXPECT_EQ(MainMenu::BoundSlotName("Evening run"), "Evening run");
  EXPECT_EQ(MainMenu::BoundSlotName(std::string(60, 'x')).size(), MainMenu::kMaxSlotNameBytes);
  // Appended piece by piece: GCC 12 reports a false overflow for the chained + at -O3.
  std::string accented(MainMenu::kMaxSlotNameBytes - 1, 'a');
  // The two-byte character starts on the last allowed byte and would end one past the limit, so
  // both of its bytes go and the result is one byte shorter than the maximum.
  accented.append("\xC3\xA9").append("tail");
  EXPECT_EQ(MainMenu::BoundSlotName(accented), std::string(MainMenu::kMaxSlotNameBytes - 1, 'a'));
}

class SaveSlotTest : public MenuContentTest {
 protected:
  static std::string InData(const std::string& name) {
    return engine::Path::Combine(engine::Application::persistent_data_path(), name);
  }
  static void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(engine::File::WriteAllBytes(InData(name), std::vector<uint8_t>(bytes.begin(), bytes.end())));
  }
  static bool SaveExists(int slot) { return engine::File::Exists(SaveFiles::Names(SaveFileKind::Save, slot).main); }
  static bool HeaderExists(int slot) {
    return engine::File::Exists(SaveFiles::Names(SaveFileKind::Header, slot).main);
  }
  static std::vector<int> Listed(const MainMenu& menu) {
    std::vector<int> out;
    for (const auto& e : menu.slot_entries) out.push_back(e->slotNumber);
    return out;
  }
  static engine::Ref<SaveSlotEntry> EntryOf(const MainMenu& menu, int slot) {
    for (const auto& e : menu.slot_entries)
      if (e->slotNumber == slot) return e;
    return {};
  }
  // Turns the entry's toggle on as a click would, which makes it the menu's selected entry. A
  // failed assertion leaves this helper alone; the calling test goes on.
  static void Select(const MainMenu& menu, int slot) {
    engine::Ref<SaveSlotEntry> e = EntryOf(menu, slot);
    ASSERT_TRUE(e);
    e->toggle->set_is_on(true);
  }
  // Profiles in slots 0 (variant A), 2 and 7, and files that are not slots.
  void MakeFolder() {
    GameState::ReadSettings(false);
    // Loading a slot that has no file yet creates a profile there, here of variant B.
    GameState::LoadGame(2, 1);
    GameState::LoadGame(7, 1);
    for (const char* junk : {"profile_-1.sav", "profile_x.sav", "profile_03.sav", "profile_99999999999.sav",
                             "profile_export.sav"})
      Write(junk, "junk");
    // Damages the header alone: the save file of slot 2 stays intact, so the slot must still be
    // listed.
    Write(FileName(SaveFiles::Names(SaveFileKind::Header, 2).main), "a damaged header");
  }
  static std::string FileName(const std::string& path) { return engine::Path::GetFileName(path); }
};

TEST_F(SaveSlotTest, TheListingShowsEverySlotFileAndSkipsEverythingElse) {
  MakeFolder();
  MainMenu* menu = LoadMenu(0);
  menu->OpenSlotPage();
  EXPECT_EQ(Listed(*menu), (std::vector<int>{0, 2, 7}));
  EXPECT_EQ(menu->highest_slot, 7);
  EXPECT_EQ(menu->selected_slot_entry, EntryOf(*menu, 0)) << "the current slot's toggle is on";
  EXPECT_FALSE(menu->delete_button->interactable()) << "the slot in use cannot be deleted";
  // Slot 2 was made as variant B like slot 7, but the variant shown comes from the header, so the
  // damaged one falls back to Classic.
  EXPECT_EQ(EntryOf(*menu, 2)->nameText->text(), "Slot 2 (Classic)") << "a damaged header shows the default name";
  EXPECT_EQ(EntryOf(*menu, 7)->nameText->text(), "Slot 7 (Arena)");
  EXPECT_EQ(EntryOf(*menu, 0)->nameText->text(), "Slot 0 (Classic) - in use");
  EXPECT_EQ(EntryOf(*menu, 7)->playTimeText->text(), "00:00:00");
  bool reported = false;
  for (const auto& m : LoggedOfType(engine::LogType::Error))
    reported = reported || m.condition.find("header of slot 2") != std::string::npos;
  EXPECT_TRUE(reported);
  // Navigation runs down the list and right to the side buttons.
  EXPECT_EQ(EntryOf(*menu, 0)->toggle->navigation().select_on_down, engine::Ref<engine::Selectable>(EntryOf(*menu, 2)->toggle));
  EXPECT_EQ(EntryOf(*menu, 7)->toggle->navigation().select_on_right, menu->slot_side_selectable);

  Select(*menu, 7);
  EXPECT_TRUE(menu->delete_button->interactable());
  EXPECT_FLOAT_EQ(menu->delete_button_graphic->color().a, 1.0f);
  const int slots_before = GameState::settings.slot_count;
  menu->NewSlot();
  // One above the highest slot, 7 + 1; the gaps at 1 and 3 to 6 are not filled.
  EXPECT_EQ(GameState::settings.current_slot, 8);
  EXPECT_EQ(GameState::settings.slot_count, slots_before + 1);
  EXPECT_EQ(GameState::stats.game_variant, 0) << "a new slot takes the variant in play";
  EXPECT_TRUE(SaveExists(8));
  ASSERT_TRUE(StepUntilNewMenu(menu));
  EXPECT_EQ(Listed(*GameState::main_menu), (std::vector<int>{0, 2, 7, 8}));
}

TEST_F(SaveSlotTest, CopyingTwiceGivesTwoNewSlotsAndRenamingWritesTheHeader) {
  MakeFolder();
  MainMenu* menu = LoadMenu(0);
  menu->OpenSlotPage();
  const int slots_before = GameState::settings.slot_count;
  Select(*menu, 7);
  menu->CopySlot();
  // The second copy gets 9 only if the first has already raised the highest slot to 8.
  menu->CopySlot();
  EXPECT_EQ(Listed(*menu), (std::vector<int>{0, 2, 7, 8, 9}));
  for (int slot : {8, 9}) EXPECT_TRUE(SaveExists(slot) && HeaderExists(slot)) << slot;
  EXPECT_EQ(GameState::settings.slot_count, slots_before + 2);

  Select(*menu, 8);
  menu->slot_name_input->set_text(std::string(80, 'n'));
  menu->RenameSlot();
  // Read back from disk, so a name changed only on screen would fail. The 80 bytes typed are cut
  // to the limit in the file and in the list alike.
  std::shared_ptr<SaveHeader> header = GameState::LoadSaveHeader(8);
  ASSERT_TRUE(header && header->stats.slot_name);
  EXPECT_EQ(*header->stats.slot_name, std::string(MainMenu::kMaxSlotNameBytes, 'n'));
  EXPECT_EQ(EntryOf(*menu, 8)->nameText->text(), std::string(MainMenu::kMaxSlotNameBytes, 'n'));
  Select(*menu, 0);
  menu->slot_name_input->set_text("Main");
  menu->RenameSlot();
  // A slot in use with a typed name is marked with a star, where the default name gets the longer
  // "- in use".
  EXPECT_EQ(EntryOf(*menu, 0)->nameText->text(), "Main *");

  // A copy whose target exists stops before anything changes.
  Select(*menu, 2);
  // The copies ended at 9, so the next target is 10. The file is put there without a new listing,
  // and the menu still aims at it.
  const std::string next = SaveFiles::Names(SaveFileKind::Save, 10).main;
  Write(FileName(next), "taken");
  menu->CopySlot();
  EXPECT_EQ(Listed(*menu).size(), 5u);
}

TEST_F(SaveSlotTest, DeletingAnotherSlotLowersTheCountAndForgetsItAsTheVariantsSlot) {
  MakeFolder();
  MainMenu* menu = LoadMenu(0);
  menu->OpenSlotPage();
  // Slot 7 is recorded as variant B's slot so that the delete has a record to clear; -1 stands for
  // no slot.
  GameState::settings.slot_variant_b = 7;
  engine::File::WriteAllBytes(SaveFiles::AlternatePath(SaveFiles::Names(SaveFileKind::Save, 7).main),
                              std::vector<uint8_t>{1, 2, 3});
  const int slots_before = GameState::settings.slot_count;
  Select(*menu, 7);
  menu->DeleteSlot();
  EXPECT_FALSE(SaveExists(7));
  EXPECT_FALSE(HeaderExists(7));
  EXPECT_FALSE(engine::File::Exists(SaveFiles::AlternatePath(SaveFiles::Names(SaveFileKind::Save, 7).main)))
      << "no copy is left to bring the slot back";
  EXPECT_EQ(Listed(*menu), (std::vector<int>{0, 2}));
  EXPECT_EQ(menu->highest_slot, 2);
  EXPECT_EQ(menu->selected_slot_entry, EntryOf(*menu, 2)) << "the entry that took its place, or the last one";
  EXPECT_EQ(GameState::settings.slot_variant_b, -1);
  EXPECT_EQ(GameState::settings.slot_count, slots_before - 1);
  EXPECT_EQ(GameState::settings.current_slot, 0);
}

TEST_F(SaveSlotTest, DeletingTheCurrentSlotStartsAFreshVariantBProfileAfterTheHighest) {
  MakeFolder();
  MainMenu* menu = LoadMenu(0);
  menu->OpenSlotPage();
  const int slots_before = GameState::settings.slot_count;
  Select(*menu, 0);
  Step(120);  // play time of the slot that goes, not saved yet
  // Called directly, as the button is disabled for the slot in use.
  menu->DeleteSlot();
  EXPECT_FALSE(SaveExists(0));
  // 7 + 1: the freed number 0 is not taken again.
  EXPECT_EQ(GameState::settings.current_slot, 8);
  EXPECT_TRUE(SaveExists(8));
  EXPECT_LT(GameState::stats.total_play_time, 0.1f) << "the fresh profile starts its own play time";
  EXPECT_EQ(GameState::stats.game_variant, 1) << "a fresh profile is the default variant";
  EXPECT_EQ(GameState::settings.slot_variant_a, -1);
  EXPECT_EQ(GameState::settings.slot_variant_b, 8);
  // One slot goes and one is added, so the count ends where it began.
  EXPECT_EQ(GameState::settings.slot_count, slots_before);
  ASSERT_TRUE(StepUntilNewMenu(menu));
  EXPECT_EQ(ActiveScene(), kVariantBSceneName);
}

TEST_F(SaveSlotTest, ContinuingLoadsTheSelectedSlot) {
  MakeFolder();
  MainMenu* menu = LoadMenu(0);
  menu->OpenSlotPage();
  GameState::selected_character = 3;
  Select(*menu, 7);
  // Slot 7 was made as variant B, so continuing it from a variant A menu also changes the scene.
  menu->ContinueSlot();
  EXPECT_EQ(GameState::settings.current_slot, 7);
  EXPECT_EQ(GameState::stats.game_variant, 1);
  EXPECT_EQ(GameState::settings.slot_variant_b, 7);
  ASSERT_TRUE(StepUntilNewMenu(menu));
  EXPECT_EQ(ActiveScene(), kVariantBSceneName);
}

// Keeps the integer parameters reported, as (parameter, value).
class RecordedInts : public AnalyticsEvents {
 public:
  std::vector<std::pair<int, int>> ints;
  void AddInt(int /*event*/, AnalyticsParam param, int value) override {
    const int p = static_cast<int>(param);
    // Other parameters are dropped, so unrelated reports do not disturb the comparison.
    if (p == 25 || p == 26) ints.emplace_back(p, value);  // the variants' run counts
  }
  // The sink is a plain global pointer to an object on the test's stack, so it is cleared before
  // the object goes, unless another sink has taken its place.
  ~RecordedInts() override {
    if (GameState::analytics_sink == this) GameState::analytics_sink = nullptr;
  }
};

TEST_F(SaveSlotTest, SwitchingVariantsCreatesTheOtherVariantsSlotOnceAndComesBack) {
  GameState::ReadSettings(false);
  RecordedInts analytics;
  GameState::analytics_sink = &analytics;
  MainMenu* menu = LoadMenu(0);
  GameState::stats.arena.variant_value_a = 4;  // variant A's runs since the last switch
  GameState::stats.arena.variant_value_b = 7;
  const int a_slot = GameState::settings.current_slot;
  // With no slot recorded for variant B, the switch has to make one.
  GameState::settings.slot_variant_b = -1;
  const int slots_before = GameState::settings.slot_count;
  // Worked out before the switch, which adds a file and so raises the highest slot.
  const int expected_b = GameState::FindHighestSaveSlot() + 1;
  GameState::selected_character = 4;
  menu->SwitchVariant();
  EXPECT_EQ(GameState::settings.current_slot, expected_b);
  EXPECT_EQ(GameState::settings.slot_variant_b, expected_b);
  EXPECT_EQ(GameState::settings.slot_count, slots_before + 1);
  EXPECT_EQ(GameState::stats.game_variant, 1);
  EXPECT_EQ(GameState::selected_character, 0) << "the pre-run selections are reset";
  ASSERT_TRUE(StepUntilNewMenu(menu));
  menu = GameState::main_menu.get();
  EXPECT_EQ(ActiveScene(), kVariantBSceneName);

  GameState::stats.arena.variant_value_b = 5;
  menu->SwitchVariant();
  EXPECT_EQ(GameState::settings.current_slot, a_slot);
  EXPECT_EQ(GameState::stats.game_variant, 0);
  EXPECT_EQ(GameState::settings.slot_count, slots_before + 1) << "no further slot";
  ASSERT_TRUE(StepUntilNewMenu(menu));
  EXPECT_EQ(ActiveScene(), kVariantASceneName);
  // Each switch reports the runs of the variant it leaves and counts them afresh.
  EXPECT_EQ(analytics.ints, (std::vector<std::pair<int, int>>{{26, 4}, {25, 5}}));
  EXPECT_EQ(GameState::stats.arena.variant_value_a, 0);
  // The counts live in the slot's own stats. Variant A's slot was left with its first count
  // cleared from 4 to 0 and its second still 7; the 5 was set and cleared in variant B's slot, so
  // the 7 shows that A's stats were saved on leaving and loaded again.
  EXPECT_EQ(GameState::stats.arena.variant_value_b, 7);
}

}  // namespace
}  // namespace game::testing
