// The spawn trigger zones: spawns on entry or on timers of the player's clock, closing through the
// far side, re-arming through the near side, the wave-mode cap, stat 25's double spawns and run
// modifier 9's random kinds.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy_spawn_trigger.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// Sends the player in and out of one spawn zone and counts the enemies it makes. The zone stands
// at z = 50, so leaving at 40 is the near side and leaving at 60 the far side. Entry and exit are
// direct calls to the trigger's handlers, while timed spawns come from setting the player's clock
// and running one frame. Changing the entries restarts the zone, so this is done before the player
// enters.
class SpawnTriggerTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    AddPool(3, 0);
    AddPool(5, 0);
    AddPool(18, 0);
    player->game_object()->set_tag(std::string(EnemyManager::kPlayerTag));
    player_collider = player->game_object()->AddComponent<engine::SphereCollider>();
    auto go = MakeObject("zone");
    go->transform()->set_position({0, 0, 50});
    zone = go->AddComponent<EnemySpawnTrigger>();
    zone->enemy_manager = enemies;
    Step();  // the zone's own start
  }
  void Entries(std::initializer_list<EnemySpawnEntry> entries) {
    zone->entries = entries;
    zone->Start();
  }
  // The player walks in, or out, with his body at depth z.
  void Enter() { zone->OnTriggerEnter(player_collider); }
  // The position is set before the exit call because the zone judges the side by where the player
  // stands.
  void Leave(float z) {
    player->transform()->set_position({0, 0, z});
    zone->OnTriggerExit(player_collider);
  }
  int Alive(int kind) const {
    int n = 0;
    // The null check comes first, so an empty slot adds 0 and is not dereferenced.
    for (const Ref<Enemy>& e : enemies->live_enemies) n += e && e->kind_id == kind && e->game_object()->active_self();
    return n;
  }
  void Clock(double seconds) {
    player->run_time = seconds;
    Step();
  }

  Ref<engine::SphereCollider> player_collider;
  Ref<EnemySpawnTrigger> zone;
};

TEST_F(SpawnTriggerTest, OnEntryEveryEntrySpawnsOnceUntilThePlayerLeavesBackAndComesAgain) {
  zone->spawn_on_enter = true;
  // Each entry is a kind and a delay; the delay is 0 here because entry itself does the spawning.
  Entries({{3, 0}, {5, 0}});
  Enter();
  EXPECT_EQ(Alive(3), 1);
  EXPECT_EQ(Alive(5), 1);
  EXPECT_EQ(enemies->alive_count, 2);
  Enter();
  Clock(10);
  EXPECT_EQ(enemies->alive_count, 2) << "a second entry while inside and the frames after spawn nothing";
  Leave(40);  // back through the near side
  EXPECT_TRUE(zone->game_object()->active_self());
  Enter();
  EXPECT_EQ(enemies->alive_count, 4);
  Leave(60);  // through the far side
  EXPECT_FALSE(zone->game_object()->active_self()) << "closed";
}

TEST_F(SpawnTriggerTest, TimedEntriesSpawnEveryDelayOfThePlayersClockUntilTheZoneCloses) {
  Entries({{3, 4}});
  Clock(100);
  Enter();
  // Entering at 100 with a delay of 4 makes the first spawn due at 104. 103.9 is too early and
  // exactly 104.0 is enough, and the same holds around 108.
  for (double t : {103.9, 104.0, 107.9, 108.0, 112.0}) Clock(t);
  EXPECT_EQ(Alive(3), 3) << "at 104, 108 and 112";
  Leave(60);
  Clock(200);
  EXPECT_EQ(Alive(3), 3);
}

TEST_F(SpawnTriggerTest, TheWaveModeCapHoldsDueEntriesThatThenSpawnInTheNextFrame) {
  gm->escalating = true;
  Entries({{3, 1}});
  Enter();
  // The count is raised by hand to the cap, so the entry, due at 1, has no room at either 5 or 6.
  enemies->alive_count = GameManager::GetMaxEnemies();
  Clock(5);
  Clock(6);
  EXPECT_EQ(Alive(3), 0);
  EXPECT_FLOAT_EQ(zone->next_spawn_times[0], 1) << "not re-armed: it tries every frame";
  // With room again the entry spawns at 6.02 and is next due at 7.02: the delay runs from the
  // actual spawn, not from the missed time.
  enemies->alive_count = 199;
  Clock(6.02);
  EXPECT_EQ(Alive(3), 1);
  EXPECT_NEAR(zone->next_spawn_times[0], 7.02f, 1e-4f);
}

TEST_F(SpawnTriggerTest, StatTwentyFiveAboveOneAlwaysDoublesAndModifierNineKeepsOnlyKind18) {
  RunModifiers::AddModifier(ModifierRecord(25, 2, 0));
  zone->spawn_on_enter = true;
  Entries({{3, 0}});
  Enter();
  EXPECT_EQ(Alive(3), 2);
  Leave(40);
  RunModifiers::AddModifier(ModifierRecord(9, 1, 0));
  Entries({{18, 0}});
  Enter();
  EXPECT_EQ(Alive(18), 2) << "kind 18 is never replaced";
  Leave(40);
  // Stat 25 still doubles, so these four entries make 8, on top of the 2 of kind 3 and the 2 of
  // kind 18.
  Entries({{3, 0}, {3, 0}, {3, 0}, {3, 0}});
  Enter();
  EXPECT_EQ(enemies->alive_count, 4 + 8) << "every other kind becomes a random pooled kind";
}

}  // namespace
}  // namespace game
