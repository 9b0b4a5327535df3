#pragma once
// A large enemy that works with the level's guardian points: while it roams it wakes the guardian
// of a random free point every summon interval, warps onto that point a little later and switches
// on the point's buff zone in a random mode (speed, damage or health). A killed guardian's point
// vanishes and is free again. While it lives the arena spawner draws no second one.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/arena/enemy_buff_zone.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class GuardianPointBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kKind = 56;
  static constexpr float kGuardianHealthShare = 0.03f;
  static constexpr int kRoaming = 1;
  static constexpr int kWarpPending = 0;
  // The point's children that show its zone's mode.
  static constexpr int kSpeedVisual = 6;
  static constexpr int kHealthVisual = 7;
  static constexpr int kDamageVisual = 8;
  static constexpr std::string_view kAppearSound = "GuardianAppear";
  static constexpr std::string_view kWarpSound = "GuardianWarp";
  static constexpr std::string_view kGuardianEffect = "GuardianWake";
  static constexpr std::string_view kPointEffect = "GuardianPoint";
  static constexpr std::string_view kWarpEffect = "GuardianWarp";

  float summon_interval = 0;  // roaming seconds, while a point is free, before the next guardian wakes
  float warp_delay = 0;       // seconds between waking a guardian and warping onto its point
  BuffZoneSettings zone_settings;
  engine::Ref<engine::Transform> warp_effect_point;
  bool initialized = false;
  float summon_timer = 0;
  int state = kRoaming;
  float warp_timer = 0;
  // A permutation of the point indexes: entries 0 to last_available are the free points. These
  // lists are made at the first spawn, on object memory, so that the frame of a mid-run spawn
  // takes no heap.
  CloneList<int> point_order;
  CloneList<engine::Ref<Enemy>> guardians;  // by point index
  CloneList<bool> guardian_active;          // woken by this enemy and alive since
  int last_available = -1;
  int chosen_point = -1;  // the point of the guardian woken last, until the warp

  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Moves the point into the free part of point_order.
  void MakeAvailable(int point);
  // Moves the entry at that position of point_order out of the free part.
  void MakeUnavailable(int position);

  static const engine::FieldTable<GuardianPointBehaviour> fields;

 private:
  void Wake();
  void Warp(Enemy& enemy);
  void ClearDeadGuardians();
};

}  // namespace game
