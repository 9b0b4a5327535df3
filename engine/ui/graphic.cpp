#include "engine/ui/graphic.h"

#include "engine/core/lifecycle.h"
#include "engine/math/same_bits.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_state.h"

namespace engine {

// Much of the UI is set every frame to what it already shows: only a new value asks for a mesh.
void Graphic::set_color(Color c) {
  if (SameBits(c, color_)) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::set_material(Ref<Material> m) {
  material_ = m;
  SetVerticesDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // The flag rather than a cast: each rebuilt mesh asks.
  const Transform* t = game_object_ptr()->transform_ptr();
  if (!t->is_rect_transform()) return;
  Rect r = static_cast<const RectTransform*>(t)->rect();
  vh.AddVert(Vector3{r.x_min(), r.y_min(), 0});
  vh.AddVert(Vector3{r.x_min(), r.y_max(), 0});
  vh.AddVert(Vector3{r.x_max(), r.y_max(), 0});
  vh.AddVert(Vector3{r.x_max(), r.y_min(), 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

uint64_t ui_detail::g_mesh_requests = 0;

void Graphic::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

void Graphic::OnEnable() {
  ui_detail::Add(ui_detail::State().graphics, Ref<Graphic>(this));
  registered_ = true;
  SetVerticesDirty();
}

void Graphic::OnDisable() {
  ui_detail::Remove(ui_detail::State().graphics, Ref<Graphic>(this));
  registered_ = false;
}

void Graphic::QueueMesh() {
  mesh_queued_ = true;
  ui_detail::State().mesh_queue.push_back(Ref<Graphic>(this));
}

void GraphicAccess::RebuildQueued(bool all) {
  // Taken first: a mesh handler that dirties a graphic lists it for the next pass, as the walk of
  // every graphic would have left it dirty until then.
  std::vector<Ref<Graphic>>& queue = ui_detail::State().mesh_queue;
  std::vector<Ref<Graphic>>& taking = ui_detail::State().mesh_taking;
  taking.clear();
  taking.swap(queue);
  for (const Ref<Graphic>& r : taking)
    if (Graphic* g = r.get()) g->mesh_queued_ = false;
  if (all) return;
  // A graphic listed and then switched off stays dirty; switched on again it is listed again.
  for (const Ref<Graphic>& r : taking)
    if (Graphic* g = r.get(); g != nullptr && g->registered_) RebuildMesh(*g, false);
}

void GraphicAccess::RebuildMesh(Graphic& g, bool reshaped) {
  // No rect changed size since the last pass, so a mesh that did not ask is built for its rect.
  if (!reshaped && !g.mesh_dirty_) return;
  const Transform* t = g.game_object_ptr()->transform_ptr();
  Rect r = t->is_rect_transform() ? static_cast<const RectTransform*>(t)->rect() : Rect{};
  const Rect& m = g.mesh_rect_;
  bool moved = r.x != m.x || r.y != m.y || r.width != m.width || r.height != m.height;
  if (!g.mesh_dirty_ && !moved) return;
  g.mesh_dirty_ = false;
  g.mesh_rect_ = r;
  detail::Deliver("OnPopulateMesh", [&] { g.OnPopulateMesh(g.mesh_); });
}

void Image::set_sprite(Ref<Sprite> s) {
  sprite_ = s;
  SetVerticesDirty();
}

void Image::set_type(ImageType t) {
  type_ = t;
  SetVerticesDirty();
}

void Image::set_fill_amount(float v) {
  const float fill = Mathf::Clamp01(v);  // what is kept, so what is compared
  if (SameBits(fill, fill_amount_)) return;
  fill_amount_ = fill;
  SetVerticesDirty();
}

void Image::set_pixels_per_unit_multiplier(float v) {
  pixels_per_unit_multiplier_ = Mathf::Max(0.01f, v);
  SetVerticesDirty();
}

void Image::set_fill_method(FillMethod m) {
  fill_method_ = m;
  SetVerticesDirty();
}

void Image::set_fill_origin(int v) {
  fill_origin_ = v;
  SetVerticesDirty();
}

void Image::set_fill_clockwise(bool v) {
  fill_clockwise_ = v;
  SetVerticesDirty();
}

const FieldTable<Graphic> Graphic::fields{
    {"color", &Graphic::color_}, {"material", &Graphic::material_}, {"raycast_target", &Graphic::raycast_target_}};

const FieldTable<Image> Image::fields{Graphic::fields,
                                      {{"sprite", &Image::sprite_},
                                       {"type", &Image::type_},
                                       {"fill_amount", &Image::fill_amount_},
                                       {"pixels_per_unit_multiplier", &Image::pixels_per_unit_multiplier_},
                                       {"fill_method", &Image::fill_method_},
                                       {"fill_origin", &Image::fill_origin_},
                                       {"fill_clockwise", &Image::fill_clockwise_}}};

}  // namespace engine
