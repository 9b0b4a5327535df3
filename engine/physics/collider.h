#pragma once
// Colliders: the shapes the physics world sees. They follow their transform (position, rotation,
// scale) and their object's active state; Bullet's objects behind them live in engine/physics only.
#include <cstdint>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/field_table.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsSystem;
struct ColliderSlot;
struct ShapeGeometry;
}  // namespace physics_detail

// A Behaviour underneath so that it hears its object's activation, enabling and destruction; enabled()
// and set_enabled() are the collider's own switch.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool on);
  Bounds bounds() const;                      // world-space box around the shape
  Ref<Rigidbody> attached_rigidbody() const;  // own or nearest parent's
  Vector3 ClosestPointOnBounds(Vector3 p) const;

 protected:
  // Appends this collider's primitives in its own transform's local space (unscaled); false when the
  // size is not usable.
  virtual bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const = 0;
  void ShapeChanged();  // size or centre edited: rebuild the Bullet shape before the next step or query
  void DetachFromPhysics();  // leaves the physics world now (before a subclass frees shape data)

 public:
  // Physics registration follows the lifecycle; subclasses do not override these.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool is_trigger_ = false;
  static const FieldTable<Collider> fields;

 private:
  friend class physics_detail::PhysicsSystem;
  physics_detail::ColliderSlot* slot_ = nullptr;
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  Vector3 center() const { return center_; }
  void set_center(Vector3 c);

  float radius_ = 0.5f;
  Vector3 center_{0, 0, 0};
  static const FieldTable<SphereCollider> fields;

 protected:
  bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const override;
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void set_size(Vector3 s);
  Vector3 center() const { return center_; }
  void set_center(Vector3 c);

  Vector3 size_{1, 1, 1};
  Vector3 center_{0, 0, 0};
  static const FieldTable<BoxCollider> fields;

 protected:
  bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }  // total height, caps included
  void set_height(float h);
  Vector3 center() const { return center_; }
  void set_center(Vector3 c);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void set_direction(int axis);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_{0, 0, 0};
  int direction_ = 1;
  static const FieldTable<CapsuleCollider> fields;

 protected:
  bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const override;
};

// Static triangle mesh for level geometry; the triangles come from its mesh asset.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  Ref<Mesh> shared_mesh() const { return shared_mesh_; }
  void set_shared_mesh(Ref<Mesh> mesh);  // the triangles are read again from the new mesh

  Ref<Mesh> shared_mesh_;
  static const FieldTable<MeshCollider> fields;

 protected:
  bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const override;

 private:
  struct MeshCache;
  mutable MeshCache* cache_ = nullptr;
};

}  // namespace engine
