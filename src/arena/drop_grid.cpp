#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "engine/render/renderer.h"
#include "src/arena/drop_grid.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;

namespace drop_grid {

int CellCoordinate(float v) {
  const float t = std::trunc(v - kOrigin);
  // Compared as floats first: a far or non-finite coordinate must not reach the integer cast.
  if (!(t > 0)) return 0;
  if (t >= static_cast<float>(kColumns) * kCellSize) return kColumns - 1;
  return static_cast<int>(t) / static_cast<int>(kCellSize);
}

int CellIndex(Vector3 position) { return CellCoordinate(position.x) + CellCoordinate(position.z) * kColumns; }

Matrix4x4 HiddenTransform() { return Matrix4x4::Translate({0, -500, 0}); }

}  // namespace drop_grid

namespace {

// A moving drop hurts the first enemy part on its path, as a plain hit without a weapon.
void HurtEnemyOnPath(Vector3 from, Vector3 to) {
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(from, to, hit, EnemyManager::enemy_body_mask()) || !hit.collider) return;
  HitInfo plain;
  plain.damage = 20.0f;
  if (auto hitbox = hit.collider->GetComponent<EnemyHitbox>()) hitbox->TakeHit(plain);
}

constexpr int kMaxValue = 65535;

int LiveEnemyCount() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr ? static_cast<int>(em->live_enemies.size()) : 0;
}

}  // namespace

int PoolManager::GetDropBucket(int value) {
  if (value <= 0) return -1;
  if (value == 1) return 0;
  if (value == 2) return 1;
  if (value <= 5) return 2;
  return 3;
}

int PoolManager::TakeSlot(int bucket) {
  const auto b = static_cast<std::size_t>(bucket);
  if (bucket_free_counts[b] > 0) return bucket_free_slots[b][static_cast<std::size_t>(--bucket_free_counts[b])];
  const int slot = bucket_instance_counts[b];
  // The count stops at the shared last slot, which every further drop of the bucket then gets.
  if (slot + 1 < drop_grid::kBucketCapacity) ++bucket_instance_counts[b];
  return slot;
}

void PoolManager::FreeSlot(int bucket, int slot) {
  const auto b = static_cast<std::size_t>(bucket);
  if (!bucket_matrices[b].empty()) bucket_matrices[b][static_cast<std::size_t>(slot)] = drop_grid::HiddenTransform();
  // The shared slot has many holders and is never drawn: pushing it once per holder would overflow
  // the stack and hand one slot to several drops.
  if (slot >= drop_grid::kSharedSlot) return;
  if (bucket_free_slots[b].empty()) bucket_free_slots[b].assign(drop_grid::kBucketCapacity, 0);
  if (bucket_free_counts[b] >= drop_grid::kBucketCapacity) return;
  bucket_free_slots[b][static_cast<std::size_t>(bucket_free_counts[b]++)] = static_cast<std::uint16_t>(slot);
}

void PoolManager::SetDropValue(GridDrop& drop, int amount) {
  const int b0 = GetDropBucket(drop.value);
  const int sum = static_cast<int>(drop.value) + std::max(amount, 0);
  drop.value = static_cast<std::uint16_t>(sum > kMaxValue ? kMaxValue : sum);
  const int b1 = GetDropBucket(drop.value);
  if (b1 == b0) return;
  if (b0 >= 0) FreeSlot(b0, drop.slot);
  const int slot = TakeSlot(b1);
  drop.slot = static_cast<std::uint16_t>(slot);
  auto& matrices = bucket_matrices[static_cast<std::size_t>(b1)];
  if (matrices.empty()) matrices.assign(drop_grid::kBucketCapacity, drop_grid::HiddenTransform());
  matrices[static_cast<std::size_t>(slot)] = Matrix4x4::Translate(drop.position);
}

void PoolManager::PlaceDrop(Vector3& position, int amount, int cell, float placed_at, int slot, bool attracted) {
  SizeDropGrid();
  const bool fresh = cell == -1;
  if (fresh) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position, {0, -1, 0}, hit, 200.0f, EnemyManager::ground_mask())) {
      position = hit.point;
    }
    position.y += 2.0f;
    cell = drop_grid::CellIndex(position);
    const auto c = static_cast<std::size_t>(cell);
    if (cell_counts[c] > drop_grid::kCrowdedCell) {
      float r = Player::GetPickupRadius();
      const Player* player = GameState::player.get();
      if (player != nullptr && player->ability_active && r < 25.0f) r = 25.0f;
      const bool outside =
          player == nullptr || (player->transform()->position() - position).sqr_magnitude() > r * r;
      if (cell_counts[c] == kMaxValue || outside) {
        auto& drops = cell_drops[c];
        std::size_t nearest = 0;
        float best = (drops[0].position - position).sqr_magnitude();
        for (std::size_t i = 1; i < drop_grid::kCrowdedCell && i < drops.size(); ++i) {
          const float d2 = (drops[i].position - position).sqr_magnitude();
          if (d2 < best) {
            best = d2;
            nearest = i;
          }
        }
        drops[nearest].placed_at = engine::Time::time_since_level_load();
        SetDropValue(drops[nearest], amount);
        return;
      }
    }
  }
  if (cell < 0 || cell >= drop_grid::kCells) return;
  const auto c = static_cast<std::size_t>(cell);
  ++cell_counts[c];
  GridDrop drop;
  drop.attracted = attracted;
  drop.value = static_cast<std::uint16_t>(fresh ? 0 : std::clamp(amount, 0, kMaxValue));
  drop.slot = static_cast<std::uint16_t>(slot);
  drop.placed_at = placed_at == 0 ? engine::Time::time_since_level_load() : placed_at;
  drop.position = position;
  SetDropValue(drop, fresh ? amount : 0);
  cell_drops[c].push_back(drop);
}

int PoolManager::CollectInRadius(Vector3 center, float radius, bool attract, float dt, float collect_distance,
                                 bool reward) {
  SizeDropGrid();
  const float now = engine::Time::time_since_level_load();
  int total = 0;
  // Clamped before the integer casts; the window is clamped to the grid anyway.
  const float span = static_cast<float>(drop_grid::kColumns) + 2.0f;
  const float gx = std::clamp((center.x - drop_grid::kOrigin) / drop_grid::kCellSize, -span, span);
  const float gz = std::clamp((center.z - drop_grid::kOrigin) / drop_grid::kCellSize, -span, span);
  const float reach = std::max(radius, collect_distance);
  int u = static_cast<int>(std::clamp(std::trunc(reach / drop_grid::kCellSize + 0.5f), 0.0f,
                                      static_cast<float>(drop_grid::kColumns)));
  const int alive = LiveEnemyCount();
  if (alive < 20 && u < 2) {
    u = 2;
  } else if (alive < 50 && u < 1) {
    u = 1;
  }
  float pull = 100.0f;
  float speed = 2.0f;
  const Player* player = GameState::player.get();
  if (attract && player != nullptr && player->level_up_hold > 0) {
    pull = 500.0f;
    speed = 3.0f;
    u = drop_grid::kColumns;
  }
  const float step = speed * dt;
  std::optional<bool> moving_drops_hurt;  // asked at the first moving drop
  const float r2 = radius * radius;
  const float collect2 = collect_distance * collect_distance;
  const int last = drop_grid::kColumns - 1;
  const int x0 = std::max(0, static_cast<int>(std::trunc(gx - 0.5f)) - u);
  const int x1 = std::min(last, static_cast<int>(std::trunc(gx + 0.5f)) + u);
  const int z0 = std::max(0, static_cast<int>(std::trunc(gz - 0.5f)) - u);
  const int z1 = std::min(last, static_cast<int>(std::trunc(gz + 0.5f)) + u);

  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const int cell = x + z * drop_grid::kColumns;
      const auto c = static_cast<std::size_t>(cell);
      if (cell_counts[c] == 0) continue;
      auto& drops = cell_drops[c];
      for (std::size_t i = 0; i < drops.size();) {
        // A copy: a hit below may kill an enemy whose drop lands in this cell, and the cell's
        // vector may then move its elements. The drop is stored back by index.
        GridDrop drop = drops[i];
        const Vector3 d = center - drop.position;
        const float d2 = d.sqr_magnitude();
        bool arrived = false;
        if (attract && !drop.attracted && d2 <= r2) drop.attracted = true;
        if (attract && drop.attracted) {
          // The pull grows as the drop comes closer; a step past the centre lands on it.
          Vector3 s = d * step + (d2 > 0 ? d * (dt * pull / d2) : Vector3{0, 0, 0});
          if (s.sqr_magnitude() > d2) {
            s = d;
            arrived = true;
          }
          if (!moving_drops_hurt) {
            // Asked once per pass: a query per drop would cost more than the sweep itself. A
            // modifier that a hit in this pass changes counts from the next pass.
            moving_drops_hurt = RunModifiers::GetModifiedStat(0.0f, kModMovingDropsHurt, true) > 0;
          }
          if (*moving_drops_hurt) {
            HurtEnemyOnPath(drop.position, drop.position + s);
            if (i >= drops.size()) break;
            // A death may have merged its experience into this very drop: keep that value and slot.
            const GridDrop& current = drops[i];
            drop.value = current.value;
            drop.slot = current.slot;
            drop.placed_at = current.placed_at;
          }
          drop.position = drop.position + s;
          const int new_cell = drop_grid::CellIndex(drop.position);
          if (new_cell != cell) {
            pending_moves[static_cast<std::size_t>(pending_move_count)] = DropMove{cell, new_cell, static_cast<int>(i)};
            if (++pending_move_count >= drop_grid::kMaxPendingMoves) pending_move_count = drop_grid::kMaxPendingMoves - 1;
          }
        }
        const int bucket = GetDropBucket(drop.value);
        auto* matrices = bucket >= 0 && !bucket_matrices[static_cast<std::size_t>(bucket)].empty()
                             ? &bucket_matrices[static_cast<std::size_t>(bucket)]
                             : nullptr;
        if (matrices != nullptr && attract && drop.attracted) (*matrices)[drop.slot] = Matrix4x4::Translate(drop.position);
        const float age = now - drop.placed_at;
        if (age < 0.25f && matrices != nullptr) {
          const float k = (2.0f * age + 0.5f) * (2.0f * age + 0.5f);
          (*matrices)[drop.slot] = Matrix4x4::Translate(drop.position) * Matrix4x4::Scale({k, k, k});
        }
        drops[i] = drop;
        if (!arrived && !(collect2 > d2)) {
          ++i;
          continue;
        }
        total += drop.value;
        // Collecting may level the player up, heal and run effects; nothing of the drop is read
        // through the vector afterwards.
        if (reward && GameState::player) GameState::player->CollectExperience(drop.value, drop.position, age);
        for (int m = 0; m < pending_move_count; ++m) {
          auto& move = pending_moves[static_cast<std::size_t>(m)];
          if (move.cell == cell && move.index == static_cast<int>(i)) {
            move = pending_moves[static_cast<std::size_t>(--pending_move_count)];
            break;
          }
        }
        if (bucket >= 0) FreeSlot(bucket, drop.slot);
        --cell_counts[c];
        drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  for (int m = pending_move_count - 1; m >= 0; --m) {
    const DropMove move = pending_moves[static_cast<std::size_t>(m)];
    auto& from = cell_drops[static_cast<std::size_t>(move.cell)];
    if (move.index < 0 || static_cast<std::size_t>(move.index) >= from.size()) continue;
    GridDrop drop = from[static_cast<std::size_t>(move.index)];
    PlaceDrop(drop.position, drop.value, move.new_cell, drop.placed_at, drop.slot, drop.attracted);
    --cell_counts[static_cast<std::size_t>(move.cell)];
    from.erase(from.begin() + move.index);
  }
  pending_move_count = 0;
  return total;
}

void PoolManager::StepDropGrid(float dt) {
  SizeDropGrid();
  // Every bucket's free list is sized at the grid's first step (160 KiB in all), not at the bucket's
  // first freed slot: that comes mid-run, when a drop of its value is first collected.
  if (bucket_free_slots[0].empty())
    for (auto& free_slots : bucket_free_slots) free_slots.assign(drop_grid::kBucketCapacity, 0);
  const Player* player = GameState::player.get();
  if (player != nullptr) {
    float r = Player::GetPickupRadius();
    if (player->ability_active && r < 25.0f) r = 25.0f;
    CollectInRadius(player->transform()->position(), r, true, dt, 0.5f, true);
  }
  if (attract_all_cursor >= 0) {
    for (int n = 0; n < drop_grid::kSweepCellsPerFrame; ++n) {
      for (auto& drop : cell_drops[static_cast<std::size_t>(attract_all_cursor)]) drop.attracted = true;
      if (++attract_all_cursor >= drop_grid::kCells) {
        attract_all_cursor = -1;
        break;
      }
    }
  }
  DrawDrops();
}

void PoolManager::DrawDrops() {
  for (std::size_t b = 0; b < drop_grid::kBuckets; ++b) {
    if (bucket_instance_counts[b] <= 0) continue;
    // A failed draw only loses this bucket for this frame.
    engine::Graphics::RenderMeshInstanced(engine::RenderParams(bucket_materials[b]), drop_mesh, 0, bucket_matrices[b],
                                          bucket_instance_counts[b], 0);
  }
}

}  // namespace game
