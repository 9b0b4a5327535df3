#pragma once
// Engine-internal: the project's tag list (built-in tags plus those the content defines).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// Adds a tag to the defined list; true when it was new.
bool DefineTag(std::string_view tag);
bool IsTagDefined(std::string_view tag);
// Logs "tag is not defined" the first time a name is compared.
void ReportUndefinedTagOnce(std::string_view tag);
// Forgets which undefined names were reported; each runtime starts with this.
void ResetTagReports();
// Counts tag changes on game objects, so that caches keyed on tags (the main camera) see them.
void CountTagChange();
uint64_t TagChangeCount();

}  // namespace engine::detail
