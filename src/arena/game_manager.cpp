/*
 * Runs the scene's mode rules and makes its data tables reachable through GameState. Awake settles
 * the mode, publishes the references and logs content errors; Start applies the display option and
 * shows the level counter. Update watches for a cleared objective formation and, once BeginVictory
 * has set the countdown, runs it down to the end screen. The sequence methods for modes 3 and 6
 * work together through a shared gate, list and object. Progress is first read from the scene into
 * ModeProgressInputs and then computed by a static function that needs no scene.
 */
#include "src/arena/game_manager.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/volume.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/part_boss_group.h"
#include "src/scene/hud_notices.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

namespace {

// Both arguments share one T, so publishing a table into a slot of another table type does not
// compile.
template <class T>
void Slot(engine::Ref<T>& slot, const engine::Ref<T>& value) {
  slot = value;
}

// Moves the marker along the level's z axis and resets x and y to 0; an unset marker is skipped.
void PlaceAt(const engine::Ref<engine::GameObject>& marker, float z) {
  if (marker) marker->transform()->set_position(engine::Vector3{0, 0, z});
}

}  // namespace

// The card's mode is taken before Publish, so whoever reaches the manager through GameState finds
// the final mode. Content errors are logged one by one and do not stop the scene.
void GameManager::Awake() {
  TakeCardMode();
  Publish();
  for (const std::string& e : ValidateTables()) engine::Debug::LogError(e);
}

void GameManager::TakeCardMode() {
  const int card = GameState::mode_card_kind;
  // A card kind of 0 means no card. With mode_kinds holding 6, a card of kind 6 switches the mode
  // to 6, while a card of kind 4 leaves the scene's own mode in place.
  if (card != 0 && std::find(mode_kinds.begin(), mode_kinds.end(), card) != mode_kinds.end()) mode = StageId{card};
}

// Reads the manager through GameState, so it has counts to give only after Publish has run. A
// table that is not set counts as 0 instead of failing.
std::string GameManager::LoadedContentLine() {
  const GameManager* gm = GameState::game_manager.get();
  if (gm == nullptr) return "content: no game manager in the first scene";
  auto count = [](const auto& table) { return table ? table->map.Count() : 0; };
  return "content: " + std::to_string(count(gm->weaponary_table)) + " weapons, " +
         std::to_string(count(gm->starting_passive_table)) + " characters, " +
         std::to_string(count(gm->run_item_table)) + " items, " + std::to_string(count(gm->bestiary_table)) +
         " enemies, " + std::to_string(count(gm->stage_table)) + " stages";
}

void GameManager::Publish() {
  GameState::game_manager = engine::Ref<GameManager>(this);
  Slot(GameState::weapon_stats_table, weapon_stats_table);
  Slot(GameState::weapon_class_table, weapon_class_table);
  Slot(GameState::starting_passive_table, starting_passive_table);
  Slot(GameState::constellation_table, constellation_table);
  Slot(GameState::enemy_percent_table, enemy_percent_table);
  Slot(GameState::inventory_item_table, inventory_item_table);
  Slot(GameState::run_item_table, run_item_table);
  Slot(GameState::weaponary_table, weaponary_table);
  Slot(GameState::stage_table, stage_table);
  Slot(GameState::character_data_table, character_data_table);
  Slot(GameState::character_item_table, character_item_table);
  Slot(GameState::stat_effect_table, stat_effect_table);
  Slot(GameState::prestige_table, prestige_table);
  GameState::current_entry_name = current_entry_name;
  GameState::modifier_entry_list = modifier_entry_list;
  Slot(GameState::rarity_table, rarity_table);
  Slot(GameState::music_disc_list, music_disc_list);
  Slot(GameState::unlock_data, unlock_data);
  // This is a plain pointer into the disc list, not a reference of its own, so it is valid only
  // while that list exists. Without a list it is null, and readers have to check for that.
  GameState::music_discs = music_disc_list ? &music_disc_list->discs : nullptr;
}

void GameManager::Start() {
  // The list is taken once, so a camera created later is not switched by SetListValue until this
  // search runs again.
  toggled_components = engine::Object::FindObjectsOfType<engine::Camera>();
  // The option is inverted: with the flag set, the volumes are switched off.
  SetListValue(!GameState::options.option_flag_43);
  if (escalating) ShowLevelCounter();
}

// The result can still be null when neither reference is set, so callers check it before use.
Player* GameManager::ScenePlayer() const { return player ? player.get() : GameState::player.get(); }

void GameManager::ShowLevelCounter() const {
  HudNotices::scene_counter_frame.Invoke();
  HudNotices::scene_counter.Invoke(level);
}

void GameManager::SetListValue(bool value) {
  for (const engine::Ref<engine::Camera>& camera : toggled_components) {
    if (!camera) continue;
    // Cameras without a volume on the same object are left as they are.
    if (engine::Ref<engine::Volume> volume = camera->GetComponent<engine::Volume>()) volume->set_enabled(value);
  }
}

void GameManager::NotifyChargeObject() {
  if (!IsModeThreeOrSix()) return;
  if (sequence_list) sequence_list->ShowFirstEntry();
}

// Arming and the end of the list can come in either order, so the trigger is tried at once. If the
// list has not stopped yet, nothing happens beyond arming, and TryTriggerSequence has to be called
// again later.
void GameManager::ArmChargeObject() {
  if (!IsModeThreeOrSix()) return;
  if (sequence_gate) sequence_gate->armed = true;
  TryTriggerSequence();
}

// Fires when three things hold together: the gate is armed, the gate is not blocked and the list
// has stopped. A missing gate or list counts as not ready.
void GameManager::TryTriggerSequence() {
  if (!IsModeThreeOrSix()) return;
  if (!sequence_gate || !sequence_gate->armed || sequence_gate->blocked) return;
  if (!sequence_list || !sequence_list->stopped) return;
  if (Player* p = ScenePlayer()) p->alive = false;  // no healing from here on
  if (sequence_object) sequence_object->MarkTriggered();
}

void GameManager::ResetModeObjects() {
  if (!IsModeThreeOrSix()) return;
  if (boss && boss->death_hidden_object) boss->death_hidden_object->SetActive(true);
  if (Player* p = ScenePlayer()) {
    if (HudView* hud = p->hud_view()) hud->EnableHudGroup();
    // Undoes the flag that TryTriggerSequence cleared, which lets the player heal again.
    p->alive = true;
  }
  // The scene's own splat pool comes first, and the shared one in GameState is used when none is
  // set.
  if (ScreenSplatPool* splats = splat_pool ? splat_pool.get() : GameState::image_pool.get()) splats->Spawn(8, true);
}

// Called every frame, so objective_done doubles as the guard that lets the closing steps run once.
void GameManager::CloseClearedCorridor() {
  if (!IsModeFiveOrEight() || objective_done || !part_boss_group) return;
  // A health sum of 0 means the formation has not been called up yet. Without this test a group
  // with no parts so far could pass for a destroyed one and close the corridor early.
  if (part_boss_group->max_health_sum <= 0.0f || part_boss_group->parts_remaining > 0) return;
  // The objective is down: the corridor ends in its cap and the exit beyond opens.
  objective_done = true;
  if (sequence_list) sequence_list->ShowFirstEntry();
  if (sequence_object) sequence_object->MarkTriggered();
}

// The corridor check comes before the early return because it must also run while no victory
// countdown is active.
void GameManager::Update() {
  CloseClearedCorridor();
  // Zero or less means no countdown is running. The frame that crosses zero gets past this line
  // for the last time, so the run is ended once per BeginVictory.
  if (victory_countdown <= 0.0f) return;
  victory_countdown -= engine::Time::delta_time();
  if (victory_countdown > 0.0f) return;
  // Stays set until the next BeginVictory clears it.
  victory_reached_ = true;
  // The stage ends with the end screen once its countdown runs out (a level objective or a boss).
  if (Player* p = ScenePlayer()) p->EndRunWithScreen();
}

int GameManager::LiveEnemyCount() const {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em ? em->alive_count : 0;
}

// Whatever is absent from the scene keeps its default of 0, which ComputeModeProgress takes as no
// contribution. The run time is cut to whole seconds.
ModeProgressInputs GameManager::ReadProgressInputs() const {
  ModeProgressInputs in;
  if (const Player* p = ScenePlayer()) {
    in.player_progress = p->furthest_z;
    in.run_seconds = static_cast<int>(p->run_time);
  }
  if (boss && boss->body) {
    in.boss_active = boss->game_object()->active_in_hierarchy();
    in.boss_health = boss->body->health;
    in.boss_max_health = boss->body->max_health;
  }
  // A single objective enemy takes precedence over a formation when both are set.
  if (objective) {
    in.objective_current = objective->health;
    in.objective_max = objective->max_health;
  } else if (part_boss_group && IsModeFiveOrEight()) {
    // A formation as the objective: its parts' summed health, once it has been called up.
    in.objective_current = part_boss_group->health_sum;
    in.objective_max = part_boss_group->max_health_sum;
  }
  return in;
}

float GameManager::GetModeProgress() const {
  // Variant B's arenas keyed 3 to 8 measure no corridor, track or objective: no progress, as in its
  // other survival arenas.
  const bool variant_a_rules = IsModeThreeOrSix() || IsModeFourOrSeven() || IsModeFiveOrEight();
  // Mode 0 matches no branch of ComputeModeProgress and gives 0. Variant B's key 5 becomes 0 this
  // way, while modes 9 to 16 pass through unchanged in both variants.
  const int mode = Mode() >= 3 && Mode() <= 8 && !variant_a_rules ? 0 : Mode();
  return ComputeModeProgress(mode, progress_target, objective_done_9, objective_done, ReadProgressInputs());
}

float GameManager::ComputeModeProgress(int mode, float target, bool done_9, bool done, const ModeProgressInputs& in) {
  // The share of the way covered, held between 0 and 1; a target of 0 or less gives 0 and avoids
  // the division.
  const float d = target > 0.0f ? std::clamp(in.player_progress / target, 0.0f, 1.0f) : 0.0f;
  if (mode == 3 || mode == 6) {
    float b = 0.0f;
    if (in.boss_active && in.boss_max_health > 0.0f)
      b = std::clamp((in.boss_max_health - in.boss_health) / in.boss_max_health, 0.0f, 1.0f);
    // The way counts for 90 points and the boss for 10. At half the target with the boss at half
    // health this is (0.05 + 0.45) * 100 = 50; until the boss is active, 90 is the most that can
    // be reached.
    return (b * 0.1f + d * 0.9f) * 100.0f;
  }
  // The player's progress value is the result as it stands; target and objective play no part.
  if (mode == 4 || mode == 7) return in.player_progress;
  if (mode == 5 || mode == 8) {
    // The objective's lost health fills the last 10 points: with 250 of 1000 left and the full way
    // covered, (0.075 + 0.9) * 100 = 97.5. A maximum of 0 adds nothing.
    const float b = in.objective_max > 0.0f ? (in.objective_max - in.objective_current) / in.objective_max : 0.0f;
    return (b * 0.1f + d * 0.9f) * 100.0f;
  }
  if (mode >= 9 && mode <= 16) {
    // Time alone reaches 99 after 1800 seconds, so 900 seconds give 49.5. The last point comes
    // from the done flag, and mode 9 has a flag of its own.
    const float t = std::clamp(static_cast<float>(in.run_seconds) / 1800.0f * 99.0f, 0.0f, 99.0f);
    return t + ((mode == 9 ? done_9 : done) ? 1.0f : 0.0f);
  }
  return 0.0f;
}

void GameManager::RecordBestProgress() const {
  const int i = GetModeOrder(Mode());
  auto& best = GameState::mode_progress;
  // The order comes from the mode and the array has a fixed place for each, so an order past its
  // end is logged and nothing is stored.
  if (i >= static_cast<int>(best.size())) {
    engine::Debug::LogError("game manager: no best-progress entry for mode order " + std::to_string(i));
    return;
  }
  const float progress = GetModeProgress();
  // Only a strictly better value replaces the stored one.
  if (progress > best[static_cast<std::size_t>(i)]) best[static_cast<std::size_t>(i)] = progress;
}

void GameManager::RaiseHighestMode() const {
  // Grades are compared, not mode numbers, and a mode of equal grade leaves the stored one in
  // place.
  if (GetModeGrade(GameState::highest_mode_reached) < GetModeGrade(Mode())) GameState::highest_mode_reached = Mode();
}

// One escalation step: it raises the level, doubles enemy strength, moves the markers to the
// player and re-arms the waves. The changes build on the current values, so three calls multiply
// health and damage by 8.
void GameManager::AdvanceModeLevel() {
  level += 1;
  ShowLevelCounter();
  Player* p = ScenePlayer();
  if (p != nullptr) p->spawn_blocked = false;
  health_multiplier *= 2.0f;
  damage_multiplier *= 2.0f;
  // The physics body's position is preferred over the transform's. Without a player the depth is
  // 0, which puts the rear marker at -200.
  const float player_depth = p != nullptr ? (p->body ? p->body->position().z : p->transform()->position().z) : 0.0f;
  PlaceAt(front_marker, player_depth);
  PlaceAt(rear_marker, player_depth - 200.0f);
  for (const engine::Ref<EnemySpawnTrigger>& trigger : wave_entries) {
    if (!trigger) continue;
    // Cleared before the trigger is switched on again, so that it does not start with the player
    // marked as already inside.
    trigger->player_inside = false;
    trigger->game_object()->SetActive(true);
    // The shortened delay is written back into the entry, so the steps add up: with a divisor of
    // 1.3, a delay of 2.6 becomes 2.0 and then about 1.54.
    for (EnemySpawnEntry& entry : trigger->entries) entry.delay = ScaledSpawnDelay(entry.delay, interval_divisor);
  }
}

// The floor keeps repeated steps from shrinking a delay to nothing: 0.012 / 1.3 is about 0.009 and
// comes out as 0.01. The divisor must not be 0.
float GameManager::ScaledSpawnDelay(float delay, float divisor) { return std::max(delay / divisor, 0.01f); }

void GameManager::BeginVictory() {
  // Far longer than the countdown, so the player's invulnerability can't run out before the end
  // screen.
  if (Player* p = ScenePlayer()) p->hit_invuln_timer = 999999.0f;
  // Update does the rest. The delay has to be above 0, as Update reads 0 as no countdown; a second
  // call starts the wait over.
  victory_countdown = victory_delay;
  if (IsModeThreeOrSix() && boss) boss->ApplyDeathLook();
  victory_reached_ = false;
}

std::vector<std::string> GameManager::ValidateTables() const {
  std::vector<std::string> errors;
  // Generic because the tables have different types; each needs just a Validate that returns its
  // error texts. An unset reference becomes an error of its own, and the check goes on with the
  // next table.
  auto add = [&](const char* field, const auto& table) {
    if (!table) {
      errors.push_back("game manager: missing table reference '" + std::string(field) + "'");
      return;
    }
    for (std::string& e : table->Validate()) errors.push_back(std::move(e));
  };
  add("weaponary_table", weaponary_table);
  add("weapon_class_table", weapon_class_table);
  add("weapon_stats_table", weapon_stats_table);
  add("weapon_item_table", weapon_item_table);
  add("rarity_table", rarity_table);
  add("starting_passive_table", starting_passive_table);
  add("prestige_table", prestige_table);
  add("character_data_table", character_data_table);
  add("character_item_table", character_item_table);
  add("run_item_table", run_item_table);
  add("bestiary_table", bestiary_table);
  add("enemy_attributes_table", enemy_attributes_table);
  add("enemy_percent_table", enemy_percent_table);
  add("stage_table", stage_table);
  add("icon_table", icon_table);
  add("inventory_item_table", inventory_item_table);
  add("constellation_table", constellation_table);
  add("music_disc_list", music_disc_list);
  add("random_disc_list", random_disc_list);
  add("stat_effect_table", stat_effect_table);
  add("unlock_data", unlock_data);
  // The checks below use the tables without testing the references. An unset one has already added
  // an error, so an empty list proves that they are all there.
  if (errors.empty()) {
    // Cross-references between tables.
    for (int w = 0; w < kWeaponCount; ++w) {
      // Each class a weapon lists must have its entry in the weaponary table's second map.
      for (WeaponClass c : weapon_class_table->GetClassIds(static_cast<WeaponId>(w)))
        if (!weaponary_table->second_map.ContainsKey(c))
          errors.push_back("content/tables/" + weapon_class_table->name() + ".json: entry '" + std::to_string(w) +
                           "': class " + std::to_string(static_cast<int>(c)) + " has no entry in " +
                           weaponary_table->name());
    }
    // Checked in one direction: a kind with attributes needs a bestiary entry, but a bestiary
    // entry without attributes is not reported.
    for (const auto& [kind, a] : enemy_attributes_table->map)
      if (!bestiary_table->map.ContainsKey(kind))
        errors.push_back("content/tables/" + bestiary_table->name() + ".json: entry '" +
                         std::to_string(static_cast<int>(kind)) + "': missing enemy kind that has attributes");
  }
  return errors;
}

ENGINE_COMPONENT(GameManager);

const engine::FieldTable<HuntSet> HuntSet::fields{{"reference", &HuntSet::reference},
                                                  {"reward_clip", &HuntSet::reward_clip},
                                                  {"item_count", &HuntSet::item_count}};
// The keys are plain strings, so renaming a member does not rename its key. Inherited members such
// as mode and level are listed beside the class's own, while toggled_components is absent because
// Start fills it.
const engine::FieldTable<GameManager> GameManager::fields{
    {"enemy_update_flag", &GameManager::enemy_update_flag},
    {"mode", &GameManager::mode},
    {"enemy_attributes_table", &GameManager::enemy_attributes_table},
    {"escalating", &GameManager::escalating},
    {"level", &GameManager::level},
    {"interval_divisor", &GameManager::interval_divisor},
    {"rear_marker", &GameManager::rear_marker},
    {"wave_entries", &GameManager::wave_entries},
    {"weapon_stats_table", &GameManager::weapon_stats_table},
    {"weapon_class_table", &GameManager::weapon_class_table},
    {"starting_passive_table", &GameManager::starting_passive_table},
    {"constellation_table", &GameManager::constellation_table},
    {"enemy_percent_table", &GameManager::enemy_percent_table},
    {"inventory_item_table", &GameManager::inventory_item_table},
    {"bestiary_table", &GameManager::bestiary_table},
    {"weaponary_table", &GameManager::weaponary_table},
    {"rarity_table", &GameManager::rarity_table},
    {"run_item_table", &GameManager::run_item_table},
    {"music_disc_list", &GameManager::music_disc_list},
    {"hunt_table", &GameManager::hunt_table},
    {"random_disc_list", &GameManager::random_disc_list},
    {"stage_table", &GameManager::stage_table},
    {"weapon_item_table", &GameManager::weapon_item_table},
    {"prestige_table", &GameManager::prestige_table},
    {"character_data_table", &GameManager::character_data_table},
    {"character_item_table", &GameManager::character_item_table},
    {"stat_effect_table", &GameManager::stat_effect_table},
    {"icon_table", &GameManager::icon_table},
    {"unlock_data", &GameManager::unlock_data},
    {"modifier_entry_list", &GameManager::modifier_entry_list},
    {"current_entry_name", &GameManager::current_entry_name},
    {"option_materials", &GameManager::option_materials},
    {"victory_delay", &GameManager::victory_delay},
    {"progress_target", &GameManager::progress_target},
    {"completion_achievement", &GameManager::completion_achievement},
    {"sequence_gate", &GameManager::sequence_gate},
    {"splat_pool", &GameManager::splat_pool},
    {"distance_limit", &GameManager::distance_limit},
    {"motion_scale", &GameManager::motion_scale},
    {"spawn_offset", &GameManager::spawn_offset},
    {"boss", &GameManager::boss},
    {"front_marker", &GameManager::front_marker},
    {"hud_object", &GameManager::hud_object},
    {"spawner_prefab", &GameManager::spawner_prefab},
    {"debug_spawn_prefab", &GameManager::debug_spawn_prefab},
    {"damage_number_prefab", &GameManager::damage_number_prefab},
    {"sequence_list", &GameManager::sequence_list},
    {"sequence_object", &GameManager::sequence_object},
    {"health_multiplier", &GameManager::health_multiplier},
    {"damage_multiplier", &GameManager::damage_multiplier},
    {"victory_countdown", &GameManager::victory_countdown},
    {"objective_done_9", &GameManager::objective_done_9},
    {"objective_done", &GameManager::objective_done},
    {"counter_material", &GameManager::counter_material},
    {"counter_reload_material", &GameManager::counter_reload_material},
    {"counter_glow_material", &GameManager::counter_glow_material},
    {"mover", &GameManager::mover},
    {"follower", &GameManager::follower},
    {"lead_distance", &GameManager::lead_distance},
    {"follower_anchor", &GameManager::follower_anchor},
    {"self_damage_amount", &GameManager::self_damage_amount},
    {"cart_speed", &GameManager::cart_speed},
    {"mode_kinds", &GameManager::mode_kinds},
    {"player", &GameManager::player},
    {"objective", &GameManager::objective},
    {"level_object_enemies", &GameManager::level_object_enemies},
    {"counter_asset", &GameManager::counter_asset},
    {"health_gauge_prefab", &GameManager::health_gauge_prefab},
    {"part_boss_group", &GameManager::part_boss_group}};

}  // namespace game
