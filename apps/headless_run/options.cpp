/*
 * Reads the arguments from left to right into an Options value that starts from its defaults, so a
 * repeated option keeps its last value. Options with a value take the next argument through one
 * shared helper, and their text is checked before the loop goes on. The first bad argument ends
 * the parse with a message in the caller's error string and no options. The default data folder is
 * worked out separately, from the environment.
 */
#include "apps/headless_run/options.h"

#include <charconv>
#include <cstdlib>

namespace runner {
namespace {

// The whole text must be the number: "12" passes, while "12x" stops short of the end, and an empty
// or out-of-range text comes back with an error code. Leading spaces and a plus sign are refused
// too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  return "usage: headless-run [options]\n"
         "  --variant A|B     switch the menu to that variant first (default: the profile's)\n"
         "  --slot new|N      play a new save slot, or slot N (default: the slot in use)\n"
         "  --stage N         stage (variant B) or mode (variant A) to pick (default: the first offered)\n"
         "  --character N     character id to pick (default: the menu's choice)\n"
         "  --policy P        survivor (keeps away, lives long) or reckless (walks in, dies early)\n"
         "  --seed N          random seed of the game and the player (default 1)\n"
         "  --minutes M       end the run after M minutes of run time (default: play it to its end)\n"
         "  --data-dir PATH   persistent data folder (default $XDG_DATA_HOME/headless-roguelite)\n"
         "  --no-steam        start without the Steam service\n"
         "  --json            print the summary as JSON\n"
         "  --dev-stage       play the developer stage with its debug panel (developer builds only)\n"
         "  --help            this text\n"
         "exit status: 0 played, 2 bad option or data folder, 3 broken content (nothing played or\n"
         "written), 4 the run was not reached\n";
}

// Settled at compile time, but ParseOptions takes it as a default argument, so a caller can pass
// either value in the same build.
bool DevToolsBuilt() {
#ifdef PROJECT_DEV_TOOLS_BUILT
  return true;
#else
  return false;
#endif
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the folder would land at the root
  // of the file system.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/headless-roguelite";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/headless-roguelite";
  return "./headless-roguelite-data";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error, bool dev_tools) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moving the index here keeps the loop from reading the value as an option of its own.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad option after this one still ends in an error instead of the
      // help.
      o.help = true;
    } else if (a == "--no-steam") {
      o.no_steam = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--dev-stage") {
      // A player's build has no debug panel to play the stage with.
      if (!dev_tools) {
        error = "--dev-stage needs a developer build (PROJECT_DEV_TOOLS=ON: make dev or make asan); this build has no developer tools";
        return std::nullopt;
      }
      o.dev_stage = true;
    } else if (a == "--variant") {
      if (!value(v)) return std::nullopt;
      if (v != "A" && v != "B" && v != "a" && v != "b") {
        error = "--variant takes A or B";
        return std::nullopt;
      }
      o.variant = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
      o.variant_given = true;
    } else if (a == "--slot") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      if (v == "new") {
        // The number check below refuses negatives, so this marker can't be typed as a number.
        o.slot = -2;
      } else if (ParseNumber(v, n) && n >= 0 && n <= 1000) {
        o.slot = n;
      } else {
        error = "--slot takes new or a whole number from 0 to 1000";
        return std::nullopt;
      }
    } else if (a == "--policy") {
      if (!value(v)) return std::nullopt;
      if (v != "survivor" && v != "reckless") {
        error = "--policy takes survivor or reckless";
        return std::nullopt;
      }
      o.policy = v;
    } else if (a == "--stage" || a == "--character") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      if (!ParseNumber(v, n) || n < 0 || n > 1000) {
        error = a + " takes a whole number from 0 to 1000";
        return std::nullopt;
      }
      (a == "--stage" ? o.stage : o.character) = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed takes a non-negative whole number";
        return std::nullopt;
      }
    } else if (a == "--minutes") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      double m = std::strtod(v.c_str(), &end);
      // Refuses text without a number, trailing characters as in "5m", and NaN, which fails every
      // comparison and so needs the negated test.
      if (end == v.c_str() || *end != '\0' || !(m > 0) || m > 600) {
        error = "--minutes takes a number above 0 and at most 600";
        return std::nullopt;
      }
      o.minutes = m;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return std::nullopt;
      // An empty path means the default folder elsewhere, so one given explicitly is refused.
      if (o.data_dir.empty()) {
        error = "--data-dir needs a path";
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace runner
