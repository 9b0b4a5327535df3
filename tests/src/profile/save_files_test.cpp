/*
 * Exercises how profile files reach the disk and come back, and which file names count as save
 * slots. Most tests use the header file, a small record whose name and play time show which write
 * a read has found. A write must replace the main file whole or leave it as it was. A read prefers
 * a waiting alternate, copies it over the main file and then deletes it, while damaged files are
 * moved aside under another name. Faults are injected through a hook that has to be cleared before
 * the later steps that should succeed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/src/profile/profile_fixture.h"

namespace game::testing {
namespace {

SaveHeader Header(const std::string& name, float time) {
  SaveHeader h;
  h.stats.slot_name = name;
  h.stats.total_play_time = time;
  return h;
}

using SaveFilesTest = ProfileTest;

TEST_F(SaveFilesTest, FirstWriteLeavesOnlyTheMainFileAndLaterWritesReplaceIt) {
  const SaveFileNames n = SaveFiles::Names(SaveFileKind::Header, 3);
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 3, ToRecord(Header("one", 1))));
  EXPECT_TRUE(engine::File::Exists(n.main));
  EXPECT_FALSE(engine::File::Exists(n.temporary));
  // The temporary and backup names belong to a write in progress; neither may remain once it has
  // succeeded.
  EXPECT_FALSE(engine::File::Exists(n.backup));
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 3, ToRecord(Header("two", 2))));
  EXPECT_FALSE(engine::File::Exists(n.backup));
  auto h = GameState::LoadSaveHeader(3);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->stats.slot_name, "two");
  EXPECT_FLOAT_EQ(h->stats.total_play_time, 2);
}

// A write that fails at any system call keeps the previous whole file and says so.
class FailingWriteTest : public ProfileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingWriteTest, PreviousFileSurvivesAndFailureIsReported) {
  const SaveFileNames n = SaveFiles::Names(SaveFileKind::Header, 1);
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("old", 5))));
  const auto before = Bytes(n.main);
  const std::string step = GetParam();
  // Returning false makes the step fail, so just the step named by the parameter is broken. The
  // name is captured by value, which lets the hook keep its own copy.
  engine::testing::SetFileFaultHook([step](std::string_view s, std::string_view) { return s != step; });
  EXPECT_FALSE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("new", 6))));
  engine::testing::SetFileFaultHook({});
  // Comparing the bytes is stricter than loading the header, since it would also catch a file that
  // changed but still parses.
  EXPECT_EQ(Bytes(n.main), before);
  auto h = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->stats.slot_name, "old");
}
INSTANTIATE_TEST_SUITE_P(Steps, FailingWriteTest, ::testing::Values("open", "write", "fsync", "close", "rename"));

// With no earlier file to fall back on, a failed write must leave the slot looking unused, without
// a partial temporary file either.
TEST_F(SaveFilesTest, FirstWriteThatFailsLeavesNoHalfFile) {
  const SaveFileNames n = SaveFiles::Names(SaveFileKind::Header, 2);
  engine::testing::SetFileFaultHook([](std::string_view s, std::string_view) { return s != "write"; });
  EXPECT_FALSE(SaveFiles::WriteSafely(SaveFileKind::Header, 2, ToRecord(Header("x", 1))));
  engine::testing::SetFileFaultHook({});
  EXPECT_FALSE(engine::File::Exists(n.main));
  EXPECT_FALSE(engine::File::Exists(n.temporary));
}

TEST_F(SaveFilesTest, NonEmptyAlternateIsPreferredAndSpentEmptyOneIgnored) {
  const std::string main = SaveFiles::Names(SaveFileKind::Header, 1).main;
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("main", 1))));
  // An alternate of zero length counts as already used: it is neither read nor treated as damaged.
  WriteText(SaveFiles::AlternatePath(main), "");
  auto h = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->stats.slot_name, "main");
  EXPECT_TRUE(engine::File::Exists(SaveFiles::AlternatePath(main)));  // empty: left in place

  WriteBytes(SaveFiles::AlternatePath(main), Stream(ToRecord(Header("alternate", 2))));
  h = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->stats.slot_name, "alternate");
  EXPECT_FALSE(engine::File::Exists(SaveFiles::AlternatePath(main)));
}

// An alternate that was read is written over the main file before it goes, for each file kind:
// the next read (or a crash before the next save) finds its contents, not the older main file.
// When that write fails the alternate stays, and the next read prefers it again.
struct AlternateCase {
  const char* name;
  std::string main;
  // Builds the bytes of a whole file with the marker inside. The save and settings versions change
  // GameState on the way, so the matching read must not rely on what was there before.
  std::function<std::vector<uint8_t>(int marker)> stream;
  std::function<int()> read;  // the game's own read; the marker it found
};

// The parameter is true when copying the alternate over the main file is made to fail.
class AlternateFilesTest : public ProfileTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::vector<AlternateCase> Cases() {
    std::vector<AlternateCase> cases;
    // Slot 2 is not the current slot: the slot list reads its header.
    cases.push_back({"header of another slot", SaveFiles::Names(SaveFileKind::Header, 2).main,
                     [this](int m) { return Stream(ToRecord(Header("slot", static_cast<float>(m)))); },
                     [] {
                       auto h = GameState::LoadSaveHeader(2);
                       // Small whole markers survive the trip through the float play time exactly;
                       // -1 stands for no header.
                       return h ? static_cast<int>(h->stats.total_play_time) : -1;
                     }});
    cases.push_back({"save", SaveFiles::Names(SaveFileKind::Save, 1).main,
                     [this](int m) {
                       GameState::NewSaveData(1, 1);
                       GameState::balance = m;
                       return Stream(ToRecord(*GameState::BuildSaveData()));
                     },
                     [] {
                       // Building the stream left its marker in this field, so it is overwritten
                       // first; otherwise a load that did nothing would still seem to find the
                       // marker.
                       GameState::balance = -1;
                       GameState::LoadGame(1, 1);
                       return GameState::balance;
                     }});
    cases.push_back({"settings", SaveFiles::Names(SaveFileKind::Settings).main,
                     [this](int m) {
                       GameState::ResetSettingsRecord();
                       SettingsFile f{GameState::settings};
                       f.record.summary_count = m;
                       return Stream(ToRecord(f));
                     },
                     [] {
                       // Overwritten for the same reason as the balance in the save case.
                       GameState::settings.summary_count = -1;
                       GameState::ReadSettings(false);
                       return GameState::settings.summary_count;
                     }});
    return cases;
  }
};

TEST_P(AlternateFilesTest, TheAlternateIsSafeOnDiskBeforeItIsDeleted) {
  const bool write_fails = GetParam();
  for (const AlternateCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    GameState::settings.current_slot = 1;
    const std::string alternate = SaveFiles::AlternatePath(c.main);
    // The main file holds 5 and the alternate 9, so the number a read returns tells which of the
    // two it used.
    WriteBytes(c.main, c.stream(5));
    const std::vector<uint8_t> newer = c.stream(9);
    WriteBytes(alternate, newer);
    // Failing the rename stops the copy at its last step, after the new contents have been written
    // under the temporary name.
    if (write_fails) engine::testing::SetFileFaultHook([](std::string_view s, std::string_view) { return s != "rename"; });
    // The player gets the newer contents even when they could not be copied to the main file.
    EXPECT_EQ(c.read(), 9);
    engine::testing::SetFileFaultHook({});
    // The alternate may go only once the main file holds its contents; after a failed copy it is
    // still the one place that has them.
    EXPECT_EQ(engine::File::Exists(alternate), write_fails);
    if (!write_fails) {
      EXPECT_EQ(Bytes(c.main), newer);
    }
    // No fault is installed now. After a good first read the 9 comes from the main file; after a
    // failed one it comes from the alternate again, and this time the copy is completed, so both
    // runs end in the same state.
    EXPECT_EQ(c.read(), 9) << "the second read";
    EXPECT_FALSE(engine::File::Exists(alternate));
    EXPECT_EQ(Bytes(c.main), newer);
  }
}
INSTANTIATE_TEST_SUITE_P(WriteSucceedsOrFails, AlternateFilesTest, ::testing::Bool());

// Files that are not ours, or not whole, are never taken for a record: they are moved aside.
class DamagedAlternateTest : public ProfileTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedAlternateTest, MovedAsideAndMainFileReadNext) {
  const std::string main = SaveFiles::Names(SaveFileKind::Header, 1).main;
  const std::string alt = SaveFiles::AlternatePath(main);
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("main", 1))));
  std::vector<uint8_t> bad;
  switch (GetParam()) {
    case 0: bad = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'r', 'e', 'a', 'm'}; break;
    // The beginning is a genuine header stream, so recognising the start of a file is not enough
    // to accept it.
    case 1: bad = Stream(ToRecord(Header("cut", 1))); bad.resize(bad.size() / 2); break;
    case 2: {  // a well-formed stream of a class the game does not know
      engine::nrbf::Schema foreign{"Other", {{"Launcher", {{"path", engine::nrbf::MemberKind::String, {}, ""}}}}, {}};
      bad = engine::nrbf::Write(engine::nrbf::Record{"Launcher", {engine::nrbf::Value(std::string("/bin/sh"))}},
                                foreign);
      // An empty alternate would be ignored rather than moved aside, and the case would test
      // something else.
      ASSERT_FALSE(bad.empty());
      break;
    }
  }
  WriteBytes(alt, bad);
  ReadResult r = SaveFiles::ReadPreferred(main);
  ASSERT_TRUE(r.root);
  EXPECT_EQ(r.path, main);
  EXPECT_EQ(r.moved_aside, std::vector<std::string>{alt});
  // The file is kept byte for byte under its damaged name, not discarded.
  EXPECT_EQ(Bytes(SaveFiles::DamagedPath(alt)), bad);
  EXPECT_FALSE(engine::File::Exists(alt));
}
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedAlternateTest, ::testing::Values(0, 1, 2));

TEST_F(SaveFilesTest, DamagedMainFileIsMovedAsideAndNothingIsRead) {
  const std::string main = SaveFiles::Names(SaveFileKind::Save, 0).main;
  WriteText(main, "garbage");
  // A copy from earlier damage already has the name; the newer one must replace it instead of
  // failing to move.
  WriteText(SaveFiles::DamagedPath(main), "older damaged copy");
  ReadResult r = SaveFiles::ReadPreferred(main);
  EXPECT_FALSE(r.root);
  EXPECT_FALSE(engine::File::Exists(main));
  EXPECT_EQ(Bytes(SaveFiles::DamagedPath(main)), std::vector<uint8_t>({'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
  // A file that does not exist reads as nothing, and its length is reported as 0.
  EXPECT_FALSE(SaveFiles::ReadPreferred(InData("absent.sav")).root);
  EXPECT_EQ(GameState::GetFileLength(InData("absent.sav")), 0);
}

struct SlotCase {
  const char* name;
  int slot;  // -1: not a save-file name of ours
};
class ParseSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ParseSlotTest, Parses) {
  auto s = SaveFiles::ParseSlot(GetParam().name);
  // A rejected name shows up as -1 here, while -4 in the list is a number that was really parsed.
  EXPECT_EQ(s.value_or(-1), GetParam().slot) << GetParam().name;
}
// Spaces around the number and a plus sign are accepted, and digits with no prefix count too, so
// 42.sav is slot 42. The extension is required. 2147483647 is refused although it fits a 32-bit
// int: it is the largest one, and adding 1 to it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseSlotTest,
    ::testing::Values(SlotCase{"profile.sav", 0}, SlotCase{"profile_3.sav", 3}, SlotCase{"profile_12.sav", 12},
                      SlotCase{"profile_export.sav", -1}, SlotCase{"profile_x.sav", -1}, SlotCase{"profile_.sav", -1},
                      SlotCase{"profile. _3.sav", -1}, SlotCase{"profile_ 7 .sav", 7}, SlotCase{"profile_+8.sav", 8},
                      SlotCase{"profile_-4.sav", -4}, SlotCase{"profile_99999.sav", 99999},
                      SlotCase{"profile_2147483647.sav", -1}, SlotCase{"profile_99999999999999999999.sav", -1},
                      SlotCase{"profile_5", -1}, SlotCase{"42.sav", 42}));

TEST_F(SaveFilesTest, HighestSlotOverTheFolder) {
  // An empty folder gives -1, which keeps it apart from a folder whose highest slot is 0.
  EXPECT_EQ(GameState::FindHighestSaveSlot(), -1);
  WriteText(InData("profile.sav"), "x");
  EXPECT_EQ(GameState::FindHighestSaveSlot(), 0);
  // The contents are no valid profile, so just the names matter. 99 does not count because its
  // name ends in .tmp, and 2147483647 is no slot, which leaves 12 above 3 and 0.
  for (const char* n : {"profile_3.sav", "profile_12.sav", "profile_export.sav", "profile_2147483647.sav",
                        "profile_99.sav.tmp", "profile_oops.sav"})
    WriteText(InData(n), "x");
  EXPECT_EQ(GameState::FindHighestSaveSlot(), 12);
}

}  // namespace
}  // namespace game::testing
