/*
 * Looks up the renderer features in one content asset and hands out a view of its list, and
 * defines the field tables that tie names to the members of the volume and feature types.
 */
#include "engine/render/volume.h"

namespace engine {

std::span<const Ref<ScriptableRendererFeature>> RenderPipeline::renderer_features() {
  // Resources caches the asset, so every caller sees (and switches) the same features.
  Ref<RendererData> data = Resources::Load<RendererData>(kRendererDataPath);
  if (!data) return {};
  // The span points into the asset's own vector, not a copy: it holds only while the asset lives
  // and the list is not resized.
  return data->features;
}

ENGINE_COMPONENT(VolumeProfile);
ENGINE_COMPONENT(Vignette);
ENGINE_COMPONENT(ColorAdjustments);
ENGINE_COMPONENT(Volume);
ENGINE_COMPONENT(ScriptableRendererFeature);
ENGINE_COMPONENT(RendererData);

const FieldTable<Vignette> Vignette::fields{
    {"active", &Vignette::active}, {"intensity", &Vignette::intensity}, {"smoothness", &Vignette::smoothness}};

const FieldTable<ColorAdjustments> ColorAdjustments::fields{{"active", &ColorAdjustments::active},
                                                            {"saturation", &ColorAdjustments::saturation}};

const FieldTable<VolumeProfile> VolumeProfile::fields{{"components", &VolumeProfile::components}};

const FieldTable<Volume> Volume::fields{{"profile", &Volume::profile_}};

const FieldTable<ScriptableRendererFeature> ScriptableRendererFeature::fields{
    {"active", &ScriptableRendererFeature::active_}};

const FieldTable<RendererData> RendererData::fields{{"features", &RendererData::features}};

}  // namespace engine
