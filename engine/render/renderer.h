#pragma once
// Renderer state: enabled flags, material slots (shared or per-renderer copies), property blocks,
// sprites, line positions; instanced draws are recorded, not rendered.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/object_memory.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }

  // The first read makes this renderer's own copy of slot 0 and keeps returning it; once the slot
  // is given another material, the next read copies that one into the same copy.
  Ref<Material> material();
  void set_material(Ref<Material> m);
  Ref<Material> shared_material() const;
  void set_shared_material(Ref<Material> m);
  // Every slot as this renderer's copy; the array is a copy, write it back to change a slot.
  std::vector<Ref<Material>> materials();
  void set_materials(const std::vector<Ref<Material>>& m);
  std::vector<Ref<Material>> shared_materials() const { return {materials_.begin(), materials_.end()}; }
  // The slots in place, for readers that run every frame.
  std::span<const Ref<Material>> shared_material_slots() const { return materials_; }
  void set_shared_materials(const std::vector<Ref<Material>>& m);
  // One slot in place (a slot past the last is ignored), for writers that run at every spawn.
  void set_shared_material_at(size_t slot, Ref<Material> m) {
    if (slot < materials_.size()) materials_[slot] = m;
  }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

 protected:
  bool enabled_ = true;
  // Recycled with the renderers themselves (object_memory.h): every clone fills its own.
  std::vector<Ref<Material>, detail::ObjectAllocator<Ref<Material>>> materials_;

 private:
  Ref<Material> OwnCopy(size_t slot);

  // Copies this renderer made, parallel to the slots.
  std::vector<Ref<Material>, detail::ObjectAllocator<Ref<Material>>> owned_;
  MaterialPropertyBlock block_;

 public:
  static const FieldTable<Renderer> fields;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {};

class ParticleSystemRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void set_sprite(Ref<Sprite> s) { sprite_ = s; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  Ref<Sprite> sprite_;
  Color color_{1, 1, 1, 1};

 public:
  static const FieldTable<SpriteRenderer> fields;
};

class LineRenderer : public Renderer {
 public:
  int position_count() const { return static_cast<int>(positions_.size()); }
  void set_position_count(int n);  // negative counts as 0; new points at the origin
  void SetPosition(int index, Vector3 p);  // out of range: logged, ignored
  Vector3 GetPosition(int index) const;    // zero when out of range

 private:
  // The engine's new line: two points, one metre along z.
  std::vector<Vector3> positions_{Vector3{0, 0, 0}, Vector3{0, 0, 1}};

 public:
  static const FieldTable<LineRenderer> fields;
};

class TrailRenderer : public Renderer {
 public:
  void Clear() {}  // the stand-in keeps no trail points, so there is nothing to clear

};

struct RenderParams {
  Ref<Material> material;
  explicit RenderParams(Ref<Material> m = {}) : material(m) {}
};

struct Graphics {
  // Records {mesh, material, count}; false for a null mesh or material, or a range outside the matrices.
  static bool RenderMeshInstanced(const RenderParams& params, Ref<Mesh> mesh, int submesh,
                                  std::span<const Matrix4x4> instances, int count = -1, int start = 0);
};

}  // namespace engine

namespace engine::testing {

struct InstancedDraw {
  Ref<Mesh> mesh;
  Ref<Material> material;
  int count = 0;
  int frame = 0;
};

// Instanced draws, in call order, since the last Clear. The log is bounded, as a run draws every
// frame: once it holds kKept draws, a draw of a later frame drops the earlier frames' ones, so
// the latest frame's draws are always all there.
class RenderLog {
 public:
  static constexpr size_t kKept = 1024;
  static const std::vector<InstancedDraw>& draws() { return draws_; }
  static void Clear();
  static void Record(const InstancedDraw& d);

 private:
  static std::vector<InstancedDraw> draws_;
};

}  // namespace engine::testing
