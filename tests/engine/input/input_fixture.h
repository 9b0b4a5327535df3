#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/testing/input_driver.h"
#include "engine/testing/runtime_test.h"

namespace engine {

// A runtime plus the test action asset (maps Player and UI, three control schemes).
class InputTest : public testing::RuntimeTest {
 protected:
  using Driver = testing::InputDriver;

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Ref<InputActionAsset> LoadAsset() {
    std::string error;
    Ref<InputActionAsset> asset =
        InputActionAsset::FromJson(ReadFile(std::string(PROJECT_TEST_DATA_DIR) + "/test_actions.json"), "test_actions.json", &error);
    EXPECT_TRUE(asset) << error;
    return asset;
  }
};

}  // namespace engine
