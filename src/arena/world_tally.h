#pragma once
// What the levels' world objects did since the process started, for the runner's report: the
// scene-bound objects are gone by the time a run's summary is written.
namespace game {

struct WorldTally {
  static inline int beacons_spawned = 0;
  static inline int beacons_collected = 0;
  static inline int beacons_expired = 0;  // withdrawn when their time ran out or their arrow was taken over
  static inline int hunt_finds = 0;
  static inline int hunts_completed = 0;
  static inline int seals_lit = 0;
  static inline int beacon_deliveries = 0;
};

}  // namespace game
