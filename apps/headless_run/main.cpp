/*
 * Turns the command line into options and hands them to the session, whose result becomes the exit
 * status; a bad option or a help request ends earlier.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "apps/headless_run/options.h"
#include "apps/headless_run/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = runner::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "headless-run: %s\n%s", error.c_str(), runner::UsageText().c_str());
    return runner::kBadSetup;
  }
  if (options->help) {
    std::fputs(runner::UsageText().c_str(), stdout);
    return 0;
  }
  return runner::RunSession(*options, stdout, stderr);
}
