#pragma once
// One item of a collectible hunt: shown or hidden by its hunt, it reacts when the player, within its
// radius, looks at it (the camera ray meets its target among its first four hits): it shows the
// prompt, and with interact held it is taken.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_query.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/arena/level_points.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class CollectibleHunt;

class LookCollectible : public engine::Behaviour {
 public:
  static constexpr int kPromptMessageKind = 6;
  static constexpr int kHitCount = 4;

  engine::Ref<CollectibleHunt> hunt;  // runtime: set by Setup
  engine::Ref<engine::RectTransform> marker;  // runtime: kept hidden
  TargetMarkerSettings marker_settings;  // runtime: the look test's ray length
  int message_kind = 0;                  // runtime
  engine::Ref<engine::RectTransform> marker_prefab;
  engine::Ref<engine::Object> unused_reference;
  engine::Ref<engine::Transform> look_target;  // what the camera ray must hit
  std::vector<engine::Ref<engine::Texture2D>> skins;  // one is drawn at Setup
  engine::Ref<engine::Renderer> renderer_a;
  engine::Ref<engine::Renderer> renderer_b;
  bool collected = false;
  float look_radius = 0;
  std::array<engine::RaycastHit, kHitCount> hits{};

  void Setup(const engine::Ref<CollectibleHunt>& owner);
  // Per frame while not collected: the look test, the prompt and the take.
  void CheckLook();
  void Collect();

  static const engine::FieldTable<LookCollectible> fields;
};

}  // namespace game
