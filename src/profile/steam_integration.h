#pragma once
// The platform service on Steam, and the session component that owns the Steam connection and
// pumps its callbacks once per frame.
#include <functional>
#include <string>

#include "src/profile/platform_service.h"

namespace platform::steam {
struct CallbackMsg;
}

namespace game {

class SteamIntegration : public PlatformService {
 public:
  static constexpr const char* kUserPagePrefix = "https://steamcommunity.com/profiles/";
  static constexpr const char* kUserPageSuffix = "/";

  bool initialised = false;
  bool stats_dirty = false;  // achievements set since the last successful store
  std::function<void()> keyboard_callback;

  void Initialise() override;
  void SetAchievement(AchievementId id) override;
  void SetUnlockAchievement(UnlockId id) override;
  // Stores dirty statistics; a store the platform refuses is tried again next frame.
  void Tick() override;
  bool IsSteamDeck() override;
  // Only a user id of decimal digits makes an address; anything else opens nothing.
  void OpenUserPage(const std::string& user_id_text) override;
  bool ShowFloatingKeyboard(std::function<void()> on_dismissed, int width, int height, float x, float y) override;
  GameLanguage GetLanguage() override;

  // Platform notices handed over by the session's pump.
  void OnCallback(const platform::steam::CallbackMsg& msg);
  void OnKeyboardDismissed();

  // Clears the user's statistics and achievements (debug menu).
  static void ResetAllStats();
  // The platform's language code as a game language; unknown codes give the system language.
  static GameLanguage LanguageFromCode(const std::string& code);
  // Platform achievement names.
  static std::string AchievementName(AchievementId id);
  static std::string UnlockName(UnlockId id);
};

class SteamSession : public engine::Behaviour {
 public:
  static inline SteamSession* Instance = nullptr;
  static inline bool initialized = false;

  void Awake() override;
  void OnEnable() override;
  // Pumps the platform's callbacks to the platform service.
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
