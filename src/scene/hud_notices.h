#pragma once
// The read-outs and notices that the run's folders below the HUD post, as events. Every GameHud
// listens from its construction to its destruction and acts only while it is the HUD of the player
// in GameState.player, so that a notice reaches that HUD, or nothing while the player has none.
// The process reset leaves them alone: they hold only the listeners of live HUDs, and each HUD
// removes its own when it goes.
#include <string_view>

#include "engine/core/event.h"

namespace game {

struct HudNotices {
  // The experience bar's fill, 0 to 1.
  static inline engine::Event<float> experience_bar;
  // The boss bar opens with a value, its maximum and the key of the boss's name.
  static inline engine::Event<float, float, std::string_view> boss_bar_shown;
  static inline engine::Event<float> boss_bar_fill;
  static inline engine::Event<> boss_bar_hidden;
  // The chase boss's hint to sprint: shown after a while without sprinting, hidden while sprinting.
  static inline engine::Event<bool> boost_hint;
  // A hit marker: a status tick, a critical hit, a weak spot (the critical look wins).
  static inline engine::Event<bool, bool, bool> hit_marker;
  static inline engine::Event<float> ability_charge_fill;
  // A text key shown for a number of seconds.
  static inline engine::Event<std::string_view, float> announcement;
  // A message of a type shown for a number of seconds.
  static inline engine::Event<int, float> typed_message;
  static inline engine::Event<> arena_notice;
  static inline engine::Event<std::string_view> world_notice_shown;
  static inline engine::Event<> world_notice_hidden;
  // The level's notice (a structure's or a junction's prompt) taken down.
  static inline engine::Event<> level_notice_hidden;
  // The objective's progress: current and total.
  static inline engine::Event<int, int> progress_count;
  // The objective line of a stage goal: its text shown or hidden, and its count (current, total);
  // the secondary line the same.
  static inline engine::Event<bool, std::string_view> objective_text;
  static inline engine::Event<int, int> objective_count;
  static inline engine::Event<bool, std::string_view> secondary_objective_text;
  static inline engine::Event<int, int> secondary_objective_count;
  // The objective's progress bar shown with a charge (0 to 1), or hidden.
  static inline engine::Event<float> objective_progress;
  static inline engine::Event<> objective_progress_hidden;
  static inline engine::Event<> scene_counter_frame;
  static inline engine::Event<int> scene_counter;
};

}  // namespace game
