// The frame of 1,000 standard enemies that each carry a damage-link zone (the run with link items):
// every zone searches its three rings and keeps its five links. Reported per frame and per zone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "src/enemies/area_hit_zone.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;

constexpr int kEnemies = 1000;

// One zone with its five beams, each shaped by four points.
Ref<game::AreaHitZone> MakeZone(const Ref<game::Enemy>& owner) {
  auto go = engine::GameObject::Create("zone");
  go->SetActive(false);
  Ref<game::AreaHitZone> zone = go->AddComponent<game::AreaHitZone>();
  for (int i = 0; i < game::AreaHitZone::kSlots; ++i) {
    auto beam = engine::GameObject::Create("beam");
    beam->transform()->SetParent(go->transform(), false);
    auto chain = engine::GameObject::Create("chain");
    chain->transform()->SetParent(beam->transform(), false);
    for (int k = 0; k < 4; ++k) engine::GameObject::Create("p")->transform()->SetParent(chain->transform(), false);
    game::LinkEntry entry;
    entry.effect = beam->AddComponent<engine::VisualEffect>();
    entry.chain_root = chain->transform();
    zone->entries.push_back(entry);
  }
  zone->owner = owner;
  go->SetActive(true);
  return zone;
}

void BM_LinkZoneFrame(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.echo_log = false;
  engine::Runtime runtime(options);
  const int layer = engine::LayerMask::NameToLayer(game::EnemyManager::kEnemyLayer);
  std::vector<Ref<game::AreaHitZone>> zones;
  // A field 100 by 100 with an enemy every 3 units: each ring search finds a handful.
  for (int i = 0; i < kEnemies; ++i) {
    auto go = engine::GameObject::Create("enemy");
    go->set_layer(layer);
    go->transform()->set_position({3.0f * static_cast<float>(i % 32), 0, 3.0f * static_cast<float>(i / 32)});
    go->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
    Ref<game::Enemy> enemy = go->AddComponent<game::Enemy>();
    auto hitbox = go->AddComponent<game::EnemyHitbox>();
    hitbox->owner = enemy;
    enemy->main_hitbox = hitbox;
    zones.push_back(MakeZone(enemy));
  }
  for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60.0f);

  double ns = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Ref<game::AreaHitZone>& zone : zones) zone->Update();
    benchmark::ClobberMemory();
    ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  const double per_frame = ns / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = per_frame / 1e6;
  state.counters["us_per_zone"] = per_frame / 1000.0 / kEnemies;
}
BENCHMARK(BM_LinkZoneFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
