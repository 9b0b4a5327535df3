#pragma once
// File operations with the engine's semantics. Nothing here throws: failures come back as IoResult.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Outcome of a file operation; `error` names the operation, the path and the reason.
struct IoResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static IoResult Success() { return {}; }
  static IoResult Failure(std::string_view operation, std::string_view path, std::string_view reason);
};

class File {
 public:
  // True for an existing regular file (a folder is not a file).
  static bool Exists(std::string_view path);
  // Size in bytes; -1 when the file is missing.
  static int64_t GetLength(std::string_view path);
  // Whole content; nullopt when the file is missing or unreadable.
  static std::optional<std::vector<uint8_t>> ReadAllBytes(std::string_view path);
  // The same content written over `out`, whose storage is kept; false (and `out` empty) when the
  // file is missing or unreadable.
  static bool ReadAllBytes(std::string_view path, std::vector<uint8_t>& out);
  // Creates or truncates the file and writes the bytes, flushed to the disk before returning.
  static IoResult WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  // Appends UTF-8 text (no byte-order mark), creating the file when missing.
  static IoResult AppendAllText(std::string_view path, std::string_view utf8);
  // Puts `src` in place of the existing `dst` in one atomic rename; the old `dst` is kept as `backup`
  // (overwriting it) unless `backup` is empty. `dst` names the old or the new file at every moment.
  static IoResult Replace(std::string_view src, std::string_view dst, std::string_view backup);
  // Fails on a missing source and, without `overwrite`, on an existing target.
  static IoResult Copy(std::string_view src, std::string_view dst, bool overwrite = false);
  static IoResult Move(std::string_view src, std::string_view dst, bool overwrite = false);
  // A missing file is no error.
  static IoResult Delete(std::string_view path);
};

class Directory {
 public:
  // Paths (folder joined with the name) of the regular files directly in `dir` whose names match
  // `pattern` (`*` any run, `?` one character), sorted ordinally; empty when the folder is missing.
  static std::vector<std::string> GetFiles(std::string_view dir, std::string_view pattern);
  // Creates the folder and any missing parents; an existing folder is no error.
  static IoResult CreateDirectory(std::string_view path);
};

class Path {
 public:
  // Joins with one '/'; an absolute `b` or an empty `a` gives `b`.
  static std::string Combine(std::string_view a, std::string_view b);
  // The part after the last '/'.
  static std::string GetFileName(std::string_view path);
};

namespace testing {
// Asked before every system call a file operation makes (step is "open", "write", "fsync",
// "close", "link", "rename", "unlink", "mkdir"); returning false makes that call fail with EIO.
using FileFaultHook = std::function<bool(std::string_view step, std::string_view path)>;
void SetFileFaultHook(FileFaultHook hook);  // an empty hook removes it
}  // namespace testing

}  // namespace engine
