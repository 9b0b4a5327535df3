// Volumes that world objects register with the player and that the frame tests against the body
// and its planned displacement: solid box zones the body slides along, push walls that shove it
// out, speed zones and hazard points. A volume is a transform whose lossy scale gives its size.
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/math/vector3.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/scene/screen_splat_pool.h"

namespace game {

namespace {

// The HUD gauge of the speed zones and its two icons.
constexpr int kSpeedZoneGauge = 52;
constexpr int kBoostIcon = 17;
constexpr int kSlowIcon = 2;

float Axis(const engine::Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void SetAxis(engine::Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }

}  // namespace

bool PlayerController::CheckBoxCrossing(engine::Vector3 start, engine::Vector3 displacement, engine::Vector3 extents,
                                        engine::Vector3& point, float& t, engine::Vector3& face) {
  t = 0.0f;
  face = engine::Vector3::zero();
  float exit = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float s = Axis(start, i);
    const float d = Axis(displacement, i);
    const float lo = -Axis(extents, i);
    const float hi = Axis(extents, i);
    if (std::fabs(d) < 0.000001f) {
      // Moving parallel to this slab: the segment is inside it or misses the box. (Testing only
      // the lower side would let a segment far beyond the upper side snap onto the box.)
      if (s < lo || s > hi) return false;
      continue;
    }
    const float a = (lo - s) / d;
    const float b = (hi - s) / d;
    const float entry = std::fmin(a, b);
    exit = std::fmin(exit, std::fmax(a, b));
    if (entry > t) {
      t = entry;
      // The face hit is the one entered last; a corner entry slides along that face only.
      face = engine::Vector3::zero();
      if (i != 1) SetAxis(face, i, 1.0f);
    }
    if (t > exit) return false;
  }
  point = start + displacement * t;
  return true;
}

void PlayerController::AddBoxZone(engine::Ref<engine::Transform> zone) { box_zones.push_back(zone); }

void PlayerController::AddPushWall(engine::Ref<engine::Transform> wall, bool bounce) {
  push_walls.push_back(wall);
  walls_bounce = bounce;
}

void PlayerController::BoxZones() {
  if (!body) return;
  for (const engine::Ref<engine::Transform>& ref : box_zones) {
    const engine::Transform* zone = ref.get();
    if (zone == nullptr) continue;
    const engine::Vector3 p = body->position();
    const engine::Vector3 c = zone->position();
    const engine::Vector3 r = zone->right();
    const engine::Vector3 u = zone->up();
    const engine::Vector3 f = zone->forward();
    const engine::Vector3 rel = p - c;
    const engine::Vector3& D = motion_.displacement;
    const engine::Vector3 s{engine::Vector3::Dot(rel, r), engine::Vector3::Dot(rel, u), engine::Vector3::Dot(rel, f)};
    const engine::Vector3 d{engine::Vector3::Dot(D, r), engine::Vector3::Dot(D, u), engine::Vector3::Dot(D, f)};
    engine::Vector3 point, face;
    float t = 0.0f;
    if (!CheckBoxCrossing(s, d, zone->lossy_scale() * 0.5f, point, t, face) || !(t > 0.0f && t <= 1.0f)) continue;
    // Back from the box's frame: the body onto the face, the motion along the face kept.
    body->set_position(c + r * point.x + u * point.y + f * point.z);
    const engine::Vector3 along = r * (face.z * d.x) + f * (face.x * d.z);
    motion_.displacement = {along.x, D.y, along.z};
  }
}

void PlayerController::PushWalls() {
  if (!body) return;
  for (const engine::Ref<engine::Transform>& ref : push_walls) {
    const engine::Transform* wall = ref.get();
    if (wall == nullptr) continue;
    const engine::Vector3 scale = wall->lossy_scale();
    const float hx = scale.x * 0.5f;
    const float hz = scale.z * 0.5f;
    const engine::Vector3 p = body->position();
    engine::Vector3& D = motion_.displacement;
    const engine::Vector3 w = wall->position();
    const engine::Vector3 right = wall->right();
    const engine::Vector3 fwd = wall->forward();
    const engine::Vector3 q = p + D;
    const float lx = engine::Vector3::Dot(q - w, right);
    const float lz = engine::Vector3::Dot(q - w, fwd);
    if (!(std::fabs(lx) < hx && std::fabs(lz) < hz)) continue;
    const bool front = lz >= 0.0f;
    const float side = front ? 1.0f : -1.0f;
    const engine::Vector3 corner = w + fwd * (hz * side) + right * hx;
    const float a = engine::Vector3::SignedAngle(corner - p, D.normalized(), engine::Vector3::up());
    const bool side_contact = (front ? a < 0.0f : a >= 0.0f) || lx > hx - 0.4f;
    auto leave_by = [&](engine::Vector3 exit_point) {
      const float y = D.y;
      D = exit_point - p;
      D.y = y;
    };
    if (side_contact) {
      ApplyPendingSelfDamage();
      if (walls_bounce) SetExternalPush(right * 800.0f, 0.4f);
      else leave_by(w + fwd * lz + right * hx);  // out through the right-hand face
    } else if (push_timer <= 0.0f) {
      leave_by(w + fwd * (hz * side) + right * lx);  // out through the face it came from
    }
  }
}

void PlayerController::SpeedZones() {
  if (!body) return;
  const engine::Vector3 p = body->position();
  const SlowZoneEntry* in = nullptr;
  for (const SlowZoneEntry& entry : slow_zones) {
    const engine::Transform* zone = entry.zone.get();
    if (zone == nullptr) continue;
    if (zone->lossy_scale().x > (p - zone->position()).sqr_magnitude()) {
      in = &entry;
      break;
    }
  }
  GameHud* h = hud.get();
  if (in != nullptr && in->converted) {
    in_slow_zone = false;
    speed_penalty = -0.1f;
    if (h != nullptr && h->gaugeBar) h->gaugeBar->ShowIconGauge(kSpeedZoneGauge, kBoostIcon);
  } else if (in != nullptr) {
    speed_penalty = 0.75f;
    in_slow_zone = true;
    if (h != nullptr && h->gaugeBar) h->gaugeBar->ShowIconGauge(kSpeedZoneGauge, kSlowIcon);
    if (ScreenSplatPool* splats = GameState::image_pool.get()) splats->Spawn(1, false);
  } else {
    speed_penalty = 0.0f;
    in_slow_zone = false;
    if (h != nullptr && h->gaugeBar) h->gaugeBar->HideGauge(kSpeedZoneGauge);
  }
}

void PlayerController::HazardPoints() {
  if ((hazard_points.empty() && extra_hazard_zone.w <= 0.0f) || !body) return;
  const float dt = engine::Time::delta_time();
  const engine::Vector3 p = body->position();
  // A zone hurts in its last five seconds within 5 units; the damage counts for the enemy that
  // seeded it.
  auto hurts = [&](const Vec3W& zone) {
    if (zone.w > 5.0f || (p - zone.position).sqr_magnitude() >= 25.0f) return;
    Enemy* source = hazard_source.get();
    const float per_second = source != nullptr ? source->GetAttackDamage(10.0f) : 10.0f;
    TakeDamage({.amount = per_second * dt, .credited = hazard_source});
  };
  for (size_t i = 0; i < hazard_points.size();) {
    Vec3W& point = hazard_points[i];
    point.w -= dt;
    if (point.w <= 0.0f) {
      expired_hazard_points.push_back(point);
      hazard_points.erase(hazard_points.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    hurts(point);
    ++i;
  }
  if (extra_hazard_zone.w > 0.0f) {
    extra_hazard_zone.w -= dt;
    if (extra_hazard_zone.w > 0.0f) hurts(extra_hazard_zone);
  }
}

bool PlayerController::IsPlayerInsideBox(engine::Ref<engine::Transform> box) {
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr || !box) return false;
  const engine::Vector3 d = player->transform()->position() - box->position();
  const engine::Vector3 s = box->lossy_scale();
  const float up = engine::Vector3::Dot(d, box->up());
  return std::fabs(engine::Vector3::Dot(d, box->right())) < s.x / 2.0f &&
         std::fabs(engine::Vector3::Dot(d, box->forward())) < s.z / 2.0f && -s.y / 2.0f - 1.75f < up &&
         up < s.y / 2.0f + 1.75f;
}

void PlayerController::ApplyPendingSelfDamage() {
  if (!rearm_flag) return;
  // Self-inflicted: no attacker.
  TakeDamage({.amount = frame::Stat(self_damage_amount, kModSelfDamage), .reset_streak = false});
  rearm_flag = false;
  self_damage_applied = true;
}

}  // namespace game
