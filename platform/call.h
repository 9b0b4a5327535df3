#pragma once
// The record every platform stand-in keeps of each call made to it.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Call {
  std::string_view function;            // the function's name: static text, so a record copies none
  std::vector<std::string> arguments;  // as text, in order
  int frame = 0;                       // engine::Time::frame_count() at the call
  bool operator==(const Call&) const = default;
};

}  // namespace platform
