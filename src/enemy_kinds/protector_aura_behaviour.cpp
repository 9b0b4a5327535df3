#include "src/enemy_kinds/protector_aura_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/prefetch.h"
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
  // Last frame's lookups on one side, this frame's onto the other. A collider that stayed in range
  // is found a few places on from the last one found; one that left is passed over.
  constexpr int kLookAhead = 8;
  const auto last = static_cast<std::size_t>(looked_up_side);
  const auto next = last ^ 1u;
  const auto& last_colliders = looked_up[last];
  const auto& last_hitboxes = looked_up_hitboxes[last];
  const int last_count = looked_up_count[last];
  auto& next_colliders = looked_up[next];
  auto& next_hitboxes = looked_up_hitboxes[next];
  // The hitboxes' objects are fetched while the rest are looked up, then read in a second pass.
  std::array<const EnemyHitbox*, kAuraSlots> hitboxes{};
  int from = 0;
  for (int i = 0; i < found; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const engine::Ref<engine::Collider>& c = aura_buffer[slot];
    next_colliders[slot] = c;
    int k = from;
    const int end = std::min(last_count, from + kLookAhead);
    while (k < end && !(last_colliders[static_cast<std::size_t>(k)] == c)) ++k;
    if (k < end) {
      next_hitboxes[slot] = last_hitboxes[static_cast<std::size_t>(k)];
      from = k + 1;
    } else {
      next_hitboxes[slot] = c ? c->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>();
    }
    hitboxes[slot] = next_hitboxes[slot].get();
    engine::detail::Prefetch(hitboxes[slot]);
  }
  looked_up_count[next] = found;
  looked_up_side = static_cast<int>(next);
  for (int i = 0; i < found; ++i) {
    const EnemyHitbox* hitbox = hitboxes[static_cast<std::size_t>(i)];
    // Several parts of one enemy set the same value; the protector never guards itself.
    Enemy* owner = hitbox != nullptr ? hitbox->owner.get() : nullptr;
    if (owner != nullptr && owner != &e) owner->guard_remaining = kProtectSeconds;
  }
  FindFreeSpot(enemy, visited_spots, visited_count, current_spot);
}

void ProtectorAuraBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voice, voice_clips, -1); }

}  // namespace game
