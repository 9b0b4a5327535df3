// The enemy manager's frame: every live enemy advanced once, in list order, in a fixed order of
// steps (activation, animation culling, destinations, damage intake, death processing, proximity
// rules, continuous damage, movement, attack, status timers, markers, delayed deaths), then the
// field-wide timers of the player's abilities. Nothing runs while the game is paused.
//
// The frame reads what every enemy shares once, in BeginFrame, and allocates nothing.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_query.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/run/run_modifiers.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/hud_view.h"
#include "src/scene/level_points_view.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kNoDestination = FLT_MAX;
constexpr float kYoungAgentSeconds = 5.0f;
constexpr float kFirstAvoidanceSwitch = 0.5f;
constexpr float kLastAvoidanceSwitch = 3.5f;
constexpr int kFreezeGauge = 39;

float Frac(float v) { return v - std::floor(v); }

// The moment at which a new agent switches its avoidance on, fixed by its spawn id: drawn from that
// id with the shared random state put back, so the same for every frame of the enemy's youth, and
// drawn once per id.
float AvoidanceSwitchMoment(Enemy& e) {
  if (!e.avoidance_switch_known || e.avoidance_switch_id != e.spawn_id) {
    const engine::Random::State saved = engine::Random::state();
    engine::Random::InitState(e.spawn_id);
    e.avoidance_switch_at = engine::Random::Range(kFirstAvoidanceSwitch, kLastAvoidanceSwitch);
    engine::Random::set_state(saved);
    e.avoidance_switch_id = e.spawn_id;
    e.avoidance_switch_known = true;
  }
  return e.avoidance_switch_at;
}

engine::Transform& RootOf(Enemy& e) { return e.root ? *e.root : *e.transform(); }

Vector3 MoveTowards(Vector3 from, Vector3 to, float max_step) {
  const Vector3 step = to - from;
  const float length = step.magnitude();
  if (length <= max_step || length == 0) return to;
  return from + step / length * max_step;
}

// Each enemy and what it points to are separate allocations, so the loop would wait on memory at
// every step: the handles' table slots are asked for a few enemies ahead, then the enemies
// themselves, then the objects they point to, then the crowd's record of the agent, the animator's
// parameters and what the kind's own tick reads (its behaviour's prefetch hook). Hints only:
// nothing is read that is not valid.
void PrefetchEnemies(const std::vector<Ref<Enemy>>& list, int i) {
  constexpr int kSlotsAhead = 8, kEnemyAhead = 4, kPartSlotsAhead = 3, kPartsAhead = 2, kCrowdAhead = 1;
  const int n = static_cast<int>(list.size());
  auto at = [&list](int k) { return list[static_cast<std::size_t>(k)].get(); };
  if (i + kSlotsAhead < n) list[static_cast<std::size_t>(i + kSlotsAhead)].PrefetchSlot();
  if (i + kEnemyAhead < n) {
    if (const Enemy* e = at(i + kEnemyAhead)) e->PrefetchFrameFields();
  }
  if (i + kPartSlotsAhead < n) {
    if (const Enemy* e = at(i + kPartSlotsAhead)) {
      e->root.PrefetchSlot();
      e->agent.PrefetchSlot();
      e->animator.PrefetchSlot();
      e->behaviour.PrefetchSlot();
      e->effect_anchor.PrefetchSlot();
      e->health_gauge.PrefetchSlot();
      engine::detail::PrefetchLines(e->game_object_ptr(), 64);
    }
  }
  if (i + kPartsAhead < n) {
    if (const Enemy* e = at(i + kPartsAhead)) {
      // A transform's pose lies past its first line; the culling reads the anchor's position and
      // the animator's enabled flag.
      if (const engine::Transform* root = e->root.get()) engine::detail::PrefetchLines(root, sizeof(engine::Transform));
      if (const engine::Transform* anchor = e->effect_anchor.get())
        engine::detail::PrefetchLines(anchor, sizeof(engine::Transform));
      if (const engine::Animator* animator = e->animator.get()) engine::detail::PrefetchLines(animator, 128);
      // The agent's speed and the behaviour's table lie within their first lines.
      if (const engine::NavMeshAgent* agent = e->agent.get()) engine::detail::PrefetchLines(agent, 128);
      if (const EnemyBehaviour* behaviour = e->behaviour.get()) engine::detail::PrefetchLines(behaviour, 64);
      engine::detail::Prefetch(e->health_gauge.get());
    }
  }
  if (i + kCrowdAhead < n) {
    if (const Enemy* e = at(i + kCrowdAhead)) {
      if (const engine::NavMeshAgent* agent = e->agent.get()) agent->PrefetchCrowdRecord();
      if (const EnemyBehaviour* behaviour = e->behaviour.get()) behaviour->PrefetchTick();
      // Most kinds set the walk's speed parameter every frame.
      if (const engine::Animator* animator = e->animator.get()) animator->PrefetchParams();
    }
  }
  // Most of a crowd's lines to the camera are settled by the body that hid the enemy last time:
  // its handle slot, and the collider, object and transforms at the addresses kept in the enemy
  // itself, so that no load waits for another.
  if (i + kPartSlotsAhead < n) {
    if (const Enemy* e = at(i + kPartSlotsAhead); e != nullptr && e->view_blocker_hints[0] != nullptr) {
      e->view_blocker.PrefetchSlot();
      engine::detail::PrefetchLines(e->view_blocker_hints[0], 128);
      engine::detail::PrefetchLines(e->view_blocker_hints[1], 64);
      engine::detail::PrefetchLines(e->view_blocker_hints[2], sizeof(engine::Transform));
      engine::detail::PrefetchLines(e->view_blocker_hints[3], sizeof(engine::Transform));
    }
  }
}

}  // namespace

void EnemyManager::Update() {
  Player* p = player ? player.get() : GameState::player.get();
  if (p != nullptr && p->paused) return;
  BeginFrame();
  // The list is read again on every pass: the death processing removes entries (and lowers i).
  for (int i = 0; i < static_cast<int>(live_enemies.size()); ++i) {
    PrefetchEnemies(live_enemies, i);
    UpdateEnemy(i);
  }
  EndFrame();
}

void EnemyManager::BeginFrame() {
  FrameContext& f = frame_;
  f = FrameContext{};
  view_blockers_.BeginFrame();
  f.dt = engine::Time::delta_time();
  f.variant_b = GameState::IsVariantB();
  collected_count = 0;
  f.player = player ? player.get() : GameState::player.get();
  LevelPointsView* points = LevelPointsView::Current();
  if (f.variant_b && points != nullptr && !points->enemy_manager_hook.empty()) f.zones = &points->enemy_manager_hook;
  if (Player* p = f.player) {
    f.player_position = p->transform()->position();
    f.body = p->body ? p->body->position() : f.player_position;
    f.player_velocity = Vector3{p->horizontal_velocity.x, p->velocity_y, p->horizontal_velocity.y};
    if (p->camera_transform) {
      f.has_camera = true;
      f.camera_position = p->camera_transform->position();
      f.camera_forward = p->camera_transform->forward();
    }
    if (follows_path_points) {
      const Ref<Player> self(p);
      if (p->target_points[0]) {
        f.current_point = Player::FindPassedTrackPoint();
        Player::UpdateTrackProgress(self, f.current_point);
      } else {
        Player::UpdateTrackProgress(self, 0);
      }
    }
    if (const HudView* hud = p->hud_view(); hud != nullptr && hud->HasMinimap()) {
      f.has_minimap = true;
      f.view_radius_sq = hud->MinimapViewRadiusSq();
    }
  }
  f.culling = GameState::options.option_value_37;
  const float r = std::max(12.0f, 60.0f - 20.0f * f.culling);
  f.radius_sq = r * r;
  f.elite_radius_sq = (r + 10.0f) * (r + 10.0f);
  f.culling_top = f.culling >= GameState::option_value_37_limit;
  immobilized_count = 0;
  if (f.player != nullptr) f.player->tagged_near_count = 0;
  const GameManagerView* gm = GameManagerView::Current();
  const int mode = gm != nullptr ? static_cast<int>(gm->mode) : 0;
  f.mode_keeps_corridor = mode != 4 && mode != 7;
  const int markers = GameState::options.option_value_39;
  f.markers_on = f.variant_b && (markers == 0 || markers == 1);
  if (f.markers_on) marker_counts.fill(0);
  if (f.player != nullptr && f.player->camera_rig) {
    const engine::Transform& rig = *f.player->camera_rig;
    f.has_rig = true;
    f.rig_right = rig.right();
    f.rig_up = rig.up();
    f.rig_forward = rig.forward();
    f.rig_position = rig.position();
  }
  if (boss_kill_frames > 0) boss_kill_frames -= 1;
  if (target) {
    f.has_target = true;
    f.target_position = target->position();
  } else {
    f.target_position = f.body;
  }
  // Only variant B draws the arrows, and only it frees their slots after the pass.
  if (f.variant_b && points != nullptr && points->enemy_list_watcher) {
    f.arrows = points->enemy_list_watcher.get();
    f.arrow_radius_sq = f.arrows->radius * f.arrows->radius;
  }
  if (gm != nullptr && gm->mover && f.player != nullptr) {
    const engine::Transform& w = *gm->mover;
    f.has_rail = true;
    f.rail_wall_z = w.position().z - w.forward().z * 30.0f + f.player->wall_offset * 0.5f;
  }
  // No condition is pushed for it, so every enemy of the frame would read the same value.
  f.speed_stat = RunModifiers::GetModifiedStat(0.0f, kModEnemySlow, true);
}

void EnemyManager::UpdateEnemy(int& i) {
  const FrameContext& f = frame_;
  const Ref<Enemy> ref = live_enemies[static_cast<std::size_t>(i)];
  Enemy* ep = ref.get();
  if (ep == nullptr) return;
  Enemy& e = *ep;
  // Deferred activation of an enemy taken from its pool (variant B).
  if (e.skip_idle_variant) {
    e.game_object()->SetActive(true);
    e.skip_idle_variant = false;
    if (Ref<engine::Transform> carrier = e.transform()->parent()) carrier->game_object()->SetActive(true);
    if (e.animator) {
      if (!e.behaviour) e.animator->SetFloat(Enemy::kMoveSpeedId, 1.0f);
      e.PlayRandomIdleVariant();
    }
  }
  // Parked enemies (variant A keeps them in the list).
  if (!e.game_object_ptr()->active_self()) return;
  // Age.
  const float age0 = e.time_since_spawn;
  e.time_since_spawn += f.dt;
  const float age = e.time_since_spawn;
  // Every new agent switches its avoidance on once, at a moment fixed by its spawn id. The moment
  // is looked at first: the agent is read only in the frame that crosses it, not in every frame of
  // a young enemy (no moment lies past 3.5 s, within the 5 s of youth).
  if (age0 < std::min(kYoungAgentSeconds, kLastAvoidanceSwitch)) {
    const float u = AvoidanceSwitchMoment(e);
    if (age0 < u && u <= age && e.agent &&
        e.agent->obstacle_avoidance_type() == engine::ObstacleAvoidanceType::NoObstacleAvoidance) {
      e.agent->set_obstacle_avoidance_type(engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    }
  }
  engine::Transform& root = RootOf(e);
  const Vector3 d = root.position() - f.body;
  const float d2 = d.sqr_magnitude();
  const int n = static_cast<int>(live_enemies.size());
  // Animation culling by distance and view, then the path destination.
  UpdateAnimationCulling(e, age0, age, d, d2, n);
  RefreshDestination(e, age0, age, d2, n);
  // Damage intake.
  UpdateDamageIntake(e);
  // Dying bodies.
  if (e.is_inactive) {
    ProcessDyingEnemy(i);
    return;
  }
  // The slow and damage aura near the target, then this frame's continuous damage, which may kill.
  const float t2 = (f.target_position - root.position()).sqr_magnitude();
  ApplyProximityRules(e, t2);
  if (ApplyContinuousDamage(e)) return;
  // Movement. The multi-part boss, kind 0 and the special kinds move themselves.
  const int kind = e.kind_id;
  if (kind != kEnemyNoKind && kind != kEnemyChaseBoss && kind != kEnemyPartBoss && kind != kEnemyBeamBoss) {
    if (e.agent) {
      UpdateAgentEnemy(e, d, t2);
    } else {
      MoveWithoutAgent(e);
    }
  }
  // Attack, status timers, minimap marker, gauge and delayed death.
  UpdateAttackCycle(e);
  UpdateStatusTimers(e, t2);
  if (f.markers_on) UpdateMinimapMarker(e, d, t2);
  e.TurnGaugeToCamera(f.variant_b);
  UpdateDelayedDeath(e);
  // The live enemies of this frame, for the player's periodic effects that mark random targets.
  if (collected_count < kCollectedIndices && collected_count < static_cast<int>(collected_indices.size())) {
    collected_indices[static_cast<std::size_t>(collected_count++)] = i;
  }
}

void EnemyManager::UpdateAnimationCulling(Enemy& e, float age0, float age, Vector3 d, float d2, int n) {
  const FrameContext& f = frame_;
  engine::Animator* animator = e.animator.get();
  if (animator == nullptr) return;
  auto enable = [animator](bool on) {
    if (animator->enabled() != on) animator->set_enabled(on);
  };
  if (f.player != nullptr && f.player->all_animators_on) {
    enable(true);
    return;
  }
  if (e.IsBoss()) return;
  if (f.has_camera && d.x * f.camera_forward.x + d.z * f.camera_forward.z < 0) {
    enable(false);
    return;
  }
  const float s = f.culling;
  bool visible = true;
  if (s != 0) {
    visible = n < 50 || age < 0.2f || (e.IsElite() ? d2 < f.elite_radius_sq : d2 < f.radius_sq);
  }
  if (visible && !e.IsElite() && d2 > 225.0f && f.has_camera) {
    const Vector3 from = e.effect_anchor ? e.effect_anchor->position() : e.transform()->position();
    visible = !view_blockers_.Blocked(e, from, f.camera_position, f.camera_forward, enemy_body_mask(), live_enemies);
  }
  enable(visible);
  if (visible || f.culling_top || s == 0) return;
  // A hidden animator advances by s seconds whenever a multiple of s seconds is crossed.
  if (Frac(age0 / s) > Frac(age / s)) animator->Update(s);
}

void EnemyManager::RefreshDestination(Enemy& e, float age0, float age, float d2, int n) {
  if (e.knockback_duration > 0 || e.destination.x == kNoDestination) return;
  // Near and young enemies and those on links repath every frame, the rest once per second.
  const bool every_frame = n < 5 || age < 0.2f || d2 < 100.0f || (e.agent && e.agent->is_on_off_mesh_link()) || e.on_link;
  if (every_frame || std::floor(age) != std::floor(age0)) MoveAgentOnLink(e, e.destination);
}

void EnemyManager::UpdateAgentEnemy(Enemy& e, Vector3 d, float t2) {
  const FrameContext& f = frame_;
  engine::NavMeshAgent& agent = *e.agent;
  engine::Transform& root = RootOf(e);
  if (!e.behaviour) {
    float angular = carrier_angular_speed;
    float acceleration = e.GetAcceleration();
    if (f.zones != nullptr && !e.IsBoss() && !e.IsElite()) {
      for (const Ref<engine::Transform>& zone : *f.zones) {
        if (!zone) continue;
        const float half = zone->local_scale().x * 0.5f;
        if ((root.position() - zone->position()).sqr_magnitude() < half * half) {
          angular = 80.0f;
          acceleration = 4.0f;
        }
      }
    }
    agent.set_angular_speed(angular);
    if (agent.acceleration() != acceleration) agent.set_acceleration(acceleration);
  }
  const float chill = std::max(e.chill_slow, e.slow_fraction);
  const float factor = 1.0f - f.speed_stat * 0.01f - near_target_slow * 0.01f - chill;
  const float v = factor * e.move_speed;
  if (e.immobilize_remaining <= 0 && e.stun_remaining <= 0 && e.knockback_duration <= 0 && freeze_remaining <= 0 &&
      std::fabs(agent.speed() - v) > 0.01f) {
    agent.set_speed(v);
    if (e.animator && !e.behaviour) e.animator->SetFloat(Enemy::kMoveSpeedId, factor);
  }
  if (e.behaviour) {
    const Ref<Enemy> self(&e);
    if (!e.is_inactive) e.behaviour->Tick(self);
    if (behaviour_event_pending) e.behaviour->OnPlayerEffect(self);
    if (e.knockback_duration > 0) e.UpdateKnockback(f.dt);
  } else if (e.flee_remaining > 0 && agent.is_on_nav_mesh()) {
    agent.Move(e.flee_direction * f.dt * e.move_speed);
    e.RotateTowards(f.dt, e.flee_direction);
  } else if (e.knockback_duration > 0) {
    e.UpdateKnockback(f.dt);
  } else {
    e.destination = f.body + Vector3{0, e.is_flying ? 1.75f : -1.75f, 0};
  }
  // Arrows at the screen's edge for enemies near the target and outside the view's 60-degree cone.
  // Once the arrows' slots are all claimed the rest of the pass has nothing to offer them.
  if (f.arrows != nullptr && t2 < f.arrow_radius_sq && f.arrows->usedCount < f.arrows->maxArrows) {
    const Vector3 to = (root.position() - f.player_position).normalized();
    const float c = Vector3::Dot(f.camera_forward, to);
    if (c < 0.5f) {
      const float g = std::min(1.0f, (1.0f - 2.0f * c) * 20.0f);
      if (std::fabs(d.y) < 5.0f) {
        const float w = 2.0f / std::max(2.0f, std::fabs(d.y)) * g * (1.0f - t2 / f.arrow_radius_sq);
        f.arrows->AddTarget(e.transform()->position(), w, t2);
      }
    }
  }
}

void EnemyManager::UpdateMinimapMarker(Enemy& e, Vector3 d, float t2) {
  const FrameContext& f = frame_;
  engine::SpriteRenderer* marker = e.minimap_marker.get();
  if (!f.has_minimap || marker == nullptr || d.x * d.x + d.z * d.z > f.view_radius_sq) return;
  const engine::Transform& root = RootOf(e);
  // The cell's slot: the multiples of 10 in order, then the clamped edge.
  auto cell = [this](float v) {
    return std::clamp(static_cast<int>((static_cast<float>(grid_offset) + v) / 10.0f), 0, kMarkerCells - 1);
  };
  const int row = cell(root.position().x);
  const int col = cell(root.position().z);
  std::int16_t& count = marker_counts[static_cast<std::size_t>(row * kMarkerCells + col)];
  count = static_cast<std::int16_t>(count + 1);
  const int k = count;
  engine::GameObject& go = *marker->game_object();
  engine::Color colour = marker->color();
  if (k <= 4 || t2 <= 16.0f) {
    if (!go.active_self()) go.SetActive(true);
    const float fade = engine::Mathf::InverseLerp(-8.0f, -3.0f, -std::fabs(d.y));
    colour.a = std::clamp(fade, 0.3f, 1.0f);
    marker->set_color(colour);
    // Denser cells show fewer but larger markers.
    if (k <= 4) {
      engine::Transform& t = *marker->transform();
      const float size = 0.5f * static_cast<float>(k);
      t.set_local_scale(MoveTowards(t.local_scale(), Vector3{size, size, size}, f.dt));
    }
  } else if (colour.a <= 0) {
    if (go.active_self()) go.SetActive(false);
  } else {
    colour.a = std::max(colour.a - f.dt, 0.0f);
    marker->set_color(colour);
  }
}

void EnemyManager::EndFrame() {
  const FrameContext& f = frame_;
  const float dt = f.dt;
  if (kill_all_timer > 0) kill_all_timer = std::max(kill_all_timer - dt, 0.0f);
  lingering_count = f.lingering_seen;
  pulse_now = false;
  behaviour_event_pending = false;
  HudView* hud = f.player != nullptr ? f.player->hud_view() : nullptr;
  if (pulse_remaining > 0) {
    pulse_remaining -= dt;
    if (pulse_remaining <= 0) {
      HudNotices::ability_charge_fill.Invoke(0);
      if (f.player != nullptr) f.player->SwitchOffAttachmentToggle();
    } else {
      pulse_elapsed += dt;
      if (pulse_elapsed >= pulse_interval) {
        pulse_elapsed -= pulse_interval;
        pulse_now = true;  // every enemy takes the pulse in the next frame
      }
      if (pulse_duration > 0) HudNotices::ability_charge_fill.Invoke(pulse_remaining / pulse_duration);
    }
  }
  if (freeze_remaining > 0) {
    freeze_remaining -= dt;
    const bool shows_gauge = RunModifiers::FindActiveModifier(kModFreezeAbility).stat_key != 0;
    if (shows_gauge && hud != nullptr) hud->SetGaugeTimed(kFreezeGauge, freeze_remaining, kFreezeGauge, 5);
    if (freeze_remaining < 0) {
      freeze_remaining = 0;
      if (shows_gauge && hud != nullptr) hud->HideGauge(kFreezeGauge);
    }
    if (freeze_duration > 0) HudNotices::ability_charge_fill.Invoke(freeze_remaining / freeze_duration);
  }
  if (GameManagerView* gm = GameManagerView::Current()) gm->enemy_update_flag = false;
  // Numbers leave the list as they fade out; the next one then takes the same index.
  for (std::size_t i = 0; i < damage_numbers.size();) {
    const Ref<DamageNumber> number = damage_numbers[i];
    if (!number) {
      damage_numbers.erase(damage_numbers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    number->UpdatePosition(dt);
    if (i < damage_numbers.size() && damage_numbers[i] == number) ++i;
  }
  if (f.variant_b) {
    if (f.arrows != nullptr) f.arrows->UpdateMarkers();
    UpdateParts(dt);
  }
}

}  // namespace game
