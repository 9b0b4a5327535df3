// The player's movement: each frame's displacement for the character controller. The scripted
// modes (curve path, arc, grapple, launch) replace free movement while they run; free movement
// walks, sprints, jumps with a grounded grace time, falls, dashes, slams, takes pushes and velocity
// overrides; then the level mover, the pull, the zones, the distance score and forced moves change
// the displacement before the controller moves the body. The lifts run in every gameplay frame.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/arena/game_manager.h"
#include "src/arena/lift.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/ui_tween_player.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/player/player_options.h"
#include "src/scene/player_input_state.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

engine::Vector3 Horizontal(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The index is checked at both ends before the entry is read, so a missing list or an unset
// selection simply counts as no charges.
bool SkillCharges() {
  const auto& list = GameState::run_modifier_list;
  const int i = GameState::current_skill_entry;
  return list && i >= 0 && static_cast<size_t>(i) < list->entries.size() && list->entries[static_cast<size_t>(i)].charges > 0;
}

}  // namespace

bool PlayerController::JumpPressed() const { return input && input->accept_pressed; }

// Clears the press in the shared input state, so that a later step of the same frame does not act
// on it again. JumpPressed itself leaves the press in place.
void PlayerController::ConsumeJump() {
  if (input) input->accept_pressed = false;
}

// ---- The frame's steps ----

void PlayerController::FallingConditionAndGravity() {
  // Fact 22: falling.
  RunModifiers::PushCondition(22, !grounded && velocity_y < 0.0f ? 1.0f : 0.0f, 0, 0.0f, 0);
  // These values start afresh each frame because later steps change them in place: a lift, a push
  // or a slam replaces vertical_acceleration, and sprinting multiplies distance_speed. Without the
  // reset the sprint factor would compound from frame to frame.
  motion_.gravity = RunModifiers::GetModifiedStat(-29.4f, kModGravity, true);
  motion_.vertical_acceleration = motion_.gravity;
  motion_.distance_speed = GameState::player_tuning_factor;
}

// Each step sets movement_mode back to 0 when its move is over, and an unknown mode is dropped to
// 0 as well, so the player cannot get stuck in one.
void PlayerController::ScriptedMovement() {
  switch (movement_mode) {
    case 1: CurveStep(); break;
    case 2: ArcStep(); break;
    case 3: GrappleStep(); break;
    case 4: LaunchStep(); break;
    default: movement_mode = 0; break;
  }
}

// The curve's clock runs at half speed, so a curve_time_end of 2 lasts four seconds. The path has
// three straight legs through four points: eased out on the first, even on the second, eased in on
// the last. Leaving it zeroes velocity_y, so the fall starts from rest.
void PlayerController::CurveStep() {
  curve_time += 0.5f * engine::Time::delta_time();
  if (curve_time > curve_time_end || JumpPressed()) {
    movement_mode = 0;
    velocity_y = 0.0f;
    if (SoundPlayer* sounds = GameState::sound_player.get()) {
      sounds->StopSound(std::string(player_content::kCurveEndSound));
      sounds->PlaySound(std::string(player_content::kCurveEndSound), 1, 1.0f);
    }
    return;
  }
  if (!body) return;
  const float t = curve_time;
  const auto& p = curve_points;
  engine::Vector3 position;
  if (t <= curve_split_1) {
    const float u = GameUtils::EaseOutQuad(GameUtils::InverseLerp(t, 0.0f, curve_split_1));
    position = engine::Vector3::Lerp(p[0], p[1], u);
  } else if (t <= curve_split_2) {
    position = engine::Vector3::Lerp(p[1], p[2], GameUtils::InverseLerp(t, curve_split_1, curve_split_2));
  } else {
    const float u = GameUtils::EaseInCubic(GameUtils::InverseLerp(t, curve_split_2, curve_time_end));
    position = engine::Vector3::Lerp(p[2], p[3], u);
  }
  body->set_position(position);
}

// The end is tested before the time advances, so the arc finishes on the frame after arc_t has
// passed 1.
void PlayerController::ArcStep() {
  if (arc_t > 1.0f) {
    movement_mode = 0;
    return;
  }
  arc_t += engine::Time::delta_time() * arc_rate;
  if (!body) return;
  const float t = arc_t;
  // q1 and q2 slide along the arc's two legs, and the body sits between them, which bends the path
  // towards the middle point. The outer blend moves from the ease-out version at the start to the
  // ease-in version at the end.
  const engine::Vector3 q1 = engine::Vector3::Lerp(arc_points[0], arc_points[1], t);
  const engine::Vector3 q2 = engine::Vector3::Lerp(arc_points[1], arc_points[2], t);
  body->set_position(engine::Vector3::Lerp(engine::Vector3::Lerp(q1, q2, GameUtils::EaseOutQuad(t)),
                                           engine::Vector3::Lerp(q1, q2, GameUtils::EaseInQuad(t)), t));
}

void PlayerController::LaunchStep() {
  if (!body) return;
  const engine::Vector3 step = launch_direction * (engine::Time::delta_time() * launch_speed);
  launch_dot = engine::Vector3::Dot((launch_target - body->position()) + step, launch_direction);
  // Both end conditions are settled before the move, so the frame that ends the launch does not
  // shift the body. Without a launch_stopper the hook is not asked.
  const bool stopped = launch_stopper && frame::Ask(hooks.launch_stopper_flag, false, *launch_stopper);
  if (launch_dot <= 0.0f || stopped) {
    movement_mode = 0;
    return;
  }
  if (controller) controller->Move(step);
  else body->set_position(body->position() + step);
}

void PlayerController::GrappleStep() {
  if (!body) return;
  const float dt = engine::Time::delta_time();
  const engine::Vector3 p = body->position();
  if (!grapple_attached) {
    // The throw takes 0.4 seconds. Capping the timer at exactly that value brings the hook to the
    // grapple point and no further, and lets the test below succeed.
    grapple_throw_t = std::fmin(0.4f, grapple_throw_t + dt);
    if (grapple_hook) grapple_hook->set_position(engine::Vector3::Lerp(p, grapple_point, grapple_throw_t / 0.4f));
    if (engine::LineRenderer* line = grapple_line.get()) {
      if (line->position_count() < 2) line->set_position_count(2);
      line->SetPosition(0, p);
      line->SetPosition(1, grapple_point);
    }
    if (grapple_throw_t >= 0.4f) {
      grapple_attached = true;
      // EndGrapple pops this effect with the same 20.0, so the two values have to change together.
      PushCameraEffect(20.0f, engine::Vector3::zero(), 0.0f, true);
      if (grapple_particles) grapple_particles->Play();
    } else {
      // The player keeps the vertical speed it threw with, without gravity.
      const engine::Vector3 fall{0.0f, dt * grapple_throw_fall, 0.0f};
      if (controller) controller->Move(fall);
      else body->set_position(p + fall);
    }
    return;
  }
  // The pull gathers speed as this timer climbs to 1 and then holds grapple_speed. MoveTowards
  // keeps a long frame from overshooting the point.
  grapple_pull_t = std::fmin(1.0f, grapple_pull_t + dt);
  const engine::Vector3 d = grapple_point - p;
  // A jump leaves the grapple without being consumed, so it can also jump next frame.
  if (engine::Vector3::Dot(grapple_direction, d) <= 0.0f || JumpPressed()) {
    EndGrapple();
    return;
  }
  body->set_position(
      engine::Vector3::MoveTowards(p, grapple_point, GameUtils::EaseInQuad(grapple_pull_t) * grapple_speed * dt));
}

// Undoes what the throw and the attachment switched on. Any new way out of an attached grapple has
// to come through here, or the camera effect, the line and the hook would stay.
void PlayerController::EndGrapple() {
  movement_mode = 0;
  PopCameraEffect(20.0f, engine::Vector3::zero(), 1.25f);
  if (grapple_particles) grapple_particles->Stop();
  if (engine::LineRenderer* line = grapple_line.get()) line->set_enabled(false);
  if (grapple_hook) grapple_hook->game_object()->SetActive(false);
}

void PlayerController::FreeMovementInput() {
  // Without a camera the body gives the directions, and without either the world axes do. Forward
  // is normalized after flattening, so looking up or down does not slow the walk.
  const engine::Transform* view = camera_transform ? camera_transform.get() : body.get();
  const engine::Vector3 forward = view != nullptr ? Horizontal(view->forward()).normalized() : engine::Vector3::forward();
  const engine::Vector3 right = view != nullptr ? Horizontal(view->right()) : engine::Vector3::right();
  engine::Vector3 m{0, 0, 0};
  // Locked controls stop horizontal motion at once instead of letting drag wear it off. The early
  // return also skips the ground check, the jump and the lift ride below.
  if (controls_locked || movement_locked) {
    move_state = 0;
    sprint_held = false;
    horizontal_velocity = {0, 0};
    StopAbilityEffect(true);
    motion_.move = {0, 0};
    return;
  }
  const engine::Vector2 move = input && !movement_locked ? input->move : engine::Vector2{0, 0};
  move_state = move.x != 0.0f || move.y != 0.0f ? 1 : 0;
  const bool gamepad = IsGamepad();
  // A gamepad keeps the stick's strength, so a half push walks slower. Keys count only by sign and
  // are normalized further down, otherwise a diagonal would be about 1.41 times as fast.
  if (gamepad) {
    m = forward * move.y + right * move.x;
  } else {
    if (move.y > 0.0f) m = m + forward;
    if (move.y < 0.0f) m = m - forward;
    if (move.x > 0.0f) m = m + right;
    if (move.x < 0.0f) m = m - right;
  }
  if (controller && controller->is_grounded()) {
    // The fall speed restarts from zero on each grounded frame. DashPushAndVelocity then adds a
    // single frame of gravity, so speed does not build up while standing and burst out at a ledge.
    velocity_y = 0.0f;
    // This reads grounded as the last frame left it, so it has to come before the flag is set
    // below. The run_time check keeps the drop at the start of the run silent.
    if (!grounded && run_time > 0.1) {
      frame::PlaySound(player_content::kLandSound, 1, 1.0f);
      // The camera's animator raises the landing's scene event (the impact bob plays on it).
      if (camera_transform) {
        if (engine::Ref<engine::Animator> a = camera_transform->game_object()->GetComponent<engine::Animator>()) {
          a->SetTrigger(player_content::kLandTrigger);
        }
      }
    }
    grounded = true;
    last_grounded_time = motion_.time;
    if (frame::ModifierActive(kModDoubleJump)) extra_jump = true;
    if (slam_active) SlamLanding();
  }
  // Walking off a ledge still counts as grounded for a moment.
  if (!(controller && controller->is_grounded()) && motion_.time - last_grounded_time > 0.4f) grounded = false;
  // The grace time counts as grounded, so a late jump off a ledge leaves the extra jump unspent. A
  // speed of 12 against the unmodified gravity of -29.4 rises about 2.4 units.
  if (!in_slow_zone && (grounded || extra_jump) && JumpPressed()) {
    velocity_y = 12.0f;
    ConsumeJump();
    if (grounded) grounded = false;
    else extra_jump = false;
    frame::PlaySound(player_content::kLandSound, 0, 1.0f);
    if (GameHud* h = hud.get(); h != nullptr && h->crosshairAnimator) h->crosshairAnimator->StartLayerC();
  }
  for (const engine::Ref<Lift>& ref : lifts) {
    Lift* lift = ref.get();
    // The speed test leaves a jump made just above alone, since that has already set velocity_y to
    // 12.
    if (lift == nullptr || lift->stopped || !lift->player_riding || !(velocity_y < 12.0f)) continue;
    // This matches the speed Lifts gives the platform, read from the same progress value before
    // Lifts advances it. With the vertical acceleration at zero, rider and platform rise by the
    // same amount; changing one formula alone would pull them apart.
    velocity_y = (lift->going_up ? 6.0f : -6.0f) * GameUtils::EaseInQuad(lift->progress);
    // A press is still here only if the jump above was refused, in a slow zone or in the air
    // without an extra jump. Going up, the lift's 6 is added to the usual 12.
    if (JumpPressed()) {
      velocity_y = lift->going_up ? 18.0f : 12.0f;
      ConsumeJump();
    }
    motion_.vertical_acceleration = 0.0f;  // no gravity while riding
  }
  if (!gamepad) m = m.normalized();
  const float bonus = GetStatItem37();
  // k is an acceleration, not a speed. A bonus of 0.2 and a penalty of 0.5 give 0.7 and so 70, or
  // 122.5 in variant B. The floor of 0.1 keeps heavy penalties from stopping or reversing the
  // player.
  const float k = std::fmax(0.1f, bonus + 1.0f - speed_penalty) * (GameState::IsVariantB() ? 175.0f : 100.0f);
  m = m * (k * move_speed_factor);
  if (m.sqr_magnitude() > 0.0f) {
    has_moved = true;
    if (GameHud* h = hud.get(); h != nullptr && h->crosshairAnimator) h->crosshairAnimator->StartLayerA();
  }
  if (!GameState::IsVariantB()) {
    const bool toggle = PlayerOptions::ToggleSprint();
    if (input && input->sprint_held) {
      if (!toggle) {
        if (move_state == 1) {
          move_state = 2;
          // The bonus is already part of k and counts again here: at 0.2, holding sprint
          // multiplies m by 2.4.
          m = m * (2.0f * bonus + 2.0f);
          motion_.distance_speed *= 2.5f;
        }
      } else if (!sprint_held) {
        // The toggle flips only on the frame the press begins, because sprint_held still has the
        // last frame's value here. Setting sprint_held earlier would break this.
        sprint_toggle = !sprint_toggle;
      }
      sprint_held = true;
    } else {
      sprint_held = false;
    }
    if (toggle && sprint_toggle && move_state == 1) {
      move_state = 2;
      m = m * 2.0f;
      motion_.distance_speed *= 2.5f;
    }
  } else {
    sprint_held = false;
  }
  // The second component holds the world's z, here as in horizontal_velocity and
  // motion_.acceleration.
  motion_.move = {m.x, m.z};
}

// Turns the wanted move into this frame's displacement. The sources replace one another in order,
// so a push beats a dash, and a dash beats the ability and the input. A slam and then a velocity
// override have the last word on the velocity.
void PlayerController::DashPushAndVelocity() {
  const float dt = engine::Time::delta_time();
  const engine::Transform* view = camera_transform ? camera_transform.get() : body.get();
  const engine::Vector3 forward = view != nullptr ? Horizontal(view->forward()).normalized() : engine::Vector3::forward();
  engine::Vector3 m{motion_.move.x, 0.0f, motion_.move.y};
  if (ability_active) m = forward * (ability_dash_speed * 100.0f);
  const bool skill = input && input->skill_pressed;
  if (frame::Stat(0.0f, kModDashSkill) > 0.0f) {
    if (dash_timer <= 0.0f && SkillCharges() && skill && !in_slow_zone) StartDash();
    if (dash_timer > 0.0f) {
      // A dash follows the held direction and falls back to the view when there is none.
      const engine::Vector3 direction = m.sqr_magnitude() > 0.0f ? m.normalized() : forward;
      m = direction * (dash_speed * 100.0f);
      if (dash_trail_timer > 0.0f && dash_trail_on && body) {
        const engine::Vector3 p = body->position();
        // The squared distance puts trail points more than 2 units apart, however short the frames
        // are.
        if ((p - trail_last_point).sqr_magnitude() > 4.0f) {
          trail_points.push_back(p);
          trail_last_point = p;
        }
        if (trail_follower) trail_follower->set_position(p - engine::Vector3::up() * 1.75f);
      }
    }
  }
  if (push_timer > 0.0f) {
    // The push acts as an acceleration, and its y takes the place of gravity. In variant B gravity
    // stays unless the push goes upwards.
    m = {push_velocity.x, 0.0f, push_velocity.z};
    if (!GameState::IsVariantB() || push_velocity.y > 0.0f) motion_.vertical_acceleration = push_velocity.y;
    push_timer -= dt;
  }
  // With lowered drag and nothing driving the player, the body glides: 15 * 0.1 brakes at 1.5
  // times the speed per second instead of 15 times.
  if (move_drag < 1.0f && m.sqr_magnitude() == 0.0f) move_drag = 0.1f;
  engine::Vector2& v = horizontal_velocity;
  // Drag grows with speed, so the speed settles where both balance. An m of 100 at a move_drag of
  // 1 ends near 6.7 units per second.
  motion_.acceleration = {m.x - 15.0f * move_drag * v.x, m.z - 15.0f * move_drag * v.y};
  v.x += motion_.acceleration.x * dt;
  v.y += motion_.acceleration.y * dt;
  if (frame::ModifierActive(kModGroundSlamSkill) && body) {
    engine::RaycastHit hit;
    // A slam needs ground found within 200 units but more than 3.2 below, besides a charge, the
    // press and being in the air, so it cannot start from a low hop.
    if (engine::Physics::SphereCast(body->position(), 0.5f, engine::Vector3::down(), hit, 200.0f,
                                    EnemyManager::ground_mask()) &&
        hit.distance > 3.2f && SkillCharges() && skill && !grounded)
      StartGroundSlam();
  }
  // A slam drops straight down: sideways speed is cleared every frame, and the fixed acceleration
  // replaces whatever a push, a lift or gravity set before.
  if (slam_active) {
    v = {0, 0};
    motion_.acceleration = {0, 0};
    motion_.vertical_acceleration = -490.0f;
  }
  velocity_y += motion_.vertical_acceleration * dt;
  // The override is used once and comes after the accelerations are added, so neither drag nor
  // gravity has altered the requested velocity. Only the half term below still adds to it.
  if (velocity_override_pending) {
    v = {velocity_override.x, velocity_override.z};
    velocity_y = velocity_override.y;
    velocity_override_pending = false;
  }
  // The velocity already includes this frame's acceleration. From rest at -29.4 with dt = 0.02, it
  // is -0.588 and the displacement is -0.00588 - 0.01176 = -0.01764.
  const float half = 0.5f * dt * dt;
  motion_.displacement = {motion_.acceleration.x * half + v.x * dt, motion_.vertical_acceleration * half + velocity_y * dt,
                          motion_.acceleration.y * half + v.y * dt};
}

void PlayerController::SlamLanding() {
  // The slam's state is cleared before the body check, so it ends even when there is no body to
  // deal damage from. god_flag gives way to a timer of 1.5.
  slam_active = false;
  god_flag = false;
  god_timer = 1.5f;
  if (!body) return;
  const float radius = frame::Stat(slam_radius, kModSlamRadius);
  const engine::Vector3 p = body->position();
  engine::RaycastHit hit;
  const engine::Vector3 normal =
      engine::Physics::Raycast(p, engine::Vector3::down(), hit, 5.0f, EnemyManager::level_mask()) ? hit.normal
                                                                                                 : engine::Vector3::zero();
  AreaDamage::DamageInSphere(p, radius, {}, slam_damage, true, false, false, nullptr, 0.0f, false, true, 7,
                             engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  if (engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(std::string(player_content::kSlamEffect), p))
    effect->transform()->set_up(normal);
  frame::PlaySound(player_content::kSlamSound, 0, 1.0f);
  PlayAbilityItemEffects();
}

void PlayerController::LevelMover() {
  if (!on_mover || !body) return;
  GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr || !manager->mover) return;
  engine::Transform& mover = *manager->mover;
  const float dt = engine::Time::delta_time();
  const float speed = GameState::player_tuning_value;
  const int mode = static_cast<int>(manager->mode);
  if (mode == 3 || mode == 6 || mode == 5) {
    // A lead_distance of 0 means the default of 50. Once the player is further ahead than that and
    // outruns the mover, the mover takes over the player's own step, so the gap stops growing.
    const float lead = manager->lead_distance == 0 ? 50.0f : static_cast<float>(manager->lead_distance);
    engine::Vector3 step;
    if (body->position().z - mover.position().z > lead && motion_.displacement.z > dt * speed) {
      step = engine::Vector3::forward() * motion_.displacement.z;
    } else {
      step = engine::Vector3::forward() * (dt * speed * (mode == 5 ? 0.6f : 1.0f));
    }
    mover_step = step;
    mover.set_position(mover.position() + step);
  }
  if (!mover_carry_off) {
    const engine::Vector3 b = body->position();
    const engine::Vector3 c = mover.position();
    // Within the mover's width and behind its front edge, the player advances at least as far as
    // dt * speed. This has to follow the displacement's calculation and precede MoveBody.
    if (std::fabs(b.x - c.x) <= mover_size.x * 0.5f && b.z < c.z + mover_size.z * 0.5f)
      motion_.displacement.z = std::fmax(motion_.displacement.z, dt * speed);
  }
}

void PlayerController::MoverCorrection() {
  if (!on_mover || mover_carry_off || !body) return;
  GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr || !manager->mover) return;
  const engine::Transform& mover = *manager->mover;
  const engine::Vector3 b = body->position();
  // The player is kept ahead of a line one sixth of the mover's length in front of its centre.
  // With a length of 12 and the centre at z = 100, falling below 102.1 puts the body 3 units ahead
  // of the centre, with its height kept before that offset.
  if (b.z - (mover_size.z / 6.0f + mover.position().z) < 0.1f)
    body->set_position(engine::Vector3{b.x, b.y, mover.position().z} + mover.forward() * 3.0f);
}

void PlayerController::PullTarget() {
  if (!pull_target || !body) return;
  // Every end of the pull hands control back and resets the timer for the next one. Clearing
  // pull_target matters too, since SetAnchorOnce refuses a new anchor while one is set.
  auto end_pull = [this]() {
    pull_target = {};
    controls_locked = false;
    cinematic = false;
    pull_elapsed = 0.0f;
  };
  if (pull_duration > pull_elapsed) {
    pull_elapsed += engine::Time::delta_time();
  } else {
    end_pull();
    return;
  }
  const engine::Vector3 d = pull_target->position() - body->position();
  if (d.sqr_magnitude() >= 1.0f) SetVelocity(d.normalized() * pull_speed);
  else end_pull();
}

void PlayerController::DistanceScore() {
  if (!distance_mode || !body) return;
  const float dt = engine::Time::delta_time();
  const float s = motion_.distance_speed;
  const float w = GameState::shared_scale;
  const float dz = motion_.displacement.z;
  GameManager* manager = GameState::game_manager.get();
  engine::Transform* follower = manager != nullptr ? manager->follower.get() : nullptr;
  auto move_follower = [follower, dz]() {
    if (follower != nullptr) follower->set_position(follower->position() + engine::Vector3{0.0f, 0.0f, dz});
  };
  // With the scale above zero, the score rises even without progress. At a scale of 1, standing
  // still earns 0.3 per second, and moving back faster than 0.1 units per second earns 0.05.
  if (w > 0.0f && dz < 0.01f * dt) {
    distance_score += (dz < -0.1f * dt ? 0.05f : 0.3f) * dt * w;
    move_follower();
  } else if (w > 0.0f) {
    distance_score += (dz + dt * w) * s;
    // Going forward, the follower moves along only until it reaches follower_limit.
    if (follower != nullptr && follower_limit.z > follower->position().z) move_follower();
  } else {
    distance_score += dz * s;
  }
  const EnemyManager* enemies = GameState::enemy_manager.get();
  if (enemies == nullptr || !enemies->paused) {
    const int mode = manager != nullptr ? static_cast<int>(manager->mode) : 0;
    // The furthest point never moves back, and it stands still while the enemy manager is paused.
    furthest_z = std::fmax(furthest_z, body->position().z - (mode == 3 || mode == 6 ? 200.0f : 0.0f));
  }
}

void PlayerController::ForcedMove() {
  if (!forced_move_active || !body) return;
  move_state = 1;
  forced_move_t += engine::Time::delta_time() * forced_move_rate;
  if (forced_move_t >= 1.0f) {
    forced_move_active = false;
    return;
  }
  // The step is measured from where the body is now to where the path wants it, so a frame cut
  // short by a collision is made up in the next. It replaces the free movement's displacement
  // altogether.
  motion_.displacement =
      engine::Vector3::Lerp(forced_move_start, forced_move_target, engine::Mathf::Clamp01(forced_move_t)) - body->position();
}

// Sums how far the tracked objects moved sideways since the last call; height is left out.
// tracked_positions runs parallel to tracked_objects by index, so code that reorders one has to
// reorder the other.
engine::Vector3 PlayerController::TrackedCarry() {
  engine::Vector3 carry{0, 0, 0};
  tracked_positions.resize(tracked_objects.size());
  for (std::size_t i = 0; i < tracked_objects.size(); ++i) {
    const auto* t = dynamic_cast<const engine::Transform*>(tracked_objects[i].get());
    if (t == nullptr) continue;
    const engine::Vector3 now = t->position();
    // An object tracked twice (two ride zones of one ride) carries once.
    const bool first = std::find(tracked_objects.begin(), tracked_objects.begin() + static_cast<std::ptrdiff_t>(i),
                                 tracked_objects[i]) == tracked_objects.begin() + static_cast<std::ptrdiff_t>(i);
    if (first) carry += engine::Vector3{now.x - tracked_positions[i].x, 0, now.z - tracked_positions[i].z};
    // Repeated entries are refreshed as well, so a duplicate does not deliver an old, larger step
    // once it becomes the first of its kind.
    tracked_positions[i] = now;
  }
  return carry;
}

void PlayerController::MoveBody() {
  if (!body) return;
  if (swap_pending) {
    // A position swap with the marker: no controller move this frame.
    if (controller) controller->set_enabled(false);
    if (swap_target) {
      const engine::Vector3 old = body->position();
      body->set_position(swap_target->position());
      swap_target->set_position(old);
    }
    if (controller) controller->set_enabled(true);
    // The request is cleared even without a swap_target, otherwise the body would skip its move in
    // every later frame.
    swap_pending = false;
    return;
  }
  if (controller) controller->Move(motion_.displacement);
  else body->set_position(body->position() + motion_.displacement);
}

void PlayerController::Lifts() {
  const float dt = engine::Time::delta_time();
  const float ay = motion_.vertical_acceleration;
  for (const engine::Ref<Lift>& ref : lifts) {
    Lift* lift = ref.get();
    if (lift == nullptr) continue;
    // The wait only counts down. stopped stays true afterwards, so this loop does not set the lift
    // going again by itself.
    if (lift->wait_timer > 0.0f) {
      lift->wait_timer = std::fmax(0.0f, lift->wait_timer - dt);
      continue;
    }
    if (lift->stopped) continue;
    // The easing is read before progress advances, so that it equals the value FreeMovementInput
    // used for the rider earlier in the frame.
    const float e = GameUtils::EaseInQuad(lift->progress);
    lift->progress = std::fmin(1.0f, lift->progress + dt);
    engine::Transform& t = *lift->transform();
    const float h = t.position().y;
    const float rise = ((lift->going_up ? 6.0f : -6.0f) * e + ay * dt) * dt + ay * dt * dt * 0.5f;
    t.set_position(t.position() + engine::Vector3{0.0f, rise, 0.0f});
    // h is the height before this frame's step, so the lift turns on the frame after it has
    // reached the top. On the way down it stops up to 0.25 early.
    if ((lift->going_up && h >= lift->stop_height) || (!lift->going_up && h < lift->stop_height + 0.25f)) {
      lift->going_up = !lift->going_up;
      if (lift->collider) lift->collider->set_enabled(true);
      if (lift->flag_a != 0) lift->flag_b = 0;
      // Without this the rider would keep the lift's speed after it has stopped.
      if (lift->player_riding) velocity_y = 0.0f;
      lift->stopped = true;
      lift->progress = 0.0f;
      lift->wait_timer = 3.0f;
    }
  }
}

}  // namespace game
