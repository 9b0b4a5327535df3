#pragma once
// Scene-building helpers for the navigation tests: static boxes, agents, and the navmesh build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/testing/runtime_test.h"

namespace engine::navigation_test {

namespace nd = engine::navigation_detail;

class NavTest : public testing::RuntimeTest {
 protected:
  // A navigation-static box whose top face is at pos.y + size.y / 2.
  Ref<BoxCollider> StaticBox(const std::string& name, Vector3 pos, Vector3 size, int area = 0) {
    Ref<GameObject> go = MakeObject(name);
    go->transform()->set_position(pos);
    Ref<BoxCollider> box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    nd::SetNavigationStatic(go, true, area);
    return box;
  }
  // A floor slab with its top at y = 0, spanning [x0, x1] x [z0, z1].
  void Floor(const std::string& name, float x0, float x1, float z0, float z1) {
    StaticBox(name, {(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0});
  }
  // A 2 m high wall standing on the floor.
  void Wall(const std::string& name, Vector3 center, Vector3 size) {
    StaticBox(name, {center.x, size.y / 2, center.z}, size);
  }
  bool Build(const nd::NavMeshBuildSettings& settings = {}) { return nd::BuildSceneNavMesh("nav-test", settings); }

  Ref<NavMeshAgent> Agent(const std::string& name, Vector3 pos) {
    Ref<GameObject> go = MakeObject(name);
    go->transform()->set_position(pos);
    return go->AddComponent<NavMeshAgent>();
  }
  // The arena most tests use: 20 x 20 floor with a wall across x = 0 from z = -6 to 6.
  void WalledArena() {
    Floor("floor", -10, 10, -10, 10);
    Wall("wall", {0, 0, 0}, {1, 2, 12});
  }
  bool Logged(LogType type, const std::string& needle) const {
    const auto& all = logged();
    return std::any_of(all.begin(), all.end(), [&](const testing::LoggedMessage& m) {
      return m.type == type && m.condition.find(needle) != std::string::npos;
    });
  }
  static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

}  // namespace engine::navigation_test
