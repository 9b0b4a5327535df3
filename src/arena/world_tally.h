#pragma once
// What the levels' world objects did since the process started, for the runner's report: the
// scene-bound objects are gone by the time a run's summary is written.
#include <array>
#include <cstddef>
#include <string_view>

namespace game {

struct WorldTally {
  static inline int beacons_spawned = 0;
  static inline int beacons_collected = 0;
  static inline int beacons_expired = 0;  // withdrawn when their time ran out or their arrow was taken over
  static inline int hunt_finds = 0;
  static inline int hunts_completed = 0;
  static inline int seals_lit = 0;
  static inline int beacon_deliveries = 0;

  // The level spawners whose enemies are counted, each by its class.
  enum Spawner : std::size_t { kAmbush, kLanes, kEncounter, kWallVolume, kRespawner, kDelivery, kSpawnerCount };
  static constexpr std::array<std::string_view, kSpawnerCount> kSpawnerNames{
      "AmbushSpawner", "WaveLaneController", "ArenaWaveEncounter", "DistanceSpawnVolume", "EnemyRespawner",
      "BeaconDeliveryObjective"};
  // Enemies that came out of each spawner class (a spawn refused for want of a pool is not counted).
  static inline std::array<int, kSpawnerCount> spawns{};
  // `spawned` is the spawn's result: the enemy (null when none came out) or whether one did.
  template <class Spawned>
  static void CountSpawn(Spawner spawner, const Spawned& spawned) {
    if (spawned) ++spawns[spawner];
  }
};

}  // namespace game
