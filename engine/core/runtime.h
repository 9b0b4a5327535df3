#pragma once
// Runtime: owns the frame loop; one exists at a time (the runner's, or a test fixture's).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct RuntimeOptions {
  std::string content_dir;        // root of the content files
  int screen_width = 1920;
  int screen_height = 1080;
  float screen_dpi = 96.0f;        // Screen::dpi; a display that reports none gives 0
  std::string data_folder;        // Application::persistent_data_path
  uint32_t seed = 1;              // seeds Random
  int async_load_frames = 2;      // frames an asynchronous scene load takes to reach 0.9
  std::string version = "0.0.0";  // Application::version
  bool echo_log = true;           // copy log messages to stderr
  // Keep testing::AudioLog's record of audio calls. It grows with every call and copies each
  // clip's name, so a long session that reads no record turns it off.
  bool record_audio_calls = true;
};

class Runtime {
 public:
  // Resets the clocks, the log filter and the recorded platform calls; seeds Random.
  explicit Runtime(RuntimeOptions options);
  // Destroys every object still alive (OnDisable, OnDestroy).
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running instance, or nullptr.
  static Runtime* current();
  const RuntimeOptions& options() const { return options_; }

  // Start-up hooks, the first scene, then the start pass.
  void Boot(std::string_view first_scene);
  // One frame of unscaled length dt.
  void Step(float dt);
  // Steps frames of 1/60 s until the predicate holds (checked before each frame); false if it never did.
  bool StepUntil(const std::function<bool()>& predicate, int max_frames);
  // OnApplicationFocus everywhere.
  void SetFocus(bool focused);
  // OnApplicationQuit everywhere, then destroys every object.
  void Quit();
  // Set by Application::Quit.
  bool quit_requested() const { return quit_requested_; }

 private:
  friend class Application;
  RuntimeOptions options_;
  bool quit_requested_ = false;
  bool quit_done_ = false;
  bool quit_pending_ = false;  // Application::Quit called; acts at the frame end
};

}  // namespace engine
