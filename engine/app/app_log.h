#pragma once
// Calls the headless platform only records (URLs opened, quit, cursor, resolution...), for tests.
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

struct AppCall {
  std::string call;      // "OpenURL", "Quit", ...
  std::string argument;  // the call's argument as text
  bool operator==(const AppCall&) const = default;
};

class AppLog {
 public:
  AppLog() = delete;
  static void Record(std::string_view call, std::string_view argument = {});
  static const std::vector<AppCall>& calls();
  static void Clear();
};

}  // namespace engine::testing
