/*
 * Connects the game's platform service to Steam: it sends achievements and statistics, and passes
 * on language, keyboard and overlay events. SteamSession owns the API's lifetime and pumps its
 * callbacks each frame into SteamIntegration::OnCallback, which matches call results against the
 * calls in progress. Its static initialized flag gates the achievement, keyboard and language
 * calls, so without Steam they do nothing or fall back.
 */
#include "src/profile/steam_integration.h"

#include <algorithm>
#include <cctype>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "platform/steam/steam.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"

namespace game {

void SteamIntegration::Initialise() {
  if (initialised) return;
  initialised = true;
  // AddComponent has to run the session's Awake before returning, because the check below reads
  // the flag Awake sets. If Steam fails to start, initialised stays true and no second attempt is
  // made here.
  if (!game_object()->GetComponent<SteamSession>()) game_object()->AddComponent<SteamSession>();
  if (!SteamSession::initialized) return;
  platform::steam::RequestCurrentStats();
  queued_request.board = kNoLeaderboard;
  FindLeaderboard(0);
}

// Only marks the statistics dirty; Tick sends them, so several unlocks between ticks share one
// StoreStats.
void SteamIntegration::SetAchievement(AchievementId id) {
  if (!SteamSession::initialized) return;
  platform::steam::SetAchievement(AchievementName(id));
  stats_dirty = true;
}

void SteamIntegration::SetUnlockAchievement(UnlockId id) {
  if (!SteamSession::initialized) return;
  platform::steam::SetAchievement(UnlockName(id));
  stats_dirty = true;
}

void SteamIntegration::Tick() {
  // Kept dirty on a refused store (e.g. before the statistics arrived) so nothing set is lost.
  if (stats_dirty && SteamSession::initialized && platform::steam::StoreStats()) stats_dirty = false;
  TickLeaderboards();
}

bool SteamIntegration::IsSteamDeck() { return SteamSession::initialized && platform::steam::IsSteamRunningOnSteamDeck(); }

void SteamIntegration::OpenUserPage(const std::string& id) {
  // A 64-bit id has at most 20 digits. With the digit check this keeps anything but a number out
  // of the opened address.
  if (id.empty() || id.size() > 20) return;
  if (!std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return;
  engine::Application::OpenURL(std::string(kUserPagePrefix) + id + kUserPageSuffix);
}

bool SteamIntegration::ShowFloatingKeyboard(std::function<void()> on_dismissed, int width, int height, float x,
                                            float y) {
  // Stored even when the keyboard cannot be shown, and replaces the callback of an earlier call.
  keyboard_callback = std::move(on_dismissed);
  if (!SteamSession::initialized) return false;
  return platform::steam::ShowFloatingGamepadTextInput(0, static_cast<int>(x), static_cast<int>(y), width, height);
}

GameLanguage SteamIntegration::GetLanguage() {
  if (!SteamSession::initialized) return Localization::DetectSystemLanguage();
  return LanguageFromCode(platform::steam::GetSteamUILanguage());
}

// Matches exactly, case included. Regional codes share a value, as portuguese and brazilian both
// give 1; an unlisted code falls back on the system language.
GameLanguage SteamIntegration::LanguageFromCode(const std::string& code) {
  static const std::pair<const char*, int> table[] = {
      {"english", 0}, {"portuguese", 1}, {"brazilian", 1}, {"spanish", 2}, {"latam", 2},    {"russian", 3},
      {"japanese", 4}, {"schinese", 5},  {"tchinese", 6},  {"german", 7},  {"french", 8},   {"italian", 9},
      {"koreana", 10}};
  for (const auto& [name, value] : table)
    if (code == name) return static_cast<GameLanguage>(value);
  return Localization::DetectSystemLanguage();
}

// The enum's number is part of the name, 7 giving ACH_7, so renumbering it would address other
// achievements.
std::string SteamIntegration::AchievementName(AchievementId id) {
  return "ACH_" + std::to_string(static_cast<int>(id));
}
std::string SteamIntegration::UnlockName(UnlockId id) { return "UNLOCK_" + std::to_string(static_cast<int>(id)); }

void SteamIntegration::ResetAllStats() {
  if (SteamSession::initialized) platform::steam::ResetAllStats(true);
}

void SteamIntegration::OnCallback(const platform::steam::CallbackMsg& msg) {
  namespace steam = platform::steam;
  // Call results reach only the call they answer; an answer to a call no longer tracked is dropped.
  if (std::holds_alternative<steam::FloatingGamepadTextInputDismissed>(msg.payload)) {
    OnKeyboardDismissed();
  } else if (auto* overlay = std::get_if<steam::GameOverlayActivated>(&msg.payload)) {
    OnOverlayActivated(overlay->active);
  } else if (auto* persona = std::get_if<steam::PersonaStateChange>(&msg.payload)) {
    if (persona_listener) OnPersonaStateChange(persona->user);
  } else if (std::holds_alternative<steam::LeaderboardFindResult>(msg.payload)) {
    if (finding_board != kNoLeaderboard && msg.call == find_results[static_cast<size_t>(finding_board)])
      OnLeaderboardFound(msg);
  } else if (std::holds_alternative<steam::LeaderboardScoreUploaded>(msg.payload)) {
    // Zero is excluded so that a message without a call number cannot match an upload_result that
    // is itself 0.
    if (msg.call != 0 && msg.call == upload_result) OnScoreUploaded();
  } else if (std::holds_alternative<steam::LeaderboardScoresDownloaded>(msg.payload)) {
    if (msg.call == 0 || current_board == kNoLeaderboard) return;
    if (msg.call == range_result || msg.call == around_result) {
      OnRangeDownloaded(msg);
    } else if (msg.call == own_result) {
      OnOwnEntryDownloaded(msg);
    }
  }
}

void SteamIntegration::OnOverlayActivated(bool active) {
  if (GameHooks::overlay_activated) GameHooks::overlay_activated(active);
}

void SteamIntegration::OnKeyboardDismissed() {
  if (keyboard_callback) keyboard_callback();
}

void SteamSession::Awake() {
  Instance = this;
  initialized = platform::steam::Init();
}

void SteamSession::OnEnable() {
  if (!Instance) Instance = this;
}

void SteamSession::Update() {
  // Only the current instance pumps, so two sessions never drain the queue side by side.
  if (!initialized || Instance != this) return;
  platform::steam::RunFrame();
  platform::steam::CallbackMsg msg;
  // Each message is freed before the next is fetched, even when no SteamIntegration is attached,
  // so handlers must copy what they want to keep.
  while (platform::steam::GetNextCallback(msg)) {
    auto* service = dynamic_cast<SteamIntegration*>(GameState::platform_services.get());
    if (service) service->OnCallback(msg);
    platform::steam::FreeLastCallback();
  }
}

// A session that is no longer the Instance leaves the API running for the one that is. Clearing
// the flag closes the gate for later calls.
void SteamSession::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  if (initialized) platform::steam::Shutdown();
  initialized = false;
}

}  // namespace game
