#pragma once
// The appearing and dissolving of the player's summoning circle: three shader levels on five
// materials step towards their shown or hidden ends, the particles start part-way through the
// appearance, and the object switches itself off once it has dissolved far enough. The summon
// driver chooses the direction every frame through `showing`.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace game {

class SummonFx : public engine::Behaviour {
 public:
  static constexpr std::string_view kDissolveProperty = "_Dissolve";
  static constexpr std::string_view kEdgeProperty = "_Edge";
  static constexpr std::string_view kOverlayProperty = "_Overlay";

  engine::Ref<engine::Material> material_a;
  engine::Ref<engine::Material> material_b;
  engine::Ref<engine::Material> material_c;
  engine::Ref<engine::Material> overlay_material;
  engine::Ref<engine::Material> trim_material;
  engine::Ref<engine::ParticleSystem> particles;
  bool showing = false;
  float dissolve_level = 6.0f;  // 6 and above fully dissolved, 0 and below fully shown
  float edge_level = 0.0f;      // -0.5 hidden, 0 shown
  float overlay_level = 2.0f;   // 2 hidden, 0 shown

  // Puts the materials at their hidden ends without touching the levels.
  void Start() override;
  // The body materials back at their hidden ends, levels included.
  void Reset();
  void FadeIn(float dt);
  void FadeOut(float dt);

  static const engine::FieldTable<SummonFx> fields;

 private:
  bool HasBody() const { return material_a && material_b && material_c; }
  void WriteBody(std::string_view property, float value, bool with_trim);
};

}  // namespace game
