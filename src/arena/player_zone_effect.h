#pragma once
// A hazard on the player while his feet are inside any of its boxes: a slow-down (the speed factor
// 0.6 inside, 1.0 outside, written every frame) or damage of 10 % of his maximum health per second,
// with the zone's sound while he stands in it.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

enum class ZoneEffectKind : int { Slow = 0, Damage = 1 };

class PlayerZoneEffect : public engine::Behaviour {
 public:
  static constexpr std::string_view kZoneSound = "HazardZone";
  static constexpr float kFeetBelowRoot = 1.75f;

  std::vector<engine::Ref<engine::Transform>> boxes;  // position, axes and local scale give each box
  ZoneEffectKind effect = ZoneEffectKind::Slow;
  bool sound_playing = false;
  // The damage every damage box of the session has dealt the player (the runner's summary).
  static inline double damage_dealt_total = 0.0;

  void Start() override;
  void Update() override;
  // Whether the point lies strictly inside one of the boxes.
  bool Contains(engine::Vector3 point) const;

  static const engine::FieldTable<PlayerZoneEffect> fields;
};

}  // namespace game
