#pragma once
// What the level objects did to the enemies in the session, by object class, for the runner's
// summary: the health they took and the enemies they killed.
#include <map>
#include <string>

namespace game {

class Enemy;

struct LevelObjectScore {
  double damage = 0;
  int kills = 0;
};

struct LevelObjectTally {
  static inline std::map<std::string, LevelObjectScore> by_object;

  // Runs the hit and credits the object with what one enemy lost by it.
  template <class Hit>
  static void OnEnemy(const char* object, Enemy& enemy, Hit&& hit) {
    const Snapshot before = Take(&enemy);
    hit();
    Credit(object, before, Take(&enemy));
  }
  // Runs the hit and credits the object with what every live enemy lost by it (an area's hit).
  template <class Hit>
  static void OnLiveEnemies(const char* object, Hit&& hit) {
    const Snapshot before = Take(nullptr);
    hit();
    Credit(object, before, Take(nullptr));
  }

 private:
  struct Snapshot {
    double health = 0;
    int alive = 0;
  };
  // One enemy's, or with none every live enemy's, health and lives.
  static Snapshot Take(const Enemy* enemy);
  static void Credit(const char* object, const Snapshot& before, const Snapshot& after);
};

}  // namespace game
