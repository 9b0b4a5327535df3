// Character controller movement: our own sweep-and-slide on Bullet's convex sweeps.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

constexpr float kBackOff = 1e-4f;  // stop this far before a contact so the next sweep starts clear

bool SweepFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Nearest hit of a sweep, ignoring surfaces the capsule moves along or away from: after a slide the
// capsule touches the surface it slid on, and that contact must not stop it.
struct MoveSweep : public btCollisionWorld::ConvexResultCallback {
  MoveSweep(const World& w, const QueryFilter& f, const btVector3& d) : world(w), filter(f), dir(d) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return p && world.Accepts(*p, filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const Proxy* p = ProxyOf(r.m_hitCollisionObject);
    if (!p) return m_closestHitFraction;
    const int child = (p->parts.size() > 1 && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : 0;
    const Part& part = p->PartAt(child);
    if ((static_cast<int>(1u << (part.layer & 31)) & filter.mask) == 0 || part.collider == filter.ignore_collider)
      return m_closestHitFraction;
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() <= 1e-12f) return m_closestHitFraction;
    n.normalize();
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    // Of hits at one fraction (a capsule starting against two colliders) the surface most squarely
    // in the way wins, then the earlier collider, not the one the broadphase happened to offer
    // first. Bullet passes on only hits strictly below m_closestHitFraction, so it is kept one
    // float above the best.
    const btScalar facing = n.dot(dir);
    if (!found || r.m_hitFraction < best ||
        (r.m_hitFraction == best && (facing < best_facing || (facing == best_facing && part.order < hit.part->order)))) {
      best_facing = facing;
      best = r.m_hitFraction;
      m_closestHitFraction = std::nextafter(best, btScalar(2));
      hit.proxy = p;
      hit.part = &part;
      hit.normal = n;
      hit.point = r.m_hitPointLocal;
      found = true;
    }
    return m_closestHitFraction;
  }
  const World& world;
  QueryFilter filter;
  btVector3 dir;
  RawHit hit;
  btScalar best = 1, best_facing = 0;
  bool found = false;
};

bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a.x(), &b.x(), sizeof(btScalar)) == 0 && std::memcmp(&a.y(), &b.y(), sizeof(btScalar)) == 0 &&
         std::memcmp(&a.z(), &b.z(), sizeof(btScalar)) == 0;
}

}  // namespace

bool KnownContacts::Answers(const btConvexShape& s, const btVector3& where) const {
  if (!valid || shape == nullptr || !SameBits(at, where)) return false;
  const int type = s.getShapeType();
  if (type != shape->getShapeType() || s.getMargin() != shape->getMargin()) return false;
  if (type == SPHERE_SHAPE_PROXYTYPE)
    return static_cast<const btSphereShape&>(s).getRadius() == static_cast<const btSphereShape*>(shape)->getRadius();
  if (type == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& a = static_cast<const btCapsuleShape&>(s);
    const auto* b = static_cast<const btCapsuleShape*>(shape);
    return a.getUpAxis() == b->getUpAxis() && a.getRadius() == b->getRadius() && a.getHalfHeight() == b->getHalfHeight();
  }
  return false;
}

void SweepMove(const World& world, const SweepMoveInput& in, SweepMoveResult& res) {
  res.center = in.center;
  res.flags = 0;
  res.grounded = false;
  res.hits.clear();
  if (!SweepFinite(in.center) || !SweepFinite(in.motion) || !(in.radius > 0) || !(in.height > 0) || !std::isfinite(in.radius) ||
      !std::isfinite(in.height))
    return;
  const float skin = std::clamp(std::isfinite(in.skin) ? in.skin : 0.0f, 0.0f, in.radius);
  const float step = std::max(0.0f, std::isfinite(in.step_offset) ? in.step_offset : 0.0f);
  const float slope = std::isfinite(in.slope_limit_deg) ? std::clamp(in.slope_limit_deg, 0.0f, 90.0f) : 45.0f;
  const float cos_limit = std::cos(slope * SIMD_PI / 180.0f);
  // The swept shell is the capsule grown by the skin width, so the capsule keeps that gap.
  const float r = in.radius + skin;
  const float h = std::max(in.height + 2 * skin, 2 * r);
  const float half_cyl = h * 0.5f - r;
  btCapsuleShape capsule(r, std::max(0.0f, h - 2 * r));
  btSphereShape ball(r);
  const btConvexShape& shell = half_cyl > 1e-5f ? static_cast<const btConvexShape&>(capsule) : ball;
  const float real_bottom_offset = in.height * 0.5f;

  auto sweep = [&](const btVector3& from, const btVector3& delta, RawHit* hit) -> float {
    const float len = delta.length();
    if (len < 1e-7f) return 1.0f;
    MoveSweep cb(world, in.filter, delta / len);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + delta);
    world.Sweep(shell, a, b, in.filter.mask, cb);
    if (!cb.found) return 1.0f;
    if (hit) *hit = cb.hit;
    return std::max(0.0f, cb.best * len - kBackOff) / len;
  };

  btVector3 pos = in.center;
  // Push out of anything the shell already penetrates (a spawn or a teleport into geometry).
  for (int k = 0; k < 4; ++k) {
    std::vector<RawHit>& pen = res.penetrations;
    pen.clear();
    if (in.known && in.known->Answers(shell, pos)) {
      pen = in.known->hits;
    } else {
      btTransform t(btQuaternion::getIdentity(), pos);
      world.Penetrations(const_cast<btConvexShape&>(shell), t, in.filter, pen);
    }
    const RawHit* deepest = nullptr;
    for (const RawHit& p : pen)
      if (p.part->collider != in.filter.ignore_collider && p.distance > 1e-3f && (!deepest || p.distance > deepest->distance))
        deepest = &p;
    if (!deepest || deepest->normal.length2() < 0.5f) break;
    pos += deepest->normal * (deepest->distance + kBackOff);
  }

  btVector3 remaining = in.motion;
  bool stepped = false;
  for (int iter = 0; iter < 3 && remaining.length2() > 1e-12f; ++iter) {
    RawHit hit;
    const float f = sweep(pos, remaining, &hit);
    if (f >= 1.0f && !hit.proxy) {
      pos += remaining;
      remaining.setZero();
      break;
    }
    const float move_len = remaining.length();
    pos += remaining * f;
    btVector3 left = remaining * (1.0f - f);
    const btVector3 n = hit.normal;
    // Flags by where the contact sits on the capsule; grounded by the surface's steepness.
    int flag = 1;
    if (hit.point.y() < pos.y() - half_cyl - 1e-4f) flag = 4;
    else if (hit.point.y() > pos.y() + half_cyl + 1e-4f) flag = 2;
    const bool walkable = n.y() > cos_limit;
    if (walkable) res.grounded = true;
    res.flags |= flag;
    RawHit record = hit;
    record.distance = move_len;  // carried to the public record as the move length
    record.started_inside = false;
    res.hits.push_back(record);

    btVector3 horizontal(left.x(), 0, left.z());
    if (!walkable && n.y() > -cos_limit && !stepped && step > 0 && horizontal.length2() > 1e-10f &&
        hit.point.y() - (pos.y() - real_bottom_offset) <= step + 1e-4f) {
      // Step up, across, then down onto walkable ground; rejected unless it lands on ground.
      btVector3 up = pos;
      up += btVector3(0, step, 0) * sweep(pos, btVector3(0, step, 0), nullptr);
      const float rise = up.y() - pos.y();
      RawHit across_hit;
      const float fa = sweep(up, horizontal, &across_hit);
      btVector3 across = up + horizontal * fa;
      RawHit land;
      const btVector3 drop(0, -(rise + skin + 1e-3f), 0);
      const float fd = sweep(across, drop, &land);
      const bool landed = land.proxy && fd < 1.0f && land.normal.y() > cos_limit;
      if (fa > 1e-4f && landed) {
        pos = across + drop * fd;
        stepped = true;
        res.grounded = true;
        res.flags |= 4;
        // Standing on the step: what is left of the horizontal motion goes on from there.
        remaining = horizontal * (1.0f - fa);
        continue;
      }
    }

    btVector3 slide;
    if (walkable) {
      // On walkable ground the downward part is spent; the horizontal part follows the surface.
      btVector3 l = left;
      if (l.y() < 0) l.setY(0);
      slide = l - n * l.dot(n);
      // Walking along a slope keeps the horizontal speed asked for.
      const float want = btVector3(l.x(), 0, l.z()).length();
      const float got = btVector3(slide.x(), 0, slide.z()).length();
      if (l.y() == 0 && want > 1e-7f && got > 1e-7f) slide *= want / got;
    } else {
      slide = left - n * left.dot(n);
      if (n.y() > -cos_limit && slide.y() > 0) {
        // A wall or too steep a slope: no climbing, slide along it horizontally.
        btVector3 nh(n.x(), 0, n.z());
        if (nh.length2() > 1e-10f) {
          nh.normalize();
          btVector3 l(left.x(), std::min(0.0f, left.y()), left.z());
          slide = l - nh * l.dot(nh);
        } else {
          slide.setY(0);
        }
      }
    }
    remaining = slide;
  }
  res.center = pos;
}

}  // namespace engine::physics_detail
