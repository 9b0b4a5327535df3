#pragma once
// TextAsset: the text of a content file (the text table).
#include <string>

#include "engine/core/object.h"

namespace engine {

class TextAsset final : public Object {
 public:
  TextAsset() = default;
  const std::string& text() const { return text_; }

 private:
  friend struct TextAssetAccess;
  std::string text_;
};

struct TextAssetAccess {
  static void SetText(TextAsset& a, std::string text) { a.text_ = std::move(text); }
};

}  // namespace engine
