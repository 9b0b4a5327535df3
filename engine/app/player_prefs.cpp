/*
 * Keeps text preferences in a map in memory and stores them as one JSON object. The hook for a new
 * runtime clears the state, takes the data folder and loads the file; after that, reads and
 * changes touch only the map until Save writes all of it. The functions share one static state, so
 * values set before a runtime is created are dropped when it starts.
 */
#include "engine/app/player_prefs.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"
#include "engine/io/file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "player_prefs.json";

struct PrefsState {
  std::string folder;
  // std::less<> lets find take a string_view without building a std::string key.
  std::map<std::string, std::string, std::less<>> values;
  // Set by a real change and cleared by a successful save or a state reset; loading leaves it
  // false.
  bool dirty = false;
};

PrefsState& PrefsData() {
  static PrefsState state;
  return state;
}

// An empty path means there is no data folder, and both Load and Save return early on it.
std::string FilePath(const PrefsState& s) { return s.folder.empty() ? std::string() : Path::Combine(s.folder, kFileName); }

// A damaged store is set aside (never deleted) so that nothing the player had is lost.
void KeepAside(const std::string& path, bool move) {
  std::string aside = path + ".bad";
  IoResult r = move ? File::Move(path, aside, true) : File::Copy(path, aside, true);
  if (!r) detail::EngineLog(LogType::Error, "PlayerPrefs: cannot keep the damaged " + path + " aside: " + r.error);
}

void Load(PrefsState& s) {
  std::string path = FilePath(s);
  if (path.empty() || !File::Exists(path)) return;
  std::optional<std::vector<uint8_t>> bytes = File::ReadAllBytes(path);
  if (!bytes) {
    detail::EngineLog(LogType::Error, "PlayerPrefs: cannot read " + path + "; starting from defaults");
    return;
  }
  // The last argument turns exceptions off, so text that does not parse comes back as a discarded
  // value. Valid JSON of another shape, such as [1, 2], is caught by the is_object test.
  nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    detail::EngineLog(LogType::Warning, "PlayerPrefs: " + path + " is damaged; kept as " + path + ".bad, starting from defaults");
    KeepAside(path, true);
    return;
  }
  bool skipped = false;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // From {"a": "5", "b": 3} the entry a is loaded and b is skipped.
    if (it.value().is_string()) s.values[it.key()] = it.value().get<std::string>();
    else skipped = true;
  }
  if (skipped) {
    detail::EngineLog(LogType::Warning, "PlayerPrefs: entries of " + path + " that are not text were skipped; the file is kept as " +
                                            path + ".bad");
    // Copied rather than moved, because the file still holds the entries that were loaded. The
    // next Save writes only the map, so the skipped entries survive only in the copy.
    KeepAside(path, false);
  }
}

void PrefsOnRuntimeCreated() {
  PrefsState& s = PrefsData();
  s = PrefsState{};
  if (Runtime* r = Runtime::current()) s.folder = r->options().data_folder;
  Load(s);
}

void PrefsOnRuntimeDestroyed() {
  // Application quit writes the store, as the engine does; a runtime torn down without quitting does not.
  Runtime* r = Runtime::current();
  // Must run before the reset below, which empties the map and forgets the folder.
  if (r && r->quit_requested() && PrefsData().dirty) PlayerPrefs::Save();
  PrefsData() = PrefsState{};
}

// The initializer is here for its side effect: it registers both hooks during static
// initialization, the second only if the first call returned true.
[[maybe_unused]] const bool player_prefs_registered = detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &PrefsOnRuntimeCreated) &&
                                         detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &PrefsOnRuntimeDestroyed);

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  const PrefsState& s = PrefsData();
  auto it = s.values.find(key);
  return it == s.values.end() ? std::string(fallback) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PrefsState& s = PrefsData();
  auto it = s.values.find(key);
  // Writing the same value again does not mark the store dirty. An empty value under a missing key
  // is still stored.
  if (it != s.values.end() && it->second == value) return;
  s.values[std::string(key)] = std::string(value);
  s.dirty = true;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = PrefsData();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::Save() {
  PrefsState& s = PrefsData();
  std::string path = FilePath(s);
  if (path.empty()) return;
  // Made an object explicitly: a default json value is null, so an empty map would be written as
  // null, which Load treats as damaged.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : s.values) doc[k] = v;
  std::string text = doc.dump(1);
  text += '\n';
  if (IoResult r = Directory::CreateDirectory(s.folder); !r) {
    detail::EngineLog(LogType::Error, "PlayerPrefs: " + r.error);
    return;
  }
  std::string tmp = path + ".tmp";
  IoResult r = File::WriteAllBytes(tmp, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // The first save has no file to replace, so the temporary file is moved into place.
  if (r) r = File::Exists(path) ? File::Replace(tmp, path, "") : File::Move(tmp, path, false);
  if (!r) {
    // The old file stays whole; the values stay in memory for the next try.
    detail::EngineLog(LogType::Error, "PlayerPrefs: saving failed: " + r.error);
    File::Delete(tmp);
    return;
  }
  // Reached only on success; the early returns above leave the flag as it was, so the save at quit
  // still tries again.
  s.dirty = false;
}

namespace detail {
std::string PlayerPrefsPath() { return FilePath(PrefsData()); }
}  // namespace detail

}  // namespace engine
