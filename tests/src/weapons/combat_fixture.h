#pragma once
// A small combat scene: the weapon tables, a run registry, a player with a camera at the origin
// looking down +z, and enemies whose hitboxes record the hits they receive.
#include <string>
#include <vector>

#include "engine/math/layer_mask.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// A hitbox that keeps every hit record it receives, then applies it as the enemy's would.
class RecordingHitbox : public EnemyHitbox {
 public:
  std::vector<HitInfo> hits;
  bool TakeHit(const HitInfo& hit) override {
    hits.push_back(hit);
    return EnemyHitbox::TakeHit(hit);
  }
  float TotalDamage() const {
    float sum = 0;
    for (const HitInfo& h : hits) sum += h.damage;
    return sum;
  }
};

class CombatTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    RunModifiers::CreateForRun();
    engine::Random::InitState(7);
    stats = engine::detail::NewObject<WeaponStatsTable>();
    classes = engine::detail::NewObject<WeaponClassTable>();
    items = engine::detail::NewObject<WeaponItemTable>();
    catalogue = engine::detail::NewObject<WeaponaryTable>();
    GameState::weapon_stats_table = stats;
    GameState::weapon_class_table = classes;
    GameState::weaponary_table = catalogue;
    player = MakeWith<PlayerController>("player");
    StartPlayer(*player);
    for (auto& row : player->weapons) row.clear();  // the tests arrange the weapon rows
    player->camera_transform = MakeObject("camera")->transform();
    player->body = player->transform();
    player->weapon_item_table = items;
    player->health = 100;
    GameState::player = player;
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    GameStateTest::TearDown();
  }

  // A weapon of the type at the player's position, with 46 zero counters and the level stats.
  engine::Ref<WeaponBase> MakeWeapon(int type_id, WeaponLevelStats level = DefaultLevel()) {
    auto weapon = MakeWith<WeaponBase>("weapon " + std::to_string(type_id));
    weapon->type_id = type_id;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = level;
    return weapon;
  }
  static WeaponLevelStats DefaultLevel() {
    WeaponLevelStats l;
    l.damage_bonus = 10;
    l.amount_bonus = 6;
    l.base_cooldown = 1;
    l.base_fire_rate = 2;
    l.shots_per_direction = 1;
    l.reach_bonus = 100;
    return l;
  }
  void SetStats(int type_id, const WeaponStatsRecord& row) {
    stats->second_map.Remove(WeaponId{type_id});
    stats->second_map.Add(WeaponId{type_id}, row);
  }
  void SetItem(int type_id, const WeaponItemRecord& row) {
    items->map.Remove(WeaponId{type_id});
    items->map.Add(WeaponId{type_id}, row);
  }
  void SetClasses(int type_id, std::vector<int> list) {
    WeaponClassRecord r;
    for (int c : list) r.classes.push_back(WeaponClass{c});
    classes->map.Add(WeaponId{type_id}, r);
  }

  struct Target {
    engine::Ref<Enemy> enemy;
    engine::Ref<RecordingHitbox> hitbox;
  };
  // An enemy at the position with one spherical hitbox on the enemy layer.
  Target MakeEnemy(engine::Vector3 position, int spawn_id, float health = 1000, float radius = 0.5f) {
    auto go = MakeObject("enemy " + std::to_string(spawn_id));
    go->transform()->set_position(position);
    Target t;
    t.enemy = go->AddComponent<Enemy>();
    t.enemy->spawn_id = spawn_id;
    t.enemy->health = health;
    t.enemy->max_health = health;
    t.hitbox = AddHitbox(t.enemy, engine::Vector3::zero(), radius);
    return t;
  }
  engine::Ref<RecordingHitbox> AddHitbox(engine::Ref<Enemy> enemy, engine::Vector3 offset, float radius,
                                         float multiplier = 1) {
    auto part = MakeObject("hitbox", enemy->transform());
    part->transform()->set_local_position(offset);
    part->set_layer(engine::LayerMask::NameToLayer("EnemyPart"));
    part->set_tag("EnemyPart");  // what the weapons' enemy test looks for
    part->AddComponent<engine::SphereCollider>()->set_radius(radius);
    auto hitbox = part->AddComponent<RecordingHitbox>();
    hitbox->owner = enemy;
    hitbox->damage_multiplier = multiplier;
    return hitbox;
  }
  // A wall of the floor-and-props layers across the z axis at that depth.
  engine::Ref<engine::GameObject> MakeWall(float z) {
    auto wall = MakeObject("wall");
    wall->transform()->set_position({0, 0, z});
    wall->set_layer(engine::LayerMask::NameToLayer("Props"));
    wall->AddComponent<engine::BoxCollider>()->set_size({50, 50, 0.2f});
    return wall;
  }

  engine::Ref<WeaponStatsTable> stats;
  engine::Ref<WeaponClassTable> classes;
  engine::Ref<WeaponItemTable> items;
  engine::Ref<WeaponaryTable> catalogue;
  engine::Ref<PlayerController> player;
};

}  // namespace game::testing
