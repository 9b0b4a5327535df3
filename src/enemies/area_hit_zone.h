#pragma once
// The damage-link zone an enemy carries while the player owns link items: beams tie up to five
// enemies near its anchor (nearest rings first), and damage the anchor takes is passed on to every
// enemy linked at that moment. Links fade in, fade out once their enemy strays beyond 18 units, and
// drop at once when their enemy dies.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace game {

class Enemy;

// One link slot: free (no enemy, fade at its target), linked (target 0.85) or ending (target 1.0).
struct LinkEntry {
  engine::Ref<engine::VisualEffect> effect;   // the beam; its object shows while the slot is busy
  engine::Ref<engine::Transform> chain_root;  // children 0 to 3 shape the beam
  float fade = 1.0f;                          // 0.85 fully shown, 1.0 gone
  float fade_target = 1.0f;
  engine::Ref<Enemy> enemy;

  bool IsFree() const { return !enemy && fade == fade_target; }

  static const engine::FieldTable<LinkEntry> fields;
};

class AreaHitZone : public engine::Behaviour {
 public:
  // The name under which the effect spawner pools the zone.
  static constexpr std::string_view kSharedZone = "DamageShare";
  static constexpr std::string_view kFadeProperty = "_LinkFade";
  static constexpr int kSlots = 5;
  static constexpr float kShown = 0.85f;
  static constexpr float kGone = 1.0f;
  static constexpr float kFadeRate = 0.16f;      // fade units per second
  static constexpr float kBreakDistanceSq = 324;  // 18 units from the anchor

  std::vector<LinkEntry> entries;  // at least kSlots
  engine::Ref<Enemy> owner;
  int fade_property = 0;
  int entry_count = 0;
  engine::Ref<engine::Transform> zone_transform;
  engine::Ref<Enemy> anchor;

  void Awake() override;
  // The zone leaves its pool with every slot free and its beams hidden.
  void OnEnable() override;
  void Update() override;
  void ResetAll();
  // Links new enemies found in `rings` growing spheres around the anchor into free slots.
  void AcquireTargets(engine::Ref<Enemy> from, std::vector<LinkEntry>& slots, bool extra, int rings);
  void PositionChain(int slot, engine::Vector3 from, engine::Vector3 to);
  // One plain hit of `amount` on each linked enemy that is not dying.
  void DamageListedEnemies(float amount);

  static const engine::FieldTable<AreaHitZone> fields;

 private:
  void FreeSlot(LinkEntry& entry);
  // The overlap results of every zone, reused frame after frame.
  static inline std::array<engine::Ref<engine::Collider>, 128> overlap_buffer{};
};

}  // namespace game
