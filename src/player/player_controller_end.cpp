// The end of a run: the shared end routine, death, the stage's end screen, and the results given
// once, as a finished run or a cleared stage that may carry the run into its next stage.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/arena/game_manager.h"
#include "src/core/carried_entries.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/carried_run_values.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Ref;

namespace {

// Closes a run in two phases. EndRun freezes the game and moves camera and weapon mounts to the
// end scene; Die and EndRunWithScreen call it with their own reason and start end_delay. FinishRun
// or CompleteStage then books the outcome, and both pass through FinishRunAndSave, which gives the
// results once. The flags run_ending, run_completed and run_results_saved keep these paths apart,
// and end_reason tells a death (0) from a reached end (1). CompleteStage also fills
// GameState::run_stats, from which the next stage continues.
constexpr std::string_view kScreenFadeA = "_FadeA";
constexpr std::string_view kScreenFadeB = "_FadeB";
// The weapon id that marks a slot of the carried loadout as empty.
constexpr int kEmptyWeapon = 79;
// With this key in force the last stage of the stage list leads back to the first.
constexpr int kStageLoopKey = 83;

// A result whose stat_key is 0 means that the key is not in force.
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

SoundPlayer* Sounds() { return GameState::sound_player.get(); }

void Play(std::string_view name, float volume = 1.0f) {
  if (SoundPlayer* s = Sounds()) s->PlaySound(std::string(name), 0, volume);
}

// Gives 0 when there is no game manager, so a 0 does not prove that a stage is running.
int Mode() {
  const GameManager* gm = GameState::game_manager.get();
  return gm != nullptr ? static_cast<int>(gm->mode) : 0;
}

bool OwnsItem(const PlayerController& p, int item_id) {
  if (!p.item_pool) return false;
  return std::any_of(p.item_pool->owned.begin(), p.item_pool->owned.end(),
                     [item_id](const OwnedItemEntry& e) { return e.item_id == item_id; });
}

void Count(int& counter, int group) {
  counter += 1;
  UnlockRegistry::CheckGroup(group);
}

// The HUD's gauges shown by icon (a gauge keyed by a world object stays with its scene) and the run
// items the shop excludes, for the next stage to put back.
void CarryHudGaugesAndExclusions(const PlayerController& p, CarriedEntries& carried) {
  // The carried entries outlive a stage, so the old list is emptied first; without a HUD it stays
  // empty.
  carried.gauges.clear();
  if (const HudGaugeBar* bar = p.hud ? p.hud->gaugeBar.get() : nullptr) {
    for (const auto& [key, gauge] : bar->mainGauges)
      if (key.icon >= 0 && !key.object && gauge)
        carried.gauges.push_back(CarriedGauge{key.icon, gauge->iconId, gauge->mode, gauge->value, gauge->maxValue});
    // The map's order is no order: the next stage builds them by key.
    std::sort(carried.gauges.begin(), carried.gauges.end(),
              [](const CarriedGauge& a, const CarriedGauge& b) { return a.key < b.key; });
  }
  // Only exclusions without a weapon are carried; those tied to a weapon are left behind.
  carried.exclusions.clear();
  if (const RunShop* shop = p.shop.get())
    for (const ExclusionEntry& e : shop->exclusions)
      if (e.weaponId == RunShop::kNoWeapon) carried.exclusions.push_back(e.runItemId);
}

}  // namespace

// Shared by death and a reached end, and gives no score or results. Callers play their sounds and
// set up their screens after it, because it pauses other sounds and activates the end animator.
void PlayerController::EndRun(int reason) {
  // Stops scaled time, so whatever has to move from here on must run on real time.
  engine::Time::set_time_scale(0);
  run_ending = true;
  end_reason = reason;
  velocity_y = 0;
  if (hud) hud->HideHudGroup();
  if (end_hidden_a) end_hidden_a->SetActive(false);
  if (end_hidden_b) end_hidden_b->SetActive(false);
  for (std::size_t g = 0; g < weapons.size(); ++g) {
    const auto& row = weapons[g];
    // Stops at the shorter of group_count and the row, and tells every weapon there to cease fire
    // before it learns that the run has ended.
    for (int s = 0; s < group_count[g] && s < static_cast<int>(row.size()); ++s) {
      if (WeaponBase* w = row[static_cast<std::size_t>(s)].get()) {
        w->SetFiring(false, false);
        w->OnRunEnded();
      }
    }
  }
  for (const Ref<engine::GameObject>& object : run_only_objects) {
    if (object) object->SetActive(false);
  }
  if (end_rig && camera_transform) end_rig->set_local_rotation(camera_transform->local_rotation());
  // Gives an empty reference for a missing index, so a character with fewer mounts passes through
  // the steps below.
  auto mount = [&](std::size_t i) { return i < model_mounts.size() ? model_mounts[i] : Ref<engine::GameObject>{}; };
  if (Ref<engine::GameObject> m = mount(1); m && end_mount_parent_b) m->transform()->SetParent(end_mount_parent_b, true);
  if (Ref<engine::GameObject> m = mount(0); m && end_mount_parent_a) m->transform()->SetParent(end_mount_parent_a, true);
  for (std::size_t i : {std::size_t{4}, std::size_t{3}, std::size_t{2}}) {
    if (Ref<engine::GameObject> m = mount(i)) m->SetActive(false);
  }
  if (end_animator) {
    end_animator->game_object()->SetActive(true);
    // False for a death, true for any other reason.
    end_animator->SetBool(kEndKindParameter, reason != 0);
  }
  if (camera_transform) {
    camera_transform->set_local_euler_angles(camera_transform->local_euler_angles());
    if (end_camera_parent) camera_transform->SetParent(end_camera_parent, true);
    // Set after the change of parent, so that the camera sits at the origin of the end rig's node.
    camera_transform->set_local_position({0, 0, 0});
  }
  if (SoundPlayer* s = Sounds()) s->PauseAllExcept(SoundCategory{2});
  if (screen_material) {
    screen_material->SetFloat(kScreenFadeA, 0);
    screen_material->SetFloat(kScreenFadeB, 0);
  }
  if (visual_material) visual_material->SetFloat(kGlowProperty, 0);
}

// A negative death_animation asks for a random one. CompleteStage refuses to run after this,
// because EndRun(0) leaves run_ending set with reason 0.
void PlayerController::Die(int death_animation) {
  alive = false;
  EndRun(0);
  if (death_screen) death_screen->SetActive(true);
  if (death_animation < 0) death_animation = engine::Random::Range(0, death_animation_count);
  if (end_animator) end_animator->SetInteger(kDeathAnimationParameter, death_animation);
  if (end_screen) end_screen->SetActive(false);
  // The end sequence waits as long after a death as after a stage's end, then books the lost run
  // (the back key books it sooner).
  end_delay = end_screen_delay;
  Play(kDeathSound);
  if (GameState::IsVariantB()) {
    // In variant B about one death in twenty plays the rare cry, whichever character is selected.
    if (engine::Random::value() <= 0.05f) {
      Play(kRareDeathCry);
    } else {
      Play(GameState::selected_character == kCharacterArmoured ? kDeathCryB1 : kDeathCry);
    }
  } else {
    Play(kDeathCry);
  }
}

// Reason 1 lets a later CompleteStage pass its check for a lost run.
void PlayerController::EndRunWithScreen() {
  EndRun(1);
  if (end_screen) end_screen->SetActive(true);
  end_delay = end_screen_delay;
  Play(kEndSound);
}

// Books the run as over without carrying anything on. It does nothing after CompleteStage, which
// sets run_completed too.
void PlayerController::FinishRun() {
  if (run_completed) return;
  Count(GameState::stats.arena.arena_stat_21, 23);  // finished runs
  // The run's time limit is the enemy manager's loop length.
  const EnemyManager* em = GameState::enemy_manager.get();
  // Without an enemy manager the limit is taken as 1800 seconds.
  const double limit = em != nullptr ? static_cast<double>(em->loop_time_step) : 1800.0;
  // Covers the last 300 seconds before the limit: with 1800, a run of 1500 or 1799 seconds
  // qualifies, while 1499 and 1800 do not.
  if (run_time < limit && limit - run_time <= 300.0) UnlockRegistry::UnlockGroup(kUnlockGroupNearlyFullRun);
  run_completed = true;
  SetPausedFlags();
  if (hud) hud->ShowEndPanel();
  FinishRunAndSave(false);
  if (SoundPlayer* s = Sounds()) s->StopSound(std::string(kRunMusic));
  Play(kRunOverSound);
}

void PlayerController::FinishRunAndSave(bool quiet) {
  // Once per run, whichever way it ends: the summary grants the run's rewards.
  if (run_results_saved) return;
  run_results_saved = true;
  run_completed = true;
  // Half the counter, rounded down and capped at 10000, is worth 100 each: 301 gives 150 and so
  // 15000, before AddRunScore applies its modifier. The cap is reached at a counter of 20000.
  AddRunScore(static_cast<float>(std::min(10000, DecodeCounter(score_counter) / 2)) * 100.0f);
  CheckStageTimeAchievements();
  if (!quiet && hud) {
    hud->ShowRunSummary();
    hud->ShowEndScreen();
  }
  // Saved last, so that the score and the achievements above are in place.
  GameState::SaveGame(-1);
}

void PlayerController::PrepareLoadoutSnapshot(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                                              std::vector<std::vector<int>>& refreshes,
                                              std::vector<std::vector<int>>& forms) {
  // Only ids is tested, so the four lists must be built together and keep the same shape:
  // kGroupCount rows, each as wide as the group's capacity. Lists that already exist keep their
  // size.
  if (ids.empty()) {
    for (auto* list : {&ids, &levels, &refreshes, &forms}) {
      list->assign(kGroupCount, {});
      for (int g = 0; g < kGroupCount; ++g) (*list)[static_cast<std::size_t>(g)].assign(
          static_cast<std::size_t>(std::max(0, group_capacity[static_cast<std::size_t>(g)])), 0);
    }
  }
  if (!GameState::run_stats.carried_entries) GameState::run_stats.carried_entries = std::make_shared<CarriedEntries>();
}

// Overwrites the values and keeps the sizes, so PrepareLoadoutSnapshot has to run first. Its zeros
// are not the empty mark, which is written here. The carried pairs are cleared as well, whichever
// lists were passed in.
void PlayerController::ClearLoadoutSnapshot(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                                            std::vector<std::vector<int>>& refreshes, std::vector<std::vector<int>>& forms) {
  for (auto& row : ids) std::fill(row.begin(), row.end(), kEmptyWeapon);
  for (auto* list : {&levels, &refreshes, &forms}) {
    for (auto& row : *list) std::fill(row.begin(), row.end(), -1);
  }
  if (CarriedEntries* carried = GameState::run_stats.carried_entries.get()) carried->carried_pairs.clear();
}

// Books a cleared stage in a fixed order: score and achievements, the values for the next stage,
// the stage's own progress, then the results. Whether a next stage was found decides at the end
// between a quiet save and the full end screens.
void PlayerController::CompleteStage() {
  // A dead player's run is lost, even when a boss or the level's exit calls the clear as it ends.
  if (run_completed || (run_ending && end_reason == 0)) return;
  const GameManager* gm = GameState::game_manager.get();
  const EnemyManager* em = GameState::enemy_manager.get();
  const int mode = Mode();
  // Counts as 100 when the enemies follow path points; otherwise it is the manager's target, or 0
  // without a manager.
  furthest_z = em != nullptr && em->follows_path_points ? 100.0f : (gm != nullptr ? gm->progress_target : 0.0f);
  AddRunScore(30000.0f);
  Stats& stats = GameState::stats;
  Arena_Stats& arena = stats.arena;
  const bool variant_b = GameState::IsVariantB();
  const int run_mode = GameState::selected_constellation;
  if (!variant_b) {
    if (!held_several_weapons) AchievementRegistry::Unlock(kAchievementSingleWeaponRun);
    if (gm != nullptr) AchievementRegistry::Unlock(static_cast<AchievementId>(gm->completion_achievement));
  } else {
    Count(arena.arena_stat_22, 31);
    if (GameState::run_modifier_int == 0) Count(arena.arena_stat_25, 32);
    if (GameState::run_modifier_int > 4) Count(arena.arena_stat_23, 33);
    if (GameState::IsConstellationActive(kConstellationStrongerEnemies)) Count(arena.arena_stat_24, 34);
    if (GameState::selected_character == kCharacterArmoured && GameState::IsConstellationActive(kConstellationOneWeaponPerKind) && HasWeapon(kWeaponSpinningVisual) &&
        health_pickups > 4) {
      UnlockRegistry::Unlock(kUnlockHealthPickupRun);
    }
    if (mode == 14) Count(arena.arena_stat_14, 68);
    if (GameState::IsConstellationActive(kConstellationFullGroups)) UnlockRegistry::UnlockGroup(kUnlockGroupFullGroupsRun);
    if (GameState::IsConstellationActive(kConstellationUpgradeOffers) && GameState::IsConstellationActive(kConstellationWeaponRerolls)) UnlockRegistry::UnlockGroup(kUnlockGroupUpgradeRerollRun);
    if (invulnerable_heals >= UnlockRegistry::GetThreshold(kUnlockInvulnerableHeals) && !UnlockRegistry::IsUnlocked(kUnlockInvulnerableHeals)) {
      UnlockRegistry::Unlock(kUnlockInvulnerableHeals);
    }
    // Needs item 50 in the run's pool together with item 43 in the inventory that the run was
    // given.
    if (OwnsItem(*this, 50) && GameState::selected_character == kCharacterHealthy && !UnlockRegistry::IsUnlocked(kUnlockItemPairCharacter0)) {
      const auto& items = GameState::run_inventory_items;
      if (std::find(items.begin(), items.end(), static_cast<InventoryItemId>(43)) != items.end()) {
        UnlockRegistry::Unlock(kUnlockItemPairCharacter0);
      }
    }
    if (GameState::IsConstellationActive(kConstellationStrongerEnemies) && GameState::IsConstellationActive(kConstellationFullGroups) &&
        GameState::IsConstellationActive(kConstellationSharedEffects)) {
      UnlockRegistry::Unlock(kUnlockThreeConstellations);
    }
    if (level == 0 && GameState::options.option_flag_6) UnlockRegistry::Unlock(kUnlockStageAtLevelZero);
  }
  if (!variant_b) {
    // Fractions are dropped, so 239.9 seconds still beats a limit of 240, and 240.0 does not.
    const int seconds = static_cast<int>(run_time);
    if (mode == 3 && seconds < 240) AchievementRegistry::Unlock(kAchievementFastMode3);
    if (mode == 4 && seconds < 300) AchievementRegistry::Unlock(kAchievementFastMode4);
    if ((mode == 4 || mode == 7) && !self_damage_applied) AchievementRegistry::Unlock(kAchievementNoSelfDamage);
    // Stays 0 for a run mode without an achievement of its own, and then nothing is unlocked.
    int by_mode = 0;
    switch (run_mode) {
      case 1: by_mode = 57; break;
      case 2: by_mode = 58; break;
      case 5: by_mode = 70; break;
      case 8: by_mode = 62; break;
      case 9: by_mode = 63; break;
      case 10: by_mode = 64; break;
      case 11: by_mode = 67; break;
      case 13: by_mode = 71; break;
      case 16: by_mode = 69; break;
      case 17: by_mode = 109; break;
      case 18: by_mode = 111; break;
      default: break;
    }
    if (by_mode != 0) AchievementRegistry::Unlock(AchievementId{by_mode});
    // The stage-completion table: per arena mode kind, the run modes it was cleared with.
    auto& table = stats.constellations_per_level;
    // Both numbers index the table directly, so each is checked against its own dimension first.
    if (mode >= 0 && mode < static_cast<int>(table.size()) && run_mode >= 0 &&
        run_mode < static_cast<int>(table[static_cast<std::size_t>(mode)].size())) {
      table[static_cast<std::size_t>(mode)][static_cast<std::size_t>(run_mode)] = true;
    }
  }
  bool continuing = false;
  if (RunCarriesAcrossStages()) {
    RunStats& run = GameState::run_stats;
    if (!run.carried_entries) run.carried_entries = std::make_shared<CarriedEntries>();
    CarriedEntries& carried = *run.carried_entries;
    // Prepare gives the lists their size, Clear marks every slot as empty, and only then does
    // SaveWeaponSet write the weapons held. Without the clear, weapons from the stage before could
    // remain in unused slots.
    PrepareLoadoutSnapshot(carried.weapon_ids, carried.weapon_levels, carried.weapon_refreshes, carried.weapon_forms);
    ClearLoadoutSnapshot(carried.weapon_ids, carried.weapon_levels, carried.weapon_refreshes, carried.weapon_forms);
    SaveWeaponSet(carried.weapon_ids, carried.weapon_levels, carried.weapon_refreshes, carried.weapon_forms);
    // Stays -1 when the mode is not in the list, or when it is the last one and no loop is in
    // force.
    next_stage_index = -1;
    const auto& list = GameState::stage_ids;
    auto it = std::find(list.begin(), list.end(), static_cast<StageId>(mode));
    if (it != list.end()) {
      const int index = static_cast<int>(it - list.begin());
      int next = -1;
      // In a list of five stages, index 2 leads to 3. Index 4 leads to 0 with the loop key and
      // ends the run without it.
      if (index == static_cast<int>(list.size()) - 1) {
        if (Active(kStageLoopKey)) {
          run.run_wrapped = true;
          next = 0;
        }
      } else {
        next = index + 1;
      }
      if (next >= 0) {
        continuing = true;
        next_stage_index = next;
        // The portal is the fade overlay: the run is paused by now, and the overlay's fade runs on
        // real time and loads the next stage once it is opaque.
        if (next_stage_portal) next_stage_portal->SetActive(true);
        if (next_stage_portal_component) next_stage_portal_component->set_enabled(true);
      }
    }
    WriteCarriedValues(*this, run.carried_values);
    // Taken after the 30000 for the stage but before FinishRunAndSave adds its share from the
    // counter, so that share is not carried.
    run.carried_score = static_cast<int>(run_score);
    run.carried_flag = extra_enemy_tick_granted;
    carried.item_pool = item_pool;
    carried.gold = gold;
    CarryHudGaugesAndExclusions(*this, carried);
    // Counts this stage even when no next one was found.
    run.stages_cleared += 1;
  }
  // Blocks a second clear, but not the results: FinishRunAndSave has its own flag,
  // run_results_saved.
  run_completed = true;
  SetPausedFlags();
  if (gm != nullptr) {
    // The clear is booked before the check for all stages below, so this stage can be the one that
    // completes the set.
    gm->RaiseHighestMode();
    GameManager::MarkStageUnlocked(mode);
  }
  if (variant_b) {
    bool all = true;
    for (int stage : {9, 10, 11, 12, 13, 14, 16}) {
      const auto& unlocked = stats.stages_unlocked;
      const bool set = stage < static_cast<int>(unlocked.size()) && unlocked[static_cast<std::size_t>(stage)];
      const int order = GameManager::GetModeOrder(stage);
      const auto& progress = GameState::mode_progress;
      // A stage counts by its unlocked flag or by its progress. The limit just under 100 lets a
      // value such as 99.99995 pass as complete, and a stage without a valid order counts by its
      // flag alone.
      const bool done = order >= 0 && order < static_cast<int>(progress.size()) &&
                        progress[static_cast<std::size_t>(order)] >= 99.9999f;
      all = all && (set || done);
    }
    if (all) UnlockRegistry::Unlock(kUnlockAllStages);
  }
  ended_on_mode_15 = mode == 15;
  // Quiet when a next stage follows: the results are booked and saved, but no summary is shown
  // over the fade.
  FinishRunAndSave(continuing);
  // With a next stage the music plays on and the fade overlay takes over; these closing steps
  // belong to the last stage only.
  if (!continuing) {
    if (hud) hud->HideEndPanel();
    if (SoundPlayer* s = Sounds()) s->StopSound(std::string(kRunMusic));
    Play(kVictorySound, 1.0f);
  }
}

}  // namespace game
