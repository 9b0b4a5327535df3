/*
 * Runs the preference, screen, quality, cursor and video services against a real Runtime over a
 * temporary folder. Start drops the current runtime and makes another on the same folder, so a
 * value read afterwards came from disk, from configuration kept outside the runtime, or from the
 * defaults. Step moves frames by hand with a chosen length, which lets quitting, a resolution
 * change and the end of a video be reached without waiting on a clock.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/app/app_log.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/app/video_player.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/testing/json_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runtimes made and remade over one data folder, as a player restarting the game.
class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Start();
  }
  void TearDown() override {
    // The runtime goes before its folder, so nothing it does while shutting down can touch a
    // folder already removed. The error_code overload keeps a failed removal from throwing out of
    // the teardown.
    runtime_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void Start() {
    // Without this reset, the assignment below would build the new runtime while the old one was
    // still alive, and the two would overlap on one folder.
    runtime_.reset();
    RuntimeOptions options;
    options.content_dir = PROJECT_CONTENT_DIR;
    options.data_folder = dir_;
    options.echo_log = false;
    runtime_ = std::make_unique<Runtime>(options);
  }
  std::string PrefsFile() const { return dir_ + "/player_prefs.json"; }
  void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string, so a comparison with expected text
  // fails instead of throwing. Binary mode keeps the bytes exactly as written.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(AppServicesTest, PreferencesSurviveARestart) {
  // Three fates are set up here: a key written by Save, a key deleted before Save, and a key set
  // after Save that only the quit can write.
  PlayerPrefs::SetString("bindings_b", "{\"bindings\":[]}");
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  PlayerPrefs::SetString("after_save", "kept by quit");
  Application::Quit();
  runtime_->Step(1.0f / 60);  // quit acts at the end of the frame
  EXPECT_TRUE(runtime_->quit_requested());
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("bindings_b"), "{\"bindings\":[]}");
  EXPECT_EQ(PlayerPrefs::GetString("after_save"), "kept by quit");
  EXPECT_EQ(PlayerPrefs::GetString("gone", "fallback"), "fallback");
  EXPECT_FALSE(fs::exists(PrefsFile() + ".tmp"));
}

TEST_F(AppServicesTest, UnsavedPreferencesDoNotOutliveARuntimeThatDidNotQuit) {
  PlayerPrefs::SetString("k", "v");
  // Start destroys the runtime without a Quit, so the value is lost and no file is ever created.
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "");
  EXPECT_FALSE(fs::exists(PrefsFile()));
}

TEST_F(AppServicesTest, DamagedPreferencesAreKeptAsideAndDefaultsUsed) {
  // The runtime must be gone before the file is planted, because preferences are read by the one
  // started next.
  runtime_.reset();
  // The text stops inside a string value, so it is not valid JSON and the whole file is refused.
  Write(PrefsFile(), "{\"bindings_b\": \"{\\\"bindi");
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("bindings_b", "default"), "default");
  EXPECT_FALSE(fs::exists(PrefsFile()));
  // The damaged bytes are kept whole under the .bad name, which leaves the normal name free for a
  // new file.
  EXPECT_EQ(Read(PrefsFile() + ".bad"), "{\"bindings_b\": \"{\\\"bindi");
  // A later save writes a good file and leaves the damaged one alone.
  PlayerPrefs::SetString("k", "v");
  PlayerPrefs::Save();
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
  EXPECT_TRUE(fs::exists(PrefsFile() + ".bad"));
}

TEST_F(AppServicesTest, EntriesThatAreNotTextAreSkippedAndTheFileCopiedAside) {
  runtime_.reset();
  // Valid JSON this time, but one value is a number. The text entry is still used, the number
  // reads as absent and gives the fallback, and a copy is kept because a later save could not
  // carry it over.
  Write(PrefsFile(), R"({"good": "yes", "number": 3})");
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("good"), "yes");
  EXPECT_EQ(PlayerPrefs::GetString("number", "none"), "none");
  EXPECT_TRUE(fs::exists(PrefsFile() + ".bad"));
}

TEST_F(AppServicesTest, WithoutADataFolderPreferencesStayInMemory) {
  runtime_.reset();
  // data_folder is left unset, so there is no path to save to. Save must then leave the values in
  // memory as they are.
  RuntimeOptions options;
  options.echo_log = false;
  runtime_ = std::make_unique<Runtime>(options);
  PlayerPrefs::SetString("k", "v");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
  EXPECT_EQ(detail::PlayerPrefsPath(), "");
}

TEST_F(AppServicesTest, ScreenResolutionChangesOnTheNextFrameAndIsRecorded) {
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  ASSERT_FALSE(Screen::resolutions().empty());
  for (size_t i = 1; i < Screen::resolutions().size(); ++i)
    EXPECT_LE(Screen::resolutions()[i - 1].width, Screen::resolutions()[i].width);
  Screen::SetResolution(1280, 720, false);
  // The new size is only a request until the next Step, so code reading the width in the same
  // frame still sees 1920.
  EXPECT_EQ(Screen::width(), 1920);
  runtime_->Step(1.0f / 60);
  EXPECT_EQ(Screen::width(), 1280);
  // The call names no refresh rate, and the resolution in force still reports 60.
  EXPECT_EQ(Screen::current_resolution(), (Resolution{1280, 720, 60}));
  EXPECT_FALSE(Screen::full_screen());
  // back() on an empty vector is undefined, so the test has to stop here if nothing was recorded.
  ASSERT_FALSE(testing::AppLog::calls().empty());
  EXPECT_EQ(testing::AppLog::calls().back(), (testing::AppCall{"SetResolution", "1280x720 window"}));
}

TEST_F(AppServicesTest, ThePixelDensityIsTheRuntimesOption) {
  runtime_.reset();
  RuntimeOptions options;
  options.echo_log = false;
  options.screen_dpi = 0.0f;
  runtime_ = std::make_unique<Runtime>(options);
  EXPECT_FLOAT_EQ(Screen::dpi(), 0.0f) << "a display that reports no density";
}

TEST_F(AppServicesTest, ConfiguredDisplayModesAreSorted) {
  // Modes and level count are set before Start so that the next runtime has them. With 4 levels
  // the starting level is 3, the highest index.
  detail::ConfigureDisplay({{2560, 1440, 144}, {800, 600, 60}, {2560, 1440, 60}}, 4);
  Start();
  ASSERT_EQ(Screen::resolutions().size(), 3u);
  EXPECT_EQ(Screen::resolutions()[0], (Resolution{800, 600, 60}));
  // Two modes share the size 2560x1440, and the refresh rate orders them: 60 comes at index 1 and
  // 144 at index 2.
  EXPECT_EQ(Screen::resolutions()[2], (Resolution{2560, 1440, 144}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  // This configuration outlives the runtime, so it is put back for later tests in the same
  // process. Three levels make 2 the highest, which the quality test relies on.
  detail::ConfigureDisplay({}, 3);
}

TEST_F(AppServicesTest, QualityVSyncAndCursor) {
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // Past the last level the value is clamped to 2, but the record below keeps the argument as it
  // was passed, 7.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::set_v_sync_count(0);
  EXPECT_EQ(QualitySettings::v_sync_count(), 0);
  Cursor::set_visible(false);
  Cursor::set_lock_state(CursorLockMode::Confined);
  Cursor::SetCursor({}, Vector2{1, 2}, CursorMode::Auto);
  EXPECT_FALSE(Cursor::visible());
  EXPECT_EQ(Cursor::lock_state(), CursorLockMode::Confined);
  const auto& calls = testing::AppLog::calls();
  // Six setters ran but four entries are expected: cursor visibility and lock state are not
  // recorded.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], (testing::AppCall{"SetQualityLevel", "0"}));
  EXPECT_EQ(calls[1], (testing::AppCall{"SetQualityLevel", "7"}));
  EXPECT_EQ(calls[2], (testing::AppCall{"v_sync_count", "0"}));
  EXPECT_EQ(calls[3].call, "SetCursor");
  Start();  // a new runtime starts from the defaults
  EXPECT_TRUE(Cursor::visible());
  EXPECT_EQ(Cursor::lock_state(), CursorLockMode::None);
}

TEST_F(AppServicesTest, VideoEndsAfterItsLengthInUnscaledTime) {
  Ref<GameObject> go = testing::LoadObject(R"({"name": "intro", "components": [{"type": "VideoPlayer", "fields": {"clip_length": 0.5}}]})");
  ASSERT_TRUE(go);
  Ref<VideoPlayer> video = go->GetComponent<VideoPlayer>();
  EXPECT_FLOAT_EQ(video->clip_length, 0.5f);
  video->Play();
  Time::set_time_scale(0);  // a paused game still plays the video
  int frames = 0;
  // Five steps of 0.1 reach the 0.5 second length. The limit of 100 frames ends the loop if the
  // video never stops.
  while (video->is_playing() && frames < 100) {
    runtime_->Step(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_FALSE(video->is_playing());
  // One step of 0.1 after this leaves the video playing only if its position went back to zero;
  // kept at the end, it would stop at once.
  video->Play();  // from the start again
  runtime_->Step(0.1f);
  EXPECT_TRUE(video->is_playing());
  video->Stop();
  EXPECT_FALSE(video->is_playing());
  Time::set_time_scale(1);
}

TEST_F(AppServicesTest, VideoPlaysOnAwakeUnlessContentTurnsItOff) {
  // Loading also wakes the objects, so the playing state can be checked before any Step.
  std::vector<Ref<GameObject>> objects = testing::LoadObjects(R"({"objects": [
    {"name": "intro", "components": [{"type": "VideoPlayer", "fields": {"clip_length": 0.5}}]},
    {"name": "held", "components": [{"type": "VideoPlayer", "fields": {"clip_length": 0.5, "play_on_awake": false}}]}
  ]})");
  ASSERT_EQ(objects.size(), 2u);
  Ref<VideoPlayer> intro = objects[0]->GetComponent<VideoPlayer>();
  Ref<VideoPlayer> held = objects[1]->GetComponent<VideoPlayer>();
  EXPECT_TRUE(intro->play_on_awake);
  EXPECT_TRUE(intro->is_playing());
  intro->Play();  // a Play on the first update finds it playing and changes nothing
  EXPECT_TRUE(intro->is_playing());
  EXPECT_FALSE(held->play_on_awake);
  EXPECT_FALSE(held->is_playing());
  // One frame longer than the whole 0.5 second clip must still end it.
  runtime_->Step(0.6f);
  EXPECT_FALSE(intro->is_playing());
}

}  // namespace
}  // namespace engine
