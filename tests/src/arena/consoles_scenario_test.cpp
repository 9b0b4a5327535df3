// The two consoles of the default arenas, each measured by its own effect with the spawner off: the
// crusher's drop on the enemies in its box and its rebound off a boss, and the launcher's volley.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/physics_query.h"
#include "engine/render/camera.h"
#include "engine/testing/input_driver.h"
#include "src/arena/crusher_machine.h"
#include "src/arena/launcher_console.h"
#include "src/arena/level_object_tally.h"
#include "src/core/process_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

constexpr float kDegrees = 57.29578f;
constexpr int kStandardKind = 40;

using testing::Find;

class ConsolesScenario : public testing::ArenaTest {
 protected:
  bool Load(const std::string& scene) {
    if (!LoadArena(scene)) return false;
    spawner->set_enabled(false);
    SetSceneEnemiesAside();
    player->item_invuln_timer = 1e9f;
    // The intro's end shows the player's camera, the main one the consoles' tests look through.
    if (player->camera) player->camera->game_object()->SetActive(true);
    return static_cast<bool>(engine::Camera::main());
  }
  void StandAt(Vector3 at) { player->transform()->set_position({at.x, kStandHeight, at.z}); }
  // Turns the player's view to a world point.
  void LookAt(Vector3 target) {
    const Vector3 d = target - player->camera_transform->position();
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
    Step(2);
  }
  // Holds interact for a frame, as the key does.
  void Interact() {
    engine::testing::InputDriver::Press("<Keyboard>/e");
    Step();
    engine::testing::InputDriver::Release("<Keyboard>/e");
    Step();
  }
  Ref<Enemy> Spawn(int kind, Vector3 at) {
    Ref<Enemy> e = enemies->SpawnEnemy(kind, at, false, false, -1, false);
    if (e) {
      e->health = e->max_health = 1e6f;
      e->move_speed = 0;
    }
    return e;
  }
  static void PlaceAt(Enemy& e, Vector3 at) { (e.root ? e.root : e.transform())->set_position(at); }
};

class ConsolesByScene : public ConsolesScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsolesByScene, TheCrusherKillsTheEnemiesInItsBoxInOneDropAndWaitsAboveABoss) {
  ASSERT_TRUE(Load(GetParam()));
  Ref<CrusherMachine> crusher = Find<CrusherMachine>("Crusher");
  ASSERT_TRUE(crusher && crusher->aim_target && crusher->crush_zone && crusher->weight);
  const Vector3 zone = crusher->crush_zone->position();
  const Vector3 lever = crusher->aim_target->position();
  StandAt(lever + Vector3{0, 0, 3});

  // Looking away from the lever, interact does nothing.
  LookAt(lever + Vector3{10, 0, 0});
  Interact();
  EXPECT_EQ(crusher->state, CrusherMachine::kDown);
  LookAt(lever);
  Interact();
  ASSERT_EQ(crusher->state, CrusherMachine::kRaising);
  // The marker's fill shows the cooldown left, its root dim until the console is ready again.
  ASSERT_TRUE(crusher->marker.marker_fill && crusher->marker.marker_root);
  Step(30);
  EXPECT_NEAR(crusher->marker.marker_fill->fill_amount(), crusher->cooldown_timer / crusher->cooldown, 1e-4f);
  EXPECT_GT(crusher->marker.marker_fill->fill_amount(), 0.5f);
  EXPECT_FLOAT_EQ(crusher->marker.marker_root->color().a, 0.0f);
  ASSERT_TRUE(StepUntil(120, [&] { return crusher->state == CrusherMachine::kUp; }));
  EXPECT_NEAR(crusher->weight->position().y, crusher->raised_point->position().y, 1e-3f);
  Interact();
  EXPECT_EQ(crusher->state, CrusherMachine::kUp) << "the cooldown holds the drop";
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return crusher->cooldown_timer <= 0; }));
  EXPECT_FLOAT_EQ(crusher->marker.marker_fill->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(crusher->marker.marker_root->color().a, 1.0f);

  std::vector<Ref<Enemy>> under;
  for (float dz : {-1.5f, 0.0f, 1.5f}) under.push_back(Spawn(kStandardKind, zone + Vector3{0, -1.5f, dz}));
  for (const auto& e : under) ASSERT_TRUE(e && e->is_alive);
  Step(2);
  const int kills = LevelObjectTally::by_object["CrusherMachine"].kills;
  Interact();
  ASSERT_EQ(crusher->state, CrusherMachine::kDropping);
  ASSERT_TRUE(StepUntil(120, [&] { return crusher->state == CrusherMachine::kDown; })) << crusher->state;
  for (const auto& e : under) EXPECT_FALSE(e->is_alive) << "one drop crushes them all";
  EXPECT_EQ(LevelObjectTally::by_object["CrusherMachine"].kills - kills, 3) << "the runner's summary counts them";
  EXPECT_TRUE(crusher->landed_object->game_object()->active_self());

  // A boss in the box throws the weight back up; it waits above the boss and drops again once the
  // box is clear.
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return crusher->cooldown_timer <= 0; }));
  Interact();
  ASSERT_TRUE(StepUntil(120, [&] { return crusher->state == CrusherMachine::kUp; }));
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return crusher->cooldown_timer <= 0; }));
  // A standing enemy of the boss tier: the crusher knows a boss by its tier alone.
  Ref<Enemy> boss = Spawn(kStandardKind, zone + Vector3{0, -1.5f, 0});
  ASSERT_TRUE(boss);
  boss->tier = Enemy::kBossTier;
  Step();
  Interact();
  ASSERT_TRUE(StepUntil(120, [&] { return crusher->state == CrusherMachine::kWaiting; }));
  EXPECT_TRUE(boss->is_alive);
  EXPECT_GT(crusher->weight->position().y, crusher->crush_point->position().y + 1.0f) << "held above the boss";
  // The corridor's enemies walk its path whatever their speed: the boss is held in the box.
  EXPECT_FALSE(StepUntil(30, [&] {
    PlaceAt(*boss, zone + Vector3{0, -1.5f, 0});
    return crusher->state != CrusherMachine::kWaiting;
  }));
  PlaceAt(*boss, zone + Vector3{0, -1.5f, 20});
  ASSERT_TRUE(StepUntil(120, [&] { return crusher->state == CrusherMachine::kDown; }));
  EXPECT_NEAR(crusher->weight->position().y, crusher->crush_point->position().y, 1e-3f);

  // The tallies are of one session: the next runtime, or test, starts them again.
  ASSERT_GT(CrusherMachine::uses_total, 0);
  ResetProcessState();  // what a new runtime's creation runs
  EXPECT_EQ(CrusherMachine::uses_total, 0);
  EXPECT_TRUE(LevelObjectTally::by_object.empty());
}

// The launcher fires from a clear line within its reach: each case stands the player beside the
// desk and says whether a volley leaves, and the enemy before a muzzle loses a shot's damage to it.
TEST_P(ConsolesByScene, TheLauncherFiresAVolleyFromAClearLineWithinReachOncePerCooldown) {
  struct Case {
    const char* name;
    float aside;   // metres from the desk along its right
    bool blocked;  // a copy of the desk between the player and the desk
    bool fires;
  };
  for (const Case& c : {Case{"close and clear", 3, false, true}, Case{"out of reach", 9, false, false},
                        Case{"blocked", 4, true, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(GetParam()));
    Ref<LauncherConsole> launcher = Find<LauncherConsole>("Launcher");
    ASSERT_TRUE(launcher && launcher->console && launcher->muzzles.size() == 2);
    const Vector3 forward = launcher->transform()->forward();
    const Vector3 right = launcher->transform()->right();
    const Vector3 desk = launcher->console->position();
    const Vector3 ahead = launcher->muzzles[0]->position() + forward * 5;
    Ref<Enemy> target = Spawn(kStandardKind, ahead);
    ASSERT_TRUE(target);
    PlaceAt(*target, ahead + Vector3{0, -1, 0});
    if (c.blocked) engine::Object::Instantiate(launcher->console->game_object())->transform()->set_position(desk + right * 2);
    StandAt(desk + right * c.aside);
    LookAt(desk);
    const int uses = launcher->uses_total;
    const float health = target->health;
    Interact();
    EXPECT_EQ(launcher->uses_total - uses, c.fires ? 1 : 0);
    Step(30);
    const float lost = health - target->health;
    if (!c.fires) {
      EXPECT_FLOAT_EQ(lost, 0.0f);
      continue;
    }
    EXPECT_GT(lost, 0.0f) << "the shot hit the enemy before its muzzle";
    EXPECT_GT(LevelObjectTally::by_object["EnemyContactDamage"].damage, 0.0) << "the runner's summary counts it";
    EXPECT_GT(launcher->cooldown_timer, 0.0f);
    Interact();
    EXPECT_EQ(launcher->uses_total - uses, 1) << "nothing while it cools down";
  }
}

// Each console stands on the player's side of the level's walls: a line from 6 m towards the
// level's middle, level with it, reaches the lever, the desk and the muzzles without meeting the level.
class ConsolesInEveryLevel : public ConsolesByScene {};

TEST_P(ConsolesInEveryLevel, TheConsolesStandWhereALineFromThePlayersSideReachesThem) {
  ASSERT_TRUE(Load(GetParam()));
  Ref<CrusherMachine> crusher = Find<CrusherMachine>("Crusher");
  Ref<LauncherConsole> launcher = Find<LauncherConsole>("Launcher");
  ASSERT_TRUE(crusher && crusher->aim_target && launcher && launcher->console && launcher->muzzles.size() == 2);
  const Vector3 middle = player->transform()->position();
  for (const Ref<engine::Transform>& part :
       {crusher->aim_target, launcher->console, launcher->muzzles[0], launcher->muzzles[1]}) {
    SCOPED_TRACE(part->game_object()->name());
    const Vector3 at = part->position();
    // Towards the part, stopping short of it (the part's own box is no wall).
    const Vector3 inward = Vector3{middle.x - at.x, 0, middle.z - at.z}.normalized();
    const Vector3 from = at + inward * 6.0f;
    const Vector3 to = at + inward * 0.8f;
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Linecast(from, to, hit, EnemyManager::level_mask()))
        << "a wall stands between the level and it: " << (hit.collider ? hit.collider->game_object()->name() : "");
  }
}

// The stage arenas share one layout, and so does the walled arena on the run clock; the corridor and
// the levels built on it place both consoles against their west wall.
INSTANTIATE_TEST_SUITE_P(DefaultScenes, ConsolesByScene, ::testing::Values("stage_01", "corridor_01"));
INSTANTIATE_TEST_SUITE_P(DefaultScenes, ConsolesInEveryLevel,
                         ::testing::Values("stage_01", "corridor_01", "arena_09", "beam_boss_01", "boss_corridor_01"));

}  // namespace
}  // namespace game
