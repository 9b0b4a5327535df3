/*
 * Sets up one item of a hunt, tests each frame whether the player is looking at it, and reports it
 * to the hunt when taken. Setup comes first: it stores the hunt and the ray length that CheckLook
 * and Collect rely on, and leaves the item inactive. CheckLook goes from the cheap distance test
 * to the ray cast, and calls Collect when the target is hit with interact held.
 */
#include "src/arena/look_collectible.h"

#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/arena/collectible_hunt.h"
#include "src/core/game_state.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_screens.h"

namespace game {

using engine::Ref;

const engine::FieldTable<LookCollectible> LookCollectible::fields{
    {"marker_prefab", &LookCollectible::marker_prefab},
    {"unused_reference", &LookCollectible::unused_reference},
    {"look_target", &LookCollectible::look_target},
    {"skins", &LookCollectible::skins},
    {"renderer_a", &LookCollectible::renderer_a},
    {"renderer_b", &LookCollectible::renderer_b},
    {"look_radius", &LookCollectible::look_radius}};
ENGINE_COMPONENT(LookCollectible);

void LookCollectible::Setup(const Ref<CollectibleHunt>& owner) {
  hunt = owner;
  if (marker_prefab) {
    const Ref<engine::Transform> parent = owner ? owner->marker_parent : Ref<engine::Transform>{};
    marker = engine::Object::Instantiate(marker_prefab, parent);
    if (marker) marker->game_object()->SetActive(false);
  }
  message_kind = kPromptMessageKind;
  marker_settings = TargetMarkerSettings{TargetCheckMode::LookAt, {0, 0}, look_radius};
  // An item without skins keeps its own texture.
  if (!skins.empty()) {
    // The upper bound of the integer range has to be exclusive here: three skins give Range(0, 3),
    // so indices 0 to 2.
    const Ref<engine::Texture2D>& skin = skins[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(skins.size())))];
    for (const Ref<engine::Renderer>& r : {renderer_a, renderer_b}) {
      if (r && r->material()) r->material()->set_main_texture(skin);
    }
  }
  game_object()->SetActive(false);
  collected = false;
}

void LookCollectible::CheckLook() {
  const PlayerCamera* player = CurrentPlayerCamera();
  if (player == nullptr) return;
  // Compared as squares, so no root is needed; an item exactly at the radius still reacts.
  if ((transform()->position() - CurrentPlayerTransform()->position()).sqr_magnitude() > look_radius * look_radius) return;
  const engine::Transform* eye = player->camera_transform.get();
  // Without a camera transform of its own the player looks through the main camera; with neither,
  // there is no ray to cast.
  if (eye == nullptr) {
    const Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) return;
    eye = camera->transform().get();
  }
  // The cast's hit count is not used, so entries left from the previous frame would pass for fresh
  // hits unless they are cleared first.
  hits.fill(engine::RaycastHit{});
  engine::Physics::RaycastNonAlloc(eye->position(), eye->forward().normalized(), std::span<engine::RaycastHit>(hits),
                                   marker_settings.max_distance);
  // Every hit counts, so an item seen through another collider still reacts.
  for (const engine::RaycastHit& hit : hits) {
    // Unfilled entries have no collider, and are skipped before their transform is asked for.
    const Ref<engine::Transform> seen = hit.collider ? hit.transform() : Ref<engine::Transform>{};
    if (!seen || seen != look_target) continue;
    HudNotices::typed_message.Invoke(message_kind, LevelPoints::kTargetPromptSeconds);
    if (const PlayerScreens* screens = CurrentPlayerScreens(); screens->input && screens->input->interact_held) {
      // Returning at once keeps a second hit on the same target from reporting the item twice.
      Collect();
      return;
    }
  }
}

void LookCollectible::Collect() {
  if (CollectibleHunt* owner = hunt.get()) owner->OnItemFound();
  game_object()->SetActive(false);
  collected = true;
}

}  // namespace game
