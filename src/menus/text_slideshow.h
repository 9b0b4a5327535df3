#pragma once
// A timed text slideshow: each line shows for `interval` seconds of game time; after the last one
// the end scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class TextSlideshow : public engine::Behaviour {
 public:
  static constexpr std::string_view kEndScene = "menu_b";

  engine::Ref<engine::TMP_Text> text;  // the text element of the slideshow's own object, taken at start
  std::vector<std::string> lines;      // at least one
  int index = 0;
  float interval = 3.0f;  // seconds per line
  float elapsed = 0.0f;

  void Start() override;
  void Update() override;
  // The next line now; on the last line the end scene loads instead.
  void Next();

  static const engine::FieldTable<TextSlideshow> fields;
  static const engine::MessageTable<TextSlideshow> messages;
};

}  // namespace game
