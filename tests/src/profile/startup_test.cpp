/*
 * Runs the start sequence and checks what GameState::Bootstrap leaves behind: the persistent
 * holder with its SaveScheduler, the storage hook, the platform services and the first files on
 * disk. Later work is driven by hand, with SaveRequests::Process taking up the pending scene
 * request and Step letting the frame work happen. The mapping of Steam language codes is tested
 * separately and needs no Bootstrap.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene_manager.h"
#include "platform/steam/steam.h"
#include "src/core/localization.h"
#include "src/profile/startup.h"
#include "src/profile/steam_integration.h"
#include "tests/src/profile/profile_fixture.h"

namespace game::testing {
namespace {

class StartupTest : public ProfileTest {
 protected:
  // These statics hold what Bootstrap created and would carry over into the next test, so they are
  // released before the base class tears down.
  void TearDown() override {
    GameState::platform_services = {};
    GameState::persistent_holder = {};
    GameState::storage_hook = {};
    ProfileTest::TearDown();
  }
};

TEST_F(StartupTest, BootstrapReadsOnceAndProcessChangesSceneOnce) {
  GameState::Bootstrap();
  ASSERT_TRUE(GameState::persistent_holder);
  EXPECT_TRUE(GameState::persistent_holder->GetComponent<SaveScheduler>());
  EXPECT_TRUE(GameState::storage_hook);
  EXPECT_TRUE(SteamSession::initialized);
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Settings).main));
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Save, 1).main));
  EXPECT_EQ(GameState::stats.game_variant, 1);

  GameState::balance = 55;  // a second read would lose this
  SaveRequests::Process();
  // The second call must neither reload the profile, which would overwrite the 55, nor request the
  // first scene again.
  GameState::Bootstrap();
  EXPECT_EQ(GameState::balance, 55);
  EXPECT_FALSE(SaveRequests::scene_change_requested);
  // Process has already consumed the request, but the new scene is looked for only after a step.
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kFirstSceneName);
  SaveRequests::Process();  // nothing new requested: nothing happens
  EXPECT_FALSE(SaveRequests::scene_change_requested);
}

TEST_F(StartupTest, QuitSavesTheCurrentSlotAndTheSettings) {
  GameState::Bootstrap();
  GameState::balance = 91;
  // Bootstrap has already written this file, so it is deleted to make sure that only the quit
  // handler can bring it back.
  engine::File::Delete(SaveFiles::Names(SaveFileKind::Settings).main);
  GameState::persistent_holder->GetComponent<SaveScheduler>()->OnApplicationQuit();
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Settings).main));
  GameState::balance = 0;
  GameState::LoadGame(GameState::settings.current_slot, 1);
  EXPECT_EQ(GameState::balance, 91);
}

TEST_F(StartupTest, WithoutSteamEveryCallIsHarmless) {
  // Has to come before Bootstrap, which is where the session is initialized. The services object
  // is still created and must accept calls without a session.
  platform::steam::testing::SetInitFails(true);
  GameState::Bootstrap();
  EXPECT_FALSE(SteamSession::initialized);
  GameState::platform_services->SetAchievement(AchievementId{3});
  Step(2);
  EXPECT_FALSE(GameState::platform_services->IsSteamDeck());
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Save, 1).main));
}

TEST_F(StartupTest, AchievementsOfOneFrameCostOneStore) {
  GameState::Bootstrap();
  Step(3);  // the statistics arrive through the pump
  auto* steam = dynamic_cast<SteamIntegration*>(GameState::platform_services.get());
  ASSERT_TRUE(steam);
  // Setting an achievement only marks the statistics dirty; the next step clears the mark once for
  // all ten.
  for (int i = 1; i <= 10; ++i) steam->SetAchievement(AchievementId{i});
  EXPECT_TRUE(steam->stats_dirty);
  Step();
  EXPECT_FALSE(steam->stats_dirty);
}

struct LanguageCase {
  const char* code;
  int expected;  // -1: the system language
};
class SteamLanguageTest : public ::testing::TestWithParam<LanguageCase> {};
TEST_P(SteamLanguageTest, Maps) {
  const GameLanguage want = GetParam().expected < 0 ? Localization::DetectSystemLanguage()
                                                     : static_cast<GameLanguage>(GetParam().expected);
  EXPECT_EQ(SteamIntegration::LanguageFromCode(GetParam().code), want);
}
// A code without a mapping falls back to the system language. "English" with a capital is such a
// code, so the comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Codes, SteamLanguageTest,
                         ::testing::Values(LanguageCase{"english", 0}, LanguageCase{"latam", 2},
                                           LanguageCase{"brazilian", 1}, LanguageCase{"koreana", 10},
                                           LanguageCase{"polish", -1}, LanguageCase{"English", -1}));

}  // namespace
}  // namespace game::testing
