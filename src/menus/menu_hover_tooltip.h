#pragma once
// A main-menu element that shows a two-part tooltip (title and description) while the pointer is
// over it.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/ui/event_data.h"

namespace game {

class MenuHoverTooltip : public engine::Behaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
 public:
  // The title's markup and what parts it from the description.
  static constexpr std::string_view kOpening = "<b>";
  static constexpr std::string_view kSeparator = "</b>\n";

  std::string title;        // text keys
  std::string description;

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  // The tooltip's text: both parts translated, the title marked up.
  std::string Text() const;

  static const engine::FieldTable<MenuHoverTooltip> fields;
};

}  // namespace game
