#include "src/profile/profile_layer.h"

#include "src/core/core_layer.h"
#include "src/core/process_state.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_files.h"
#include "src/profile/startup.h"
#include "src/profile/steam_integration.h"
#include "src/profile/unlock_registry.h"

namespace game {

namespace {

// The launch options, the platform session, the unlock definitions built from the tables, the
// session's file report and the analytics parameters not yet sent.
void ResetProfileLayer() {
  LaunchOptions::variant.reset();
  SteamSession::Instance = nullptr;
  SteamSession::initialized = false;
  UnlockRegistry::Reset();
  SaveFiles::ForgetFileLog();
  AnalyticsEvents::ResetPending();
}

}  // namespace

void RegisterProfileLayer() {
  RegisterCoreLayer();
  AddProcessReset(&ResetProfileLayer);
}

}  // namespace game
