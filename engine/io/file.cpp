/*
 * Carries out file and folder operations through POSIX calls and turns their outcome into results
 * instead of exceptions. The internal helpers return a plain failure and leave the cause in
 * `errno`, which the public methods then put into words, so cleanup in between must not disturb
 * it. Steps such as open, write and rename first ask one shared test hook, which can make them
 * fail. Replace and Move rely on rename and fall back to Copy where the file system cannot link or
 * rename directly.
 */
#include "engine/io/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

testing::FileFaultHook& FaultHook() {
  static testing::FileFaultHook hook;
  return hook;
}

// A path as the system calls take it, NUL-terminated: in the object itself unless it is very long,
// so that a file operation on a kept path (a save file's) allocates nothing.
class CPath {
 public:
  explicit CPath(std::string_view path) : size_(path.size()) {
    // One byte is kept for the NUL, so a path of 511 bytes still fits in the object and one of 512
    // goes to `long_`.
    if (path.size() < sizeof inline_) {
      std::memcpy(inline_, path.data(), path.size());
      inline_[path.size()] = '\0';
      data_ = inline_;
    } else {
      long_.assign(path);
      data_ = long_.c_str();
    }
  }
  // Copying is barred because `data_` may point into this object's own buffer, and a copied
  // pointer would still refer to the source.
  CPath(const CPath&) = delete;
  CPath& operator=(const CPath&) = delete;
  const char* c_str() const { return data_; }
  bool empty() const { return size_ == 0; }
  operator std::string_view() const { return {data_, size_}; }  // NOLINT: a path reads as its text

 private:
  char inline_[512];
  std::string long_;
  const char* data_;
  std::size_t size_;
};

// True when the test hook refuses the step; errno is then EIO, as from a failing disk.
bool Refused(std::string_view step, std::string_view path) {
  auto& hook = FaultHook();
  if (hook && !hook(step, path)) {
    errno = EIO;
    return true;
  }
  return false;
}

std::string Reason(int err) { return std::strerror(err); }

// Reads `errno` at the moment of the call, so no other system call may come between the failure
// and this.
IoResult Errno(std::string_view op, std::string_view path) { return IoResult::Failure(op, path, Reason(errno)); }

int OpenFile(const CPath& path, int flags) {
  if (Refused("open", path)) return -1;
  int fd;
  do {
    // A signal can interrupt the open, which is then simply tried again. O_CLOEXEC keeps the
    // descriptor out of programs started later, and the mode counts only when the file is created,
    // less the process's umask.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const CPath& path, const uint8_t* data, size_t size) {
  while (size > 0) {
    if (Refused("write", path)) return false;
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may accept less than asked: if 4096 of 10000 bytes are taken, the next round starts
    // 4096 further on with 5904 left. The hook is asked again on each round.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Closes the descriptor and reports the first error of sync or close.
bool SyncAndClose(int fd, const CPath& path) {
  bool ok = !Refused("fsync", path) && ::fsync(fd) == 0;
  int saved = errno;
  bool closed = !Refused("close", path);
  // The descriptor is closed even when the sync failed or the hook refused a step, otherwise it
  // would leak. The caller must not close it again.
  if (::close(fd) != 0) closed = false;
  // The close may have overwritten `errno`, and the sync error is the one to report.
  if (!ok) errno = saved;
  return ok && closed;
}

bool IsRegular(const CPath& path, struct stat* st) {
  // Follows symbolic links, so a link to a regular file counts as one.
  return ::stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

bool Rename(const CPath& from, const CPath& to) {
  if (Refused("rename", to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Unlink(const CPath& path) {
  if (Refused("unlink", path)) return false;
  // A file that is already gone counts as removed.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Writes `bytes` to `path` through `flags`; used by WriteAllBytes and Copy.
IoResult WriteFile(std::string_view op, const CPath& path, int flags, const uint8_t* data, size_t size) {
  int fd = OpenFile(path, O_WRONLY | O_CREAT | flags);
  if (fd < 0) return Errno(op, path);
  if (!WriteAll(fd, path, data, size)) {
    // The result is built before closing, because the close could replace the `errno` it
    // describes.
    IoResult r = Errno(op, path);
    ::close(fd);
    return r;
  }
  if (!SyncAndClose(fd, path)) return Errno(op, path);
  return IoResult::Success();
}

// Whole content of a regular file; on failure errno tells why.
bool ReadBytes(const CPath& path, std::vector<uint8_t>& out) {
  struct stat st;
  // A folder or other special file is reported as missing too, and is never opened.
  if (path.empty() || !IsRegular(path, &st)) {
    errno = ENOENT;
    return false;
  }
  int fd = OpenFile(path, O_RDONLY);
  if (fd < 0) return false;
  uint8_t buffer[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (n == 0) break;
    // Reads until the end instead of trusting the size from `stat`, and appends, so callers pass
    // an empty vector. After a failure `out` may hold part of the file.
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

// On a mismatch the last `*` swallows one more character and matching resumes just after it. With
// "*.txt" and "a.b.txt", the first '.' matches but 'b' is not 't', so the star grows to "a." and
// then "a.b", after which ".txt" fits. Earlier stars need no second look.
bool Matches(std::string_view name, std::string_view pattern) {
  // Iterative glob with one back-track point: linear for `*` runs.
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars were skipped because they match an empty run, so "log*" accepts "log"; anything
  // else left in the pattern means no match.
  return p == pattern.size();
}

}  // namespace

IoResult IoResult::Failure(std::string_view operation, std::string_view path, std::string_view reason) {
  IoResult r;
  r.ok = false;
  // Gives text such as: write '': empty path.
  r.error = std::string(operation) + " '" + std::string(path) + "': " + std::string(reason);
  return r;
}

bool File::Exists(std::string_view path) {
  struct stat st;
  return !path.empty() && IsRegular(CPath(path), &st);
}

int64_t File::GetLength(std::string_view path) {
  struct stat st;
  if (path.empty() || !IsRegular(CPath(path), &st)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> File::ReadAllBytes(std::string_view path_view) {
  std::vector<uint8_t> out;
  if (!ReadBytes(CPath(path_view), out)) return std::nullopt;
  return out;
}

bool File::ReadAllBytes(std::string_view path, std::vector<uint8_t>& out) {
  // ReadBytes appends, so old content must go first; clearing keeps the capacity for reuse. The
  // second clear drops what a failed read left behind.
  out.clear();
  if (ReadBytes(CPath(path), out)) return true;
  out.clear();
  return false;
}

IoResult File::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  if (path.empty()) return IoResult::Failure("write", path, "empty path");
  // Writes in place: the old content is gone once the file is open, and a failure midway leaves a
  // partial file. To keep the old file until the new one is complete, write under another name and
  // then call Replace.
  return WriteFile("write", CPath(path), O_TRUNC, bytes.data(), bytes.size());
}

IoResult File::AppendAllText(std::string_view path_view, std::string_view utf8) {
  const CPath path(path_view);
  if (path.empty()) return IoResult::Failure("append", path, "empty path");
  // O_APPEND makes each write land at the current end of the file. Unlike WriteAllBytes, this does
  // not sync, so success does not mean the text has reached the disk.
  int fd = OpenFile(path, O_WRONLY | O_CREAT | O_APPEND);
  if (fd < 0) return Errno("append", path);
  bool ok = WriteAll(fd, path, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
  int saved = errno;
  // The close runs in either case; its own error is reported only if the write succeeded,
  // otherwise the saved write error is.
  if (::close(fd) != 0 && ok) return Errno("append", path);
  if (!ok) {
    errno = saved;
    return Errno("append", path);
  }
  return IoResult::Success();
}

IoResult File::Replace(std::string_view src_view, std::string_view dst_view, std::string_view backup_view) {
  const CPath src(src_view), dst(dst_view), backup(backup_view);
  if (!Exists(src)) return IoResult::Failure("replace", src, "source file not found");
  if (!Exists(dst)) return IoResult::Failure("replace", dst, "file to replace not found");
  if (!backup.empty()) {
    // The backup is a second name of the old file, made before the swap, so `dst` never goes missing.
    if (!Unlink(backup)) return Errno("replace", backup);
    bool linked = !Refused("link", backup) && ::link(dst.c_str(), backup.c_str()) == 0;
    if (!linked) {
      // Only errors that mean hard links cannot be used here lead to the copy. Others, such as a
      // full disk, stop before `dst` has been touched.
      if (errno != EPERM && errno != EXDEV && errno != ENOTSUP) return Errno("replace", backup);
      // A file system without hard links: a copy serves as the backup.
      IoResult copied = Copy(dst, backup, true);
      if (!copied) return copied;
    }
  }
  // If this fails, `dst` still names the old file, though the previous backup is already gone.
  // There is no copy fallback, so `src` must be on the same file system as `dst`.
  if (!Rename(src, dst)) return Errno("replace", dst);
  return IoResult::Success();
}

IoResult File::Copy(std::string_view src_view, std::string_view dst_view, bool overwrite) {
  const CPath src(src_view), dst(dst_view);
  if (!Exists(src)) return IoResult::Failure("copy", src, "source file not found");
  if (dst.empty()) return IoResult::Failure("copy", dst, "empty path");
  if (!overwrite && ::access(dst.c_str(), F_OK) == 0) return IoResult::Failure("copy", dst, "target exists");
  std::vector<uint8_t> bytes;
  if (!ReadBytes(src, bytes)) return Errno("copy", src);
  // The copy is written under a temporary name beside the target and then given the target's name,
  // so the target is never seen half-written.
  std::string part_name = std::string(std::string_view(dst)) + ".XXXXXX";
  if (Refused("open", part_name)) return Errno("copy", dst);
  // Fills in the six X's within `part_name` itself, which is why `part` is built afterwards. The
  // file is created new and readable by its owner only, hence the chmod below.
  int fd = ::mkstemp(part_name.data());
  if (fd < 0) return Errno("copy", dst);
  const CPath part(part_name);
  bool ok = WriteAll(fd, part, bytes.data(), bytes.size());
  if (!ok) ::close(fd);
  // SyncAndClose closes the descriptor itself, so the line above closes it only after a failed
  // write. Syncing before the rename keeps the target's name from pointing at content not yet on
  // disk.
  ok = ok && SyncAndClose(fd, part) && ::chmod(part.c_str(), 0644) == 0;
  if (ok) {
    if (overwrite) {
      ok = Rename(part, dst);
    } else {
      ok = !Refused("link", dst) && ::link(part.c_str(), dst.c_str()) == 0;  // fails on an existing target
      // Reached with a chance of success only where hard links are not supported; an existing
      // target makes `link` fail with EEXIST, which is not accepted here.
      if (!ok && (errno == EPERM || errno == ENOTSUP) && ::access(dst.c_str(), F_OK) != 0) ok = Rename(part, dst);
    }
  }
  // Kept across the cleanup that follows. That unlink drops the spare name after a link or the
  // leftover after a failure; after a rename the name is already gone and its error is ignored.
  int saved = errno;
  ::unlink(part.c_str());
  if (!ok) {
    errno = saved;
    return Errno("copy", dst);
  }
  return IoResult::Success();
}

IoResult File::Move(std::string_view src_view, std::string_view dst_view, bool overwrite) {
  const CPath src(src_view), dst(dst_view);
  if (!Exists(src)) return IoResult::Failure("move", src, "source file not found");
  if (dst.empty()) return IoResult::Failure("move", dst, "empty path");
  struct stat st;
  // Uses `stat` rather than Exists so that a folder at the target is noticed: it blocks the move
  // even with `overwrite`.
  if (::stat(dst.c_str(), &st) == 0 && (!overwrite || !S_ISREG(st.st_mode)))
    return IoResult::Failure("move", dst, "target exists");
  if (Rename(src, dst)) return IoResult::Success();
  // EXDEV means the two paths are on different file systems, which rename cannot cross. Any other
  // error is final.
  if (errno != EXDEV) return Errno("move", dst);
  IoResult copied = Copy(src, dst, overwrite);
  if (!copied) return copied;
  // The source goes only after the copy is complete. If deleting it fails, the move reports
  // failure and both files exist.
  return Delete(src);
}

IoResult File::Delete(std::string_view path_view) {
  const CPath path(path_view);
  if (path.empty()) return IoResult::Failure("delete", path, "empty path");
  struct stat st;
  // `lstat` looks at a symbolic link itself, so a link to a folder is removed as a link and not
  // refused as a folder.
  if (::lstat(path.c_str(), &st) != 0) return IoResult::Success();
  if (S_ISDIR(st.st_mode)) return IoResult::Failure("delete", path, "is a folder");
  if (!Unlink(path)) return Errno("delete", path);
  return IoResult::Success();
}

std::vector<std::string> Directory::GetFiles(std::string_view dir_view, std::string_view pattern) {
  std::string dir(dir_view);
  std::vector<std::string> names;
  // An empty folder name lists the current folder, and the results are then bare names such as
  // "a.txt", not "./a.txt".
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* entry = ::readdir(d)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !Matches(name, pattern)) continue;
    std::string full = Path::Combine(dir, name);
    struct stat st;
    // Checked by the joined path, since the bare entry name would be looked up in the current
    // folder.
    if (IsRegular(CPath(full), &st)) names.push_back(std::move(full));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

IoResult Directory::CreateDirectory(std::string_view path_view) {
  std::string path(path_view);
  if (path.empty()) return IoResult::Failure("create folder", path, "empty path");
  // Each prefix ending before a '/' or at the end is handled in turn: "a/b/c" gives "a", "a/b",
  // "a/b/c". Starting at 1 keeps a leading '/' from producing an empty part.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    struct stat st;
    if (::stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return IoResult::Failure("create folder", part, "not a folder");
      continue;
    }
    // EEXIST is accepted because another process may create the folder between the check above and
    // this call.
    if (Refused("mkdir", part) || (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST))
      return Errno("create folder", part);
  }
  return IoResult::Success();
}

std::string Path::Combine(std::string_view a, std::string_view b) {
  if (a.empty() || (!b.empty() && b.front() == '/')) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out.push_back('/');
  out.append(b);
  return out;
}

std::string Path::GetFileName(std::string_view path) {
  size_t slash = path.rfind('/');
  // A path that ends in '/' gives an empty name.
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void testing::SetFileFaultHook(FileFaultHook hook) { FaultHook() = std::move(hook); }

}  // namespace engine
