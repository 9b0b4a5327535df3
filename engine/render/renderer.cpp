/*
 * Manages the material each renderer slot holds, and checks and logs instanced draws. Shared and
 * own-copy calls work on the same slot array: setters overwrite slots, while material() and
 * materials() go through OwnCopy, which swaps a slot's material for this renderer's copy, kept at
 * the same index of a second array. Draws that pass the argument check go to a static log with the
 * current frame number.
 */
#include "engine/render/renderer.h"

#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/core/object_memory.h"
#include "engine/core/runtime_state.h"

namespace engine {

namespace {

constexpr std::string_view kCopySuffix = " (Instance)";

// Compares without building the joined string: "Stone (Instance)" fits "Stone" as 16 = 5 + 11. The
// length test rules out names with extra text between the two parts.
bool IsCopyName(std::string_view name, std::string_view source) {
  return name.size() == source.size() + kCopySuffix.size() && name.starts_with(source) && name.ends_with(kCopySuffix);
}

}  // namespace

Ref<Material> Renderer::OwnCopy(size_t slot) {
  // The setters change materials_ alone, so owned_ catches up here, before a reference into it is
  // taken. It is never shrunk, so the copy of a dropped slot is reused if that slot returns.
  if (owned_.size() < materials_.size()) owned_.resize(materials_.size());
  Ref<Material>& current = materials_[slot];
  if (!current) return {};
  // A slot already holding this renderer's copy keeps it; any other material is copied once, into
  // the copy this renderer made for the slot before when there is one: a pooled object whose
  // start puts its shared material back reads the same copy in every life instead of leaving one
  // more material in the object table each time.
  Ref<Material>& copy = owned_[slot];
  if (copy && copy == current) return current;
  if (copy) {
    copy->CopyPropertiesFrom(*current);
  } else {
    copy = NewMaterialCopy(*current);
  }
  if (!IsCopyName(copy->name(), current->name())) detail::A::raw_name(*copy).ShareSuffixed(detail::A::raw_name(*current), kCopySuffix);
  // From here shared_material() gives the copy too, as it reads the same slot.
  current = copy;
  return copy;
}

Ref<Material> Renderer::material() {
  if (materials_.empty()) return {};
  return OwnCopy(0);
}

void Renderer::set_material(Ref<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = m;
}

Ref<Material> Renderer::shared_material() const { return materials_.empty() ? Ref<Material>{} : materials_[0]; }

void Renderer::set_shared_material(Ref<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = m;
}

std::vector<Ref<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return {materials_.begin(), materials_.end()};
}

void Renderer::set_materials(const std::vector<Ref<Material>>& m) { materials_.assign(m.begin(), m.end()); }

void Renderer::set_shared_materials(const std::vector<Ref<Material>>& m) { materials_.assign(m.begin(), m.end()); }

void LineRenderer::set_position_count(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n), Vector3{0, 0, 0}); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= position_count()) {
    Debug::Log("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds (count " +
               std::to_string(position_count()) + ")");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= position_count()) return Vector3{0, 0, 0};
  return positions_[static_cast<size_t>(index)];
}

bool Graphics::RenderMeshInstanced(const RenderParams& params, Ref<Mesh> mesh, int submesh,
                                   std::span<const Matrix4x4> instances, int count, int start) {
  const int available = static_cast<int>(instances.size());
  // With 10 matrices and count -1, start 4 gives 6, start 10 gives 0 and is still recorded, and
  // start 12 is refused below.
  if (count < 0) count = available - start;
  if (!mesh || !params.material || submesh < 0 || start < 0 || start > available || count < 0 ||
      count > available - start) {
    Debug::LogError("Graphics.RenderMeshInstanced: invalid arguments");
    return false;
  }
  testing::RenderLog::Record({mesh, params.material, count, Time::frame_count()});
  return true;
}

namespace testing {

std::vector<InstancedDraw> RenderLog::draws_;

void RenderLog::Clear() {
  draws_.clear();
  draws_.reserve(kKept);  // kept storage: a frame's draws allocate nothing
}

void RenderLog::Record(const InstancedDraw& d) {
  // The size test comes first, so back() is not read on an empty list. A 1025th draw of the same
  // frame is still appended; the first one of another frame clears the list.
  if (draws_.size() >= kKept && d.frame != draws_.back().frame) draws_.clear();
  draws_.push_back(d);
}

}  // namespace testing

ENGINE_COMPONENT(MeshRenderer);
ENGINE_COMPONENT(SkinnedMeshRenderer);
ENGINE_COMPONENT(ParticleSystemRenderer);
ENGINE_COMPONENT(SpriteRenderer);
ENGINE_COMPONENT(LineRenderer);
ENGINE_COMPONENT(TrailRenderer);

// Statics of one source file are initialized in the order they are defined, so this table must
// stay above those that take it as their base.
const FieldTable<Renderer> Renderer::fields{{"enabled", &Renderer::enabled_}, {"materials", &Renderer::materials_}};

const FieldTable<SpriteRenderer> SpriteRenderer::fields{
    Renderer::fields, {{"sprite", &SpriteRenderer::sprite_}, {"color", &SpriteRenderer::color_}}};

const FieldTable<LineRenderer> LineRenderer::fields{Renderer::fields, {{"positions", &LineRenderer::positions_}}};

}  // namespace engine
