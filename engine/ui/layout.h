#pragma once
// Layout groups: place their active children by padding, spacing, cell size and sibling order.
#include <cstdint>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static const FieldTable<RectOffset> fields;
};

class LayoutGroup : public Behaviour {
 public:
  const RectOffset& padding() const { return padding_; }
  void set_padding(const RectOffset& p) { padding_ = p; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;


 protected:
  friend struct LayoutAccess;
  // Places the children; they keep their sizes except in a grid.
  virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
  // Mixes the group's own settings into the change check.
  virtual void HashSettings(uint64_t& h) const = 0;
  // The size the group asks for on an axis (0 x, 1 y) to hold these children; children keep their
  // sizes, so this is also its minimum.
  virtual float PreferredSize(const RectTransform& self, const std::vector<RectTransform*>& children, int axis) const = 0;

  RectOffset padding_;
  uint64_t applied_ = 0;  // the state the children were last placed for
  bool has_applied_ = false;

 public:
  static const FieldTable<LayoutGroup> fields;
};

// Children stacked along one axis, from the top (vertical) or the left (horizontal).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float v) { spacing_ = v; }


 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
  void HashSettings(uint64_t& h) const override;
  float PreferredSize(const RectTransform& self, const std::vector<RectTransform*>& children, int axis) const override;

  float spacing_ = 0;

 private:
  bool vertical_;

 public:

 public:
  static const FieldTable<HorizontalOrVerticalLayoutGroup> fields;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Cells of cell_size, left to right then top to bottom, as many columns as the width holds.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cell_size() const { return cell_size_; }
  void set_cell_size(Vector2 v) { cell_size_ = v; }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 v) { spacing_ = v; }



 protected:
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
  void HashSettings(uint64_t& h) const override;
  // Wide enough for ceil(sqrt(n)) columns; tall enough for the rows that the current width gives.
  float PreferredSize(const RectTransform& self, const std::vector<RectTransform*>& children, int axis) const override;

 private:
  Vector2 cell_size_{100, 100};
  Vector2 spacing_{0, 0};

 public:
  static const FieldTable<GridLayoutGroup> fields;
};

// Sizes its own rect to its content on each axis it fits: the layout group on the same object (its
// padding, spacing and active children), else the text on it (its preferred width and height, the
// height wrapped at the fitted width). Applied in the layout pass and by ForceRebuildLayoutImmediate,
// after the children are sized and before the group places them.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontal_fit() const { return horizontal_fit_; }
  void set_horizontal_fit(FitMode m) { horizontal_fit_ = m; }
  FitMode vertical_fit() const { return vertical_fit_; }
  void set_vertical_fit(FitMode m) { vertical_fit_ = m; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct LayoutAccess;
  FitMode horizontal_fit_ = FitMode::Unconstrained;
  FitMode vertical_fit_ = FitMode::Unconstrained;

 public:
  static const FieldTable<ContentSizeFitter> fields;
};

ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

class LayoutRebuilder {
 public:
  // Places the children of every layout group at and below `root` now, deepest groups first.
  static void ForceRebuildLayoutImmediate(Ref<RectTransform> root);
};

// Engine-internal: the end-of-frame layout pass.
struct LayoutAccess {
  // Rebuilds a group when its children, their sizes or activity, or its settings changed.
  static void RebuildIfChanged(LayoutGroup& group);
  static void Rebuild(LayoutGroup& group);
  // Sets the fitter's rect to the size its content asks for.
  static void Fit(ContentSizeFitter& fitter);
};

}  // namespace engine
