#pragma once
// Variant A's end-of-run summary screen: ten texts and the weapon table.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class RunSummaryPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> characterNameText;
  engine::Ref<engine::TMP_Text> modeNameText;
  engine::Ref<engine::TMP_Text> runTimeText;
  engine::Ref<engine::TMP_Text> collectedText;
  engine::Ref<engine::TMP_Text> levelText;
  engine::Ref<engine::TMP_Text> killsText;
  engine::Ref<engine::TMP_Text> bestComboText;
  engine::Ref<engine::TMP_Text> modeProgressText;
  engine::Ref<engine::TMP_Text> scoreText;
  engine::Ref<engine::TMP_Text> bestScoreText;
  engine::Ref<engine::RectTransform> weaponTable;  // grows by one row spacing per weapon
  engine::Ref<engine::VerticalLayoutGroup> weaponTableLayout;

  static const engine::FieldTable<RunSummaryPanel> fields;
};

}  // namespace game
