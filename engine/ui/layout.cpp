#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_state.h"

namespace engine {

namespace {

void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void MixF(uint64_t& h, float f) { Mix(h, std::bit_cast<uint32_t>(f)); }

std::vector<RectTransform*> ActiveChildren(const Transform& t) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < t.child_count(); ++i) {
    Transform* c = t.GetChild(i).get();
    if (c == nullptr || !c->game_object()->active_self()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(c)) out.push_back(rt);
  }
  return out;
}

// Anchors the child to the parent's top-left corner, keeping its size, and places its top-left at (x, -y).
void PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size) {
  child.set_anchor_min(Vector2{0, 1});
  child.set_anchor_max(Vector2{0, 1});
  child.set_size_delta(size);
  Vector2 p = child.pivot();
  child.set_anchored_position(Vector2{x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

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
  has_applied_ = false;
  ui_detail::Add(ui_detail::State().layout_groups, Ref<LayoutGroup>(this));
}

void LayoutGroup::OnDisable() { ui_detail::Remove(ui_detail::State().layout_groups, Ref<LayoutGroup>(this)); }

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform&, const std::vector<RectTransform*>& children) {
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

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  float inner = self.rect().width - static_cast<float>(padding_.left + padding_.right);
  int columns = 1;
  if (cell_size_.x + spacing_.x > 0) {
    columns = std::max(1, static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / (cell_size_.x + spacing_.x))));
  }
  for (size_t i = 0; i < children.size(); ++i) {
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
  std::vector<RectTransform*> children = ActiveChildren(*self);
  group.Arrange(*self, children);
  auto settings = [](const LayoutGroup& g, uint64_t& h) { g.HashSettings(h); };
  group.applied_ = StateHash(group, *self, children, settings);
  group.has_applied_ = true;
}

void LayoutAccess::RebuildIfChanged(LayoutGroup& group) {
  Ref<RectTransform> self = group.transform().As<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> children = ActiveChildren(*self);
  auto settings = [](const LayoutGroup& g, uint64_t& h) { g.HashSettings(h); };
  if (group.has_applied_ && StateHash(group, *self, children, settings) == group.applied_) return;
  Rebuild(group);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Ref<RectTransform> root) {
  if (!root) return;
  std::vector<Ref<LayoutGroup>> groups = root->game_object()->GetComponentsInChildren<LayoutGroup>();
  // Deepest first, so that a group sees its children's final sizes.
  std::stable_sort(groups.begin(), groups.end(), [](const Ref<LayoutGroup>& a, const Ref<LayoutGroup>& b) {
    return Depth(*a->transform()) > Depth(*b->transform());
  });
  for (const Ref<LayoutGroup>& g : groups) {
    if (g && g->enabled()) LayoutAccess::Rebuild(*g);
  }
}

namespace ui_detail {

// The end-of-frame layout pass over every enabled group, deepest first.
void RunLayoutPass() {
  Purge(State().layout_groups);
  std::vector<Ref<LayoutGroup>> groups = State().layout_groups;
  std::stable_sort(groups.begin(), groups.end(), [](const Ref<LayoutGroup>& a, const Ref<LayoutGroup>& b) {
    return Depth(*a->transform()) > Depth(*b->transform());
  });
  for (const Ref<LayoutGroup>& g : groups) {
    if (g && g->is_active_and_enabled()) LayoutAccess::RebuildIfChanged(*g);
  }
}

}  // namespace ui_detail

const FieldTable<RectOffset> RectOffset::fields{{"left", &RectOffset::left},
                                                {"right", &RectOffset::right},
                                                {"top", &RectOffset::top},
                                                {"bottom", &RectOffset::bottom}};

const FieldTable<LayoutGroup> LayoutGroup::fields{{"padding", &LayoutGroup::padding_}};

const FieldTable<HorizontalOrVerticalLayoutGroup> HorizontalOrVerticalLayoutGroup::fields{
    LayoutGroup::fields, {{"spacing", &HorizontalOrVerticalLayoutGroup::spacing_}}};

const FieldTable<GridLayoutGroup> GridLayoutGroup::fields{
    LayoutGroup::fields, {{"cell_size", &GridLayoutGroup::cell_size_}, {"spacing", &GridLayoutGroup::spacing_}}};

}  // namespace engine
