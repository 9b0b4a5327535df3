// One frame of ten weapons firing at 1,000 enemy hitboxes: four hitscan rifles with a 3 x 3 grid of
// rays, three launchers whose projectiles fly and strike through trigger contacts, and three blast
// weapons whose shots are area damage. Reported per frame and per shot, with the heap allocations
// made inside the timed frames by kind of weapon and in the engine's step (goal: 0 everywhere once
// the pools are warm). And one frame of the spiral weapon's top level late in a run: some 700
// spirals in the air, growing and grown, each moved by its own frame.
#include <benchmark/benchmark.h>

// GCC pairs the malloc/free inside the replaced operators with new/delete call sites and reports a
// mismatch that is not one: both sides of every pair go through the functions below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "src/core/game_state.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/spiral_projectile.h"
#include "src/weapons/weapon_projectile.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

using engine::Vector3;
using game::WeaponBase;

int g_shots = 0;

class BenchRifle : public WeaponBase {
 public:
  void Fire(bool /*automatic*/) override {
    ++g_shots;
    Shoot(false, 0, false, true, 0, false, 0, false, {});
  }
};

class BenchLauncher : public WeaponBase {
 public:
  void Fire(bool /*automatic*/) override {
    ++g_shots;
    ShootVariant(false, false, false, true);
  }
};

class BenchBlaster : public WeaponBase {
 public:
  Vector3 aim{0, 0, 25};
  void Fire(bool /*automatic*/) override {
    ++g_shots;
    DealAreaDamage(engine::Ref<WeaponBase>(this), nullptr, aim, ComputeDamage(0), 6.0f, false, false,
                   transform()->position(), game::AreaDamageCone{});
    ConsumeAmmo(true, 1);
  }
};

ENGINE_COMPONENT(BenchRifle);
ENGINE_COMPONENT(BenchLauncher);
ENGINE_COMPONENT(BenchBlaster);

constexpr int kEnemies = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLauncherRate = 6;  // shots per second
constexpr int kBoltPool = 64;       // each launcher's prewarmed bolts

template <class T>
engine::Ref<T> MakeWeapon(Vector3 at, float rate) {
  auto weapon = engine::GameObject::Create("weapon")->AddComponent<T>();
  weapon->transform()->set_position(at);
  weapon->type_id = 3;
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->level_stats.damage_bonus = 10;
  weapon->level_stats.amount_bonus = 1000000;  // no reloads in the measured frames
  weapon->level_stats.base_cooldown = 1;
  weapon->level_stats.base_fire_rate = rate;
  weapon->level_stats.shots_per_direction = 1;
  weapon->level_stats.speed_bonus = 15;  // projectiles at 30
  weapon->level_stats.reach_bonus = 100;  // hitscan reach (the launchers set their bolts' lifetime)
  weapon->ammo = 1000000;
  weapon->is_firing = true;  // the trigger is held
  return weapon;
}

void BM_TenWeaponsAt1000Hitboxes(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.echo_log = false;
  engine::Runtime runtime(options);
  using game::GameState;
  game::CharacterStats::active = {};
  game::CharacterStats::active.crit_chance_bonus = 0.1f;

  auto player = engine::GameObject::Create("player")->AddComponent<game::PlayerController>();
  player->camera_transform = engine::GameObject::Create("camera")->transform();
  player->body = player->transform();
  player->health = 100;
  GameState::player = player;

  // The run's registry with 500 records over 50 keys, as in the stat benchmark.
  game::RunModifiers::CreateForRun();
  game::RunModifiers::ResetRunCounters();
  for (int key = 1; key <= 50; ++key) {
    for (int i = 0; i < 8; ++i) game::RunModifiers::AddModifier(game::ModifierRecord(key, 0.01f, 1.0f, i));
    game::RunModifiers::AddModifier(game::ModifierRecord(key, 0.01f, 1, 0, 2, 3.0f, 0));
    game::RunModifiers::AddModifier(game::ModifierRecord(key, 0.01f, 1, 0, 0, 0, 0, 29, 10.0f));
  }
  for (int key : {102, 10, 23, 65, 96, 103, 14}) game::RunModifiers::AddModifier(game::ModifierRecord(key, 0.5f, 5));

  // 1,000 enemies in a block ahead of the camera, each with one hitbox.
  const int part = engine::LayerMask::NameToLayer("EnemyPart");
  for (int i = 0; i < kEnemies; ++i) {
    auto go = engine::GameObject::Create("enemy");
    go->transform()->set_position({-18.0f + 4.0f * static_cast<float>(i % 10),
                                   -9.0f + 2.0f * static_cast<float>((i / 10) % 10),
                                   10.0f + 5.0f * static_cast<float>(i / 100)});
    auto enemy = go->AddComponent<game::Enemy>();
    enemy->spawn_id = i + 1;
    enemy->health = 1e12f;  // nobody dies: every frame is the same work
    auto hit = engine::GameObject::Create("hitbox");
    hit->transform()->SetParent(go->transform(), false);
    hit->set_layer(part);
    hit->AddComponent<engine::SphereCollider>()->set_radius(0.8f);
    hit->AddComponent<game::EnemyHitbox>()->owner = enemy;
  }

  // The launchers' pooled projectile: a small kinematic trigger.
  auto holder = engine::GameObject::Create("prefabs");
  holder->SetActive(false);
  auto bolt = engine::GameObject::Create("bolt");
  bolt->transform()->SetParent(holder->transform(), false);
  bolt->set_layer(engine::LayerMask::NameToLayer("PlayerProjectile"));
  auto bolt_collider = bolt->AddComponent<engine::SphereCollider>();
  bolt_collider->set_radius(0.2f);
  bolt_collider->set_is_trigger(true);
  bolt->AddComponent<engine::Rigidbody>()->set_is_kinematic(true);
  bolt->AddComponent<game::WeaponProjectile>();

  std::vector<engine::Ref<WeaponBase>> weapons;
  for (int i = 0; i < 4; ++i) {
    auto rifle = MakeWeapon<BenchRifle>({-6.0f + 4.0f * static_cast<float>(i), 0, 0}, 8);
    rifle->upgrade_counts[33] = rifle->upgrade_counts[34] = rifle->upgrade_counts[38] = 1;  // 3 x 3 rays
    weapons.push_back(rifle);
  }
  for (int i = 0; i < 3; ++i) {
    auto launcher = MakeWeapon<BenchLauncher>({-10.0f + 8.0f * static_cast<float>(i), 1, 0}, kLauncherRate);
    launcher->pool_prefab = bolt;
    launcher->pool_prewarm_count = kBoltPool;
    // A missed bolt ends after 3 s (90 m, past the field), so its pool reaches its steady size
    // within the warm-up; with the rifles' 100 the pool grew through every measured frame.
    launcher->level_stats.reach_bonus = 3;
    weapons.push_back(launcher);
  }
  for (int i = 0; i < 3; ++i) {
    auto blaster = MakeWeapon<BenchBlaster>({0, 0, 0}, 3);
    blaster->aim = {-10.0f + 10.0f * static_cast<float>(i), 0, 20.0f + 5.0f * static_cast<float>(i)};
    weapons.push_back(blaster);
  }

  // Warm-up: pools, buffers and contact pairs settle. The player's start leaves it paused (the
  // run's intro), and a paused game moves no projectile: the bolts would never end. A pool hands
  // out its oldest instance, so every prewarmed bolt is launched once before the measured frames:
  // the first launch of each still makes its physics shape.
  constexpr int kPoolCycleFrames = static_cast<int>(kBoltPool / kLauncherRate / kFrame) + 1;
  for (int f = 0; f < 300 + kPoolCycleFrames; ++f) {
    runtime.Step(kFrame);
    player->paused = false;
    for (auto& w : weapons) w->Tick(kFrame);
  }

  g_shots = 0;
  std::vector<long long> per_weapon(weapons.size(), 0);
  long long weapon_allocations = 0;
  long long step_allocations = 0;
  double weapon_ns = 0;
  double frame_ns = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const long long s0 = g_allocations.load();
    runtime.Step(kFrame);  // projectile flights, trigger contacts and impacts
    const long long a0 = g_allocations.load();
    step_allocations += a0 - s0;
    const auto t1 = std::chrono::steady_clock::now();
    for (size_t wi = 0; wi < weapons.size(); ++wi) {  // the weapons' frame: fire decisions and shots
      const long long b0 = g_allocations.load();
      weapons[wi]->Tick(kFrame);
      per_weapon[wi] += g_allocations.load() - b0;
    }
    const auto t2 = std::chrono::steady_clock::now();
    weapon_allocations += g_allocations.load() - a0;
    benchmark::ClobberMemory();
    weapon_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
    frame_ns += std::chrono::duration<double, std::nano>(t2 - t0).count();
  }
  const long long made = g_allocations.load() - before;  // read before the counters map allocates
  const double frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = frame_ns / frames / 1000.0;
  state.counters["us_weapon_ticks_per_frame"] = weapon_ns / frames / 1000.0;
  state.counters["shots_per_frame"] = static_cast<double>(g_shots) / frames;
  state.counters["us_per_shot"] = g_shots > 0 ? frame_ns / static_cast<double>(g_shots) / 1000.0 : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["weapon_allocs_per_frame"] = static_cast<double>(weapon_allocations) / frames;
  state.counters["step_allocs_per_frame"] = static_cast<double>(step_allocations) / frames;
  // By kind of weapon: the hitscan rifles, the launchers, the blasters.
  auto kind_allocs = [&](size_t from, size_t to) {
    long long n = 0;
    for (size_t wi = from; wi < to; ++wi) n += per_weapon[wi];
    return static_cast<double>(n) / frames;
  };
  state.counters["hitscan_allocs_per_frame"] = kind_allocs(0, 4);
  state.counters["launch_allocs_per_frame"] = kind_allocs(4, 7);
  state.counters["area_allocs_per_frame"] = kind_allocs(7, 10);
  game::RunModifiers::DestroyCurrent();
  GameState::player = {};
  game::CharacterStats::active = {};
}
BENCHMARK(BM_TenWeaponsAt1000Hitboxes)->Unit(benchmark::kMillisecond)->Iterations(600);

// The spiral weapon at its top level late in a run: rings of six, some 700 spirals in flight. They
// are launched two a frame over the warm-up and never end in the measured frames, so those hold
// spirals still growing (their first five seconds) and grown ones. What is measured is the
// engine's step: the spirals' own frames and the physics sync of their moved triggers.
void BM_SpiralsInFlight(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.echo_log = false;
  engine::Runtime runtime(options);
  using game::GameState;
  auto player = engine::GameObject::Create("player")->AddComponent<game::PlayerController>();
  player->camera_transform = engine::GameObject::Create("camera")->transform();
  player->body = player->transform();
  player->health = 100;
  GameState::player = player;

  auto holder = engine::GameObject::Create("prefabs");
  holder->SetActive(false);
  auto spiral = engine::GameObject::Create("spiral");
  spiral->transform()->SetParent(holder->transform(), false);
  spiral->set_layer(engine::LayerMask::NameToLayer("PlayerProjectile"));
  auto collider = spiral->AddComponent<engine::SphereCollider>();
  collider->set_radius(0.3f);
  collider->set_is_trigger(true);
  spiral->AddComponent<engine::Rigidbody>()->set_is_kinematic(true);
  auto visual = engine::GameObject::Create("visual");
  visual->transform()->SetParent(spiral->transform(), false);
  auto shot = spiral->AddComponent<game::SpiralProjectile>();
  shot->motion = game::ProjectileMotion::Free;
  shot->visual = visual->transform();

  constexpr int kInFlight = 720;
  auto weapon = MakeWeapon<WeaponBase>({0, 1, 0}, 0);
  weapon->type_id = 50;
  weapon->level = game::level_passive::kMaxLevel;
  weapon->level_stats.speed_bonus = 13;
  weapon->level_stats.reach_bonus = 1000;  // the spirals' lifetime: none ends while measured
  weapon->pool_prefab = spiral;
  weapon->pool_prewarm_count = kInFlight;
  for (int f = 0; f < kInFlight / 2; ++f) {
    runtime.Step(kFrame);
    player->paused = false;
    for (int k = 0; k < 2; ++k) {
      const float heading = static_cast<float>((2 * f + k) % 6) * 60.0f;
      if (auto launched = weapon->SpawnFromPool({0, 1, 0}, engine::Quaternion::Euler(0, heading, 0))) {
        auto projectile = launched->GetComponent<game::SpiralProjectile>();
        projectile->spiral_angle = heading;
        weapon->InitProjectile(projectile);
      }
    }
  }
  const long long before = g_allocations.load();
  for (auto _ : state) {
    runtime.Step(kFrame);
    player->paused = false;
  }
  const long long made = g_allocations.load() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["in_flight"] = static_cast<double>(kInFlight - static_cast<int>(weapon->pool.size()));
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  GameState::player = {};
}
BENCHMARK(BM_SpiralsInFlight)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace bench
