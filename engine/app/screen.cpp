/*
 * Holds the display, cursor and quality settings in one static state that Screen, Cursor and
 * QualitySettings read and change. Each new runtime rebuilds that state from its options and from
 * the separate configuration set through ConfigureDisplay. A resolution request only waits in the
 * state until the frame-start hook applies it. Several setters also record their arguments in
 * AppLog, as they were given and before any check or clamp.
 */
#include "engine/app/screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/app/app_log.h"
#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct DisplayState {
  int width = 1920;
  int height = 1080;
  float dpi = 96.0f;
  bool full_screen = true;
  std::vector<Resolution> modes;
  // Empty when no request waits; a second request before the next frame start replaces the first.
  // pending_full_screen has meaning only while this is set.
  std::optional<Resolution> pending;
  bool pending_full_screen = true;
  bool cursor_visible = true;
  CursorLockMode lock = CursorLockMode::None;
  int quality_levels = 3;
  // An index from 0 to quality_levels - 1.
  int quality = 2;
  int v_sync = 1;
};

// The display of a desktop monitor: common sizes at 60 Hz, plus the runtime's own size.
std::vector<Resolution> DefaultModes(int width, int height) {
  std::vector<Resolution> modes{{1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}};
  // A size of 800x600 is added as a fifth mode, while 1920x1080 is already listed and adds
  // nothing.
  if (std::none_of(modes.begin(), modes.end(), [&](const Resolution& r) { return r.width == width && r.height == height; }))
    modes.push_back({width, height, 60});
  return modes;
}

void Sort(std::vector<Resolution>& modes) {
  // Orders by width, then height, then refresh rate; current_resolution relies on the rates of one
  // size rising.
  std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refresh_rate < b.refresh_rate;
  });
}

// Joins text pieces (also keeps GCC 12 from a false overlap warning on chained string +).
std::string Cat(std::initializer_list<std::string_view> parts) {
  // The views may point into temporary strings built in the caller's argument list. Those live
  // until the call's full expression ends, so the text has to be copied into out here.
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

DisplayState& DisplayData() {
  static DisplayState state;
  return state;
}

// What the runner configured; it outlives each runtime.
struct DisplayConfig {
  // Empty means that DefaultModes supplies the list.
  std::vector<Resolution> modes;
  int quality_levels = 3;
};
DisplayConfig& Config() {
  static DisplayConfig config;
  return config;
}

void ScreenOnRuntimeCreated() {
  DisplayState& s = DisplayData();
  // Also drops a request left pending by the previous runtime and restores the cursor, lock and
  // v-sync defaults.
  s = DisplayState{};
  if (Runtime* r = Runtime::current()) {
    s.width = r->options().screen_width;
    s.height = r->options().screen_height;
    s.dpi = r->options().screen_dpi;
  }
  // The size must be set by now, since DefaultModes adds it to the list. A configured list is
  // taken as it is, even if it lacks that size.
  s.modes = Config().modes.empty() ? DefaultModes(s.width, s.height) : Config().modes;
  Sort(s.modes);
  s.quality_levels = Config().quality_levels;
  // Starts at the highest level, for example 2 of 3. ConfigureDisplay keeps the count at 1 or
  // more, so this is never negative.
  s.quality = s.quality_levels - 1;
}

// A requested resolution applies one frame later, as on a real display.
void ApplyPending() {
  DisplayState& s = DisplayData();
  if (!s.pending) return;
  s.width = s.pending->width;
  s.height = s.pending->height;
  // The mode changes together with the size, so a set_full_screen call made after the request is
  // overwritten here.
  s.full_screen = s.pending_full_screen;
  s.pending.reset();
}

[[maybe_unused]] const bool screen_registered = detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &ScreenOnRuntimeCreated) &&
                                         detail::RegisterFrameHook(detail::FramePhase::kFrameStart, 0, &ApplyPending);

}  // namespace

int Screen::width() { return DisplayData().width; }
int Screen::height() { return DisplayData().height; }
float Screen::dpi() { return DisplayData().dpi; }
bool Screen::full_screen() { return DisplayData().full_screen; }
void Screen::set_full_screen(bool value) { DisplayData().full_screen = value; }
// The span points into the state's own vector, so it must not be kept across a new runtime or a
// ConfigureDisplay call, which replace the list.
std::span<const Resolution> Screen::resolutions() { return DisplayData().modes; }

Resolution Screen::current_resolution() {
  const DisplayState& s = DisplayData();
  double rate = 60;
  // The last match wins, which in the sorted list is the highest rate: with 1920x1080 at 60 and
  // 144 the result is 144. A size that is not listed reports 60.
  for (const Resolution& r : s.modes)
    if (r.width == s.width && r.height == s.height) rate = r.refresh_rate;
  return Resolution{s.width, s.height, rate};
}

void Screen::SetResolution(int width, int height, bool full_screen) {
  std::string w = std::to_string(width), h = std::to_string(height);
  testing::AppLog::Record("SetResolution", Cat({w, "x", h, full_screen ? " full" : " window"}));
  if (width <= 0 || height <= 0) {
    detail::EngineLog(LogType::Error, Cat({"Screen.SetResolution: bad size ", w, "x", h}));
    return;
  }
  // The size is not checked against the mode list. ApplyPending copies only width and height, so
  // the 60 here does not reach current_resolution.
  DisplayData().pending = Resolution{width, height, 60};
  DisplayData().pending_full_screen = full_screen;
}

bool Cursor::visible() { return DisplayData().cursor_visible; }
void Cursor::set_visible(bool value) { DisplayData().cursor_visible = value; }
CursorLockMode Cursor::lock_state() { return DisplayData().lock; }
void Cursor::set_lock_state(CursorLockMode mode) { DisplayData().lock = mode; }

void Cursor::SetCursor(Ref<Texture2D> texture, Vector2 hotspot, CursorMode mode) {
  // The texture's identity is enough for the record; the render types stay out of this module.
  testing::AppLog::Record("SetCursor", Cat({texture == Ref<Texture2D>{} ? "none " : "texture ", std::to_string(hotspot.x), ",",
                                             std::to_string(hotspot.y), mode == CursorMode::Auto ? " auto" : " software"}));
}

int QualitySettings::GetQualityLevel() { return DisplayData().quality; }

void QualitySettings::SetQualityLevel(int level) {
  DisplayState& s = DisplayData();
  testing::AppLog::Record("SetQualityLevel", std::to_string(level));
  // With 3 levels, 5 becomes 2 and -1 becomes 0, each with a warning. The count of at least 1
  // keeps the upper bound from falling below the lower one, which std::clamp requires.
  int clamped = std::clamp(level, 0, s.quality_levels - 1);
  if (clamped != level)
    detail::EngineLog(LogType::Warning, Cat({"QualitySettings.SetQualityLevel: no level ", std::to_string(level), "; using ",
                                             std::to_string(clamped)}));
  s.quality = clamped;
}

int QualitySettings::v_sync_count() { return DisplayData().v_sync; }

void QualitySettings::set_v_sync_count(int count) {
  testing::AppLog::Record("v_sync_count", std::to_string(count));
  // A count of 7 is recorded as 7 but stored as 4, without a warning.
  DisplayData().v_sync = std::clamp(count, 0, 4);
}

namespace detail {

void ConfigureDisplay(std::vector<Resolution> modes, int quality_levels) {
  Config().modes = std::move(modes);
  // At least one level must exist, or the highest index would be -1.
  Config().quality_levels = std::max(1, quality_levels);
  // A running runtime sees the new display at once.
  if (Runtime::current()) {
    DisplayState& s = DisplayData();
    // Reads Config() because the modes parameter has been moved from.
    s.modes = Config().modes.empty() ? DefaultModes(s.width, s.height) : Config().modes;
    Sort(s.modes);
    s.quality_levels = Config().quality_levels;
    // Keeps the chosen level if it still exists and otherwise lowers it to the new top: level 2
    // becomes 1 when two levels remain. More levels do not raise it.
    s.quality = std::min(s.quality, s.quality_levels - 1);
  }
}

}  // namespace detail
}  // namespace engine
