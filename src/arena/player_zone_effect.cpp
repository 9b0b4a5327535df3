/*
 * Tests every frame whether the player's feet are inside a set of rotated boxes and slows or hurts
 * him accordingly. Update asks Contains, then acts on the configured effect; sound_playing
 * remembers that the zone's sound was requested, so that it is started and stopped once per stay.
 */
#include "src/arena/player_zone_effect.h"

#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/player.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<PlayerZoneEffect> PlayerZoneEffect::fields{{"boxes", &PlayerZoneEffect::boxes},
                                                                    {"effect", &PlayerZoneEffect::effect}};
ENGINE_COMPONENT(PlayerZoneEffect);

void PlayerZoneEffect::Start() {
  // With no boxes no point could be inside, so the whole object is switched off.
  if (boxes.empty()) game_object()->SetActive(false);
}

bool PlayerZoneEffect::Contains(Vector3 point) const {
  for (const engine::Ref<engine::Transform>& box : boxes) {
    if (!box) continue;
    // The offset is projected onto the box's own axes and compared with half its scale: with a
    // scale of 4 along x, projections between -2 and 2 pass.
    const Vector3 d = point - box->position();
    const Vector3 s = box->local_scale();
    if (std::fabs(Vector3::Dot(d, box->right())) < s.x / 2 && std::fabs(Vector3::Dot(d, box->up())) < s.y / 2 &&
        std::fabs(Vector3::Dot(d, box->forward())) < s.z / 2) {
      return true;
    }
  }
  return false;
}

void PlayerZoneEffect::Update() {
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  const bool inside = Contains(player->transform()->position() - Vector3{0, kFeetBelowRoot, 0});
  SoundPlayer* sounds = GameState::sound_player.get();
  if (effect == ZoneEffectKind::Slow) {
    player->move_speed_factor = inside ? 0.6f : 1.0f;
  } else if (effect == ZoneEffectKind::Damage) {
    if (inside) {
      const float before = player->health;
      player->TakeDamage({.amount = player->GetMaxHealth() * 0.1f * engine::Time::delta_time(), .hazard = "PlayerZoneEffect"});
      // Counts the health actually lost, which may differ from the amount asked for.
      damage_dealt_total += static_cast<double>(before - player->health);
      if (!sound_playing) {
        sound_playing = true;
        if (sounds != nullptr) sounds->PlaySound(kZoneSound, 0, 1.0f);
      }
    } else if (sound_playing) {
      if (sounds != nullptr) sounds->StopSound(std::string(kZoneSound), true);
      sound_playing = false;
    }
  }
}

}  // namespace game
