#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scratch.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::PhysicsSystem;
using physics_detail::ShapeGeometry;
using physics_detail::ToBt;

namespace {
bool ControllerFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A move's result and the hit's receivers, kept for their storage.
struct MoveBuffers {
  physics_detail::SweepMoveResult result;
  std::vector<Ref<Behaviour>> receivers;
};
}  // namespace

ENGINE_COMPONENT(CharacterController);

void CharacterController::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}
void CharacterController::set_height(float h) {
  height_ = h;
  ShapeChanged();
}
void CharacterController::set_center(Vector3 c) {
  center_ = c;
  ShapeChanged();
}

bool CharacterController::Describe(std::vector<ShapeGeometry>& out) const {
  if (!(radius_ > 0) || !(height_ > 0) || !std::isfinite(radius_) || !std::isfinite(height_) || !ControllerFinite(center_))
    return false;
  ShapeGeometry s;
  s.type = ShapeGeometry::Capsule;
  s.center = ToBt(center_);
  s.radius = radius_;
  s.height = height_;
  s.axis = 1;
  out.push_back(s);
  return true;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!ControllerFinite(motion)) {
    Debug::Log("CharacterController.Move: NaN or infinite motion ignored on '" + name() + "'");
    return CollisionFlags::None;
  }
  if (!is_active_and_enabled()) {
    Debug::LogWarning("CharacterController.Move called on inactive controller '" + name() + "'");
    return CollisionFlags::None;
  }
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.Sync();
  Transform* t = transform().get();
  const Vector3 scale = t->lossy_scale();
  const float side = std::max(std::fabs(scale.x), std::fabs(scale.z));
  physics_detail::SweepMoveInput in;
  const Vector3 offset = t->rotation() * Vector3{center_.x * scale.x, center_.y * scale.y, center_.z * scale.z};
  const Vector3 start = t->position();
  in.center = ToBt(start + offset);
  in.motion = ToBt(motion);
  in.radius = radius_ * side;
  in.height = height_ * std::fabs(scale.y);
  in.skin = skin_width_;
  in.step_offset = step_offset_;
  in.slope_limit_deg = slope_limit_;
  in.filter.mask = static_cast<int>(sys.world.MatrixRow(game_object()->layer()));
  in.filter.hit_triggers = false;
  in.filter.ignore_collider = static_cast<Collider*>(this);
  if (!(in.radius > 0) || !(in.height > 0) || !ControllerFinite(start)) {
    Debug::Log("CharacterController.Move: the controller on '" + name() + "' has a zero, negative or NaN size or position");
    return CollisionFlags::None;
  }
  // A controller hit's handler may move a controller in turn: each move in progress has its own.
  static detail::Scratch<MoveBuffers> scratch;
  const detail::Scratch<MoveBuffers>::Lease mine(scratch);
  physics_detail::SweepMoveResult& res = mine->result;
  physics_detail::SweepMove(sys.world, in, res);
  const Vector3 end = FromBt(res.center) - offset;
  t->set_position(end);
  sys.ControllerMoved(this);
  flags_ = static_cast<CollisionFlags>(res.flags);
  grounded_ = res.grounded;
  const float dt = Time::delta_time();
  velocity_ = dt > 0 ? (end - start) / dt : Vector3::zero();

  if (!res.hits.empty()) {
    const Vector3 dir = motion.normalized();
    const float len = motion.magnitude();
    std::vector<Ref<Behaviour>>& receivers = mine->receivers;
    receivers.clear();
    for (Component* c : detail::ComponentsOf(*game_object_ptr())) {
      auto* b = detail::ComponentAs<Behaviour>(c);
      if (b && !detail::MatchComponent<Collider>(b) && !detail::MatchComponent<Rigidbody>(b)) receivers.push_back(Ref<Behaviour>(b));
    }
    for (const physics_detail::RawHit& h : res.hits) {
      ControllerColliderHit hit;
      hit.collider = sys.RefOf(h.part);
      hit.game_object = hit.collider ? hit.collider->game_object() : Ref<GameObject>{};
      hit.point = FromBt(h.point);
      hit.normal = FromBt(h.normal);
      hit.move_direction = dir;
      hit.move_length = len;
      for (const Ref<Behaviour>& r : receivers) {
        if (Behaviour* b = r.get()) detail::Deliver("OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
      }
    }
  }
  return flags_;
}

const FieldTable<CharacterController> CharacterController::fields{Collider::fields,
                                                                  {{"radius", &CharacterController::radius_},
                                                                   {"height", &CharacterController::height_},
                                                                   {"center", &CharacterController::center_},
                                                                   {"step_offset", &CharacterController::step_offset_},
                                                                   {"slope_limit", &CharacterController::slope_limit_},
                                                                   {"skin_width", &CharacterController::skin_width_}}};

}  // namespace engine
