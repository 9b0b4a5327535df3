/*
 * Launches the player upward when he enters an armed pad, then disarms it. The armed flag links
 * the zone's clip to the trigger: Arm sets it, while ResetHits and a launch clear it, so within a
 * cycle Arm has to come after ResetHits.
 */
#include "src/weapon_kinds/launch_pad_zone.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapons/hit_once_tracker.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<LaunchPadZone> LaunchPadZone::fields{{"visual", &LaunchPadZone::visual},
                                                              {"hit_zone", &LaunchPadZone::hit_zone},
                                                              {"particles", &LaunchPadZone::particles}};
// The clip's entries are bound to these quoted names, so renaming a method must leave its string
// unchanged.
const engine::MessageTable<LaunchPadZone> LaunchPadZone::messages{{{"Arm", &LaunchPadZone::Arm},
                                                                    {"ResetHits", &LaunchPadZone::ResetHits},
                                                                    {"HideVisual", &LaunchPadZone::HideVisual},
                                                                    {"PlayParticles", &LaunchPadZone::PlayParticles}}};
ENGINE_COMPONENT(LaunchPadZone);

void LaunchPadZone::ResetHits() {
  if (hit_zone) hit_zone->tracker.ClearHits();
  armed = false;
}

void LaunchPadZone::HideVisual() {
  if (visual) visual->SetActive(false);
}

void LaunchPadZone::PlayParticles() {
  if (particles) particles->Play();
}

void LaunchPadZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // Arming alone launches no one; it takes an enter event while armed. Other objects leave the pad
  // armed for the player.
  if (!armed || !other || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  // The velocity is replaced, not added to, so a player falling at 10 still leaves upward at 25.
  player->SetVelocity({0.0f, kLaunchSpeed, 0.0f});
  armed = false;
}

}  // namespace game
