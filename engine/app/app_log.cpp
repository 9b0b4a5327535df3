/*
 * Keeps recorded calls in one process-wide list, created on first use, which grows in call order
 * until Clear() empties it.
 */
#include "engine/app/app_log.h"

namespace engine::testing {
namespace {
std::vector<AppCall>& Calls() {
  static std::vector<AppCall> calls;
  return calls;
}
}  // namespace

void AppLog::Record(std::string_view call, std::string_view argument) {
  Calls().push_back({std::string(call), std::string(argument)});
}
const std::vector<AppCall>& AppLog::calls() { return Calls(); }
void AppLog::Clear() { Calls().clear(); }

}  // namespace engine::testing
