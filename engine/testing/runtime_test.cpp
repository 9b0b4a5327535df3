/*
 * Gives each test its own runtime and temporary data folder, and collects the messages logged
 * while it runs. SetUp makes the folder before the runtime, whose options name it; TearDown goes
 * the other way.
 */
#include "engine/testing/runtime_test.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/testing/recording_behaviour.h"

namespace engine::testing {

RuntimeOptions RuntimeTest::MakeOptions() {
  RuntimeOptions options;
  options.content_dir = PROJECT_CONTENT_DIR;
  options.data_folder = data_dir_;
  options.seed = 12345;
  options.version = "test";
  return options;
}

void RuntimeTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path. On failure the assert
  // leaves SetUp with data_dir_ still empty, which TearDown checks for.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary data folder";
  data_dir_ = pattern;
  RecordingBehaviour::log().clear();
  runtime_ = std::make_unique<Runtime>(MakeOptions());
  Application::log_message_received().AddListener(
      [this](const std::string& condition, const std::string& stack, LogType type) {
        logged_.push_back({condition, stack, type});
      });
}

void RuntimeTest::TearDown() {
  // The runtime goes first, so that its folder is not removed under it and anything recorded
  // during its destruction is cleared too.
  runtime_.reset();
  RecordingBehaviour::log().clear();
  std::error_code ignored;
  // The error_code overload reports a failed removal through its argument instead of throwing, and
  // the result is dropped.
  if (!data_dir_.empty()) std::filesystem::remove_all(data_dir_, ignored);
}

void RuntimeTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime_->Step(dt);
}

bool RuntimeTest::StepUntil(int max_frames, const std::function<bool()>& predicate) {
  return runtime_->StepUntil(predicate, max_frames);
}

Ref<GameObject> RuntimeTest::MakeObject(const std::string& name, Ref<Transform> parent) {
  Ref<GameObject> go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

std::vector<LoggedMessage> RuntimeTest::LoggedOfType(LogType type) const {
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : logged_) {
    if (m.type == type) out.push_back(m);
  }
  return out;
}

}  // namespace engine::testing
