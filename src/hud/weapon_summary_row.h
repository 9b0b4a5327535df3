#pragma once
// The end of a run's weapon table: one value row per equipped weapon, and the end screen's row
// widget that shows one.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

struct WeaponSummaryRow {
  std::string weaponName;
  int level = 0;
  float damage = 0.0f;  // total damage the weapon dealt
  float dps = 0.0f;     // damage per second of active time
  engine::Ref<engine::Sprite> icon;
};

// The sort of the weapon table: highest damage per second first.
struct GameHudLambdas {
  static bool ByDpsDescending(const WeaponSummaryRow& a, const WeaponSummaryRow& b) { return b.dps < a.dps; }
};

class WeaponSummaryRowView : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> nameText;
  engine::Ref<engine::TMP_Text> levelText;
  engine::Ref<engine::TMP_Text> damageText;
  engine::Ref<engine::TMP_Text> dpsText;
  engine::Ref<engine::Image> icon;

  static const engine::FieldTable<WeaponSummaryRowView> fields;
};

}  // namespace game
