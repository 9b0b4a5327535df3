#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include <climits>
#include <memory>

namespace game {

class ItemPool;
class UpgradeLevels;

// The run's clock, gold, kills and score, the pickups waiting, pausing and the end of the run.
struct PlayerRunProgress {
  // Offset of the counter encoding: stored = 2 x count - K, so a stored -K is a count of 0.
  static constexpr int kCounterOffset = 7919;
  // Stored form of a count (saturates instead of overflowing).
  static constexpr int EncodeCounter(int count) {
    const long long v = 2LL * count - kCounterOffset;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
  }
  // Count of a stored value.
  static constexpr int DecodeCounter(int stored) {
    return static_cast<int>((static_cast<long long>(stored) + kCounterOffset) / 2);
  }

  double run_time = 0.0;
  double clock_seconds = 0.0;  // seconds within the current minute
  int clock_minutes = 0;
  int clock_hours = 0;
  int gold = 0;
  int gold_collected = 0;
  int gold_earned = 0;
  int gold_spent = 0;
  int run_kills = 0;
  int boss_kills = 0;
  float run_score = 0.0f;
  int no_hit_counter = EncodeCounter(0);  // encoded; see DecodeCounter
  int score_counter = EncodeCounter(0);   // encoded; see DecodeCounter
  float no_hit_timer = 0.0f;
  int carry_value = 0;
  float enemy_event_count = 0.0f;
  int pending_item = 0;
  std::shared_ptr<ItemPool> item_pool;            // built at start-up
  std::shared_ptr<UpgradeLevels> upgrade_levels;  // built at start-up
  bool paused = false;
  bool pause_pending = false;
  bool pause_blocked = false;
  bool cinematic = true;
  bool run_ending = false;
  bool run_completed = false;
  int end_reason = 0;  // 0 death, 1 other end
};

// The record of the player in GameState.player; null without one.
PlayerRunProgress* CurrentPlayerRunProgress();

}  // namespace game
