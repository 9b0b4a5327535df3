#include "src/player/player_controller.h"

#include <cstdint>
#include <string_view>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/weapons/weapon_base.h"

namespace game {

int PlayerController::CountWeaponsWithTrait(int k) const {
  int n = 0;
  for (const auto& row : weapons) {
    for (const engine::Ref<WeaponBase>& weapon : row) {
      // An empty slot holds nothing or a destroyed object.
      if (WeaponBase* w = weapon.get(); w != nullptr && w->UpgradeCount(k) > 0) ++n;
    }
  }
  return n;
}

PlayerController* PlayerController::Current() {
  // Asked several times a frame by every enemy: the type is looked up once per player object. A
  // handle's slot and generation name one object for the process's life, and an object's slot is
  // freed before it is destroyed, so a kept answer stays true while the handle does; only a found
  // controller is kept (an object still being made is not one yet).
  static uint64_t known_key = 0;
  static PlayerController* known = nullptr;
  const engine::Ref<Player>& current = GameState::player;
  Player* p = current.get();
  if (p == nullptr) return nullptr;
  if (current.key() == known_key) return known;
  PlayerController* controller = dynamic_cast<PlayerController*>(p);
  if (controller != nullptr) {
    known_key = current.key();
    known = controller;
  }
  return controller;
}

HudView* PlayerController::hud_view() const { return hud.get(); }

void PlayerController::SwitchOffAttachmentToggle() {
  if (attachments) attachments->SetToggleActive(false);
}

void PlayerController::RestAttachmentLooks() {
  PlayerAttachments* a = attachments.get();
  if (a == nullptr) return;
  // The attachments' materials are shared between scenes: each goes back to its resting value so
  // that no flash, glow or boost outlives the run on the next screen.
  auto rest = [](const engine::Ref<engine::Material>& m, std::string_view property) {
    if (m) m->SetFloat(property, 0.0f);
  };
  rest(a->flash_material, player_content::kFlashProperty);
  rest(a->boost_material, PlayerAttachments::kBoostProperty);
  rest(a->glow_material_a, PlayerAttachments::kGlowProperty);
  rest(a->glow_material_b, PlayerAttachments::kGlowProperty);
  // The toggled look goes off with its object, its sound and its material.
  a->SetToggleActive(false);
}

int PlayerController::CountDamageOverTimeWeapons() {
  Player* player = GameState::player.get();
  return player != nullptr ? player->CountWeaponsWithTrait(kUpgradeDamageOverTime) : 0;
}

ENGINE_COMPONENT(PlayerController);

}  // namespace game
