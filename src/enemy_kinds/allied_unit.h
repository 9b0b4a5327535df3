#pragma once
// The allied units: creatures that fight for the player, summoned by his summoning circle and its
// flying summons or dropped by a weapon. One component per arena owns them all: it spawns a unit
// of one of five kinds, keeps a record per living unit, and every frame steers each unit at the
// nearest enemy, stops and turns it there, blends its attack layer and ends it when its life runs
// out. The attacks themselves are fired by the unit's animation (InvocationAttacks); removed units
// are parked per kind and reused by the next spawn of their kind.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "src/scene/invocation_settings.h"

namespace game {

class Enemy;
class InvocationReferences;

// One unit kind's prefab (editor data); the leading value is never read.
struct InvocationPrefabData {
  int label = 0;
  engine::Ref<engine::GameObject> prefab;

  static const engine::FieldTable<InvocationPrefabData> fields;
};

// One living unit, kept by value and written back after every update.
struct InvocationData {
  engine::Ref<InvocationReferences> invocation_references;
  float layer_weight = 0.0f;         // the attack layer's weight now, 0..1
  float layer_weight_target = 0.0f;  // 1 while attacking, 0 otherwise
  float retarget_timer = 0.0f;       // seconds to the next periodic target search
  int id = 0;                        // unique per spawn
  float lifetime = 0.0f;             // seconds left; counts down only while above 0
  int damage_kind = 0;               // the contact strike's damage kind (kind 4)
  InvocationSettings settings;
};

class AlliedUnit : public engine::Behaviour {
 public:
  static constexpr int kKindCount = 5;
  static constexpr int kFlyingKind = 1;  // never expires by time
  static constexpr int kContactKind = 4;  // strikes its target once on contact and vanishes
  static constexpr int kCountGauge = 36;  // the circle's summons alive
  // Names of the scene data: effects, the animator's speed float and its attack layer.
  static constexpr std::string_view kDismissEffect = "AllyDismiss";
  static constexpr std::string_view kContactEffect = "AllyContact";
  static constexpr std::string_view kSpeedParameter = "Speed";
  static constexpr int kAttackLayer = 1;
  static constexpr int kSearchPasses = 8;  // radii 10, 20, ... 80
  static constexpr int kSearchBuffer = 256;

  // Health the allied units took from enemies during the run, for the runner's summary.
  static inline double damage_dealt_total = 0.0;

  std::array<std::vector<InvocationData>, kKindCount> activeUnits;
  std::vector<InvocationPrefabData> unitPrefabs;
  bool dismissRequested = false;  // the next update removes every source-0 unit
  int spawnCount = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Spawns one unit of the kind at the position; kinds outside 0..4 are refused.
  void SpawnUnit(int kind, engine::Vector3 position, float lifetime, float damage, const InvocationSettings& settings,
                 int damageKind);
  // Removes the unit of the record (by id), or destroys its object when no record matches.
  void RemoveUnit(const InvocationData& record);
  // The units' damage: run stat 177 applied to base.
  static float GetUnitDamage(float base);
  // The nearest enemy (kind id above 0, not dead) within the first of eight growing radii that
  // holds one; with line_of_sight only one whose line from the centre first meets an enemy hitbox.
  bool FindTarget(engine::Vector3 centre, bool line_of_sight, engine::Ref<Enemy>& target);
  // Turns the body towards the target on the horizontal plane by at most dt x degrees.
  static void FaceTarget(const Enemy& target, engine::Transform& body, float dt, float degrees_per_second);

  // A hit of the units is counted as the run's damage dealt rises across it: read the total before
  // the hit, and count the rise after it.
  static double DealtSoFar();
  static void CountSince(double before);

  static const engine::FieldTable<AlliedUnit> fields;

 private:
  // Ends the unit: gauge, object parked, record removed.
  void Retire(int kind, int index, bool counted);
  engine::Ref<engine::GameObject> TakeParked(int kind, engine::Vector3 position);
  std::array<std::vector<engine::Ref<engine::GameObject>>, kKindCount> parked_;
  std::vector<engine::Ref<engine::Collider>> search_buffer_;
};

}  // namespace game
