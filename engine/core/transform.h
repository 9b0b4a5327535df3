#pragma once
// Transform: local pose, parent and ordered children; world values computed on demand and kept
// until this transform or one above it changes.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_memory.h"
#include "engine/math/quaternion.h"
#include "engine/math/same_bits.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

namespace detail {
// Bumped by every change of any transform's local pose or parent; modules that mirror poses
// (physics) compare it to skip work when nothing moved.
extern uint64_t g_transform_epoch;
// Bumped as well when the transform changed is a RectTransform (its pose, parent or creation):
// the UI lays its canvases out again only when this moved.
extern uint64_t g_rect_epoch;
// Bumped by whatever may change the size of a RectTransform's rect: its own layout fields (setters,
// content loaded or cloned into any component), a new rect, a rect moved to another parent. A rect
// keeps the rect it last computed while this stays the same, since the UI reads rects of the same
// few hundred objects many times a frame and they change far more rarely.
extern uint64_t g_rect_shape_epoch;
// Watched transforms (see Transform::Watch) whose own pose or parent changed since the physics last
// took them, each listed once; a destroyed one leaves a null. The physics re-checks only what sits
// on or below these.
extern std::vector<Transform*> g_moved_transforms;
// Bumped when a watched transform (one with physics items on or below it) moves to another parent
// or is replaced: what such an item belongs to may have changed, so the physics looks at all of them
// again at its next rebuild.
extern uint64_t g_watched_hierarchy_epoch;
// Bumped when a transform is freed while something is still counted on or below it: an object's
// transform replaced by another (a UI one), whose physics items move over to the replacement.
extern uint64_t g_watched_transforms_freed;
// RectTransforms that may be out of line with their anchored positions (new ones, and ones whose
// pose or parent changed, or whose parent turned into a rect, since the UI's layout last took
// them), each listed once; a destroyed one leaves a null. The layout brings only these in line.
extern std::vector<Transform*> g_pending_rects;
}  // namespace detail

// The way from world space into one transform's own space, read once for many points: what its
// InverseTransformPoint works out, level by level from the root down, with each level's inverse
// rotation already turned into the factors that rotating a point by it multiplies with, so that a
// point comes out with the very value InverseTransformPoint gives it (the same operations on the
// same values). It holds only while no transform of the chain changes: nothing marks it stale, so
// a holder reads it again after any change up the chain (the minimap reads it each frame).
class WorldToLocal {
 public:
  // Reads `t`'s chain; false, keeping nothing, for one deeper than kMostLevels.
  bool Read(const Transform& t);
  // = of()->InverseTransformPoint(world).
  Vector3 Apply(Vector3 world) const;
  const Transform* of() const { return of_; }

 private:
  static constexpr int kMostLevels = 8;
  struct Level {
    float m[9];  // row by row
    Vector3 position, scale;
  };
  Level levels_[kMostLevels];
  int count_ = 0;
  const Transform* of_ = nullptr;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Inline for a root and for a kept world position: read many times a frame for every object.
  Vector3 position() const {
    if (parent_ == nullptr) return local_position_;
    if (KeptSince(position_stamp_)) return world_position_;
    return ComputePosition();
  }
  void set_position(Vector3 world);
  // The same, for one of many children of one parent set in a row: `parent_space`, read from the
  // parent before them, spares each a walk up the chain (any other parent walks it as before).
  void set_position(Vector3 world, const WorldToLocal& parent_space);
  Vector3 local_position() const { return local_position_; }
  // A write of the very bits held changes nothing, as in set_position: no change is marked.
  void set_local_position(Vector3 v) {
    if (SameBits(v, local_position_)) return;
    local_position_ = v;
    Touched();
  }
  Quaternion rotation() const {
    if (parent_ == nullptr) return local_rotation_;
    if (KeptSince(rotation_stamp_)) return world_rotation_;
    return ComputeRotation();
  }
  void set_rotation(Quaternion world);
  Quaternion local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quaternion q) {
    local_rotation_ = q;
    Touched();
  }
  Vector3 local_scale() const { return local_scale_; }
  void set_local_scale(Vector3 v) {
    if (SameBits(v, local_scale_)) return;  // as set_local_position
    local_scale_ = v;
    Touched();
  }
  // Angles in degrees, each read in [0,360).
  Vector3 euler_angles() const;
  void set_euler_angles(Vector3 degrees);
  Vector3 local_euler_angles() const;
  void set_local_euler_angles(Vector3 degrees);
  // The product of the scales up the chain (exact without rotated non-uniform scale).
  Vector3 lossy_scale() const;

  Vector3 right() const;
  Vector3 forward() const;
  // rotation = LookRotation(v).
  void set_forward(Vector3 v);
  Vector3 up() const;
  // rotation = FromToRotation(up, v).
  void set_up(Vector3 v);

  Ref<Transform> parent() const;
  // = SetParent(p, true).
  void set_parent(Ref<Transform> p) { SetParent(p, true); }
  // Makes this the parent's last child; world_position_stays keeps the world pose, false the local.
  void SetParent(Ref<Transform> parent, bool world_position_stays = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  // Child in sibling order; out of range logs an error and returns null.
  Ref<Transform> GetChild(int index) const;
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Turns forward to the target; a target at the own position leaves the rotation alone.
  void LookAt(Vector3 target, Vector3 world_up = Vector3::up());
  void LookAt(Ref<Transform> target, Vector3 world_up = Vector3::up());
  // Rotates by Euler angles (order Z, X, Y) about local (Self) or world axes.
  void Rotate(Vector3 euler, Space relative_to = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relative_to = Space::Self);
  // Moves along local (Self, unscaled) or world axes.
  void Translate(Vector3 translation, Space relative_to = Space::Self);

  // True for a RectTransform (cheaper than a cast in walks over many transforms).
  bool is_rect_transform() const { return is_rect_; }
  // The latest epoch at which this transform or one above it changed: a world pose read after that
  // epoch is still current while this stays the same.
  // Takes the moved list (into `out`, cleared first) and starts a new one.
  static void TakeMoved(std::vector<Transform*>& out);
  // The same for the pending rects; MarkRectPending lists a rect again.
  static void TakePendingRects(std::vector<Transform*>& out);
  void MarkRectPending() {
    if (rect_pending_index_ != kNotMoved) return;
    rect_pending_index_ = static_cast<uint32_t>(detail::g_pending_rects.size());
    detail::g_pending_rects.push_back(this);
    // The layout looks at its pending rects only when the epoch moved: a rect listed with no write
    // (a canvas switched on or off, a branch moved under one) must move it too.
    ++detail::g_rect_epoch;
  }
  // Lists every rect from here down: a branch that the UI's layout may reach from now on (switched
  // on, woken, moved to another parent, under a canvas switched on or off) is looked at once more.
  void MarkRectsPendingBelow();
  // Counts what the physics keeps on this transform (delta per item), here and up the chain: only
  // a transform with something counted on or below it enters the moved list.
  void Watch(int delta);
  uint32_t watched_below() const { return watched_below_; }
  // The physics' own index for what it keeps here (0: none; it checks the index is still its own).
  uint32_t watch_index() const { return watch_index_; }
  void set_watch_index(uint32_t i) { watch_index_ = i; }
  // The world position and rotation together, given what ChangedUpChain() answered just before:
  // the same values as position() and rotation(), without a walk up the chain for each.
  void WorldPose(uint64_t changed_up_chain, Vector3& world_position, Quaternion& world_rotation) const {
    if (parent_ == nullptr) {
      world_position = local_position_;
      world_rotation = local_rotation_;
      return;
    }
    world_position = position_stamp_ != 0 && changed_up_chain < position_stamp_ ? world_position_ : ComputePosition();
    world_rotation = rotation_stamp_ != 0 && changed_up_chain < rotation_stamp_ ? world_rotation_ : ComputeRotation();
  }
  uint64_t ChangedUpChain() const {
    uint64_t at = changed_at_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) at = t->changed_at_ > at ? t->changed_at_ : at;
    return at;
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Rotation only.
  Vector3 TransformDirection(Vector3 local) const;

 protected:
  bool is_rect_ = false;  // set by RectTransform
  // Inlined at every pose write; the listing of rects and of transforms the physics watches (a
  // vector's growth) stays out of line, or the whole function would be a call through the PLT.
  void Touched() {
    changed_at_ = ++detail::g_transform_epoch;
    if (is_rect_ || (moved_index_ == kNotMoved && watched_below_ != 0)) ListTouched();
  }
  void ListTouched();

 private:
  friend struct detail::ObjectAccess;
  friend class GameObject;
  friend class WorldToLocal;

  // Moves this transform under `parent` (or to the roots) as its last child.
  void Reparent(Transform* parent);
  // The world position and rotation of a child, computed and kept.
  Vector3 ComputePosition() const;
  Quaternion ComputeRotation() const;

  static constexpr uint32_t kNotMoved = ~0u;
  uint32_t moved_index_ = kNotMoved;  // place in the moved list
  uint32_t rect_pending_index_ = kNotMoved;  // place in the pending rects
  detail::ObjectList<Transform> children_;
  // What a world pose and the physics' walk below a moved transform read, alone on one cache line:
  // most transforms are read every frame and written by few.
  alignas(64) uint64_t changed_at_ = 0;  // the epoch of this transform's last own change (0: none since creation)
  Vector3 local_position_ = Vector3::zero();
  Quaternion local_rotation_ = Quaternion::identity();
  Vector3 local_scale_ = Vector3::one();
  Transform* parent_ = nullptr;
  uint32_t watched_below_ = 0;  // see Watch
  uint32_t watch_index_ = 0;
  // The world position and rotation as last computed, read many times a frame for every enemy and
  // part; each stamp is the epoch they were computed at plus one (0: not yet), and they hold while
  // no transform from here up changed after it. Computed the same way as without them, so a kept
  // value is the very value a new computation gives.
  mutable Vector3 world_position_ = Vector3::zero();
  mutable Quaternion world_rotation_ = Quaternion::identity();
  mutable uint64_t position_stamp_ = 0;
  mutable uint64_t rotation_stamp_ = 0;
  bool KeptSince(uint64_t stamp) const {
    if (stamp == 0) return false;
    for (const Transform* t = this; t != nullptr; t = t->parent_)
      if (t->changed_at_ >= stamp) return false;
    return true;
  }
};

}  // namespace engine
