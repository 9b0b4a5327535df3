#pragma once
// gtest fixture: a fresh runtime, scene and data folder per test, frame stepping, log capture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine::testing {

// One message that reached Application::log_message_received.
struct LoggedMessage {
  std::string condition;
  std::string stack;
  LogType type;
};

class RuntimeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;
  // Options for the runtime SetUp builds; override to change them.
  virtual RuntimeOptions MakeOptions();

  Runtime& runtime() { return *runtime_; }
  // Steps n frames of dt (default 1/60 s).
  void Step(int frames = 1, float dt = kFrame);
  // Steps until the predicate holds (checked before each frame), at most max_frames; false if never.
  bool StepUntil(int max_frames, const std::function<bool()>& predicate);

  // An active object at the origin, under `parent` when given.
  Ref<GameObject> MakeObject(const std::string& name, Ref<Transform> parent = {});
  // An object carrying one component T; returns the component.
  template <class T>
  Ref<T> MakeWith(const std::string& name, Ref<Transform> parent = {}) {
    return MakeObject(name, parent)->AddComponent<T>();
  }

  // Every message logged since SetUp.
  const std::vector<LoggedMessage>& logged() const { return logged_; }
  // Messages of one type.
  std::vector<LoggedMessage> LoggedOfType(LogType type) const;
  const std::string& data_dir() const { return data_dir_; }

 private:
  std::unique_ptr<Runtime> runtime_;
  std::vector<LoggedMessage> logged_;
  std::string data_dir_;
};

}  // namespace engine::testing
