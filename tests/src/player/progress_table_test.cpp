// Every unlock (variant B) and every achievement (variant A) of the default content, one row each:
// the row plays the event that earns it the way a run does, through the game's own calls (the
// profile's counters stand just below the threshold, as a profile that has played long enough
// has them), and checks that the id is granted. That proves the counter or condition it reads has
// a writer in play, that the writer re-checks it, and that the content (enemy kinds with bodies in
// the default levels, stages, weapons, items) holds what the event needs.
//
// A row that waits names what it waits for: the system or the kind of content that would write or
// reach it. Its issue turns it green by giving it a play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/part_boss_group.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_pool.h"
#include "src/run/special_ability_data.h"
#include "src/weapons/area_damage.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

enum class Reward { Unlock, Achievement };

class ProgressTableTest;

struct ProgressRow {
  Reward reward;
  int id;
  // Empty for a row that is played; otherwise what the row waits for.
  std::string waits_for;
  // The event that earns the id, played on a started run of the row's variant.
  std::function<void(ProgressTableTest&)> play;
  // The row waits because nothing in the game gives the id an event at all.
  bool no_event = false;

  std::string Name() const { return (reward == Reward::Unlock ? "Unlock" : "Achievement") + std::to_string(id); }
};

void PrintTo(const ProgressRow& row, std::ostream* os) { *os << row.Name(); }

std::filesystem::path ContentFile(const std::string& relative) {
  return std::filesystem::path(PROJECT_CONTENT_DIR) / relative;
}

nlohmann::json ReadContent(const std::string& relative) {
  std::ifstream in(ContentFile(relative));
  return nlohmann::json::parse(in, nullptr, false);
}

// The GameManager fields of a scene file of the default content (empty when it has none).
nlohmann::json GameManagerFieldsOf(const std::string& scene) {
  const nlohmann::json doc = ReadContent("scenes/" + scene + ".json");
  if (!doc.is_object()) return {};
  for (const auto& object : doc["objects"]) {
    if (!object.contains("components")) continue;
    for (const auto& c : object["components"])
      if (c.value("type", "") == "GameManager") return c.value("fields", nlohmann::json::object());
  }
  return {};
}

// Whether a default stage scene plays the mode (its game manager's mode).
bool StageOfModeExists(int mode) {
  for (int s = 0; s < kStageCount; ++s) {
    char name[16];
    std::snprintf(name, sizeof name, "stage_%02d", s);
    const nlohmann::json fields = GameManagerFieldsOf(name);
    if (fields.is_object() && fields.value("mode", -1) == mode) return true;
  }
  return false;
}

class ProgressTableTest : public PlayerRunTest, public ::testing::WithParamInterface<ProgressRow> {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    const ProgressRow& row = GetParam();
    if (!row.waits_for.empty()) GTEST_SKIP() << row.Name() << " waits for " << row.waits_for;
    // The game manager of the default content publishes every table and the unlock data.
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    ASSERT_TRUE(GameState::game_manager);
    testing::PublishContentWeaponClasses();  // weapons the run can make without the arena's prefabs
    AchievementRegistry::BuildIndexMap();
    GameState::NewSaveData(1, variant_b() ? 1 : 0);
    UnlockRegistry::Reset();
    // The default player's weapon groups, in place of the built-in ones, before its start sizes them.
    MakePlayer();
    const auto content_player = engine::Resources::Load<engine::GameObject>("prefabs/player/player");
    ASSERT_TRUE(content_player && content_player->GetComponent<PlayerController>());
    player->group_capacity = content_player->GetComponent<PlayerController>()->group_capacity;
    Step();
    player->paused = player->pause_pending = false;
    player->cinematic = false;
    UnlockRegistry::InitDefinitions();
  }
  void TearDown() override {
    GameState::game_manager = {};
    PlayerRunTest::TearDown();
  }

 public:
  bool variant_b() const { return GetParam().reward == Reward::Unlock; }
  PlayerController& P() { return *player; }
  RunShop& Shop() { return *shop; }
  int Threshold() const { return UnlockRegistry::GetThreshold(UnlockId{GetParam().id}); }
  bool Granted() const {
    const ProgressRow& row = GetParam();
    return row.reward == Reward::Unlock ? UnlockRegistry::IsUnlocked(UnlockId{row.id})
                                        : AchievementRegistry::IsUnlocked(AchievementId{row.id});
  }

  // The body of the kind in the default level of the variant (the arenas' enemy manager in
  // variant B, the corridor's in variant A); null when that level has none.
  engine::Ref<Enemy> MakeEnemy(int kind) {
    const char* manager = variant_b() ? "prefabs/level/arena_enemy_manager" : "prefabs/level/corridor_enemy_manager";
    const auto prefab = engine::Resources::Load<engine::GameObject>(manager);
    const engine::Ref<EnemyManager> em = prefab ? prefab->GetComponent<EnemyManager>() : engine::Ref<EnemyManager>{};
    if (!em) return {};
    for (const EnemyPool& pool : em->enemy_pools) {
      if (pool.kind != kind || !pool.prefab) continue;
      engine::Ref<engine::GameObject> body = engine::Object::Instantiate(pool.prefab);
      engine::Ref<Enemy> enemy = body ? body->GetComponent<Enemy>() : engine::Ref<Enemy>{};
      if (enemy) enemy->kind_id = kind;
      return enemy;
    }
    return {};
  }
  // An enemy of the kind dies; with a weapon, to a lethal hit of it.
  void Kill(int kind, engine::Ref<WeaponBase> weapon = {}) {
    engine::Ref<Enemy> enemy = MakeEnemy(kind);
    ASSERT_TRUE(enemy) << "the default level has no body of enemy kind " << kind;
    if (!weapon) {
      enemy->Die({}, 1.0f, weapon, false, false);
      return;
    }
    const auto hitboxes = enemy->game_object()->GetComponentsInChildren<EnemyHitbox>(true);
    ASSERT_FALSE(hitboxes.empty());
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = enemy->health + 1.0f;
    hitboxes.front()->TakeHit(hit);
    ASSERT_FALSE(enemy->is_alive);
  }
  // The weapons held are sold, as the shop buys them back.
  void SellAll() {
    for (int g = 0; g < PlayerController::kGroupCount; ++g)
      while (P().group_count[static_cast<std::size_t>(g)] > 0) P().RemoveWeapon(g, 0, false, true, false);
  }
  void Constellations(std::initializer_list<int> ids) {
    for (int c : ids) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
  }
  // The stage of the mode is won.
  void CompleteStage(int mode) {
    ASSERT_TRUE(StageOfModeExists(mode)) << "no default stage plays mode " << mode;
    GameState::game_manager->mode = StageId{mode};
    P().CompleteStage();
  }
  // The run clock reaches the minute (the frames just before it are played).
  void RunClockTo(int minutes) {
    P().clock_minutes = minutes - 1;
    P().clock_seconds = 59.95;
    P().run_time = minutes * 60.0 - 0.05;
    Step(10);
  }
  // The hand limits of a run at level 16, where they are largest.
  void FullHands() {
    P().level = 16;
    P().UpdateLevelScaledLimits();
  }
  // Weapons of the ids, in order, until every group is full (an id that finds no room is passed).
  void FillGroups(const std::vector<int>& ids) {
    for (int w : ids) {
      if (P().group_count == P().group_capacity) return;
      P().SpawnWeapon(w, 0, false);
    }
  }
  // Every weapon id, in order.
  static std::vector<int> AllWeapons() {
    std::vector<int> ids(kWeaponCount);
    for (int w = 0; w < kWeaponCount; ++w) ids[static_cast<std::size_t>(w)] = w;
    return ids;
  }
  void AddItem(int id) { P().item_pool->AddOwnedItem(id); }
  void Frames(int n) { Step(n); }
  bool StepUntil(int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // The stage's scene after the first scene's tables, its player started and past the intro; the
  // profile stays the row's.
  PlayerController* LoadStage(const std::string& scene) {
    engine::SceneManager::LoadScene("boot");
    Step();
    engine::SceneManager::LoadScene(scene);
    Step(2);
    const auto players = engine::Object::FindObjectsOfType<PlayerController>();
    if (players.size() != 1 || !GameState::enemy_manager) return nullptr;
    PlayerController* p = players[0].get();
    p->cinematic = false;
    p->paused = p->pause_pending = false;
    p->Resume();
    p->health = 100;
    return p;
  }
  template <class T>
  engine::Ref<T> Make(const std::string& name) {
    return MakeWith<T>(name);
  }
  // Every weapon id the content's class lists put in the group.
  static std::vector<int> WeaponsOfClass(int group) {
    std::vector<int> ids;
    for (int w = 0; w < kWeaponCount; ++w)
      if (GameState::weapon_class_table->HasClass(WeaponId{w}, group)) ids.push_back(w);
    return ids;
  }
};

// ---- The plays ----------------------------------------------------------------------------------

using Play = std::function<void(ProgressTableTest&)>;

// `n` kills of the kind, the profile's kill counter of the kind one below the threshold.
Play KillsOfKind(int kind) {
  return [kind](ProgressTableTest& t) {
    GameState::stats.kills_by_kind[static_cast<std::size_t>(kind)] = t.Threshold() - 1;
    t.Kill(kind);
  };
}

// A variant-B kill beyond the profile's lifetime kills, one below the threshold.
Play VariantBKill() {
  return [](ProgressTableTest& t) {
    GameState::stats.arena.arena_stat_15 = t.Threshold() - 1;
    t.Kill(47);
  };
}

// An enemy of kind 31 dies while constellation 24 is in force.
Play Kind31UnderConstellation24() {
  return [](ProgressTableTest& t) {
    t.Constellations({24});
    t.Kill(31);
  };
}

// A run finished within the last 300 s of its time limit.
Play LateFinish() {
  return [](ProgressTableTest& t) {
    t.P().run_time = 1600.0;
    t.P().FinishRun();
  };
}

// Weapon 0 taken for the tenth time, with the hands at their largest: ten copies held at once.
Play TenCopiesOfWeapon0() {
  return [](ProgressTableTest& t) {
    t.FullHands();
    t.SellAll();
    t.FillGroups(std::vector<int>(10, 0));
    ASSERT_EQ(t.P().weapon_copies[0], 10);
  };
}

// Distinct hand weapons held at once, with the hands at their largest.
Play DistinctHandWeapons(int count) {
  return [count](ProgressTableTest& t) {
    t.FullHands();
    std::set<int> hand;
    for (int g : {0, 1})
      for (int w : ProgressTableTest::WeaponsOfClass(g)) hand.insert(w);
    for (int w : hand) {
      if (t.P().CountDistinctHandWeapons() == count) break;
      if (!t.P().HasWeapon(w)) t.P().SpawnWeapon(w, 0, false);
    }
    ASSERT_EQ(t.P().CountDistinctHandWeapons(), count);
  };
}

// A finished run beyond the profile's finished runs, one below the threshold.
Play FinishedRun() {
  return [](ProgressTableTest& t) {
    GameState::stats.arena.arena_stat_21 = t.Threshold() - 1;
    t.P().FinishRun();
  };
}

// The weapons received go into the collection, one entry each, until it is earned.
Play CollectionEntries() {
  return [](ProgressTableTest& t) {
    for (int w = 0; w < kWeaponCount && !t.Granted(); ++w)
      CollectionBook::Discover(CollectionBook::EntryIndexOfWeapon(WeaponId{w}));
  };
}

// A kill streak of the length, in one run.
Play Streak(int length) {
  return [length](ProgressTableTest& t) {
    for (int i = 0; i < length; ++i) t.P().OnEnemyKilled({}, {}, 1.0f);
  };
}

// The best minutes of a run (an arena record), reached by this run.
Play BestMinutes(int Arena_Stats::*record, std::initializer_list<int> constellations = {}, int mode = -1) {
  std::vector<int> on(constellations);
  return [record, on, mode](ProgressTableTest& t) {
    for (int c : on) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
    if (mode >= 0) {
      ASSERT_TRUE(StageOfModeExists(mode)) << "no default stage plays mode " << mode;
      GameState::game_manager->mode = StageId{mode};
    }
    GameState::stats.arena.*record = t.Threshold() - 1;
    t.RunClockTo(t.Threshold());
  };
}

// A won stage counted by an arena record, with the constellations in force.
Play StageCount(int Arena_Stats::*record, std::initializer_list<int> constellations = {}, int mode = 1) {
  std::vector<int> on(constellations);
  return [record, on, mode](ProgressTableTest& t) {
    for (int c : on) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
    GameState::stats.arena.*record = t.Threshold() - 1;
    t.CompleteStage(mode);
  };
}

// A stage won with the constellations in force.
Play StageWith(std::initializer_list<int> constellations) {
  std::vector<int> on(constellations);
  return [on](ProgressTableTest& t) {
    for (int c : on) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
    t.CompleteStage(1);
  };
}

// A streak in one run beyond the profile's best (an arena record one below the threshold).
Play BestStreak(int Arena_Stats::*record, std::initializer_list<int> constellations = {}) {
  std::vector<int> on(constellations);
  return [record, on](ProgressTableTest& t) {
    for (int c : on) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
    GameState::stats.arena.*record = t.Threshold() - 1;
    for (int i = 0; i < t.Threshold(); ++i) t.P().OnEnemyKilled({}, {}, 1.0f);
  };
}

// The selected variant-B character reaches the threshold's level with experience a run credits.
Play CharacterLevel(int row) {
  return [row](ProgressTableTest& t) {
    GameState::selected_character = row;
    CharacterProgress& progress = GameState::stats.arena.character_rows[static_cast<std::size_t>(row)];
    for (int guard = 0; progress.level < t.Threshold() && guard < 1000; ++guard) {
      progress.experience += GameState::GetLevelRequirement();
      GameState::ApplyLevelUps(false);
    }
  };
}

// The variant-A lifetime kills reach the count with this kill.
Play LifetimeKills(int count) {
  return [count](ProgressTableTest& t) {
    GameState::stats.stat_01 = count - 1;
    t.P().OnEnemyKilled({}, {}, 1.0f);
  };
}

// The run's level reaches the level through a level-up.
Play RunLevel(int level) {
  return [level](ProgressTableTest& t) {
    t.P().level = level - 1;
    t.P().experience = static_cast<float>(t.P().experience_needed);
    t.P().CheckLevelUp();
  };
}

// The end-of-run summary credits the run to the character (variant A), whose progress stands one
// point below its second milestone.
Play CharacterMilestone(int character) {
  return [character](ProgressTableTest& t) {
    GameState::selected_character_id = character;
    GameState::character_counts[static_cast<std::size_t>(character)] = GameState::GetModeTarget(true) - 1;
    t.P().experience = 10.0f;
    t.P().hud->ShowRunSummary();
  };
}

// A variant-A stage won in the run mode (the constellation picked on the mode page).
Play RunMode(int constellation) {
  return [constellation](ProgressTableTest& t) {
    GameState::selected_constellation = constellation;
    t.CompleteStage(1);
  };
}

// Ten characters played the seconds in variant A; the end-of-run summary counts them.
Play CharacterTimes(float seconds) {
  return [seconds](ProgressTableTest&) {
    for (int c = 0; c < 10; ++c) GameState::character_times[static_cast<std::size_t>(c)] = seconds;
    PlayerController::CheckStageTimeAchievements();
  };
}

// The rebirth upgrade bought up to the level.
Play RebirthLevel(int level) {
  return [level](ProgressTableTest&) {
    for (int l = 0; l < level; ++l) {
      GameState::stats.level_points = 1000000;
      ASSERT_TRUE(MetaUpgrades::Purchase(19, {})) << "level " << l + 1;
    }
  };
}

// ---- The rows -----------------------------------------------------------------------------------

ProgressRow U(int id, Play play) { return {Reward::Unlock, id, "", std::move(play)}; }
ProgressRow UWait(int id, std::string what) { return {Reward::Unlock, id, std::move(what), nullptr}; }
ProgressRow A(int id, Play play) { return {Reward::Achievement, id, "", std::move(play)}; }
ProgressRow AWait(int id, std::string what) { return {Reward::Achievement, id, std::move(what), nullptr}; }
ProgressRow ANoEvent(int id) {
  return {Reward::Achievement, id, "an event: nothing in the game grants it", nullptr, true};
}

const char* const kHealthPickups = "health pickups in play: none of the default content's sources places one (pickup beacons)";
const char* const kShopChests =
    "shop chests in play: they come from bosses and elites (their kinds) and pickup beacons";
const char* const kBosses = "boss kinds (enemy tier 5) in the default arenas";
const char* const kElites = "elite kinds (enemy tier 6) in the default arenas";
const char* const kModifierInt = "GameState::run_modifier_int above 4: nothing sets it yet";
const char* const kTimedObjectives = "timed level objectives";
const char* const kCorridorKinds =
    "enemy kinds 1, 4 to 7, 9 and 11 to 16 in a variant-A level: the corridor calls up none of them";
const char* const kGold = "gold drops: only the group kinds 22 to 24 drop gold, and no default level calls them up";
const char* const kVariantAModes = "variant-A levels of modes 3, 4 and 7: the corridor is variant A's one level, mode 1";

std::vector<ProgressRow> Rows() {
  using AS = Arena_Stats;
  std::vector<ProgressRow> rows = {
      // Unlocks, variant B.
      UWait(1, kHealthPickups),
      UWait(2, kShopChests),
      UWait(3, kBosses),
      U(4, LateFinish()),
      U(5, [](ProgressTableTest& t) {
        GameState::selected_character = 4;
        t.P().skill_slot_count = 4;
        auto skills = std::make_shared<SpecialAbilityTable>();
        skills->entries.assign(4, SpecialAbilityData{0.0f, 1, 1, 10.0f, {}});
        GameState::run_modifier_list = skills;
        for (int i = 0; i < 4; ++i) {
          GameState::current_skill_entry = i;
          t.P().ConsumeAbilityCharge(false);
        }
      }),
      UWait(6, "enemy kind 94 in the default arenas (no body of the kind)"),
      UWait(7, kBosses),
      U(8, [](ProgressTableTest& t) {
        engine::Ref<Enemy> enemy = t.MakeEnemy(47);
        ASSERT_TRUE(enemy);
        enemy->ApplyImmobilize(3.0f, 0.0f);
        enemy->ApplyDamageOverTime(5.0f, 3.0f, 1.0f);
      }),
      UWait(9, "the first state of enemy kind 32: the kind's flag that ends it (the enemy kinds)"),
      UWait(10, "enemy kind 89 in the default arenas (no body of the kind)"),
      U(11, [](ProgressTableTest& t) { t.AddItem(133); }),
      U(12, VariantBKill()),
      U(13, TenCopiesOfWeapon0()),
      U(14, KillsOfKind(61)),
      U(15, [](ProgressTableTest& t) {
        GameState::selected_character = 1;
        // Run items' records: armour and the armour cap.
        RunModifiers::AddModifier(ModifierRecord(43, 100.0f, 0.0f));
        RunModifiers::AddModifier(ModifierRecord(128, 20.0f, 0.0f));
        t.Shop().CloseShop();
      }),
      U(16, KillsOfKind(40)),
      U(17, [](ProgressTableTest& t) {
        GameState::selected_character = 3;
        t.P().level = t.Threshold() - 1;
        t.P().GainLevel();
      }),
      U(18, KillsOfKind(46)),
      U(19, KillsOfKind(31)),
      UWait(20, kTimedObjectives),
      U(21, [](ProgressTableTest& t) {
        GameState::stats.stat_71 = t.Threshold() - 1;
        t.P().StartDash();
      }),
      U(22, Kind31UnderConstellation24()),
      U(23, [](ProgressTableTest& t) {
        for (int item : {1, 50, 90, 115, 130, 133}) t.AddItem(item);  // one of each rarity
      }),
      U(24, KillsOfKind(32)),
      U(25, KillsOfKind(33)),
      U(26, KillsOfKind(34)),
      U(27, KillsOfKind(43)),
      U(28, KillsOfKind(41)),
      U(29, KillsOfKind(36)),
      U(30, KillsOfKind(42)),
      U(31, [](ProgressTableTest& t) {
        GameState::selected_character = 0;
        t.Constellations({8});
        ASSERT_TRUE(t.P().SpawnWeapon(16, 0, false));
        t.P().unlock31_seconds = 1199.95f;  // twenty minutes of such a run
        t.Frames(10);
      }),
      U(32, KillsOfKind(35)),
      UWait(33, "enemy kind 105 in the default arenas (no body of the kind)"),
      U(34, KillsOfKind(45)),
      U(35, [](ProgressTableTest& t) {
        GameState::options.option_flag_6 = true;
        t.P().level = 0;
        t.CompleteStage(1);
      }),
      U(36, KillsOfKind(44)),
      U(38, KillsOfKind(38)),
      U(39, BestStreak(&AS::arena_stat_19)),
      U(40, [](ProgressTableTest& t) {
        GameState::selected_character = 2;
        t.Constellations({21});
        t.P().health = 1.0f;
        t.P().unlock40_seconds = 599.95f;  // ten minutes at low health
        t.Frames(10);
      }),
      U(41, [](ProgressTableTest& t) {
        t.Constellations({23});
        GameState::stats.stat_55 = t.Threshold() - 1;
        t.RunClockTo(t.Threshold());
      }),
      U(42, BestStreak(&AS::arena_stat_20, {15})),
      U(43, FinishedRun()),
      UWait(44, kHealthPickups),
      U(45, BestMinutes(&AS::arena_stat_03)),
      U(46, BestMinutes(&AS::arena_stat_04, {8, 9})),
      UWait(47, kModifierInt),
      U(48, BestMinutes(&AS::arena_stat_06, {25})),
      U(49, StageWith({1})),
      U(50, StageCount(&AS::arena_stat_22)),
      U(51, StageCount(&AS::arena_stat_25)),
      UWait(52, kModifierInt),
      U(53, StageCount(&AS::arena_stat_24, {20})),
      U(54, BestMinutes(&AS::arena_stat_10, {}, 11)),
      U(55, BestMinutes(&AS::arena_stat_09, {}, 10)),
      U(56, BestMinutes(&AS::arena_stat_11, {}, 9)),
      U(57, BestMinutes(&AS::arena_stat_12, {}, 12)),
      UWait(58, "the arena spawner's extra clock: nothing sets `extra_clock_on` yet"),
      U(59, BestMinutes(&AS::arena_stat_13, {}, 13)),
      U(60, StageCount(&AS::arena_stat_14, {}, 14)),
      UWait(61, "the world props of mode 15 that keep its best count (stat_56)"),
      UWait(62, kBosses),
      U(63, [](ProgressTableTest& t) {
        for (int s = 0; s < 250; ++s) t.P().AddRunScore(400.0f);  // the score of 250 s of play
      }),
      U(64, [](ProgressTableTest& t) {
        t.FullHands();
        // The class-4 weapons a run can receive (not behind an unlock of their own).
        for (int w : ProgressTableTest::WeaponsOfClass(4)) {
          WeaponItemRecord record;
          if (t.P().weapon_item_table && t.P().weapon_item_table->TryGet(WeaponId{w}, record) && record.unlock_id != 0) continue;
          t.P().SpawnWeapon(w, 0, false);
        }
      }),
      UWait(65, kElites),
      U(66, [](ProgressTableTest& t) {
        for (int i = 0; i < t.Threshold() / 25 + 1; ++i) {
          t.P().health = 1.0f;
          t.P().Heal(25.0f, false);
        }
      }),
      U(67, StageWith({9, 25})),
      U(68, CollectionEntries()),
      U(69, [](ProgressTableTest& t) {
        engine::Ref<WeaponBase> weapon = t.P().SpawnWeapon(17, 0, false);  // a weapon that takes upgrade 39
        ASSERT_TRUE(weapon);
        for (int i = 0; i < 3; ++i) weapon->ApplyUpgrade(39);
        for (int k = 0; k < t.Threshold() && !t.Granted(); ++k) t.P().OnEnemyKilled(weapon, {}, 1.0f);
      }),
      UWait(70, kBosses),
      U(71, CharacterLevel(1)),
      U(72, CharacterLevel(2)),
      U(73, CharacterLevel(3)),
      U(74, CharacterLevel(4)),
      U(75, [](ProgressTableTest& t) {
        for (int stage : {9, 10, 11, 12, 13, 14}) GameState::stats.stages_unlocked[static_cast<std::size_t>(stage)] = true;
        t.CompleteStage(16);
      }),
      U(76, LateFinish()),
      U(77, CharacterLevel(5)),
      U(78, CharacterLevel(0)),
      UWait(79, kHealthPickups),
      UWait(80, kShopChests),
      UWait(81, kBosses),
      UWait(82, "enemy kind 105 in the default arenas (no body of the kind)"),
      U(83, [](ProgressTableTest& t) {
        t.FullHands();
        t.SellAll();
        // The weapons whose upgrades include 42, each held and given it.
        for (int w = 0; w < kWeaponCount; ++w) {
          const std::vector<UpgradeOption>* options = GameState::weapon_stats_table->GetUpgradeOptions(WeaponId{w});
          if (options == nullptr) continue;
          for (const UpgradeOption& o : *options) {
            if (static_cast<int>(o.upgrade) != 42) continue;
            if (engine::Ref<WeaponBase> weapon = t.P().SpawnWeapon(w, 0, false)) weapon->ApplyUpgrade(42);
          }
        }
      }),
      U(84, [](ProgressTableTest& t) {
        for (int i = 0; i < t.Threshold(); ++i) t.P().TriggerInvulnerableHeal(1.0f, 1.0f, 0);
        t.CompleteStage(1);
      }),
      U(85, TenCopiesOfWeapon0()),
      UWait(86, kBosses),
      U(87, VariantBKill()),
      U(88, KillsOfKind(61)),
      U(89, KillsOfKind(40)),
      U(90, KillsOfKind(46)),
      U(91, KillsOfKind(31)),
      U(92, KillsOfKind(32)),
      U(93, KillsOfKind(33)),
      U(94, Kind31UnderConstellation24()),
      U(95, KillsOfKind(34)),
      U(96, KillsOfKind(43)),
      U(97, KillsOfKind(41)),
      U(98, KillsOfKind(36)),
      U(99, KillsOfKind(42)),
      U(100, KillsOfKind(35)),
      U(101, KillsOfKind(45)),
      U(102, KillsOfKind(44)),
      U(103, StageWith({1})),
      U(104, KillsOfKind(38)),
      U(105, BestStreak(&AS::arena_stat_19)),
      U(106, BestStreak(&AS::arena_stat_20, {15})),
      U(107, FinishedRun()),
      U(108, BestMinutes(&AS::arena_stat_03)),
      U(109, BestMinutes(&AS::arena_stat_04, {8, 9})),
      U(110, [](ProgressTableTest& t) {
        GameState::selected_character = 2;
        GameState::selected_items[0] = CharacterItemId{46};
        t.AddItem(53);
      }),
      U(111, [](ProgressTableTest& t) {
        GameState::selected_character = 0;
        t.AddItem(50);
        GameState::run_inventory_items.push_back(InventoryItemId{43});
        t.CompleteStage(1);
      }),
      U(112, [](ProgressTableTest& t) {
        // Knockbacks move enemies over the navigation mesh: the first survival arena.
        GameState::selected_character = 1;
        t.Constellations({26});
        PlayerController* arena_player = t.LoadStage("stage_01");
        ASSERT_NE(arena_player, nullptr);
        EnemyManager* em = GameState::enemy_manager.get();
        engine::Ref<Enemy> enemy;
        auto walking = [em, &enemy] {
          for (const engine::Ref<Enemy>& e : em->live_enemies)
            if (e && e->is_alive && e->agent && e->agent->is_on_nav_mesh()) enemy = e;
          return static_cast<bool>(enemy);
        };
        ASSERT_TRUE(t.StepUntil(900, walking)) << "no enemy of the arena walks its navigation mesh";
        arena_player->enemy_event_count = static_cast<float>(t.Threshold() - 1);  // the knockbacks of a long run
        enemy->ApplyKnockback({}, true, arena_player->transform()->position(), DamageKind{});
      }),
      U(113, [](ProgressTableTest& t) { t.Kill(52); }),
      UWait(114, "enemy kinds: the default arenas have bodies of 30 kinds beyond the 19 listed starting kinds, "
                 "and the threshold is 40"),
      U(115, StageWith({20, 1, 26})),
      U(116, [](ProgressTableTest& t) {
        // A first kill with each weapon the catalogue counts, until enough are owned.
        for (int w = 0; w < kWeaponCount && !t.Granted(); ++w) {
          if (GameState::weaponary_table->GetByWeaponId(w).category != 1) continue;
          // Bought, used and sold again, run after run.
          engine::Ref<WeaponBase> weapon = t.P().SpawnWeapon(w, 0, false);
          if (!weapon) continue;
          t.Kill(47, weapon);
          t.P().RemoveWeapon(weapon->group, weapon->slot, false, true, false);
        }
      }),
      UWait(117, kTimedObjectives),
      UWait(118, kModifierInt),
      U(119, [](ProgressTableTest& t) {
        // The last counted member of a finale group (level type 7) dies.
        auto spawner = t.Make<ArenaEnemySpawner>("spawner");
        spawner->level_type = 7;
        spawner->group_alive = 1;
        spawner->OnSpawnedEnemyDied();
      }),
      UWait(120, "enemy kind 85 in the arena of mode 9 (no body of the kind)"),

      // Achievements, variant A.
      ANoEvent(1),
      A(2, Streak(200)),
      A(3, Streak(400)),
      A(4, Streak(800)),
      A(5, Streak(1000)),
      A(6, Streak(1500)),
      A(7, RunLevel(10)),
      A(8, RunLevel(15)),
      A(9, RunLevel(18)),
      AWait(12, kCorridorKinds),
      AWait(13, kCorridorKinds),
      AWait(14, kCorridorKinds),
      AWait(15, kCorridorKinds),
      AWait(16, kCorridorKinds),
      AWait(17, kCorridorKinds),
      A(18, LifetimeKills(1000)),
      A(19, LifetimeKills(5000)),
      A(20, LifetimeKills(10000)),
      A(21, LifetimeKills(25000)),
      A(22, LifetimeKills(50000)),
      AWait(23, kGold),
      AWait(24, kGold),
      A(25, [](ProgressTableTest& t) {
        GameState::stats.total_healed = 9999.0f;
        t.P().health = 1.0f;
        t.P().Heal(1.0f, false);
      }),
  };
  // Achievements 26 to 39 and 106 to 108: the characters' second milestones.
  const std::pair<int, int> milestones[] = {{26, 0},  {27, 2},  {28, 10}, {29, 11}, {30, 9},   {31, 12},  {32, 13},
                                            {33, 7},  {34, 14}, {35, 1},  {36, 3},  {37, 8},   {38, 6},   {39, 4},
                                            {106, 16}, {107, 15}, {108, 17}};
  for (auto [id, character] : milestones) rows.push_back(A(id, CharacterMilestone(character)));
  const std::vector<ProgressRow> more = {
      A(40, CollectionEntries()),
      A(43, DistinctHandWeapons(6)),
      A(44,
        [](ProgressTableTest& t) {
          GameState::stats.stat_38 = 99;  // multi-kill hits of earlier runs
          // One blast that kills two enemies.
          for (float x : {-0.5f, 0.5f}) {
            engine::Ref<Enemy> enemy = t.MakeEnemy(40);
            ASSERT_TRUE(enemy);
            enemy->transform()->set_position({x, 0, 3});
          }
          t.Frames(1);
          AreaDamage::DamageInSphere({0, 0, 3}, 3.0f, {}, 100000.0f, false, true, false, nullptr, 0.0f, true, false, 0,
                                     {0, 0, 0}, AreaDamageCone{}, false);
        }),
      A(45,
        [](ProgressTableTest& t) {
          GameState::stats.critical_hits = 4999;
          RunModifiers::AddModifier(ModifierRecord(13, 200.0f, 0.0f));  // a sure critical
          bool critical = false;
          t.P().RollCritical(nullptr, critical);
          ASSERT_TRUE(critical);
        }),
      A(47, [](ProgressTableTest& t) { t.RunClockTo(5); }),
      A(48, [](ProgressTableTest& t) { t.RunClockTo(10); }),
      A(49, [](ProgressTableTest& t) { t.RunClockTo(15); }),
      A(50, CharacterTimes(900.0f)),
      A(51, CharacterTimes(1800.0f)),
      A(52,
        [](ProgressTableTest& t) {
          engine::Ref<Enemy> enemy = t.MakeEnemy(40);
          ASSERT_TRUE(enemy);
          enemy->transform()->set_position({0, 0, 3});
          t.Frames(1);
          t.P().ability_kills = 19;  // the ability has executed 19 already
          AreaDamage::ExecuteInSphere({0, 0, 3}, 3.0f);
        }),
      A(53,
        [](ProgressTableTest& t) {
          // The corridor names the achievement its clearing grants.
          const nlohmann::json fields = GameManagerFieldsOf("corridor_01");
          ASSERT_TRUE(fields.contains("completion_achievement")) << "the corridor names no achievement of its own";
          GameState::game_manager->completion_achievement = fields["completion_achievement"].get<int>();
          t.CompleteStage(1);
        }),
      ANoEvent(54),
      A(57, RunMode(1)),
      A(62, RunMode(8)),
      A(63, RunMode(9)),
      A(67, RunMode(11)),
      A(69, RunMode(16)),
      A(70, RunMode(5)),
      A(74,
        [](ProgressTableTest& t) {
          // A shop visit ends with every slot filled and more than five run items owned.
          t.FullHands();
          t.FillGroups(ProgressTableTest::AllWeapons());
          ASSERT_EQ(t.P().group_count, t.P().group_capacity);
          for (int item : {1, 2, 3, 4, 5, 6}) t.AddItem(item);
          t.Shop().CloseShop();
        }),
      A(86,
        [](ProgressTableTest& t) {
          // The corridor's boss beaten a second time in the session.
          for (int fight = 0; fight < 2; ++fight) {
            auto group = t.Make<PartBossGroup>("boss");
            group->parts_remaining = 1;
            group->OnPartFinished(-1);
          }
        }),
      A(87, [](ProgressTableTest& t) { t.CompleteStage(1); }),
      A(88, RebirthLevel(1)),
      A(89, RebirthLevel(2)),
      A(90, RebirthLevel(3)),
      A(91, RebirthLevel(4)),
      A(93, Streak(2000)),
      A(94, DistinctHandWeapons(10)),
      AWait(95, kVariantAModes),
      AWait(96, kVariantAModes),
      AWait(97, "staged structures"),
      AWait(98, kVariantAModes),
      A(99,
        [](ProgressTableTest& t) {
          engine::Ref<Enemy> enemy = t.MakeEnemy(40);
          ASSERT_TRUE(enemy);
          // The enemy's weak spot: its hitbox with the largest damage factor.
          engine::Ref<EnemyHitbox> weak;
          for (const engine::Ref<EnemyHitbox>& h : enemy->game_object()->GetComponentsInChildren<EnemyHitbox>(true))
            if (!weak || h->damage_multiplier > weak->damage_multiplier) weak = h;
          ASSERT_TRUE(weak && weak->damage_multiplier > 1.0f);
          enemy->spawn_id = 5;
          enemy->health = enemy->max_health = 1.0e9f;
          engine::Ref<WeaponBase> weapon = t.P().SpawnWeapon(0, 0, false);
          ASSERT_TRUE(weapon);
          // Fifteen shots in a row on the weak spot.
          for (int i = 0; i < 15; ++i) {
            engine::RaycastHit hit;
            hit.collider = weak->game_object()->GetComponent<engine::Collider>();
            hit.point = weak->transform()->position() + engine::Vector3{0, 0, 0.01f};
            ASSERT_TRUE(hit.collider);
            std::array<engine::RaycastHit, 1> hits{hit};
            std::array<int, 2> remembered{0, 0};
            engine::Vector3 at;
            engine::Ref<Enemy> struck;
            AreaDamage::ResolveRayHits(hits, *weapon, false, false, at, struck, false, remembered, 0, 1.0f, false, true,
                                       {0, 0, 0});
          }
        }),
      AWait(100, kCorridorKinds),
      AWait(101, kCorridorKinds),
      AWait(102, kCorridorKinds),
      AWait(103, kCorridorKinds),
      AWait(104, kCorridorKinds),
      AWait(105, kCorridorKinds),
      A(109, RunMode(17)),
      A(111, RunMode(18)),
      ANoEvent(113),
  };
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}


TEST_P(ProgressTableTest, TheEventEarnsIt) {
  const ProgressRow& row = GetParam();
  ASSERT_FALSE(Granted()) << "a new profile has it already";
  row.play(*this);
  EXPECT_TRUE(Granted()) << row.Name() << " was not granted by its event";
}

INSTANTIATE_TEST_SUITE_P(DefaultContent, ProgressTableTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.Name(); });

// The table holds every id once: the unlocks 1 to 120 but 37 (only a direct grant reaches it and
// no event makes one), and every achievement that can be granted.
TEST(ProgressTable, CoversEveryUnlockAndAchievementOnce) {
  std::set<int> unlocks, achievements;
  for (const ProgressRow& row : Rows()) {
    std::set<int>& ids = row.reward == Reward::Unlock ? unlocks : achievements;
    EXPECT_TRUE(ids.insert(row.id).second) << row.Name() << " twice";
  }
  for (int id = 1; id < kUnlockCount; ++id)
    EXPECT_EQ(unlocks.count(id), id == UnlockRegistry::kNeverGroupedId ? 0u : 1u) << "unlock " << id;
  AchievementRegistry::BuildIndexMap();
  for (AchievementId a : AchievementRegistry::Members()) {
    const int id = static_cast<int>(a);
    if (id == 0) continue;
    EXPECT_EQ(achievements.count(id), AchievementRegistry::IsExcluded(a) ? 0u : 1u) << "achievement " << id;
  }
}

// Variant A offers a run item or a constellation once its achievement is unlocked: every gate the
// content names is an achievement that exists, is granted, and has an event.
TEST(ProgressTable, VariantAGatesNameAchievementsThatCanBeEarned) {
  std::set<int> earnable;
  for (const ProgressRow& row : Rows())
    if (row.reward == Reward::Achievement && !row.no_event) earnable.insert(row.id);
  const nlohmann::json items = ReadContent("tables/run_items.json");
  ASSERT_TRUE(items.is_object());
  for (const auto& pair : items["fields"]["map"]["pairs"]) {
    const int gate = pair["value"].value("unlock_a", 0);
    if (gate != 0) {
      EXPECT_TRUE(earnable.count(gate)) << "run item " << pair["key"] << " waits for achievement " << gate;
    }
  }
  // The run modes the table plays are open once their gates are earned, and those gates are
  // rows that are played.
  std::set<int> played;
  for (const ProgressRow& row : Rows())
    if (row.reward == Reward::Achievement && row.waits_for.empty()) played.insert(row.id);
  const std::set<int> played_modes = {1, 5, 8, 9, 11, 16, 17, 18};
  const nlohmann::json constellations = ReadContent("tables/constellations.json");
  ASSERT_TRUE(constellations.is_object());
  for (const auto& pair : constellations["fields"]["map"]["pairs"]) {
    const int c = pair["key"].get<int>();
    const int gate = pair["value"].value("achievement_id", 0);
    if (gate == 0) continue;
    EXPECT_TRUE(earnable.count(gate)) << "constellation " << c << " waits for achievement " << gate;
    if (played_modes.count(c)) {
      EXPECT_TRUE(played.count(gate)) << "run mode " << c << " needs achievement " << gate;
    }
  }
}

}  // namespace
}  // namespace game
