#pragma once
// The three file kinds in the persistent data folder: their names, the safe-write protocol
// (temporary file, then an atomic swap with the main file) and the read protocol that prefers a
// non-empty alternate file and moves unreadable files aside.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/file.h"
#include "engine/io/nrbf.h"

namespace game {

enum class SaveFileKind { Settings, Save, Header };

// Main, temporary and backup path of one file.
struct SaveFileNames {
  std::string main;
  std::string temporary;
  std::string backup;
};

// What one read found: the root record and the file it came from, or nothing.
struct ReadResult {
  std::optional<engine::nrbf::Record> root;  // any class of the save schema; callers check the class
  std::string path;                          // the file read (alternate or main)
  bool from_alternate = false;
  std::vector<std::string> moved_aside;      // unreadable files moved to their damaged names
};

// Storage a writer keeps from one save to the next, so that a save once warm allocates nothing. A
// save started while another one uses it (from a handler the outer save calls) gets storage of its
// own for that save, and the outer one's is never overwritten.
template <class T>
class KeptForSaves {
 public:
  class Use {
   public:
    explicit Use(KeptForSaves& kept) : kept_(kept), owns_(!kept.in_use_) {
      if (owns_) kept_.in_use_ = true;
      else nested_ = std::make_unique<T>();
    }
    ~Use() {
      if (owns_) kept_.in_use_ = false;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    T& operator*() const { return owns_ ? kept_.value_ : *nested_; }
    T* operator->() const { return &**this; }

   private:
    KeptForSaves& kept_;
    bool owns_;
    std::unique_ptr<T> nested_;
  };

 private:
  T value_{};
  bool in_use_ = false;
};

class SaveFiles {
 public:
  static constexpr const char* kSearchPattern = "profile*.sav";
  static constexpr const char* kExcludedName = "profile_export.sav";
  static constexpr const char* kSlot0SaveName = "profile.sav";
  static constexpr const char* kAlternateSuffix = ".alt";
  static constexpr const char* kDamagedSuffix = ".damaged";
  // Slot numbers above this are not ours (a hand-made or hostile name); they are skipped.
  static constexpr int kMaxSlot = 99999;

  // Names in the persistent data folder; `slot` matters for saves and headers only.
  static SaveFileNames Names(SaveFileKind kind, int slot = 0);
  static std::string AlternatePath(const std::string& main) { return main + kAlternateSuffix; }
  static std::string DamagedPath(const std::string& path) { return path + kDamagedSuffix; }

  // Writes `root` by the safe-write protocol. On failure the previous main file is untouched, the
  // temporary file is removed and the error is returned (and logged).
  static engine::IoResult WriteSafely(SaveFileKind kind, int slot, const engine::nrbf::Record& root);
  // The read protocol. An unreadable file is moved aside silently and the next candidate tried
  // (alternate, then main); nothing found gives an empty root. The alternate is not deleted here.
  static ReadResult ReadPreferred(const std::string& main);
  // Writes the alternate file a successful read came from over the main file by the safe-write
  // protocol, then deletes it; when the write fails the alternate stays for the next read.
  static void Consume(const ReadResult& read);
  // Moves `path` to its damaged name, replacing an older damaged copy; a missing file is no error.
  static engine::IoResult MoveAside(const std::string& path);
  // Main files written and files moved aside since the runtime started, in first-time order (for reports).
  static const std::vector<std::string>& written_files() { return Log().written; }
  static const std::vector<std::string>& moved_aside_files() { return Log().moved; }
  // Empties both lists; the reset at each runtime's start does, so the report covers one session.
  static void ForgetFileLog() { Log() = {}; }

  // Slot number of a save-file name, when it is one of ours; slot 0 for the slot-0 name.
  static std::optional<int> ParseSlot(const std::string& file_name);

 private:
  struct FileLog {
    std::vector<std::string> written;
    std::vector<std::string> moved;
  };
  static FileLog& Log();
};

}  // namespace game
