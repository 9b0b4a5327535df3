#include "src/hud/grapple_point_markers.h"

#include <algorithm>

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"

namespace game {

const engine::FieldTable<GrapplingHookData> GrapplingHookData::fields{
    {"grappling_hook_transform", &GrapplingHookData::grappling_hook_transform},
    {"near_zone_transform", &GrapplingHookData::near_zone_transform}};

const engine::FieldTable<GrapplePointMarkers> GrapplePointMarkers::fields{
    {"markerPrefab", &GrapplePointMarkers::markerPrefab}, {"grapplePoints", &GrapplePointMarkers::grapplePoints},
    {"markerParent", &GrapplePointMarkers::markerParent}, {"attachCarrier", &GrapplePointMarkers::attachCarrier},
    {"aimBandMargin", &GrapplePointMarkers::aimBandMargin}, {"cooldown", &GrapplePointMarkers::cooldown}};
ENGINE_COMPONENT(GrapplePointMarkers);

namespace {

// Half the aim band around the screen centre, before the margin.
constexpr float kBandHalfWidth = 100.0f;
constexpr float kBandHalfHeight = 60.0f;
// In the near zone the marker is held inside the middle 80 percent of the canvas.
constexpr float kNearZoneEdge = 0.1f;
// The marker sits a little above the point.
constexpr float kMarkerLift = 1.0f;

void SetWhite(const engine::Ref<engine::Image>& image, float alpha) {
  if (image) image->set_color({1, 1, 1, alpha});
}

// Holds v within centre +- half; false when it had to.
bool HoldInBand(float& v, float centre, float half) {
  if (v > centre + half) {
    v = centre + half;
    return false;
  }
  if (v < centre - half) {
    v = centre - half;
    return false;
  }
  return true;
}

engine::Ref<engine::Image> ChildImage(const engine::Ref<engine::Transform>& t, int index) {
  if (!t || index >= t->child_count()) return {};
  return t->GetChild(index)->GetComponent<engine::Image>();
}

}  // namespace

bool GrapplePointMarkers::Initialise() {
  // The markers are drawn on the player's HUD, so its canvas converts pixels to canvas units.
  const Player* player = GameState::player.get();
  if (player == nullptr || !player->hud) return false;
  hudCanvas = player->hud->GetComponent<engine::Canvas>();
  if (!hudCanvas) return false;
  initialised = true;
  for (GrapplingHookData& point : grapplePoints) {
    if (!markerPrefab) break;
    const engine::Ref<engine::GameObject> marker = engine::Object::Instantiate(markerPrefab, markerParent, false);
    if (!marker) continue;
    point.marker_rect = marker->transform().As<engine::RectTransform>();
    point.cooldown_fill = ChildImage(marker->transform(), 1);
    point.cooldown_graphic = ChildImage(marker->transform(), 0);
    point.ready_graphic = marker->GetComponent<engine::Image>();
    marker->SetActive(false);
    SetWhite(point.ready_graphic, 0.0f);
    SetWhite(point.cooldown_graphic, 0.0f);
  }
  if (attachCarrier) attachCarrier->game_object()->SetActive(false);
  return true;
}

void GrapplePointMarkers::Update() {
  // Cooldowns rest while the game is paused.
  if (engine::Time::time_scale() == 0.0f) return;
  Player* player = GameState::player.get();
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (player == nullptr || !camera) return;
  if (!initialised && !Initialise()) return;
  if (!hudCanvas) return;
  const float dt = engine::Time::delta_time();
  const float s = hudCanvas->scale_factor();
  const float w = static_cast<float>(engine::Screen::width()) / s;
  const float h = static_cast<float>(engine::Screen::height()) / s;
  bool any_ready = false;
  for (GrapplingHookData& point : grapplePoints) {
    if (point.cooldown_left > 0) {
      point.cooldown_left -= dt;
      if (point.cooldown_left > 0) {
        if (point.cooldown_fill) point.cooldown_fill->set_fill_amount(point.cooldown_left / cooldown);
        SetWhite(point.ready_graphic, 0.0f);
        SetWhite(point.cooldown_graphic, 1.0f);
      } else {
        point.cooldown_left = 0;
        if (point.cooldown_fill) point.cooldown_fill->set_fill_amount(0.0f);
        SetWhite(point.ready_graphic, 1.0f);
        SetWhite(point.cooldown_graphic, 0.0f);
      }
    }
    // During a grapple or another move, and for a point switched off, the marker stays as it is.
    const engine::Transform* hook = point.grappling_hook_transform.get();
    if (player->movement_mode != 0 || hook == nullptr || !hook->game_object()->active_in_hierarchy()) continue;
    const engine::Vector3 target = hook->position();
    const engine::Vector3 p = camera->WorldToScreenPoint(target + engine::Vector3{0, kMarkerLift, 0});
    float x = p.x / s;
    float y = p.y / s;
    // Shown only while the player aims near the point.
    bool visible = HoldInBand(x, w / 2, aimBandMargin + kBandHalfWidth);
    visible = HoldInBand(y, h / 2, aimBandMargin + kBandHalfHeight) && visible;
    const engine::Vector3 from = player->transform()->position();
    // Inside the near zone the point shows wherever it is on screen, walls or not.
    const engine::Transform* zone = point.near_zone_transform.get();
    const bool near = zone != nullptr && (zone->position() - from).sqr_magnitude() < kNearZoneRadius * kNearZoneRadius;
    if (near) {
      x = std::clamp(p.x / s, kNearZoneEdge * w, (1.0f - kNearZoneEdge) * w);
      y = std::clamp(p.y / s, kNearZoneEdge * h, (1.0f - kNearZoneEdge) * h);
      visible = true;
    }
    // Behind the camera the marker keeps its state.
    if (p.z < 0) continue;
    // Outside the near zone a wall between the player and the point hides it; the line is cast
    // only where its answer decides, as it is cast for every point every frame.
    if (!near && visible) {
      const engine::Vector3 to = target - from;
      if (engine::Physics::Raycast(from, to.normalized(), to.magnitude(), EnemyManager::player_level_mask())) visible = false;
    }
    engine::RectTransform* marker = point.marker_rect.get();
    if (marker != nullptr && marker->game_object()->active_self() != visible) marker->game_object()->SetActive(visible);
    if (!visible) continue;
    // Each point answers for itself whether it is ready: one that still cools down stays dim even
    // when another point of the same pass is ready.
    if (point.cooldown_left <= 0) {
      any_ready = true;
      SetWhite(point.ready_graphic, 1.0f);
      if (player->input && player->input->interact_held) {
        player->StartAttachMove(target, kPullStrength, attachCarrier);
        point.cooldown_left = cooldown;
        if (marker != nullptr) marker->game_object()->SetActive(false);
        if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kGrappleSound, 0, 1.0f);
      }
    }
    if (marker != nullptr) {
      marker->set_anchor_min({0, 0});
      marker->set_anchor_max({0, 0});
      marker->set_anchored_position({x, y});
    }
  }
  // One prompt for the pass; it lapses a few frames after no point is usable any more.
  if (any_ready)
    if (GameHud* hud = player->hud.get()) hud->ShowTypedMessage(kPromptMessage, kPromptSeconds);
}

}  // namespace game
