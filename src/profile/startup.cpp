/*
 * Builds the persistent object before the first scene loads, then loads settings and profile once
 * each, settings first because they name the slot. After the scene load, Process works through the
 * flagged requests. The scheduler's frame update turns pending push flags into storage hook calls.
 */
#include "src/profile/startup.h"

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_records.h"
#include "src/profile/steam_integration.h"
#include "src/profile/unlock_registry.h"

namespace game {

// Requests inside the same second merge into one push, as the flag stays set until the time is up.
// The starting values delay the first ones: with last_display_push at 10, no display push happens
// before time 11, and no profile push before 6.
void SaveScheduler::Update() {
  const float t = engine::Time::time();
  if (display_push_pending && t - last_display_push >= 1.0f) {
    last_display_push = t;
    display_push_pending = false;
    GameState::PushDisplaySettings();
  }
  if (profile_push_pending && t - last_profile_push >= 1.0f) {
    last_profile_push = t;
    profile_push_pending = false;
    GameState::PushProfile();
  }
}

void SaveScheduler::SaveNow() { GameState::SaveGame(-1); }

void StorageHook::OnSettingsStored() { GameState::ApplySettingsRecord(GameState::settings); }
void StorageHook::OnProfileStored() { SaveRequests::RequestSceneChange(); }

void GameState::Bootstrap() {
  engine::Debug::unity_logger().set_filter_log_type(engine::LogType::Exception);
  persistent_holder = engine::GameObject::Create("Persistent");
  persistent_holder->AddComponent<SaveScheduler>();
  engine::Object::DontDestroyOnLoad(persistent_holder);
  // The profile's achievement arrays are sized and indexed by it.
  AchievementRegistry::BuildIndexMap();
  // Added before the settings and the profile are read: both ask it for the handheld state and
  // the language. Its wake initialises it.
  platform_services = persistent_holder->AddComponent<SteamIntegration>();
  // Static because analytics_sink keeps only its address after Bootstrap returns.
  static AnalyticsEvents sink;
  analytics_sink = &sink;
  analytics_sink->Initialise();
  AttachStorageHook();
  LoadSettingsOnce();
  LoadProfileOnce();
}

// The done flag is set only once the holder exists, so a call made too early can be repeated, and
// a later one adds no second hook.
void GameState::AttachStorageHook() {
  if (platform_hook_done || !persistent_holder) return;
  platform_hook_done = true;
  storage_hook = persistent_holder->AddComponent<StorageHook>();
  storage_hook->Initialise();
}

void GameState::LoadSettingsOnce() {
  if (settings_loaded_once) return;
  settings_loaded_once = true;
  ReadSettings(false);
}

// Needs the settings loaded. A launch variant of 0 picks A's slot, any other number B's; without
// one the current slot is used with variant 1.
void GameState::LoadProfileOnce() {
  if (profile_loaded_once) return;
  profile_loaded_once = true;
  int variant = 1;
  if (LaunchOptions::variant) {
    variant = *LaunchOptions::variant == 0 ? 0 : 1;
    settings.current_slot = variant == 0 ? settings.slot_variant_a : settings.slot_variant_b;
  }
  LoadGame(settings.current_slot, variant);
  Localization::LoadLanguage(static_cast<GameLanguage>(options.language));
}

void GameState::LoadModeScene() {
  if (stats.game_variant == 1) settings.slot_variant_b = settings.current_slot;
  else settings.slot_variant_a = settings.current_slot;
  UnlockRegistry::ClearGroups();
  engine::SceneManager::LoadScene(IsVariantB() ? kVariantBSceneName : kVariantASceneName);
}

void GameState::PushDisplaySettings() {
  CopyOptionsToSettings();
  if (storage_hook) storage_hook->StoreSettings("settings", "display");
}

// The hook receives names only, such as profile_2 and header_2 for slot 2, so the data itself has
// to be in last_built_profile before the call.
void GameState::PushProfile() {
  last_built_profile = BuildSaveData();
  const std::string slot = std::to_string(settings.current_slot);
  if (storage_hook) storage_hook->StoreProfile("profile_" + slot, "header_" + slot);
}

void SaveRequests::EnsureStorageHook() { GameState::AttachStorageHook(); }

// The reload and scene flags are cleared before they are acted on, so one raised during the work
// survives for the next call. A reload requested while Bootstrap read the settings ends in
// LoadProfileOnce returning at once, since the profile is already loaded.
void SaveRequests::Process() {
  if (!settings_load_done && settings_load_pending) {
    settings_load_done = true;
    GameState::LoadSettingsOnce();
  }
  if (profile_reload_requested) {
    profile_reload_requested = false;
    GameState::LoadProfileOnce();
  }
  if (scene_change_requested) {
    scene_change_requested = false;
    if (mode_scene_requested) GameState::LoadModeScene();
    else engine::SceneManager::LoadScene(kFirstSceneName);
  }
}

ENGINE_RUNTIME_INITIALIZE(BeforeSceneLoad, &GameState::Bootstrap);
ENGINE_RUNTIME_INITIALIZE(AfterSceneLoad, &SaveRequests::EnsureStorageHook);
ENGINE_RUNTIME_INITIALIZE(AfterSceneLoad, &SaveRequests::Process);

}  // namespace game
