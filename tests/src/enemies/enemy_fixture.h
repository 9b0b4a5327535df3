#pragma once
// A level in miniature for the enemy framework: a game manager with an attribute table, an enemy
// manager (variant A unless a test says otherwise), a player with a HUD and its gauges, and a run's
// modifier registry. Enemies are built in code or taken from pools of code-built prefabs.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/core/other_tables.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// Logs every run event it receives, so tests can check which events a hit raised and in what order.
class EventLog : public RunEffect {
 public:
  explicit EventLog(std::vector<int>* log_) : log(log_) {}
  std::vector<int>* log;
  void Trigger() override { log->push_back(event_id); }
  void TriggerWithEvent(int event) override { log->push_back(event); }
};

// The HUD parts the combat code writes to, made in code: the status gauges (from the content's
// gauge prefab), the health and shield texts, the health and experience bars and the boss bar.
inline void BuildHudParts(GameHud& hud) {
  auto make = [](const char* name) { return engine::GameObject::Create(name); };
  auto gauges = hud.game_object()->AddComponent<HudGaugeBar>();
  gauges->gaugePrefab = engine::Resources::Load<HudGauge>("prefabs/hud/gauge");
  gauges->mainParent = make("gauge row")->transform();
  gauges->mirrorParent = make("gauge mirror")->transform();
  hud.gaugeBar = gauges;
  hud.healthText = make("health text")->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  hud.shieldText = make("shield text")->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  for (engine::Ref<FillBarMarker>* bar : {&hud.healthBar, &hud.xpBar}) {
    *bar = make("bar")->AddComponent<FillBarMarker>();
    (*bar)->fillImage = make("fill")->AddComponent<engine::Image>();
    (*bar)->ready = true;
  }
  hud.bossBarImage = make("boss bar")->AddComponent<engine::Image>();
}

// Whether the HUD's status gauge of the key is on show.
inline bool GaugeShown(const GameHud& hud, int key) {
  if (!hud.gaugeBar) return false;
  const auto it = hud.gaugeBar->mainGauges.find(GaugeKey(key));
  return it != hud.gaugeBar->mainGauges.end() && it->second && it->second->game_object()->active_self();
}

class EnemyTest : public GameStateTest {
 protected:
public:
  static constexpr int kKind = 20;  // an ordinary kind of health class 0

 protected:

  void SetUp() override {
    GameStateTest::SetUp();
    engine::Random::InitState(11);
    RunModifiers::CreateForRun();
    GameState::stats.game_variant = 0;
    GameState::meta_upgrade_levels.assign(30, 0);
    GameState::stats.kills_by_kind.assign(135, 0);
    GameState::stats.kinds_killed.assign(135, 0);
    GameState::stats.weapon_counts.assign(79, 0);
    GameState::stats.arena.character_rows.assign(6, CharacterProgress{});

    auto gm_go = MakeObject("GameManager");
    gm_go->SetActive(false);
    gm = gm_go->AddComponent<GameManager>();
    attributes = engine::detail::NewObject<EnemyAttributesTable>();
    Attributes(kKind, 100, 10, 4, 0);
    Attributes(105, 1000, 30, 2, 0);
    Attributes(10, 500, 20, 3, 0);
    weapon_stats = engine::detail::NewObject<WeaponStatsTable>();
    gm->enemy_attributes_table = attributes;
    gm->weapon_stats_table = weapon_stats;
    // Published by hand: the manager stays asleep, so it does not check the tables a test leaves out.
    gm->Publish();

    // The player starts before the manager exists, so that the tests' first frame starts the manager.
    player = MakeWith<PlayerController>("Player");
    StartPlayer(*player);
    auto em_go = MakeObject("EnemyManager");
    em_go->SetActive(false);
    enemies = em_go->AddComponent<EnemyManager>();
    em_go->SetActive(true);
    player->health = 100;
    hud = MakeWith<GameHud>("Hud");
    hud->player = player;
    BuildHudParts(*hud);
    player->hud = hud;
    GameState::player = player;
    PlayerController::instance = player;
    CharacterStats::active = {};
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    engine::Time::set_time_scale(1);
    GameStateTest::TearDown();
  }

  // Inside a level the enemy manager's flag decides the variant.
  void VariantB() {
    GameState::stats.game_variant = 1;
    enemies->is_variant_b = true;
  }

  void Attributes(int kind, float health, float damage, float speed, float acceleration) {
    FEnemyAttributes a;
    a.health = health;
    a.damage = damage;
    a.speed = speed;
    a.acceleration = acceleration;
    if (attributes->map.ContainsKey(static_cast<EnemyKind>(kind))) attributes->map.Remove(static_cast<EnemyKind>(kind));
    attributes->map.Add(static_cast<EnemyKind>(kind), a);
  }

  // A live enemy built in code: a body collider on the enemy layer with its hitbox, initialised.
  engine::Ref<Enemy> MakeEnemy(int kind = kKind, int tier = 0, engine::Vector3 at = {0, 0, 0}, bool behaviour = false) {
    auto go = MakeObject("enemy" + std::to_string(kind));
    go->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kEnemyLayer));
    go->transform()->set_position(at);
    auto e = go->AddComponent<Enemy>();
    e->tier = tier;
    auto box = go->AddComponent<EnemyHitbox>();
    box->owner = e;
    e->main_hitbox = box;
    go->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
    if (behaviour) e->behaviour = go->AddComponent<StandardEnemyBehaviour>();
    e->Initialize(kind, -1);
    enemies->live_enemies.push_back(e);
    enemies->alive_count += 1;
    return e;
  }

  // A dormant object standing in for a prefab.
  engine::Ref<engine::GameObject> Dormant(const std::string& name) {
    if (!prefabs) {
      prefabs = MakeObject("prefabs");
      prefabs->SetActive(false);
    }
    return MakeObject(name, prefabs->transform());
  }
  engine::Ref<engine::GameObject> EnemyPrefab(int kind, bool flying = false) {
    auto go = Dormant("enemy_prefab" + std::to_string(kind));
    auto e = go->AddComponent<Enemy>();
    e->kind_id = kind;
    e->is_flying = flying;
    auto box = go->AddComponent<EnemyHitbox>();
    box->owner = e;
    e->main_hitbox = box;
    return go;
  }
  void AddPool(int kind, int count, bool flying = false) {
    EnemyPool pool;
    pool.kind = kind;
    pool.count = count;
    pool.prefab = EnemyPrefab(kind, flying);
    enemies->enemy_pools.push_back(pool);
  }

  // A weapon of a type with the upgrade counts given as (index, count) pairs.
  engine::Ref<WeaponBase> MakeWeapon(int type_id, std::initializer_list<std::pair<int, int>> upgrades = {}) {
    auto w = MakeWith<WeaponBase>("weapon" + std::to_string(type_id));
    w->type_id = type_id;
    w->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    for (auto [index, count] : upgrades) w->upgrade_counts[static_cast<std::size_t>(index)] = count;
    return w;
  }
  void StatsRow(int type_id, const WeaponStatsRecord& row) { weapon_stats->second_map.Add(static_cast<WeaponId>(type_id), row); }

  static HitInfo Hit(float damage, engine::Ref<WeaponBase> weapon = {}) {
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = damage;
    return hit;
  }

  engine::Ref<GameManager> gm;
  engine::Ref<EnemyAttributesTable> attributes;
  engine::Ref<WeaponStatsTable> weapon_stats;
  engine::Ref<EnemyManager> enemies;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
  engine::Ref<engine::GameObject> prefabs;
};

}  // namespace game::testing
