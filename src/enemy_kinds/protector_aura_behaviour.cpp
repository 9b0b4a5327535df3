#include "src/enemy_kinds/protector_aura_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/physics/physics_query.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<ProtectorAuraBehaviour> ProtectorAuraBehaviour::fields{
    EnemyBehaviour::fields,
    {{"voice", &ProtectorAuraBehaviour::voice}, {"voice_clips", &ProtectorAuraBehaviour::voice_clips}}};
const engine::MessageTable<ProtectorAuraBehaviour> ProtectorAuraBehaviour::messages{
    {"PlayVoice", &ProtectorAuraBehaviour::PlayVoice}};
ENGINE_COMPONENT(ProtectorAuraBehaviour);

void ProtectorAuraBehaviour::PrepareBuffers() {
  if (buffers_ready) return;
  visited_spots.assign(kRememberedSpots, engine::Vector3{0, 0, 0});
  buffers_ready = true;
}

void ProtectorAuraBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  // A tick before the engine's start message still has its patrol memory.
  PrepareBuffers();
  const engine::Vector3 centre = e.effect_anchor ? e.effect_anchor->position() : melee_kit::BodyOf(e).position();
  const int found = engine::Physics::OverlapSphereNonAlloc(centre, kAuraRadius, aura_buffer, EnemyManager::enemy_body_mask());
  for (int i = 0; i < found; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const engine::Ref<engine::Collider>& c = aura_buffer[slot];
    if (!c) continue;
    if (looked_up[slot] != c) {
      looked_up[slot] = c;
      looked_up_hitboxes[slot] = c->GetComponent<EnemyHitbox>();
    }
    const engine::Ref<EnemyHitbox>& hitbox = looked_up_hitboxes[slot];
    // Several parts of one enemy set the same value; the protector never guards itself.
    if (hitbox && hitbox->owner && hitbox->owner.get() != &e) hitbox->owner->guard_remaining = kProtectSeconds;
  }
  FindFreeSpot(enemy, visited_spots, visited_count, current_spot);
}

void ProtectorAuraBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voice, voice_clips, -1); }

}  // namespace game
