/*
 * Moves three shader levels between a hidden and a shown end and writes each new value to the
 * materials. FadeIn and FadeOut take one time step per call and work on the same stored levels in
 * opposite directions, so a fade reversed midway carries on from where it stands. WriteBody
 * spreads a value over the body materials and, on request, the trim; unset materials are skipped.
 */
#include "src/player/summon_fx.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

void SummonFx::WriteBody(std::string_view property, float value, bool with_trim) {
  for (engine::Material* m : {material_b.get(), material_c.get(), material_a.get()}) {
    if (m != nullptr) m->SetFloat(property, value);
  }
  if (with_trim && trim_material) trim_material->SetFloat(property, value);
}

void SummonFx::Start() {
  if (!HasBody() || !particles) return;
  particles->Stop();
  WriteBody(kDissolveProperty, 6.0f, false);
  WriteBody(kEdgeProperty, -0.5f, true);
  if (overlay_material) overlay_material->SetFloat(kOverlayProperty, 2.0f);
}

void SummonFx::Reset() {
  if (!HasBody()) return;
  dissolve_level = 6.0f;
  edge_level = -0.5f;
  WriteBody(kDissolveProperty, dissolve_level, false);
  WriteBody(kEdgeProperty, edge_level, false);
}

// Each level is tested before its step, so it ends one step past its end.
void SummonFx::FadeIn(float dt) {
  // The three levels take different times: the edge covers 0.5 at 4/6 per second in 0.75 s, the
  // dissolve 6 at 4 per second in 1.5 s, the overlay 2 at 4 per second in 0.5 s.
  if (edge_level <= 0.0f) {
    edge_level += dt * 4.0f / 6.0f;
    WriteBody(kEdgeProperty, edge_level, true);
  }
  if (dissolve_level >= 0.0f) {
    dissolve_level -= dt * 4.0f;
    WriteBody(kDissolveProperty, dissolve_level, true);
  }
  if (overlay_level >= 0.0f) {
    overlay_level -= dt * 4.0f;
    if (overlay_material) overlay_material->SetFloat(kOverlayProperty, overlay_level);
  }
  // Coming from 6, the dissolve passes 3 after about 0.75 s; from then on each call asks for Play
  // again.
  if (dissolve_level < 3.0f && particles) particles->Play();
}

void SummonFx::FadeOut(float dt) {
  if (edge_level >= -0.5f) {
    edge_level -= dt * 4.0f / 6.0f;
    WriteBody(kEdgeProperty, edge_level, true);
  }
  if (dissolve_level <= 6.0f) {
    dissolve_level += dt * 4.0f;
    WriteBody(kDissolveProperty, dissolve_level, true);
    // The cut-off at 4 comes before the end at 6: from 0 it is reached after about one second. The
    // overlay and particle steps below still run in that call.
    if (dissolve_level >= 4.0f) game_object()->SetActive(false);
  }
  if (overlay_level <= 2.0f) {
    overlay_level += dt * 4.0f;
    if (overlay_material) overlay_material->SetFloat(kOverlayProperty, overlay_level);
  }
  if (particles && particles->is_playing()) particles->Stop();
}

const engine::FieldTable<SummonFx> SummonFx::fields{{"material_a", &SummonFx::material_a},
                                                    {"material_b", &SummonFx::material_b},
                                                    {"material_c", &SummonFx::material_c},
                                                    {"overlay_material", &SummonFx::overlay_material},
                                                    {"trim_material", &SummonFx::trim_material},
                                                    {"particles", &SummonFx::particles}};

ENGINE_COMPONENT(SummonFx);

}  // namespace game
