/*
 * Answers ray, cast and overlap queries against the physics world. A public call checks its shape,
 * then hands over to RayQuery, CastQuery or OverlapQuery, which refuse bad input, sync the physics
 * system and fill a per-thread scratch list; the raw results are then turned into RaycastHit
 * records or collider handles. The scratch lists are shared by the queries of a thread, so results
 * must be converted before the next query runs. Each helper clears its list first, which lets
 * callers ignore its return value and simply convert an empty list.
 */
#include "engine/physics/physics_query.h"

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/prefetch.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

using physics_detail::FromBt;
using physics_detail::PhysicsSystem;
using physics_detail::RawHit;
using physics_detail::ToBt;

bool QueryFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool QueryFinite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

physics_detail::QueryFilter Filter(PhysicsSystem& sys, int mask, QTI q) {
  physics_detail::QueryFilter f;
  f.mask = mask;
  f.hit_triggers = sys.HitTriggers(q);
  return f;
}

// Nearest first; equal distances keep collider creation order.
void SortHits(std::vector<RawHit>& hits) {
  // std::sort is not stable, so the creation order is compared explicitly; otherwise hits at equal
  // distance could change places between runs.
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.part->order < b.part->order;
  });
}

RaycastHit ToHit(PhysicsSystem& sys, const RawHit& h) {
  RaycastHit out;
  out.collider = sys.RefOf(h.part);
  out.distance = h.distance;
  // A query that began inside the collider has no surface point to report, so the point is zero;
  // callers should not take it for a position in the world.
  out.point = h.started_inside ? Vector3::zero() : FromBt(h.point);
  out.normal = FromBt(h.normal);
  return out;
}

// A normalised rotation for Bullet; a zero or NaN quaternion becomes the identity.
btQuaternion Orientation(Quaternion q) {
  if (!QueryFinite(q)) return btQuaternion::getIdentity();
  btQuaternion b = ToBt(q);
  // The squared length is compared, so this catches lengths below about 1e-6, where normalising
  // would divide by almost nothing. A quaternion (0, 0, 0, 2) has squared length 4 and becomes (0,
  // 0, 0, 1).
  if (b.length2() < 1e-12f) return btQuaternion::getIdentity();
  return b.normalized();
}

// Leaves its answer in hits: with all, every hit sorted nearest first; otherwise callers read only
// hits[0]. Bad input is logged and counts as a miss.
bool RayQuery(Vector3 origin, Vector3 dir, float max, int mask, QTI q, bool all, std::vector<RawHit>& hits,
              bool any_hit = false) {
  hits.clear();
  // Only NaN is refused for max, so an infinite distance is a valid way to ask for an unbounded
  // ray.
  if (!QueryFinite(origin) || !QueryFinite(dir) || std::isnan(max)) {
    Debug::Log("Physics ray query ignored: NaN or infinite origin or direction");
    return false;
  }
  // An empty mask can match no layer, so the sync and the raycast are both spared.
  if (mask == 0 || max <= 0) return false;
  PhysicsSystem& sys = PhysicsSystem::Get();
  // Must come before the raycast: colliders promise that an edited shape is rebuilt before the
  // next query.
  sys.Sync();
  physics_detail::QueryFilter filter = Filter(sys, mask, q);
  // Stopping at the first hit found is allowed only for a yes-or-no answer; a caller that wants
  // the list needs them all.
  filter.any_hit = any_hit && !all;
  sys.world.Raycast(ToBt(origin), ToBt(dir), max, filter, all, hits);
  if (all) SortHits(hits);
  return !hits.empty();
}

bool CastQuery(const btConvexShape& shape, Vector3 origin, const btQuaternion& rot, Vector3 dir, float max, int mask,
               QTI q, bool all, std::vector<RawHit>& hits) {
  hits.clear();
  if (!QueryFinite(origin) || !QueryFinite(dir) || std::isnan(max)) {
    Debug::Log("Physics cast query ignored: NaN or infinite origin or direction");
    return false;
  }
  // Unlike a ray, a cast of length 0 goes ahead, since a shape has a volume that can touch
  // something where it stands.
  if (mask == 0 || max < 0) return false;
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.Sync();
  sys.world.ConvexCast(shape, btTransform(rot, ToBt(origin)), ToBt(dir), max, Filter(sys, mask, q), all, hits);
  if (all) SortHits(hits);
  return !hits.empty();
}

// Infinite and NaN radii are logged as mistakes; zero and negative ones are turned down silently,
// and the query finds nothing.
bool SphereShapeOk(float radius) {
  if (std::isnan(radius) || !std::isfinite(radius)) {
    Debug::Log("Physics sphere query ignored: NaN or infinite radius");
    return false;
  }
  return radius > 0;
}

bool BoxShapeOk(Vector3 half) {
  if (!QueryFinite(half)) {
    Debug::Log("Physics box query ignored: NaN or infinite half extents");
    return false;
  }
  return half.x > 0 && half.y > 0 && half.z > 0;
}

// Copies as many hits as fit and returns that count: 5 hits into a span of 3 give 3, the nearest
// ones because the list is sorted. Elements past the count keep their old contents.
int FillHits(PhysicsSystem& sys, const std::vector<RawHit>& hits, std::span<RaycastHit> out) {
  const size_t n = std::min(hits.size(), out.size());
  for (size_t i = 0; i < n; ++i) out[i] = ToHit(sys, hits[i]);
  return static_cast<int>(n);
}

std::vector<RaycastHit> ToVector(PhysicsSystem& sys, const std::vector<RawHit>& hits) {
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const RawHit& h : hits) out.push_back(ToHit(sys, h));
  return out;
}

// `limit`: how many colliders the caller takes (the first in creation order); the rest need no test.
void OverlapQuery(btCollisionShape& shape, Vector3 center, const btQuaternion& rot, int mask, QTI q,
                  std::vector<const physics_detail::Part*>& parts, size_t limit = SIZE_MAX) {
  // Cleared before any check, so a refused query reads as no overlaps rather than as the previous
  // query's parts.
  parts.clear();
  if (!QueryFinite(center)) {
    Debug::Log("Physics overlap query ignored: NaN or infinite centre");
    return;
  }
  if (mask == 0) return;
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.Sync();
  sys.world.Overlap(shape, btTransform(rot, ToBt(center)), Filter(sys, mask, q), parts, limit);
}

// The handles of the first n listed parts: each reads its part and then its collider's header,
// which lie all over the heap (an aura lists fifty of a crowd, most without reading either before),
// so both are asked for a few results ahead.
void ToRefs(PhysicsSystem& sys, const std::vector<const physics_detail::Part*>& parts, size_t n,
            std::span<Ref<Collider>> out) {
  // The part distance is the larger because a collider's address is read from its part, which
  // should have arrived by then. Part 8 is requested at i = 0 and first read at i = 4, to request
  // its collider, whose handle is made at i = 8. The loop below covers the first eight parts. n
  // must not exceed the size of either list.
  constexpr size_t kPartsAhead = 8, kCollidersAhead = 4;
  for (size_t i = 0; i < std::min(n, kPartsAhead); ++i) detail::Prefetch(parts[i]);
  for (size_t i = 0; i < n; ++i) {
    if (i + kPartsAhead < n) detail::Prefetch(parts[i + kPartsAhead]);
    if (i + kCollidersAhead < n) {
      // The header's slot and generation may lie on the line after the object's first.
      const char* c = static_cast<const char*>(parts[i + kCollidersAhead]->collider);
      detail::Prefetch(c);
      detail::Prefetch(c + 56);
    }
    out[i] = sys.RefOf(parts[i]);
  }
}

// Sized at once for a ray through a crowd or a blast over one, rather than grown hit by hit.
template <class T>
std::vector<T> Reserved(size_t n) {
  // Returned by move or built in place, either of which keeps the reserved capacity; a copy need
  // not.
  std::vector<T> v;
  v.reserve(n);
  return v;
}
// Reused from query to query, so a thread's queries allocate here only when a result outgrows the
// capacity reached so far.
thread_local std::vector<RawHit> t_hits = Reserved<RawHit>(256);
thread_local std::vector<const physics_detail::Part*> t_parts = Reserved<const physics_detail::Part*>(2048);

// Bullet keeps the margin inside the box; a thin box must not get a margin larger than itself.
void FitMargin(btBoxShape& box, Vector3 half) {
  // Half the thinnest half extent, at most 0.04. A half extent of 0.5 gives 0.25 and is capped to
  // 0.04; one of 0.02 gives a margin of 0.01. The cap applies from 0.08 upwards.
  box.setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
}

}  // namespace

Ref<Rigidbody> RaycastHit::rigidbody() const {
  if (!collider) return {};
  return collider->attached_rigidbody();
}

Ref<Transform> RaycastHit::transform() const {
  if (!collider) return {};
  // The body's transform is preferred: a hit on a collider in a child object reports the parent
  // that carries the rigidbody, and only a collider without a body reports its own.
  if (Ref<Rigidbody> body = collider->attached_rigidbody()) return body->transform();
  return collider->transform();
}

bool Physics::queries_hit_triggers() { return PhysicsSystem::Get().queries_hit_triggers; }
void Physics::set_queries_hit_triggers(bool on) { PhysicsSystem::Get().queries_hit_triggers = on; }
Vector3 Physics::gravity() { return PhysicsSystem::Get().gravity; }
void Physics::set_gravity(Vector3 g) {
  // Refused before either write, so the value that gravity() returns and the one the world was
  // given stay the same.
  if (!QueryFinite(g)) {
    Debug::Log("Physics.gravity: NaN or infinite value ignored");
    return;
  }
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.gravity = g;
  sys.world.SetGravity(ToBt(g));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float max_distance, int mask, QTI q) {
  // No hit to report: the first one found answers.
  return RayQuery(origin, direction, max_distance, mask, q, false, t_hits, true);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, int mask, QTI q) {
  // On a miss the caller's hit is left unchanged, so it is meaningful only when the result is
  // true.
  if (!RayQuery(origin, direction, max_distance, mask, q, false, t_hits)) return false;
  hit = ToHit(PhysicsSystem::Get(), t_hits[0]);
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, int mask, QTI q) {
  return Raycast(ray.origin, ray.direction, hit, max_distance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float max_distance, int mask, QTI q) {
  RayQuery(origin, direction, max_distance, mask, q, true, t_hits);
  return ToVector(PhysicsSystem::Get(), t_hits);
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float max_distance,
                             int mask, QTI q) {
  // An empty span can take nothing, so the query is skipped and the result is 0 even if the ray
  // would hit.
  if (out.empty()) return 0;
  // All hits are gathered even for a span of one, because the nearest are known only after
  // sorting.
  RayQuery(origin, direction, max_distance, mask, q, true, t_hits);
  return FillHits(PhysicsSystem::Get(), t_hits, out);
}

bool Physics::Linecast(Vector3 from, Vector3 to, int mask, QTI q) {
  const Vector3 d = to - from;
  const float len = d.magnitude();
  // Coinciding end points give no direction to divide by. The negated test also stops a NaN
  // length.
  if (!(len > 0)) return false;
  // Dividing by the length makes a unit direction, and the length becomes the reach: from (0, 0,
  // 0) to (0, 3, 4) it is 5, with direction (0, 0.6, 0.8).
  return Raycast(from, d / len, len, mask, q);
}

bool Physics::Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int mask, QTI q) {
  const Vector3 d = to - from;
  const float len = d.magnitude();
  if (!(len > 0)) return false;
  return Raycast(from, d / len, hit, len, mask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float max_distance,
                         int mask, QTI q) {
  if (!SphereShapeOk(radius)) return false;
  // The shape lives on the stack for the length of this call; it is only swept through the world,
  // never added to it.
  btSphereShape shape(radius);
  if (!CastQuery(shape, origin, btQuaternion::getIdentity(), direction, max_distance, mask, q, false, t_hits))
    return false;
  hit = ToHit(PhysicsSystem::Get(), t_hits[0]);
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float max_distance,
                                               int mask, QTI q) {
  if (!SphereShapeOk(radius)) return {};
  btSphereShape shape(radius);
  // The return value is not needed: a refused or empty cast leaves t_hits empty, and so the vector
  // too.
  CastQuery(shape, origin, btQuaternion::getIdentity(), direction, max_distance, mask, q, true, t_hits);
  return ToVector(PhysicsSystem::Get(), t_hits);
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> out,
                                float max_distance, int mask, QTI q) {
  if (out.empty() || !SphereShapeOk(radius)) return 0;
  btSphereShape shape(radius);
  CastQuery(shape, origin, btQuaternion::getIdentity(), direction, max_distance, mask, q, true, t_hits);
  return FillHits(PhysicsSystem::Get(), t_hits, out);
}

bool Physics::BoxCast(Vector3 center, Vector3 half_extents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float max_distance, int mask, QTI q) {
  if (!BoxShapeOk(half_extents)) return false;
  btBoxShape shape(ToBt(half_extents));
  // Has to precede the query, which would otherwise run with Bullet's default margin even for a
  // very thin box.
  FitMargin(shape, half_extents);
  if (!CastQuery(shape, center, Orientation(orientation), direction, max_distance, mask, q, false, t_hits))
    return false;
  hit = ToHit(PhysicsSystem::Get(), t_hits[0]);
  return true;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int mask, QTI q) {
  std::vector<Ref<Collider>> out;
  if (!SphereShapeOk(radius)) return out;
  btSphereShape shape(radius);
  // No limit is passed, so every matching part is listed and the returned vector is sized from
  // that count.
  OverlapQuery(shape, center, btQuaternion::getIdentity(), mask, q, t_parts);
  PhysicsSystem& sys = PhysicsSystem::Get();
  out.reserve(t_parts.size());
  for (const auto* p : t_parts) out.push_back(sys.RefOf(p));
  return out;
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 half_extents, Quaternion orientation, int mask,
                                               QTI q) {
  std::vector<Ref<Collider>> out;
  if (!BoxShapeOk(half_extents)) return out;
  btBoxShape shape(ToBt(half_extents));
  FitMargin(shape, half_extents);
  OverlapQuery(shape, center, Orientation(orientation), mask, q, t_parts);
  PhysicsSystem& sys = PhysicsSystem::Get();
  out.reserve(t_parts.size());
  for (const auto* p : t_parts) out.push_back(sys.RefOf(p));
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Ref<Collider>> out, int mask, QTI q) {
  if (out.empty() || !SphereShapeOk(radius)) return 0;
  btSphereShape shape(radius);
  // The span's size is the limit, so the search may stop once enough colliders are found. A full
  // span therefore does not tell whether there were more.
  OverlapQuery(shape, center, btQuaternion::getIdentity(), mask, q, t_parts, out.size());
  const size_t n = std::min(out.size(), t_parts.size());
  ToRefs(PhysicsSystem::Get(), t_parts, n, out);
  return static_cast<int>(n);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 half_extents, std::span<Ref<Collider>> out,
                                Quaternion orientation, int mask, QTI q) {
  if (out.empty() || !BoxShapeOk(half_extents)) return 0;
  btBoxShape shape(ToBt(half_extents));
  FitMargin(shape, half_extents);
  OverlapQuery(shape, center, Orientation(orientation), mask, q, t_parts, out.size());
  // Bounds the count by both lists, as ToRefs indexes them without checks of its own.
  const size_t n = std::min(out.size(), t_parts.size());
  ToRefs(PhysicsSystem::Get(), t_parts, n, out);
  return static_cast<int>(n);
}

bool PhysicsScene::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float max_distance,
                              int mask, QTI q) const {
  // The scene keeps no state for this: both overloads forward to the static queries and share
  // their scratch lists.
  return Physics::SphereCast(origin, radius, direction, hit, max_distance, mask, q);
}

int PhysicsScene::SphereCast(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> out,
                             float max_distance, int mask, QTI q) const {
  return Physics::SphereCastNonAlloc(origin, radius, direction, out, max_distance, mask, q);
}

}  // namespace engine
