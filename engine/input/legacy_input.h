#pragma once
// The older key queries, reading the same simulated devices as the action system.
#include <string_view>

#include "engine/math/vector3.h"

namespace engine {

enum class KeyCode : int {
  Tab = 9, Escape = 27, Space = 32, Quote = 39,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Mouse0 = 323, Mouse1 = 324,
};

class Input {
 public:
  Input() = delete;
  static bool GetKey(KeyCode key);
  // Went down in this frame's input update.
  static bool GetKeyDown(KeyCode key);
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle; others false
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom left; z is 0.
  static Vector3 mouse_position();
  // Any key, mouse button or button of the current gamepad held.
  static bool any_key();
  // A named axis from content/input/axes.json; unknown names log an error and read 0.
  static float GetAxis(std::string_view name);
};

}  // namespace engine
