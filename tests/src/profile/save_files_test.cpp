#include <gtest/gtest.h>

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
  engine::testing::SetFileFaultHook([step](std::string_view s, std::string_view) { return s != step; });
  EXPECT_FALSE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("new", 6))));
  engine::testing::SetFileFaultHook({});
  EXPECT_EQ(Bytes(n.main), before);
  auto h = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->stats.slot_name, "old");
}
INSTANTIATE_TEST_SUITE_P(Steps, FailingWriteTest, ::testing::Values("open", "write", "fsync", "close", "rename"));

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

// Files that are not ours, or not whole, are never taken for a record: they are moved aside.
class DamagedAlternateTest : public ProfileTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedAlternateTest, MovedAsideAndMainFileReadNext) {
  const std::string main = SaveFiles::Names(SaveFileKind::Header, 1).main;
  const std::string alt = SaveFiles::AlternatePath(main);
  ASSERT_TRUE(SaveFiles::WriteSafely(SaveFileKind::Header, 1, ToRecord(Header("main", 1))));
  std::vector<uint8_t> bad;
  switch (GetParam()) {
    case 0: bad = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'r', 'e', 'a', 'm'}; break;
    case 1: bad = Stream(ToRecord(Header("cut", 1))); bad.resize(bad.size() / 2); break;
    case 2: {  // a well-formed stream of a class the game does not know
      engine::nrbf::Schema foreign{"Other", {{"Launcher", {{"path", engine::nrbf::MemberKind::String, {}, ""}}}}, {}};
      bad = engine::nrbf::Write(engine::nrbf::Record{"Launcher", {engine::nrbf::Value(std::string("/bin/sh"))}},
                                foreign);
      ASSERT_FALSE(bad.empty());
      break;
    }
  }
  WriteBytes(alt, bad);
  ReadResult r = SaveFiles::ReadPreferred(main);
  ASSERT_TRUE(r.root);
  EXPECT_EQ(r.path, main);
  EXPECT_EQ(r.moved_aside, std::vector<std::string>{alt});
  EXPECT_EQ(Bytes(SaveFiles::DamagedPath(alt)), bad);
  EXPECT_FALSE(engine::File::Exists(alt));
}
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedAlternateTest, ::testing::Values(0, 1, 2));

TEST_F(SaveFilesTest, DamagedMainFileIsMovedAsideAndNothingIsRead) {
  const std::string main = SaveFiles::Names(SaveFileKind::Save, 0).main;
  WriteText(main, "garbage");
  WriteText(SaveFiles::DamagedPath(main), "older damaged copy");
  ReadResult r = SaveFiles::ReadPreferred(main);
  EXPECT_FALSE(r.root);
  EXPECT_FALSE(engine::File::Exists(main));
  EXPECT_EQ(Bytes(SaveFiles::DamagedPath(main)), std::vector<uint8_t>({'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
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
  EXPECT_EQ(s.value_or(-1), GetParam().slot) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(
    Names, ParseSlotTest,
    ::testing::Values(SlotCase{"profile.sav", 0}, SlotCase{"profile_3.sav", 3}, SlotCase{"profile_12.sav", 12},
                      SlotCase{"profile_export.sav", -1}, SlotCase{"profile_x.sav", -1}, SlotCase{"profile_.sav", -1},
                      SlotCase{"profile. _3.sav", -1}, SlotCase{"profile_ 7 .sav", 7}, SlotCase{"profile_+8.sav", 8},
                      SlotCase{"profile_-4.sav", -4}, SlotCase{"profile_99999.sav", 99999},
                      SlotCase{"profile_2147483647.sav", -1}, SlotCase{"profile_99999999999999999999.sav", -1},
                      SlotCase{"profile_5", -1}, SlotCase{"42.sav", 42}));

TEST_F(SaveFilesTest, HighestSlotOverTheFolder) {
  EXPECT_EQ(GameState::FindHighestSaveSlot(), -1);
  WriteText(InData("profile.sav"), "x");
  EXPECT_EQ(GameState::FindHighestSaveSlot(), 0);
  for (const char* n : {"profile_3.sav", "profile_12.sav", "profile_export.sav", "profile_2147483647.sav",
                        "profile_99.sav.tmp", "profile_oops.sav"})
    WriteText(InData(n), "x");
  EXPECT_EQ(GameState::FindHighestSaveSlot(), 12);
}

}  // namespace
}  // namespace game::testing
