#pragma once
// A collectible lying in the arena: experience gems, gold, keys, chests, health, items, shields,
// charge crystals and bonuses. The pool manager takes it from its pool, steps it every frame and
// takes it back; the player's trigger grants what it is worth. In between the pickup is pulled to
// the player, flies to a merge, culls its looks, despawns on its timers and shows the minimap
// markers of chests and items.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "src/core/minimap_target.h"

namespace game {

class Pickup : public engine::Behaviour {
 public:
  static constexpr int kChestMarkerIcon = 2;
  static constexpr int kItemMarkerIcon = 6;
  static constexpr float kItemLifetime = 59.0f;
  static constexpr float kShieldLifetime = 25.0f;
  static constexpr float kBonusLifetime = 30.0f;
  static constexpr float kVacuumFlightFactor = 5.0f;
  static constexpr float kMergeSpeed = 15.0f;
  static constexpr float kMergeReach = 0.5f;
  static constexpr float kLowestHeight = -15.0f;
  static constexpr std::string_view kBlastEffect = "PickupBlast";
  static constexpr std::string_view kStrikeEffect = "PickupStrike";
  static constexpr std::string_view kStrikeLayer = "Floor";

  engine::Ref<engine::Transform> cached_transform;
  float leash_sqr_distance = 0;
  bool decor_hidden = false;
  bool attracted = false;
  bool merge_flight_started = false;
  float attract_strength = 200.0f;  // 0 or below: never pulled by the radius
  engine::Vector3 merge_target{0, 0, 0};
  engine::Vector3 merge_target_local{0, 0, 0};
  int pickup_kind = 0;
  int value = 1;  // experience or gold granted
  bool cull_effects = false;
  engine::Ref<engine::ParticleSystem> effect_a;
  engine::Ref<engine::ParticleSystem> effect_b;
  std::vector<engine::Ref<engine::GameObject>> decor_objects;
  bool leashed = false;  // copied from the pool manager: despawns when the player moves away
  bool pooled = true;    // false: a despawn only deactivates it
  float fall_margin = -5.0f;
  int key_id = 0;  // the inventory key of kind 2
  bool fixed_in_place = false;
  bool merging = false;
  engine::Ref<engine::GameObject> strike_origin;  // kind 5's ground strike
  engine::Ref<engine::Rigidbody> body;
  bool strike_done = false;
  float age = 0;
  MinimapTarget chest_marker;
  MinimapTarget item_marker;
  std::array<engine::Ref<engine::GameObject>, 7> buff_visuals{};  // kind 12's looks, one per bonus variant
  bool vacuumed = false;
  float flight_factor = 1.0f;
  bool first_tick_done = false;
  int buff_variant = 0;  // kind 12: 1 to 7

  static bool IsExperienceKind(int kind) { return kind == 0 || kind == 7 || kind == 3 || kind == 6; }
  bool IsExperienceKind() const { return IsExperienceKind(pickup_kind); }

  // Resets the pickup as it leaves its pool (the pool manager has placed it and set `leashed`).
  void UpdateMagnet();
  // The per-frame step.
  void Collect(float dt);
  // Replaces this pickup by the next larger gem at the position, worth what this one is.
  void GetRewardAmount(engine::Vector3 position);
  // Removes the marker of a chest or an item and takes the pickup out of the world: back to its
  // pool when pooled, else only deactivated.
  void GrantStoredReward();
  // Leaves the world: a pooled pickup (a key first leaves the world's key list) goes back to its
  // pool; any other is taken out as by GrantStoredReward.
  void Despawn();
  // Withdraws a beacon whose time ran out, granting nothing: the marker of a chest or an item goes
  // and the pickup leaves the world as a granted one does (back to its pool when pooled).
  void Expire() { GrantStoredReward(); }
  void HideDecor();
  void ResetStrike() { strike_done = false; }

  // The kind a merge of this kind becomes: first loop 0 -> 3, 3 -> 6; later loops 0 -> 6; else 0.
  static int MergedKind(int kind, int loop_count);

  static const engine::FieldTable<Pickup> fields;

 private:
  // The marker of a chest or an item, removed from the minimap.
  void RemoveMarkers();
  // The attraction towards the player and the level-up vacuum; false once the pickup has left the
  // world.
  bool Pull(float dt, engine::Vector3 player_position);
  bool MergeFlight(float dt);
  void CullLooks(engine::Vector3 player_position);
  bool DespawnTests();
  void GroundStrike();
};

}  // namespace game
