#pragma once
// The grapple points of a level and their HUD markers. A point's marker shows while the player aims
// near the point with a clear line to it (or stands in the point's near zone), with the point's
// cooldown as a fill; while a shown point is ready the HUD prompts for the grapple, and the interact
// action pulls the player to the point and puts it on cooldown.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// One grapple point; the scene names the two transforms, the first update makes the rest.
struct GrapplingHookData {
  engine::Ref<engine::Transform> grappling_hook_transform;  // the player is pulled to it
  engine::Ref<engine::Transform> near_zone_transform;       // optional: the centre of the near zone
  engine::Ref<engine::RectTransform> marker_rect;
  engine::Ref<engine::Image> cooldown_fill;     // the marker's child 1
  engine::Ref<engine::Image> ready_graphic;     // the marker's own image, opaque while usable
  engine::Ref<engine::Image> cooldown_graphic;  // the marker's child 0, opaque while cooling down
  float cooldown_left = 0.0f;  // 0: ready
  static const engine::FieldTable<GrapplingHookData> fields;
};

class GrapplePointMarkers : public engine::Behaviour {
 public:
  static constexpr float kNearZoneRadius = 45.0f;
  static constexpr float kPullStrength = 240.0f;
  static constexpr int kPromptMessage = 3;  // the HUD's typed message of the grapple prompt
  static constexpr float kPromptSeconds = 0.075f;
  static constexpr const char* kGrappleSound = "GrappleHook";

  engine::Ref<engine::GameObject> markerPrefab;  // a UI image with at least two child images
  std::vector<GrapplingHookData> grapplePoints;
  engine::Ref<engine::Transform> markerParent;
  engine::Ref<engine::Transform> attachCarrier;  // what the player's grapple move carries; hidden at start
  float aimBandMargin = 50.0f;  // widens the band around the screen centre where a point shows
  engine::Ref<engine::Canvas> hudCanvas;  // taken by the first update
  bool initialised = false;
  float cooldown = 30.0f;  // seconds a point rests after a grapple

  void Update() override;

  static const engine::FieldTable<GrapplePointMarkers> fields;

 private:
  bool Initialise();
};

}  // namespace game
