#pragma once
// The animation culling's line of sight: whether an enemy's line to the camera meets a body on the
// layers asked for, with the answer the physics' line cast gives, found in a crowd without that
// cast's walk of every body for most lines. A line that surely crosses a sphere or capsule (well
// inside it, from a start well outside it) is hidden; such a body is looked for first among the one
// that hid the enemy last time and then among the bodies of the live enemies near the line; only a
// line for which none is found goes to the physics' cast, and so does, on most frames, one whose
// last answer came from the cast (such a line seldom has a body found for it). With few live enemies
// every line goes to the cast.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
}

namespace game {

class Enemy;

class ViewBlockers {
 public:
  enum class Shape : uint8_t { kOther, kSphere, kCapsule };

  // A new frame. The bodies are gathered again (at the first line asked about) only every few
  // frames: a body found is tested where it stands now and a line for which none is found still
  // goes to the physics' cast, so an older gathering changes no answer; it only finds a little less.
  void BeginFrame() {
    if (++frames_since_gather_ >= kGatherEvery) gathered_ = false;
  }
  // Whether the line from the enemy's `from` to the camera at `to`, which looks along `facing`,
  // meets a body on the layers of `mask`: what Physics::Linecast answers.
  bool Blocked(Enemy& e, engine::Vector3 from, engine::Vector3 to, engine::Vector3 facing, int mask,
               const std::vector<engine::Ref<Enemy>>& live);

  // Room for a crowded field's bodies and the buckets' tables (about 370 KB), taken when the enemy
  // manager wakes so that no frame of the run allocates them.
  void Reserve();

  static Shape ShapeOf(const engine::Collider* c);
  // A sphere or capsule as the physics places it: the segment a-b (a point for a sphere) and the
  // radius around it; false for other shapes, and for colliders out of the world or of the layers.
  static bool BodyShape(const engine::Collider& c, Shape shape, int mask, engine::Vector3& a, engine::Vector3& b,
                        float& radius);
  // Whether the physics' ray test surely reports the collider on the line from-to.
  static bool SurelyHides(const engine::Collider& c, Shape shape, engine::Vector3 from, engine::Vector3 to, int mask);

 private:
  struct Body {
    engine::Ref<engine::Collider> collider;
    engine::Vector3 a, b;  // where it stood when gathered
    float radius;
    Shape shape;
    // Where the collider, its object and its transform lay when gathered: prefetch hints only.
    const void* hints[3];
  };
  // What the loose first look at a body reads, kept apart and small so that a line's walk over its
  // cells' bodies touches few cache lines: the middle of a-b and half its length, as the look
  // would work them out, and the radius.
  struct Reach {
    engine::Vector3 mid;
    float half;
    float radius;
  };
  static constexpr int kGatherEvery = 4;
  // In a run of lines sent to the cast, a search for a body is made once in this many frames.
  static constexpr uint8_t kRetryEvery = 4;
  static constexpr float kBehind = 3.0f;
  static constexpr std::size_t kCrowd = 100;
  static constexpr float kCell = 2.5f;
  static constexpr uint32_t kBuckets = 4096;
  static constexpr std::size_t kReservedBodies = 4096;
  static uint32_t BucketOf(float x, float z);
  void Gather(const std::vector<engine::Ref<Enemy>>& live, int mask, engine::Vector3 camera, engine::Vector3 facing);
  // A body that surely hides the line, and its shape; null when none is found.
  engine::Ref<engine::Collider> Find(engine::Vector3 from, engine::Vector3 to, int mask, Shape& shape) const;

  bool gathered_ = false;
  int frames_since_gather_ = 0;
  // The bodies by bucket of the cell above which they stood: bucket k holds entries
  // [starts_[k], starts_[k + 1]).
  std::vector<uint32_t> starts_;
  std::vector<Body> bodies_;
  std::vector<Reach> reach_;  // bodies_[j]'s at j
  std::vector<Body> unsorted_;
  std::vector<uint32_t> bucket_of_;
  std::vector<uint32_t> fill_;
  std::vector<engine::Ref<engine::Collider>> scratch_colliders_;
};

}  // namespace game
