/*
 * Keeps one log for the whole process, which Record appends to and MessagesOf filters by object
 * name.
 */
#include "engine/testing/recording_behaviour.h"

namespace engine::testing {

std::vector<std::string>& RecordingBehaviour::log() {
  static std::vector<std::string> entries;
  return entries;
}

std::vector<std::string> RecordingBehaviour::MessagesOf(std::string_view object_name) {
  std::vector<std::string> out;
  // The dot keeps "Ann" from matching "Anna.Start".
  std::string prefix = std::string(object_name) + ".";
  for (const std::string& e : log()) {
    if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e.substr(prefix.size()));
  }
  return out;
}

void RecordingBehaviour::Record(std::string_view message) {
  log().push_back(name() + "." + std::string(message));
  // Runs after the append, so the callback already finds its own message in the log.
  if (on_message) on_message(message);
}

}  // namespace engine::testing
