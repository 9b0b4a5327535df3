#include "src/enemies/view_blockers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/enemies/enemy.h"

namespace game {

using engine::Vector3;

namespace {

// The squared distance between the segments p0-p1 and q0-q1 (either may be a point).
float SegmentDistanceSq(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
  const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) return Vector3::Dot(r, r);
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return Vector3::Dot(gap, gap);
}

// How far inside a body a line must pass, and how far outside it start, to be surely reported:
// twice the margins within which the physics itself takes a ray's crossing of a sphere or capsule
// as sure (its convex tests stop within a centimetre of a surface).
float Spare(Vector3 from, Vector3 to) { return 0.04f + 0.004f * (to - from).magnitude(); }

// A body's segment a-b by its middle and half length, as the cheap first look below reads it.
Vector3 MidOf(Vector3 a, Vector3 b) { return (a + b) * 0.5f; }
float HalfOf(Vector3 a, Vector3 b) { return 0.5f * (b - a).magnitude(); }

// Whether the segment, given by its middle and half length, surely lies farther than `reach` from
// the line through `from` along `d` (dd: d's squared length), and so from any part of it: its
// middle is farther than its half length and `reach` together, with a spare for rounding. A cheap
// first look that leaves every body the segment test below would pass to that test.
bool FarFromCarrier(Vector3 from, Vector3 d, float dd, Vector3 mid, float half, float reach) {
  const float bound = (reach + half) * 1.001f + 1e-3f;
  return Vector3::Cross(d, mid - from).sqr_magnitude() > bound * bound * dd;
}

bool Crosses(Vector3 from, Vector3 to, Vector3 a, Vector3 b, float radius, float spare) {
  const float inner = radius - spare, outer = radius + spare;
  if (!(inner > 0)) return false;
  if (!(SegmentDistanceSq(from, from, a, b) > outer * outer)) return false;
  return SegmentDistanceSq(from, to, a, b) < inner * inner;
}

// The colliders an enemy's body is made of that a line can be tested against: its spheres and
// capsules, read once (an enemy's objects are pooled with it, never rebuilt), through a kept list
// so that an enemy new to the field costs the frame no allocation.
void ReadBodyColliders(Enemy& e, std::vector<engine::Ref<engine::Collider>>& scratch) {
  e.body_collider_count = 0;
  e.game_object_ptr()->GetComponentsInChildren<engine::Collider>(true, scratch);
  for (const engine::Ref<engine::Collider>& c : scratch) {
    if (e.body_collider_count >= static_cast<int>(e.body_colliders.size())) break;
    const ViewBlockers::Shape shape = ViewBlockers::ShapeOf(c.get());
    if (shape == ViewBlockers::Shape::kOther) continue;
    e.body_colliders[static_cast<std::size_t>(e.body_collider_count)] = c;
    e.body_collider_shapes[static_cast<std::size_t>(e.body_collider_count++)] = shape;
  }
}

// Each enemy, its colliders and their objects are separate allocations, so the gathering would
// wait on memory at every step: the enemy's handle slot is asked for a few enemies ahead, then the
// enemy, then its colliders' slots and object, then the colliders, then their objects and
// transforms. Hints only: nothing is read that is not valid.
void PrefetchAhead(const std::vector<engine::Ref<Enemy>>& live, std::size_t i) {
  constexpr std::size_t kSlotAhead = 16, kEnemyAhead = 12, kColliderSlotsAhead = 8, kCollidersAhead = 5,
                        kObjectsAhead = 2, kTransformsAhead = 1;
  const std::size_t n = live.size();
  // Calls `visit` with each of the enemy's body colliders that is alive.
  auto each_collider = [&live, n](std::size_t k, auto visit) {
    if (k >= n) return;
    const Enemy* e = live[k].get();
    if (e == nullptr) return;
    const int count = std::min(e->body_collider_count, static_cast<int>(e->body_colliders.size()));
    for (int j = 0; j < count; ++j)
      if (const engine::Collider* c = e->body_colliders[static_cast<std::size_t>(j)].get()) visit(*c);
  };
  if (i + kSlotAhead < n) live[i + kSlotAhead].PrefetchSlot();
  if (i + kEnemyAhead < n) {
    if (const Enemy* e = live[i + kEnemyAhead].get()) {
      engine::detail::PrefetchLines(e->game_object_ptr(), 64);
      engine::detail::Prefetch(&e->body_colliders);
      engine::detail::Prefetch(&e->body_collider_count);
    }
  }
  if (i + kColliderSlotsAhead < n) {
    if (const Enemy* e = live[i + kColliderSlotsAhead].get()) {
      engine::detail::PrefetchLines(e->game_object_ptr()->transform_ptr(), sizeof(engine::Transform));
      const int count = std::min(e->body_collider_count, static_cast<int>(e->body_colliders.size()));
      for (int j = 0; j < count; ++j) e->body_colliders[static_cast<std::size_t>(j)].PrefetchSlot();
    }
  }
  each_collider(i + kCollidersAhead,
                [](const engine::Collider& c) { engine::detail::PrefetchLines(&c, sizeof(engine::CapsuleCollider)); });
  each_collider(i + kObjectsAhead, [](const engine::Collider& c) { engine::detail::PrefetchLines(c.game_object_ptr(), 64); });
  each_collider(i + kTransformsAhead, [](const engine::Collider& c) {
    engine::detail::PrefetchLines(c.game_object_ptr()->transform_ptr(), sizeof(engine::Transform));
  });
}

}  // namespace

ViewBlockers::Shape ViewBlockers::ShapeOf(const engine::Collider* c) {
  if (dynamic_cast<const engine::SphereCollider*>(c) != nullptr) return Shape::kSphere;
  if (dynamic_cast<const engine::CapsuleCollider*>(c) != nullptr) return Shape::kCapsule;
  return Shape::kOther;
}

bool ViewBlockers::BodyShape(const engine::Collider& c, Shape shape, int mask, Vector3& a, Vector3& b, float& radius) {
  const engine::GameObject& o = *c.game_object_ptr();
  if (!c.enabled() || !o.active_in_hierarchy() || (mask & (1 << (o.layer() & 31))) == 0) return false;
  if (c.is_trigger() && !engine::Physics::queries_hit_triggers()) return false;
  const engine::Transform& t = *o.transform_ptr();
  const Vector3 s = t.lossy_scale();
  const Vector3 k{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  if (shape == Shape::kSphere) {
    const auto* sphere = static_cast<const engine::SphereCollider*>(&c);
    a = b = t.TransformPoint(sphere->center());
    radius = sphere->radius() * std::max(k.x, std::max(k.y, k.z));
    return radius > 0;
  }
  if (shape == Shape::kCapsule) {
    const auto* capsule = static_cast<const engine::CapsuleCollider*>(&c);
    const int axis = capsule->direction();
    const float height = capsule->height();
    // A capsule the physics gives no body (no length, no width, no such axis) hides nothing.
    if (!(height > 0) || !std::isfinite(height) || !std::isfinite(capsule->radius()) || axis < 0 || axis > 2) return false;
    const float along = axis == 0 ? k.x : axis == 2 ? k.z : k.y;
    const float side = axis == 0 ? std::max(k.y, k.z) : axis == 2 ? std::max(k.x, k.y) : std::max(k.x, k.z);
    radius = capsule->radius() * side;
    if (!(height * along > 0)) return false;
    // A capsule no longer than its width is a ball, as the physics builds it.
    const float half = std::max(0.0f, height * along * 0.5f - radius);
    const Vector3 unit{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    const Vector3 centre = t.TransformPoint(capsule->center());
    const Vector3 up = t.rotation() * unit * half;
    a = centre - up;
    b = centre + up;
    return radius > 0;
  }
  return false;
}

bool ViewBlockers::SurelyHides(const engine::Collider& c, Shape shape, Vector3 from, Vector3 to, int mask) {
  Vector3 a, b;
  float radius = 0;
  return BodyShape(c, shape, mask, a, b, radius) && Crosses(from, to, a, b, radius, Spare(from, to));
}

uint32_t ViewBlockers::BucketOf(float x, float z) {
  const auto cx = static_cast<uint32_t>(static_cast<int32_t>(std::floor(x / kCell)));
  const auto cz = static_cast<uint32_t>(static_cast<int32_t>(std::floor(z / kCell)));
  return (cx * 73856093u ^ cz * 19349663u) % kBuckets;
}

void ViewBlockers::Reserve() {
  constexpr std::size_t kReservedColliders = 64;  // one enemy's colliders, read once per enemy
  unsorted_.reserve(kReservedBodies);
  bucket_of_.reserve(kReservedBodies);
  bodies_.reserve(kReservedBodies);
  reach_.reserve(kReservedBodies);
  starts_.reserve(kBuckets + 1);
  fill_.reserve(kBuckets);
  scratch_colliders_.reserve(kReservedColliders);
}

void ViewBlockers::Gather(const std::vector<engine::Ref<Enemy>>& live, int mask, Vector3 camera, Vector3 facing) {
  gathered_ = true;
  frames_since_gather_ = 0;
  unsorted_.clear();
  bucket_of_.clear();
  starts_.assign(kBuckets + 1, 0);
  const std::size_t n = live.size();
  for (std::size_t at_index = 0; at_index < n; ++at_index) {
    PrefetchAhead(live, at_index);
    Enemy* e = live[at_index].get();
    if (e == nullptr || !e->game_object_ptr()->active_in_hierarchy()) continue;
    // Well behind the camera it stands on no enemy's line to it.
    const Vector3 at = e->game_object_ptr()->transform_ptr()->position();
    if ((at.x - camera.x) * facing.x + (at.z - camera.z) * facing.z < -kBehind) continue;
    if (e->body_collider_count < 0) ReadBodyColliders(*e, scratch_colliders_);
    for (int i = 0; i < e->body_collider_count; ++i) {
      const auto slot = static_cast<std::size_t>(i);
      const engine::Collider* c = e->body_colliders[slot].get();
      Body body{e->body_colliders[slot], {}, {}, 0, e->body_collider_shapes[slot], {}};
      if (c == nullptr || !BodyShape(*c, body.shape, mask, body.a, body.b, body.radius)) continue;
      body.hints[0] = c;
      body.hints[1] = c->game_object_ptr();
      body.hints[2] = c->game_object_ptr()->transform_ptr();
      const Vector3 mid = MidOf(body.a, body.b);
      const uint32_t k = BucketOf(mid.x, mid.z);
      unsorted_.push_back(body);
      bucket_of_.push_back(k);
      ++starts_[k + 1];
    }
  }
  for (uint32_t k = 0; k < kBuckets; ++k) starts_[k + 1] += starts_[k];
  bodies_.resize(unsorted_.size());
  reach_.resize(unsorted_.size());
  // Each entry to the next free place of its bucket.
  fill_.assign(starts_.begin(), starts_.end() - 1);
  for (std::size_t i = 0; i < unsorted_.size(); ++i) {
    const Body& body = unsorted_[i];
    const uint32_t j = fill_[bucket_of_[i]]++;
    bodies_[j] = body;
    reach_[j] = Reach{MidOf(body.a, body.b), HalfOf(body.a, body.b), body.radius};
  }
}

engine::Ref<engine::Collider> ViewBlockers::Find(Vector3 from, Vector3 to, int mask, Shape& shape) const {
  // The cells above the line, walked from the enemy toward the camera in steps of half a cell; the
  // bodies in each are tested where they stood (up to a few frames ago), with a margin for what
  // moved since, and those near enough then where they stand now.
  constexpr float kMoved = 0.25f;
  // A loose test costs a few reads of a small array, a line cast some 20,000 cycles: in a dense
  // crowd the bodies near a line's start use up a smaller budget before the walk reaches the one
  // that hides it (at 2,000 enemies, most of the lines sent on with 64 tests had one further on).
  constexpr int kMostTests = 256;
  const float spare = Spare(from, to);
  const Vector3 d = to - from;
  const float dd = Vector3::Dot(d, d);
  const float across = std::sqrt(d.x * d.x + d.z * d.z);
  const int steps = static_cast<int>(across / (kCell * 0.5f)) + 1;
  uint32_t last = kBuckets;
  int tests = 0;
  // Loosely first, where they stood, allowing for what they may have moved since; those near
  // enough are asked for from memory while the walk goes on, then tested a few at a time in the
  // same order where they stand now: the first that surely hides the line is the one a single pass
  // would find, and the walk past it is spared.
  // A body that held the line's start (the enemy's own, mostly) cannot hide it surely and is passed
  // over: it would only cost the exact test a walk of its transforms.
  constexpr int kBatch = 4;
  std::array<uint32_t, kBatch> near;
  int near_count = 0;
  auto settle = [&]() -> const Body* {
    for (int n = 0; n < near_count; ++n) {
      const Body& body = bodies_[near[static_cast<std::size_t>(n)]];
      const engine::Collider* c = body.collider.get();
      if (c != nullptr && SurelyHides(*c, body.shape, from, to, mask)) return &body;
    }
    near_count = 0;
    return nullptr;
  };
  for (int i = 0; i <= steps && tests < kMostTests; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(steps);
    const uint32_t k = BucketOf(from.x + d.x * u, from.z + d.z * u);
    if (k == last) continue;
    last = k;
    for (uint32_t j = starts_[k]; j < starts_[k + 1] && tests < kMostTests; ++j) {
      const Reach& reach = reach_[j];
      ++tests;
      const float inner = reach.radius - spare + kMoved;
      if (FarFromCarrier(from, d, dd, reach.mid, reach.half, std::fabs(inner))) continue;
      const Body& body = bodies_[j];
      if (!(SegmentDistanceSq(from, to, body.a, body.b) < inner * inner)) continue;
      const float held = body.radius + spare - kMoved;
      if (held > 0 && SegmentDistanceSq(from, from, body.a, body.b) < held * held) continue;
      near[static_cast<std::size_t>(near_count++)] = j;
      body.collider.PrefetchSlot();
      engine::detail::PrefetchLines(body.hints[0], 128);
      engine::detail::PrefetchLines(body.hints[1], 64);
      engine::detail::PrefetchLines(body.hints[2], sizeof(engine::Transform));
      if (near_count == kBatch) {
        if (const Body* found = settle()) {
          shape = found->shape;
          return found->collider;
        }
      }
    }
  }
  if (const Body* found = settle()) {
    shape = found->shape;
    return found->collider;
  }
  return {};
}

bool ViewBlockers::Blocked(Enemy& e, Vector3 from, Vector3 to, Vector3 facing, int mask,
                           const std::vector<engine::Ref<Enemy>>& live) {
  // A few enemies' lines cost the physics little: gathering their bodies would cost more.
  if (live.size() < kCrowd) return engine::Physics::Linecast(from, to, mask);
  if (const engine::Collider* c = e.view_blocker.get(); c != nullptr && SurelyHides(*c, e.view_blocker_shape, from, to, mask))
    return true;
  // A line that went to the cast last frame goes there again nearly every time (it is in view, or
  // hidden only by a body's edge, which no body settles): the search for a body is made on every
  // few frames of such a run only. Either way the cast gives the answer a found body would.
  if (e.view_casts == 0 || e.view_casts == kRetryEvery) {
    if (!gathered_) Gather(live, mask, to, facing);
    if (engine::Ref<engine::Collider> found = Find(from, to, mask, e.view_blocker_shape)) {
      e.view_blocker = found;
      e.view_casts = 0;
      const engine::Collider* c = found.get();
      const engine::GameObject* o = c->game_object_ptr();
      const engine::Transform* t = o->transform_ptr();
      e.view_blocker_hints = {c, o, t, t->parent().get()};
      return true;
    }
  }
  e.view_blocker = nullptr;
  e.view_blocker_hints = {};
  e.view_casts = static_cast<uint8_t>(e.view_casts % kRetryEvery + 1);
  return engine::Physics::Linecast(from, to, mask);
}

}  // namespace game
