// The level objects of the default arenas, each measured by its own effect with the spawner off:
// the hazard boxes, the damage-link zones, the drop zones, the scene's own enemies, the loot
// carrier, the tokens and the props.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/testing/input_driver.h"
#include "src/arena/key_checkpoint_zone.h"
#include "src/arena/level_up_shrine.h"
#include "src/arena/collectible_token.h"
#include "src/arena/drop_scatter.h"
#include "src/arena/hover_prop.h"
#include "src/arena/loot_carrier.h"
#include "src/arena/pickup.h"
#include "src/arena/player_zone_effect.h"
#include "src/arena/pool_manager.h"
#include "src/arena/triggered_bounce_mover.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/enemies/area_hit_zone.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

using testing::Find;

// Loads a default arena, switches the spawner off and sets up one level object at a time, then
// compares health, pickup counts, flags or positions before and after. The fixture's helpers load
// the scene, place the player, spawn enemies that neither walk nor die easily, and count active
// pickups. The tests look objects up by scene name and type, and assert them before use. Many
// checks take a difference from a reading made just before the action, so that reading has to stay
// ahead of it.
class LevelObjectsScenario : public testing::ArenaTest {
 protected:
  // The spawner is switched off after every load, so a test that loads a second scene must come
  // through here again.
  bool Load(const std::string& scene) {
    if (!LoadArena(scene)) return false;
    spawner->set_enabled(false);  // the enemies below are the only ones
    return true;
  }
  // Stands the player's feet on the floor at (x, z).
  void StandAt(float x, float z) { player->transform()->set_position({x, kStandHeight, z}); }
  // A million health lets an enemy survive the tests' hits, and zero speed keeps it at the
  // distance it was given. A test that wants a death lowers the health or calls Die itself. The
  // result is empty if the spawn failed.
  Ref<Enemy> Spawn(int kind, Vector3 at) {
    Ref<Enemy> e = enemies->SpawnEnemy(kind, at, false, false, -1, false);
    if (e) {
      e->health = e->max_health = 1e6f;
      e->move_speed = 0;
    }
    return e;
  }
  // Counts only what is active now; empty entries in the list are skipped.
  int PickupsOfKind(int kind) const {
    const auto& active = GameState::pool_manager->active_pickups;
    return static_cast<int>(std::count_if(active.begin(), active.end(),
                                          [kind](const Ref<Pickup>& p) { return p && p->pickup_kind == kind; }));
  }
};

TEST_F(LevelObjectsScenario, TheDamageBoxTakesATenthOfMaximumHealthASecondOnceHoweverManyBoxesOverlap) {
  ASSERT_TRUE(Load("stage_01"));
  Ref<PlayerZoneEffect> zone = Find<PlayerZoneEffect>("Damage");
  ASSERT_TRUE(zone);
  ASSERT_EQ(zone->effect, ZoneEffectKind::Damage);
  const float max = player->GetMaxHealth();
  for (int boxes : {1, 2}) {
    SCOPED_TRACE(boxes);
    // The second pass lists the same box twice, a complete overlap. Counting each box would take a
    // fifth of the health instead of a tenth.
    if (boxes == 2) zone->boxes.push_back(zone->boxes[0]);
    const Vector3 centre = zone->boxes[0]->position();
    StandAt(centre.x, centre.z);
    player->health = max;
    // The tally is static and carries over from the first pass, so only its growth is compared.
    const double tallied = PlayerController::damage_taken_by_hazard["PlayerZoneEffect"];
    Step(60);
    // Sixty frames are one second. With a maximum of 100 the loss must lie between 9 and 11.
    EXPECT_NEAR(max - player->health, 0.1f * max, 0.01f * max);
    EXPECT_NEAR(PlayerController::damage_taken_by_hazard["PlayerZoneEffect"] - tallied, max - player->health, 0.01f * max)
        << "the runner's summary counts it for its class";
    EXPECT_TRUE(zone->sound_playing);
    StandAt(0, 0);
    const float outside = player->health;
    Step(30);
    EXPECT_FLOAT_EQ(player->health, outside) << "nothing outside";
    EXPECT_FALSE(zone->sound_playing);
  }
}

TEST_F(LevelObjectsScenario, TheSlowBoxSlowsTheWalkWhileTheFeetAreInIt) {
  ASSERT_TRUE(Load("stage_02"));
  Ref<PlayerZoneEffect> zone = Find<PlayerZoneEffect>("Slow");
  ASSERT_TRUE(zone);
  const Vector3 centre = zone->boxes[0]->position();
  // Stands still for three frames so that the zone's factor is in force, then walks along x for
  // six and returns the distance covered. The walk is short because the factor is read afterwards,
  // with the player still expected in the box.
  const auto walk = [&](float x, float z) {
    StandAt(x, z);
    player->input->move = {0, 0};
    Step(3);
    const Vector3 from = player->transform()->position();
    player->input->move = {1, 0};
    Step(6);
    player->input->move = {0, 0};
    return (player->transform()->position() - from).magnitude();
  };
  const float slowed = walk(centre.x, centre.z);
  EXPECT_FLOAT_EQ(player->move_speed_factor, 0.6f);
  const float free = walk(0, 0);
  EXPECT_FLOAT_EQ(player->move_speed_factor, 1.0f) << "set back every frame outside";
  // Keeps the ratio below from dividing by almost nothing if the player did not move at all.
  ASSERT_GT(free, 0.1f);
  EXPECT_NEAR(slowed / free, 0.6f, 0.1f);
}

TEST_F(LevelObjectsScenario, LinkZonesCarryABossHitToFiveEnemiesAroundItAndDropADyingOne) {
  ASSERT_TRUE(Load("stage_01"));
  RunModifiers::AddModifier(ModifierRecord(kModDamageSharing, 1.0f, 0.0f));
  // The modifier and this frame come before the boss is spawned, so the link item is already
  // counted when the boss gets its zone.
  Step();  // the player counts his link items each frame
  ASSERT_GT(player->link_item_count, 0);
  Ref<Enemy> boss = Spawn(70, {0, 0, 20});  // the volley turret, a boss of the content
  ASSERT_TRUE(boss && boss->IsBoss());
  boss->health = boss->max_health = 1e6f;
  auto* standard = dynamic_cast<StandardEnemyBehaviour*>(boss->behaviour.get());
  ASSERT_TRUE(standard && standard->link_zone) << "the boss carries a link zone from the pool";
  const Vector3 at = (boss->root ? boss->root : boss->transform())->position();
  std::vector<Ref<Enemy>> around;
  // Six enemies in a row, 2 to 7 units from the boss: one more than the zone has slots for.
  for (int i = 0; i < 6; ++i) around.push_back(Spawn(40, at + Vector3{2.0f + i, 0, 0}));
  Step(3);
  AreaHitZone& zone = *standard->link_zone;
  // Looks into the zone's live entries at each call, so the same lambda shows who is linked now,
  // also after a death.
  const auto linked = [&](const Ref<Enemy>& e) {
    return std::any_of(zone.entries.begin(), zone.entries.end(), [&](const LinkEntry& s) { return s.enemy == e; });
  };
  const int count = static_cast<int>(std::count_if(around.begin(), around.end(), linked));
  EXPECT_EQ(count, AreaHitZone::kSlots) << "a sixth waits for a free slot";
  EXPECT_FALSE(linked(boss)) << "never itself";

  std::vector<float> before;
  for (const auto& e : around) before.push_back(e->health);
  HitInfo hit;
  hit.damage = 30;
  const float boss_before = boss->health;
  boss->main_hitbox->TakeHit(hit);
  // The damage actually dealt is measured, as it need not equal the 30 of the hit. The linked
  // enemies are compared with this figure, within 5 percent.
  const float dealt = boss_before - boss->health;
  for (std::size_t i = 0; i < around.size(); ++i) {
    const float lost = before[i] - around[i]->health;
    if (linked(around[i])) {
      EXPECT_NEAR(lost, dealt, 0.05f * dealt) << "a linked enemy takes the boss's damage";
    } else {
      // The enemy left without a slot must lose nothing at all, though it stands in the same row.
      EXPECT_FLOAT_EQ(lost, 0.0f);
    }
  }

  // A linked enemy dies: its slot frees at once, and it is hit no more.
  auto dying = std::find_if(around.begin(), around.end(), linked);
  ASSERT_NE(dying, around.end());
  const Ref<Enemy> dead = *dying;
  dead->Die({}, 0, {}, false, false);
  Step();
  EXPECT_FALSE(linked(dead));
  // Read after the death, so a second hit on the boss that still reached this enemy would show as
  // a change.
  const float dead_health = dead->health;
  boss->main_hitbox->TakeHit(hit);
  EXPECT_FLOAT_EQ(dead->health, dead_health);
}

TEST_F(LevelObjectsScenario, ABossWhoseZoneAFullPoolHandedOnHurtsNoEnemyAroundItsNewOwner) {
  ASSERT_TRUE(Load("stage_01"));
  RunModifiers::AddModifier(ModifierRecord(kModDamageSharing, 1.0f, 0.0f));
  Step();
  ASSERT_GT(player->link_item_count, 0);
  Ref<Enemy> boss = Spawn(70, {0, 0, 20});
  ASSERT_TRUE(boss && boss->IsBoss());
  auto* standard = dynamic_cast<StandardEnemyBehaviour*>(boss->behaviour.get());
  ASSERT_TRUE(standard && standard->link_zone);
  // Keeps hold of the zone itself, because the boss's own link to it is expected to be empty by
  // the end.
  const Ref<AreaHitZone> taken = standard->link_zone;
  // Chargers (standard enemies) far from the boss take every other zone of the pool, and one more
  // takes the boss's.
  Ref<Enemy> last;
  // Spawns on a grid of eight per row, 2 units apart, until the zone changes owner: number 10
  // stands at x = -30 + 2 * 2 = -26, z = -30 + 1 * 2 = -28. The loop ends right after the spawn
  // that took the zone, so last is the new owner. The limit of 64 stops it if no handover happens.
  for (int i = 0; i < 64 && taken->owner == boss; ++i) last = Spawn(46, {-30.0f + (i % 8) * 2.0f, 0, -30.0f + (i / 8) * 2.0f});
  ASSERT_TRUE(last);
  ASSERT_EQ(taken->owner, last) << "the full pool handed the boss's zone on";
  std::vector<Ref<Enemy>> around;
  const Vector3 at = (last->root ? last->root : last->transform())->position();
  for (int i = 0; i < 3; ++i) around.push_back(Spawn(41, at + Vector3{0, 0, 1.5f + i}));
  Step(3);
  // The zone must really link one of the three. Otherwise their unchanged health after the hit
  // would prove nothing.
  ASSERT_TRUE(std::any_of(taken->entries.begin(), taken->entries.end(),
                          [&](const LinkEntry& s) { return s.enemy == around[0] || s.enemy == around[1] || s.enemy == around[2]; }))
      << "the zone links the enemies around its new owner";
  std::vector<float> before;
  for (const auto& e : around) before.push_back(e->health);
  HitInfo hit;
  hit.damage = 30;
  // The hit goes to the former owner, whose damage must no longer travel through the zone.
  boss->main_hitbox->TakeHit(hit);
  for (std::size_t i = 0; i < around.size(); ++i) EXPECT_FLOAT_EQ(around[i]->health, before[i]) << i;
  EXPECT_FALSE(standard->link_zone) << "the boss's link went with its zone";
}

TEST_F(LevelObjectsScenario, Stage3sFloorZonesScatterTheExperienceOfItsKills) {
  ASSERT_TRUE(Load("stage_03"));
  ASSERT_TRUE(enemies->has_zones);
  ASSERT_TRUE(player->zone_root && player->zone_root->child_count() == 4);
  const Ref<engine::Transform> zone_t = player->zone_root->GetChild(0);
  Ref<DropScatter> zone = zone_t->GetComponent<DropScatter>();
  ASSERT_TRUE(zone);
  // The player is placed by hand before the kill, so his position does not depend on where the
  // scene starts him.
  StandAt(-20, -20);
  // A kill at the zone's front face: a pickup of 10 at least.
  const Vector3 front = zone_t->position() + zone_t->forward() * (zone_t->lossy_scale().z * 0.45f);
  Ref<Enemy> e = Spawn(40, front);
  ASSERT_TRUE(e);
  Step(2);
  const int pickups = PickupsOfKind(DropScatter::kDropPool);
  // Spawn gave the enemy a million health, so it is cut to 1 for the hit of 10 to kill.
  e->health = 1;
  HitInfo hit;
  hit.damage = 10;
  e->main_hitbox->TakeHit(hit);
  EXPECT_FALSE(e->is_alive);
  // No frame is stepped after the hit: the zone has to count and drop within the kill itself.
  EXPECT_GE(zone->dropped, 10);
  EXPECT_GE(PickupsOfKind(DropScatter::kDropPool) - pickups, 1);
  // Takes the largest value among the active pickups of this kind, which must be exactly 10.
  int value = 0;
  for (const Ref<Pickup>& p : GameState::pool_manager->active_pickups)
    if (p && p->pickup_kind == DropScatter::kDropPool) value = std::max(value, p->value);
  EXPECT_EQ(value, 10);
}

TEST_F(LevelObjectsScenario, TheDestroyTargetsJoinTheLiveListOnceAndStayOutOfThePoolsAndTheLiveCount) {
  ASSERT_TRUE(Load("stage_01"));
  const Ref<Enemy> target = Find<Enemy>("TargetA");
  ASSERT_TRUE(target);
  // A reference to the manager's own list, so the second count sees what the five frames did to
  // it.
  const auto& live = enemies->live_enemies;
  EXPECT_EQ(std::count(live.begin(), live.end(), target), 1);
  Step(5);
  EXPECT_EQ(std::count(live.begin(), live.end(), target), 1) << "registered once";
  EXPECT_EQ(target->root, target->transform());
  // Read before the death and compared eight seconds later: the target's death must not lower the
  // count of live enemies.
  const int alive = enemies->alive_count;
  target->Die({}, 0, {}, false, false);
  Step(60 * 8);
  EXPECT_EQ(enemies->alive_count, alive);
  for (const auto& pool : enemies->enemy_pools)
    EXPECT_EQ(std::count(pool.free.begin(), pool.free.end(), target), 0) << "no spawn reuses the scene's target";
}

TEST_F(LevelObjectsScenario, TheCorridorsLootCarrierDropsExperienceAsItLosesHealth) {
  ASSERT_TRUE(Load("corridor_01"));
  Ref<LootCarrier> carrier = Find<LootCarrier>("LootCarrier");
  ASSERT_TRUE(carrier && carrier->carrier_enemy);
  Step(2);
  EXPECT_LT((carrier->transform()->position() - player->transform()->position()).magnitude(), 60.0f)
      << "its course starts near the player";
  Enemy& e = *carrier->carrier_enemy;
  // The test takes 3.5 drops' worth of health in all, so the carrier needs more than four to
  // outlive it.
  ASSERT_GT(e.health, 4.0f * static_cast<float>(carrier->health_per_drop));
  const int before = PickupsOfKind(LootCarrier::kExperiencePool);
  // Below one drop's worth, nothing; past three, three drops at once.
  e.health -= 0.5f * static_cast<float>(carrier->health_per_drop);
  Step();
  EXPECT_EQ(PickupsOfKind(LootCarrier::kExperiencePool), before);
  // With the half taken before, 3.5 drops' worth is gone, which makes three whole drops, all
  // expected within the next frame.
  e.health -= 3.0f * static_cast<float>(carrier->health_per_drop);
  Step();
  EXPECT_EQ(PickupsOfKind(LootCarrier::kExperiencePool) - before, 3);
  // Far from the player it goes.
  player->transform()->set_position(carrier->transform()->position() + Vector3{0, 0, -250});
  // At 250 units the carrier's object itself must go, so the search by name comes back empty.
  Step(2);
  EXPECT_FALSE(Find<LootCarrier>("LootCarrier"));
}

TEST_F(LevelObjectsScenario, WalkingIntoATokenCollectsItForEverySlotAndItStaysHidden) {
  ASSERT_TRUE(Load("stage_01"));
  // Every flag starts out false, so flag 0 can turn true only through the pickup below.
  GameState::settings.collectible_flags.assign(16, false);
  Ref<CollectibleToken> token = Find<CollectibleToken>("Token0");
  ASSERT_TRUE(token);
  const Vector3 at = token->transform()->position();
  StandAt(at.x, at.z);
  ASSERT_TRUE(StepUntil(30, [&] { return GameState::settings.collectible_flags[0]; }));
  EXPECT_FALSE(token->game_object()->active_self());
  // Written at once: the settings file read back holds it.
  GameState::settings.collectible_flags.assign(16, false);
  // The flags in memory were just cleared, so a true one after this call must have come from the
  // file.
  GameState::ReadSettings(false);
  ASSERT_TRUE(GameState::settings.collectible_flags[0]);
  ASSERT_TRUE(Load("stage_01"));
  EXPECT_FALSE(Find<CollectibleToken>("Token0")->game_object()->active_self()) << "hidden on the next visit";
  // A token that was not collected still shows, so the reload hides only the one whose flag is
  // set.
  EXPECT_TRUE(Find<CollectibleToken>("Token1")->game_object()->active_self());
}

TEST_F(LevelObjectsScenario, TheShopSignHoversAndTheWeightDropsOnceOnTheFloor) {
  ASSERT_TRUE(Load("stage_01"));
  Ref<HoverProp> sign = Find<HoverProp>("ShopSign");
  Ref<TriggeredBounceMover> weight = Find<TriggeredBounceMover>("DropWeight");
  ASSERT_TRUE(sign && weight);
  Step(10);
  EXPECT_TRUE(sign->active) << "its scene event started the hover";
  // Taken once the hover is running; half a second later the height must differ.
  const float y0 = sign->spinner->transform()->position().y;
  Step(30);
  EXPECT_NE(sign->spinner->transform()->position().y, y0) << "it bobs";
  // The fall gets up to twenty seconds. Only in the finished state is the moved part compared with
  // its end point, to a thousandth of a unit.
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return weight->state == TriggeredBounceMover::kFinished; }));
  EXPECT_NEAR((weight->moved->position() - weight->to_point->position()).magnitude(), 0.0f, 1e-3f);
}

TEST_F(LevelObjectsScenario, TheShrineOpensOneLevelUpScreenWithAnExtraChoiceOnM) {
  ASSERT_TRUE(Load("stage_02"));
  Ref<LevelUpShrine> shrine = Find<LevelUpShrine>("Shrine");
  ASSERT_TRUE(shrine && shrine->prompt);
  const Vector3 at = shrine->transform()->position();
  // Two units away counts as near and six as out of reach, so the shrine's radius must lie between
  // them.
  StandAt(at.x + 2, at.z);
  Step();
  EXPECT_TRUE(shrine->prompt->active_self());
  StandAt(at.x + 6, at.z);
  Step();
  EXPECT_FALSE(shrine->prompt->active_self()) << "out of its radius";
  StandAt(at.x + 2, at.z);
  // The first press opens the screen and the second must do nothing. Each press is released with a
  // frame of its own, so the second counts as a new one.
  for (int press = 0; press < 2; ++press) {
    engine::testing::InputDriver::Press("<Keyboard>/m");
    Step();
    engine::testing::InputDriver::Release("<Keyboard>/m");
    Step();
    if (press == 0) {
      EXPECT_TRUE(player->extra_choice);
      EXPECT_TRUE(player->paused) << "the level-up screen is up";
      EXPECT_FALSE(shrine->prompt->active_self());
      // Undoes the first press by hand. Were the flag or the pause left standing, the checks after
      // the loop could not tell whether the second press had set them again.
      player->extra_choice = false;
      player->Resume();
      Step();
    }
  }
  EXPECT_FALSE(player->extra_choice) << "once per scene";
  EXPECT_FALSE(player->paused);
}

// With a screen already up (the run shop the station opened), the shrine opens nothing over it: the
// two screens would hold the run paused for good. It stays unused and opens once the screen closes.
TEST_F(LevelObjectsScenario, TheShrineWaitsWhileAnotherScreenHoldsTheRunPaused) {
  ASSERT_TRUE(Load("stage_02"));
  Ref<LevelUpShrine> shrine = Find<LevelUpShrine>("Shrine");
  ASSERT_TRUE(shrine);
  const Vector3 at = shrine->transform()->position();
  StandAt(at.x + 2, at.z);
  Step();
  // The player already stands within reach of the shrine, so only the open shop can keep the next
  // press from working.
  player->OpenShop(false, false, false, 0, false, false);
  ASSERT_TRUE(player->paused) << "the run shop holds the run";
  engine::testing::InputDriver::Press("<Keyboard>/m");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/m");
  Step();
  EXPECT_FALSE(player->extra_choice) << "no level-up over the shop";
  // Being turned away must not use the shrine up, or the press after the shop closes would find it
  // spent.
  EXPECT_FALSE(shrine->used);
  // The shop is closed and the run resumed before the key is tried again; the frame that follows
  // lets the shrine see the run going.
  player->shop->CloseShop();
  player->Resume();
  Step();
  engine::testing::InputDriver::Press("<Keyboard>/m");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/m");
  Step();
  EXPECT_TRUE(player->extra_choice) << "the shop closed: the shrine's screen opens";
  EXPECT_TRUE(shrine->used);
}

TEST_F(LevelObjectsScenario, TheCheckpointRecordsItsDestinationOnceWhenThePlayerHoldsMInIt) {
  ASSERT_TRUE(Load("stage_01"));
  Ref<KeyCheckpointZone> zone = Find<KeyCheckpointZone>("Checkpoint");
  ASSERT_TRUE(zone && zone->destination_target);
  Step();
  EXPECT_TRUE(zone->armed) << "nothing without the player";
  // The key goes down outside and stays down while the player is moved in. Holding it on entry is
  // enough; no fresh press inside is needed.
  engine::testing::InputDriver::Press("<Keyboard>/m");
  Step();
  EXPECT_TRUE(zone->armed) << "M outside the zone";
  const Vector3 at = zone->transform()->position();
  StandAt(at.x, at.z);
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/m");
  EXPECT_TRUE(zone->player_inside);
  EXPECT_FALSE(zone->armed);
  EXPECT_EQ(zone->destination, zone->destination_target->position());
  // The target is moved so that a second recording would show: the stored destination would then
  // equal the new position.
  zone->destination_target->set_position({0, 0, 0});
  engine::testing::InputDriver::Press("<Keyboard>/m");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/m");
  EXPECT_NE(zone->destination, zone->destination_target->position()) << "once";

  // A zone that fires at start records on its first frame, player or not; without its target it
  // goes home and switches its collider off.
  auto go = engine::Object::Instantiate(zone->game_object());
  Ref<KeyCheckpointZone> early = go->GetComponent<KeyCheckpointZone>();
  // All of the copy's settings are made before its first frame, as it fires at start. The home
  // marker is its own transform, already moved, so the recorded destination is (50, 0, 50).
  early->fire_at_start = true;
  early->use_target = false;
  early->zone_collider = go->GetComponent<engine::Collider>();
  go->transform()->set_position({50, 0, 50});
  early->home_marker = go->transform();
  // Fifty units off on both axes, and M is up, so neither the player nor the key can be what fires
  // it.
  StandAt(0, 0);
  Step(2);
  EXPECT_FALSE(early->armed);
  EXPECT_EQ(early->destination, (Vector3{50, 0, 50}));
  EXPECT_FALSE(early->zone_collider->enabled());
}

TEST_F(LevelObjectsScenario, TheDefaultScenesHoldEachOfTheSixteenTokensOnce) {
  // One counter for each token index, added up over the four scenes. A token missing everywhere
  // leaves 0 and one placed twice gives 2, so both fail the final check for 1.
  std::vector<int> seen(CollectibleToken::kTokenCount, 0);
  for (const char* scene : {"stage_01", "stage_02", "stage_03", "corridor_01"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(Load(scene));
    for (const Ref<CollectibleToken>& t : engine::Object::FindObjectsOfType<CollectibleToken>(true)) {
      // The range is asserted before the index is used, since a bad one would write outside the
      // vector.
      ASSERT_GE(t->index, 0);
      ASSERT_LT(t->index, CollectibleToken::kTokenCount);
      EXPECT_TRUE(t->active);
      ++seen[static_cast<std::size_t>(t->index)];
    }
  }
  for (int i = 0; i < CollectibleToken::kTokenCount; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << "token " << i;
}

}  // namespace
}  // namespace game
