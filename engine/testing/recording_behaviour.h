#pragma once
// A behaviour double that logs every lifecycle message it gets, in order, into one shared log.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine::testing {

class RecordingBehaviour : public Behaviour {
 public:
  // Shared by every instance: "<object name>.<message>", in call order. Cleared by RuntimeTest.
  static std::vector<std::string>& log();
  // Log entries of one object, message names only.
  static std::vector<std::string> MessagesOf(std::string_view object_name);

  // Called after each message is logged (the message name), to script reactions.
  std::function<void(std::string_view message)> on_message;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationQuit() override { Record("OnApplicationQuit"); }
  void OnApplicationFocus(bool focused) override { Record(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }

 private:
  void Record(std::string_view message);
};

}  // namespace engine::testing
