#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime_state.h"
#include "engine/core/scratch.h"
#include "engine/math/same_bits.h"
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
    if (child->is_rect_transform()) out.push_back(static_cast<RectTransform*>(child));
    CollectDescendants(*child, out);
  }
}

// One set for every kind of change: a list of each setter's own would grow again for each.
detail::Scratch<std::vector<RectTransform*>>& ChangeLists() {
  static detail::Scratch<std::vector<RectTransform*>> lists;
  return lists;
}

bool UnderCanvas(const RectTransform& rt) {
  for (Ref<Transform> t = Ref<Transform>(const_cast<RectTransform*>(&rt)); t; t = t->parent()) {
    if (t->game_object()->GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

Rect RectTransform::ParentRect() const {
  const Transform* p = detail::A::parent(const_cast<RectTransform&>(*this));
  return p != nullptr && p->is_rect_transform() ? static_cast<const RectTransform*>(p)->rect() : Rect{};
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
  // The descendants' list is scratch kept from call to call (one per nesting level, in case a push
  // changes another rect), so that a rect animated every frame allocates nothing.
  const detail::Scratch<std::vector<RectTransform*>>::Lease lease(ChangeLists());
  std::vector<RectTransform*>& below = *lease;
  // Sized at once for a screen like the run shop with its cards (8 KiB), so that a screen growing
  // mid-run does not grow the list a few entries at a time.
  if (below.capacity() < 1024) below.reserve(1024);
  below.clear();
  CollectDescendants(*this, below);
  for (RectTransform* rt : below) rt->Sync();
  Sync();
  const Vector2 size = size_delta_, pivot = pivot_, anchor_min = anchor_min_, anchor_max = anchor_max_;
  change();
  // A value set again as it was reshapes no rect, so every rect computed so far still holds (the
  // HUD's markers set their anchors every frame); any other change invalidates them all.
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  if (!same(size, size_delta_) || !same(pivot, pivot_) || !same(anchor_min, anchor_min_) || !same(anchor_max, anchor_max_))
    ++detail::g_rect_shape_epoch;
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

// A layout field set to what it holds (bit for bit) changes no rect: the walk below it is skipped
// (the HUD sets sizes and anchors every frame, mostly to what they are).
void RectTransform::set_size_delta(Vector2 v) {
  if (SameBits(v, size_delta_)) return;
  ChangeRect([&] { size_delta_ = v; });
}

void RectTransform::set_pivot(Vector2 v) {
  if (SameBits(v, pivot_)) return;
  ChangeRect([&] { pivot_ = v; });
}

void RectTransform::set_anchor_min(Vector2 v) {
  if (SameBits(v, anchor_min_)) return;
  ChangeRect([&] { anchor_min_ = v; });
}

void RectTransform::set_anchor_max(Vector2 v) {
  if (SameBits(v, anchor_max_)) return;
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

// The new size and anchored position are worked out first (offset_*() has synced the anchored
// one already, as the change's own sync would), so that offsets set again as they are skip the walk.
void RectTransform::set_offset_min(Vector2 v) {
  const Vector2 offset = v - offset_min();
  const Vector2 size = size_delta_ - offset;
  const Vector2 anchored = anchored_position_ + Mul2(offset, Vector2{1 - pivot_.x, 1 - pivot_.y});
  if (SameBits(size, size_delta_) && SameBits(anchored, anchored_position_)) return;
  ChangeRect([&] {
    size_delta_ = size;
    anchored_position_ = anchored;
  });
}

void RectTransform::set_offset_max(Vector2 v) {
  const Vector2 offset = v - offset_max();
  const Vector2 size = size_delta_ + offset;
  const Vector2 anchored = anchored_position_ + Mul2(offset, pivot_);
  if (SameBits(size, size_delta_) && SameBits(anchored, anchored_position_)) return;
  ChangeRect([&] {
    size_delta_ = size;
    anchored_position_ = anchored;
  });
}

Rect RectTransform::rect() const {
  if (rect_epoch_ != detail::g_rect_shape_epoch) {
    rect_ = RectIn(ParentRect());
    rect_epoch_ = detail::g_rect_shape_epoch;
  }
  return rect_;
}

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
  if (root.is_rect_transform()) {
    auto* rt = static_cast<RectTransform*>(&root);
    const Rect pr = rt->ParentRect();
    rt->PushIn(pr);
    PushBelow(root, rt->RectIn(pr));
  } else {
    PushBelow(root, Rect{});
  }
}

void RectTransformAccess::PushUp(Transform* t) {
  if (t == nullptr) return;
  PushUp(detail::A::parent(*t));
  if (t->is_rect_transform()) static_cast<RectTransform*>(t)->Push();
}

namespace {

// Whether the layout's walk from the active root canvases (see UpdateRootRect) reaches the rect:
// it sits at or below the rect of an active, enabled root canvas, and every object from it up to
// that canvas's is switched on itself.
bool ReachedByLayout(const RectTransform& rt) {
  bool on_below = true;
  for (const Transform* t = &rt; t != nullptr; t = detail::A::parent(const_cast<Transform&>(*t))) {
    const GameObject* go = t->game_object_ptr();
    if (t->is_rect_transform()) {
      for (Component* c : detail::ComponentsOf(*go)) {
        const Canvas* canvas = detail::ComponentAs<Canvas>(c);
        if (canvas == nullptr || !canvas->enabled()) continue;
        // The object's first enabled canvas decides, as CanvasOf does.
        if (ui_detail::IsRootCanvas(*canvas)) return on_below && canvas->is_active_and_enabled();
        break;
      }
    }
    on_below = on_below && go->active_self();
  }
  return false;
}

}  // namespace

void RectTransformAccess::PushPending() {
  static std::vector<Transform*> pending;
  Transform::TakePendingRects(pending);
  for (Transform* t : pending) {
    if (t == nullptr) continue;
    auto* rt = static_cast<RectTransform*>(t);
    // One the walk does not reach now is listed again by whatever lets it reach it.
    if (ReachedByLayout(*rt)) rt->PushIn(rt->ParentRect());
  }
}

void RectTransformAccess::PushChain(RectTransform& rt) {
  // Only the rects' own transforms matter here: a plain transform above moves the whole chain
  // without putting any rect of it out of line.
  auto rects_changed_at = [](const Transform* t) {
    uint64_t at = 0;
    for (; t != nullptr; t = detail::A::parent(const_cast<Transform&>(*t)))
      if (t->is_rect_transform()) at = std::max(at, detail::A::changed_at(*t));
    return at;
  };
  if (rt.in_line_shape_ == detail::g_rect_shape_epoch && rects_changed_at(&rt) <= rt.in_line_at_) return;
  PushUp(&rt);
  rt.in_line_at_ = detail::g_transform_epoch;
  rt.in_line_shape_ = detail::g_rect_shape_epoch;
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

namespace {

// One level of Transform::TransformPoint: the point from t's space into its parent's.
Vector3 UpOneLevel(const Transform& t, Vector3 p) {
  const Vector3 s = t.local_scale();
  return t.local_position() + t.local_rotation() * Vector3{s.x * p.x, s.y * p.y, s.z * p.z};
}

// A level that the box may be carried through: it turns about z alone and scales x and y by a
// moderate nonzero amount, so that the x and y it gives follow from the x and y it is given through
// an invertible map (z plays no part), whose rounding a small margin covers.
bool BoxFriendly(const Transform& t) {
  auto moderate = [](float v) { return std::isfinite(v) && std::fabs(v) >= 1e-3f && std::fabs(v) <= 1e3f; };
  const Quaternion q = t.local_rotation();
  const Vector3 s = t.local_scale(), lp = t.local_position();
  return q.x == 0 && q.y == 0 && std::isfinite(q.z) && std::isfinite(q.w) && moderate(s.x) && moderate(s.y) &&
         std::isfinite(s.z) && std::isfinite(lp.x) && std::isfinite(lp.y) && std::isfinite(lp.z);
}

}  // namespace

namespace {

// The affine maps of a split's chain that the hit test's box check needs: the world z of a point
// in the split's space, and the x and y in the split's space of a world point. Kept for the few
// splits of the last frames, until the split's chain changes.
struct SplitMaps {
  uint64_t split = 0;  // the split's handle bits (a freed transform's address may come back)
  uint64_t at = 0;  // transform epoch when worked out
  bool usable = false;
  Vector3 z;
  float z_at_origin = 0;
  Vector3 down_x, down_y, down_at_origin;
};

const SplitMaps* MapsOf(const Transform& split) {
  static std::array<SplitMaps, 4> kept;
  static size_t next = 0;
  const uint64_t key = Ref<Transform>(const_cast<Transform*>(&split)).key();
  const uint64_t changed = split.ChangedUpChain();
  for (SplitMaps& m : kept)
    if (m.split == key && changed <= m.at) return m.usable ? &m : nullptr;
  SplitMaps& m = kept[next];
  next = (next + 1) % kept.size();
  m.split = key;
  m.at = detail::g_transform_epoch;
  // An affine map is known by where it takes the origin and the three unit points.
  const Vector3 o = split.TransformPoint(Vector3::zero());
  m.z = Vector3{split.TransformPoint(Vector3{1, 0, 0}).z - o.z, split.TransformPoint(Vector3{0, 1, 0}).z - o.z,
                split.TransformPoint(Vector3{0, 0, 1}).z - o.z};
  m.z_at_origin = o.z;
  const Vector3 d = split.InverseTransformPoint(Vector3::zero());
  const Vector3 dx = split.InverseTransformPoint(Vector3{1, 0, 0}) - d;
  const Vector3 dy = split.InverseTransformPoint(Vector3{0, 1, 0}) - d;
  const Vector3 dz = split.InverseTransformPoint(Vector3{0, 0, 1}) - d;
  m.down_x = Vector3{dx.x, dy.x, dz.x};
  m.down_y = Vector3{dx.y, dy.y, dz.y};
  m.down_at_origin = d;
  auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  m.usable = finite(m.z) && std::isfinite(m.z_at_origin) && finite(m.down_x) && finite(m.down_y) && finite(d);
  return m.usable ? &m : nullptr;
}

}  // namespace

bool RectTransformAccess::SurelyOutside(RectTransform& rt, Vector2 p) {
  // The exact test takes the point (x, y, the rect's world z) into the rect's space level by level,
  // from the root down. The rect and the rects above it up to the first transform that is not a
  // box-friendly rect (the split; none when the chain is all such rects) seldom change, while
  // what is above the split may change every frame (a canvas under a moving player). So the rect's
  // box is kept in the split's space: the exact levels above it take the point there, and a point
  // outside the box there is outside the rect.
  // The split found at the last change stays right while nothing below it changed: the levels
  // below are still box-friendly (a transform above may have become one too, which only means that
  // the box could have been kept higher).
  bool kept = rt.screen_box_shape_ == detail::g_rect_shape_epoch;
  if (kept && rt.box_split_ == &rt) {
    kept = detail::A::changed_at(rt) <= rt.screen_box_at_;  // the rect itself was not box-friendly
  } else if (kept) {
    const Transform* t = &rt;
    for (; t != rt.box_split_ && t != nullptr; t = detail::A::parent(const_cast<Transform&>(*t)))
      if (detail::A::changed_at(*t) > rt.screen_box_at_) break;
    kept = t == rt.box_split_;
  }
  if (!kept) {
    // Changed since the last test: no box for now. A rect that moves at every test is left to the
    // exact test, which costs less than working out a box.
    const Transform* split = &rt;
    while (split != nullptr && split->is_rect_transform() && BoxFriendly(*split))
      split = detail::A::parent(const_cast<Transform&>(*split));
    rt.screen_box_at_ = detail::g_transform_epoch;
    rt.screen_box_shape_ = detail::g_rect_shape_epoch;
    rt.box_split_ = split;
    rt.screen_box_known_ = false;
    // The rect itself tilted, collapsed or not finite: it never has a box.
    rt.screen_box_usable_ = false;
    return false;
  }
  const Transform* split = rt.box_split_;
  if (split == &rt) return false;
  if (!rt.screen_box_known_) {
    rt.screen_box_known_ = true;
    // Where the rect's pivot lands in the split's space (position() goes through the same steps).
    Vector3 pivot = rt.local_position();
    for (const Transform* t = detail::A::parent(rt); t != split; t = detail::A::parent(const_cast<Transform&>(*t)))
      pivot = UpOneLevel(*t, pivot);
    rt.box_pivot_ = pivot;
    const Rect r = rt.rect();
    bool usable = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (float x : {r.x_min(), r.x_max()})
      for (float y : {r.y_min(), r.y_max()}) {
        Vector3 c{x, y, 0};
        for (const Transform* t = &rt; t != split; t = detail::A::parent(const_cast<Transform&>(*t))) c = UpOneLevel(*t, c);
        lo = Vector2{std::fmin(lo.x, c.x), std::fmin(lo.y, c.y)};
        hi = Vector2{std::fmax(hi.x, c.x), std::fmax(hi.y, c.y)};
      }
    // Rounding moves a mapped corner by a few units in the last place of its numbers: a unit and
    // a thousandth of the largest coordinate are far more than that.
    const float margin =
        1.0f + 1e-3f * std::fmax(std::fmax(std::fabs(lo.x), std::fabs(hi.x)), std::fmax(std::fabs(lo.y), std::fabs(hi.y)));
    usable = usable && std::isfinite(margin);
    rt.screen_box_min_ = Vector2{lo.x - margin, lo.y - margin};
    rt.screen_box_max_ = Vector2{hi.x + margin, hi.y + margin};
    rt.screen_box_usable_ = usable;
  }
  if (!rt.screen_box_usable_) return false;
  if (split == nullptr) {
    return p.x < rt.screen_box_min_.x || p.x > rt.screen_box_max_.x || p.y < rt.screen_box_min_.y ||
           p.y > rt.screen_box_max_.y;
  }
  // The point in the split's space, where the exact test's levels above the split take it: the
  // world z of the rect's pivot, then the point taken down to the split. Both maps are affine, the
  // same for every rect under the split, and worked out once per change of the split's chain; they
  // round differently from the level-by-level walk, by far less than the box's margin.
  const SplitMaps* maps = MapsOf(*split);
  if (maps == nullptr) return false;
  const Vector3& v = rt.box_pivot_;
  const float z = maps->z.x * v.x + maps->z.y * v.y + maps->z.z * v.z + maps->z_at_origin;
  const Vector3 world{p.x, p.y, z};
  const float qx = maps->down_x.x * world.x + maps->down_x.y * world.y + maps->down_x.z * world.z + maps->down_at_origin.x;
  const float qy = maps->down_y.x * world.x + maps->down_y.y * world.y + maps->down_y.z * world.z + maps->down_at_origin.y;
  return qx < rt.screen_box_min_.x || qx > rt.screen_box_max_.x || qy < rt.screen_box_min_.y || qy > rt.screen_box_max_.y;
}

bool RectTransformUtility::RectangleContainsScreenPoint(Ref<RectTransform> rect, Vector2 screen_point,
                                                        Ref<Camera> camera) {
  if (rect && !camera) {
    // The exact test below brings the chain in line first; so does this, before its box is read.
    RectTransformAccess::PushChain(*rect);
    if (RectTransformAccess::SurelyOutside(*rect, screen_point)) return false;
  }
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
