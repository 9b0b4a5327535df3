#pragma once
// A level scene in miniature for the pools: an enemy manager, a player, and a pool manager with
// pickup pools of kinds 0, 3, 6 and 9, a seeker prefab and a corpse prefab for enemy kind 4.
#include <string>
#include <vector>

#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/arena/seeker_orb.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/ragdoll_pieces.h"
#include "src/player/player_controller.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

class PoolTest : public GameStateTest {
 protected:
  static constexpr int kCorpseKind = 4;

  void SetUp() override {
    GameStateTest::SetUp();
    // A fixed seed makes each test draw the same random numbers on every run.
    engine::Random::InitState(7);
    GameState::options.corpses_per_kind = 5;
    GameState::stats.game_variant = 0;
    enemies = MakeWith<EnemyManager>("enemies");
    GameState::enemy_manager = enemies;
    player = MakeWith<PlayerController>("player");
    // Far from the origin, where most tests drop pickups, so the player does not pull those in by
    // accident.
    player->transform()->set_position({100, 0, 100});
    GameState::player = player;

    auto pm_go = MakeObject("pools");
    // Components added to an inactive object do not start yet. The pool lists, prefabs and corpse
    // parent must be set before the object wakes, because Start reads them to fill the pools.
    pm_go->SetActive(false);
    pools = pm_go->AddComponent<PoolManager>();
    for (int kind : {0, 3, 6, 9}) pools->pickup_pools.push_back(FPoolPickup{{}, 2, PickupPrefab(kind), kind});
    pools->seeker_prefab = Dormant("seeker");
    pools->seeker_prefab->AddComponent<SeekerOrb>();
    corpse_parent = MakeObject("corpses")->transform();
    pools->corpse_parent = corpse_parent;
    EnemyPool with_corpse;
    with_corpse.kind = kCorpseKind;
    with_corpse.ragdoll_prefab = CorpsePrefab();
    enemies->enemy_pools.push_back(with_corpse);
    EnemyPool without_corpse;
    without_corpse.kind = 5;
    enemies->enemy_pools.push_back(without_corpse);
    pm_go->SetActive(true);
    Step();  // Start fills the pools
  }

  // An object standing in for a prefab: active itself, asleep under an inactive holder.
  engine::Ref<engine::GameObject> Dormant(const std::string& name) {
    // Created on first use and put to sleep before it gets a child, so no prefab component wakes
    // while it is being set up.
    if (!prefabs) {
      prefabs = MakeObject("prefabs");
      prefabs->SetActive(false);
    }
    return MakeObject(name, prefabs->transform());
  }
  engine::Ref<engine::GameObject> PickupPrefab(int kind) {
    auto go = Dormant("pickup" + std::to_string(kind));
    go->set_layer(engine::LayerMask::NameToLayer("Pickup"));
    auto p = go->AddComponent<Pickup>();
    p->kind = kind;
    // Gives each kind its own worth: kind 0 carries 1 and kind 3 carries 4, numbers the experience
    // and merge checks rely on.
    p->amount = static_cast<float>(kind + 1);
    auto c = go->AddComponent<engine::SphereCollider>();
    c->set_is_trigger(true);
    return go;
  }
  engine::Ref<engine::GameObject> CorpsePrefab() {
    auto go = Dormant("corpse");
    auto r = go->AddComponent<RagdollPieces>();
    r->main_renderer = go->AddComponent<engine::MeshRenderer>();
    r->allow_launch = false;  // posed only: no throw
    return go;
  }
  engine::Ref<Enemy> MakeEnemy(engine::Vector3 at, float health = 100) {
    auto go = MakeObject("enemy");
    go->transform()->set_position(at);
    auto e = go->AddComponent<Enemy>();
    e->health = health;
    go->AddComponent<EnemyHitbox>()->owner = e;
    enemies->live_enemies.push_back(e);
    return e;
  }
  // Returns -1 when no pool serves the kind, which keeps that case apart from a pool that has run
  // dry and returns 0.
  int FreeCount(int kind) const {
    for (const auto& p : pools->pickup_pools) {
      if (p.kind == kind) return static_cast<int>(p.free_pickups.size());
    }
    return -1;
  }

  engine::Ref<engine::GameObject> prefabs;
  engine::Ref<EnemyManager> enemies;
  engine::Ref<PlayerController> player;
  engine::Ref<PoolManager> pools;
  engine::Ref<engine::Transform> corpse_parent;
};

}  // namespace game::testing
