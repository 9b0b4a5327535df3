/*
 * Builds small physics scenes and records the messages they produce. A test derived from
 * PhysicsTest places colliders, adds a ContactRecorder to the objects it watches, steps the frames
 * and then compares the log. Text entries from all recorders land in one list in order of arrival,
 * while the full collision and controller hit data stay on the recorder that received them.
 */
#pragma once
// Shared scene-building helpers for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/runtime_test.h"

namespace engine::physics_test {

// Logs every physics message it hears as "<object>.<message>(<other>)" into one shared list.
class ContactRecorder : public Behaviour {
 public:
  // The list outlives each test in the process, which is why SetUp empties it.
  static std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
  }
  void OnTriggerEnter(Ref<Collider> other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(Ref<Collider> other) override { Add("TriggerStay", other); }
  void OnTriggerExit(Ref<Collider> other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.collider());
    // Overwritten by each enter; stay and exit leave it alone.
    last_collision = c;
  }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider()); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider()); }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    // Controller hits are kept here and add nothing to the shared log.
    controller_hits.push_back(hit);
  }

  Collision last_collision;
  std::vector<ControllerColliderHit> controller_hits;

 private:
  void Add(const char* what, Ref<Collider> other) {
    // An empty reference is written as "null" instead of being followed for its name.
    log().push_back(name() + "." + what + "(" + (other ? other->name() : std::string("null")) + ")");
  }
};

class PhysicsTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ContactRecorder::log().clear();
  }

  Ref<BoxCollider> Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0, bool trigger = false) {
    Ref<GameObject> go = MakeObject(name);
    go->set_layer(layer);
    // Layer and position are set before the collider is added, so it starts out in its final
    // place.
    go->transform()->set_position(pos);
    Ref<BoxCollider> box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_is_trigger(trigger);
    return box;
  }
  Ref<SphereCollider> Sphere(const std::string& name, Vector3 pos, float radius, int layer = 0, bool trigger = false) {
    Ref<GameObject> go = MakeObject(name);
    go->set_layer(layer);
    go->transform()->set_position(pos);
    Ref<SphereCollider> s = go->AddComponent<SphereCollider>();
    s->set_radius(radius);
    s->set_is_trigger(trigger);
    return s;
  }
  // Steps frames until n fixed steps have run (0.02 s each at 50 frames per second).
  void FixedSteps(int n) { Step(n, 0.02f); }
  // Returns a copy, so a result taken before further steps does not grow with them.
  std::vector<std::string> Log() const { return ContactRecorder::log(); }
};

}  // namespace engine::physics_test
