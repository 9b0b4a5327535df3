/*
 * Keeps a tree of local poses and works out world poses from it on demand. A pose write ends in
 * Touched, which moves the shared epoch forward and, through ListTouched, enters watched
 * transforms and rects in global lists that other modules take by swapping. World positions and
 * rotations are kept with an epoch stamp and hold until this transform or one above it changes, so
 * a pose write need not visit the children. Reparent switches the parent and carries the watch
 * counts along; SetParent adds the cycle check, the kept world pose and the activation around it.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime_state.h"

namespace engine {

using detail::A;

uint64_t detail::g_transform_epoch = 0;
uint64_t detail::g_rect_epoch = 0;
uint64_t detail::g_rect_shape_epoch = 0;
std::vector<Transform*> detail::g_moved_transforms;
uint64_t detail::g_watched_hierarchy_epoch = 0;
uint64_t detail::g_watched_transforms_freed = 0;
std::vector<Transform*> detail::g_pending_rects;

namespace {

Vector3 Mul(Vector3 a, Vector3 b) { return Vector3{a.x * b.x, a.y * b.y, a.z * b.z}; }
// Component-wise a / b, with 0 where b is 0 (a collapsed axis cannot be undone).
Vector3 Div(Vector3 a, Vector3 b) {
  return Vector3{b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

}  // namespace

Transform::~Transform() {
  if (watched_below_ != 0) ++detail::g_watched_transforms_freed;
  std::vector<Transform*>& moved = detail::g_moved_transforms;
  // Clears the slot instead of erasing it, because the entries behind it hold their own index into
  // the list.
  if (moved_index_ < moved.size() && moved[moved_index_] == this) moved[moved_index_] = nullptr;
  std::vector<Transform*>& pending = detail::g_pending_rects;
  if (rect_pending_index_ < pending.size() && pending[rect_pending_index_] == this) pending[rect_pending_index_] = nullptr;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  out.swap(detail::g_moved_transforms);
  // Both lists keep room for a crowded frame's moves (4,096 transforms, 32 KiB each) from the first
  // take on, so that a crowd reaching a new size mid-run grows neither as they trade storage.
  constexpr size_t kMovedRoom = 4096;
  if (detail::g_moved_transforms.capacity() < kMovedRoom) detail::g_moved_transforms.reserve(kMovedRoom);
  // With the index reset, a transform can enter the new list at its next change. Nulls are
  // transforms destroyed while listed.
  for (Transform* t : out)
    if (t != nullptr) t->moved_index_ = kNotMoved;
}

void Transform::ListTouched() {
  if (is_rect_) {
    ++detail::g_rect_epoch;
    MarkRectPending();
  }
  // The index doubles as the listed flag, so a transform written many times between two takes is
  // entered once.
  if (moved_index_ == kNotMoved && watched_below_ != 0) {
    moved_index_ = static_cast<uint32_t>(detail::g_moved_transforms.size());
    detail::g_moved_transforms.push_back(this);
  }
}

void Transform::MarkRectsPendingBelow() {
  if (is_rect_) MarkRectPending();
  for (Transform* child : children_) child->MarkRectsPendingBelow();
}

void Transform::TakePendingRects(std::vector<Transform*>& out) {
  out.clear();
  out.swap(detail::g_pending_rects);
  for (Transform* t : out)
    if (t != nullptr) t->rect_pending_index_ = kNotMoved;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  // Scale, then rotate, then move, one level at a time up to the root. At position (1,0,0) with
  // scale 2 and no rotation, the local point (3,0,0) becomes (7,0,0).
  Vector3 q = local_position_ + local_rotation_ * Mul(local_scale_, p);
  return parent_ != nullptr ? parent_->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // The levels are undone from the root down, so the parent's part comes first. In the example of
  // TransformPoint, (7 - 1) / 2 gives back 3. An axis of scale 0 yields 0.
  Vector3 q = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
  return Div(Quaternion::Inverse(local_rotation_) * (q - local_position_), local_scale_);
}

Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }

bool WorldToLocal::Read(const Transform& t) {
  // Cleared first, so that after a refused chain of() is null, matches no parent, and set_position
  // falls back to the full walk.
  of_ = nullptr;
  count_ = 0;
  for (const Transform* at = &t; at != nullptr; at = at->parent_) ++count_;
  if (count_ > kMostLevels) {
    count_ = 0;
    return false;
  }
  // The second walk climbs from t to the root, so it fills the array from the end and leaves the
  // root at index 0. In a chain of three, t lands in levels_[2].
  int k = count_;
  for (const Transform* at = &t; at != nullptr; at = at->parent_) {
    Level& l = levels_[--k];
    const RotationMatrix r = ToRotationMatrix(Quaternion::Inverse(at->local_rotation_));
    std::copy(r.m, r.m + 9, l.m);
    l.position = at->local_position_;
    l.scale = at->local_scale_;
  }
  of_ = &t;
  return true;
}

Vector3 WorldToLocal::Apply(Vector3 p) const {
  // Root first, as in InverseTransformPoint. With nothing read, the point comes back unchanged.
  for (int k = 0; k < count_; ++k) {
    const Level& l = levels_[k];
    const Vector3 v = p - l.position;
    const Vector3 r{l.m[0] * v.x + l.m[1] * v.y + l.m[2] * v.z, l.m[3] * v.x + l.m[4] * v.y + l.m[5] * v.z,
                    l.m[6] * v.x + l.m[7] * v.y + l.m[8] * v.z};
    p = Div(r, l.scale);
  }
  return p;
}

Vector3 Transform::ComputePosition() const {
  world_position_ = parent_->TransformPoint(local_position_);
  // One past the epoch, so that earlier changes lie below the stamp and the next one reaches it.
  // At epoch 7 the stamp is 8; a write up the chain then sets changed_at_ to 8, and KeptSince
  // fails on 8 >= 8. It also keeps 0 free for a pose not yet computed.
  position_stamp_ = detail::g_transform_epoch + 1;
  return world_position_;
}

void Transform::set_position(Vector3 world) {
  const Vector3 local = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  // Setting the very value it holds changes nothing, so what mirrors poses need not look again (a
  // crowd writes every agent's position each frame, standing or not).
  if (SameBits(local, local_position_)) return;
  local_position_ = local;
  Touched();
}

void Transform::set_position(Vector3 world, const WorldToLocal& parent_space) {
  if (parent_ == nullptr || parent_space.of() != parent_) {
    set_position(world);
    return;
  }
  const Vector3 local = parent_space.Apply(world);
  if (SameBits(local, local_position_)) return;
  local_position_ = local;
  Touched();
}

Quaternion Transform::ComputeRotation() const {
  world_rotation_ = parent_->rotation() * local_rotation_;
  rotation_stamp_ = detail::g_transform_epoch + 1;
  return world_rotation_;
}

void Transform::set_rotation(Quaternion world) {
  // World is parent times local, so the parent's inverse goes on the left; quaternion products do
  // not commute.
  const Quaternion local = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * world : world;
  if (SameBits(local, local_rotation_)) return;  // as in set_position
  local_rotation_ = local;
  Touched();
}

Vector3 Transform::euler_angles() const { return rotation().euler_angles(); }
void Transform::set_euler_angles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }
Vector3 Transform::local_euler_angles() const { return local_rotation_.euler_angles(); }
void Transform::set_local_euler_angles(Vector3 degrees) {
  // There is no SameBits test here, so writing the same angles again still counts as a change.
  local_rotation_ = Quaternion::Euler(degrees);
  Touched();
}

// The physics' pose check (physics_system.cpp, LossyScale) repeats this product inline, in the same
// order, to keep its bits: change both together.
Vector3 Transform::lossy_scale() const {
  return parent_ != nullptr ? Mul(parent_->lossy_scale(), local_scale_) : local_scale_;
}

Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
void Transform::set_forward(Vector3 v) { set_rotation(Quaternion::LookRotation(v)); }
void Transform::set_up(Vector3 v) { set_rotation(Quaternion::FromToRotation(Vector3::up(), v)); }

Ref<Transform> Transform::parent() const { return Ref<Transform>(parent_); }

void Transform::Watch(int delta) {
  // A negative delta wraps as unsigned and still subtracts: 3 plus the wrapped -1 is 2.
  for (Transform* t = this; t != nullptr; t = t->parent_) t->watched_below_ += static_cast<uint32_t>(delta);
}

// Keeps the local pose as it is. The caller must have ruled out a cycle, since the walks up
// parent_ would not end in one. Passing the present parent moves the branch to the end of the
// children.
void Transform::Reparent(Transform* parent) {
  // What is watched below moves with the branch.
  if (watched_below_ != 0) {
    ++detail::g_watched_hierarchy_epoch;
    // Taken off the old ancestors while parent_ still names them; the new ones get the count after
    // the switch.
    for (Transform* t = parent_; t != nullptr; t = t->parent_) t->watched_below_ -= watched_below_;
  }
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (GameObject* go = A::owner(*this)) go->RefreshActiveInHierarchy();
  if (watched_below_ != 0)
    for (Transform* t = parent_; t != nullptr; t = t->parent_) t->watched_below_ += watched_below_;
  if (is_rect_) ++detail::g_rect_shape_epoch;  // its rect now follows the new parent's
  MarkRectsPendingBelow();  // the branch may now lie under a canvas
  Touched();
}

void Transform::SetParent(Ref<Transform> parent_ref, bool world_position_stays) {
  Transform* parent = parent_ref.get();
  // Climbs from the new parent. Meeting this transform means that the link would close a ring. A
  // null parent skips the loop and makes this a root.
  for (Transform* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      detail::EngineLog(LogType::Error, "Cannot make " + name() + " a child of itself or of its own descendant.");
      return;
    }
  }
  GameObject* go = A::owner(*this);
  bool was_active = go != nullptr && go->active_in_hierarchy();
  if (parent == parent_) {
    Reparent(parent);  // still becomes the last child
    return;
  }
  if (world_position_stays) {
    // All three must be read before Reparent, as they depend on the old parent.
    Vector3 world_position = position();
    Quaternion world_rotation = rotation();
    Vector3 world_scale = lossy_scale();
    Reparent(parent);
    set_position(world_position);
    set_rotation(world_rotation);
    // lossy_scale is a plain product, so a division gives the local scale: world 6 under a parent
    // of 3 is 2. Where the parent's scale is 0, the local scale becomes 0.
    local_scale_ = parent_ != nullptr ? Div(world_scale, parent_->lossy_scale()) : world_scale;
    Touched();
  } else {
    Reparent(parent);
  }
  bool now_active = go != nullptr && go->active_in_hierarchy();
  // The switch on or off runs last, when parent and pose are both in place.
  if (was_active != now_active) {
    if (now_active) {
      detail::ActivateSubtree(*go);
    } else {
      detail::DeactivateSubtree(*go);
    }
  }
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= child_count()) {
    detail::EngineLog(LogType::Error, "Transform child out of bounds: " + std::to_string(index) + " of " +
                                          std::to_string(child_count()) + " on " + name());
    return {};
  }
  return Ref<Transform>(children_[static_cast<size_t>(index)]);
}

void Transform::SetAsFirstSibling() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // Moves this one to the front and the ones before it back by one, in their old order: A B C
  // becomes C A B for C. Sibling order has no part in a pose, so nothing is marked as touched.
  std::rotate(siblings.begin(), it, it + 1);
}

void Transform::SetAsLastSibling() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  std::rotate(it, it + 1, siblings.end());
}

void Transform::LookAt(Vector3 target, Vector3 world_up) {
  Vector3 direction = target - position();
  if (direction.sqr_magnitude() == 0) return;
  set_rotation(Quaternion::LookRotation(direction, world_up));
}

void Transform::LookAt(Ref<Transform> target, Vector3 world_up) {
  if (Transform* t = target.get()) LookAt(t->position(), world_up);
}

void Transform::Rotate(Vector3 euler, Space relative_to) {
  Quaternion q = Quaternion::Euler(euler);
  if (relative_to == Space::Self) {
    // A factor on the right turns about the transform's own axes; the world case puts it on the
    // left of the world rotation.
    local_rotation_ = local_rotation_ * q;
    Touched();
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float angle, Space relative_to) {
  if (relative_to == Space::Self) {
    local_rotation_ = local_rotation_ * Quaternion::AngleAxis(angle, axis);
    Touched();
  } else {
    set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::Translate(Vector3 translation, Space relative_to) {
  set_position(position() + (relative_to == Space::Self ? TransformDirection(translation) : translation));
}

}  // namespace engine
