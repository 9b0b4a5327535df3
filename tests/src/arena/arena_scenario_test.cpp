// The first wave of the default arena, end to end on the real content: a standing player holds the
// default character's starting weapon; the wave's enemies come in through a gate, walk to him over the
// navmesh and hit him; the weapon kills them; they drop experience that he collects; the cleared
// wave opens the shop and raises his level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemies/enemy_spawn_trigger.h"
#include "src/player/player_attachments.h"
#include "src/player/player_controller.h"
#include "src/player/summon_driver.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/run/special_ability_data.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/healing_beam_weapon.h"
#include "src/weapon_kinds/rapid_laser_weapon.h"
#include "src/weapon_kinds/rapid_stream_weapon.h"
#include "src/weapon_kinds/sustained_fire_weapon.h"
#include "src/weapon_kinds/wide_hit_boost_weapon.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class ArenaScenarioTest : public testing::ArenaTest {
 protected:
  // The scripted driver's aim: the view turns to the nearest live enemy's body.
  static void AimAtNearest(PlayerController& player) {
    const EnemyManager* em = GameState::enemy_manager.get();
    if (em == nullptr || !player.camera_transform) return;
    const Vector3 eye = player.camera_transform->position();
    float best = std::numeric_limits<float>::max();
    Vector3 target{};
    bool found = false;
    for (const Ref<Enemy>& e : em->live_enemies) {
      if (!e || !e->is_alive || !e->game_object()->active_in_hierarchy()) continue;
      const Vector3 at = e->effect_anchor ? e->effect_anchor->position() : e->transform()->position();
      const float d = (at - eye).sqr_magnitude();
      if (d < best) {
        best = d;
        target = at;
        found = true;
      }
    }
    if (!found) return;
    const Vector3 d = target - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    constexpr float kDegrees = 57.29578f;
    player.look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player.look_angles.x = std::atan2(-d.y, flat) * kDegrees;
  }
  // The times at which the player lost health over `frames` frames of his own play.
  std::vector<float> LossTimes(int frames) {
    std::vector<float> at;
    float health = player->health;
    for (int frame = 1; frame <= frames; ++frame) {
      Step();
      if (player->health < health) at.push_back(static_cast<float>(frame) / 60.0f);
      health = player->health;
    }
    return at;
  }
};

TEST_F(ArenaScenarioTest, TheStartingWeaponClearsTheFirstWaveThatCameThroughTheGates) {
  ASSERT_TRUE(LoadArena("stage_00", 11));
  // The start-up gave the first character's starting weapon.
  Ref<WeaponBase> weapon;
  for (const auto& row : player->weapons)
    for (const Ref<WeaponBase>& w : row)
      if (w && !weapon) weapon = w;
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->type_id, static_cast<int>(CharacterStats::GetStartingWeaponId(GameState::selected_character_id)));
  ASSERT_TRUE(weapon.As<WideHitBoostWeapon>()) << "the default character's kind, type " << weapon->type_id;
  ASSERT_TRUE(weapon->counter) << "with its ammunition counter";
  ArenaEnemySpawner& spawner_ref = *spawner;
  EnemyManager& enemies = *this->enemies;
  const Vector3 start = player->transform()->position();

  // The wave's burst comes in through a gate and the enemies walk to the standing player.
  ASSERT_TRUE(StepUntil(60 * 8, [&] { return enemies.alive_count > 0; })) << "the first burst";
  const int first_group = enemies.alive_count;
  Step(2);  // the agents join the crowd in the next navigation phase
  for (const Ref<Enemy>& e : enemies.live_enemies) {
    if (!e || !e->is_alive) continue;
    const Ref<engine::Transform> body = e->root ? e->root : e->transform();
    EXPECT_GT((body->position() - start).magnitude(), 20.0f) << "spawned at a gate";
    ASSERT_TRUE(e->agent);
    EXPECT_TRUE(e->agent->is_on_nav_mesh());
  }
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return player->health < 100; })) << "an enemy reached him and hit";
  EXPECT_EQ(enemies.alive_count, first_group) << "nothing has been shot yet";
  EXPECT_LT((player->transform()->position() - start).magnitude(), 0.5f) << "he stands still";

  // Now he fires: the weapon kills every enemy of the wave and he collects what they drop.
  player->input->fire_a_pressed = true;
  const float health_when_firing = player->health;
  int level_before_clear = player->level;
  bool cleared = StepUntil(60 * 60, [&] {
    if (spawner_ref.current_wave >= 1) return true;
    // Drops that land near him fly to him mid-fight: he closes each level-up screen they open.
    if (player->paused) player->Resume();
    AimAtNearest(*player);
    if (!weapon->is_firing) player->input->fire_a_pressed = true;
    level_before_clear = player->level;
    return false;
  });
  ASSERT_TRUE(cleared) << "alive " << enemies.alive_count << ", kills " << player->run_kills;
  EXPECT_GE(player->run_kills, first_group);
  EXPECT_GT(player->level, level_before_clear) << "the cleared wave raised his level";
  EXPECT_TRUE(player->paused) << "and opened the shop";
  // Out of the shop, he walks over to what they dropped until it flies to him.
  player->Resume();
  const auto& drops = GameState::pool_manager->active_pickups;
  ASSERT_FALSE(drops.empty()) << "the kills dropped experience";
  ASSERT_TRUE(StepUntil(60 * 10, [&] {
    // Each level the experience brings opens the level-up screen; he closes it and walks on.
    if (player->paused) player->Resume();
    if (!drops.empty() && drops.front()) {
      engine::Transform& body = *player->transform();
      const Vector3 to = drops.front()->transform()->position() - body.position();
      const Vector3 flat{to.x, 0, to.z};
      if (flat.magnitude() > 0.1f) body.set_position(body.position() + flat.normalized() * 0.08f);
    }
    return drops.empty();
  })) << "he collected every drop";
  EXPECT_GT(player->experience, 0.0f);
  EXPECT_LE(player->health, health_when_firing);
  EXPECT_GT(player->health, 0.0f);
  for (const auto& m : LoggedOfType(engine::LogType::Error)) {
    // The weapons without a kind of their own yet have no prefab for the model pool.
    if (m.condition.rfind("weapon model pool: no prefab", 0) != 0) ADD_FAILURE() << m.condition;
  }
}

// The player holds his fire; the turret of an ability slot, deployed on the ground a few steps from
// the first enemy of the wave, finds it, turns to it and shoots it by itself, showing its own
// shots: slot 0 its trail shots (and it shoots the enemy dead), slot 1 its stream along them,
// slot 2 its laser line.
class DeployedTurretTest : public ArenaScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeployedTurretTest, ADeployedTurretShootsTheFirstEnemy) {
  const int slot = GetParam();
  ASSERT_TRUE(LoadArena("stage_00", 11));
  ASSERT_TRUE(player->attachments);
  ASSERT_GT(player->attachments->deployables.size(), static_cast<size_t>(slot));
  const Ref<WeaponBase> turret = player->attachments->deployables[static_cast<size_t>(slot)];
  ASSERT_TRUE(GameState::timed_entry_list);
  std::function<bool()> mark;
  if (slot == 0) {
    ASSERT_TRUE(turret.As<SustainedFireWeapon>()) << "the slot's turret is a firing kind";
    mark = [&] { return !turret->active_bullets.empty(); };
  } else if (slot == 1) {
    const Ref<RapidStreamWeapon> stream = turret.As<RapidStreamWeapon>();
    ASSERT_TRUE(stream && stream->stream_particles);
    mark = [stream] { return stream->stream_particles->is_playing(); };
  } else {
    const Ref<RapidLaserWeapon> laser = turret.As<RapidLaserWeapon>();
    ASSERT_TRUE(laser && laser->laser_line);
    mark = [laser] { return laser->laser_line->game_object()->active_self(); };
  }

  ASSERT_TRUE(StepUntil(60 * 8, [&] { return enemies->alive_count > 0; })) << "the first burst";
  Step(2);
  Ref<Enemy> target;
  for (const Ref<Enemy>& e : enemies->live_enemies)
    if (e && e->is_alive && !target) target = e;
  ASSERT_TRUE(target);
  const Vector3 at = (target->root ? target->root : target->transform())->position();
  const Vector3 toward_player = player->transform()->position() - at;
  const Vector3 spot = at + Vector3{toward_player.x, 0, toward_player.z}.normalized() * 6.0f;
  // On the floor, whose top is at height 0.
  player->attachments->Deploy(slot, Vector3{spot.x, 0, spot.z});
  ASSERT_TRUE(player->attachments->IsDeployed(slot));
  const int kills_before = player->run_kills;
  const PlayerTower* tower = GameState::timed_entry_list->Find(turret->timed_entry_id);
  ASSERT_NE(tower, nullptr);
  EXPECT_GT(tower->time_left, 0.0f);
  const float health = target->health;

  bool marked = false;
  StepUntil(60 * 15, [&] {
    marked = marked || mark();
    return !target->is_alive || (slot != 0 && marked && target->health < health);
  });
  EXPECT_TRUE(marked) << "slot " << slot << " showed its shots";
  EXPECT_GT(turret->damage_total, 0.0f) << "the turret dealt the damage";
  EXPECT_TRUE(target->health < health || !target->is_alive);
  if (slot == 0) {
    EXPECT_FALSE(target->is_alive) << "health " << target->health << " of " << target->max_health;
    EXPECT_GT(player->run_kills, kills_before);
  }
  for (const auto& row : player->weapons) {
    for (const Ref<WeaponBase>& w : row) {
      if (w) {
        EXPECT_EQ(w->damage_total, 0.0f) << "the player held his fire";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FiringSlots, DeployedTurretTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "slot_" + std::to_string(info.param); });

// The stream turret takes upgrade 8 at each deployment, over the fresh counts the deployment gives
// it: one application, however often it was deployed before.
TEST_F(ArenaScenarioTest, TheStreamTurretHasUpgradeEightOncePerDeployment) {
  ASSERT_TRUE(LoadArena("stage_00", 11));
  const Ref<WeaponBase> stream = player->attachments->deployables[1];
  ASSERT_TRUE(stream.As<RapidStreamWeapon>());
  const Vector3 feet = player->transform()->position();
  for (int deployment = 0; deployment < 2; ++deployment) {
    player->attachments->Deploy(1, Vector3{feet.x + 3, 0, feet.z});
    ASSERT_TRUE(player->attachments->IsDeployed(1));
    EXPECT_EQ(stream->UpgradeCount(RapidStreamWeapon::kDeploymentUpgrade), 1) << "deployment " << deployment;
    player->attachments->RemoveDeployed(1);
    Step();
  }
}

// The healing turret of slot 3 stands with its aiming off: it heals the hurt player standing within
// its radius, every frame, with no enemy about, and neither aims nor fires; a second deployment
// starts it again.
TEST_F(ArenaScenarioTest, TheHealingTurretHealsThePlayerStandingNearIt) {
  ASSERT_TRUE(LoadArena("stage_00", 11));
  spawner->set_enabled(false);
  const Ref<HealingBeamWeapon> healer = player->attachments->deployables[3].As<HealingBeamWeapon>();
  ASSERT_TRUE(healer) << "slot 3's turret heals";
  player->health = 50;
  const Vector3 feet = player->transform()->position();
  player->attachments->Deploy(3, Vector3{feet.x + 2, 0, feet.z});
  ASSERT_TRUE(player->attachments->IsDeployed(3));
  EXPECT_TRUE(GameState::timed_entry_list->Find(healer->timed_entry_id)->aim_disabled);
  Step(60);
  EXPECT_NEAR(player->health, 50.0f + healer->heal_per_second, 0.5f) << "a second's heal";
  EXPECT_EQ(healer->damage_total, 0.0f);
}
// The player starts standing on the arena floor, and the rays of his placed abilities find that
// floor: the turret preview and deploy, the summoning circle and the flying summons' drop point.
std::vector<Vector3>* summon_drops = nullptr;

TEST_F(ArenaScenarioTest, ThePlayerStandsOnTheFloorWhereHisDeployAndSummonsLand) {
  ASSERT_TRUE(LoadArena("stage_01", 5));
  ASSERT_TRUE(player->controller);
  const Vector3 start = player->transform()->position();
  Step(60);
  const Vector3 stood = player->transform()->position();
  EXPECT_NEAR(stood.y, start.y, 0.05f) << "neither falls nor floats at the start";
  EXPECT_TRUE(player->controller->is_grounded());
  engine::RaycastHit feet;
  ASSERT_TRUE(engine::Physics::Raycast(stood, Vector3::down(), feet, 10.0f, EnemyManager::ground_mask()));
  EXPECT_NEAR(feet.distance, kStandHeight, 0.05f) << "the root stands that far above the feet";
  EXPECT_NEAR(feet.point.y, 0.0f, 1e-3f);

  RunModifiers::AddModifier(ModifierRecord(151, 1.0f, 0.0f));
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  SpecialAbilityData& skill = GameState::run_modifier_list->entries[0];
  GameState::current_skill_entry = 0;
  auto aim_down = [&] {
    player->look_angles.x = 50.0f;
    player->camera_transform->set_rotation(engine::Quaternion::Euler(50.0f, player->look_angles.y, 0));
  };

  // Deploy: the preview finds the floor ahead and the aimed slot's turret stands on it.
  skill.charges = skill.max_charges = 1;
  aim_down();
  player->skill_armed = true;
  player->input->fire_a_pressed = true;
  player->Update();
  ASSERT_TRUE(player->attachments->IsDeployed(0));
  const Vector3 turret = player->attachments->deployables[0]->transform()->position();
  EXPECT_NEAR(turret.y, 0.0f, 1e-3f);
  EXPECT_GT((Vector3{turret.x, 0, turret.z} - Vector3{stood.x, 0, stood.z}).magnitude(), 1.0f) << "ahead of him";
  EXPECT_EQ(skill.charges, 0);

  // The summon skill places its circle on the floor ahead.
  SummonDriver* driver = player->attachments->summon_driver.get();
  ASSERT_NE(driver, nullptr);
  ASSERT_TRUE(driver->circle);
  skill.charges = 1;
  aim_down();
  player->UseSummonSkill();
  EXPECT_EQ(skill.charges, 0) << "the ray found the floor";
  EXPECT_TRUE(driver->circle_busy());
  EXPECT_NEAR(driver->circle->position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(driver->circle->game_object()->active_self());

  // The summon ability drops a flying summon above the floor 10 m ahead.
  std::vector<Vector3> drops;
  summon_drops = &drops;
  SummonDriver::spawn_unit = [](int, Vector3 at, float, float, const InvocationSettings&, int) {
    summon_drops->push_back(at);
  };
  player->ability_charge = 100.0f;
  player->UseSummonAbility();
  SummonDriver::spawn_unit = nullptr;
  summon_drops = nullptr;
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_NEAR(drops[0].y, 4.0f, 1e-3f) << "4 m above the floor";
  EXPECT_EQ(player->ability_charge, 0.0f);
}

// The default arena's spawn zone: walking in from the south calls up its three kinds 35 m ahead, in
// the arena's northern half, and the spitter among them shoots its bolts; leaving southwards keeps
// the zone open for the next pass, leaving northwards closes it.
TEST_F(ArenaScenarioTest, TheSouthZoneCallsUpItsKindsAheadUntilThePlayerLeavesNorthwards) {
  constexpr int kSpitter = 21;
  ASSERT_TRUE(LoadArena("stage_01", 5));
  const auto zones = engine::Object::FindObjectsOfType<EnemySpawnTrigger>();
  ASSERT_EQ(zones.size(), 1u);
  const Ref<EnemySpawnTrigger> zone = zones[0];
  ASSERT_TRUE(GameState::game_manager);
  ASSERT_EQ(GameState::game_manager->wave_entries.size(), 1u);
  EXPECT_EQ(GameState::game_manager->wave_entries[0], zone) << "re-armed at each escalation level";
  const float zone_z = zone->transform()->position().z;

  auto place = [&](float z) {
    player->transform()->set_position({0, player->transform()->position().y, z});
    Step(3);
  };
  // The new arrivals of the zone's kinds, with where they stood when they came.
  std::vector<Ref<Enemy>> known(enemies->live_enemies.begin(), enemies->live_enemies.end());
  auto arrivals = [&] {
    std::vector<Vector3> at;
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (!e || std::find(known.begin(), known.end(), e) != known.end()) continue;
      known.push_back(e);
      if (e->kind_id == 47 || e->kind_id == 40 || e->kind_id == kSpitter) at.push_back(e->transform()->position());
    }
    return at;
  };
  place(zone_z - 6);
  arrivals();
  place(zone_z);
  const std::vector<Vector3> first = arrivals();
  ASSERT_EQ(first.size(), 3u);
  for (const Vector3& at : first) {
    EXPECT_LE(std::fabs(at.x), 9.0f);
    EXPECT_NEAR(at.z, zone_z + EnemySpawnTrigger::kSpawnDepth, 2.0f) << "ahead of the player";
    EXPECT_LT(at.z, 30.0f) << "within the arena's walls";
  }
  place(zone_z);
  EXPECT_TRUE(arrivals().empty()) << "once per entry";
  place(zone_z - 6);
  place(zone_z);
  EXPECT_EQ(arrivals().size(), 3u) << "left southwards, the zone stays open";
  bool bolt = false;
  for (int i = 0; i < 60 * 8 && !bolt; ++i) {
    Step();
    for (const Ref<EnemyProjectile>& p : engine::Object::FindObjectsOfType<EnemyProjectile>())
      bolt = bolt || (p->pool_kind == 1 && p->game_object()->active_self());
  }
  EXPECT_TRUE(bolt) << "the spitter's shot cycle fires its bolts";
  arrivals();  // what the arena's own spawner brought meanwhile
  place(zone_z + 6);
  EXPECT_FALSE(zone->game_object()->active_self()) << "left northwards, the zone closes";
  place(zone_z);
  EXPECT_TRUE(arrivals().empty());
}

// An arena enemy's body is the trigger the player's touch meets. One that stands inside the player
// hurts him on the touch and again each time the window after a hit runs out.
TEST_F(ArenaScenarioTest, AnEnemyStandingInsideThePlayerHurtsHimAgainEachTimeHisWindowAfterAHitEnds) {
  ASSERT_TRUE(LoadArena("stage_01", 7));
  spawner->spawn_timer = -1e9f;  // no timed spawns
  const Vector3 at = player->transform()->position();
  Ref<Enemy> e = enemies->SpawnEnemy(48, {at.x + 0.3f, 0, at.z}, true, true, -1, false);
  ASSERT_TRUE(e);
  e->ApplyStun(60);       // it stays where it stands
  e->attack_damage = 2;   // he outlives the scenario
  const std::vector<float> hits = LossTimes(60 * 3);
  ASSERT_FALSE(hits.empty());
  EXPECT_LT(hits.front(), 0.2f) << "hurt by the touch itself";
  const float window = 0.25f;  // no upgrade or item lengthens it here
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], window - 1e-3f);
  // About one touch per window and the physics step that finds it again; its strikes alone come
  // about once a second.
  EXPECT_GE(hits.size(), 9u);
}

// Walls carry the tag on which the enemies' bolts end: a spitter in the pen behind the north wall
// shoots at the player in vain, one in the open hits him with each of its shots.
TEST_F(ArenaScenarioTest, TheArenaWallStopsTheBoltsOfASpitterBehindIt) {
  constexpr int kSpitter = 21;
  ASSERT_TRUE(LoadArena("stage_01", 7));
  spawner->spawn_timer = -1e9f;
  player->transform()->set_position({20, player->transform()->position().y, 22});
  Step(2);
  Ref<Enemy> walled = enemies->SpawnEnemy(kSpitter, {20, 0, 40}, true, true, -1, false);
  Ref<Enemy> open = enemies->SpawnEnemy(kSpitter, {8, 0, 22}, true, true, -1, false);
  ASSERT_TRUE(walled && open);
  for (const Ref<Enemy>& s : {walled, open}) s->ApplyStun(60);  // they keep their places
  // Both fire 4 s after their spawn and every 4 s after; the walled one's bolts would land 0.4 s
  // after the open one's.
  const std::vector<float> hits = LossTimes(60 * 9);
  ASSERT_EQ(hits.size(), 2u) << "only the open spitter's two shots land";
  EXPECT_NEAR(hits[1] - hits[0], 4.0f, 0.05f);
}

// The bullets a run's weapons had in flight when its scene went leave the count that thins out
// new bullet objects: the next run starts from none.
TEST_F(ArenaScenarioTest, TheNextRunCountsNoneOfTheBulletsOfTheLastRunsWeapons) {
  ASSERT_TRUE(LoadArena("stage_01", 5));
  player->look_angles.x = -30.0f;  // into the air, so that the bullets fly their whole life
  ASSERT_TRUE(StepUntil(60 * 2, [&] {
    player->input->fire_a_pressed = true;
    return WeaponBase::live_bullets >= 3;
  }));
  engine::SceneManager::LoadScene("stage_01");
  Step(2);
  ASSERT_TRUE(GameState::player);
  ASSERT_NE(GameState::player, player) << "a new run's player";
  EXPECT_EQ(WeaponBase::live_bullets, 0);
}

}  // namespace
}  // namespace game
