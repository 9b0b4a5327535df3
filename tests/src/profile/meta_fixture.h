#pragma once
// A fresh profile with the achievement index built, a small unlock data asset of the test's own,
// and a platform service and analytics sink that write what they are told into one shared log.
#include <string>
#include <vector>

#include "src/core/platform_service.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/profile/profile_fixture.h"

namespace game::testing {

class RecordingPlatform : public PlatformService {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<AchievementId> achievements;
  std::vector<UnlockId> unlocks;
  void SetAchievement(AchievementId id) override {
    achievements.push_back(id);
    if (log) log->push_back("platform");
  }
  void SetUnlockAchievement(UnlockId id) override {
    unlocks.push_back(id);
    if (log) log->push_back("platform");
  }
};

// Every profile save sends event 2: counting those counts saves.
class RecordingAnalytics : public AnalyticsEvents {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<std::string> strings;
  int saves = 0;
  void Initialise() override {}
  void SendEvent(int event) override {
    if (event != 2) return;
    ++saves;
    if (log) log->push_back("save");
  }
  void AddString(int, AnalyticsParam, const std::string& value) override {
    strings.push_back(value);
    if (log) log->push_back("analytics");
  }
  void SetUserValue(AnalyticsUserValue, int64_t) override {}
};

// One definition of the test asset.
inline UnlockDefinition Def(int id, int condition, int threshold, UnlockRequirement requirement = {}) {
  UnlockDefinition d;
  d.key = "unlock_" + std::to_string(id);
  d.name_key = d.key.value() + "_name";
  d.description_key = d.key.value() + "_description";
  d.id = id;
  d.condition = condition;
  d.threshold = threshold;
  d.requirement = requirement;
  return d;
}

class MetaTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    AchievementRegistry::BuildIndexMap();
    GameState::settings.current_slot = 1;
    StartProfile(1);
    auto holder = engine::GameObject::Create("platform");
    platform = holder->AddComponent<RecordingPlatform>();
    platform->log = &log;
    GameState::platform_services = platform;
    analytics.log = &log;
    GameState::analytics_sink = &analytics;
    data = engine::detail::NewObject<UnlockData>();
    GameState::unlock_data = data;
  }
  void TearDown() override {
    GameState::unlock_data = {};
    GameState::analytics_sink = nullptr;
    GameState::platform_services = {};
    ProfileTest::TearDown();
  }
  // A fresh profile of the variant (0 A, 1 B), with the saves and reports it made forgotten.
  void StartProfile(int variant) {
    GameState::NewSaveData(1, variant);
    UnlockRegistry::ClearGroups();
    log.clear();
    analytics.saves = 0;
    analytics.strings.clear();
  }
  void Define(std::vector<UnlockDefinition> defs) {
    data->definitions = std::move(defs);
    UnlockRegistry::Reset();
    UnlockRegistry::InitDefinitions();
  }

  std::vector<std::string> log;
  RecordingAnalytics analytics;
  engine::Ref<RecordingPlatform> platform;
  engine::Ref<UnlockData> data;
};

}  // namespace game::testing
