#pragma once
// The check of the content the runner makes before the first scene: a session whose content does
// not load stops before it touches the player's files, instead of wandering menus that lack their
// game manager and saving over the profile on the way out.
#include <string>
#include <vector>

namespace runner {

struct ContentReport {
  std::vector<std::string> errors;  // each names the file, and the object and field where it can
  std::vector<std::string> scenes;  // the scenes that loaded, in the order checked
  double seconds = 0;               // wall time the check took
};

// Builds, in a runtime of its own that is thrown away afterwards (no object wakes, nothing is
// drawn from the random generator, no data folder is read or written), the first scene and every
// scene the game goes on to by name: the intro, both variants' menus, the credits, the run scenes
// the menus start and each stage's scene in the stage tables, with every prefab and table they
// refer to; then runs the tables' own checks and looks for the text table. Needs the game
// registered and no runtime running.
ContentReport CheckContent(const std::string& content_dir, const std::string& first_scene);

// "the content has N errors" and the errors, one a line.
std::string ContentErrorText(const ContentReport& report);

}  // namespace runner
