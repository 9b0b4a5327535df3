/*
 * Checks the file, directory and path functions against a real temporary folder. Tests on the
 * fixture get a fresh folder each: P() builds paths inside it, Put() writes through the file
 * layer, and Peek() reads around it. The central test repeats a save sequence and makes it fail
 * one call later each round, until a round completes without a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/file.h"

namespace {

using engine::Directory;
using engine::File;
using engine::IoResult;
using engine::Path;

std::vector<uint8_t> B(std::string_view s) { return {s.begin(), s.end()}; }

// Reads without going through the file layer, so the fault hook never sees it.
std::optional<std::string> Peek(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the six X characters in place, so the template must be a writable array
    // and not a pointer to a literal.
    char templ[] = "/tmp/io_test_XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // The hook can refer to locals of a test that has ended, so it is cleared after every test,
    // even one that stopped early.
    engine::testing::SetFileFaultHook({});
    std::filesystem::remove_all(dir_);
  }
  // The name must be relative: Path::Combine() returns an absolute second part unchanged, which
  // would lead out of the temporary folder.
  std::string P(std::string_view name) const { return Path::Combine(dir_, name); }
  // A failed assertion here marks the test as failed but returns only from this helper; the
  // calling test goes on.
  void Put(std::string_view name, std::string_view content) { ASSERT_TRUE(File::WriteAllBytes(P(name), B(content))); }
  std::string dir_;
};

TEST_F(FileTest, WriteReadLengthAndExistence) {
  EXPECT_FALSE(File::Exists(P("a")));
  // A missing file has length -1, which keeps 0 free for a file that exists and is empty.
  EXPECT_EQ(File::GetLength(P("a")), -1);
  EXPECT_FALSE(File::ReadAllBytes(P("a")));
  Put("a", "hello");
  EXPECT_TRUE(File::Exists(P("a")));
  EXPECT_EQ(File::GetLength(P("a")), 5);
  EXPECT_EQ(*File::ReadAllBytes(P("a")), B("hello"));
  Put("a", "hi");  // truncates
  EXPECT_EQ(*File::ReadAllBytes(P("a")), B("hi"));
  // The buffer starts out longer than the file, so leftover bytes would show. A failed read must
  // empty it instead of keeping the old content.
  std::vector<uint8_t> kept = B("a longer earlier content");
  EXPECT_TRUE(File::ReadAllBytes(P("a"), kept));
  EXPECT_EQ(kept, B("hi"));
  EXPECT_FALSE(File::ReadAllBytes(P("missing"), kept));
  EXPECT_TRUE(kept.empty());
  Put("empty", "");
  EXPECT_EQ(File::GetLength(P("empty")), 0);
  EXPECT_FALSE(File::Exists(dir_));  // a folder is not a file
  EXPECT_EQ(File::GetLength(dir_), -1);
  IoResult bad = File::WriteAllBytes(P("no/such/folder/x"), B("x"));
  EXPECT_FALSE(bad);
  // The error must carry both the path and the system's reason.
  EXPECT_NE(bad.error.find(P("no/such/folder/x")), std::string::npos);
  EXPECT_NE(bad.error.find("No such file"), std::string::npos);
}

TEST_F(FileTest, AppendCreatesThenAppendsWithoutMark) {
  // The bytes C3 A9 are one accented letter in UTF-8. The exact comparison shows that they pass
  // through unchanged and that neither call puts a byte order mark in front of its text.
  ASSERT_TRUE(File::AppendAllText(P("log"), "a\xC3\xA9\n"));
  ASSERT_TRUE(File::AppendAllText(P("log"), "b\n"));
  EXPECT_EQ(*Peek(P("log")), "a\xC3\xA9\nb\n");
}

TEST_F(FileTest, CopyAndMoveRespectOverwriteAndMissingSources) {
  // Copy and Move share all checks but one: whether the source still exists afterwards.
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "Move" : "Copy");
    auto op = [&](const std::string& a, const std::string& b, bool overwrite) {
      return move ? File::Move(a, b, overwrite) : File::Copy(a, b, overwrite);
    };
    Put("src", "new");
    Put("dst", "old");
    IoResult missing = op(P("none"), P("x"), false);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find(P("none")), std::string::npos);
    // A refused overwrite must leave both files as they were.
    EXPECT_FALSE(op(P("src"), P("dst"), false));
    EXPECT_EQ(*Peek(P("dst")), "old");
    EXPECT_EQ(*Peek(P("src")), "new");
    EXPECT_TRUE(op(P("src"), P("dst"), true));
    EXPECT_EQ(*Peek(P("dst")), "new");
    EXPECT_EQ(File::Exists(P("src")), !move);
    EXPECT_TRUE(op(P("dst"), P("fresh"), false));
    EXPECT_EQ(*Peek(P("fresh")), "new");
    ASSERT_TRUE(File::Delete(P("fresh")));
    ASSERT_TRUE(File::Delete(P("dst")));
    // In the Move round this file is already gone; the call still succeeds because deleting a
    // missing file is no error.
    ASSERT_TRUE(File::Delete(P("src")));
  }
}

TEST_F(FileTest, DeleteOfMissingFileIsNoError) {
  EXPECT_TRUE(File::Delete(P("none")));
  Put("a", "x");
  EXPECT_TRUE(File::Delete(P("a")));
  EXPECT_FALSE(File::Exists(P("a")));
  EXPECT_FALSE(File::Delete(dir_));
}

TEST_F(FileTest, ReplaceKeepsTheOldFileAsBackup) {
  EXPECT_FALSE(File::Replace(P("tmp"), P("main"), P("bak")));  // no source
  Put("tmp", "new");
  // Replace() needs an existing main file, so the save sequence below uses Copy() for a first
  // write.
  IoResult no_main = File::Replace(P("tmp"), P("main"), P("bak"));
  EXPECT_FALSE(no_main);
  EXPECT_NE(no_main.error.find(P("main")), std::string::npos);
  Put("main", "old");
  // A backup from an earlier round must not block the swap; it is overwritten with the main file's
  // previous content.
  Put("bak", "older");
  ASSERT_TRUE(File::Replace(P("tmp"), P("main"), P("bak")));
  EXPECT_EQ(*Peek(P("main")), "new");
  EXPECT_EQ(*Peek(P("bak")), "old");
  EXPECT_FALSE(File::Exists(P("tmp")));
  Put("tmp", "newest");
  ASSERT_TRUE(File::Replace(P("tmp"), P("main"), ""));
  EXPECT_EQ(*Peek(P("main")), "newest");
  EXPECT_EQ(*Peek(P("bak")), "old");
}

// The save protocol: write the temporary file, swap it in (or copy it when there is no main file),
// then delete the temporary and the backup. A failure at any system call leaves the main file old
// or new and complete; the hook checks that before every call too.
TEST_F(FileTest, SafeWriteLeavesOldOrNewMainFileWhereverItFails) {
  const std::string main = P("save.dat"), tmp = P("save.tmp"), bak = P("save.bak");
  // The two contents differ in letter and length, so a partly written file equals neither: 5000
  // times 'n' is not the new content, nor the old.
  const std::string old_content(5000, 'o'), new_content(7000, 'n');
  for (bool first_write : {false, true}) {
    // There is no upper limit because the number of calls isn't known here. If a save made 6
    // calls, rounds 0 to 5 would each fail and round 6 would reach the break.
    for (int fail_at = 0;; ++fail_at) {
      SCOPED_TRACE(::testing::Message() << (first_write ? "first write" : "rewrite") << ", failing call " << fail_at);
      // Removes what the previous round left behind. This runs before the hook is set, so these
      // calls are neither counted nor made to fail.
      File::Delete(main);
      File::Delete(tmp);
      File::Delete(bak);
      if (!first_write) Put("save.dat", old_content);
      // New content is always accepted, old content only in a rewrite, and a missing file only in
      // a first write.
      auto main_is_whole = [&] {
        auto content = Peek(main);
        return content ? (*content == new_content || (!first_write && *content == old_content)) : first_write;
      };
      int calls = 0;
      bool failed = false;
      engine::testing::SetFileFaultHook([&](std::string_view, std::string_view) {
        EXPECT_TRUE(main_is_whole());
        // Once the chosen call has failed, all later ones fail too, so no clean-up can hide the
        // damage. With fail_at 2, calls 0 and 1 pass and everything from call 2 on is refused.
        if (calls++ == fail_at) failed = true;
        return !failed;
      });
      IoResult r = File::WriteAllBytes(tmp, B(new_content));
      // The first step that fails skips the rest, so the backup is deleted only after the main
      // file is in place.
      if (r) r = File::Exists(main) ? File::Replace(tmp, main, bak) : File::Copy(tmp, main);
      if (r) r = File::Delete(tmp);
      if (r) r = File::Delete(bak);
      // The hook goes before the final checks, as File::Exists() below must see the real state of
      // the folder.
      engine::testing::SetFileFaultHook({});
      EXPECT_TRUE(main_is_whole());
      // The sequence must report success exactly when no call was refused, so a swallowed failure
      // shows up here.
      EXPECT_EQ(static_cast<bool>(r), !failed);
      if (!failed) {
        EXPECT_EQ(*Peek(main), new_content);
        EXPECT_FALSE(File::Exists(tmp));
        EXPECT_FALSE(File::Exists(bak));
        break;
      }
      EXPECT_NE(r.error.find("Input/output error"), std::string::npos) << r.error;
    }
  }
}

TEST_F(FileTest, GetFilesMatchesTopLevelNamesSortedOrdinally) {
  // Names are compared by character code: "save_10" comes before "save_2" because '1' is less than
  // '2', and "Save_3" comes first because capitals precede small letters.
  for (const char* name : {"save_2.sav", "save_10.sav", "Save_3.sav", "save_1.sav.bak", "settings.dat", "x.sav"})
    Put(name, "x");
  ASSERT_TRUE(Directory::CreateDirectory(P("sub")));
  // This file lies one level down, and folder.sav fits "*.sav" but is a folder, so neither may be
  // listed.
  Put("sub/save_9.sav", "x");
  ASSERT_TRUE(Directory::CreateDirectory(P("folder.sav")));
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // A pattern must cover the whole name and respects case: "*.sav" leaves out save_1.sav.bak, and
  // "save_*" leaves out Save_3.sav. A question mark stands for exactly one character, so
  // "save_?.sav" takes save_2 but not save_10.
  for (const Case& c : std::vector<Case>{
           {"*.sav", {"Save_3.sav", "save_10.sav", "save_2.sav", "x.sav"}},
           {"save_?.sav", {"save_2.sav"}},
           {"save_*", {"save_1.sav.bak", "save_10.sav", "save_2.sav"}},
           {"*", {"Save_3.sav", "save_1.sav.bak", "save_10.sav", "save_2.sav", "settings.dat", "x.sav"}},
           {"*.s*v*", {"Save_3.sav", "save_1.sav.bak", "save_10.sav", "save_2.sav", "x.sav"}},
           {"settings.dat", {"settings.dat"}},
           {"nothing*", {}},
       }) {
    std::vector<std::string> expected;
    // GetFiles() returns paths that include the folder, not bare names.
    for (auto& n : c.names) expected.push_back(P(n));
    EXPECT_EQ(Directory::GetFiles(dir_, c.pattern), expected) << c.pattern;
  }
  EXPECT_TRUE(Directory::GetFiles(P("missing"), "*").empty());
}

TEST_F(FileTest, CreateDirectoryMakesParentsAndToleratesExisting) {
  ASSERT_TRUE(Directory::CreateDirectory(P("a/b/c")));
  EXPECT_TRUE(Directory::CreateDirectory(P("a/b/c")));
  Put("a/b/c/f", "x");
  EXPECT_TRUE(File::Exists(P("a/b/c/f")));
  // Here f is a file, so it can't become the parent of a new folder.
  EXPECT_FALSE(Directory::CreateDirectory(P("a/b/c/f/g")));
}

TEST(Path, CombineAndFileName) {
  // The parts are joined by one slash whether or not the first already ends in one.
  EXPECT_EQ(Path::Combine("/data", "save.dat"), "/data/save.dat");
  EXPECT_EQ(Path::Combine("/data/", "save.dat"), "/data/save.dat");
  EXPECT_EQ(Path::Combine("", "save.dat"), "save.dat");
  EXPECT_EQ(Path::Combine("/data", ""), "/data");
  EXPECT_EQ(Path::Combine("/data", "/abs/x"), "/abs/x");
  EXPECT_EQ(Path::GetFileName("/data/save_2.sav"), "save_2.sav");
  EXPECT_EQ(Path::GetFileName("plain"), "plain");
  EXPECT_EQ(Path::GetFileName("/data/"), "");
}

}  // namespace
