#pragma once
// The record every platform stand-in keeps of each call made to it.
#include <string>
#include <vector>

namespace platform {

struct Call {
  std::string function;
  std::vector<std::string> arguments;  // as text, in order
  int frame = 0;                       // engine::Time::frame_count() at the call
  bool operator==(const Call&) const = default;
};

}  // namespace platform
