/*
 * Connects colliders to the physics world. Lifecycle messages register a collider, report changes
 * of its activation and unregister it; setters store the new value and call ShapeChanged, which
 * passes the edit on only while the collider holds a slot. Describe goes the other way: it checks
 * the stored sizes, then appends one primitive in local space, or returns false and appends
 * nothing. MeshCollider also owns a copy of its triangles that the shape points into, so it must
 * leave the physics world before that copy is freed.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::PhysicsSystem;
using physics_detail::ShapeGeometry;
using physics_detail::ToBt;

namespace {
bool ColliderFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() { DetachFromPhysics(); }

void Collider::Awake() { PhysicsSystem::Get().Register(this); }
void Collider::OnEnable() { PhysicsSystem::Get().ActivationChanged(this); }
void Collider::OnDisable() {
  // The engine drops a disabled collider's contacts without exit messages.
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.DropPairsOf(this);
  sys.ActivationChanged(this);
}
void Collider::OnDestroy() { PhysicsSystem::Get().Unregister(this); }

void Collider::set_is_trigger(bool on) {
  // Setting the same value again must not cost a shape rebuild.
  if (is_trigger_ == on) return;
  is_trigger_ = on;
  ShapeChanged();
}

// Without a slot the edit is only stored, and Describe picks it up whenever it is next called.
void Collider::ShapeChanged() {
  if (slot_) PhysicsSystem::Get().ShapeChanged(this);
}

// Needed by destructors, which may run on a collider that holds no slot; the early return then
// leaves the physics system alone.
void Collider::DetachFromPhysics() {
  if (!slot_) return;
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.Unregister(this);
  sys.ForgetBelowEverywhere();
}

Ref<Rigidbody> Collider::attached_rigidbody() const { return GetComponentInParent<Rigidbody>(); }

// Without a slot there is no shape to measure, so the result is a default Bounds rather than an
// error.
Bounds Collider::bounds() const { return slot_ ? PhysicsSystem::Get().BoundsOf(this) : Bounds{}; }

// Works on the world-space box, not the shape: for a sphere the answer may be a box corner that
// lies outside the sphere.
Vector3 Collider::ClosestPointOnBounds(Vector3 p) const { return bounds().ClosestPoint(p); }

void SphereCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}
void SphereCollider::set_center(Vector3 c) {
  center_ = c;
  ShapeChanged();
}
bool SphereCollider::Describe(std::vector<ShapeGeometry>& out) const {
  // Written as !(radius_ > 0) so that NaN, for which every comparison is false, is refused along
  // with zero and negative radii; isfinite then stops infinity.
  if (!(radius_ > 0) || !std::isfinite(radius_) || !ColliderFinite(center_)) return false;
  ShapeGeometry s;
  s.type = ShapeGeometry::Sphere;
  s.center = ToBt(center_);
  s.radius = radius_;
  out.push_back(s);
  return true;
}

void BoxCollider::set_size(Vector3 v) {
  size_ = v;
  ShapeChanged();
}
void BoxCollider::set_center(Vector3 c) {
  center_ = c;
  ShapeChanged();
}
bool BoxCollider::Describe(std::vector<ShapeGeometry>& out) const {
  if (!ColliderFinite(size_) || !ColliderFinite(center_) || !(size_.x > 0) || !(size_.y > 0) || !(size_.z > 0)) return false;
  ShapeGeometry s;
  s.type = ShapeGeometry::Box;
  s.center = ToBt(center_);
  // Bullet boxes are given by half extents: the default size of 1 on each axis becomes 0.5.
  s.half_extents = ToBt(size_ * 0.5f);
  out.push_back(s);
  return true;
}

void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}
void CapsuleCollider::set_height(float h) {
  height_ = h;
  ShapeChanged();
}
void CapsuleCollider::set_center(Vector3 c) {
  center_ = c;
  ShapeChanged();
}
void CapsuleCollider::set_direction(int axis) {
  direction_ = axis;
  ShapeChanged();
}
bool CapsuleCollider::Describe(std::vector<ShapeGeometry>& out) const {
  // The axis must be 0, 1 or 2. The setter stores any number, so a bad one is refused here, when
  // the shape is described.
  if (!(radius_ > 0) || !(height_ > 0) || !std::isfinite(radius_) || !std::isfinite(height_) || !ColliderFinite(center_) ||
      direction_ < 0 || direction_ > 2)
    return false;
  ShapeGeometry s;
  s.type = ShapeGeometry::Capsule;
  s.center = ToBt(center_);
  s.radius = radius_;
  s.height = height_;
  s.axis = direction_;
  out.push_back(s);
  return true;
}

ENGINE_COMPONENT(SphereCollider);
ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(CapsuleCollider);
ENGINE_COMPONENT(MeshCollider);

struct MeshCollider::MeshCache {
  physics_detail::MeshData data;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() {
  // The Bullet shape reads the cache; it must go first.
  DetachFromPhysics();
  delete cache_;
}

void MeshCollider::set_shared_mesh(Ref<Mesh> mesh) {
  shared_mesh_ = mesh;
  ShapeChanged();
}

bool MeshCollider::Describe(std::vector<ShapeGeometry>& out) const {
  const Mesh* mesh = shared_mesh_.get();
  if (!mesh) return false;
  const std::vector<Vector3>& vertices = mesh->vertices();
  const std::vector<int>& triangles = mesh->triangles();
  // Three indices make one triangle: 6 indices are two triangles, while 0 or 7 refuse the whole
  // mesh.
  if (triangles.size() < 3 || triangles.size() % 3 != 0) return false;
  // All indices and vertices are checked before the cache is touched, so a refused mesh leaves the
  // earlier copy as it was. With 4 vertices, index 4 is already out of range.
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  for (Vector3 v : vertices)
    if (!ColliderFinite(v)) return false;
  // Bullet reads the triangles in place, so they are copied where they stay put until the rebuild.
  if (!cache_) cache_ = new MeshCache();
  // The cache object is made once and refilled, so the address handed out in s.mesh stays the same
  // across rebuilds.
  cache_->data.vertices.clear();
  for (Vector3 v : vertices) cache_->data.vertices.push_back(ToBt(v));
  cache_->data.indices = triangles;
  ShapeGeometry s;
  s.type = ShapeGeometry::Mesh;
  s.mesh = &cache_->data;
  out.push_back(s);
  return true;
}

// Keep this table above the others: statics in one file are initialised in order of definition,
// and each subclass table takes this one as its base.
const FieldTable<Collider> Collider::fields{{"is_trigger", &Collider::is_trigger_}};

const FieldTable<SphereCollider> SphereCollider::fields{
    Collider::fields, {{"radius", &SphereCollider::radius_}, {"center", &SphereCollider::center_}}};

const FieldTable<BoxCollider> BoxCollider::fields{Collider::fields,
                                                  {{"size", &BoxCollider::size_}, {"center", &BoxCollider::center_}}};

const FieldTable<CapsuleCollider> CapsuleCollider::fields{Collider::fields,
                                                          {{"radius", &CapsuleCollider::radius_},
                                                           {"height", &CapsuleCollider::height_},
                                                           {"center", &CapsuleCollider::center_},
                                                           {"direction", &CapsuleCollider::direction_}}};

const FieldTable<MeshCollider> MeshCollider::fields{Collider::fields, {{"shared_mesh", &MeshCollider::shared_mesh_}}};

}  // namespace engine
