// The screens that end a run: the end panel with quit and restart, the two end-of-run screens, the
// run score, the weapon table, the leaderboard and the end-of-run report to the analytics sink.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/layout.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/mode_rules.h"
#include "src/core/platform_service.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/currency_counter.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/run_summary_panel.h"
#include "src/hud/weapon_summary_row.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/startup.h"
#include "src/profile/unlock_entry_widget.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/stats_panel.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Compared with holdTime in BeginLeavingRun. ShowEndPanel and HideEndPanel put holdTime back to
// zero, so the wait begins again with each of them.
constexpr float kLeaveGuardSeconds = 0.5f;
constexpr int32_t kNotableScore = 200000;
// A score below this passes IsPlausibleScore with no look at time, level or kills.
constexpr int32_t kCheckedScore = 10000000;
// The arena's loop: its run-time limit, in seconds.
constexpr double kLoopSeconds = 1800.0;
constexpr float kLeaderboardTextSize = 28.0f;
const engine::Color kLocalUserColor{1.0f, 0.92157f, 0.01569f, 1.0f};
// Taken off the weapon table's height in FillWeaponSummary, after the rows' share has been added.
constexpr float kWeaponTableMargin = 80.0f;

// Analytics events and the parameter indexes they carry.
constexpr int kOptionsEvent = 3;
constexpr int kConstellationEvent = 4;
constexpr int kRunEvent = 0;
constexpr int kWeaponEvent = 6;
constexpr int kResultEvent = 12;

// Character index -> achievement of its second milestone (variant A); 0 = none.
int MilestoneAchievement(int character) {
  // The results are cast straight to AchievementId in ShowRunSummary, so they must stay in step
  // with that enum. Character 5 has no case and gets 0 like an unknown index, and then nothing is
  // unlocked.
  switch (character) {
    case 0: return 26;
    case 1: return 35;
    case 2: return 27;
    case 3: return 36;
    case 4: return 39;
    case 6: return 38;
    case 7: return 33;
    case 8: return 37;
    case 9: return 30;
    case 10: return 28;
    case 11: return 29;
    case 12: return 31;
    case 13: return 32;
    case 14: return 34;
    case 15: return 107;
    case 16: return 106;
    case 17: return 108;
    default: return 0;
  }
}

// The 32-bit operations of the score: they wrap as the score's 32-bit arithmetic does, and a float
// outside the range saturates instead of being undefined.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN is the one value that
// differs from itself; it gives 0. The range tests must come before the cast, which is undefined
// for a value that does not fit.
int32_t TruncToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// An index outside the flags counts as off, so a short or empty list needs no check by the caller.
bool ConstellationOn(int index) {
  const auto& flags = GameState::constellations_active;
  return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

// With no manager the mode reads as 0, and the tables indexed by mode are then read at entry 0.
int CurrentMode() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr ? static_cast<int>(manager->mode) : 0;
}

// The profile's best score of the mode kind, 0 outside the table.
int BestOfMode(int mode) {
  // Despite its name, stage_counts holds a best score for each mode here; ShowRunSummary writes
  // it.
  const auto& best = GameState::stats.stage_counts;
  return mode >= 0 && mode < static_cast<int>(best.size()) ? best[static_cast<std::size_t>(mode)] : 0;
}

// Gives a pointer into the caller's vector so that the count can be raised in place, or null for a
// mode outside it. The pointer is good until the vector is resized.
int* ModeCounter(std::vector<int>& counts, int mode) {
  return mode >= 0 && mode < static_cast<int>(counts.size()) ? &counts[static_cast<std::size_t>(mode)] : nullptr;
}

// Progress is stored by the mode's order, not by its number, so the number is translated first. An
// order outside the list means not complete.
bool ModeComplete(int mode) {
  const int order = ModeRules::GetModeOrder(mode);
  const auto& progress = GameState::mode_progress;
  return order >= 0 && order < static_cast<int>(progress.size()) && progress[static_cast<std::size_t>(order)] >= 100.0f;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

std::string Str(int v) { return std::to_string(v); }

}  // namespace

void GameHud::ShowEndPanel() {
  holdTime = 0.0f;
  SetActive(endPanel, true);
}

void GameHud::HideEndPanel() {
  holdTime = 0.0f;
  SetActive(endPanel, false);
}

// The variant alone picks the screen: in variant B with no endScreenB nothing is shown, even if
// endScreenA exists. The menu input is enabled before that choice, so it is on in either case.
void GameHud::ShowEndScreen() {
  if (menuInput) menuInput->set_enabled(true);
  if (GameState::IsVariantB()) {
    if (endScreenB) {
      endScreenB->game_object()->SetActive(true);
      endScreenB->SetState(HudPlayerLink::IsModeFifteen());
    }
  } else if (endScreenA) {
    endScreenA->game_object()->SetActive(true);
  }
}

// Worked example: combo 50, level 20 and 330 kills give 50 + 100 + 20 + 330 = 500, times 20 is
// 10000. Damage of 1000.7 takes off 1000, and times 5 leaves 45000. A completed run doubles that
// to 90000, any other halves it to 22500. Each step that can leave 32 bits is wrapped before the
// next one uses it.
int32_t GameHud::ScoreFromRun(int32_t best_combo, int32_t level, int32_t kills, float damage_taken,
                              float mode_progress, int32_t run_seconds, bool completed) {
  const int32_t sum = Wrap(int64_t{best_combo} + 100 + level + kills);
  const int32_t raw = Wrap((int64_t{Wrap(int64_t{sum} * 20)} - TruncToInt32(damage_taken)) * 5);
  // Whole progress points per second, by integer division. Progress 100 in 600 seconds gives 0 and
  // the divisor stays 1; in 40 seconds it gives 2 and the score is halved. The inner max prevents
  // a division by zero in a run of no seconds.
  const int32_t q = TruncToInt32(mode_progress) / std::max<int32_t>(1, run_seconds);
  const int32_t divisor = q < 1 ? 1 : q;
  // Heavy damage can push raw below zero, and such a run scores 0.
  const int32_t s = std::max<int32_t>(0, raw) / divisor;
  return completed ? Wrap(int64_t{s} * 2) : TruncToInt32(static_cast<double>(s) * 0.5);
}

// Variant B keeps a running score on the player, which is just truncated here; variant A works its
// score out from the run's figures. Any end_reason other than 0 counts as completed. The player
// must still hold the run's values, so this has to be called before they are reset; with no player
// the score is 0.
int GameHud::ComputeRunScore() const {
  const Player* p = player.get();
  if (p == nullptr) return 0;
  if (GameState::IsVariantB()) return TruncToInt32(p->run_score);
  return ScoreFromRun(Player::DecodeCounter(p->score_counter), p->level, p->run_kills, p->damage_taken,
                      HudPlayerLink::GetModeProgress(), p->GetRunSeconds(), p->end_reason != 0);
}

// Three steps of rising demands, and all three conditions of a step must hold. A score of 10000000
// needs 1500 seconds, level 30 and 200 kills; 100000000 already falls in the next step. run_time
// is the time over all loops, not just the current one.
bool GameHud::IsPlausibleScore(int32_t score, double run_time, int32_t level, int32_t kills) {
  if (score < kCheckedScore) return true;
  if (score < 100000000) return run_time >= 1500.0 && level >= 30 && kills >= 200;
  if (score < 500000000) return run_time >= 1920.0 && level >= 70 && kills >= 400;
  return run_time >= 5400.0 && level >= 150 && kills >= 1000;
}

// Either test is enough. With a best of 40000 a score of 4001 counts and 4000 does not; with a
// best of 0 any score above zero counts. Above kNotableScore the best no longer matters.
bool GameHud::IsNotableScore(int32_t score, int32_t best_of_mode) {
  return static_cast<double>(score) > 0.1 * static_cast<double>(best_of_mode) || score > kNotableScore;
}

// The best is read at the time of the call, so a caller that raises the best first has the score
// compared with the new value.
void GameHud::RaisePityCounterFor(int score) const {
  if (IsNotableScore(score, BestOfMode(CurrentMode()))) ++GameState::runs_since_top_rarity;
}

// Keeps the first of each id in the order given. Ids 7, 7, 3, 9 with two rows give 7, 3: the
// repeat uses up no row.
std::vector<UnlockId> GameHud::UniqueUnlockRows(const std::vector<UnlockId>& ids, std::size_t rows) {
  std::vector<UnlockId> out;
  std::unordered_set<int> seen;
  for (UnlockId id : ids) {
    // Tested before the insert, so zero rows give an empty list.
    if (out.size() >= rows) break;
    if (seen.insert(static_cast<int>(id)).second) out.push_back(id);
  }
  return out;
}

// The shared gate of quitting and restarting. On false nothing has been changed and the caller
// must stop; on true the achievements are checked, the sounds stopped and the effects cleared, and
// the caller goes on to load a scene. force skips the wait but not the need for a player.
bool GameHud::BeginLeavingRun(bool force) {
  // The key press that ended the run must not also leave it.
  if (!force && holdTime < kLeaveGuardSeconds) return false;
  if (!player) return false;
  Player::CheckStageTimeAchievements();
  if (SoundPlayer* sounds = GameState::sound_player.get()) {
    // StopAllExcept spares category 0, so the music has its own call and stops whichever category
    // it belongs to.
    sounds->StopSound(kMusicSound);
    sounds->StopAllExcept(SoundCategory{0});
  }
  ClearScreenEffects();
  return true;
}

void GameHud::QuitTo(const char* scene_name, bool force) {
  if (!BeginLeavingRun(force)) return;
  engine::SceneManager::LoadScene(scene_name);
  // The score is worked out from the run's values, so this has to come before ResetRunStats.
  RaisePityCounterFor(ComputeRunScore());
  GameState::ResetRunStats();
}

void GameHud::QuitRunToMenu(bool force) {
  // A won boss stage goes to the menu by way of its cutscene, when the content holds one.
  const GameManager* gm = GameState::game_manager.get();
  const bool boss_stage = gm != nullptr && !GameState::IsVariantB() && (gm->IsModeThreeOrSix() || gm->IsModeFourOrSeven());
  // All three player flags must be set, so a boss stage that was lost or abandoned goes straight
  // to the menu. CanLoadScene comes last and lets content without the cutscene fall through to the
  // ordinary quit below.
  if (boss_stage && player && player->run_completed && player->run_ending && player->end_reason != 0 &&
      engine::SceneManager::CanLoadScene(kBossCutsceneScene)) {
    QuitTo(kBossCutsceneScene, force);
    return;
  }
  QuitTo(GameState::IsVariantB() ? kVariantBSceneName : kVariantASceneName, force);
}

void GameHud::QuitRunToAltMenu() { QuitTo(GameState::IsVariantB() ? kAltMenuSceneB : kVariantASceneName, false); }

// Has no forced form, so the wait applies to each restart. Unlike QuitTo it leaves the pity
// counter alone.
void GameHud::RestartRun() {
  if (!BeginLeavingRun(false)) return;
  // With the flag set the same disc is set up again for the new run; otherwise a different index
  // is drawn.
  if (GameState::music_player_flag) {
    SetMusicClip(GameState::current_music_index);
  } else {
    GameState::PickDifferentRandomIndex(GameState::current_music_index);
  }
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
  GameState::ResetRunStats();
}

// A missing disc list or an index outside it leaves the current first clip as it is.
void GameHud::SetMusicClip(int disc_index) {
  const std::vector<VinylDiscData>* discs = GameState::music_discs;
  if (discs == nullptr || disc_index < 0 || disc_index >= static_cast<int>(discs->size())) return;
  GameState::SetFirstMusicClip(kMusicSound, (*discs)[static_cast<std::size_t>(disc_index)].music_clip);
}

// Books the finished run into the profile and fills the summary on the way. It adds to points,
// experience and counters each time it runs, so it must be called once per run, while the player
// still holds the run's values. A missing endScreenA skips the texts only; the bookkeeping goes
// on.
void GameHud::ShowRunSummary() {
  Player* p = player.get();
  if (p == nullptr) return;
  const bool variant_b = GameState::IsVariantB();
  const int mode = CurrentMode();
  const float progress = HudPlayerLink::GetModeProgress();
  const int character = GameState::selected_character_id;
  const std::string prefix = HudText::kSummaryPrefix;

  // The summary's texts.
  RunSummaryPanel* summary = endScreenA.get();
  if (summary != nullptr) {
    Localization::SetText(summary->characterNameText, CharacterStats::GetCharacterName(character));
    Localization::SetText(summary->modeNameText, ModeRules::GetModeName(mode));
    // Copies the clock's text as it stands, so the summary shows the same time in the same format
    // as the HUD did.
    if (summary->runTimeText && runClockText) summary->runTimeText->set_text(runClockText->text());
    Localization::SetText(summary->collectedText, HudText::kSummaryCollected, {prefix + Str(p->gold_collected)});
    Localization::SetText(summary->levelText, HudText::kSummaryLevel, {prefix + Str(p->level)});
    Localization::SetText(summary->killsText, HudText::kSummaryKills, {prefix + Str(p->run_kills)});
    Localization::SetText(summary->bestComboText, HudText::kSummaryBestCombo,
                          {prefix + Str(Player::DecodeCounter(p->score_counter))});
    Localization::SetText(summary->modeProgressText, HudText::kSummaryProgress,
                          {prefix + Str(TruncToInt32(progress)) + HudText::kProgressSuffix});
  }

  // The leaderboard gets the score of a run that could have made it, played without the
  // developer switches.
  const int score = ComputeRunScore();
  // One finished loop and 120 seconds make 1800 + 120 = 1920, just enough time for the second step
  // of IsPlausibleScore. A missing enemy manager counts as no loops.
  const double loop_time =
      (GameState::enemy_manager ? GameState::enemy_manager->loop_count : 0) * kLoopSeconds + p->GetRunSeconds();
  if (!debugSwitchesUsed && IsPlausibleScore(score, loop_time, p->level, p->run_kills)) {
    if (PlatformService* service = GameState::platform_services.get()) {
      // The second argument is true when neither of the two constellations is on.
      service->UploadScore(score, !ConstellationOn(kConstellationLoopingStages) && !ConstellationOn(kConstellationNoRegeneration));
    }
  }

  // Score and best score.
  auto& best = GameState::stats.stage_counts;
  // The best is raised before it is shown and before RaisePityCounterFor reads it, so a new record
  // appears as both score and best. An equal score changes nothing.
  if (mode >= 0 && mode < static_cast<int>(best.size()) && score > best[static_cast<std::size_t>(mode)]) {
    best[static_cast<std::size_t>(mode)] = score;
  }
  if (summary != nullptr) {
    Localization::SetText(summary->scoreText, HudText::kSummaryScore,
                          {std::string(HudText::kScoreOpen) + Str(score) + HudText::kScoreClose});
    Localization::SetText(summary->bestScoreText, HudText::kSummaryBestScore,
                          {std::string(HudText::kScoreOpen) + Str(BestOfMode(mode)) + HudText::kScoreClose});
  }

  // Character progress and its milestones.
  const int target_a = GameState::GetModeTarget(false);
  const int target_b = GameState::GetModeTarget(true);
  auto& progress_points = GameState::character_counts;
  if (character >= 0 && character < static_cast<int>(progress_points.size())) {
    int& points = progress_points[static_cast<std::size_t>(character)];
    int64_t gained = 0;
    if (variant_b) {
      // The flags add up: a score of 1000 gives 2000 with the first, 3000 with the second and 4000
      // with both. The sum is held in 64 bits so that it cannot overflow before it is capped.
      gained = score;
      if (GameState::run_flags_3[1]) gained += score;
      if (GameState::run_flags_3[2]) gained += int64_t{score} * 2;
    } else {
      // The experience held at the end and the requirement of the level it was working towards.
      gained = static_cast<int64_t>(p->experience + static_cast<float>(p->experience_needed));
    }
    // The cap is the second milestone's target. With 900 points, 300 gained and a target of 1000
    // the character ends at 1000.
    points = static_cast<int>(std::min<int64_t>(int64_t{points} + gained, target_b));
    // Counter 0 means no milestone reached yet, 1 means the first. The second test reads the
    // counter again after the increment, so one large gain can pass both in the same run. Testing
    // the counter as well as the points stops a milestone from being granted again.
    if (CharacterStats::GetCharacterCounter(character) == 0 && points >= target_a) {
      CharacterStats::IncrementCharacterCounter(character);
    }
    if (CharacterStats::GetCharacterCounter(character) == 1 && points >= target_b) {
      CharacterStats::IncrementCharacterCounter(character);
      if (!variant_b) {
        if (const int achievement = MilestoneAchievement(character); achievement != 0) {
          AchievementRegistry::Unlock(static_cast<AchievementId>(achievement));
        }
      }
    }
  }

  // Profile experience.
  if (variant_b) {
    auto& rows = GameState::stats.arena.character_rows;
    const int row = GameState::selected_character;
    // The row is picked by selected_character, not by the selected_character_id used for the
    // points above. The score is added with its fraction.
    if (row >= 0 && row < static_cast<int>(rows.size())) rows[static_cast<std::size_t>(row)].experience += p->run_score;
  } else {
    const float f = progress / 100.0f;
    // At factor 1, half progress gives 3 * 0.5 * 300 = 450 and full progress gives (3 + 1) * 300 =
    // 1200. The threshold of 0.9999 keeps a tiny rounding error from costing the extra 300.
    GameState::stats.profile_experience +=
        (3.0f * f + (f > 0.9999f ? 1.0f : 0.0f)) * 300.0f * GameState::GetUpgrade19Factor();
  }
  // Has to follow both branches, so that the experience just added is counted.
  GameState::ApplyLevelUps(false);

  // Levels gained and the rebirth factor after the progress.
  if (summary != nullptr && summary->modeProgressText) {
    std::string extra;
    const int n = p->profile_levels_gained;
    if (n > 0) {
      extra += std::string(HudText::kLevelsOpen) + Str(n) + HudText::kLevelsSeparator +
               Localization::Translate(summary->modeProgressText, n == 1 ? HudText::kLevelWord : HudText::kLevelsWord) +
               HudText::kLevelsClose;
    }
    const float factor = GameState::GetUpgrade19Factor();
    if (factor > 1.0f) extra += std::string(HudText::kFactorSeparator) + Localization::FormatNumber(factor, false) + HudText::kFactorSuffix;
    // Appends to the progress text set near the top, so it must come after that SetText, which
    // would otherwise replace the addition.
    if (!extra.empty()) summary->modeProgressText->set_text(summary->modeProgressText->text() + extra);
  }

  // Counters of the profile.
  RaisePityCounterFor(score);
  // runs_finished is raised before SendRunAnalytics, so the events carry a number that includes
  // this run.
  ++GameState::summary_total;
  ++GameState::runs_finished;

  // The weapon table; the mode's result counts whether or not analytics is on.
  FillWeaponSummary();
  if (int* counter = ModeCounter(ModeComplete(mode) ? GameState::stats.arena.mode_counts_a
                                                    : GameState::stats.arena.mode_counts_b,
                                 mode)) {
    ++*counter;
  }
  // Comes after the mode counter has been raised, because the result event reads that counter
  // back.
  SendRunAnalytics();
  ++(variant_b ? GameState::stats.arena.variant_value_b : GameState::stats.arena.variant_value_a);
}

// Walks the held weapons once and feeds two outputs: the text columns, filled in slot order as it
// goes, and a list of rows that is sorted afterwards for variant B. The rest of variant B's end
// screen and its leaderboard request follow at the end.
void GameHud::FillWeaponSummary() {
  Player* p = player.get();
  if (p == nullptr) return;
  const bool variant_b = GameState::IsVariantB();
  std::vector<WeaponSummaryRow> rows;
  std::size_t i = 0;
  for (int g = 0; g < Player::kGroupCount; ++g) {
    const auto& group = p->weapons[static_cast<std::size_t>(g)];
    const int capacity = p->group_capacity[static_cast<std::size_t>(g)];
    // Capacity and the size of the list both bound the walk, since either may be the smaller.
    for (int s = 0; s < capacity && s < static_cast<int>(group.size()); ++s) {
      WeaponBase* w = group[static_cast<std::size_t>(s)].get();
      // Empty slots do not advance i, so weapons in slots 0 and 2 land in rows 0 and 1 with no
      // gap.
      if (w == nullptr) continue;
      // A weapon that was never active shows 0 instead of dividing by zero.
      const float dps = w->active_time_total > 0.0f ? w->damage_total / w->active_time_total : 0.0f;
      const std::string name_key = WeaponBase::GetWeaponName(w->type_id);
      // The name column bounds all five, so the other four must be at least as long. Weapons
      // beyond it still get a row in the list below.
      if (i < summaryNameTexts.size()) {
        Localization::SetText(summaryNameTexts[i], name_key);
        // Levels are stored from 0 and shown from 1.
        const std::string values[4] = {Str(w->level + 1), Localization::FormatNumber(w->damage_total, false),
                                       w->UpdateElapsed(), Localization::FormatNumber(dps, false)};
        const engine::Ref<engine::TMP_Text> cells[4] = {summaryLevelTexts[i], summaryDamageTexts[i], summaryTimeTexts[i],
                                                        summaryDpsTexts[i]};
        for (int c = 0; c < 4; ++c) {
          if (!cells[c]) continue;
          cells[c]->set_text(values[c]);
          Localization::ApplyFont(cells[c], false);
        }
      }
      WeaponSummaryRow row;
      row.weaponName = name_key;
      // Variant B's rows count the levels raised past the top level as well.
      row.level = w->level + w->upgrade_applications + 1;
      row.damage = w->damage_total;
      row.dps = dps;
      if (GameState::weaponary_table) row.icon = GameState::weaponary_table->GetByWeaponId(w->type_id).sprite;
      rows.push_back(row);
      ++i;
    }
  }
  // A stable sort keeps weapons that compare equal in slot order.
  std::stable_sort(rows.begin(), rows.end(), &GameHudLambdas::ByDpsDescending);

  if (variant_b) {
    // Rows beyond the views are dropped, and after the sort those are the ones that come last.
    // Views without a row are left as they are.
    for (std::size_t r = 0; r < rows.size() && r < summaryRowsB.size(); ++r) {
      WeaponSummaryRowView* view = summaryRowsB[r].get();
      if (view == nullptr) continue;
      view->game_object()->SetActive(true);
      Localization::SetText(view->nameText, rows[r].weaponName);
      const engine::Ref<engine::TMP_Text> numbers[3] = {view->levelText, view->damageText, view->dpsText};
      const std::string values[3] = {Str(rows[r].level), Localization::FormatNumber(rows[r].damage, false),
                                     Localization::FormatNumber(rows[r].dps, false)};
      for (int c = 0; c < 3; ++c) {
        if (!numbers[c]) continue;
        numbers[c]->set_text(values[c]);
        Localization::ApplyFont(numbers[c], false);
      }
      if (view->icon) view->icon->set_sprite(rows[r].icon);
    }
  }

  if (i > 0 && endScreenA && endScreenA->weaponTable && endScreenA->weaponTableLayout) {
    auto table = endScreenA->weaponTable;
    // Six weapons at a spacing of 60 in a table 200 high give 360 + 200 - 80 = 480. The present
    // height is part of the sum, so a second call would start from the first one's result.
    const float height = static_cast<float>(i) * endScreenA->weaponTableLayout->spacing() + table->rect().height -
                         kWeaponTableMargin;
    table->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }

  if (!variant_b || !endScreenB) return;
  EndScreenPanel& screen = *endScreenB;
  if (screen.statsPanel) screen.statsPanel->BuildRows(StatsPanel::kModeSummary);
  // Each new unlock is shown once, and never more than the rows there are.
  const std::vector<UnlockId> unlocks = UniqueUnlockRows(UnlockRegistry::GetNewUnlocksNewestFirst(0.5f), unlockRows.size());
  for (std::size_t r = 0; r < unlocks.size(); ++r) {
    UnlockEntryWidget* row = unlockRows[r].get();
    if (row == nullptr) continue;
    UnlockRegistry::FillUnlockEntry(unlocks[r], *row);
    row->game_object()->SetActive(true);
  }
  if (screen.currencyCounter) screen.currencyCounter->Refresh();
  // The order is that of screen.counterTexts: levels gained, carry value, upgrade points.
  const int counters[3] = {p->profile_levels_gained, p->carry_value, p->upgrade_points_gained};
  for (int c = 0; c < 3; ++c) Localization::SetText(screen.counterTexts[static_cast<std::size_t>(c)], HudText::kCounters, {counters[c]});
  if (GameState::weaponary_table) {
    // The character's icon and name come from the weapon record of selected_start_index, not from
    // the character tables.
    const Weaponary record = GameState::weaponary_table->GetByWeaponId(GameState::selected_start_index);
    if (screen.characterIcon) screen.characterIcon->set_sprite(record.sprite);
    Localization::SetText(screen.characterNameText, record.name);
  }
  SetActive(screen.characterStateA, false);
  SetActive(screen.characterStateB, true);

  // The rows after those shown; an answer for an older request, or for a HUD that is gone, is dropped.
  if (PlatformService* service = GameState::platform_services.get()) {
    // Rows are counted from 0, so with 20 rows already held the request starts at index 20. The
    // upper end is inclusive, hence the -1.
    const int first = static_cast<int>(leaderboardRows.size());
    // Raising the number makes any earlier request stale; the callback compares its own copy with
    // the current one.
    const int request = ++leaderboardRequest;
    engine::Ref<GameHud> self(this);
    service->RequestLeaderboardEntries(
        GameState::current_stage,
        [self, request](const std::vector<LeaderboardEntry>& entries, bool ok) {
          if (!self || self->leaderboardRequest != request) return;
          self->FillLeaderboard(entries, ok);
        },
        first, first + kLeaderboardPageRows - 1, true, true, true);
  }
}

// Adds one page of rows below those already there. Only rows made from entries go into
// leaderboardRows; the message row and the closing row stay out, so they do not shift the start of
// the next request.
void GameHud::FillLeaderboard(const std::vector<LeaderboardEntry>& entries, bool ok) {
  if (!endScreenB || !endScreenB->leaderboardRowPrefab) return;
  EndScreenPanel& screen = *endScreenB;
  auto make_row = [&screen]() {
    return engine::Object::Instantiate(screen.leaderboardRowPrefab, screen.leaderboardRowParent, false);
  };
  auto lay_out = [](const engine::Ref<LeaderboardRow>& row) {
    // Rebuilds the layout at once instead of waiting for the next layout pass, so the row has its
    // size before the list scrolls.
    if (auto rt = row->transform().As<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  };
  if (!ok) {
    auto row = make_row();
    if (!row) return;
    row->SetColor(kLocalUserColor);
    row->SetTexts(Localization::Translate(row->name_text, HudText::kNoConnection));
    lay_out(row);
    return;
  }
  int local_index = -1;
  for (const LeaderboardEntry& entry : entries) {
    auto row = make_row();
    if (!row) continue;
    row->SetEntry(entry);
    if (entry.is_local_user) row->SetColor(kLocalUserColor);
    lay_out(row);
    row->SetTextSize(kLeaderboardTextSize);
    leaderboardRows.push_back(row);
    // The index counts over the whole list, earlier pages included, because it is used on
    // leaderboardRows below.
    if (entry.is_local_user) local_index = static_cast<int>(leaderboardRows.size()) - 1;
  }
  if (auto end_row = make_row()) {
    end_row->SetTexts(HudText::kLeaderboardEnd);
    lay_out(end_row);
  }
  // A lone row is not scrolled to, and neither is a page without the local user.
  if (local_index >= 0 && leaderboardRows.size() >= 2 && screen.leaderboardNavigator) {
    screen.leaderboardNavigator->ScrollToItem(false, leaderboardRows[static_cast<std::size_t>(local_index)]->game_object(),
                                              true, true);
  }
}

// Each event is built by Add calls and closed by its SendEvent, so a parameter has to be added
// before the send of its own event. Without a sink or a player nothing is sent. Call it after the
// run's counters have been raised and before the run is reset.
void GameHud::SendRunAnalytics() {
  AnalyticsEvents* sink = GameState::analytics_sink;
  const Player* p = player.get();
  if (sink == nullptr || p == nullptr) return;
  auto param = [](int index) { return static_cast<AnalyticsParam>(index); };
  const int mode = CurrentMode();
  const int progress = TruncToInt32(HudPlayerLink::GetModeProgress());
  const int seconds = p->GetRunSeconds();

  const int flags[5] = {1, 2, 3, 4, 6};
  // Flags 1, 2, 3, 4 and 6 go to parameters 27 to 31 in that order, so flag 6 is sent as parameter
  // 31. A new flag would run into parameter 32, which is used just below.
  for (int k = 0; k < 5; ++k) sink->AddBool(kOptionsEvent, param(27 + k), HudOptions::Flag(flags[k]));
  sink->AddDouble(kOptionsEvent, param(32), HudOptions::Value(1));
  sink->AddDouble(kOptionsEvent, param(33), HudOptions::Value(2));
  sink->AddInt(kOptionsEvent, param(34), static_cast<int>(HudOptions::Value(12)));
  sink->AddDouble(kOptionsEvent, param(35), HudOptions::Value(3));
  sink->SendEvent(kOptionsEvent);

  sink->AddString(kConstellationEvent, param(39), Str(GameState::selected_constellation));
  sink->SendEvent(kConstellationEvent);

  int equipped = 0;
  for (int n : p->group_count) equipped += n;
  int items = 0;
  if (p->item_pool) {
    // Counts copies, not kinds: three of one item and two of another give 5.
    for (const OwnedItemEntry& e : p->item_pool->owned) items += e.count;
  }
  sink->AddInt(kRunEvent, param(0), seconds);
  sink->AddString(kRunEvent, param(1), Str(mode));
  sink->AddInt(kRunEvent, param(3), GameState::selected_character_id);
  sink->AddInt(kRunEvent, param(4), p->gold_collected);
  sink->AddInt(kRunEvent, param(5), p->level);
  sink->AddInt(kRunEvent, param(6), progress);
  sink->AddInt(kRunEvent, param(7), p->run_kills);
  sink->AddInt(kRunEvent, param(8), Player::DecodeCounter(p->score_counter));
  sink->AddInt(kRunEvent, param(9), p->carry_value);
  sink->AddInt(kRunEvent, param(44), GameState::stats.profile_level);
  sink->AddInt(kRunEvent, param(45), MetaUpgrades::GetLevel(MetaUpgrades::kRebirthType));
  // A missing source or clip is sent as an empty name, so the event keeps the parameter.
  sink->AddString(kRunEvent, param(10), musicSource && musicSource->clip() ? musicSource->clip()->name() : std::string());
  sink->AddInt(kRunEvent, param(43), GameState::runs_finished);
  sink->AddInt(kRunEvent, param(49), p->gold_spent);
  sink->AddInt(kRunEvent, param(48), p->gold_earned);
  const RunShopTally shop = p->ShopTally();
  sink->AddInt(kRunEvent, param(50), shop.discounts_used);
  sink->AddInt(kRunEvent, param(51), shop.rerolls_total);
  sink->AddInt(kRunEvent, param(46), equipped);
  sink->AddInt(kRunEvent, param(47), items);
  sink->SendEvent(kRunEvent);

  // Sends one event for each held weapon, with the same walk as FillWeaponSummary.
  for (int g = 0; g < Player::kGroupCount; ++g) {
    const auto& group = p->weapons[static_cast<std::size_t>(g)];
    const int capacity = p->group_capacity[static_cast<std::size_t>(g)];
    for (int s = 0; s < capacity && s < static_cast<int>(group.size()); ++s) {
      WeaponBase* w = group[static_cast<std::size_t>(s)].get();
      if (w == nullptr) continue;
      // Called for its effect on the weapon's times, before they are read below; the text it
      // returns is not needed.
      w->UpdateElapsed();
      sink->AddString(kWeaponEvent, param(12), Str(w->type_id));
      sink->AddInt(kWeaponEvent, param(13), progress);
      // The level goes out as stored, one lower than the table shows it.
      sink->AddInt(kWeaponEvent, param(14), w->level);
      sink->AddDouble(kWeaponEvent, param(16), w->damage_total);
      sink->AddDouble(kWeaponEvent, param(17), w->held_time_total);
      sink->AddDouble(kWeaponEvent, param(15), w->active_time_total > 0.0f ? w->damage_total / w->active_time_total : 0.0f);
      sink->AddInt(kWeaponEvent, param(43), GameState::runs_finished);
      sink->SendEvent(kWeaponEvent);
    }
  }

  // The result: the mode's completion or failure count, already raised for this run.
  const bool complete = ModeComplete(mode);
  std::vector<int>& counts = complete ? GameState::stats.arena.mode_counts_a : GameState::stats.arena.mode_counts_b;
  const int* counter = ModeCounter(counts, mode);
  // The parameter itself tells the outcome: 53 for a completed mode, 52 for one that is not. A
  // mode outside the list sends 0.
  sink->AddInt(kResultEvent, param(complete ? 53 : 52), counter != nullptr ? *counter : 0);
  sink->AddString(kResultEvent, param(1), Str(mode));
  sink->AddInt(kResultEvent, param(43), GameState::runs_finished);
  sink->AddInt(kResultEvent, param(54), ComputeRunScore());
  sink->AddDouble(kResultEvent, param(55), p->GetWeaponValueSum());
  sink->AddInt(kResultEvent, param(0), seconds);
  sink->AddInt(kResultEvent, param(7), p->run_kills);
  sink->AddInt(kResultEvent, param(5), p->level);
  sink->SendEvent(kResultEvent);
}

}  // namespace game
