/*
 * Keeps the strings and small number formatters of the HUD in one struct of constants and static
 * functions, so no instance or call order is needed. Some constants are localisation keys, such as
 * "hud_level", while others are literal pieces, such as ":", that are joined on as they stand. Of
 * the formatters only Percent depends on the localisation culture; the other two give the same
 * text in every language.
 */
#pragma once
// The text keys and fixed literals of the HUD's own screens, and the number forms they show.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "src/core/localization.h"

namespace game {

struct HudText {
  // Read-outs of the run.
  static constexpr const char* kClock = "hud_clock";
  static constexpr const char* kClockSeparator = ":";
  static constexpr const char* kLevel = "hud_level";
  static constexpr const char* kGold = "hud_gold";
  static constexpr const char* kCombo = "hud_combo";
  static constexpr const char* kComboBonusA = "hud_combo_bonus";
  static constexpr const char* kComboBonusB = "hud_combo_bonus_capped";
  static constexpr const char* kComboBonusC = "hud_combo_bonus_star";
  static constexpr const char* kValueOfMax = "hud_value_of_max";
  static constexpr const char* kCountdown = "hud_countdown";
  // LevelWithQueue builds its text from this pair. kLevelsOpen and kLevelsClose hold the same
  // characters but are separate constants, so a change here does not reach them.
  static constexpr const char* kQueueOpen = " (+";
  static constexpr const char* kQueueClose = ")";
  static constexpr const char* kShieldSeparator = " / ";
  static constexpr const char* kObjectiveSeparator = "/";
  static constexpr const char* kTypedMessagePrefix = "hud_message_";
  static constexpr int kTypedMessageCount = 7;
  static constexpr const char* kTypedMessageFallback = "...";
  static constexpr const char* kTypedMessageArgA = "";
  static constexpr const char* kTypedMessageArgB = "";
  static constexpr const char* kAbilityPlaceholderKey = "ability_placeholder";
  static constexpr const char* kAbilityPlaceholderReplacement = "ability_unknown";
  // Tooltips and the pickup panel.
  static constexpr const char* kPickupTitle = "pickup_title";
  static constexpr const char* kCellCardHint = "";
  // The pause menu.
  static constexpr const char* kPauseLevel = "pause_level";
  static constexpr const char* kContinue = "pause_continue";
  // The end of a run.
  static constexpr const char* kSummaryCollected = "summary_collected";
  static constexpr const char* kSummaryLevel = "summary_level";
  static constexpr const char* kSummaryKills = "summary_kills";
  static constexpr const char* kSummaryBestCombo = "summary_best_combo";
  static constexpr const char* kSummaryProgress = "summary_progress";
  static constexpr const char* kSummaryScore = "summary_score";
  static constexpr const char* kSummaryBestScore = "summary_best_score";
  static constexpr const char* kSummaryPrefix = "";
  static constexpr const char* kProgressSuffix = "%";
  static constexpr const char* kScoreOpen = "";
  static constexpr const char* kScoreClose = "";
  static constexpr const char* kLevelsOpen = " (+";
  static constexpr const char* kLevelsSeparator = " ";
  static constexpr const char* kLevelWord = "word_level";
  static constexpr const char* kLevelsWord = "word_levels";
  static constexpr const char* kLevelsClose = ")";
  static constexpr const char* kFactorSeparator = " x";
  static constexpr const char* kFactorSuffix = "";
  static constexpr const char* kCounters = "summary_counters";
  static constexpr const char* kLeaderboardEnd = "...";
  static constexpr const char* kNoConnection = "leaderboard_no_connection";
  // Gauges.
  static constexpr const char* kGaugeNumber = "hud_gauge_number";

  // A number below 100 in two digits.
  static std::string TwoDigits(int value) {
    // Only a one-character result is padded: 7 gives "07", 12 stays "12", and 100 keeps its three
    // digits.
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
  }
  // A fraction as a percentage with at most one decimal: 0.25 -> "25", 0.001 -> "0.1".
  static std::string Percent(float fraction) {
    // Rounding to whole tenths of a percent comes first, so the text and the test for a whole
    // percentage work from the same value: 0.125 gives 125 and then "12.5", while 0.9996 gives
    // 1000 and then "100".
    const double tenths = std::round(static_cast<double>(fraction) * 1000.0);
    // The culture chooses the decimal separator. No percent sign is added; kProgressSuffix holds
    // one separately.
    std::string s = engine::NumberText::Format(tenths / 10.0, "F1", engine::CultureInfo::Get(Localization::Culture));
    // The exact comparison with 0.0 works because tenths is already a whole number. For 0.25 it is
    // 250, so "25.0" loses its last two characters, the separator and the zero.
    if (std::fmod(tenths, 10.0) == 0.0 && s.size() >= 2) s.resize(s.size() - 2);
    return s;
  }
  // The level with its queued level-ups: "7 (+2)".
  static std::string LevelWithQueue(int level, int queued) {
    // A queue of 0 is not left out: level 7 would read "7 (+0)", so a caller that wants the bare
    // level must test the count first.
    return std::to_string(level) + kQueueOpen + std::to_string(queued) + kQueueClose;
  }
};

}  // namespace game
