#pragma once
// Three groups of objects and glow materials that scene events switch on; each goes out again
// after glow_duration (switching a lit group on again restarts its time). The chase boss's rocks
// light the lane they roll down with one of these per warning display.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

class TimedGlowGroups : public engine::Behaviour {
 public:
  static constexpr int kGroupCount = 3;
  static constexpr std::string_view kGlowKeyword = "_GLOW_ON";
  static constexpr std::string_view kGlowParameter = "_Glow";
  static constexpr std::array<std::string_view, kGroupCount> kGroupSounds{"LaneWarningLeft", "LaneWarningMiddle",
                                                                          "LaneWarningRight"};

  float glow_duration = 1.0f;
  std::vector<engine::Ref<engine::Material>> keyword_materials;  // one per group
  std::vector<engine::Ref<engine::Material>> pair_materials;     // 2g and 2g + 1 belong to group g
  std::vector<engine::Ref<engine::GameObject>> group_objects_0;
  std::vector<engine::Ref<engine::GameObject>> group_objects_1;
  std::vector<engine::Ref<engine::GameObject>> group_objects_2;
  std::array<float, kGroupCount> group_timers{};

  void Start() override;
  void Update() override;
  // Light groups 0, 1 and 2.
  void ShowVariant1() { Show(0); }
  void ShowVariant2() { Show(1); }
  void ShowVariant3() { Show(2); }
  void Show(int group);
  bool IsLit(int group) const { return group >= 0 && group < kGroupCount && group_timers[static_cast<std::size_t>(group)] > 0; }

  static const engine::FieldTable<TimedGlowGroups> fields;
  // Scene events light a group by these names.
  static const engine::MessageTable<TimedGlowGroups> messages;

 private:
  void SetGlow(int group, bool on);
  std::vector<engine::Ref<engine::GameObject>>& ObjectsOf(int group);
};

}  // namespace game
