#pragma once
// Private to engine/navigation: the memory of the navigation library's lasting blocks (the mesh's
// tiles, the query's node pools, the crowd's agents, corridors and grids), which its crowd step walks
// through every frame. They come from one region backed with large pages where the system allows
// (engine/core/hot_memory.h), kept on free lists by size so that the next scene's mesh and crowd
// take the blocks the last one gave back. Its scratch blocks and whatever the region cannot hold
// come from the C library. Sanitizer builds leave the library on the plain heap, so that a use of a
// freed block is still caught.

namespace engine::navigation_detail::nav_memory {

// Routes the library's allocations here; idempotent. A block the library took from the C library
// before is given back there. Called while no other thread is inside the library (the engine builds
// its meshes on the main thread), since the library's two hooks are set one after the other.
void Install();

}  // namespace engine::navigation_detail::nav_memory
