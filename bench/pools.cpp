// One pool-manager update in variant B with 3,000 live pickups and 20,000 grid drops on the floor,
// reported per item: it runs every frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;
using engine::Vector3;

constexpr int kPickups = 3000;
constexpr int kDrops = 20000;

void BM_PoolManagerUpdate(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.echo_log = false;
  engine::Runtime runtime(options);
  using game::GameState;

  // The manager and player go into GameState's static references before the pool object is
  // activated and stepped, so its code can find them from the first frame.
  auto enemies = engine::GameObject::Create("enemies")->AddComponent<game::EnemyManager>();
  enemies->is_variant_b = true;
  GameState::enemy_manager = enemies;
  auto player = engine::GameObject::Create("player")->AddComponent<game::PlayerController>();
  GameState::player = player;

  auto holder = engine::GameObject::Create("prefabs");
  // The template hangs under an inactive parent, so it isn't active in the scene itself.
  holder->SetActive(false);
  auto prefab = engine::GameObject::Create("gem");
  prefab->transform()->SetParent(holder->transform(), false);
  prefab->AddComponent<game::Pickup>()->pickup_kind = 6;  // large gems never merge

  auto pm_go = engine::GameObject::Create("pools");
  // Kept inactive while its pools, mesh and materials are filled in, so activation below happens
  // with the setup complete.
  pm_go->SetActive(false);
  auto pm = pm_go->AddComponent<game::PoolManager>();
  pm->pickup_pools.push_back(game::FPoolPickup{{}, kPickups, prefab, 6});
  pm->drop_mesh = engine::detail::NewObject<engine::Mesh>();
  for (auto& m : pm->bucket_materials) m = engine::detail::NewObject<engine::Material>();
  pm_go->SetActive(true);
  runtime.Step(1.0f / 60.0f);  // Start prewarms the pickups

  // Everything lies outside the player's pickup radius, so the frame is the steady cost.
  for (int i = 0; i < kPickups; ++i) {
    // Both coordinates fall in [20, 220), at least 28 m from the origin; i = 100 gives x = 20 +
    // 730 mod 200 = 150 and z = 20 + 310 mod 200 = 130.
    const float a = static_cast<float>(i);
    pm->GetPooled(6, {20.0f + std::fmod(a * 7.3f, 200.0f), 0, 20.0f + std::fmod(a * 3.1f, 200.0f)},
                  engine::Quaternion::identity());
  }
  for (int i = 0; i < kDrops; ++i) {
    const float a = static_cast<float>(i);
    Vector3 at{-150.0f + std::fmod(a * 1.7f, 300.0f), 0, -150.0f + std::fmod(a * 0.61f, 300.0f)};
    // A drop within 10 m of the origin has x between -10 and 10, so the shift puts it past 10 m:
    // (-3, 0, 4) becomes (17, 0, 4).
    if (at.sqr_magnitude() < 100.0f) at.x += 20.0f;
    pm->PlaceDrop(at, 1 + i % 7, -1, 0, 0, false);
  }
  runtime.Step(1.0f / 60.0f);

  double ns = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Called directly rather than through runtime.Step, so the timing leaves out the rest of the
    // frame.
    pm->Update();
    benchmark::ClobberMemory();
    ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  const double per_frame = ns / static_cast<double>(state.iterations());
  state.counters["us_per_update"] = per_frame / 1000.0;
  // Divides by the 23,000 items requested, not by a live count: 230 us per update reads as 10 ns.
  state.counters["ns_per_item"] = per_frame / (kPickups + kDrops);
  state.counters["live_pickups"] = static_cast<double>(pm->active_pickups.size());
  // These statics outlive the local runtime, so they are emptied before it is destroyed.
  GameState::enemy_manager = {};
  GameState::player = {};
  GameState::pool_manager = {};
}
BENCHMARK(BM_PoolManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
