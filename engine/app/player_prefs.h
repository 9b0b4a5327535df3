#pragma once
// PlayerPrefs: the preference store, one JSON file of strings in the data folder.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Writes <data folder>/player_prefs.json through a temporary file and an atomic replace; also
  // done at quit. Without a data folder the store lives in memory only.
  static void Save();
};

namespace detail {
// The store's file ("" when the runtime has no data folder).
std::string PlayerPrefsPath();
}  // namespace detail

}  // namespace engine
