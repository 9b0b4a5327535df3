#pragma once
// The in-run minimap: an orthographic camera above the player renders flat icon sprites that the
// controller places in the world around the player. Whatever wants to show on it registers a target
// and keeps the returned record until it hands it back. Each frame every registered target's icon
// moves to the target's direction from the player (pinned inside the edge of the view when the
// target is farther), turns with the camera, fades a little with the height difference and takes
// its sprite for above or below. Icons are pooled and never destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/material.h"
#include "src/core/minimap_target.h"

namespace game {

// One icon kind: its sprites near, above and below the player's height, and its colour.
struct MiniMapIcon {
  int kind = 0;  // a MinimapIconKind; rows are found by position, the kind index
  engine::Ref<engine::Sprite> icon;
  engine::Ref<engine::Sprite> icon_above;
  engine::Ref<engine::Sprite> icon_below;
  engine::Color color = engine::Color::white();
  static const engine::FieldTable<MiniMapIcon> fields;
};

class MinimapController : public engine::Behaviour {
 public:
  using Target = MinimapTarget;
  static constexpr int kIconKindRows = 8;
  // Targets beyond the view sit this far inside its edge.
  static constexpr float kEdgeInset = 1.5f;
  // More than this much higher or lower than the player shows the above or below sprite.
  static constexpr float kHeightBand = 6.0f;

  engine::Ref<engine::Camera> minimapCamera;
  float range = 0.0f;         // the camera's orthographic size, taken at start-up
  float rangeSquared = 0.0f;  // range squared
  std::vector<MiniMapIcon> iconKinds = std::vector<MiniMapIcon>(kIconKindRows);
  engine::Ref<engine::Transform> iconPrefab;  // one icon, with a sprite renderer
  std::vector<Target> pool;    // released icons, reused last first
  std::vector<Target> active;  // registered targets, in registration order

  // Registers the transform with an icon of the kind; the empty record when a new icon has no
  // sprite renderer.
  Target AddTarget(int kind, engine::Ref<engine::Transform> target);
  // Releases the record's icon. Only a record that is registered counts: the empty one, one
  // already removed, or one kept after its icon went to another target change nothing.
  void RemoveTarget(const Target& record);
  // The registered record equal to the given one tracks the new transform from now on.
  void RetargetTarget(const Target& record, engine::Ref<engine::Transform> target);
  void AddActive(const Target& record);
  // Places every registered target's icon for this frame.
  void UpdateIcons();

  // Room for the icons a crowded run shows at once (several hundred enemies and the drops around
  // them, about 100 KiB for both lists): a target registered mid-run then grows neither list.
  static constexpr std::size_t kTargetRoom = 1024;
  // How far ahead of the icon it places the update asks for records' handle slots and objects.
  static constexpr std::size_t kSlotsAhead = 12, kObjectsAhead = 6;
  MinimapController();
  void Start() override;
  void Update() override;

  static const engine::FieldTable<MinimapController> fields;

 private:
  // The icon's sprite and colour from its kind's row.
  void Dress(engine::SpriteRenderer& renderer, int kind) const;
  const MiniMapIcon* Row(int kind) const;
};

}  // namespace game
