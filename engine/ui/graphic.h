#pragma once
// Graphics on a canvas: the base (colour, material, hit target), images and mesh effects.
#include <cstdint>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/object_memory.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class Canvas;

namespace ui_detail {
// Counts mesh rebuild requests of every graphic (SetVerticesDirty), for the layout phase.
extern uint64_t g_mesh_requests;
}  // namespace ui_detail

// The mesh a graphic would draw; kept only so that mesh overrides can be checked.
class VertexHelper {
 public:
  void Clear() {
    positions_.clear();
    indices_.clear();
  }
  // A new graphic's first mesh takes room for a quad at once, instead of growing to it in steps;
  // the room comes from object memory, so a graphic made mid-run takes a freed one's.
  void AddVert(Vector3 position) {
    if (positions_.capacity() == 0) positions_.reserve(4);
    positions_.push_back(position);
  }
  void AddTriangle(int a, int b, int c) {
    if (indices_.capacity() == 0) indices_.reserve(6);
    indices_.insert(indices_.end(), {a, b, c});
  }
  int current_vert_count() const { return static_cast<int>(positions_.size()); }
  int current_index_count() const { return static_cast<int>(indices_.size()); }

 private:
  std::vector<Vector3, detail::ObjectAllocator<Vector3>> positions_;
  std::vector<int, detail::ObjectAllocator<int>> indices_;
};

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void set_color(Color c);
  // Null means the default UI material. Text overrides it with its own instance of the font material.
  virtual Ref<Material> material() const { return material_; }
  void set_material(Ref<Material> m);
  // False keeps the pointer from hitting this graphic.
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool v) { raycast_target_ = v; }

  // Fills the mesh at the end of a frame in which the graphic changed; the default is one quad over the rect.
  virtual void OnPopulateMesh(VertexHelper& vh);

  // The tint a selectable's transition puts on this graphic (kept apart from color, as the engine does).
  Color canvas_renderer_color() const { return tint_; }
  // The mesh built at the last rebuild.
  const VertexHelper& mesh() const { return mesh_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;



 protected:
  // Asks for a mesh rebuild at the end of the frame.
  void SetVerticesDirty() {
    mesh_dirty_ = true;
    ++ui_detail::g_mesh_requests;
    if (!mesh_queued_) QueueMesh();
  }

 private:
  friend struct GraphicAccess;
  // Lists the graphic for the next mesh pass, which then looks at the listed ones only, unless a
  // rect changed size.
  void QueueMesh();
  bool mesh_queued_ = false;
  bool registered_ = false;  // on the UI's list of enabled graphics
  Color color_ = Color::white();
  Ref<Material> material_;
  bool raycast_target_ = true;
  Color tint_ = Color::white();
  VertexHelper mesh_;
  bool mesh_dirty_ = true;
  Rect mesh_rect_{};  // the rect the mesh was built for

 public:
  static const FieldTable<Graphic> fields;
};

// Engine-internal: what selectables, toggles and the layout pass do to graphics.
struct GraphicAccess {
  static void SetTint(Graphic& g, Color c) { g.tint_ = c; }
  static void SetTintAlpha(Graphic& g, float a) { g.tint_.a = a; }
  // Rebuilds the mesh when it is dirty or, when rects may have changed size (`reshaped`), its rect
  // is no longer the one it was built for.
  static void RebuildMesh(Graphic& g, bool reshaped = true);
  // The mesh pass with no rect reshaped: rebuilds the listed graphics that are still enabled and
  // empties the list. `all`: every enabled graphic was looked at already; the list is only emptied.
  static void RebuildQueued(bool all);
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

class Image : public Graphic {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void set_sprite(Ref<Sprite> s);
  ImageType type() const { return type_; }
  void set_type(ImageType t);
  // Clamped to [0,1].
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float v);
  float pixels_per_unit_multiplier() const { return pixels_per_unit_multiplier_; }
  // Kept at 0.01 or more.
  void set_pixels_per_unit_multiplier(float v);
  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod m);
  int fill_origin() const { return fill_origin_; }
  void set_fill_origin(int v);
  bool fill_clockwise() const { return fill_clockwise_; }
  void set_fill_clockwise(bool v);



 private:
  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  float fill_amount_ = 1;
  float pixels_per_unit_multiplier_ = 1;
  FillMethod fill_method_ = FillMethod::Radial360;
  int fill_origin_ = 0;
  bool fill_clockwise_ = true;

 public:
  static const FieldTable<Image> fields;
};

// Base of outline-like mesh modifiers; only the enabled flag matters here.
class BaseMeshEffect : public Behaviour {};

}  // namespace engine
