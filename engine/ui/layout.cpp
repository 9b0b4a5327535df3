/*
 * Places the children of layout groups and sizes rects to their content. Both the end-of-frame
 * pass and a forced rebuild collect groups and fitters as steps, sort them by depth in the
 * hierarchy and run them deepest first. A fitter asks the group on its object, or else the text,
 * for a preferred size; a group arranges its active children. After arranging, a group keeps a
 * hash of what the placement depended on, and the end-of-frame pass skips it while that hash stays
 * the same. Enabled groups and fitters list themselves in the shared UI state, which feeds that
 * pass.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/scratch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace {

// The result depends on the order of the calls as well as on the values, so swapping two siblings
// shows up as a change.
void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
// Hashes the exact bits, so even the smallest change of a float counts.
void MixF(uint64_t& h, float f) { Mix(h, std::bit_cast<uint32_t>(f)); }

// The rects among the active children, into a list kept for its storage (one per pass in
// progress: a group's placing may run a layout in turn).
using ChildList = std::vector<RectTransform*>;
detail::Scratch<ChildList>& ChildLists() {
  static detail::Scratch<ChildList> lists;
  return lists;
}
// Returns `out` itself, so the result must not outlive the lease it came from. Only the child's
// own active flag is checked, not that of its parents.
const ChildList& ActiveChildren(const Transform& t, ChildList& out) {
  out.clear();
  for (int i = 0; i < t.child_count(); ++i) {
    Transform* c = t.GetChild(i).get();
    if (c == nullptr || !c->game_object_ptr()->active_self()) continue;
    if (c->is_rect_transform()) out.push_back(static_cast<RectTransform*>(c));
  }
  return out;
}

// Anchors the child to the parent's top-left corner, keeping its size, and places its top-left at (x, -y).
void PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size) {
  // With both anchors on one point, size_delta is the size itself and anchored_position runs from
  // the parent's top-left corner to the child's pivot. For x 10, y 20, size 100 by 40 and pivot
  // (0.5, 0.5) the position is (60, -40).
  child.set_anchor_min(Vector2{0, 1});
  child.set_anchor_max(Vector2{0, 1});
  child.set_size_delta(size);
  Vector2 p = child.pivot();
  child.set_anchored_position(Vector2{x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

// Child positions are left out: a child moved by hand stays there until something that is hashed
// changes. The settings come through a function pointer because HashSettings is protected and only
// LayoutAccess is a friend.
uint64_t StateHash(const LayoutGroup& group, RectTransform& self, const std::vector<RectTransform*>& children,
                   void (*settings)(const LayoutGroup&, uint64_t&)) {
  uint64_t h = 1469598103934665603ull;
  settings(group, h);
  Rect r = self.rect();
  MixF(h, r.width);
  MixF(h, r.height);
  for (RectTransform* c : children) {
    Mix(h, Ref<RectTransform>(c).key());
    Rect cr = c->rect();
    MixF(h, cr.width);
    MixF(h, cr.height);
    MixF(h, c->pivot().x);
    MixF(h, c->pivot().y);
  }
  Mix(h, children.size());
  return h;
}

int Depth(const Transform& t) {
  int d = 0;
  for (Ref<Transform> p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void LayoutGroup::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

void LayoutGroup::OnEnable() {
  // Makes the next pass place the children even if the hash would still match.
  has_applied_ = false;
  ui_detail::Add(ui_detail::State().layout_groups, Ref<LayoutGroup>(this));
}

void LayoutGroup::OnDisable() { ui_detail::Remove(ui_detail::State().layout_groups, Ref<LayoutGroup>(this)); }

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform&, const std::vector<RectTransform*>& children) {
  // Distance from the top or left edge to the next child. In a row with left padding 10, spacing 5
  // and widths 30 and 40, the children start at 10 and 45.
  float along = vertical_ ? static_cast<float>(padding_.top) : static_cast<float>(padding_.left);
  for (RectTransform* c : children) {
    Rect cr = c->rect();
    Vector2 size{cr.width, cr.height};
    if (vertical_) {
      PlaceTopLeft(*c, static_cast<float>(padding_.left), along, size);
      along += size.y + spacing_;
    } else {
      PlaceTopLeft(*c, along, static_cast<float>(padding_.top), size);
      along += size.x + spacing_;
    }
  }
}

void HorizontalOrVerticalLayoutGroup::HashSettings(uint64_t& h) const {
  Mix(h, vertical_ ? 1 : 2);
  MixF(h, spacing_);
  Mix(h, static_cast<uint32_t>(padding_.left));
  Mix(h, static_cast<uint32_t>(padding_.right));
  Mix(h, static_cast<uint32_t>(padding_.top));
  Mix(h, static_cast<uint32_t>(padding_.bottom));
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(const RectTransform&, const std::vector<RectTransform*>& children,
                                                     int axis) const {
  // True when the measured axis is the stacking one: y for a vertical group, x for a horizontal
  // one. Sizes add up along it, and the largest one counts across it. Heights 20, 30 and 40 with
  // spacing 5 and padding 10 at top and bottom give 90 + 10 + 20 = 120.
  const bool along = (axis == 1) == vertical_;
  float total = 0;
  for (RectTransform* c : children) {
    const Rect r = c->rect();
    const float size = axis == 0 ? r.width : r.height;
    total = along ? total + size : std::max(total, size);
  }
  // There is one gap fewer than children; the empty check keeps the unsigned size() - 1 from
  // wrapping round.
  if (along && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  const int pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  return static_cast<float>(pad) + total;
}

namespace {
// Columns a grid of this inner width holds (at least one).
int GridColumns(float inner, Vector2 cell, Vector2 spacing) {
  // Guards the division below against a zero or negative step.
  if (cell.x + spacing.x <= 0) return 1;
  // The last column needs no spacing after it, so one spacing is added to the width: 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding from losing
  // a column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cell.x + spacing.x))));
}
}  // namespace

float GridLayoutGroup::PreferredSize(const RectTransform& self, const std::vector<RectTransform*>& children,
                                     int axis) const {
  const int n = static_cast<int>(children.size());
  const int pad_x = padding_.left + padding_.right, pad_y = padding_.top + padding_.bottom;
  if (n == 0) return static_cast<float>(axis == 0 ? pad_x : pad_y);
  if (axis == 0) {
    // Aims at a roughly square grid: 7 children give ceil(2.65) = 3 columns.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return static_cast<float>(pad_x) + static_cast<float>(columns) * cell_size_.x +
           static_cast<float>(columns - 1) * spacing_.x;
  }
  // Uses the current width, so a fitter has to settle the width before it asks for the height.
  const int columns = GridColumns(self.rect().width - static_cast<float>(pad_x), cell_size_, spacing_);
  // Division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (n + columns - 1) / columns;
  return static_cast<float>(pad_y) + static_cast<float>(rows) * cell_size_.y + static_cast<float>(rows - 1) * spacing_.y;
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  float inner = self.rect().width - static_cast<float>(padding_.left + padding_.right);
  const int columns = GridColumns(inner, cell_size_, spacing_);
  for (size_t i = 0; i < children.size(); ++i) {
    // Child 4 in a grid of 3 columns lands in column 1, row 1, both counted from 0.
    int col = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    PlaceTopLeft(*children[i], static_cast<float>(padding_.left) + static_cast<float>(col) * (cell_size_.x + spacing_.x),
                 static_cast<float>(padding_.top) + static_cast<float>(row) * (cell_size_.y + spacing_.y), cell_size_);
  }
}

void GridLayoutGroup::HashSettings(uint64_t& h) const {
  Mix(h, 3);
  MixF(h, cell_size_.x);
  MixF(h, cell_size_.y);
  MixF(h, spacing_.x);
  MixF(h, spacing_.y);
  Mix(h, static_cast<uint32_t>(padding_.left));
  Mix(h, static_cast<uint32_t>(padding_.right));
  Mix(h, static_cast<uint32_t>(padding_.top));
  Mix(h, static_cast<uint32_t>(padding_.bottom));
}

void LayoutAccess::Rebuild(LayoutGroup& group) {
  Ref<RectTransform> self = group.transform().As<RectTransform>();
  if (!self) return;
  const detail::Scratch<ChildList>::Lease list(ChildLists());
  const ChildList& children = ActiveChildren(*self, *list);
  group.Arrange(*self, children);
  auto settings = [](const LayoutGroup& g, uint64_t& h) { g.HashSettings(h); };
  // Hashed after placing, because a grid resizes its children; a hash taken before would not match
  // at the next pass and would cause needless work.
  group.applied_ = StateHash(group, *self, children, settings);
  group.has_applied_ = true;
}

void LayoutAccess::RebuildIfChanged(LayoutGroup& group) {
  Transform* t = group.game_object_ptr()->transform_ptr();
  if (!t->is_rect_transform()) return;
  auto& self = static_cast<RectTransform&>(*t);
  {
    // The inner block ends this lease before Rebuild takes its own.
    const detail::Scratch<ChildList>::Lease list(ChildLists());
    const ChildList& children = ActiveChildren(self, *list);
    auto settings = [](const LayoutGroup& g, uint64_t& h) { g.HashSettings(h); };
    if (group.has_applied_ && StateHash(group, self, children, settings) == group.applied_) return;
  }
  Rebuild(group);
}

void ContentSizeFitter::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

void ContentSizeFitter::OnEnable() { ui_detail::Add(ui_detail::State().fitters, Ref<ContentSizeFitter>(this)); }

void ContentSizeFitter::OnDisable() { ui_detail::Remove(ui_detail::State().fitters, Ref<ContentSizeFitter>(this)); }

void LayoutAccess::Fit(ContentSizeFitter& fitter) {
  Ref<RectTransform> self = fitter.transform().As<RectTransform>();
  if (!self) return;
  Ref<LayoutGroup> group = fitter.GetComponent<LayoutGroup>();
  // A disabled group counts as none, so a text on the same object is measured instead.
  if (group && !group->is_active_and_enabled()) group = {};
  Ref<TMP_Text> text = group ? Ref<TMP_Text>{} : fitter.GetComponent<TMP_Text>();
  const ContentSizeFitter::FitMode modes[2] = {fitter.horizontal_fit_, fitter.vertical_fit_};
  // Width first: a text's preferred height wraps at the width it was just given.
  for (int axis = 0; axis < 2; ++axis) {
    const ContentSizeFitter::FitMode mode = modes[axis];
    if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
    // Stays 0 when there is nothing to measure, and for a text under MinSize.
    float size = 0;
    if (group) {
      const detail::Scratch<ChildList>::Lease list(ChildLists());
      size = group->PreferredSize(*self, ActiveChildren(*self, *list), axis);
    } else if (text && mode == ContentSizeFitter::FitMode::PreferredSize) {
      size = axis == 0 ? text->preferred_width() : text->preferred_height();
    }
    const Rect r = self->rect();
    // Differences up to 0.001 are ignored, so that rounding does not resize the rect at each pass.
    if (std::fabs((axis == 0 ? r.width : r.height) - size) > 1e-3f)
      self->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

namespace {

// One step of a layout pass: a fitter sizing its rect, or a group placing its children.
struct LayoutStep {
  // A step sets one of these two references and leaves the other null; RunSteps tells the kinds
  // apart by that.
  Ref<ContentSizeFitter> fitter;
  Ref<LayoutGroup> group;
  int depth = 0;
  size_t order = 0;  // place in the list as made
};

// Deepest first, so that sizes come up from the children; on one object the fitter sizes the rect
// before the group places the children in it; otherwise in the order listed (a sort on the list
// index as the last key gives a stable sort's order without its scratch buffer).
void RunSteps(std::vector<LayoutStep>& steps, bool only_changed) {
  for (size_t i = 0; i < steps.size(); ++i) steps[i].order = i;
  std::sort(steps.begin(), steps.end(), [](const LayoutStep& a, const LayoutStep& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (static_cast<bool>(a.fitter) != static_cast<bool>(b.fitter)) return static_cast<bool>(a.fitter);
    return a.order < b.order;
  });
  for (const LayoutStep& s : steps) {
    if (s.fitter) {
      // Checked when the step runs, because an earlier step may change the state, and because a
      // forced rebuild filters by enabled() alone, which lets in components on inactive objects.
      if (s.fitter->is_active_and_enabled()) LayoutAccess::Fit(*s.fitter);
    } else if (s.group && s.group->is_active_and_enabled()) {
      if (only_changed) LayoutAccess::RebuildIfChanged(*s.group);
      else LayoutAccess::Rebuild(*s.group);
    }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Ref<RectTransform> root) {
  if (!root) return;
  std::vector<LayoutStep> steps;
  for (const Ref<LayoutGroup>& g : root->game_object()->GetComponentsInChildren<LayoutGroup>())
    if (g && g->enabled()) steps.push_back(LayoutStep{{}, g, Depth(*g->transform()), 0});
  for (const Ref<ContentSizeFitter>& f : root->game_object()->GetComponentsInChildren<ContentSizeFitter>())
    if (f && f->enabled()) steps.push_back(LayoutStep{f, {}, Depth(*f->transform()), 0});
  // False places every active group whatever its hash, which also puts back children that were
  // moved by hand.
  RunSteps(steps, false);
}

namespace ui_detail {

// The end-of-frame layout pass over every enabled fitter and group.
void RunLayoutPass() {
  // The loops below dereference each entry without a null check, so dead references must be gone
  // before them.
  Purge(State().layout_groups);
  Purge(State().fitters);
  static detail::Scratch<std::vector<LayoutStep>> scratch;
  const detail::Scratch<std::vector<LayoutStep>>::Lease lease(scratch);
  std::vector<LayoutStep>& steps = *lease;
  // The leased vector may still hold the steps of an earlier pass.
  steps.clear();
  for (const Ref<LayoutGroup>& g : State().layout_groups) steps.push_back(LayoutStep{{}, g, Depth(*g->transform()), 0});
  for (const Ref<ContentSizeFitter>& f : State().fitters) steps.push_back(LayoutStep{f, {}, Depth(*f->transform()), 0});
  RunSteps(steps, true);
}

}  // namespace ui_detail

const FieldTable<RectOffset> RectOffset::fields{{"left", &RectOffset::left},
                                                {"right", &RectOffset::right},
                                                {"top", &RectOffset::top},
                                                {"bottom", &RectOffset::bottom}};

const FieldTable<LayoutGroup> LayoutGroup::fields{{"padding", &LayoutGroup::padding_}};

// Takes in the base table, so padding is covered too. Objects in one file are initialised in the
// order they are defined, so the base table has to stay above the tables that use it.
const FieldTable<HorizontalOrVerticalLayoutGroup> HorizontalOrVerticalLayoutGroup::fields{
    LayoutGroup::fields, {{"spacing", &HorizontalOrVerticalLayoutGroup::spacing_}}};

const FieldTable<ContentSizeFitter> ContentSizeFitter::fields{{"horizontal_fit", &ContentSizeFitter::horizontal_fit_},
                                                              {"vertical_fit", &ContentSizeFitter::vertical_fit_}};

const FieldTable<GridLayoutGroup> GridLayoutGroup::fields{
    LayoutGroup::fields, {{"cell_size", &GridLayoutGroup::cell_size_}, {"spacing", &GridLayoutGroup::spacing_}}};

}  // namespace engine
