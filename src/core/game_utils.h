#pragma once
// Small stateless helpers used across the game: number helpers, easing curves, Bezier points,
// canvas conversions, Roman numerals, a first-occurrence replace, preset colours, the menu
// cursor mode, the native error box and typed spawn helpers.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/app/screen.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct GameUtils {
  static float Abs(float x) { return x < 0 ? -x : x; }
  static float Min(float a, float b) { return a > b ? b : a; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int MinInt(int a, int b) { return b < a ? b : a; }
  static int MaxInt(int a, int b) { return a > b ? a : b; }
  // NaN comes back unchanged.
  static float Clamp(float value, float min, float max) {
    if (min > value) return min;
    if (value > max) return max;
    return value;
  }
  static int ClampInt(int value, int min, int max) {
    if (value < min) return min;
    if (value <= max) return value;
    return max;
  }
  // Not clamped.
  static float InverseLerp(float value, float from, float to) { return (value - from) / (to - from); }
  // Remainder of x / 1 with the sign of x.
  static float Frac(float x);
  static float SqrDistance(const engine::Vector3& a, const engine::Vector3& b);

  static float EaseInQuad(float x) { return x * x; }
  static float EaseOutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
  static float EaseInCubic(float x) { return x * x * x; }
  static float EaseInOutQuint(float x);
  static float EaseOutCirc(float x);
  static float EaseInOutBack(float x);
  static float EaseOutBounce(float x);

  static engine::Vector3 QuadraticBezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                         const engine::Vector3& p2, float t, bool spherical);
  static engine::Vector3 CubicBezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                     const engine::Vector3& p2, const engine::Vector3& p3, float t, bool spherical);
  // The mouse position scaled into the transform's rect.
  static engine::Vector2 ScreenToCanvas(engine::Ref<engine::RectTransform> rect);
  // The transform's world position scaled into the rect (no camera projection).
  static engine::Vector2 WorldToCanvas(engine::Ref<engine::RectTransform> rect, engine::Ref<engine::Transform> t);

  static std::string ToRoman(int number);
  static std::string RomanDigit(int count, std::string_view one, std::string_view four, std::string_view five,
                                std::string_view nine, std::string_view ten);
  static std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replacement,
                                  bool& found);
  // ReplaceFirst's text written into `out` (which `text` must not view), in its storage; whether
  // `search` was found.
  static bool ReplaceFirstInto(std::string& out, std::string_view text, std::string_view search,
                               std::string_view replacement);
  static engine::Color RandomPresetColor();
  // An empty text with room for `room` characters: kept scratch texts take their room at load so
  // that a text first built mid-run grows none of them.
  static std::string WithRoom(std::size_t room) {
    std::string text;
    text.reserve(room);
    return text;
  }

  // The first component whose object is active (own flag or hierarchy); false when none.
  template <class T>
  static bool FindFirstActive(std::span<const engine::Ref<T>> components, engine::Ref<T>& found, bool use_own_flag) {
    found = {};
    for (const auto& c : components) {
      if (!c) continue;
      auto go = c->game_object();
      if (use_own_flag ? go->active_self() : go->active_in_hierarchy()) {
        found = c;
        return true;
      }
    }
    return false;
  }

  // Confined to the window when the player asked for it, else free.
  static engine::CursorLockMode GetMenuCursorLockMode();
  // The native error box: no owner, fixed caption, error icon with OK. Never blocks here.
  static void ShowMessageBox(std::string_view text);
  static int MessageBox(std::string_view text, std::string_view caption, unsigned type);

  template <class T>
  static engine::Ref<T> Spawn(engine::Ref<T> source) {
    return engine::Object::Instantiate(source);
  }
  template <class T>
  static engine::Ref<T> SpawnAt(engine::Ref<T> source, engine::Vector3 position, engine::Quaternion rotation) {
    return engine::Object::Instantiate(source, position, rotation);
  }
  template <class T>
  static engine::Ref<T> SpawnAtInParent(engine::Ref<T> source, engine::Vector3 position, engine::Quaternion rotation,
                                        engine::Ref<engine::Transform> parent) {
    return engine::Object::Instantiate(source, position, rotation, parent);
  }
  template <class T>
  static engine::Ref<T> SpawnInParent(engine::Ref<T> source, engine::Ref<engine::Transform> parent,
                                      bool world_position_stays = false) {
    return engine::Object::Instantiate(source, parent, world_position_stays);
  }

  static inline constexpr std::string_view kMessageBoxCaption = "Error";
};

}  // namespace game
