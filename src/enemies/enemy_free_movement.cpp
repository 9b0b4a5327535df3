// Enemies without a navigation agent (flying enemies, tunnel and path levels) are moved by the
// manager itself: they home on a point, blink towards it, face the player, drift into line with
// it, flinch from damage over time, are carried along by the trailing wall, ride tunnel segments
// and, in variant A, stay inside the corridor.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/key_spinner_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kPathBand = 15.0f;
constexpr float kPassByMargin = 7.0f;
constexpr float kSegmentDepth = 180.0f;
constexpr float kCorridorHalfWidth = 13.0f;

engine::Transform& RootOf(Enemy& e) { return e.root ? *e.root : *e.transform(); }

// Yaw only, towards the player's body, plus the enemy's own yaw offset.
void FacePlayer(engine::Transform& root, Vector3 body, float yaw_offset) {
  const Vector3 v = (body - root.position()).normalized();
  const float yaw = std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg + yaw_offset;
  root.set_rotation(engine::Quaternion::Euler(0, yaw, 0));
}

bool Spinning(const engine::Transform* t) {
  if (t == nullptr) return false;
  const Ref<KeySpinnerView> spinner = t->game_object()->GetComponent<KeySpinnerView>();
  return spinner && spinner->spinning;
}

int SegmentIndex(float z, int count) {
  // Tunnel depths are not negative; a negative one takes the first segment.
  const int i = static_cast<int>(std::max(z, 0.0f) / kSegmentDepth);
  return count > 0 ? i % count : 0;
}

}  // namespace

Vector3 EnemyManager::ChooseHomePoint(const Enemy& e) const {
  const FrameContext& f = frame_;
  const Player* p = f.player;
  if (!follows_path_points || p == nullptr || !p->target_points[0]) return f.target_position;
  const Vector3 root = e.root ? e.root->position() : e.transform()->position();
  const int c = f.current_point;
  float best = 0;
  int b = -1;
  const engine::Transform* g = nullptr;
  for (int j = 0; j < static_cast<int>(p->target_points.size()); ++j) {
    const engine::Transform* q = p->target_points[static_cast<std::size_t>(j)].get();
    if (q == nullptr) break;
    const Vector3 delta = root - q->position();
    if (std::fabs(Vector3::Dot(delta, q->right())) >= kPathBand) continue;
    const float h = -Vector3::Dot(delta, q->up());
    const bool candidate = (b < c && h < 0) || (b >= c && h < -kPassByMargin);
    if (candidate && (h > best || best == 0)) {
      best = h;
      b = j;
      g = q;
    }
  }
  const engine::Transform* gate = nullptr;
  if (b == c) return f.target_position;
  if (b > c) {
    if (best >= 0) return f.target_position;
    gate = g;
  } else if (b + 1 < static_cast<int>(p->target_points.size())) {
    gate = p->target_points[static_cast<std::size_t>(b + 1)].get();
  }
  if (gate == nullptr) return f.target_position;
  const Vector3 p0{gate->position().x, 0, gate->position().z};
  if ((f.player_position - p0).sqr_magnitude() >= 625.0f) return p0;
  if ((root - p0).sqr_magnitude() >= 400.0f) return p0;
  // Close to a gate near the player: break off towards the target once the player is in sight.
  engine::RaycastHit hit;
  const Vector3 dir = (f.player_position - root).normalized();
  if (engine::Physics::SphereCast(root, 0.5f, dir, hit, 20.0f, path_ray_mask) && p->body && hit.transform() == p->body) {
    return f.target_position;
  }
  return p0;
}

void EnemyManager::MoveWithoutAgent(Enemy& e) {
  const FrameContext& f = frame_;
  const float dt = f.dt;
  engine::Transform& root = RootOf(e);
  const float base_speed = GameState::shared_scale;
  // Charge.
  if (e.charge_duration > 0 && e.charge_remaining > 0) {
    e.charge_remaining -= dt;
    if (e.charge_remaining <= 0 && e.kind_id == kEnemySoundedCharger) {
      if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kKind16ChargeSound, 0, 1.0f);
    }
  }
  // Home point.
  const Vector3 p = ChooseHomePoint(e);
  const Vector3 here = root.position();
  // Objectives, knocked enemies and charging ones hold their place.
  if (e.is_objective || e.is_knocked || e.charge_remaining > 0) {
    if (e.is_knocked && e.knockback_duration > 0) {
      root.set_position(here + (p - here).normalized() * (-(base_speed + 6.0f)) * dt);
    } else if (!tunnel_mode) {
      FacePlayer(root, f.body, e.yaw_offset);
    }
    return;
  }
  // Blink.
  if (e.blink_interval > 0) {
    e.blink_timer -= dt;
    if (e.blink_timer > 0) return;
    const Vector3 v = p - here;
    const Vector3 dir = v.normalized();
    const float dist = v.magnitude();
    Vector3 step = dist > 6.0f ? dir * (e.move_speed + 1.0f) : dir * (dist + 1.0f);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(here, Vector3{0, -1, 0}, hit, 60.0f, ground_mask()) && hit.transform()) {
      const engine::Transform& h = *hit.transform();
      const Vector3 side = h.right() * static_cast<float>(engine::Random::Range(-4, 4));
      const int k = engine::Random::Range(-4, 4);
      if (k >= 0) step.y = static_cast<float>(k) * h.forward().y;
      step += side;
      if (std::fabs(Vector3::Dot((here + step) - h.position(), h.right())) > 9.0f) step -= side;
    }
    root.set_position(here + step);
    e.blink_timer = e.blink_interval;
    FacePlayer(root, f.body, e.yaw_offset);
    if (e.animator) e.animator->SetFloat(Enemy::kMoveSpeedId, 1.0f);
    return;
  }
  // Chase velocity.
  const float k = (e.strong_alignment ? 0.5f : 0.025f) * dt;
  const float m = (e.free_move_factor > 0 ? e.free_move_factor : 0.0f) * e.free_move_scale;
  const float full = base_speed + e.move_speed;
  const float base = m * full;
  const float v = (1.0f - f.speed_stat * 0.01f - near_target_slow * 0.01f) * base;
  float s = v;
  if (e.knockback_duration > 0) {
    s = -(v * e.knockback_strength);
  } else if (e.immobilize_remaining > 0) {
    s = 0;
  } else if (e.slow_remaining > 0) {
    s = v - v * e.slow_fraction;
  }
  if (e.animator) {
    e.animator->SetFloat(Enemy::kMoveSpeedId,
                         e.immobilize_remaining > 0 || full == 0 ? 0.0f : std::fabs(s) / std::fabs(full));
  }
  const Vector3 to_p = p - here;
  const Vector3 u = to_p.magnitude() > 0.00001f ? to_p.normalized() : Vector3{0, 0, 0};
  Vector3 vel = u * s * dt;
  if (e.knockback_duration > 0) vel.y = 0;
  if (!follows_path_points) {
    vel.x += (p.x - here.x) * k;
    vel.y += (p.y - here.y) * k;
  }
  // Turning.
  if (e.looks_at_player) {
    if (f.player != nullptr) root.LookAt(f.player_position);
  } else if (!tunnel_mode) {
    Vector3 h = f.body - here;
    h.y = 0;
    if (h.sqr_magnitude() > 0.001f) {
      root.set_rotation(engine::Quaternion::RotateTowards(root.rotation(), engine::Quaternion::LookRotation(h), dt * 10000.0f));
    }
  }
  // Flinch from this frame's damage over time and rate damage.
  if (e.max_health > 0) vel += u * (-((e.rate_damage_frame + e.dot_damage_frame) / e.max_health) * 1.5f);
  // Only flying enemies move up or down.
  if (!e.is_flying) vel.y = 0;
  // Enemies behind the moving rail are carried forward at the player's advance speed, unless a
  // fight holds the player.
  if (!follows_path_points && f.has_rail && f.player->anchor_follow && here.z < f.rail_wall_z) {
    vel.z = f.player->advance_speed;
  }
  // Placement: ground enemies in a tunnel only move in depth and ride their segment.
  if (tunnel_mode && !e.is_flying && !tunnel_segments.empty()) {
    const int count = static_cast<int>(tunnel_segments.size());
    engine::Transform* seg = tunnel_segments[static_cast<std::size_t>(SegmentIndex(here.z + vel.z, count))].get();
    const Ref<engine::Transform> parent = root.parent();
    if (seg != nullptr && parent.get() != seg) {
      if (!Spinning(seg) && !Spinning(parent.get())) {
        root.SetParent(Ref<engine::Transform>(seg), true);
      } else {
        vel = Vector3{0, 0, 0};
      }
    }
    root.set_position(root.position() + Vector3{0, 0, vel.z});
  } else {
    vel.y *= 2.0f;
    root.set_position(here + vel);
  }
  // The corridor of variant A.
  if (f.variant_b) return;
  Vector3 at = root.position();
  if (!f.mode_keeps_corridor) {
    if (!f.has_rig) return;
    const Vector3 off = at - f.rig_position;
    const float right = std::clamp(Vector3::Dot(off, f.rig_right), -kCorridorHalfWidth, kCorridorHalfWidth);
    at = f.rig_position + f.rig_right * right + f.rig_up * Vector3::Dot(off, f.rig_up) +
         f.rig_forward * Vector3::Dot(off, f.rig_forward);
  } else {
    at.x = std::clamp(at.x, -kCorridorHalfWidth, kCorridorHalfWidth);
  }
  root.set_position(at);
}

}  // namespace game
