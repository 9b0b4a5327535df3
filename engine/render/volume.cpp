#include "engine/render/volume.h"

namespace engine {

std::span<const Ref<ScriptableRendererFeature>> RenderPipeline::renderer_features() {
  // Resources caches the asset, so every caller sees (and switches) the same features.
  Ref<RendererData> data = Resources::Load<RendererData>(kRendererDataPath);
  if (!data) return {};
  return data->features;
}


ENGINE_COMPONENT(VolumeProfile);
ENGINE_COMPONENT(Vignette);
ENGINE_COMPONENT(ColorAdjustments);
ENGINE_COMPONENT(Volume);
ENGINE_COMPONENT(ScriptableRendererFeature);
ENGINE_COMPONENT(RendererData);

}  // namespace engine
