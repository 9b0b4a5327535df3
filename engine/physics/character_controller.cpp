#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>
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
  // Sized at once for the most colliders a move meets (a controller in a crowd), as the results are.
  MoveBuffers() {
    found.reserve(64);
    inside_at_start.reserve(64);
    known.hits.reserve(64);
    receivers.reserve(16);
  }
  physics_detail::SweepMoveResult result;
  physics_detail::SweepMoveResult slide;  // the rest of a move stopped at a surface its sweep missed
  std::vector<physics_detail::RawHit> found;
  std::vector<std::pair<const physics_detail::Part*, float>> inside_at_start;  // and how deep
  physics_detail::KnownContacts known;  // the guard's last test, before its own box contacts
  std::vector<Ref<Behaviour>> receivers;
};

// A guarded box's own contact with the capsule (its axis from a to b, radius r): Bullet's normal and
// depth for a box many times longer than the capsule may point either way. Normal from the box to
// the capsule; the depth is negative where the two are apart.
bool BoxContact(const physics_detail::RawHit& h, const btVector3& a, const btVector3& b, float r, physics_detail::RawHit& out) {
  const btCollisionShape* shape = h.proxy->shape.get();
  btTransform pose = h.proxy->object->getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int child = static_cast<int>(h.part - h.proxy->parts.data());
    if (child < 0 || child >= compound->getNumChildShapes()) return false;
    pose = pose * compound->getChildTransform(child);
    shape = compound->getChildShape(child);
  }
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btTransform to_box = pose.inverse();
  const btVector3 la = to_box * a, lb = to_box * b;
  auto clamp = [&](const btVector3& p) {
    return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                     std::clamp(p.z(), -half.z(), half.z()));
  };
  // The distance from the box along the axis is convex: its least by a ternary search.
  auto gap = [&](float t) { const btVector3 p = la.lerp(lb, t); return (p - clamp(p)).length2(); };
  float lo = 0, hi = 1;
  for (int k = 0; k < 24; ++k) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (gap(m1) <= gap(m2)) hi = m2;
    else lo = m1;
  }
  const btVector3 p = la.lerp(lb, (lo + hi) * 0.5f);
  const btVector3 q = clamp(p);
  btVector3 n;
  float depth;
  const float d = (p - q).length();
  if (d > 1e-6f) {
    n = (p - q) / d;
    depth = r - d;
  } else {
    // The axis inside the box: out through the nearest face.
    int axis = 0;
    float least = half.x() - std::fabs(p.x());
    for (int i = 1; i < 3; ++i)
      if (half[i] - std::fabs(p[i]) < least) least = half[axis = i] - std::fabs(p[i]);
    n = btVector3(0, 0, 0);
    n[axis] = p[axis] < 0 ? -1.0f : 1.0f;
    depth = r + least;
  }
  out = h;
  out.normal = pose.getBasis() * n;
  out.distance = depth;
  out.point = pose * q;
  return true;
}

// Bullet's sweep now and then misses a surface that the capsule moves into (a box as long as a
// corridor, met at a sprint), and the move ends with the capsule deep in it; the next move's push-out
// may then take it out on the far side, as the contact's normal of such a box may point either way.
// So a move is checked against the colliders that stay where code puts them, static and kinematic
// (walls, and the doors, platforms and moving walls that code moves): it may not leave the capsule
// deeper in one than it started, nor carry the capsule's centre through one. A move that does is
// stopped where it met that collider, on the side it came from, and what is left of it slides along
// the collider's surface, up to three surfaces as the sweep itself.
class MoveGuard {
 public:
  MoveGuard(const physics_detail::World& world, const physics_detail::SweepMoveInput& in, MoveBuffers& buffers)
      : world_(world), in_(in), b_(buffers), skin_(std::clamp(std::isfinite(in.skin) ? in.skin : 0.0f, 0.0f, in.radius)),
        capsule_(in.radius + skin_, std::max(0.0f, in.height - 2 * in.radius)), ball_(in.radius + skin_) {
    shape_ = in.height > 2 * in.radius + 1e-5f ? static_cast<btConvexShape*>(&capsule_) : &ball_;
    b_.known.valid = false;
    b_.known.shape = shape_;
  }

  // Takes the capsule out of the guarded boxes it overlaps by no more than its skin, along their own
  // normals, to the gap the sweep keeps: a sweep that starts inside a box as long as a corridor gets
  // contacts from Bullet that hold the capsule where it is or let it through.
  void Clear(btVector3& center) {
    for (int k = 0; k < 2; ++k) {
      Overlaps(center);
      const physics_detail::RawHit* deepest = nullptr;
      for (const physics_detail::RawHit& h : b_.found)
        if (IsGuarded(h) && h.distance > 0 && h.distance <= skin_ + kTouch && (!deepest || h.distance > deepest->distance))
          deepest = &h;
      if (!deepest) return;
      center += deepest->normal * (deepest->distance + kClearance);
    }
  }

  // Stops and slides the move in res when it broke the rule above; res keeps its lists' storage.
  void Check(physics_detail::SweepMoveResult& res) {
    btVector3 from = in_.center;
    b_.inside_at_start.clear();
    if (!Crosses(from, res.center, kMissed, nullptr)) return;
    Remember(from);
    for (int iter = 0; iter < 3; ++iter) {
      physics_detail::RawHit wall;
      if (!Crosses(from, res.center, kMissed, &wall)) return;
      // The last point of the way that crosses nothing.
      const btVector3 way = res.center - from;
      float lo = 0, hi = 1;
      for (int k = 0; k < kHalvings; ++k) {
        const float mid = (lo + hi) * 0.5f;
        physics_detail::RawHit h;
        if (Crosses(from, from + way * mid, kTouch, &h)) {
          hi = mid;
          wall = h;
        } else {
          lo = mid;
        }
      }
      btVector3 stop = from + way * lo;
      // A surface met on the way faces where the capsule came from, whatever the contact says.
      if (wall.normal.dot(way) > 0) wall.normal = -wall.normal;
      // Off the surface by as deep as it held the capsule, so that the rest's sweep starts clear of it.
      const btVector3 off = stop + wall.normal * (std::max(0.0f, wall.distance) + kClearance);
      if (!Crosses(stop, off, kTouch, nullptr)) stop = off;
      const bool walkable = wall.normal.y() > std::cos(SlopeLimitDeg() * SIMD_PI / 180.0f);
      wall.distance = in_.motion.length();  // carried to the public record as the move length
      res.hits.push_back(wall);
      res.flags |= FlagAt(stop, wall.point);
      res.grounded = res.grounded || walkable;
      res.center = stop;
      // What is left of the move, less its part into the surface (and on walkable ground its fall).
      btVector3 rest = way * (1 - lo);
      const float into = rest.dot(wall.normal);
      if (into < 0) rest -= wall.normal * into;
      if (walkable && rest.y() < 0) rest.setY(0);
      if (rest.length2() < 1e-10f) return;
      physics_detail::SweepMoveInput slide_in = in_;
      slide_in.center = stop;
      slide_in.motion = rest;
      physics_detail::SweepMove(world_, slide_in, b_.slide);
      res.flags |= b_.slide.flags;
      res.grounded = res.grounded || b_.slide.grounded;
      res.hits.insert(res.hits.end(), b_.slide.hits.begin(), b_.slide.hits.end());
      from = stop;
      res.center = b_.slide.center;
    }
    if (Crosses(from, res.center, kMissed, nullptr)) res.center = from;
  }

 private:
  static constexpr int kHalvings = 12;      // about a quarter of a millimetre on a metre's move
  static constexpr float kMissed = 0.01f;   // this much deeper in a collider: the sweep missed it
  static constexpr float kTouch = 5e-4f;    // a stop may touch this deep, less than the push-out takes
  static constexpr float kClearance = 1e-4f;  // the gap the sweep keeps

  float SlopeLimitDeg() const {
    return std::isfinite(in_.slope_limit_deg) ? std::clamp(in_.slope_limit_deg, 0.0f, 90.0f) : 45.0f;
  }
  // Collision flags of a contact by where it sits on the capsule, as the sweep gives them.
  int FlagAt(const btVector3& center, const btVector3& point) const {
    const float half_cyl = std::max(0.0f, in_.height * 0.5f - in_.radius);
    if (point.y() < center.y() - half_cyl - 1e-4f) return static_cast<int>(CollisionFlags::Below);
    if (point.y() > center.y() + half_cyl + 1e-4f) return static_cast<int>(CollisionFlags::Above);
    return static_cast<int>(CollisionFlags::Sides);
  }
  // Dynamic bodies and other controllers are left to the sweep: they move by the solver or by their
  // own moves, not where code puts them.
  bool IsGuarded(const physics_detail::RawHit& h) const {
    return h.proxy &&
           (h.proxy->kind == physics_detail::BodyKind::Static || h.proxy->kind == physics_detail::BodyKind::Kinematic) &&
           h.part->collider != in_.filter.ignore_collider;
  }
  // How deep the capsule was in a collider at the start of the move.
  float DepthAtStart(const physics_detail::Part* part) const {
    for (const auto& [p, depth] : b_.inside_at_start)
      if (p == part) return depth;
    return 0;
  }
  // How deep a collider may hold the capsule: for a stop, no deeper than at the start and no deeper
  // than the sweep's push-out leaves alone; for a missed collider, this much deeper than at the start.
  float Allowed(const physics_detail::Part* part, float slack) const {
    const float start = DepthAtStart(part);
    return slack == kTouch ? std::max(start, kTouch) : start + slack;
  }
  // The colliders the capsule touches at `at` into b_.found, guarded boxes by their own contact.
  // A test at the place of the last one (the start after Clear, the end after Check) is that list again.
  void Overlaps(const btVector3& at) {
    physics_detail::KnownContacts& known = b_.known;
    if (!known.Answers(*shape_, at)) {
      world_.Penetrations(*shape_, btTransform(btQuaternion::getIdentity(), at), in_.filter, known.hits);
      known.at = at;
      known.valid = true;
    }
    b_.found = known.hits;
    const btVector3 axis(0, std::max(0.0f, in_.height * 0.5f - in_.radius), 0);
    for (physics_detail::RawHit& h : b_.found)
      if (IsGuarded(h)) BoxContact(h, at - axis, at + axis, in_.radius + skin_, h);
  }
  void Remember(const btVector3& at) {
    Overlaps(at);
    for (const physics_detail::RawHit& h : b_.found)
      if (IsGuarded(h) && h.distance > 0) b_.inside_at_start.emplace_back(h.part, h.distance);
  }
  // Whether the capsule moved from `from` to `to` is there more than `slack` deeper in a guarded
  // collider than at the start, or its centre passed through one on the way; the collider into `hit`.
  bool Crosses(const btVector3& from, const btVector3& to, float slack, physics_detail::RawHit* hit) {
    std::vector<physics_detail::RawHit>& found = b_.found;
    Overlaps(to);
    const physics_detail::RawHit* deepest = nullptr;
    for (const physics_detail::RawHit& h : found)
      if (IsGuarded(h) && h.distance > Allowed(h.part, slack) && (!deepest || h.distance > deepest->distance))
        deepest = &h;
    if (deepest) {
      if (hit) *hit = *deepest;
      return true;
    }
    const btVector3 way = to - from;
    const float len = way.length();
    if (len < 1e-4f || !world_.Raycast(from, way / len, len, in_.filter, true, found)) return false;
    for (const physics_detail::RawHit& h : found) {
      if (!IsGuarded(h)) continue;
      if (hit) *hit = h;
      return true;
    }
    return false;
  }

  const physics_detail::World& world_;
  const physics_detail::SweepMoveInput& in_;
  MoveBuffers& b_;
  float skin_;  // the capsule is tested with the gap it keeps, as the sweep moves it
  btCapsuleShape capsule_;
  btSphereShape ball_;
  btConvexShape* shape_ = nullptr;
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
  MoveGuard guard(sys.world, in, *mine);
  in.known = &mine->known;
  guard.Clear(in.center);
  physics_detail::SweepMove(sys.world, in, res);
  guard.Check(res);
  guard.Clear(res.center);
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
