#pragma once
// The multi-part boss: a formation of kind-10 enemies that floats ahead of the player on the
// level's centre line, each part waving on its own circle. The group registers its parts as live
// enemies, keeps the HUD's boss bar on their summed health and ends the encounter with its last
// part. The game manager publishes it (the hit routine refreshes its bar).
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace game {

class BossVisualHooks;

class PartBossGroup : public engine::Behaviour {
 public:
  static constexpr int kBossKind = 10;
  static constexpr int kDefeatAchievement = 86;
  static constexpr std::string_view kStartSound = "PartBossStart";
  static constexpr std::string_view kEndNotice = "part_boss_defeated";

  int parts_remaining = 0;
  float health_sum = 0;
  float max_health_sum = 0;
  std::vector<engine::Ref<BossVisualHooks>> parts;
  std::vector<engine::Ref<engine::Material>> part_materials;  // bodies of parts 3 to 6
  engine::Ref<engine::Transform> own_transform;

  void Start() override;
  // Follows the player at a distance that closes while he sprints, and waves the parts.
  void Update() override;
  // A part is finished: darkened, counted down; the last one ends the encounter.
  void OnPartFinished(int index);
  // The bar shows the health left over every part whose enemy still exists.
  void RefreshBossBar();

  static const engine::FieldTable<PartBossGroup> fields;
};

}  // namespace game
