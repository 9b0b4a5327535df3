/*
 * Turns plain numbers, points and texts into new values for callers, holding no state of its own
 * between calls. What it reads from outside are the screen size, mouse position, current culture,
 * shared random generator and the player's options, so those results can differ from call to call.
 * Bigger helpers build on smaller ones: the cubic curve blends two quadratic ones, and the numeral
 * builder goes digit by digit. The easing curves take progress from 0 to 1 and don't clamp it.
 */
#include "src/core/game_utils.h"

#include <cmath>

#include "engine/app/culture_info.h"
#include "engine/input/legacy_input.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"
#include "platform/platform.h"
#include "src/core/game_state.h"

namespace game {

// Negative input isn't wrapped into 0..1: -1.25 gives -0.25.
float GameUtils::Frac(float x) { return std::fmod(x, 1.0f); }

// Skips the square root, so compare the result with a squared radius: an offset of (3, 4, 0) gives
// 25, not 5.
float GameUtils::SqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dy = a.y - b.y, dx = a.x - b.x, dz = a.z - b.z;
  return dy * dy + dx * dx + dz * dz;
}

// The halves meet at 0.5: 16 * 0.5^5 and 1 - 1^5 * 0.5 both give 0.5.
float GameUtils::EaseInOutQuint(float x) {
  if (x < 0.5f) return 16.0f * x * x * x * x * x;
  return 1.0f - std::pow(-2.0f * x + 2.0f, 5.0f) * 0.5f;
}

// Quarter circle from 0 to 1; x below 0 or above 2 makes the root's argument negative and yields
// NaN.
float GameUtils::EaseOutCirc(float x) { return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f)); }

// Overshoots both ends, so callers must accept values outside 0..1: x = 0.25 gives about -0.1 and
// x = 0.75 about 1.1.
float GameUtils::EaseInOutBack(float x) {
  constexpr float c2 = 2.5949094f;
  // Must stay c2 + 1, and the 7.189819 below twice this, or the curve no longer ends at exactly 0
  // and 1.
  constexpr float c3 = 3.5949094f;
  if (x < 0.5f) {
    const float t = 2.0f * x;
    return t * t * (7.189819f * x - c2) * 0.5f;
  }
  const float t = 2.0f * x - 2.0f;
  return (t * t * (c3 * t + c2) + 2.0f) * 0.5f;
}

// Four parabolas of equal steepness that reach 1 at x = 4/11, 8/11, 10/11 and 1. The dips between
// them bottom out at 0.75, 0.9375 and 0.984375, so bounds, centres and offsets must change
// together.
float GameUtils::EaseOutBounce(float x) {
  constexpr float n = 7.5625f;
  if (x < 0.36363637f) return n * x * x;
  if (x < 0.72727275f) return n * (x - 0.54545456f) * (x - 0.54545456f) + 0.75f;
  if (static_cast<double>(x) < 0.9090909090909091) return n * (x - 0.8181818f) * (x - 0.8181818f) + 0.9375f;
  return n * (x - 0.95454544f) * (x - 0.95454544f) + 0.984375f;
}

// Repeated interpolation: a point on each leg, then a point between those two. The straight form
// clamps t, while the spherical form hands it to Slerp as given.
engine::Vector3 GameUtils::QuadraticBezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                           const engine::Vector3& p2, float t, bool spherical) {
  using engine::Vector3;
  if (spherical) {
    const Vector3 a = Vector3::Slerp(p0, p1, t);
    const Vector3 b = Vector3::Slerp(p1, p2, t);
    return Vector3::Slerp(a, b, t);
  }
  const float s = std::clamp(t, 0.0f, 1.0f);
  const Vector3 a = p0 + (p1 - p0) * s;
  const Vector3 b = p1 + (p2 - p1) * s;
  return a + (b - a) * s;
}

engine::Vector3 GameUtils::CubicBezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                       const engine::Vector3& p2, const engine::Vector3& p3, float t,
                                       bool spherical) {
  using engine::Vector3;
  if (spherical) {
    const Vector3 q0 = QuadraticBezier(p0, p1, p2, t, true);
    const Vector3 q1 = QuadraticBezier(p1, p2, p3, t, true);
    return Vector3::Slerp(q0, q1, t);
  }
  const Vector3 q0 = QuadraticBezier(p0, p1, p2, t, false);
  const Vector3 q1 = QuadraticBezier(p1, p2, p3, t, false);
  // QuadraticBezier clamps only its own copy of t, so this last blend needs its own clamp to stay
  // on the curve.
  const float s = std::clamp(t, 0.0f, 1.0f);
  return q0 + (q1 - q0) * s;
}

// Scales by rect size over screen size: with a rect 960 wide on a 1920 screen, mouse x 400 becomes
// 200. The rect's own offset isn't added.
engine::Vector2 GameUtils::ScreenToCanvas(engine::Ref<engine::RectTransform> rect) {
  const engine::Rect r = rect->rect();
  const float kx = r.width / static_cast<float>(engine::Screen::width());
  const float ky = r.height / static_cast<float>(engine::Screen::height());
  const engine::Vector3 m = engine::Input::mouse_position();
  return {m.x * kx, m.y * ky};
}

engine::Vector2 GameUtils::WorldToCanvas(engine::Ref<engine::RectTransform> rect, engine::Ref<engine::Transform> t) {
  const engine::Rect r = rect->rect();
  const float kx = r.width / static_cast<float>(engine::Screen::width());
  const float ky = r.height / static_cast<float>(engine::Screen::height());
  const engine::Vector3 p = t->position();
  return {p.x * kx, p.y * ky};
}

// A count outside 1..10 gives an empty text, which is how zero digits vanish from a numeral.
std::string GameUtils::RomanDigit(int count, std::string_view one, std::string_view four, std::string_view five,
                                  std::string_view nine, std::string_view ten) {
  std::string out;
  if (count >= 1 && count <= 3) {
    for (int i = 0; i < count; ++i) out += one;
  } else if (count == 4) {
    out = four;
  } else if (count >= 5 && count <= 8) {
    out = five;
    for (int i = 0; i < count - 5; ++i) out += one;
  } else if (count == 9) {
    out = nine;
  } else if (count == 10) {
    out = ten;
  }
  return out;
}

// Input is forced into 1..3999, so 0 reads "I". 1994 gives "M", then digits 9, 9 and 4 add "CM",
// "XC" and "IV".
std::string GameUtils::ToRoman(int number) {
  if (number <= 0) number = 1;
  if (number >= 4000) number = 3999;
  std::string out;
  for (int i = 0; i < number / 1000; ++i) out += "M";
  number %= 1000;
  struct Decade {
    int value;
    const char *one, *four, *five, *nine;
  };
  static constexpr Decade kDecades[] = {{100, "C", "CD", "D", "CM"}, {10, "X", "XL", "L", "XC"}, {1, "I", "IV", "V", "IX"}};
  for (const Decade& d : kDecades) {
    if (number == 0) break;
    const int digit = number / d.value;
    // The digit is at most 9 here, so the text for ten is never used.
    out += RomanDigit(digit, d.one, d.four, d.five, d.nine, "");
    number -= digit * d.value;
  }
  return out;
}

std::string GameUtils::ReplaceFirst(std::string_view text, std::string_view search, std::string_view replacement,
                                    bool& found) {
  std::string out;
  found = ReplaceFirstInto(out, text, search, replacement);
  return out;
}

bool GameUtils::ReplaceFirstInto(std::string& out, std::string_view text, std::string_view search,
                                 std::string_view replacement) {
  // The current culture decides what matches, so the result can depend on the language setting.
  const int at = engine::CultureInfo::current_culture().IndexOf(text, search);
  if (at < 0) {
    out.assign(text);
    return false;
  }
  // `replacement` is read after `out` is overwritten, so it must not view `out` either.
  out.assign(text.substr(0, static_cast<std::size_t>(at)));
  out += replacement;
  out += text.substr(static_cast<std::size_t>(at) + search.size());
  return true;
}

engine::Color GameUtils::RandomPresetColor() {
  static constexpr engine::Color kPresets[] = {
      {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1},     {0, 1, 1, 1},
      {1, 0.92156863f, 0.015686275f, 1}, {1, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.5f, 0, 1, 1}};
  // The bound 9 is the number of presets and must follow the table's size.
  return kPresets[engine::Random::Range(0, 9)];
}

engine::CursorLockMode GameUtils::GetMenuCursorLockMode() {
  return GameState::options.confine_cursor ? engine::CursorLockMode::Confined : engine::CursorLockMode::None;
}

int GameUtils::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  return platform::os::MessageBox(text, caption, type);
}

void GameUtils::ShowMessageBox(std::string_view text) { MessageBox(text, kMessageBoxCaption, 16); }

}  // namespace game
