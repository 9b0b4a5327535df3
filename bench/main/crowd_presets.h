#pragma once
// The engine's obstacle-avoidance presets (low, medium, good and high quality, as adaptive sampling
// grids of growing size), for benchmarks that drive a dtCrowd directly next to the engine's.
#include <DetourCrowd.h>

namespace bench {

inline void SetEngineAvoidancePresets(dtCrowd& crowd) {
  const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = divs[i];
    p.adaptiveRings = rings[i];
    p.adaptiveDepth = depth[i];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

}  // namespace bench
