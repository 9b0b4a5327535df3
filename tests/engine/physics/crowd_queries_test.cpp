// Queries over a moving crowd, checked against a reference worked out from the shapes themselves:
// every collider's sphere or capsule is measured against the query directly, so what the world's
// candidate walks skip, reorder or stop early on shows as a wrong answer.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

constexpr int kCrowdLayer = 9;
constexpr int kOtherLayer = 4;
constexpr int kCrowdMask = 1 << kCrowdLayer;
constexpr int kOtherMask = 1 << kOtherLayer;
// Closer than this to a surface, the world's tests and the reference may disagree by rounding: such
// a query is moved until nothing lies that near.
constexpr float kAmbiguous = 0.05f;
// Bullet's ray and cast tests stop up to a few centimetres short of a surface met at a slant: hits
// nearer to each other than this may come in either order.
constexpr float kCastTolerance = 0.1f;

// One collider as the reference sees it: a segment swept by a radius (a sphere: both ends at its
// centre), at an offset from its body's root.
struct Model {
  Ref<Collider> collider;
  size_t root = 0;
  Vector3 offset{0, 0, 0};
  float half = 0;  // half the capsule's inner segment, along y
  float radius = 0;
  int layer = kCrowdLayer;
};

struct Root {
  Ref<GameObject> go;
  Vector3 at{0, 0, 0};
  bool live = true;  // active and not destroyed
  int twin_of = -1;  // the root it stands on top of
};

float PointSegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = Vector3::Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).magnitude();
}

enum class Hit { kNone, kAt, kAmbiguous };

class CrowdQueries : public PhysicsTest, public ::testing::WithParamInterface<int> {
 protected:
  std::mt19937 rng{static_cast<uint32_t>(GetParam())};
  std::vector<Root> roots;
  std::vector<Model> models;  // in creation order
  int made = 0;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  Vector3 SomewhereInTheCrowd() {
    // Mostly a 60 m square, now and then far out, where the crowd's spatial index keeps its strays.
    if (Below(40) == 0) return {Uniform(300, 500), 0, Uniform(-500, -300)};
    return {Uniform(-30, 30), 0, Uniform(-30, 30)};
  }

  // `offset`: from the root to the shape's centre, through the owner's place under the root or the
  // collider's own centre on the root.
  void AddCollider(size_t root, Ref<GameObject> owner, bool capsule, Vector3 offset, float radius, float height) {
    const Vector3 centre = owner == roots[root].go ? offset : Vector3{0, 0, 0};
    Model m;
    m.root = root;
    m.offset = offset;
    m.radius = radius;
    m.layer = owner->layer();
    if (capsule) {
      Ref<CapsuleCollider> c = owner->AddComponent<CapsuleCollider>();
      c->set_radius(radius);
      c->set_height(height);
      c->set_center(centre);
      m.collider = c;
      m.half = std::max(0.0f, height / 2 - radius);
    } else {
      Ref<SphereCollider> s = owner->AddComponent<SphereCollider>();
      s->set_radius(radius);
      s->set_center(centre);
      m.collider = s;
    }
    models.push_back(m);
  }

  // A kinematic body: a capsule on its root, often a head on a child (now and then on another
  // layer, which makes the body a collider of two layers), now and then a giant. A twin is the
  // same body at the same place, whose hits tie with its original's.
  void AddBody(Vector3 at, bool twin_of_last = false) {
    const size_t index = roots.size();
    Ref<GameObject> go = MakeObject("Body" + std::to_string(made++));
    go->set_layer(kCrowdLayer);
    go->AddComponent<Rigidbody>()->set_is_kinematic(true);
    int kind = Below(10);
    int twin_of = -1;
    if (twin_of_last) {
      twin_of = static_cast<int>(index) - 1;
      at = roots.back().at;
      kind = -1;
    }
    go->transform()->set_position(at);
    roots.push_back({go, at, true, twin_of});
    const bool giant = kind == 0;
    const size_t shape = twin_of >= 0 ? static_cast<size_t>(twin_of) : index;
    const float radius = giant ? 3.0f : 0.4f + 0.05f * static_cast<float>(shape % 5);
    AddCollider(index, go, true, {0, giant ? 5.0f : 1.0f, 0}, radius, giant ? 10.0f : 2.0f);
    if (kind >= 0 && kind <= 6) {
      Ref<GameObject> head = MakeObject(go->name() + "Head", go->transform());
      head->set_layer(kind == 1 ? kOtherLayer : kCrowdLayer);
      head->transform()->set_local_position({0, 2.3f, 0});
      AddCollider(index, head, false, {0, 2.3f, 0}, 0.3f, 0);
    }
  }

  // Colliders that never move on the crowd's layer, and a few movers on a layer of their own: the
  // first roots made.
  static constexpr int kPosts = 6, kLoners = 5;
  void AddStillsAndLoners() {
    for (int i = 0; i < kPosts; ++i) {
      const size_t index = roots.size();
      Ref<GameObject> go = MakeObject("Post" + std::to_string(i));
      go->set_layer(kCrowdLayer);
      const Vector3 at = SomewhereInTheCrowd();
      go->transform()->set_position(at);
      roots.push_back({go, at, true});
      AddCollider(index, go, false, {0, 0, 0}, 1.0f, 0);
    }
    for (int i = 0; i < kLoners; ++i) {
      const size_t index = roots.size();
      Ref<GameObject> go = MakeObject("Loner" + std::to_string(i));
      go->set_layer(kOtherLayer);
      go->AddComponent<Rigidbody>()->set_is_kinematic(true);
      const Vector3 at = SomewhereInTheCrowd();
      go->transform()->set_position(at);
      roots.push_back({go, at, true});
      AddCollider(index, go, false, {0, 0.5f, 0}, 0.5f, 0);
    }
  }

  // The posts and loners in the world first, the crowd joining them.
  void Build(int bodies) {
    AddStillsAndLoners();
    FixedSteps(1);
    for (int i = 0; i < bodies; ++i) AddBody(SomewhereInTheCrowd(), i > 0 && i % 23 == 0);
    FixedSteps(1);
  }

  bool Movable(size_t r) const { return roots[r].go->GetComponent<Rigidbody>() != nullptr; }

  // A frame of the crowd: most bodies step a little, some jump far, some (posts too) sleep or wake,
  // a few are destroyed and new ones made.
  void Shuffle() {
    for (size_t r = 0; r < roots.size(); ++r) {
      Root& root = roots[r];
      if (!root.go) continue;
      const int roll = Below(40);
      if (roll == 0 || (!Movable(r) && roll < 8)) {
        root.live = !root.live;
        root.go->SetActive(root.live);
        continue;
      }
      if (!Movable(r)) continue;
      if (roll == 1 && root.live) {
        Object::Destroy(root.go);
        root.go = {};
        root.live = false;
        continue;
      }
      root.at = roll == 2 ? SomewhereInTheCrowd() : root.at + Vector3{Uniform(-1.5f, 1.5f), 0, Uniform(-1.5f, 1.5f)};
      if (root.twin_of >= 0) root.at = roots[static_cast<size_t>(root.twin_of)].at;
      root.go->transform()->set_position(root.at);
    }
    for (int i = 0; i < 4; ++i) AddBody(SomewhereInTheCrowd(), i == 3);
    FixedSteps(1);
  }

  bool Visible(const Model& m, int mask) const {
    const Root& r = roots[m.root];
    return r.live && r.go && ((1 << m.layer) & mask) != 0;
  }
  Vector3 Lower(const Model& m) const { return roots[m.root].at + m.offset - Vector3{0, m.half, 0}; }
  Vector3 Upper(const Model& m) const { return roots[m.root].at + m.offset + Vector3{0, m.half, 0}; }

  // The colliders a sphere overlaps, in creation order; false when one lies too near its surface.
  bool Touching(Vector3 centre, float radius, int mask, std::vector<Collider*>& out) const {
    out.clear();
    for (const Model& m : models) {
      if (!Visible(m, mask)) continue;
      const float gap = PointSegmentDistance(centre, Lower(m), Upper(m)) - (radius + m.radius);
      if (std::fabs(gap) < kAmbiguous) return false;
      if (gap < 0) out.push_back(m.collider.get());
    }
    return true;
  }

  // Where a ball of `extra` radius moving from `from` along `dir` first meets the model: the
  // distance to the capsule's core is convex along the path, so its least value is found by a
  // ternary search and the first touch before it by halving.
  Hit FirstTouch(const Model& m, Vector3 from, Vector3 dir, float length, float extra, float& at) const {
    const Vector3 a = Lower(m), b = Upper(m);
    auto gap = [&](float t) { return PointSegmentDistance(from + dir * t, a, b) - (m.radius + extra); };
    const float start = gap(0);
    if (std::fabs(start) < kAmbiguous) return Hit::kAmbiguous;
    if (start < 0) return Hit::kNone;  // starts inside: neither rays nor casts report it
    float lo = 0, hi = length;
    for (int i = 0; i < 100; ++i) {
      const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (gap(m1) < gap(m2)) hi = m2;
      else lo = m1;
    }
    const float deepest = (lo + hi) / 2, least = gap(deepest);
    if (std::fabs(least) < kAmbiguous) return Hit::kAmbiguous;
    if (least > 0) return Hit::kNone;
    lo = 0;
    hi = deepest;
    for (int i = 0; i < 60; ++i) (gap((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    at = (lo + hi) / 2;
    return length - at < kAmbiguous ? Hit::kAmbiguous : Hit::kAt;
  }

  struct Expected {
    Collider* collider;
    float distance;
    size_t model;
  };
  // Every collider a ray or cast reaches, nearest first and ties in creation order; false when
  // the answer is too near to call (a graze, or two hits closer than rounding apart that are not
  // twins).
  bool Reached(Vector3 from, Vector3 dir, float length, float extra, int mask, std::vector<Expected>& out) const {
    out.clear();
    for (size_t i = 0; i < models.size(); ++i) {
      const Model& m = models[i];
      if (!Visible(m, mask)) continue;
      float at = 0;
      const Hit h = FirstTouch(m, from, dir, length, extra, at);
      if (h == Hit::kAmbiguous) return false;
      if (h == Hit::kAt) out.push_back({m.collider.get(), at, i});
    }
    std::stable_sort(out.begin(), out.end(), [](const Expected& x, const Expected& y) { return x.distance < y.distance; });
    for (size_t i = 1; i < out.size(); ++i) {
      const float apart = out[i].distance - out[i - 1].distance;
      if (apart != 0 && apart < kCastTolerance) return false;
    }
    return true;
  }

  static std::string Names(const std::vector<Collider*>& cs) {
    std::string s;
    for (const Collider* c : cs) s += (c ? c->name() : std::string("null")) + " ";
    return s;
  }
};

// Overlaps of every size, the short buffers' first colliders in creation order among them, on the
// crowd's layer alone, with the other layer and on the other layer alone.
TEST_P(CrowdQueries, OverlapsListTheCollidersTheyTouchAndShortBuffersTheFirstOfThem) {
  Build(GetParam() == 1 ? 40 : 260);
  const float radii[] = {0.6f, 3, 8, 15};
  const int masks[] = {kCrowdMask, kCrowdMask | kOtherMask, kOtherMask};
  std::array<Ref<Collider>, 50> buffer;
  std::vector<Collider*> expected, got;
  int checked = 0, long_lists = 0;
  for (int frame = 0; frame < 6; ++frame) {
    for (int q = 0; q < 24; ++q) {
      Vector3 centre = SomewhereInTheCrowd();
      // Now and then about a collider made before the crowd (a post or a loner).
      if (q % 6 == 5) centre = roots[static_cast<size_t>(Below(kPosts + kLoners))].at;
      centre.y = Uniform(0, 3);
      float radius = radii[q % 4];
      const int mask = masks[q % 3];
      while (!Touching(centre, radius, mask, expected)) radius += 0.07f;
      SCOPED_TRACE(::testing::Message() << "frame " << frame << " centre (" << centre.x << ", " << centre.y << ", "
                                        << centre.z << ") radius " << radius << " mask " << mask);
      got.clear();
      for (const Ref<Collider>& c : Physics::OverlapSphere(centre, radius, mask)) got.push_back(c.get());
      ASSERT_EQ(got, expected) << "got " << Names(got) << "\nexpected " << Names(expected);
      for (const size_t limit : {size_t{1}, size_t{7}, buffer.size()}) {
        const int n = Physics::OverlapSphereNonAlloc(centre, radius, std::span(buffer).first(limit), mask);
        got.clear();
        for (int i = 0; i < n; ++i) got.push_back(buffer[static_cast<size_t>(i)].get());
        const std::vector<Collider*> first(expected.begin(), expected.begin() + std::min(limit, expected.size()));
        ASSERT_EQ(got, first) << "buffer of " << limit << "\ngot " << Names(got) << "\nexpected " << Names(first);
      }
      ++checked;
      if (expected.size() > buffer.size()) ++long_lists;
    }
    Shuffle();
  }
  EXPECT_GT(checked, 100);
  if (GetParam() != 1) {
    EXPECT_GT(long_lists, 0) << "no overlap filled the longest buffer";
  }
}

// Rays, line casts and sphere casts through the crowd: the nearest collider (of twins standing in
// one place, the earlier made), the full list by distance, and whether anything is hit at all.
TEST_P(CrowdQueries, RaysAndCastsFindTheNearestAndEveryCollider) {
  Build(GetParam() == 1 ? 40 : 260);
  const int masks[] = {kCrowdMask, kCrowdMask | kOtherMask, kOtherMask};
  std::vector<Expected> expected;
  int checked = 0, hits = 0, ties = 0;
  for (int frame = 0; frame < 6; ++frame) {
    for (int q = 0; q < 40; ++q) {
      Vector3 from = SomewhereInTheCrowd();
      from.y = Uniform(0.2f, 2.5f);
      // Level rays, and lines up to a camera above and behind, as the crowd's sight lines run.
      Vector3 to = q % 2 == 0 ? from + Vector3{Uniform(-40, 40), 0, Uniform(-40, 40)}
                              : Vector3{Uniform(-20, 20), 18, Uniform(-45, -25)};
      // Now and then at a collider made before the crowd (a post or a loner), or straight through a
      // pair of twins, from a few metres off.
      if (q % 8 == 1) {
        const Root& r = roots[static_cast<size_t>(Below(kPosts + kLoners))];
        from = r.at + Vector3{Uniform(-8, 8), Uniform(0.2f, 1.0f), Uniform(-8, 8)};
        to = r.at + (r.at - from) + Vector3{0, 1.0f, 0};
      }
      if (q % 4 == 3) {
        for (const Root& r : roots) {
          if (r.twin_of < 0 || !r.live || !roots[static_cast<size_t>(r.twin_of)].live || Below(3) != 0) continue;
          const float angle = Uniform(0, 6.2831853f);
          from = r.at + Vector3{6 * std::cos(angle), 1.1f, 6 * std::sin(angle)};
          const Vector3 target = r.at + Vector3{0, 1.1f, 0};
          to = target + (target - from);
          break;
        }
      }
      const float length = (to - from).magnitude();
      const Vector3 dir = (to - from) / length;
      const int mask = masks[q % 3];
      const float cast = q % 5 == 0 ? 0.25f : 0.0f;
      if (!Reached(from, dir, length, cast, mask, expected)) continue;
      SCOPED_TRACE(::testing::Message() << "frame " << frame << " from (" << from.x << ", " << from.y << ", " << from.z
                                        << ") to (" << to.x << ", " << to.y << ", " << to.z << ") mask " << mask
                                        << " cast radius " << cast);
      RaycastHit hit;
      const bool got = cast > 0 ? Physics::SphereCast(from, cast, dir, hit, length, mask)
                                : Physics::Linecast(from, to, hit, mask);
      ASSERT_EQ(got, !expected.empty());
      if (cast == 0) {
        EXPECT_EQ(Physics::Linecast(from, to, mask), got);
        std::vector<Collider*> all, want;
        for (const RaycastHit& h : Physics::RaycastAll(from, dir, length, mask)) all.push_back(h.collider.get());
        for (const Expected& e : expected) want.push_back(e.collider);
        EXPECT_EQ(all, want) << "got " << Names(all) << "\nexpected " << Names(want);
      }
      ++checked;
      if (!got) continue;
      ++hits;
      if (expected.size() > 1 && expected[1].distance == expected[0].distance) ++ties;
      EXPECT_EQ(hit.collider.get(), expected[0].collider)
          << hit.collider->name() << " instead of " << expected[0].collider->name();
      EXPECT_NEAR(hit.distance, expected[0].distance, kCastTolerance);
    }
    Shuffle();
  }
  EXPECT_GT(checked, 120);
  EXPECT_GT(hits, 15);
  if (GetParam() != 1) {
    EXPECT_GT(ties, 0) << "no ray met twins first";
  }
}

// Seed 1 a crowd just past what a layer's query lists hold, the others hundreds.
INSTANTIATE_TEST_SUITE_P(Seeds, CrowdQueries, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace engine::physics_test
