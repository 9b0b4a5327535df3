#pragma once
// The experience drop grid of variant B: records in a 325 x 325 grid of 10-unit cells, drawn with
// one instanced call per value bucket. Its state and operations belong to PoolManager.
#include <cstdint>

#include "engine/core/object_memory.h"
#include "engine/math/math.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace game {

struct GridDrop {
  bool attracted = false;  // flies to the collector once set
  std::uint16_t value = 0;
  std::uint16_t slot = 0;  // index in its bucket's instance arrays
  float placed_at = 0;     // level time of placement or last merge
  engine::Vector3 position{0, 0, 0};
};

// One cell's drops, on object memory: a cell the run reaches for the first time, or that grows past
// its largest size, takes storage that other cells or freed objects gave back instead of the heap.
using CellDrops = engine::detail::ObjectVector<GridDrop>;

// A drop that left its cell during a collection pass.
struct DropMove {
  int cell = 0;
  int new_cell = 0;
  int index = 0;
};

namespace drop_grid {
inline constexpr int kColumns = 325;
inline constexpr int kCells = kColumns * kColumns;
inline constexpr float kOrigin = -175.0f;
inline constexpr float kCellSize = 10.0f;
inline constexpr int kBuckets = 4;
inline constexpr int kBucketCapacity = 20480;
// The last slot: handed to every drop past the limit, never drawn, never put on the free stack.
inline constexpr int kSharedSlot = kBucketCapacity - 1;
inline constexpr int kMaxPendingMoves = 1024;
inline constexpr int kCrowdedCell = 50;  // drops a cell takes before new ones merge
inline constexpr int kSweepCellsPerFrame = 10000;

// Column (or row) of a coordinate, clamped to the grid.
int CellCoordinate(float v);
int CellIndex(engine::Vector3 position);
// Where a slot that no drop holds is put.
engine::Matrix4x4 HiddenTransform();
}  // namespace drop_grid

}  // namespace game
