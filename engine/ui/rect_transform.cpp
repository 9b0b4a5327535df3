#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime_state.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return Vector2{a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul2(Vector2 a, Vector2 b) { return Vector2{a.x * b.x, a.y * b.y}; }

// Every RectTransform strictly below `root`, parents before children.
void CollectDescendants(const Transform& root, std::vector<RectTransform*>& out) {
  for (int i = 0; i < root.child_count(); ++i) {
    Transform* child = root.GetChild(i).get();
    if (child == nullptr) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child)) out.push_back(rt);
    CollectDescendants(*child, out);
  }
}

bool UnderCanvas(const RectTransform& rt) {
  for (Ref<Transform> t = Ref<Transform>(const_cast<RectTransform*>(&rt)); t; t = t->parent()) {
    if (t->game_object()->GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

Rect RectTransform::ParentRect() const {
  Ref<Transform> p = parent();
  if (!p) return Rect{};
  Ref<RectTransform> prt = p.As<RectTransform>();
  return prt ? prt->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vector2 t = Lerp2(anchor_min_, anchor_max_, pivot_);
  return Vector2{pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

void RectTransform::Sync() const {
  if (pushed_valid_) SyncIn(ParentRect());
}

void RectTransform::SyncIn(const Rect& parent_rect) const {
  if (!pushed_valid_) return;
  Vector3 lp = local_position();
  if (lp.x != pushed_.x || lp.y != pushed_.y) {
    // Moved through the Transform API since the last push: that position now defines the anchored one.
    Vector2 ref = AnchorReferenceIn(parent_rect);
    const_cast<RectTransform*>(this)->anchored_position_ = Vector2{lp.x - ref.x, lp.y - ref.y};
    pushed_ = Vector2{lp.x, lp.y};
  }
}

void RectTransform::Push() { PushIn(ParentRect()); }

void RectTransform::PushIn(const Rect& parent_rect) {
  SyncIn(parent_rect);
  Vector2 ref = AnchorReferenceIn(parent_rect);
  Vector3 lp = local_position();
  float x = ref.x + anchored_position_.x, y = ref.y + anchored_position_.y;
  // Unchanged poses are not rewritten, so the transform's change counter only moves on real moves.
  if (lp.x != x || lp.y != y) {
    lp.x = x;
    lp.y = y;
    set_local_position(lp);
  }
  pushed_ = Vector2{lp.x, lp.y};
  pushed_valid_ = true;
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
  std::vector<RectTransform*> below;
  CollectDescendants(*this, below);
  for (RectTransform* rt : below) rt->Sync();
  Sync();
  change();
  Push();
  for (RectTransform* rt : below) rt->Push();
}

Vector2 RectTransform::anchored_position() const {
  Sync();
  return anchored_position_;
}

void RectTransform::set_anchored_position(Vector2 v) {
  Sync();
  anchored_position_ = v;
  Push();
}

Vector3 RectTransform::anchored_position_3d() const {
  Vector2 a = anchored_position();
  return Vector3{a.x, a.y, local_position().z};
}

void RectTransform::set_anchored_position_3d(Vector3 v) {
  Sync();
  anchored_position_ = Vector2{v.x, v.y};
  Vector3 lp = local_position();
  lp.z = v.z;
  set_local_position(lp);
  Push();
}

void RectTransform::set_size_delta(Vector2 v) {
  ChangeRect([&] { size_delta_ = v; });
}

void RectTransform::set_pivot(Vector2 v) {
  ChangeRect([&] { pivot_ = v; });
}

void RectTransform::set_anchor_min(Vector2 v) {
  ChangeRect([&] { anchor_min_ = v; });
}

void RectTransform::set_anchor_max(Vector2 v) {
  ChangeRect([&] { anchor_max_ = v; });
}

Vector2 RectTransform::offset_min() const {
  Vector2 a = anchored_position();
  return a - Mul2(size_delta_, pivot_);
}

Vector2 RectTransform::offset_max() const {
  Vector2 a = anchored_position();
  return a + Mul2(size_delta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::set_offset_min(Vector2 v) {
  Vector2 offset = v - offset_min();
  ChangeRect([&] {
    size_delta_ = size_delta_ - offset;
    anchored_position_ = anchored_position_ + Mul2(offset, Vector2{1 - pivot_.x, 1 - pivot_.y});
  });
}

void RectTransform::set_offset_max(Vector2 v) {
  Vector2 offset = v - offset_max();
  ChangeRect([&] {
    size_delta_ = size_delta_ + offset;
    anchored_position_ = anchored_position_ + Mul2(offset, pivot_);
  });
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& pr) const {
  float w = pr.width * (anchor_max_.x - anchor_min_.x) + size_delta_.x;
  float h = pr.height * (anchor_max_.y - anchor_min_.y) + size_delta_.y;
  return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  Vector2 sd = size_delta_;
  if (axis == Axis::Horizontal) {
    sd.x = size - pr.width * (anchor_max_.x - anchor_min_.x);
  } else {
    sd.y = size - pr.height * (anchor_max_.y - anchor_min_.y);
  }
  set_size_delta(sd);
}

// Parents before children, each child given its parent's rect as just computed: one walk instead
// of asking every ancestor again for each node. A plain Transform gives its children no rect.
void RectTransformAccess::PushBelow(Transform& parent, const Rect& parent_rect) {
  // Pushing moves no transform between parents, so the child list stays as it is during the walk.
  for (Transform* child : detail::A::children(parent)) {
    if (child == nullptr) continue;
    // A switched-off branch keeps its last layout: switching it on counts as a rect change, so the
    // next layout reaches it (large hidden pages would otherwise be laid out every frame).
    const Ref<GameObject> go = child->game_object();
    if (go && !go->active_self()) continue;
    if (child->is_rect_transform()) {
      auto* rt = static_cast<RectTransform*>(child);
      rt->PushIn(parent_rect);
      PushBelow(*child, rt->RectIn(parent_rect));
    } else {
      PushBelow(*child, Rect{});
    }
  }
}

void RectTransformAccess::PushSubtree(Transform& root) {
  if (auto* rt = dynamic_cast<RectTransform*>(&root)) {
    const Rect pr = rt->ParentRect();
    rt->PushIn(pr);
    PushBelow(root, rt->RectIn(pr));
  } else {
    PushBelow(root, Rect{});
  }
}

void RectTransformAccess::PushChain(RectTransform& rt) {
  std::vector<RectTransform*> chain;
  for (Ref<Transform> t = Ref<Transform>(&rt); t; t = t->parent()) {
    if (auto* r = dynamic_cast<RectTransform*>(t.get())) chain.push_back(r);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Push();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(Ref<RectTransform> rect, Vector2 screen_point,
                                                              Ref<Camera> camera, Vector2& local_point) {
  if (!rect) return false;
  RectTransformAccess::PushChain(*rect);
  Vector3 world;
  if (camera && !UnderCanvas(*rect)) {
    // A rect in the world: intersect the camera ray with the rect's plane.
    Ray ray = camera->ScreenPointToRay(Vector3{screen_point.x, screen_point.y, 0});
    Vector3 normal = rect->forward();
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    world = ray.GetPoint(t);
  } else {
    // Canvas space is screen space: world x, y are pixels.
    world = Vector3{screen_point.x, screen_point.y, rect->position().z};
  }
  Vector3 local = rect->InverseTransformPoint(world);
  local_point = Vector2{local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(Ref<RectTransform> rect, Vector2 screen_point,
                                                        Ref<Camera> camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen_point, camera, local)) return false;
  Rect r = rect->rect();
  // Both edges inclusive, as the engine's hit test has it.
  return local.x >= r.x_min() && local.x <= r.x_max() && local.y >= r.y_min() && local.y <= r.y_max();
}

Rect RectTransformUtility::PixelAdjustRect(Ref<RectTransform> rect, Ref<Canvas> canvas) {
  if (!rect) return Rect{};
  Rect r = rect->rect();
  if (!canvas) return r;
  RectTransformAccess::PushChain(*rect);
  Vector3 lo = rect->TransformPoint(Vector3{r.x_min(), r.y_min(), 0});
  Vector3 hi = rect->TransformPoint(Vector3{r.x_max(), r.y_max(), 0});
  lo.x = Mathf::Round(lo.x);
  lo.y = Mathf::Round(lo.y);
  hi.x = Mathf::Round(hi.x);
  hi.y = Mathf::Round(hi.y);
  Vector3 llo = rect->InverseTransformPoint(lo);
  Vector3 lhi = rect->InverseTransformPoint(hi);
  return Rect{llo.x, llo.y, lhi.x - llo.x, lhi.y - llo.y};
}

const FieldTable<RectTransform> RectTransform::fields{{"anchor_min", &RectTransform::anchor_min_},
                                                      {"anchor_max", &RectTransform::anchor_max_},
                                                      {"anchored_position", &RectTransform::anchored_position_},
                                                      {"size_delta", &RectTransform::size_delta_},
                                                      {"pivot", &RectTransform::pivot_}};

}  // namespace engine
