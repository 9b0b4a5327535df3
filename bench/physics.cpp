// Physics costs: overlap and ray queries through our layer against the same queries made directly
// on Bullet (printed as ratios), and one fixed step of a crowded arena.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColliders = 2000;
constexpr int kBodies = 200;
constexpr float kArea = 100.0f;  // colliders spread over [-kArea, kArea] in x and z
constexpr int kEnemyLayer = 7;

// Deterministic spread: a small LCG, so both worlds get the same positions.
struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

std::vector<engine::Vector3> BasePositions() {
  Lcg r;
  std::vector<engine::Vector3> out;
  for (int i = 0; i < kColliders; ++i) out.push_back({r.Range(-kArea, kArea), 0.5f, r.Range(-kArea, kArea)});
  return out;
}

// A runtime over the project's content that logs nothing.
engine::RuntimeOptions QuietOptions() {
  engine::RuntimeOptions options;
  options.content_dir = PROJECT_CONTENT_DIR;
  options.echo_log = false;
  return options;
}

// The crowd benchmarks' field: this many colliders over [-kCrowdHalf, kCrowdHalf] in x and z.
constexpr int kCrowd = 1000;
constexpr float kCrowdHalf = 25.0f;

engine::Vector3 CrowdSpot(Lcg& r, float y) { return {r.Range(-kCrowdHalf, kCrowdHalf), y, r.Range(-kCrowdHalf, kCrowdHalf)}; }

engine::Vector3 Wobble(engine::Vector3 base, int i, int frame) {
  const float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
  return {base.x + std::sin(t), base.y, base.z + std::cos(t)};
}

std::vector<engine::Vector3> QueryPoints(int n) {
  Lcg r;
  r.s = 999;
  std::vector<engine::Vector3> out;
  for (int i = 0; i < n; ++i) out.push_back({r.Range(-kArea, kArea), 0.5f, r.Range(-kArea, kArea)});
  return out;
}

// Our engine: kinematic bodies with sphere colliders on the enemy layer.
struct OurWorld {
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<engine::Ref<engine::Transform>> movers;
  std::vector<engine::Vector3> bases = BasePositions();

  OurWorld() {
    runtime = std::make_unique<engine::Runtime>(QuietOptions());
    for (int i = 0; i < kColliders; ++i) {
      auto go = engine::GameObject::Create("Enemy");
      go->set_layer(kEnemyLayer);
      go->transform()->set_position(bases[static_cast<size_t>(i)]);
      go->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
      go->AddComponent<engine::Rigidbody>()->set_is_kinematic(true);
      movers.push_back(go->transform());
    }
    engine::Physics::OverlapSphere({0, 0, 0}, 1);  // build the Bullet side once
  }
  void Move(int frame) {
    for (size_t i = 0; i < movers.size(); ++i) movers[i]->set_position(Wobble(bases[i], static_cast<int>(i), frame));
  }
};

// The same scene made directly on Bullet, with the collision filter we would write by hand.
struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btSphereShape sphere{0.5f};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<engine::Vector3> bases = BasePositions();

  BulletWorld() {
    for (int i = 0; i < kColliders; ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&sphere);
      o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      const engine::Vector3 p = bases[static_cast<size_t>(i)];
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addCollisionObject(o.get(), 1 << kEnemyLayer, -1);
      objects.push_back(std::move(o));
    }
  }
  void Move(int frame) {
    for (size_t i = 0; i < objects.size(); ++i) {
      const engine::Vector3 p = Wobble(bases[i], static_cast<int>(i), frame);
      objects[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
      world.updateSingleAabb(objects[i].get());
    }
  }
  struct Collect : btCollisionWorld::ContactResultCallback {
    btCollisionObject* self = nullptr;
    std::array<const btCollisionObject*, 64> found{};
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
      for (int i = 0; i < count; ++i)
        if (found[static_cast<size_t>(i)] == other) return 0;
      if (count < static_cast<int>(found.size())) found[static_cast<size_t>(count++)] = other;
      return 0;
    }
  };
  int Overlap(engine::Vector3 c, float r) {
    btSphereShape shape(r);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
    Collect cb;
    cb.self = &probe;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = 1 << kEnemyLayer;
    world.contactTest(&probe, cb);
    return cb.count;
  }
  bool Ray(engine::Vector3 from, engine::Vector3 dir, float len) {
    const btVector3 a(from.x, from.y, from.z), b = a + btVector3(dir.x, dir.y, dir.z) * len;
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = 1 << kEnemyLayer;
    world.rayTest(a, b, cb);
    return cb.hasHit();
  }
};

double Ns(Clock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// Per frame: every collider moves, then 100 overlap queries of radius 5. Moving the transforms is
// the game's cost; pushing them to Bullet is timed on both sides (ours inside the first query).
void BM_OverlapSphereNonAllocVsBullet(benchmark::State& state) {
  OurWorld ours;
  BulletWorld direct;
  const auto points = QueryPoints(100);
  std::array<engine::Ref<engine::Collider>, 64> buffer;
  const int mask = 1 << kEnemyLayer;
  double ours_ns = 0, bullet_ns = 0;
  int64_t queries = 0, found_ours = 0, found_bullet = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    ours.Move(frame);
    auto t0 = Clock::now();
    for (const auto& p : points) found_ours += engine::Physics::OverlapSphereNonAlloc(p, 5.0f, buffer, mask);
    auto t1 = Clock::now();
    direct.Move(frame);
    for (const auto& p : points) found_bullet += direct.Overlap(p, 5.0f);
    auto t2 = Clock::now();
    ours_ns += Ns(t1 - t0);
    bullet_ns += Ns(t2 - t1);
    queries += static_cast<int64_t>(points.size());
  }
  state.counters["ours_ns_per_query"] = ours_ns / static_cast<double>(queries);
  state.counters["bullet_ns_per_query"] = bullet_ns / static_cast<double>(queries);
  state.counters["ratio"] = ours_ns / bullet_ns;
  state.counters["same_results"] = found_ours == found_bullet ? 1 : 0;
}
BENCHMARK(BM_OverlapSphereNonAllocVsBullet)->Unit(benchmark::kMillisecond);

// Per frame: every collider moves, then 1,000 rays of length 50 in random directions.
void BM_RaycastsPerFrameVsBullet(benchmark::State& state) {
  OurWorld ours;
  BulletWorld direct;
  const auto points = QueryPoints(1000);
  std::vector<engine::Vector3> dirs;
  Lcg r;
  for (int i = 0; i < 1000; ++i) {
    const float a = r.Range(0, 6.2831853f);
    dirs.push_back({std::cos(a), 0, std::sin(a)});
  }
  const int mask = 1 << kEnemyLayer;
  double ours_ns = 0, bullet_ns = 0;
  int64_t rays = 0, hits_ours = 0, hits_bullet = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    ours.Move(frame);
    engine::RaycastHit hit;
    auto t0 = Clock::now();
    for (size_t i = 0; i < points.size(); ++i) hits_ours += engine::Physics::Raycast(points[i], dirs[i], hit, 50.0f, mask);
    auto t1 = Clock::now();
    direct.Move(frame);
    for (size_t i = 0; i < points.size(); ++i) hits_bullet += direct.Ray(points[i], dirs[i], 50.0f);
    auto t2 = Clock::now();
    ours_ns += Ns(t1 - t0);
    bullet_ns += Ns(t2 - t1);
    rays += static_cast<int64_t>(points.size());
  }
  state.counters["ours_ns_per_ray"] = ours_ns / static_cast<double>(rays);
  state.counters["bullet_ns_per_ray"] = bullet_ns / static_cast<double>(rays);
  state.counters["ratio"] = ours_ns / bullet_ns;
  state.counters["same_results"] = hits_ours == hits_bullet ? 1 : 0;
}
BENCHMARK(BM_RaycastsPerFrameVsBullet)->Unit(benchmark::kMillisecond);

// The crowd of the aura and line-cast benchmarks: kCrowd kinematic capsules standing on their feet
// (an offset centre, as enemies' bodies have) at random spots, with their transforms and spots.
void MakeStandingCrowd(Lcg& r, std::vector<engine::Ref<engine::Transform>>& movers, std::vector<engine::Vector3>& bases) {
  for (int i = 0; i < kCrowd; ++i) {
    auto go = engine::GameObject::Create("Enemy");
    go->set_layer(kEnemyLayer);
    bases.push_back(CrowdSpot(r, 0));
    go->transform()->set_position(bases.back());
    auto capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.4f);
    capsule->set_height(1.8f);
    capsule->set_center({0, 0.9f, 0});
    go->AddComponent<engine::Rigidbody>()->set_is_kinematic(true);
    movers.push_back(go->transform());
  }
}

// The crowd's next frame: every capsule moved, then the physics synced, outside any timing.
void StepCrowd(const std::vector<engine::Ref<engine::Transform>>& movers, const std::vector<engine::Vector3>& bases, int frame,
               int mask) {
  for (size_t i = 0; i < movers.size(); ++i) movers[i]->set_position(Wobble(bases[i], static_cast<int>(i), frame));
  engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1.0f, mask);
}

// An aura over a dense crowd: 1,000 kinematic capsules standing on their feet (an offset centre, as
// enemies' bodies have) in a 50 m square, all moving each frame, then 25 overlaps of radius 15 that
// take the first 50 colliders in creation order, as a crowd of protectors does.
void BM_CrowdAuraOverlap(benchmark::State& state) {
  engine::Runtime runtime(QuietOptions());
  Lcg r{777};
  std::vector<engine::Ref<engine::Transform>> movers;
  std::vector<engine::Vector3> bases;
  MakeStandingCrowd(r, movers, bases);
  std::vector<engine::Vector3> centres;
  for (int i = 0; i < 25; ++i) centres.push_back(CrowdSpot(r, 1.0f));
  std::array<engine::Ref<engine::Collider>, 50> buffer;
  const int mask = 1 << kEnemyLayer;
  double ns = 0;
  int64_t queries = 0, found = 0;
  int frame = 0;
  for (auto _ : state) {
    StepCrowd(movers, bases, ++frame, mask);
    auto t0 = Clock::now();
    for (const auto& c : centres) found += engine::Physics::OverlapSphereNonAlloc(c, 15.0f, buffer, mask);
    ns += Ns(Clock::now() - t0);
    queries += static_cast<int64_t>(centres.size());
  }
  state.counters["ns_per_query"] = ns / static_cast<double>(queries);
  state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(queries);
}
BENCHMARK(BM_CrowdAuraOverlap)->Unit(benchmark::kMillisecond);

// Casts from every tenth member of the standing crowd, each frame after the crowd has stepped:
// `cast(member's position, enemy mask)` makes one and says whether it met anything; reported per
// cast, with the share that did under `met_name`.
template <class Cast>
void CrowdCasts(benchmark::State& state, uint32_t seed, const char* met_name, Cast cast) {
  engine::Runtime runtime(QuietOptions());
  Lcg r{seed};
  std::vector<engine::Ref<engine::Transform>> movers;
  std::vector<engine::Vector3> bases;
  MakeStandingCrowd(r, movers, bases);
  const int mask = 1 << kEnemyLayer;
  double ns = 0;
  int64_t casts = 0, met = 0;
  int frame = 0;
  for (auto _ : state) {
    StepCrowd(movers, bases, ++frame, mask);
    auto t0 = Clock::now();
    for (size_t i = 0; i < movers.size(); i += 10) {
      met += cast(movers[i]->position(), mask) ? 1 : 0;
      ++casts;
    }
    ns += Ns(Clock::now() - t0);
  }
  state.counters["ns_per_cast"] = ns / static_cast<double>(casts);
  state.counters[met_name] = static_cast<double>(met) / static_cast<double>(casts);
}

// Lines of sight over a dense crowd: the aura benchmark's 1,000 moving capsules, then 100 line
// casts from crowd members' eyes up to a spot above the middle of the field, as the enemies'
// culling asks whether anything stands between them and the player's view: each line runs among
// the crowd's heads for its first few metres and above them for the rest.
void BM_CrowdLineCasts(benchmark::State& state) {
  const engine::Vector3 target{0, 3.0f, 0};
  CrowdCasts(state, 4242, "blocked_share", [&](engine::Vector3 at, int mask) {
    // From just in front of the eye, towards the target: past the caster's own capsule.
    const engine::Vector3 eye = at + engine::Vector3{0, 1.6f, 0};
    const engine::Vector3 from = eye + (target - eye).normalized() * 0.5f;
    return engine::Physics::Linecast(from, target, mask);
  });
}
BENCHMARK(BM_CrowdLineCasts)->Unit(benchmark::kMillisecond);

// Shots' sphere casts through a dense crowd: the aura benchmark's 1,000 moving capsules, then 100
// casts of a 0.2 m sphere, 1.5 m long, from crowd members' chests towards the middle of the field,
// as a flying shot asks what its next frame's stretch meets: about half of them hit a capsule.
void BM_CrowdSphereCasts(benchmark::State& state) {
  CrowdCasts(state, 9191, "hit_share", [](engine::Vector3 at, int mask) {
    // Towards the field's middle, from just past the caster's own capsule.
    const engine::Vector3 chest = at + engine::Vector3{0, 1.2f, 0};
    const engine::Vector3 dir = (engine::Vector3{0, 1.2f, 0} - chest).normalized();
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(chest + dir * 0.7f, 0.2f, dir, hit, 1.5f, mask);
  });
}
BENCHMARK(BM_CrowdSphereCasts)->Unit(benchmark::kMillisecond);

// The syncs of a crowd on carriers, as the arena's: 1,000 carriers, each with an enemy below it
// (a trigger capsule standing on its feet, off its origin) and its head and contact spheres. Each
// frame every carrier steps a little and the next query syncs the crowd, then every carrier turns
// where it stands (towards the player) and the next query syncs it again.
void BM_CrowdCarrierSync(benchmark::State& state) {
  engine::Runtime runtime(QuietOptions());
  constexpr int kHeadLayer = kEnemyLayer + 1, kEmptyLayer = 20;
  Lcg r{4321};
  std::vector<engine::Ref<engine::Transform>> carriers;
  std::vector<engine::Vector3> bases;
  for (int i = 0; i < kCrowd; ++i) {
    auto carrier = engine::GameObject::Create("Carrier");
    bases.push_back(CrowdSpot(r, 1.0f));
    carrier->transform()->set_position(bases.back());
    auto enemy = engine::GameObject::Create("Enemy");
    enemy->set_layer(kEnemyLayer);
    enemy->transform()->SetParent(carrier->transform(), false);
    auto body = enemy->AddComponent<engine::CapsuleCollider>();
    body->set_radius(0.5f);
    body->set_height(2.0f);
    body->set_center({0, -1.0f, 0});
    body->set_is_trigger(true);
    auto head = engine::GameObject::Create("Head");
    head->set_layer(kHeadLayer);
    head->transform()->SetParent(enemy->transform(), false);
    head->transform()->set_local_position({0, -0.2f, 0});
    auto head_sphere = head->AddComponent<engine::SphereCollider>();
    head_sphere->set_radius(0.3f);
    head_sphere->set_is_trigger(true);
    auto contact = engine::GameObject::Create("Contact");
    contact->set_layer(kEnemyLayer);
    contact->transform()->SetParent(enemy->transform(), false);
    auto contact_sphere = contact->AddComponent<engine::SphereCollider>();
    contact_sphere->set_radius(1.3f);
    contact_sphere->set_is_trigger(true);
    carriers.push_back(carrier->transform());
  }
  auto sync = [] { engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1.0f, 1 << kEmptyLayer); };
  sync();
  double move_ns = 0, turn_ns = 0;
  int64_t frames = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < carriers.size(); ++i) {
      const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
      carriers[i]->set_position(bases[i] + engine::Vector3{std::sin(t), 0, std::cos(t)});
    }
    auto t0 = Clock::now();
    sync();
    auto t1 = Clock::now();
    for (size_t i = 0; i < carriers.size(); ++i) {
      const float a = static_cast<float>(frame) * 0.03f + static_cast<float>(i);
      carriers[i]->set_rotation(engine::Quaternion::LookRotation({std::sin(a), 0, std::cos(a)}));
    }
    auto t2 = Clock::now();
    sync();
    auto t3 = Clock::now();
    move_ns += Ns(t1 - t0);
    turn_ns += Ns(t3 - t2);
    ++frames;
  }
  state.counters["move_sync_us"] = move_ns / 1000.0 / static_cast<double>(frames);
  state.counters["turn_sync_us"] = turn_ns / 1000.0 / static_cast<double>(frames);
}
BENCHMARK(BM_CrowdCarrierSync)->Unit(benchmark::kMillisecond);

// One fixed step: 2,000 moving kinematic colliders (a trigger zone among them) and 200 dynamic
// bodies falling onto and resting on a floor.
void BM_FixedStepArena(benchmark::State& state) {
  OurWorld ours;
  auto floor = engine::GameObject::Create("Floor");
  floor->transform()->set_position({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->set_size({2 * kArea + 10, 1, 2 * kArea + 10});
  auto zone = engine::GameObject::Create("Zone");
  auto zone_box = zone->AddComponent<engine::BoxCollider>();
  zone_box->set_size({40, 4, 40});
  zone_box->set_is_trigger(true);
  Lcg r;
  r.s = 4242;
  for (int i = 0; i < kBodies; ++i) {
    auto go = engine::GameObject::Create("Crate");
    go->transform()->set_position({r.Range(-kArea, kArea), r.Range(1, 10), r.Range(-kArea, kArea)});
    go->AddComponent<engine::BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
    go->AddComponent<engine::Rigidbody>();
  }
  int frame = 0;
  double step_ns = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    ++frame;
    ours.Move(frame);
    auto t0 = Clock::now();
    ours.runtime->Step(0.02f);  // exactly one fixed step per frame
    auto t1 = Clock::now();
    step_ns += Ns(t1 - t0);
    ++steps;
  }
  state.counters["ns_per_step"] = step_ns / static_cast<double>(steps);
}
BENCHMARK(BM_FixedStepArena)->Unit(benchmark::kMillisecond);

}  // namespace
