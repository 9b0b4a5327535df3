#pragma once
// The persistent holder's save scheduler and the storage hook.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

// Saves the profile when the application quits; hands settings and profile to the storage hook
// at most once per second of game time when asked to.
class SaveScheduler : public engine::Behaviour {
 public:
  float last_display_push = 10.0f;
  float last_profile_push = 5.0f;
  bool display_push_pending = false;
  bool profile_push_pending = false;

  void Update() override;
  void OnApplicationQuit() override { SaveNow(); }
  // Saves the current slot and the settings file.
  void SaveNow();
};

// Extension point for an external store of settings and profile; this build stores nothing.
class StorageHook : public engine::Behaviour {
 public:
  virtual void Initialise() {}
  virtual void StoreSettings(const std::string& /*key*/, const std::string& /*value*/) {}
  virtual void StoreProfile(const std::string& /*name*/, const std::string& /*header_name*/) {}
  // For a backend: re-applies the live settings record once it was stored.
  void OnSettingsStored();
  // For a backend: asks for the scene change once the profile was stored.
  void OnProfileStored();
};

// What the program was started with, read once by the start-up's profile load.
struct LaunchOptions {
  // When set (0 = A, 1 = B): the profile of that variant's slot is loaded, and a new profile
  // made there gets this variant. Unset: the slot in use, new profiles are B.
  static inline std::optional<int> variant;
};

// Scene names of the start-up.
inline constexpr const char* kFirstSceneName = "intro";
inline constexpr const char* kVariantASceneName = "menu_a";
inline constexpr const char* kVariantBSceneName = "menu_b";

}  // namespace game
