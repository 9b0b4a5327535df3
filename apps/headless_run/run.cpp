/*
 * Plays one session of the game without a window's frame loop: it checks the content, boots the
 * engine, lets a policy act before each fixed step, and reports what changed. Run takes a profile
 * mark in the menu, reads the live run into the Summary after each step, and compares the profile
 * with the mark once the runtime has quit. ReadRun keeps its working storage in RunReads, made
 * before the first frame so that steady frames need few allocations. FormatSummary turns the
 * finished Summary into JSON or text, and RunSession joins the two and passes on the status.
 */
#include "apps/headless_run/run.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "apps/headless_run/content_check.h"
#include "apps/headless_run/digest.h"
#include "apps/headless_run/enemy_view.h"
#include "engine/core/component_registry.h"
#include "engine/engine.h"
#include "platform/steam/steam.h"
#include "src/arena/game_manager.h"
#include "src/arena/world_tally.h"
#include "src/arena/crusher_machine.h"
#include "src/arena/key_checkpoint_zone.h"
#include "src/arena/launcher_console.h"
#include "src/arena/level_object_tally.h"
#include "src/arena/level_up_shrine.h"
#include "src/arena/player_zone_effect.h"
#include "src/core/game_state.h"
#include "src/core/process_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/menus/main_menu.h"
#include "src/menus/menus_layer.h"
#include "src/player/player_controller.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/run_shop.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/save_files.h"
#include "src/run/item_pool.h"
#include "src/weapons/touch_damage.h"
#include "src/weapons/weapon_base.h"

namespace runner {
namespace {

// The step is fixed, so game time depends on the number of frames and not on how fast the machine
// runs them. The frame limit and the progress interval below count on 60 frames to a second.
constexpr float kFrame = 1.0f / 60.0f;

// The scene the engine boots into (content/scenes/boot.json).
constexpr const char* kFirstScene = "boot";

// Frames the session may spend outside the run (intro, menus, loads, the way back) on top of the run.
constexpr long long kMenuFrameAllowance = 60LL * 60 * 3;

// The profile's values the summary compares before and after.
struct ProfileMark {
  game::BoolArray unlocks;
  game::BoolArray achievements;
  game::BoolArray collection;
  std::vector<int> kills_by_kind;
  int level = 0;
  double experience = 0;
  std::vector<double> character_experience;  // by character row
  int level_points = 0;
  int runs = 0;
  int runs_finished = 0;
  int stages_cleared = 0;
  float play_time = 0;
  int slot = -1;  // the slot and variant the values belong to
  int variant = -1;
};

// The world objects' counters, in the order the summary lists them.
std::vector<std::pair<std::string, int>> WorldCounts() {
  using game::WorldTally;
  // Run calls this before and after the session and subtracts by position, so both calls must give
  // the same names in the same order. A new counter may be added anywhere in the list, but not
  // under a condition that could change in between.
  std::vector<std::pair<std::string, int>> counts{
      {"beacons_spawned", WorldTally::beacons_spawned}, {"beacons_collected", WorldTally::beacons_collected},
      {"beacons_expired", WorldTally::beacons_expired},  {"hunt_finds", WorldTally::hunt_finds},
      {"hunts_completed", WorldTally::hunts_completed},  {"seals_lit", WorldTally::seals_lit},
      {"beacon_deliveries", WorldTally::beacon_deliveries}};
  for (std::size_t i = 0; i < WorldTally::kSpawnerCount; ++i) {
    counts.emplace_back("spawns_" + std::string(WorldTally::kSpawnerNames[i]), WorldTally::spawns[i]);
  }
  return counts;
}

ProfileMark MarkProfile() {
  using game::GameState;
  ProfileMark m;
  m.unlocks = GameState::stats.arena.content_unlocked;
  m.achievements = GameState::achievements_unlocked;
  m.collection = GameState::collection_discovered;
  // The lists are copied, since the session goes on changing the originals while the mark has to
  // keep the earlier values.
  m.kills_by_kind = GameState::stats.kills_by_kind;
  m.level = GameState::stats.profile_level;
  m.experience = GameState::stats.profile_experience;
  for (const auto& row : GameState::stats.arena.character_rows) m.character_experience.push_back(row.experience);
  m.level_points = GameState::stats.level_points;
  m.runs = GameState::runs_started;
  // Run reads these same two counters again for the "after" values; a change of source here has to
  // be made there as well.
  m.runs_finished = GameState::stats.arena.arena_stat_21;
  m.stages_cleared = GameState::stats.arena.arena_stat_22;
  m.play_time = GameState::stats.total_play_time;
  m.slot = GameState::settings.current_slot;
  m.variant = GameState::stats.game_variant;
  return m;
}

template <class A>
bool At(const A& a, std::size_t i) {
  // The bounds test comes first, so an index past the end reads as not set. A list that grew
  // during the session therefore reports its new entries as granted if they are set.
  return i < a.size() && a[i];
}

// The class that plays a weapon, by its content name (the type registry's own text, which lives as
// long as the program). The run's weapons are read every frame, so each class's name is looked up
// once and then found by its type record's address, in a table made with the program.
std::string_view KindName(const game::WeaponBase& weapon) {
  constexpr std::size_t kKnownRoom = 128;
  static std::array<std::pair<const std::type_info*, std::string_view>, kKnownRoom> known{};
  static std::size_t count = 0;
  const std::type_info& t = typeid(weapon);
  // A linear search is enough for the few classes a run holds. Once the table is full, further
  // classes are still named correctly, but are looked up in the registry on each call.
  for (std::size_t i = 0; i < count; ++i)
    if (known[i].first == &t) return known[i].second;
  const engine::detail::ContentType* type = engine::detail::FindContentType(t);
  // A class the registry does not know gets "?", and that answer is kept in the table like a real
  // name.
  const std::string_view name = type != nullptr ? std::string_view(type->name) : std::string_view("?");
  if (count < kKnownRoom) known[count++] = {&t, name};
  return name;
}

// The run's kills by a weapon type: the profile's counter less what it held when the run began.
int KillsByType(const Summary& s, int type_id) {
  // An id that is negative or past the end of a list counts as 0 there. With 40 kills on the
  // counter now and 25 when the run began the result is 15; before ReadRun has stored the starting
  // counts, that list is empty and nothing is subtracted.
  const auto at = [type_id](const std::vector<int>& v) {
    return type_id >= 0 && static_cast<std::size_t>(type_id) < v.size() ? v[static_cast<std::size_t>(type_id)] : 0;
  };
  return at(game::GameState::stats.weapon_counts) - at(s.weapon_kills_at_run);
}

// Nodes for the summary's maps by name, made before the run with room for a long name: an entry
// met mid-run takes one instead of a new node and key.
template <class Map>
struct SpareNodes {
  static constexpr std::size_t kRoom = 16;
  static constexpr std::size_t kNameRoom = 48;
  std::vector<typename Map::node_type> nodes;

  // The standard library gives out map nodes only through a map, so a temporary map is filled and
  // then taken apart node by node.
  void Make() {
    nodes.reserve(kRoom);
    Map made;
    // Counting from the nodes already held makes a second call top the list up to kRoom instead of
    // doubling it. The numbers serve as distinct keys, since emplace would drop an entry whose key
    // is already there.
    for (std::size_t i = nodes.size(); i < kRoom; ++i) {
      std::string key(kNameRoom, '\0');
      key.assign(std::to_string(i));
      made.emplace(std::move(key), typename Map::mapped_type{});
    }
    while (!made.empty()) nodes.push_back(made.extract(made.begin()));
  }
};

// Makes `to` hold `from`'s entries (each value through `value`), written over in place while both
// hold the same names: the summary is read every frame, and a map rebuilt or copied makes its key
// strings anew. A rebuild takes its nodes from `spare` while it has some.
template <class To, class From, class Value>
void CopyByName(To& to, const From& from, Value value, SpareNodes<To>& spare) {
  // The sizes are compared first because this form of std::equal reads as many entries from the
  // second range as the first one has. Both maps are sorted by name, so equal names at equal
  // positions mean the same set of names.
  if (to.size() == from.size() &&
      std::equal(from.begin(), from.end(), to.begin(), [](const auto& a, const auto& b) { return a.first == b.first; })) {
    // The names were just found equal in order, so the two iterators can move in step without a
    // lookup.
    auto out = to.begin();
    for (const auto& entry : from) (out++)->second = value(entry.second);
    return;
  }
  while (!to.empty() && spare.nodes.size() < spare.nodes.capacity()) spare.nodes.push_back(to.extract(to.begin()));
  // What is left here are entries the spare list had no room for. The loop above stops at the
  // reserved capacity, so that giving nodes back does not itself make the vector grow.
  to.clear();
  for (const auto& [name, v] : from) {
    // With the spare nodes used up, the entry is made in the ordinary way: the result is the same
    // at the cost of an allocation.
    if (spare.nodes.empty()) {
      to.emplace(name, value(v));
      continue;
    }
    // A key may be rewritten only while its node is outside a map. For example, when the target
    // holds "a" and the source holds "a" and "b", the node of "a" first goes back to the spares,
    // and then two nodes are taken, renamed and inserted.
    typename To::node_type node = std::move(spare.nodes.back());
    spare.nodes.pop_back();
    node.key().assign(name);
    node.mapped() = value(v);
    to.insert(std::move(node));
  }
}

// What the runner keeps between frames while it reads the run, made before the run.
struct RunReads {
  // The damage each enemy kind dealt, by kind (0: none yet): the summary's map is written from it
  // after the run.
  std::vector<double> taken_by_kind;
  // A node handle fits only maps of its own type, so the two maps need separate spares.
  SpareNodes<decltype(Summary::damage_taken_by_hazard)> hazard_nodes;
  SpareNodes<decltype(Summary::enemy_damage_by_object)> object_nodes;

  // Past the highest enemy kind id (130).
  static constexpr std::size_t kKindRoom = 256;

  void Make() {
    taken_by_kind.reserve(kKindRoom);
    hazard_nodes.Make();
    object_nodes.Make();
  }

  // The summary's by-kind map: each kind that has dealt damage, with its last total.
  void WriteTakenByKind(Summary& s) const {
    // Kinds still at 0 are left out, so the map holds just those that hurt the player. This runs
    // after the frame loop because inserting into the map allocates.
    for (std::size_t k = 0; k < taken_by_kind.size(); ++k)
      if (taken_by_kind[k] > 0) s.damage_taken_by_kind[static_cast<int>(k)] = taken_by_kind[k];
  }
};

// What the run shows while its player lives; the player goes with the run's scene.
void ReadRun(Summary& s, RunReads& reads) {
  // Without a player the summary is left as it was. The values of the run's last frame thus
  // survive the way back to the menu, where this is still called after each step.
  game::PlayerController* p = game::PlayerController::Current();
  if (p == nullptr) return;
  // Once set, the flag stays for the session; nothing here clears it when the switches go away.
  if (game::GameState::debug_switches != nullptr) s.debug_panel = true;
  s.run_seconds = p->run_time;
  s.level = p->level;
  s.health = p->health;
  s.kills = p->run_kills;
  s.gold_earned = p->gold_earned;
  s.gold_spent = p->gold_spent;
  s.gold_picked_up = p->gold_collected;
  s.chests_opened = p->chests_opened;
  s.health_pickups = p->health_pickups;
  s.damage_dealt = game::PlayerController::damage_dealt_total;
  s.damage_taken = game::PlayerController::damage_taken_total;
  const auto& by_kind = game::PlayerController::damage_taken_by_kind;
  // The kept list grows to the game's length and does not shrink, so a kind seen earlier keeps its
  // place.
  if (reads.taken_by_kind.size() < by_kind.size()) reads.taken_by_kind.resize(by_kind.size(), 0.0);
  // Zeros are not copied: a counter that is back at 0 does not wipe out the total kept from an
  // earlier frame.
  for (std::size_t k = 0; k < by_kind.size(); ++k)
    if (by_kind[k] > 0) reads.taken_by_kind[k] = by_kind[k];
  s.ally_damage = game::AlliedUnit::damage_dealt_total + game::TouchDamage::ally_damage_total;
  s.hazard_box_damage = game::PlayerZoneEffect::damage_dealt_total;
  s.machines_used = game::LevelUpShrine::uses_total + game::KeyCheckpointZone::fired_total +
                    game::CrusherMachine::uses_total + game::LauncherConsole::uses_total;
  // Both maps are compared after each step, but are rebuilt only when a name appears or goes.
  CopyByName(s.damage_taken_by_hazard, game::PlayerController::damage_taken_by_hazard, [](double d) { return d; },
             reads.hazard_nodes);
  CopyByName(s.enemy_damage_by_object, game::LevelObjectTally::by_object,
             [](const game::LevelObjectScore& score) { return std::pair<double, int>{score.damage, score.kills}; },
             reads.object_nodes);
  const auto& tokens = game::GameState::settings.collectible_flags;
  s.tokens_collected = static_cast<int>(std::count(tokens.begin(), tokens.end(), true));
  // Without a game manager the mode and its progress keep their last values.
  if (const game::GameManager* gm = game::GameState::game_manager.get()) {
    s.mode = static_cast<int>(gm->mode);
    s.mode_progress = gm->GetModeProgress();
  }
  // The first ending seen is kept, as a text that is not empty is not replaced here. Run may still
  // put "time limit" in its place after the loop.
  if (p->run_ending && s.end_reason.empty()) s.end_reason = p->end_reason == 0 ? "death" : "stage end";
  // The outcome is worked out anew on each read, unlike the end reason. The tests go from general
  // to special: not completed, completed without an ending under way, ended with reason 0, and
  // last a cleared stage, where a next stage index of 0 or more means that the run goes on.
  if (!p->run_completed) {
    s.outcome.clear();  // a next stage's player plays on
  } else if (!p->run_ending) {
    s.outcome = "ended from the pause menu";
  } else if (p->end_reason == 0) {
    s.outcome = "lost";
  } else {
    s.outcome = p->next_stage_index >= 0 ? "stage cleared, the run goes on" : "stage cleared";
  }
  // Read once the run's clock runs, when the player's start-up has given the weapon.
  if (s.starting_weapon < 0 && p->run_time > 0) {
    // The starting weapon doubles as the sign that this block has run: while it is negative, the
    // block is tried again on the next read. It has to stand before the weapon loop, because
    // KillsByType subtracts the counts stored here.
    s.starting_weapon = p->starting_weapon;
    s.max_health = p->GetMaxHealth();
    s.level_points_at_run = game::GameState::stats.level_points;
    s.weapon_kills_at_run = game::GameState::stats.weapon_counts;
  }
  // Rewritten in place: the entries keep their names' storage from frame to frame.
  std::size_t held = 0;
  for (std::size_t g = 0; g < p->weapons.size(); ++g)
    for (const auto& w : p->weapons[g]) {
      if (!w) continue;
      // The vector grows only when more weapons are held than it has entries; otherwise the entry
      // from the last frame is filled again. The fields set below must therefore cover whatever
      // can differ from one weapon to the next, since an old entry may have described another
      // weapon.
      if (held == s.weapons.size()) s.weapons.emplace_back();
      HeldWeapon& h = s.weapons[held++];
      h.type_id = w->type_id;
      h.level = w->level;
      h.group = static_cast<int>(g);
      h.damage = w->damage_total;
      h.kind = KindName(*w);
      h.kills = KillsByType(s, w->type_id);
    }
  // Cuts off entries left from a frame with more weapons: with four before and three now, the
  // fourth goes.
  s.weapons.resize(held);
  // The run items held: one entry per copy, in the order they were first taken.
  s.items.clear();
  // Owned entries of item 5 with count 2 and item 9 with count 1 give 5, 5, 9. Clearing the list
  // first keeps its capacity, so refilling it needs no allocation within the reserved room.
  if (p->item_pool)
    for (const auto& e : p->item_pool->owned)
      for (int c = 0; c < e.count; ++c) s.items.push_back(e.item_id);
  if (game::EnemyManager* m = game::GameState::enemy_manager.get()) s.peak_enemies = std::max(s.peak_enemies, m->alive_count);
}

void ShowProgress(std::FILE* out, const Summary& s) {
  int live = 0;
  if (game::EnemyManager* m = game::GameState::enemy_manager.get()) live = m->alive_count;
  if (game::GameState::player) {
    // The carriage return and the erase sequence write over the previous progress line. As no
    // newline follows, the stream has to be flushed for the text to show at once.
    std::fprintf(out, "\r\033[K run %6.1f s  level %3d  health %6.1f  enemies %4d  kills %5d", s.run_seconds, s.level,
                 s.health, live, s.kills);
  } else {
    std::fprintf(out, "\r\033[K %s  %.1f s", engine::SceneManager::GetActiveScene().name().c_str(), engine::Time::time());
  }
  std::fflush(out);
}

}  // namespace

// Returns kBrokenContent or kBadSetup before the summary is touched, so the caller's object then
// holds what it held before. With kPlayed and kRunNotReached the summary is filled in. The error
// text is set for the three codes other than kPlayed.
int Run(const Options& options, Summary& summary, std::string& error, std::FILE* progress) {
  const auto wall_start = std::chrono::steady_clock::now();
  const auto world_before = WorldCounts();
  engine::RuntimeOptions ro;
  ro.content_dir = options.content_dir.empty() ? std::string(PROJECT_CONTENT_DIR) : options.content_dir;
  ro.data_folder = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
  ro.seed = options.seed;
  ro.version = PROJECT_VERSION;
  ro.record_audio_calls = false;  // nothing reads them, and a whole run makes many
  game::RegisterGame();
  // Before anything reads or writes the data folder: a session whose content does not load stops
  // here and leaves the player's files as they were.
  const ContentReport content = CheckContent(ro.content_dir, kFirstScene);
  // The return comes before the folder is created and before the process state is reset.
  if (!content.errors.empty()) {
    error = ContentErrorText(content);
    return kBrokenContent;
  }
  std::error_code ec;
  // A folder that already exists is not an error here. The error code form reports a failure
  // through the return value instead of throwing.
  std::filesystem::create_directories(ro.data_folder, ec);
  if (ec) {
    error = "cannot create the data folder " + ro.data_folder + ": " + ec.message();
    return kBadSetup;
  }
  // The reset comes before the reserves below, since assigning a new Summary may replace the
  // storage of the old one.
  summary = Summary{};
  summary.seed = options.seed;
  summary.policy = options.policy;
  summary.data_dir = ro.data_folder;
  // Room for what the run's frames read into the summary, made before them.
  summary.weapons.reserve(64);
  summary.items.reserve(1024);
  summary.weapon_kills_at_run.reserve(256);
  summary.outcome.reserve(64);
  ReserveRunStart(summary.run_start);
  RunReads reads;
  reads.Make();

  // Passed on in both cases, so a session without the option also undoes the setting of an earlier
  // one. It has to be set before the runtime boots.
  platform::steam::testing::SetInitFails(options.no_steam);
  // The session starts from the values of a fresh process, whatever a session before it in this
  // process left; so no launch variant either: the variant is the player's choice in the menu.
  game::ResetProcessState();
  // Listed before the boot, so that files written by this session are not taken for ones that were
  // there at its start. If the folder cannot be listed the set stays empty, and the profile is
  // then reported as new.
  std::set<std::string> files_before;
  for (const auto& f : std::filesystem::directory_iterator(ro.data_folder, ec))
    files_before.insert(f.path().filename().string());
  engine::Runtime runtime(ro);
  runtime.Boot(kFirstScene);
  if (progress != nullptr && !options.json)
    std::fprintf(progress, "%s (%zu scenes checked in %.2f s)\n", game::GameManager::LoadedContentLine().c_str(),
                 content.scenes.size(), content.seconds);

  PolicyConfig config;
  // A policy name other than "reckless" gives the survivor, while the summary repeats the name as
  // it was given.
  config.kind = options.policy == "reckless" ? PolicyKind::Reckless : PolicyKind::Survivor;
  config.seed = options.seed;
  config.variant = options.variant;
  config.variant_given = options.variant_given;
  config.slot = options.slot;
  config.stage = options.stage;
  config.character = options.character;
  config.limit_seconds = options.minutes * 60.0;
  // The policy writes its log into summary.play while the loop below reads it for the run's start
  // and the time limit. The summary must therefore not be reset or replaced from here on.
  PlayerPolicy player(config, summary.play);
  StateDigest digest;
  EnemyView enemies;
  // The policy and the digest work with the same enemy view, so it has to live as long as both of
  // them.
  player.ShareEnemyView(enemies);

  const double run_minutes = options.minutes > 0 ? options.minutes : kSafetyMinutes;
  // Ten minutes give 10 * 3600 = 36000 frames for the run, and with the 10800 of the allowance the
  // loop ends after 46800 at the latest. Without a positive length the safety minutes stand in, so
  // the loop is bounded in that case too.
  const long long max_frames = std::llround(run_minutes * 3600.0) + kMenuFrameAllowance;
  // The live line is shown on a terminal alone; in a file or pipe its control sequences would pile
  // up.
  const bool show_progress = progress != nullptr && isatty(fileno(progress));
  bool marked = false;
  ProfileMark before;
  int quit_frames = 0;
  while (summary.frames < max_frames && !runtime.quit_requested()) {
    // Marking stops once the run has started, so that what the run earns counts as a change. The
    // slot and variant kept in the mark show whether the menu has moved to another profile since;
    // until the first mark, the flag alone decides.
    if (game::GameState::main_menu && game::GameState::main_menu->started && !summary.play.run_started &&
        (!marked || before.slot != game::GameState::settings.current_slot ||
         before.variant != game::GameState::stats.game_variant)) {
      // The profile as the menu shows it, taken again when the menus change the slot or the
      // variant: the one the run plays is what the session is compared against.
      before = MarkProfile();
      summary.progression_before = MarkProgression();
      marked = true;
    }
    // The menu starts the developer stage in place of the stage it offers.
    if (options.dev_stage && game::GameState::main_menu && !game::GameState::main_menu->loading)
      game::GameState::main_menu->run_scene_name = kDevStageSceneName;
    // The profile mark and the stage name are set before the policy acts, so a start pressed in
    // this frame finds both in place.
    player.Act();
    if (player.done()) {
      // Back in the menu (or given up): the menu's quit button saves and ends the session.
      if (quit_frames++ % 30 == 0 && player.ClickQuit()) summary.quit_by_menu = true;
      // The button is tried when the count stands at 0, 30, 60 and so on, which leaves a refused
      // click half a second of game time. At 151 the loop ends without another step, and the code
      // after it closes the session.
      if (quit_frames > 150) break;
    }
    runtime.Step(kFrame);
    ++summary.frames;
    // The digest takes in the state after each step, menu frames included, so two sessions are
    // compared frame by frame over their whole length. Moving this call to before the step would
    // change its result.
    digest.FoldFrame(enemies);
    ReadRun(summary, reads);
    // Once the run's modifiers are set up: what it starts with.
    if (!summary.run_start.taken && game::GameState::player && game::GameState::player->run_time > 0)
      MarkRunStart(summary.run_start);
    // Every 30 frames is twice per second of game time.
    if (show_progress && summary.frames % 30 == 0) ShowProgress(progress, summary);
  }
  if (show_progress) std::fputs("\r\033[K", progress);
  reads.WriteTakenByKind(summary);
  // If the menu was not seen started before the run, the mark is taken here, late. The comparison
  // then shows only what changes from this point on.
  if (!marked) {
    before = MarkProfile();
    summary.progression_before = MarkProgression();
  }
  summary.progression_after = MarkProgression();
  // Tells a quit that came from elsewhere from one made through the menu's button.
  summary.quit_early = runtime.quit_requested() && !summary.quit_by_menu;
  summary.game_seconds = engine::Time::time();
  // A policy that finished in the last allowed frame is not reported as cut off. When it had not
  // finished, the note records what may have held the session up: a pause, a stopped time scale or
  // an open panel.
  if (!player.done() && summary.frames >= max_frames) {
    std::string state = "the session reached its frame limit";
    if (const game::PlayerController* p = game::PlayerController::Current()) {
      state += std::string(" (") + (p->paused ? "paused" : "not paused") + ", time scale " + std::to_string(engine::Time::time_scale());
      if (p->shop && p->shop->IsOpen()) state += ", the run shop open";
      if (p->level_up_screen)
        if (auto panel = p->level_up_screen->transform()->GetChild(0); panel && panel->game_object()->active_self())
          state += ", the level-up panel shown";
      state += ")";
    }
    summary.play.notes.push_back(state);
  }
  // This has to come before the profile is read below, so that the "after" values include what
  // quitting changes.
  if (!runtime.quit_requested()) {
    summary.play.notes.push_back("the menu's quit button could not be reached; the window was closed (the game saves on quit)");
    runtime.Quit();  // quitting saves the profile
  }
  summary.digest = digest.Hex();
  // ReadRun has filled in the reason if it saw the run end. The time limit goes before such a
  // reason: a run the policy stopped at its limit is reported as "time limit" even where ReadRun
  // noted "death". A run that did not start is told apart first.
  if (summary.end_reason.empty()) {
    if (!summary.play.run_started) summary.end_reason = "not started";
    else if (summary.play.ended_by_limit) summary.end_reason = "time limit";
    else summary.end_reason = "unfinished";
  } else if (summary.play.ended_by_limit) {
    summary.end_reason = "time limit";
  }

  using game::GameState;
  summary.slot = GameState::settings.current_slot;
  summary.profile_play_time = GameState::stats.total_play_time;
  // Variant 0 is reported as A and any other value as B.
  summary.profile_variant = GameState::stats.game_variant == 0 ? 'A' : 'B';
  // The slot's profile was carried over unless its save was missing or moved aside as damaged: a
  // damaged settings file or alternate that was moved aside leaves the main save to be read.
  const std::string slot_main = game::SaveFiles::Names(game::SaveFileKind::Save, summary.slot).main;
  const std::string slot_alternate = game::SaveFiles::AlternatePath(slot_main);
  const auto& moved = game::SaveFiles::moved_aside_files();
  // The earlier files are compared by bare name, as the folder listing gave them, but the files
  // moved aside by their full path.
  auto was_there = [&](const std::string& path) {
    return files_before.count(std::filesystem::path(path).filename().string()) > 0 &&
           std::find(moved.begin(), moved.end(), path) == moved.end();
  };
  // A main save that was moved aside rules out a carried-over profile, even with an alternate
  // present. A main save that was simply missing does not: with the alternate alone in the folder
  // at the start, and not moved aside, the profile counts as loaded.
  summary.profile_loaded = std::find(moved.begin(), moved.end(), slot_main) == moved.end() &&
                           (was_there(slot_main) || was_there(slot_alternate));
  summary.profile_level_before = before.level;
  summary.profile_level_after = GameState::stats.profile_level;
  summary.profile_experience_before = before.experience;
  summary.profile_experience_after = GameState::stats.profile_experience;
  // If the selected character has no row, the summary keeps its default character and experience
  // values, and the text leaves the line out when that character is negative.
  if (const auto& rows = GameState::stats.arena.character_rows;
      GameState::selected_character >= 0 && static_cast<std::size_t>(GameState::selected_character) < rows.size()) {
    const auto row = static_cast<std::size_t>(GameState::selected_character);
    summary.character = GameState::selected_character;
    // A row that was added after the mark was taken starts from 0.
    summary.character_experience_before = row < before.character_experience.size() ? before.character_experience[row] : 0.0;
    summary.character_experience_after = rows[row].experience;
  }
  summary.level_points_before = before.level_points;
  summary.level_points_after = GameState::stats.level_points;
  summary.runs_before = before.runs;
  summary.runs_finished_before = before.runs_finished;
  summary.runs_finished_after = GameState::stats.arena.arena_stat_21;
  summary.stages_cleared_before = before.stages_cleared;
  summary.stages_cleared_after = GameState::stats.arena.arena_stat_22;
  summary.profile_play_time_before = before.play_time;
  const auto& unlocks = GameState::stats.arena.content_unlocked;
  // Entry 0 is skipped and is not reported as an unlock.
  for (std::size_t id = 1; id < unlocks.size(); ++id)
    if (unlocks[id] && !At(before.unlocks, id)) summary.unlocks_granted.push_back(std::to_string(id));
  const auto& achievements = GameState::achievements_unlocked;
  for (std::size_t i = 0; i < achievements.size(); ++i)
    if (achievements[i] && !At(before.achievements, i))
      summary.achievements_granted.emplace_back(
          game::AchievementRegistry::MemberName(game::AchievementRegistry::GetAchievementAt(static_cast<int>(i))));
  const auto& collection = GameState::collection_discovered;
  for (std::size_t i = 0; i < collection.size(); ++i)
    if (collection[i] && !At(before.collection, i)) summary.collection_entries.push_back(static_cast<int>(i));
  const auto& kills = GameState::stats.kills_by_kind;
  // An empty list means that the profile keeps no such counts, which the output shows differently
  // from counts without a kill: null against an empty object in JSON, and "not tracked" against
  // "none" in the text.
  summary.kills_by_kind_tracked = !kills.empty();
  for (std::size_t k = 0; k < kills.size(); ++k) {
    // Kinds with no new kills are left out. With 12 before and 30 now the entry is 18, and a kind
    // beyond the old list counts from 0.
    const int was = k < before.kills_by_kind.size() ? before.kills_by_kind[k] : 0;
    if (kills[k] > was) summary.kills_by_kind[static_cast<int>(k)] = kills[k] - was;
  }
  for (const auto& p : game::SaveFiles::written_files())
    summary.files_written.push_back(std::filesystem::path(p).filename().string());
  for (const auto& p : game::SaveFiles::moved_aside_files())
    summary.files_moved_aside.push_back(std::filesystem::path(p).filename().string());
  summary.world = WorldCounts();
  // Both lists come from WorldCounts, whose fixed order makes equal positions mean equal counters.
  for (std::size_t i = 0; i < summary.world.size(); ++i) summary.world[i].second -= world_before[i].second;
  summary.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  // The rest of the summary is complete at this point, so it can still be shown. The notes follow
  // the error after a colon and are parted by semicolons, as in "the run was not reached: first;
  // second".
  if (!summary.play.run_started) {
    error = "the run was not reached";
    for (std::size_t i = 0; i < summary.play.notes.size(); ++i) error += (i == 0 ? ": " : "; ") + summary.play.notes[i];
    return kRunNotReached;
  }
  return kPlayed;
}

// Damage taken that no enemy kind accounts for. With 50 taken and 30 and 15 credited the result is
// 5. The floor at 0 hides the tiny negative values that rounding can leave when the credited sum
// comes out above the total.
double Summary::UncreditedDamage() const {
  double credited = 0;
  for (const auto& [kind, d] : damage_taken_by_kind) credited += d;
  return std::max(0.0, damage_taken - credited);
}

namespace {

// Rounds to the nearest multiple of the unit, which must not be 0: with 12.34 and 0.1 it rounds
// 123.4 to 123 and gives about 12.3. The product is still a binary fraction, so it may differ from
// the decimal in its last digits.
double Round(double v, double unit) { return std::round(v / unit) * unit; }

// Builds the per-kind and per-name objects first and then places them in one literal. Each starts
// as an explicit empty object or array, because a plain json value would be written as null when
// nothing is added.
nlohmann::json ToJson(const Summary& s) {
  nlohmann::json weapons = nlohmann::json::array();
  for (const auto& w : s.weapons)
    weapons.push_back({{"type", w.type_id}, {"level", w.level}, {"group", w.group}, {"damage", Round(w.damage, 0.1)},
                       {"kind", w.kind}, {"kills", w.kills}});
  nlohmann::json kills_by_kind = nlohmann::json::object();
  // JSON object keys are text, so the kind's number is turned into a string.
  for (const auto& [k, n] : s.kills_by_kind) kills_by_kind[std::to_string(k)] = n;
  nlohmann::json taken_by_kind = nlohmann::json::object();
  for (const auto& [k, d] : s.damage_taken_by_kind) taken_by_kind[std::to_string(k)] = Round(d, 0.1);
  nlohmann::json world = nlohmann::json::object();
  for (const auto& [name, n] : s.world) world[name] = n;
  nlohmann::json by_hazard = nlohmann::json::object();
  for (const auto& [name, d] : s.damage_taken_by_hazard) by_hazard[name] = Round(d, 0.1);
  nlohmann::json by_object = nlohmann::json::object();
  for (const auto& [name, v] : s.enemy_damage_by_object) by_object[name] = {{"damage", Round(v.first, 0.1)}, {"kills", v.second}};
  const PlayLog& p = s.play;
  nlohmann::json j = {
      {"seed", s.seed},
      {"policy", s.policy},
      {"data_dir", s.data_dir},
      {"frames", s.frames},
      {"game_seconds", Round(s.game_seconds, 0.001)},
      {"wall_seconds", Round(s.wall_seconds, 0.001)},
      {"digest", s.digest},
      {"menu_path", p.menu_path},
      {"notes", p.notes},
      {"quit_by_menu", s.quit_by_menu},
      {"quit_early", s.quit_early},
      {"run",
       {{"started", p.run_started},
        {"scene", p.run_scene},
        {"debug_panel", s.debug_panel},
        {"mode", s.mode},
        {"mode_progress", Round(s.mode_progress, 0.01)},
        {"end_reason", s.end_reason},
        {"outcome", s.outcome},
        {"starting_weapon", s.starting_weapon},
        {"max_health", Round(s.max_health, 0.1)},
        {"end_screen", p.run_ended},
        {"back_in_menu", p.back_in_menu},
        {"seconds", Round(s.run_seconds, 0.001)},
        {"level", s.level},
        {"kills", s.kills},
        {"kills_by_kind", s.kills_by_kind_tracked ? kills_by_kind : nlohmann::json(nullptr)},
        {"damage_dealt", Round(s.damage_dealt, 0.1)},
        {"damage_taken", Round(s.damage_taken, 0.1)},
        {"damage_taken_by_kind", taken_by_kind},
        {"damage_taken_uncredited", Round(s.UncreditedDamage(), 0.1)},
        {"ally_damage", Round(s.ally_damage, 0.1)},
        {"level_objects", {{"hazard_box_damage", Round(s.hazard_box_damage, 0.1)}, {"machines_used", s.machines_used},
                           {"tokens_collected", s.tokens_collected}, {"damage_taken_by_hazard", by_hazard},
                           {"enemy_damage_by_object", by_object}}},
        {"gold_earned", s.gold_earned},
        {"gold_spent", s.gold_spent},
        {"gold_picked_up", s.gold_picked_up},
        {"shop_gold_spent", p.gold_spent},
        // The game counts these pickups; experience drops it does not count.
        {"pickups_collected",
         {{"gold", s.gold_picked_up}, {"chests", s.chests_opened}, {"health", s.health_pickups}, {"experience", nullptr}}},
        {"level_up_screens", p.level_up_screens},
        {"level_up_choices", p.level_up_choices},
        {"shop_visits", p.shop_visits},
        {"shop_purchases", p.shop_purchases},
        {"weapons", weapons},
        {"items", s.items},
        {"peak_enemies", s.peak_enemies},
        {"world", world},
        {"start", RunStartJson(s.run_start)},
        {"pause_stats", p.pause_stats},
        {"pause_max_health", Round(p.pause_max_health, 0.01)},
        {"pause_damage", Round(p.pause_damage, 0.0001)}}},
      {"profile",
       {{"slot", s.slot},
        {"variant", std::string(1, s.profile_variant)},
        {"loaded", s.profile_loaded},
        {"play_time_before", Round(s.profile_play_time_before, 0.01)},
        {"play_time", Round(s.profile_play_time, 0.01)},
        {"runs_before", s.runs_before},
        {"runs_finished_before", s.runs_finished_before},
        {"runs_finished_after", s.runs_finished_after},
        {"stages_cleared_before", s.stages_cleared_before},
        {"stages_cleared_after", s.stages_cleared_after},
        {"level_before", s.profile_level_before},
        {"level_after", s.profile_level_after},
        {"experience_before", Round(s.profile_experience_before, 0.01)},
        {"experience_after", Round(s.profile_experience_after, 0.01)},
        {"character", s.character},
        {"character_experience_before", Round(s.character_experience_before, 0.01)},
        {"character_experience_after", Round(s.character_experience_after, 0.01)},
        {"level_points_before", s.level_points_before},
        {"level_points_after", s.level_points_after},
        {"level_points_at_run", s.level_points_at_run},
        {"upgrades_bought", p.upgrades_bought},
        {"unlocks", s.unlocks_granted},
        {"achievements", s.achievements_granted},
        {"collection_entries", s.collection_entries}}},
      {"files_written", s.files_written},
      {"files_moved_aside", s.files_moved_aside},
      // Values the game does not keep yet: reported as such, never estimated.
      {"untracked", {"pickups_collected.experience"}},
  };
  // Added after the literal, because the helper writes its keys into the "profile" object that is
  // already there.
  AddProgressionJson(j["profile"], s.progression_before, s.progression_after);
  return j;
}

// The separator goes in front of an entry once the text has content, so none is left at the end.
// An empty list reads "none", and so does one with nothing but empty strings.
std::string Join(const std::vector<std::string>& v, const char* sep = ", ") {
  std::string r;
  for (const auto& x : v) r += (r.empty() ? "" : sep) + x;
  return r.empty() ? std::string("none") : r;
}

// The format must take exactly one double. A result longer than 63 characters is cut off, not
// written past the buffer.
std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

// The JSON form is a single line ending in a newline, and includes fields that the text leaves
// out. The text drops lines that would say nothing, such as those for notes or bought upgrades
// when there are none.
std::string FormatSummary(const Summary& s, bool json) {
  if (json) return ToJson(s).dump() + "\n";
  const PlayLog& p = s.play;
  std::string out = "headless-run summary\n";
  // Labels are padded to 18 characters after two spaces, so the values line up. A label of more
  // than 21 characters would be cut by the buffer.
  auto line = [&out](const char* label, const std::string& value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "  %-18s", label);
    out += buf + value + "\n";
  };
  line("seed, policy", std::to_string(s.seed) + ", " + s.policy);
  line("menu path", Join(p.menu_path, " > "));
  if (!p.notes.empty()) line("notes", Join(p.notes, "; "));
  // The earlier runs, play time and level are shown only for a profile that was carried over.
  line("save slot", std::to_string(s.slot) + " (variant " + std::string(1, s.profile_variant) + ", " +
                        (s.profile_loaded ? "carried over: " + std::to_string(s.runs_before) + " runs, " +
                                                Fmt("%.0f s played", s.profile_play_time_before) + ", profile level " +
                                                std::to_string(s.profile_level_before)
                                          : std::string("new profile")) +
                        ")");
  if (p.run_started) {
    // The end reason tells what stopped the run and the outcome how it came out, so both can
    // appear. "lost" is spelled out here, while the other outcomes already read as phrases.
    line("run", p.run_scene + ", ended by " + s.end_reason + " after " + Fmt("%.1f s", s.run_seconds) + " of run time" +
                    (s.outcome.empty() ? "" : ": " + (s.outcome == "lost" ? std::string("the run was lost") : s.outcome)) +
                    (p.back_in_menu ? ", back in the menu" : ""));
    line("mode", std::to_string(s.mode) + Fmt(", progress %.2f %%", s.mode_progress));
    line("starting weapon", s.starting_weapon >= 0 ? "type " + std::to_string(s.starting_weapon) : std::string("none"));
  } else {
    line("run", "not started");
  }
  line("level reached", std::to_string(s.level));
  std::string by_kind;
  for (const auto& [k, n] : s.kills_by_kind) by_kind += (by_kind.empty() ? "" : ", ") + ("kind " + std::to_string(k)) + ": " + std::to_string(n);
  line("kills", std::to_string(s.kills) + (s.kills_by_kind_tracked ? " (" + (by_kind.empty() ? "none" : by_kind) + ")" : " (by kind: not tracked)"));
  line("damage", Fmt("dealt %.1f", s.damage_dealt) + Fmt(" (allies %.1f)", s.ally_damage) + Fmt(", taken %.1f", s.damage_taken));
  std::string taken;
  for (const auto& [k, d] : s.damage_taken_by_kind) taken += (taken.empty() ? "" : ", ") + ("kind " + std::to_string(k)) + Fmt(": %.1f", d);
  // Below a tenth it is the rounding of the many small hits' sums.
  if (const double none = s.UncreditedDamage(); none >= 0.05) taken += (taken.empty() ? "" : ", ") + Fmt("none: %.1f", none);
  line("taken by kind", taken.empty() ? "none" : taken);
  line("level objects", Fmt("hazard boxes dealt %.1f", s.hazard_box_damage) + ", machines used " +
                            std::to_string(s.machines_used) + ", tokens " + std::to_string(s.tokens_collected));
  std::string hazards;
  for (const auto& [name, d] : s.damage_taken_by_hazard) hazards += (hazards.empty() ? "" : ", ") + name + Fmt(": %.1f", d);
  line("taken by hazard", hazards.empty() ? "none" : hazards);
  std::string objects;
  for (const auto& [name, v] : s.enemy_damage_by_object)
    objects += (objects.empty() ? "" : ", ") + name + Fmt(": %.1f", v.first) + " (" + std::to_string(v.second) + " kills)";
  line("level objects hit", objects.empty() ? "none" : objects);
  // The two spent figures have different sources: the first is the player's own counter, the one
  // in brackets is the policy's log of its purchases.
  line("gold", "earned " + std::to_string(s.gold_earned) + " (" + std::to_string(s.gold_picked_up) + " picked up), spent " +
                   std::to_string(s.gold_spent) + " (" + std::to_string(p.gold_spent) + " on the purchases below)");
  line("pickups", "gold " + std::to_string(s.gold_picked_up) + ", chests " + std::to_string(s.chests_opened) +
                      ", health " + std::to_string(s.health_pickups) + " (experience drops are not counted by the game)");
  line("level-ups", std::to_string(p.level_up_screens) + " screens: " + Join(p.level_up_choices, "; "));
  line("shop", std::to_string(p.shop_visits) + " visits: " + Join(p.shop_purchases, "; "));
  std::vector<std::string> weapons;
  for (const auto& w : s.weapons)
    weapons.push_back("type " + std::to_string(w.type_id) + " " + std::string(w.kind) + " level " + std::to_string(w.level) +
                      Fmt(" (%.0f damage, ", w.damage) + std::to_string(w.kills) + " kills)");
  std::vector<std::string> world;
  for (const auto& [name, n] : s.world) world.push_back(name + " " + std::to_string(n));
  line("world objects", Join(world));
  line("weapons at end", Join(weapons));
  std::vector<std::string> items;
  for (int i : s.items) items.push_back(std::to_string(i));
  line("items at end", Join(items));
  if (!p.pause_stats.empty())
    line("stats at pause", std::to_string(p.pause_stats.size()) + " rows; " + Join(p.pause_stats, "; "));
  line("profile level", std::to_string(s.profile_level_before) + " -> " + std::to_string(s.profile_level_after) +
                            Fmt(" (experience %.1f", s.profile_experience_before) + Fmt(" -> %.1f)", s.profile_experience_after));
  if (s.character >= 0)
    line("character exp.", "character " + std::to_string(s.character) + Fmt(": %.1f", s.character_experience_before) +
                               Fmt(" -> %.1f", s.character_experience_after));
  line("level points", std::to_string(s.level_points_before) + " -> " + std::to_string(s.level_points_after));
  if (!p.upgrades_bought.empty()) {
    std::string bought;
    for (int type : p.upgrades_bought) bought += (bought.empty() ? "" : ", ") + std::to_string(type);
    line("upgrades bought", bought + " (" + std::to_string(s.level_points_at_run) + " points left for the run)");
  }
  line("runs finished", std::to_string(s.runs_finished_before) + " -> " + std::to_string(s.runs_finished_after) +
                            " (stages cleared " + std::to_string(s.stages_cleared_before) + " -> " +
                            std::to_string(s.stages_cleared_after) + ")");
  // The mark taken after the session decides: without a row for the selected character there is
  // nothing to compare, and the line is left out.
  if (s.progression_after.character >= 0) line("progression", ProgressionText(s.progression_before, s.progression_after));
  if (s.run_start.taken) line("run started with", RunStartText(s.run_start));
  line("unlocks", Join(s.unlocks_granted));
  line("achievements", Join(s.achievements_granted));
  std::vector<std::string> entries;
  for (int i : s.collection_entries) entries.push_back(std::to_string(i));
  line("collection", Join(entries));
  line("files written", Join(s.files_written));
  if (!s.files_moved_aside.empty()) line("damaged, aside", Join(s.files_moved_aside));
  line("frames", std::to_string(s.frames) + Fmt(" (%.1f s game time", s.game_seconds) + Fmt(", %.2f s wall)", s.wall_seconds));
  line("digest", s.digest);
  return out;
}

// Progress and summary share one stream and error messages go to the other, so a caller can read
// the result apart from the failure. The status is passed back unchanged.
int RunSession(const Options& options, std::FILE* out, std::FILE* err) {
  Summary summary;
  std::string error;
  const int status = Run(options, summary, error, out);
  // A session that went as far as the menus has a summary to show, even when the run was not reached.
  if (status == kPlayed || status == kRunNotReached) std::fputs(FormatSummary(summary, options.json).c_str(), out);
  // A run that was not reached thus gives both a summary and an error line.
  if (status != kPlayed) std::fprintf(err, "headless-run: %s\n", error.c_str());
  return status;
}

}  // namespace runner
