#include "src/profile/save_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "src/profile/save_records.h"

namespace game {
namespace {

std::string InData(const std::string& name) {
  return engine::Path::Combine(engine::Application::persistent_data_path(), name);
}

void Remember(std::vector<std::string>& list, const std::string& path) {
  if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

// The bytes become the main file of `n` in one rename (through the temporary file), so the main
// file is the old or the new whole file at every moment.
engine::IoResult SwapIn(const SaveFileNames& n, const std::vector<uint8_t>& bytes) {
  engine::IoResult r = engine::File::WriteAllBytes(n.temporary, bytes);
  if (r) {
    // The first write renames the temporary into place for the same reason.
    r = engine::File::Exists(n.main) ? engine::File::Replace(n.temporary, n.main, n.backup)
                                     : engine::File::Move(n.temporary, n.main);
  }
  engine::File::Delete(n.temporary);
  engine::File::Delete(n.backup);
  return r;
}

}  // namespace

SaveFiles::FileLog& SaveFiles::Log() {
  static FileLog log;
  return log;
}

SaveFileNames SaveFiles::Names(SaveFileKind kind, int slot) {
  std::string base;
  switch (kind) {
    case SaveFileKind::Settings: base = "settings.cfg"; break;
    case SaveFileKind::Save: base = slot == 0 ? kSlot0SaveName : "profile_" + std::to_string(slot) + ".sav"; break;
    case SaveFileKind::Header: base = slot == 0 ? "profile.hdr" : "profile_" + std::to_string(slot) + ".hdr"; break;
  }
  return {InData(base), InData(base + ".tmp"), InData(base + ".bak")};
}

engine::IoResult SaveFiles::WriteSafely(SaveFileKind kind, int slot, const engine::nrbf::Record& root) {
  // The names and the stream buffer of a kind's last write are kept: the next save of that kind
  // builds no names while the data folder and slot stay, and writes the stream into the buffer.
  struct LastWrite {
    std::string folder;
    int slot = 0;
    bool named = false;
    SaveFileNames names;
    std::vector<uint8_t> bytes;
  };
  static KeptForSaves<LastWrite> kept[3];
  const KeptForSaves<LastWrite>::Use last(kept[static_cast<int>(kind)]);
  const std::string& folder = engine::Application::persistent_data_path();
  if (!last->named || last->slot != slot || last->folder != folder) {
    last->names = Names(kind, slot);
    last->folder = folder;
    last->slot = slot;
    last->named = true;
  }
  const SaveFileNames& n = last->names;
  const bool written = engine::nrbf::Write(root, SaveSchema(), last->bytes);
  const engine::IoResult r =
      !written ? engine::IoResult::Failure("serialise", n.main, "record does not fit its class") : SwapIn(n, last->bytes);
  if (!r) engine::Debug::LogError("Saving failed, the previous file is kept: " + r.error);
  else Remember(Log().written, n.main);
  return r;
}

ReadResult SaveFiles::ReadPreferred(const std::string& main) {
  ReadResult out;
  const std::string alternate = AlternatePath(main);
  // At most two candidates: a damaged alternate falls back to the main file, a damaged main file
  // to nothing. A file that cannot be moved aside is not read again.
  bool alternate_tried = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool use_alternate = !alternate_tried && engine::File::GetLength(alternate) >= 1;
    alternate_tried = alternate_tried || use_alternate;
    const std::string path = use_alternate ? alternate : main;
    if (!engine::File::Exists(path)) return out;
    auto bytes = engine::File::ReadAllBytes(path);
    std::variant<engine::nrbf::Record, std::string> parsed = std::string("unreadable file");
    if (bytes) parsed = engine::nrbf::Read(*bytes, SaveSchema(), "");
    if (auto* rec = std::get_if<engine::nrbf::Record>(&parsed)) {
      out.root = std::move(*rec);
      out.path = path;
      out.from_alternate = use_alternate;
      return out;
    }
    engine::Debug::LogWarning("Damaged file " + path + ": " + std::get<std::string>(parsed));
    MoveAside(path);
    out.moved_aside.push_back(path);
    if (!use_alternate) return out;
  }
  return out;
}

void SaveFiles::Consume(const ReadResult& read) {
  if (!read.from_alternate) return;
  const std::string suffix = kAlternateSuffix;
  if (read.path.size() <= suffix.size() || read.path.compare(read.path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return;
  const std::string main = read.path.substr(0, read.path.size() - suffix.size());
  // The alternate's contents become the main file before the alternate goes: until then the
  // alternate is the only copy on disk.
  auto bytes = engine::File::ReadAllBytes(read.path);
  const engine::IoResult r = bytes ? SwapIn({main, main + ".tmp", main + ".bak"}, *bytes)
                                   : engine::IoResult::Failure("read", read.path, "the alternate could not be read again");
  if (!r) {
    engine::Debug::LogError("The alternate file is kept, its contents could not replace the main file: " + r.error);
    return;
  }
  Remember(Log().written, main);
  engine::File::Delete(read.path);
}

engine::IoResult SaveFiles::MoveAside(const std::string& path) {
  if (!engine::File::Exists(path)) return engine::IoResult::Success();
  auto r = engine::File::Move(path, DamagedPath(path), true);
  if (!r) engine::Debug::LogError("Could not move a damaged file aside: " + r.error);
  else Remember(Log().moved, path);
  return r;
}

std::optional<int> SaveFiles::ParseSlot(const std::string& name) {
  if (name == kExcludedName) return std::nullopt;
  if (name == kSlot0SaveName) return 0;
  const size_t underscore = name.find('_');
  const size_t start = underscore == std::string::npos ? 0 : underscore + 1;
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot < start) return std::nullopt;
  std::string text = name.substr(start, dot - start);
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  text = text.substr(b, e - b);
  if (text.empty()) return std::nullopt;
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (size_t k = i; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  // A huge number would make the next slot overflow; such a name is not one of ours.
  if (errno == ERANGE || v > kMaxSlot || v < -kMaxSlot) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace game
