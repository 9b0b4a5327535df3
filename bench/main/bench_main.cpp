// The main of the benchmark programs: the game registers its layers before the first benchmark.
#include <benchmark/benchmark.h>

#include "src/menus/menus_layer.h"

int main(int argc, char** argv) {
  game::RegisterGame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
