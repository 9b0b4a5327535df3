#pragma once
// The live enemies as a step left them, read once: the digest folds them after the step, and the
// scripted player looks at the same field before the next one. Each enemy, its game object and its
// transform are separate allocations that the step has pushed out of the cache, so a second walk
// over them would wait on memory again at every enemy.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace game {
class Enemy;
class EnemyManager;
}  // namespace game

namespace runner {

struct SeenEnemy {
  const game::Enemy* enemy;  // never null: a handle whose enemy is gone is left out
  std::uint64_t key;         // the handle's bits: the enemy's identity for its life
  engine::Vector3 at;
  float health;
  int kind;
  bool active;  // active in the hierarchy
};

class EnemyView {
 public:
  // With room for a crowd, made before the run's frames.
  EnemyView() { enemies_.reserve(1024); }
  // Reads the manager's live enemies, in its order.
  void Read(const game::EnemyManager& manager);
  // True while the view shows the manager's enemies as they are: read on this frame, from this
  // manager and list, with no widget clicked since (a click runs the game's handlers at once).
  bool Current(const game::EnemyManager& manager) const;
  const std::vector<SeenEnemy>& enemies() const { return enemies_; }

  // Counts the clicks and navigation events sent to the game between frames.
  static void NoteDispatch() { ++dispatches_; }

 private:
  std::vector<SeenEnemy> enemies_;
  const game::EnemyManager* manager_ = nullptr;
  const void* list_ = nullptr;
  std::size_t list_size_ = 0;
  int frame_ = -1;
  std::uint64_t dispatches_at_ = 0;
  static inline std::uint64_t dispatches_ = 0;
};

}  // namespace runner
