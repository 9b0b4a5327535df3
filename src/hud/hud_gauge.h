#pragma once
// One status icon of the HUD's gauge row: icon, a fill drawn over it, a number, and a tooltip
// while the pointer or the selection rests on it.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class IconTable;

class HudGauge : public engine::Behaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler {
 public:
  // The text key of the number; its placeholder takes the formatted number.
  static constexpr const char* kNumberKey = "hud_gauge_number";
  // At or below this value a gauge is hidden.
  static constexpr float kHiddenValue = 0.1f;
  // Gauges are made and freed all run: the tooltip key's storage is kept for the next one's.
  ~HudGauge() override;

  float shownNumber = 0.0f;  // value, or max minus value, by mode
  engine::Ref<engine::Graphic> highlightGraphic;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> iconCopyImage;  // always shows iconImage's sprite
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::TMP_Text> valueText;
  float value = 0.0f;
  float maxValue = 0.0f;
  int mode = 0;    // 0 icon, 1 counter, 2 fraction, 3..6 radial timers and cooldowns
  int iconId = 0;  // IconId row of the icon table
  std::string tooltipText;  // the icon's description key
  engine::Color normalColor = engine::Color::white();
  engine::Color highlightColor = engine::Color::white();
  // The number last written and the text it went to: timers refresh every second and most
  // refreshes show the same number, which is not written again.
  const engine::TMP_Text* writtenText = nullptr;
  std::string writtenNumber;
  // The value and culture the written number was formatted from: the same again formats the same
  // number, so it is not formatted anew (most gauges are refreshed every frame or second).
  float writtenValue = 0.0f;
  uint32_t writtenCulture = 0;

  void Setup(float new_value, float new_max, int new_mode, int new_icon, bool refresh);
  // Fill method by mode, and the icon of iconId.
  void ApplyIcon();
  // Number, fill and visibility from value, maximum and mode.
  void Refresh();
  void SetValueAndIcon(float new_value, int new_icon, bool refresh);
  // Never below the hidden level.
  void SetValue(float new_value, bool refresh);
  void SetValueAndMax(float new_value, float new_max, bool refresh);
  void Highlight();
  void Unhighlight();

  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnDeselect(engine::BaseEventData& event_data) override;

  // The icon table of the run's gauge bar (the player's HUD), or null.
  static const IconTable* CurrentIconTable();

  static const engine::FieldTable<HudGauge> fields;
};

}  // namespace game
