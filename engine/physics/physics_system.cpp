#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/lifecycle.h"
#include "engine/core/prefetch.h"
#include "engine/core/runtime_state.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/same_bits.h"
#include "engine/physics/physics_layers.h"

namespace engine::physics_detail {
namespace {

using detail::A;

template <class T, class Alloc>
void EraseValue(std::vector<T*, Alloc>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
// The same for a list of slots with their registration order.
template <class Entry>
void EraseValue(std::vector<Entry>& v, const ColliderSlot* x) {
  std::erase_if(v, [x](const Entry& e) { return e.slot == x; });
}

PhysicsSystem* g_system = nullptr;

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
Vector3 SystemMul(Vector3 a, Vector3 b) { return Vector3{a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Abs(Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// A transform's fields that a pose check reads (its epoch, parent, local and kept world pose) close
// the record, on its last two lines: its first ones hold the component's and the children's.
void PrefetchPoseLines(const Transform* t) {
  static_assert(sizeof(Transform) >= 128 && alignof(Transform) == 64);
  detail::PrefetchLines(reinterpret_cast<const char*>(t) + sizeof(Transform) - 128, 128);
}
// Transform::lossy_scale, without its call through the library's table for each level of the
// chain: the scales multiplied from the root down, as its recursion does, so that the product is
// the same bit for bit (change both together). A chain deeper than any the game builds is left to it.
Vector3 LossyScale(Transform* t) {
  constexpr size_t kDeepest = 8;
  const Transform* chain[kDeepest];
  size_t n = 0;
  for (Transform* a = t; a != nullptr; a = A::parent(*a)) {
    if (n == kDeepest) return t->lossy_scale();
    chain[n++] = a;
  }
  Vector3 scale = chain[n - 1]->local_scale();
  for (size_t i = n - 1; i-- > 0;) scale = SystemMul(scale, chain[i]->local_scale());
  return scale;
}
// The line of a transform that the walk over moved transforms reads (its count of what lies below
// and the physics' index), the first of the two that close the record.
void PrefetchWatchLine(const Transform* t) { detail::Prefetch(reinterpret_cast<const char*>(t) + sizeof(Transform) - 128); }
bool SystemFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool SystemFinite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

btTransform Pose(Vector3 p, Quaternion q) {
  btQuaternion r = ToBt(q);
  if (!(r.length2() > 1e-12f) || !SystemFinite(q)) r = btQuaternion::getIdentity();
  return btTransform(r.normalized(), ToBt(p));
}

void PhysicsOnRuntimeCreated() {
  PhysicsSystem::Reset();
  PhysicsSystem& sys = PhysicsSystem::Get();
  const LayerConfig config = LoadLayerConfig();
  LayerMask::SetLayerNames(config.names);
  sys.world.SetMatrix(config.matrix.data());
  for (const std::string& tag : config.tags) detail::DefineTag(tag);
}

void OnFixedStep() { PhysicsSystem::Get().FixedStep(Time::fixed_delta_time()); }

// The crowd has just moved its agents: their poses go to the world here, with the crowd's step,
// rather than inside whichever query of the frame comes first.
void AfterCrowd() { PhysicsSystem::Get().Sync(); }

[[maybe_unused]] const bool g_hooks = detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &PhysicsOnRuntimeCreated) &&
                                      detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &PhysicsSystem::Reset) &&
                                      detail::RegisterFrameHook(detail::FramePhase::kFixedStep, 0, &OnFixedStep) &&
                                      detail::RegisterFrameHook(detail::FramePhase::kNavigation, 100, &AfterCrowd);

// Whether a component hears physics messages: a behaviour other than the physics' own.
bool IsReceiver(Component* comp) {
  auto* b = dynamic_cast<Behaviour*>(comp);
  return b && !dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b);
}

// The behaviours that hear about a collider: those on its object, then those on its body's object.
// The answer per component class is kept, as the casts cost more than the messages.
void Receivers(Collider* c, std::vector<Ref<Behaviour>>& out, ReceiverTypes& receiver_types) {
  out.clear();
  auto add = [&](GameObject* go) {
    for (Component* comp : detail::ComponentsOf(*go)) {
      const detail::ComponentType* type = A::type(*comp);
      bool receiver;
      if (!type) {
        receiver = IsReceiver(comp);
      } else if (auto it = receiver_types.find(type); it != receiver_types.end()) {
        receiver = it->second;
      } else {
        receiver = IsReceiver(comp);
        receiver_types.emplace(type, receiver);
      }
      if (receiver) out.push_back(Ref<Behaviour>(static_cast<Behaviour*>(comp)));
    }
  };
  GameObject* go = c->game_object().get();
  if (!go) return;
  add(go);
  if (Ref<Rigidbody> body = c->attached_rigidbody()) {
    GameObject* bgo = body->game_object().get();
    if (bgo && bgo != go) add(bgo);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // The lists each frame fills, sized for a crowded arena at once rather than grown step by step
  // as the run's crowd grows.
  // A crowd of a thousand enemies moves about as many roots a frame, with a few colliders below
  // each (some 200 KiB in all).
  constexpr size_t kMoved = 1024, kMovedColliders = 4096, kPairs = 1024, kWalk = 256;
  moved_.reserve(kMoved);
  pending_colliders_.reserve(kMovedColliders);
  seq_scratch_.reserve(kMovedColliders);
  pending_bodies_.reserve(kPairs);
  moving_bodies_.reserve(kPairs);
  // The collider and body records of a crowded run, pooled ones included (a 20-minute run passes
  // 4,096 colliders and 2,048 bodies), with an entry for each transform they sit on or below: some
  // 1.4 MiB, touched as it is used.
  constexpr size_t kColliders = 8192, kBodies = 4096;
  colliders_.reserve(kColliders);
  bodies_.reserve(kBodies);
  links_.reserve(kColliders);
  free_links_.reserve(kColliders);
  // Every component type that meets a collider, at once: a type first met mid-run added a bucket list.
  receiver_types_.reserve(256);
  activations_.reserve(kPairs);
  forced_.reserve(kPairs);
  walk_.reserve(kWalk);
  found_colliders_.reserve(kWalk);
  found_bodies_.reserve(kWalk);
  local_bodies_.reserve(kWalk);
  local_colliders_.reserve(kWalk);
  local_walk_.reserve(kWalk);
  pairs_.reserve(kPairs);
  next_pairs_.reserve(kPairs);
  delivery_.raw.reserve(kPairs);
  delivery_.current.reserve(kPairs);
  delivery_.events.reserve(2 * kPairs);
  delivery_.receivers.reserve(16);
  delivery_.collision.contacts_.reserve(16);  // a pair's points, four to each manifold it has
}

PhysicsSystem& PhysicsSystem::Get() {
  if (!g_system) g_system = new PhysicsSystem();
  return *g_system;
}

void PhysicsSystem::Reset() {
  PhysicsSystem* old = g_system;
  g_system = nullptr;
  if (!old) return;
  for (auto& s : old->colliders_) s->collider->slot_ = nullptr;
  for (auto& b : old->bodies_) b->body->slot_ = nullptr;
  delete old;
}

Ref<Collider> PhysicsSystem::RefOf(const Part* part) const {
  return part ? Ref<Collider>(static_cast<Collider*>(part->collider)) : Ref<Collider>{};
}

void PhysicsSystem::Register(Collider* c) {
  if (c->slot_) return;
  auto s = std::make_unique<ColliderSlot>();
  s->collider = c;
  s->owner = A::owner(*c);
  s->transform = c->transform().get();
  s->order = detail::CreationSerial(*c);  // overlaps and ties follow creation, not waking, order
  s->seq = next_seq_++;
  s->is_controller = dynamic_cast<CharacterController*>(c) != nullptr;
  c->slot_ = s.get();
  Link(s->transform, s.get(), nullptr);
  // Its proxy is made like an activation's, unless a dynamic body is to hold it.
  s->activation = true;
  activations_.push_back(s.get());
  colliders_.push_back(std::move(s));
}

uint32_t PhysicsSystem::NewLinks(Transform* t) {
  uint32_t i;
  if (!free_links_.empty()) {
    i = free_links_.back();
    free_links_.pop_back();
  } else {
    i = static_cast<uint32_t>(links_.size());
    // The list of free entries never outgrows the entries, so it grows only with them.
    if (links_.size() == links_.capacity()) {
      links_.reserve(2 * links_.size() + 64);
      free_links_.reserve(links_.capacity());
    }
    links_.emplace_back();
  }
  links_[i].owner = t;
  t->set_watch_index(i);
  ++linked_;
  return i;
}

void PhysicsSystem::FreeLinks(TransformLinks& l) {
  l.owner = nullptr;
  Forget(l);
  free_links_.push_back(static_cast<uint32_t>(&l - links_.data()));
  --linked_;
}

void PhysicsSystem::ForgetBelowUpFrom(Transform* t) {
  for (Transform* a = t; a; a = A::parent(*a)) {
    TransformLinks* l = LinksOf(a);
    if (!l) continue;
    if (l->own_empty() && a->watched_below() == 0) {
      FreeLinks(*l);
      a->set_watch_index(0);
    } else {
      Forget(*l);
    }
  }
}

void PhysicsSystem::ForgetAllBelow() {
  // The owners of entries with nothing of their own may be gone: those entries are freed unread.
  for (size_t i = 1; i < links_.size(); ++i) {
    TransformLinks& l = links_[i];
    if (!l.owner) continue;
    if (l.own_empty())
      FreeLinks(l);
    else
      Forget(l);
  }
  below_epoch_ = detail::g_watched_hierarchy_epoch;
}

void PhysicsSystem::FollowReplacedTransforms() {
  if (followed_epoch_ == detail::g_watched_transforms_freed) return;
  followed_epoch_ = detail::g_watched_transforms_freed;
  // The replacement took over the old transform's count of what lies on and below it; the entry
  // that lists a slot moves to it. The entry is found by what it lists, as the old address may
  // belong to a new transform by now.
  auto follow = [this](Transform*& held, GameObject* owner, auto lists) {
    Transform* t = owner ? A::transform(*owner) : nullptr;
    if (!t || t == held) return;
    Transform* old = held;
    for (size_t i = 1; i < links_.size(); ++i) {
      TransformLinks& l = links_[i];
      if (l.owner != old || !lists(l)) continue;
      Forget(l);
      if (TransformLinks* now = LinksOf(t)) {
        Forget(*now);
        for (const SeqSlot& e : l.colliders) now->colliders.push_back(e);
        now->bodies.insert(now->bodies.end(), l.bodies.begin(), l.bodies.end());
        l.colliders = SlotList{};
        l.bodies.clear();
        FreeLinks(l);
      } else {
        l.owner = t;
        t->set_watch_index(static_cast<uint32_t>(i));
      }
      break;
    }
    // Every other slot on the old transform follows as well.
    for (auto& c : colliders_)
      if (c->transform == old) c->transform = t;
    for (auto& b : bodies_)
      if (b->transform == old) b->transform = t;
  };
  for (auto& c : colliders_) {
    ColliderSlot* slot = c.get();
    follow(c->transform, c->owner, [slot](const TransformLinks& l) {
      return std::any_of(l.colliders.begin(), l.colliders.end(), [slot](const SeqSlot& e) { return e.slot == slot; });
    });
  }
  for (auto& b : bodies_) {
    BodySlot* slot = b.get();
    follow(b->transform, A::owner(*b->body), [slot](const TransformLinks& l) {
      return std::find(l.bodies.begin(), l.bodies.end(), slot) != l.bodies.end();
    });
  }
}

void PhysicsSystem::Link(Transform* t, ColliderSlot* c, BodySlot* b) {
  if (!t) return;
  t->Watch(1);
  TransformLinks* found = LinksOf(t);
  if (!found) found = &links_[NewLinks(t)];
  Links& l = *found;
  if (c) l.colliders.push_back({c->seq, c});
  if (b) l.bodies.push_back(b);
  ForgetBelowUpFrom(t);
}

void PhysicsSystem::Unlink(Transform* t, ColliderSlot* c, BodySlot* b) {
  TransformLinks* l = t ? LinksOf(t) : nullptr;
  if (!l) return;
  t->Watch(-1);
  if (c) l->colliders.Erase(c);
  if (b) EraseValue(l->bodies, b);
  ForgetBelowUpFrom(t);
}

void PhysicsSystem::Unregister(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return;
  FollowReplacedTransforms();
  DropPairsOf(c);
  if (s->proxy) world.Destroy(s->proxy);
  s->proxy = nullptr;
  c->slot_ = nullptr;
  Unlink(s->transform, s, nullptr);
  EraseValue(pending_colliders_, s);
  if (s->activation) EraseValue(activations_, s);
  EraseValue(local_colliders_, s);
  // A dynamic body holding it must rebuild its compound before Bullet touches it again.
  if (s->in_body) TouchBody(s->in_body->slot_);
  if (s->in_body && s->in_body->slot_ && s->in_body->slot_->proxy) {
    Rigidbody* body = s->in_body;
    body->velocity_ = BodyVelocity(body, false);
    body->angular_velocity_ = BodyVelocity(body, true);
    world.Destroy(s->in_body->slot_->proxy);
    s->in_body->slot_->proxy = nullptr;
    s->in_body->slot_->dirty = true;
  }
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == s; }));
}

void PhysicsSystem::Register(Rigidbody* b) {
  if (b->slot_) return;
  auto s = std::make_unique<BodySlot>();
  s->body = b;
  s->transform = b->transform().get();
  s->seq = next_seq_++;
  b->slot_ = s.get();
  Link(s->transform, nullptr, s.get());
  TouchBody(s.get());
  bodies_.push_back(std::move(s));
}

void PhysicsSystem::Unregister(Rigidbody* b) {
  BodySlot* s = b->slot_;
  if (!s) return;
  FollowReplacedTransforms();
  if (s->proxy) {
    for (Collider* c : s->parts) DropPairsOf(c);
    world.Destroy(s->proxy);
  }
  b->slot_ = nullptr;
  // What the body held or carried belongs to another body now, or to none.
  CollidersBelow(s->transform, local_colliders_);
  local_dirty_ = true;
  Unlink(s->transform, nullptr, s);
  if (s->pending) EraseValue(pending_bodies_, s);
  if (s->in_local) EraseValue(local_bodies_, s);
  EraseValue(moving_bodies_, s);
  EraseValue(forced_, b);
  for (auto& cs : colliders_)
    if (cs->in_body == b) cs->in_body = nullptr;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == s; }));
}

void PhysicsSystem::DropPairsOf(const Collider* c) {
  std::erase_if(pairs_, [c](const auto& e) {
    return e.second.a.get() == c || e.second.b.get() == c || !e.second.a || !e.second.b;
  });
}

// Geometry of a collider in a frame given by (rel_pos, rel_rot) from its owner, scaled by its world scale.
bool PhysicsSystem::ScaledShapes(ColliderSlot& s, Vector3 scale, Vector3 rel_pos, Quaternion rel_rot, std::vector<ShapeGeometry>& out) {
  Kept<ShapeGeometry> kept(described_);
  std::vector<ShapeGeometry>& local = kept.list;
  if (!s.collider->Describe(local) || local.empty()) return false;
  const Vector3 a = Abs(scale);
  if (!SystemFinite(a)) return false;
  for (ShapeGeometry& shape : local) {
    const Vector3 c = SystemMul(FromBt(shape.center), scale);
    shape.center = ToBt(rel_pos + rel_rot * c);
    shape.rotation = ToBt(rel_rot) * shape.rotation;
    switch (shape.type) {
      case ShapeGeometry::Box:
        shape.half_extents = ToBt(SystemMul(FromBt(shape.half_extents), a));
        break;
      case ShapeGeometry::Sphere:
        shape.radius *= std::max(a.x, std::max(a.y, a.z));
        break;
      case ShapeGeometry::Capsule: {
        const float axis_scale = shape.axis == 0 ? a.x : shape.axis == 2 ? a.z : a.y;
        const float side = shape.axis == 0 ? std::max(a.y, a.z) : shape.axis == 2 ? std::max(a.x, a.y) : std::max(a.x, a.z);
        shape.radius *= side;
        shape.height *= axis_scale;
        break;
      }
      case ShapeGeometry::Mesh:
        shape.mesh_scale = ToBt(scale);
        break;
    }
    out.push_back(shape);
  }
  return true;
}

static void ReportBadShape(ColliderSlot& s) {
  if (s.bad_logged) return;
  s.bad_logged = true;
  Debug::Log("Physics: the collider on '" + s.collider->name() +
             "' has a zero, negative or NaN size or position; it takes no part in physics");
}

void PhysicsSystem::Rebuild() {
  // Rebuilt proxies take their poses afresh: every slot is compared again at the next sync.
  for (auto& c : colliders_) c->synced_at = kNeverSynced;
  for (auto& b : bodies_) b->synced_at = kNeverSynced;
  // The previous parts to compare with; the lists trade storage, so that refilling allocates nothing.
  for (auto& b : bodies_) {
    b->scratch.swap(b->parts);
    b->parts.clear();
  }
  for (ColliderSlot* a : activations_) a->activation = false;
  activations_.clear();
  reshaped_ = false;
  for (auto& sp : colliders_) RebuildCollider(*sp);
  moving_bodies_.clear();
  for (auto& bp : bodies_)
    if (RebuildBody(*bp)) moving_bodies_.push_back(bp.get());
  // Everything was looked at: what was listed for a local rebuild is covered.
  for (BodySlot* b : local_bodies_) b->in_local = false;
  local_bodies_.clear();
  local_colliders_.clear();
  local_dirty_ = false;
  hierarchy_epoch_ = detail::g_watched_hierarchy_epoch;
  has_failures_ = std::any_of(colliders_.begin(), colliders_.end(), [this](const auto& s) { return Failed(*s); }) ||
                  std::any_of(bodies_.begin(), bodies_.end(), [this](const auto& b) { return Failed(*b); });
}

// A collider that should have a proxy of its own and has none: its shape or pose was bad.
bool PhysicsSystem::Failed(const ColliderSlot& s) const { return s.was_active && !s.in_body && !s.proxy; }
// A dynamic body with solid colliders and no compound, for the same reason.
bool PhysicsSystem::Failed(const BodySlot& b) const {
  return !b.proxy && !b.parts.empty() && !b.body->is_kinematic_ && b.body->is_active_and_enabled();
}

// The body's compound after its colliders were rebuilt (they listed themselves in its parts); true
// when the body is one that a step moves.
bool PhysicsSystem::RebuildBody(BodySlot& b) {
  Rigidbody* body = b.body;
  const bool dynamic = !body->is_kinematic_ && body->is_active_and_enabled();
  const bool changed = b.dirty || b.parts != b.scratch || (b.proxy && !dynamic) || (!b.proxy && dynamic && !b.parts.empty());
  b.dirty = false;
  if (!changed) return dynamic;
  Vector3 v = body->velocity(), w = body->angular_velocity();
  if (b.proxy) {
    world.Destroy(b.proxy);
    b.proxy = nullptr;
  }
  body->velocity_ = v;
  body->angular_velocity_ = w;
  if (!dynamic || b.parts.empty()) return dynamic;
  Transform* bt = body->transform().get();
  const Vector3 bpos = bt->position();
  const Quaternion brot = bt->rotation();
  const Quaternion inv = Quaternion::Inverse(brot);
  Kept<ShapeGeometry> kept(body_shapes_);
  std::vector<ShapeGeometry>& shapes = kept.list;
  Kept<Part> kept_parts(body_parts_);
  std::vector<Part>& parts = kept_parts.list;
  bool ok = SystemFinite(bpos) && SystemFinite(brot);
  for (Collider* c : b.parts) {
    if (!ok) break;
    ColliderSlot& s = *c->slot_;
    Transform* ct = c->transform().get();
    const size_t before = shapes.size();
    if (!ScaledShapes(s, ct->lossy_scale(), inv * (ct->position() - bpos), inv * ct->rotation(), shapes)) {
      ReportBadShape(s);
      shapes.resize(before);
      continue;
    }
    GameObject* go = c->game_object().get();
    for (size_t i = before; i < shapes.size(); ++i) parts.push_back(Part{c, s.order, go->layer(), false});
  }
  if (!ok || shapes.empty()) return dynamic;
  b.proxy = world.Create(BodyKind::Dynamic, shapes, parts, Pose(bpos, brot), body->mass_, body);
  if (!b.proxy) return dynamic;
  b.pose_position = bpos;
  b.pose_rotation = brot;
  b.pose_scale = bt->lossy_scale();
  auto* rb = btRigidBody::upcast(b.proxy->object.get());
  rb->setLinearVelocity(ToBt(v));
  rb->setAngularVelocity(ToBt(w));
  if (!body->use_gravity_) {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  } else {
    rb->setGravity(ToBt(gravity));
  }
  rb->setDamping(0, 0.05f);
  return dynamic;
}

void PhysicsSystem::RebuildCollider(ColliderSlot& s) {
  Collider* c = s.collider;
  GameObject* go = A::owner(*c);
  const bool active = go && c->is_active_and_enabled();
  if (s.was_active && !active) DropPairsOf(c);
  s.was_active = active;
  Rigidbody* body = active ? c->attached_rigidbody().get() : nullptr;
  if (body && !body->slot_) body = nullptr;
  const bool is_cc = s.is_controller;
  const bool into_body = body && !body->is_kinematic_ && !c->is_trigger_ && !is_cc;
  const int layer = go ? go->layer() : 0;
  if (into_body) {
    if (s.proxy) {
      world.Destroy(s.proxy);
      s.proxy = nullptr;
    }
    s.in_body = body;
    body->slot_->parts.push_back(c);
    return;
  }
  s.in_body = nullptr;
  const BodyKind kind = is_cc ? BodyKind::Controller : body ? BodyKind::Kinematic : BodyKind::Static;
  if (!active) {
    if (s.proxy) world.SetActive(s.proxy, false);
    return;
  }
  // A rebuilt shape keeps its pairs (they are keyed by collider), so resizing sends no new Enter.
  const bool stale = !s.proxy || s.shape_dirty || s.proxy->kind != kind || s.proxy->body != body || s.proxy->parts[0].layer != layer ||
                     s.proxy->parts[0].trigger != c->is_trigger_;
  if (stale) {
    if (s.proxy) {
      world.Destroy(s.proxy);
      s.proxy = nullptr;
    }
    s.shape_dirty = false;
    Transform* t = s.transform;
    const Vector3 pos = t->position(), scale = t->lossy_scale();
    const Quaternion rot = t->rotation();
    Kept<ShapeGeometry> kept(collider_shapes_);
    std::vector<ShapeGeometry>& shapes = kept.list;
    if (!SystemFinite(pos) || !SystemFinite(rot) || !ScaledShapes(s, scale, Vector3::zero(), Quaternion::identity(), shapes)) {
      ReportBadShape(s);
      return;
    }
    Kept<Part> kept_parts(collider_parts_);
    std::vector<Part>& parts = kept_parts.list;
    parts.assign(shapes.size(), Part{c, s.order, layer, c->is_trigger_});
    s.proxy = world.Create(kind, shapes, parts, Pose(pos, rot), 0, body);
    if (!s.proxy) {
      ReportBadShape(s);
      return;
    }
    s.bad_logged = false;
    s.pose_position = pos;
    s.pose_rotation = rot;
    s.pose_scale = scale;
  } else {
    world.SetActive(s.proxy, true);
  }
}

void PhysicsSystem::SyncCollider(ColliderSlot& s) {
  Transform* t = s.transform;
  // Nothing on the transform's chain changed since the last check: the pose is still the same.
  const uint64_t changed = t->ChangedUpChain();
  if (s.synced_at != kNeverSynced && changed <= s.synced_at) return;
  Vector3 pos;
  Quaternion rot;
  t->WorldPose(changed, pos, rot);
  const Vector3 scale = LossyScale(t);
  if (!SystemFinite(pos) || !SystemFinite(rot)) {
    s.shape_dirty = true;
    structure_dirty_ = true;
    return;
  }
  if (!Same(scale, s.pose_scale)) {
    // A beam stretched each frame: its shape is made again at its new size.
    Reshaped(s);
    return;
  }
  s.synced_at = detail::g_transform_epoch;
  if (Same(rot, s.pose_rotation)) {
    if (Same(pos, s.pose_position)) return;
    // Bullet holds the basis made from this very rotation (a collider's own proxy is never a
    // dynamic body, which a step would turn): only the origin is new.
    s.pose_position = pos;
    world.SetOrigin(s.proxy, ToBt(pos));
    return;
  }
  s.pose_position = pos;
  s.pose_rotation = rot;
  // The colliders of one turned object (an enemy's body, head and contact as its carrier turns)
  // come one after another with the same rotation: its basis is made once for them.
  if (!turn_known_ || !SameBits(rot, turn_rotation_)) {
    turn_basis_ = Pose(Vector3::zero(), rot).getBasis();
    turn_rotation_ = rot;
    turn_known_ = true;
  }
  world.SetPose(s.proxy, btTransform(turn_basis_, ToBt(pos)));
}

void PhysicsSystem::SyncBody(BodySlot& b) {
  Transform* t = b.body->transform().get();
  const uint64_t changed = t->ChangedUpChain();
  if (b.synced_at != kNeverSynced && changed <= b.synced_at) return;
  const Vector3 pos = t->position();
  const Quaternion rot = t->rotation();
  if (!Same(t->lossy_scale(), b.pose_scale) || !SystemFinite(pos) || !SystemFinite(rot)) {
    b.dirty = true;
    structure_dirty_ = true;
    return;
  }
  b.synced_at = detail::g_transform_epoch;
  if (Same(pos, b.pose_position) && Same(rot, b.pose_rotation)) return;
  // Moved by code: the body is teleported there.
  b.pose_position = pos;
  b.pose_rotation = rot;
  world.SetPose(b.proxy, Pose(pos, rot));
}

void PhysicsSystem::Sync() { SyncNow(false); }

// A crowd's moved slots, a few thousand a frame, sorted by registration order in a pass or two
// over their digits rather than a comparison sort. Equal keys are one slot listed twice, so that
// the order among them is of no account.
void PhysicsSystem::SortBySeq(std::vector<SeqSlot>& list, std::vector<SeqSlot>& scratch) {
  // Below a crowd's worth, the comparison sort costs less than the digits' tables.
  constexpr size_t kFew = 1024;
  if (list.size() < kFew) {
    // The list is the moved transforms' lists one after another, mostly a few runs already in
    // order: those are merged pairwise, which costs less than a sort of the whole.
    constexpr size_t kMostRuns = 64;
    uint32_t bounds[kMostRuns + 1];
    size_t runs = 0;
    bounds[0] = 0;
    for (size_t i = 1; i < list.size() && runs < kMostRuns; ++i)
      if (list[i].seq < list[i - 1].seq) bounds[++runs] = static_cast<uint32_t>(i);
    if (runs >= kMostRuns) {
      std::sort(list.begin(), list.end(), [](const SeqSlot& a, const SeqSlot& b) { return a.seq < b.seq; });
      return;
    }
    bounds[++runs] = static_cast<uint32_t>(list.size());
    scratch.resize(list.size());
    auto seq_less = [](const SeqSlot& a, const SeqSlot& b) { return a.seq < b.seq; };
    while (runs > 1) {
      size_t kept = 0;
      for (size_t r = 0; r < runs; r += 2) {
        const uint32_t from = bounds[r], mid = bounds[r + 1], to = r + 2 <= runs ? bounds[r + 2] : mid;
        std::merge(list.begin() + from, list.begin() + mid, list.begin() + mid, list.begin() + to, scratch.begin() + from, seq_less);
        bounds[kept++] = from;
      }
      bounds[kept] = static_cast<uint32_t>(list.size());
      runs = kept;
      list.swap(scratch);
    }
    return;
  }
  uint64_t bits = 0;
  for (const SeqSlot& e : list) bits |= e.seq;
  constexpr int kDigit = 11;
  constexpr uint64_t kMask = (uint64_t{1} << kDigit) - 1;
  scratch.resize(list.size());
  for (int shift = 0; shift < 64 && (bits >> shift) != 0; shift += kDigit) {
    uint32_t place[kMask + 1] = {};
    for (const SeqSlot& e : list) ++place[(e.seq >> shift) & kMask];
    uint32_t sum = 0;
    for (uint32_t& p : place) {
      const uint32_t n = p;
      p = sum;
      sum += n;
    }
    for (const SeqSlot& e : list) scratch[place[(e.seq >> shift) & kMask]++] = e;
    list.swap(scratch);
  }
}

// The slots on or below each transform moved since the last look, listed for a pose check; false
// when so much moved that one pass over every slot is cheaper than finding them.
bool PhysicsSystem::CollectMoved() {
  Transform::TakeMoved(moved_);
  if (linked_ == 0) return true;
  if (moved_.size() * 4 > colliders_.size() + bodies_.size()) return false;
  if (below_epoch_ != detail::g_watched_hierarchy_epoch) ForgetAllBelow();
  // A crowd's moved roots, their entries and their bodies lie all over the heap: each is asked for
  // a few roots ahead, along the chain that leads to it (the root's line also serves the pose
  // checks that follow).
  constexpr size_t kRootsAhead = 16, kLinksAhead = 10, kBodiesAhead = 5;
  const size_t count = moved_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kRootsAhead < count)
      if (const Transform* ahead = moved_[i + kRootsAhead]) PrefetchWatchLine(ahead);
    if (i + kLinksAhead < count)
      if (const Transform* ahead = moved_[i + kLinksAhead]; ahead && ahead->watched_below() != 0)
        if (const uint32_t w = ahead->watch_index(); w != 0 && w < links_.size()) {
          // From its owner to its list of bodies: what the walk reads of it.
          const TransformLinks& e = links_[w];
          detail::PrefetchLines(&e.owner, static_cast<size_t>(reinterpret_cast<const char*>(&e.bodies_count + 1) -
                                                              reinterpret_cast<const char*>(&e.owner)));
        }
    if (i + kBodiesAhead < count)
      if (const Transform* ahead = moved_[i + kBodiesAhead]; ahead && ahead->watched_below() != 0)
        if (const TransformLinks* l = LinksOf(ahead); l && l->below_known && l->bodies_count != 0 && l->bodies_begin < below_bodies_.size())
          detail::Prefetch(&below_bodies_[l->bodies_begin]->pending);
    Transform* root = moved_[i];
    if (!root || root->watched_below() == 0) continue;
    TransformLinks* at = LinksOf(root);
    if (!at) at = &links_[NewLinks(root)];
    if (!at->below_known) FindBelow(root, *at);
    pending_colliders_.insert(pending_colliders_.end(), at->below_first, at->below_first + at->below_count);
    if (at->more_count != 0) {
      const SeqSlot* more = below_colliders_.data() + at->more_begin;
      pending_colliders_.insert(pending_colliders_.end(), more, more + at->more_count);
    }
    for (uint32_t i = 0; i < at->bodies_count; ++i)
      if (BodySlot* b = below_bodies_[at->bodies_begin + i]; !b->pending) {
        b->pending = true;
        pending_bodies_.push_back(b);
      }
  }
  return true;
}

void PhysicsSystem::FindBelow(Transform* root, TransformLinks& into) {
  Forget(into);
  if (below_colliders_.capacity() == 0) {
    below_colliders_.reserve(1024);
    below_bodies_.reserve(1024);
  }
  found_colliders_.clear();
  found_bodies_.clear();
  walk_.push_back(root);
  while (!walk_.empty()) {
    Transform* t = walk_.back();
    walk_.pop_back();
    // The slots on this branch not yet found: the walk leaves the children once they are all seen.
    int64_t left = t->watched_below();
    if (TransformLinks* l = LinksOf(t)) {
      left -= static_cast<int64_t>(l->colliders.size() + l->bodies.size());
      found_colliders_.insert(found_colliders_.end(), l->colliders.begin(), l->colliders.end());
      found_bodies_.insert(found_bodies_.end(), l->bodies.begin(), l->bodies.end());
    }
    for (Transform* child : A::children(*t)) {
      if (left <= 0) break;
      if (const uint32_t below = child->watched_below(); below != 0) {
        walk_.push_back(child);
        left -= below;
      }
    }
  }
  const size_t in_place = std::min<size_t>(found_colliders_.size(), kBelowInPlace);
  const size_t more = found_colliders_.size() - in_place;
  // The shared lists start over rather than grow once half of them is out of use, and in any case
  // past a few thousand entries out of use.
  const size_t used = below_colliders_.size() + below_bodies_.size();
  const bool full = below_colliders_.size() + more > below_colliders_.capacity() ||
                    below_bodies_.size() + found_bodies_.size() > below_bodies_.capacity();
  if (more + found_bodies_.size() != 0 && ((full && used > 2 * below_live_) || used > 2 * below_live_ + 4096)) {
    for (size_t i = 1; i < links_.size(); ++i)
      if (links_[i].more_count + links_[i].bodies_count != 0) Forget(links_[i]);
    below_colliders_.clear();
    below_bodies_.clear();
  }
  std::copy(found_colliders_.begin(), found_colliders_.begin() + static_cast<std::ptrdiff_t>(in_place), into.below_first);
  into.below_count = static_cast<uint8_t>(in_place);
  into.more_begin = static_cast<uint32_t>(below_colliders_.size());
  into.more_count = static_cast<uint32_t>(more);
  below_colliders_.insert(below_colliders_.end(), found_colliders_.begin() + static_cast<std::ptrdiff_t>(in_place),
                          found_colliders_.end());
  into.bodies_begin = static_cast<uint32_t>(below_bodies_.size());
  into.bodies_count = static_cast<uint32_t>(found_bodies_.size());
  below_bodies_.insert(below_bodies_.end(), found_bodies_.begin(), found_bodies_.end());
  below_live_ += more + found_bodies_.size();
  into.below_known = true;
}

void PhysicsSystem::ActivationChanged(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s || s->activation) return;
  s->activation = true;
  activations_.push_back(s);
}

// Whether a full rebuild would change this collider's own proxy only: no dynamic body's compound
// holds it now or would hold it.
bool PhysicsSystem::ActivationIsLocal(ColliderSlot& s) {
  if (s.in_body) return false;
  Collider* c = s.collider;
  GameObject* go = A::owner(*c);
  if (!go || !c->is_active_and_enabled()) return true;
  if (c->is_trigger_ || s.is_controller) return true;
  Rigidbody* body = c->attached_rigidbody().get();
  return !body || !body->slot_ || body->is_kinematic_;
}

void PhysicsSystem::ApplyActivations() {
  if (activations_.empty()) return;
  for (ColliderSlot* a : activations_)
    if (!ActivationIsLocal(*a)) {
      local_dirty_ = true;
      return;  // the rebuild of the bodies takes them all
    }
  // In slot order, as a rebuild would meet them.
  std::sort(activations_.begin(), activations_.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->seq < b->seq; });
  for (ColliderSlot* a : activations_) {
    a->activation = false;
    RebuildCollider(*a);
    // A proxy back in the world takes its transform's pose, which may have moved meanwhile.
    a->synced_at = kNeverSynced;
    pending_colliders_.push_back({a->seq, a});
  }
  activations_.clear();
}

void PhysicsSystem::CollidersBelow(Transform* root, std::vector<ColliderSlot*>& out) {
  if (!root || root->watched_below() == 0) return;
  walk_.push_back(root);
  while (!walk_.empty()) {
    Transform* t = walk_.back();
    walk_.pop_back();
    if (TransformLinks* l = LinksOf(t))
      for (const SeqSlot& e : l->colliders) out.push_back(e.slot);
    for (Transform* child : A::children(*t))
      if (child->watched_below() != 0) walk_.push_back(child);
  }
}

bool PhysicsSystem::RebuildLocally() {
  // A collider may now belong to a body that nothing listed, or a failed proxy waits for its retry:
  // only a full rebuild finds those. A layer edit that no full sync saw yet is read by it too.
  if (!MayRebuildLocally()) return false;
  // The listed bodies with every collider on or below them, the activated colliders, and every
  // body that any of those colliders belongs to or joins, until nothing more is reached.
  std::vector<ColliderSlot*>& colliders = local_walk_;
  colliders.clear();
  auto add = [&colliders](ColliderSlot* s) {
    if (s->in_local) return;
    s->in_local = true;
    colliders.push_back(s);
  };
  for (ColliderSlot* s : local_colliders_) add(s);
  for (ColliderSlot* s : activations_) add(s);
  // Past this share of the colliders one pass over all of them costs no more.
  const size_t most = colliders_.size() / 2 + 8;
  size_t seen_colliders = 0, seen_bodies = 0;
  while (seen_colliders < colliders.size() || seen_bodies < local_bodies_.size()) {
    for (; seen_bodies < local_bodies_.size(); ++seen_bodies) {
      const size_t from = colliders.size();
      CollidersBelow(local_bodies_[seen_bodies]->transform, colliders);
      // Listed as found; only the ones not taken yet stay.
      size_t kept = from;
      for (size_t i = from; i < colliders.size(); ++i) {
        ColliderSlot* s = colliders[i];
        if (s->in_local) continue;
        s->in_local = true;
        colliders[kept++] = s;
      }
      colliders.resize(kept);
    }
    for (; seen_colliders < colliders.size(); ++seen_colliders) {
      ColliderSlot* s = colliders[seen_colliders];
      if (s->in_body) TouchBody(s->in_body->slot_);
      if (A::owner(*s->collider))
        if (Rigidbody* body = s->collider->attached_rigidbody().get(); body && body->slot_) TouchBody(body->slot_);
    }
    if (colliders.size() > most || structure_dirty_) {
      for (ColliderSlot* s : colliders) s->in_local = false;
      return false;
    }
  }
  // As the full rebuild does, for these alone and in the same order: colliders, then bodies.
  for (BodySlot* b : local_bodies_) {
    b->synced_at = kNeverSynced;
    b->scratch.swap(b->parts);
    b->parts.clear();
  }
  for (ColliderSlot* a : activations_) a->activation = false;
  activations_.clear();
  auto by_seq = [](const auto* a, const auto* b) { return a->seq < b->seq; };
  std::sort(colliders.begin(), colliders.end(), by_seq);
  for (ColliderSlot* s : colliders) {
    s->in_local = false;
    s->synced_at = kNeverSynced;
    RebuildCollider(*s);
    if (Failed(*s)) has_failures_ = true;
    pending_colliders_.push_back({s->seq, s});
  }
  std::sort(local_bodies_.begin(), local_bodies_.end(), by_seq);
  for (BodySlot* b : local_bodies_) {
    b->in_local = false;
    const bool moving = RebuildBody(*b);
    EraseValue(moving_bodies_, b);
    if (moving) moving_bodies_.insert(std::lower_bound(moving_bodies_.begin(), moving_bodies_.end(), b, by_seq), b);
    if (Failed(*b)) has_failures_ = true;
    if (!b->pending) {
      b->pending = true;
      pending_bodies_.push_back(b);
    }
  }
  local_bodies_.clear();
  local_colliders_.clear();
  local_dirty_ = false;
  return true;
}

void PhysicsSystem::SyncNow(bool full) {
  if (!full && !structure_dirty_ && !local_dirty_ && activations_.empty() && detail::g_moved_transforms.empty()) return;
  // A layer edit does not announce itself to the physics, only to the epoch: after one, a full
  // sync looks at every collider (a rebuild, when due, reads every layer anyway).
  if (full && !structure_dirty_ && detail::g_layer_epoch != layer_epoch_) {
    for (auto& s : colliders_) {
      if (!s->proxy) continue;
      GameObject* go = A::owner(*s->collider);
      if (go && (s->proxy->parts[0].layer != go->layer() || s->proxy->parts[0].trigger != s->collider->is_trigger_))
        structure_dirty_ = true;
    }
    // A dynamic body's compound holds a layer for each of its colliders.
    for (auto& b : bodies_) {
      if (!b->proxy) continue;
      for (const Part& part : b->proxy->parts) {
        GameObject* go = A::owner(*static_cast<Collider*>(part.collider));
        if (go && part.layer != go->layer()) {
          b->dirty = true;
          structure_dirty_ = true;
          break;
        }
      }
    }
  }
  if (full) layer_epoch_ = detail::g_layer_epoch;
  FollowReplacedTransforms();
  bool check_all = !CollectMoved();
  for (int pass = 0; pass < 2; ++pass) {
    // On the second pass: the shapes whose scale the first found changed.
    if (pass == 0 || reshaped_) RebuildChanged();
    if (structure_dirty_ || check_all) {
      if (structure_dirty_) Rebuild();
      structure_dirty_ = check_all = false;
      // Every slot is compared again after a rebuild, in slot order.
      for (BodySlot* b : pending_bodies_) b->pending = false;
      pending_colliders_.clear();
      pending_bodies_.clear();
      for (auto& b : bodies_)
        if (b->proxy) SyncBody(*b);
      for (auto& s : colliders_)
        if (s->proxy && s->proxy->active) SyncCollider(*s);
    } else {
      // Only what sits on or below a moved transform can have a new pose; checked in slot order.
      auto by_seq = [](const auto* a, const auto* b) { return a->seq < b->seq; };
      // A crowd's bodies come in order nearly every time: a look costs less than a sort of them.
      if (pending_bodies_.size() > 1 && !std::is_sorted(pending_bodies_.begin(), pending_bodies_.end(), by_seq))
        std::sort(pending_bodies_.begin(), pending_bodies_.end(), by_seq);
      if (pending_colliders_.size() > 1) {
        // The moved transforms come mostly in the order their slots were made: a look costs less
        // than a sort of what is in order already.
        auto seq_less = [](const SeqSlot& a, const SeqSlot& b) { return a.seq < b.seq; };
        if (!std::is_sorted(pending_colliders_.begin(), pending_colliders_.end(), seq_less))
          SortBySeq(pending_colliders_, seq_scratch_);
        pending_colliders_.erase(std::unique(pending_colliders_.begin(), pending_colliders_.end(),
                                             [](const SeqSlot& a, const SeqSlot& b) { return a.seq == b.seq; }),
                                 pending_colliders_.end());
      }
      for (BodySlot* b : pending_bodies_) {
        b->pending = false;
        if (b->proxy) SyncBody(*b);
      }
      // The slots, their proxies and transforms and the proxies' Bullet objects lie all over the
      // heap, and most of the crowd's moves touch each once a frame: each is asked for a few slots
      // ahead of its pose check, along the chain that leads to it.
      const SeqSlot* list = pending_colliders_.data();
      const size_t count = pending_colliders_.size();
      constexpr size_t kSlotsAhead = 12, kProxiesAhead = 8, kObjectsAhead = 4, kEntriesAhead = 2;
      for (size_t i = 0; i < count; ++i) {
        if (i + kSlotsAhead < count) detail::Prefetch(list[i + kSlotsAhead].slot);
        if (i + kProxiesAhead < count) {
          const ColliderSlot* ahead = list[i + kProxiesAhead].slot;
          // The record's first two lines (the second holds its place in the queries' lists) and
          // the one of its box's offset and half extents.
          if (const Proxy* p = ahead->proxy) {
            detail::PrefetchLines(p, 2 * 64);
            detail::Prefetch(&p->offset);
          }
          PrefetchPoseLines(ahead->transform);
        }
        if (i + kObjectsAhead < count)
          if (const Proxy* ahead = list[i + kObjectsAhead].slot->proxy) {
            detail::Prefetch(ahead->object.get());
            world.PrefetchMove(*ahead);
          }
        // The broadphase entry is found through the object, asked for above a little earlier.
        if (i + kEntriesAhead < count)
          if (const Proxy* ahead = list[i + kEntriesAhead].slot->proxy) World::PrefetchEntry(*ahead);
        ColliderSlot& s = *list[i].slot;
        if (s.proxy && s.proxy->active) SyncCollider(s);
      }
      pending_bodies_.clear();
      pending_colliders_.clear();
    }
    seen_epoch_ = detail::g_transform_epoch;
    if (!structure_dirty_ && !reshaped_) break;  // a scale change asks for one more rebuild
  }
}

void PhysicsSystem::FixedStep(float dt) {
  SyncNow(true);
  if (!(dt > 0)) return;
  // Forces, pre-step velocities for the collision records, and bodies without any solid shape. Only
  // the bodies that are on and not kinematic take part, and the sync above rebuilt their list if
  // any body was switched on, off or to kinematic (pools keep hundreds of bodies switched off).
  for (BodySlot* bp : moving_bodies_) {
    BodySlot& b = *bp;
    Rigidbody* body = b.body;
    const Vector3 dv = body->pending_velocity_change_;
    body->pending_velocity_change_ = Vector3::zero();
    if (body->is_kinematic_ || !body->is_active_and_enabled()) continue;
    if (b.proxy) {
      auto* rb = btRigidBody::upcast(b.proxy->object.get());
      if (!Same(dv, Vector3::zero())) {
        rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(dv));
        rb->activate(true);
      }
      b.pre_step_velocity = FromBt(rb->getLinearVelocity());
    } else {
      // No shape to collide with: Bullet has nothing to simulate, so the body just flies.
      Vector3 v = body->velocity_ + dv;
      if (body->use_gravity_) v += gravity * dt;
      body->velocity_ = v;
      b.pre_step_velocity = v;
      Transform* t = body->transform().get();
      t->set_position(t->position() + v * dt);
    }
  }
  // Forces given to any other body lapse with the step.
  for (Rigidbody* body : forced_) body->pending_velocity_change_ = Vector3::zero();
  forced_.clear();
  world.Step(dt);
  // Only bodies on that list have a compound in the world.
  for (BodySlot* bp : moving_bodies_) {
    BodySlot& b = *bp;
    if (!b.proxy) continue;
    const btTransform& wt = b.proxy->object->getWorldTransform();
    const Vector3 pos = FromBt(wt.getOrigin());
    const Quaternion rot = FromBt(wt.getRotation());
    Transform* t = b.body->transform().get();
    t->set_position(pos);
    t->set_rotation(rot);
    // Cache what the transform now reports, so the next sync sees no teleport.
    b.pose_position = t->position();
    b.pose_rotation = t->rotation();
  }
  DeliverMessages();
}

namespace {

Vector3 PreStepVelocityOf(Collider* c) {
  Ref<Rigidbody> body = c->attached_rigidbody();
  if (!body) return Vector3::zero();
  return PhysicsSystem::PreStepVelocity(body.get());
}

// Fills col (its contact list keeps its storage) as self hears about other.
void MakeCollision(Collision& col, Collider* self, Collider* other, const PointList& points, bool self_is_a) {
  col.collider_ = Ref<Collider>(other);
  col.game_object_ = other->game_object();
  col.rigidbody_ = other->attached_rigidbody();
  col.transform_ = col.rigidbody_ ? col.rigidbody_->transform() : other->transform();
  col.relative_velocity_ = PreStepVelocityOf(self) - PreStepVelocityOf(other);
  col.contacts_.clear();
  for (const btManifoldPoint& p : points) {
    ContactPoint cp;
    cp.point = FromBt(self_is_a ? p.m_positionWorldOnA : p.m_positionWorldOnB);
    cp.normal = FromBt(self_is_a ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
    cp.this_collider = Ref<Collider>(self);
    cp.other_collider = Ref<Collider>(other);
    cp.separation = p.getDistance();
    col.contacts_.push_back(cp);
  }
}

}  // namespace

Vector3 PhysicsSystem::PreStepVelocity(Rigidbody* body) {
  if (body->slot_ && !body->is_kinematic_) return body->slot_->pre_step_velocity;
  return body->velocity();
}

void PhysicsSystem::DeliverMessages() {
  // A callback that steps the physics again gets buffers of its own.
  DeliveryBuffers nested;
  DeliveryBuffers& buf = delivering_ ? nested : delivery_;
  const bool outer = !delivering_;
  delivering_ = true;
  struct Done {
    bool& flag;
    bool outer;
    ~Done() {
      if (outer) flag = false;
    }
  } done{delivering_, outer};

  const size_t raw_count = world.CollectPairs(buf.raw);
  std::vector<CurrentPair>& current = buf.current;
  current.clear();
  for (size_t i = 0; i < raw_count; ++i) {
    const ContactPair& p = buf.raw[i];
    auto* ca = static_cast<Collider*>(p.a->collider);
    auto* cb = static_cast<Collider*>(p.b->collider);
    if (ca == cb) continue;
    const bool trigger = p.a->trigger || p.b->trigger;
    const bool collision = !trigger && (p.proxy_a->kind == BodyKind::Dynamic || p.proxy_b->kind == BodyKind::Dynamic);
    if (!trigger && !collision) continue;
    const bool a_first = p.a->order < p.b->order;
    const PairKey key = a_first ? std::make_pair(p.a->order, p.b->order) : std::make_pair(p.b->order, p.a->order);
    current.push_back(CurrentPair{key, a_first ? ca : cb, a_first ? cb : ca, trigger, &p.points, a_first, i});
  }
  // By key; of two reports of one pair of colliders the first met counts. The report index breaks
  // ties, so an in-place sort gives the stable order without a stable sort's scratch buffer.
  std::sort(current.begin(), current.end(), [](const CurrentPair& x, const CurrentPair& y) {
    return x.key < y.key || (x.key == y.key && x.seen < y.seen);
  });
  current.erase(std::unique(current.begin(), current.end(), [](const CurrentPair& x, const CurrentPair& y) { return x.key == y.key; }),
                current.end());

  std::vector<PairEvent>& events = buf.events;
  events.clear();
  next_pairs_.clear();
  auto prev = pairs_.begin();
  for (const CurrentPair& cur : current) {
    const PairKey& key = cur.key;
    while (prev != pairs_.end() && prev->first < key) {
      if (prev->second.a && prev->second.b)
        events.push_back({Phase::Exit, prev->second.a, prev->second.b, prev->second.trigger, nullptr, true});
      ++prev;
    }
    const bool stay = prev != pairs_.end() && prev->first == key && prev->second.trigger == cur.trigger;
    if (prev != pairs_.end() && prev->first == key) {
      if (!stay && prev->second.a && prev->second.b)
        events.push_back({Phase::Exit, prev->second.a, prev->second.b, prev->second.trigger, nullptr, true});
      ++prev;
    }
    Ref<Collider> ra(cur.a), rb(cur.b);
    events.push_back({stay ? Phase::Stay : Phase::Enter, ra, rb, cur.trigger, cur.points, cur.a_first});
    next_pairs_.emplace_back(key, PairState{ra, rb, cur.trigger});
  }
  for (; prev != pairs_.end(); ++prev)
    if (prev->second.a && prev->second.b)
      events.push_back({Phase::Exit, prev->second.a, prev->second.b, prev->second.trigger, nullptr, true});
  pairs_.swap(next_pairs_);

  static const PointList kNoPoints;
  std::vector<Ref<Behaviour>>& receivers = buf.receivers;
  for (const PairEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      // A callback earlier in this step may have switched one side off: it hears nothing more.
      if (!self || !other || !self->is_active_and_enabled() || !other->is_active_and_enabled()) continue;
      Receivers(self, receivers, receiver_types_);
      if (receivers.empty()) continue;
      if (e.trigger) {
        const Ref<Collider> arg(other);
        for (const Ref<Behaviour>& r : receivers) {
          Behaviour* b = r.get();
          if (!b) continue;
          switch (e.phase) {
            case Phase::Enter: detail::Deliver("OnTriggerEnter", [&] { b->OnTriggerEnter(arg); }); break;
            case Phase::Stay: detail::Deliver("OnTriggerStay", [&] { b->OnTriggerStay(arg); }); break;
            case Phase::Exit: detail::Deliver("OnTriggerExit", [&] { b->OnTriggerExit(arg); }); break;
          }
        }
      } else {
        // Points come as seen from the pair's first collider in Bullet's report.
        const bool self_is_raw_a = (side == 0) == e.a_first;
        Collision& col = buf.collision;
        MakeCollision(col, self, other, e.points ? *e.points : kNoPoints, self_is_raw_a);
        for (const Ref<Behaviour>& r : receivers) {
          Behaviour* b = r.get();
          if (!b) continue;
          switch (e.phase) {
            case Phase::Enter: detail::Deliver("OnCollisionEnter", [&] { b->OnCollisionEnter(col); }); break;
            case Phase::Stay: detail::Deliver("OnCollisionStay", [&] { b->OnCollisionStay(col); }); break;
            case Phase::Exit: detail::Deliver("OnCollisionExit", [&] { b->OnCollisionExit(col); }); break;
          }
        }
      }
    }
  }
}

void PhysicsSystem::ShapeChanged(Collider* c) {
  if (ColliderSlot* s = c->slot_) Reshaped(*s);
}

void PhysicsSystem::Reshaped(ColliderSlot& s) {
  s.shape_dirty = true;
  reshaped_ = true;
  if (s.in_body && s.in_body->slot_) {
    s.in_body->slot_->dirty = true;
    TouchBody(s.in_body->slot_);
  } else if (!s.activation) {
    // Made again as an activation would make it (through its body's rebuild, should it join one).
    s.activation = true;
    activations_.push_back(&s);
  }
}

bool PhysicsSystem::MayRebuildLocally() const {
  return !has_failures_ && hierarchy_epoch_ == detail::g_watched_hierarchy_epoch && detail::g_layer_epoch == layer_epoch_;
}

void PhysicsSystem::RebuildChanged() {
  // A reshaped collider alone is what a full rebuild would change, under the same conditions as a
  // body's local rebuild.
  if (reshaped_ && !MayRebuildLocally()) structure_dirty_ = true;
  reshaped_ = false;
  // With bodies to rebuild, their rebuild takes the activations, in slot order with the rest.
  if (!structure_dirty_ && !local_dirty_) ApplyActivations();
  if (local_dirty_ && !structure_dirty_ && !RebuildLocally()) structure_dirty_ = true;
}

Bounds PhysicsSystem::BoundsOf(const Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return Bounds{};
  Sync();
  btVector3 lo, hi;
  if (s->proxy && s->proxy->active) {
    s->proxy->shape->getAabb(s->proxy->object->getWorldTransform(), lo, hi);
  } else if (s->in_body && s->in_body->slot_ && s->in_body->slot_->proxy) {
    const Proxy* p = s->in_body->slot_->proxy;
    if (p->shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
      p->shape->getAabb(p->object->getWorldTransform(), lo, hi);
      const Vector3 l = FromBt(lo), h = FromBt(hi);
      return Bounds{(l + h) * 0.5f, (h - l) * 0.5f};
    }
    auto* compound = static_cast<const btCompoundShape*>(p->shape.get());
    bool found = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      if (p->parts[static_cast<size_t>(i)].collider != c) continue;
      btVector3 a, b;
      compound->getChildShape(i)->getAabb(p->object->getWorldTransform() * compound->getChildTransform(i), a, b);
      if (!found) {
        lo = a;
        hi = b;
        found = true;
      } else {
        lo.setMin(a);
        hi.setMax(b);
      }
    }
    if (!found) return Bounds{};
  } else {
    return Bounds{};
  }
  const Vector3 l = FromBt(lo), h = FromBt(hi);
  return Bounds{(l + h) * 0.5f, (h - l) * 0.5f};
}

void PhysicsSystem::BodyChanged(Rigidbody* b) {
  if (!b->slot_) return;
  b->slot_->dirty = true;
  TouchBody(b->slot_);
}

void PhysicsSystem::BodyActivityChanged(Rigidbody* b) {
  if (b->slot_) TouchBody(b->slot_);
  else structure_dirty_ = true;
}

void PhysicsSystem::TouchBody(BodySlot* b) {
  if (!b) {
    structure_dirty_ = true;
    return;
  }
  local_dirty_ = true;
  if (b->in_local) return;
  b->in_local = true;
  local_bodies_.push_back(b);
}

Vector3 PhysicsSystem::BodyVelocity(const Rigidbody* b, bool angular) {
  if (b->slot_ && b->slot_->proxy) {
    auto* rb = btRigidBody::upcast(b->slot_->proxy->object.get());
    return FromBt(angular ? rb->getAngularVelocity() : rb->getLinearVelocity());
  }
  return angular ? b->angular_velocity_ : b->velocity_;
}

void PhysicsSystem::SetBodyVelocity(Rigidbody* b, Vector3 v, bool angular) {
  if (!b->slot_ || !b->slot_->proxy) return;
  auto* rb = btRigidBody::upcast(b->slot_->proxy->object.get());
  if (angular)
    rb->setAngularVelocity(ToBt(v));
  else
    rb->setLinearVelocity(ToBt(v));
  rb->activate(true);
}

void PhysicsSystem::ControllerMoved(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s || !s->proxy) return;
  SyncCollider(*s);
}

}  // namespace engine::physics_detail
