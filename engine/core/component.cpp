#include "engine/core/component.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {
void RememberIsA(const ComponentType& type, uint32_t query, bool yes) {
  // A class's first answer makes room for the answers to every query the program makes, so that a
  // query first made mid-run grows no class's answers.
  if (type.is_a.size() <= query) type.is_a.resize(std::max<std::size_t>(query + 1, kQueryRoom), 0);
  type.is_a[query] = yes ? 2 : 1;
}
}  // namespace detail

Component::Component() = default;

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return game_object_ != nullptr ? game_object_->tag() : untagged;
}
bool Component::CompareTag(std::string_view tag) const {
  return game_object_ != nullptr && game_object_->CompareTag(tag);
}

}  // namespace engine
