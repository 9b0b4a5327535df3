#pragma once
// Screen, resolution and cursor state of the (windowless) display.
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

struct Resolution {
  int width = 0;
  int height = 0;
  double refresh_rate = 60;
  bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  Screen() = delete;
  static int width();   // the runtime's screen size, 1920 x 1080 by default
  static int height();
  static float dpi();   // the runtime's option, 96 by default
  static bool full_screen();
  static void set_full_screen(bool value);
  // The display's modes, ascending (width, then height, then refresh rate).
  static std::span<const Resolution> resolutions();
  static Resolution current_resolution();
  // Recorded; takes effect at the start of the next frame.
  static void SetResolution(int width, int height, bool full_screen);
};

enum class CursorLockMode : int { None = 0, Locked = 1, Confined = 2 };
enum class CursorMode : int { Auto = 0, ForceSoftware = 1 };

class Cursor {
 public:
  Cursor() = delete;
  static bool visible();
  static void set_visible(bool value);
  static CursorLockMode lock_state();
  static void set_lock_state(CursorLockMode mode);
  // Recorded only (there is no pointer image to change).
  static void SetCursor(Ref<Texture2D> texture, Vector2 hotspot, CursorMode mode);
};

class QualitySettings {
 public:
  QualitySettings() = delete;
  // Levels 0..count-1 (3 by default); the highest at start.
  static int GetQualityLevel();
  // Recorded; a level outside the range is clamped into it, with a warning.
  static void SetQualityLevel(int level);
  static int v_sync_count();
  // Recorded; 0 (off) to 4.
  static void set_v_sync_count(int count);
};

namespace detail {
// Runner configuration of the display for this and later runtimes: its modes (empty = a default
// desktop list) and the quality level count.
void ConfigureDisplay(std::vector<Resolution> modes, int quality_levels = 3);
}  // namespace detail

}  // namespace engine
