#pragma once
// Stand-in for the operating system's native message box.
#include <string>
#include <string_view>
#include <vector>

#include "platform/call.h"

namespace platform::os {

// Writes the caption and text (UTF-8) to standard error, records them and returns 1 (OK) at once:
// a headless run never blocks. `type` 16 is the error icon with an OK button.
int MessageBox(std::string_view text, std::string_view caption, unsigned type);

namespace testing {

struct MessageBoxShown {
  std::string text;
  std::string caption;
  unsigned type;
  int frame;
};

void Reset();
const std::vector<Call>& calls();
const std::vector<MessageBoxShown>& message_boxes();

}  // namespace testing

}  // namespace platform::os
