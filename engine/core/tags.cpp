/*
 * Keeps the defined tags, the undefined names already reported and a change counter in
 * process-wide statics. Only the reports can be cleared, so tags added by content outlast a
 * runtime.
 */
#include "engine/core/tags.h"

#include <algorithm>

#include "engine/app/debug.h"

namespace engine::detail {
namespace {

const char* const kBuiltInTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

std::vector<std::string>& Tags() {
  static std::vector<std::string> tags(std::begin(kBuiltInTags), std::end(kBuiltInTags));
  return tags;
}
std::vector<std::string>& Reported() {
  static std::vector<std::string> reported;
  return reported;
}

}  // namespace

bool DefineTag(std::string_view tag) {
  // Keeps the list free of duplicates: defining "Player", a built-in, returns false.
  if (tag.empty() || IsTagDefined(tag)) return false;
  Tags().emplace_back(tag);
  return true;
}

bool IsTagDefined(std::string_view tag) {
  const auto& tags = Tags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ReportUndefinedTagOnce(std::string_view tag) {
  auto& reported = Reported();
  if (std::find(reported.begin(), reported.end(), tag) != reported.end()) return;
  // Recorded before logging, so a log handler that compares the same tag again returns early
  // instead of recursing.
  reported.emplace_back(tag);
  EngineLog(LogType::Error, "Tag: " + std::string(tag) + " is not defined.");
}

void ResetTagReports() { Reported().clear(); }

namespace {
uint64_t tag_changes = 0;
}  // namespace

void CountTagChange() { ++tag_changes; }
// A cache stores this value and is stale once it differs.
uint64_t TagChangeCount() { return tag_changes; }

}  // namespace engine::detail
