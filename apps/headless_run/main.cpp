#include <cstdio>
#include <string>
#include <vector>

#include "apps/headless_run/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = runner::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "headless-run: %s\n%s", error.c_str(), runner::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(runner::UsageText().c_str(), stdout);
    return 0;
  }
  std::printf("headless-run: variant %c, seed %u, %.2f minutes\n", options->variant, options->seed, options->minutes);
  return 0;
}
