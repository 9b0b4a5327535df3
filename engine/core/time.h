#pragma once
// Time: every clock of the frame loop, all advanced by Runtime::Step, never by the wall clock.

namespace engine {

namespace detail {
struct TimeState {
  float delta_time = 0;
  float unscaled_delta_time = 0;
  float unscaled_time = 0;
  float time = 0;
  float time_since_level_load = 0;
  float fixed_delta_time = 0.02f;
  float fixed_time = 0;
  float time_scale = 1;
  float maximum_delta_time = 1.0f / 3.0f;
  int frame_count = 0;
  bool in_fixed_step = false;
};
extern TimeState g_time;
}  // namespace detail

class Time {
 public:
  Time() = delete;
  // Scaled frame time; 0 at time scale 0; the fixed step inside FixedUpdate.
  static float delta_time() { return detail::g_time.delta_time; }
  static float unscaled_delta_time() { return detail::g_time.unscaled_delta_time; }
  static float unscaled_time() { return detail::g_time.unscaled_time; }
  // Equal to unscaled_time: the runtime's clock is the sum of the stepped frame times.
  static float realtime_since_startup() { return detail::g_time.unscaled_time; }
  // Scaled; the fixed time inside FixedUpdate.
  static float time() { return detail::g_time.in_fixed_step ? detail::g_time.fixed_time : detail::g_time.time; }
  // Scaled time since the last scene load.
  static float time_since_level_load() { return detail::g_time.time_since_level_load; }
  static float fixed_delta_time() { return detail::g_time.fixed_delta_time; }
  // Values at or below 0 log an error and are ignored.
  static void set_fixed_delta_time(float seconds);
  static float fixed_time() { return detail::g_time.fixed_time; }
  static float time_scale() { return detail::g_time.time_scale; }
  // 0..100; anything else logs an error and is ignored.
  static void set_time_scale(float scale);
  // Upper bound of the scaled frame time.
  static float maximum_delta_time() { return detail::g_time.maximum_delta_time; }
  // Frames begun since the runtime started; 1 in the first frame.
  static int frame_count() { return detail::g_time.frame_count; }
};

}  // namespace engine
