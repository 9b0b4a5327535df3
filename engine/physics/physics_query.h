/*
 * Declares the static entry points for spatial queries and the small record that they fill in. A
 * caller picks a shape, a direction or region, a layer mask and a trigger policy, and gets back a
 * bool, a vector, or an int with results in a span it owns. Casts report RaycastHit records, while
 * overlaps report bare colliders. The trigger policy falls back to one process-wide switch unless
 * the call overrides it.
 */
#pragma once
// World queries (rays, casts, overlaps) with 32-bit layer masks, and the global physics settings.
#include <span>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {

// Forward declarations are enough because this header only names these types inside Ref; code that
// uses their members needs the full definitions.
class Collider;
class Rigidbody;

// UseGlobal comes first and so has the value 0: a value-initialised QTI defers to
// queries_hit_triggers().
enum class QTI { UseGlobal, Ignore, Collide };  // whether a query sees triggers
using QueryTriggerInteraction = QTI;

struct RaycastHit {
  Vector3 point{0, 0, 0}, normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;
  // Both accessors are worked out from the collider on call, as the record stores no body or
  // transform of its own.
  Ref<Rigidbody> rigidbody() const;  // the collider's attached body
  Ref<Transform> transform() const;  // the body's transform, else the collider's
};

// Same cast forms as Physics, for code that holds a scene handle.
class PhysicsScene {
 public:
  // The mask default repeats the value of Physics::DefaultRaycastLayers, since Physics is declared
  // further down; change both together. Unlike there, max_distance must be given.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float max_distance,
                  int mask = ~(1 << 2), QTI q = QTI::UseGlobal) const;
  int SphereCast(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> out, float max_distance,
                 int mask = ~(1 << 2), QTI q = QTI::UseGlobal) const;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  // Every bit but bit 2: ~4 is 0xFFFFFFFB, or -5 as an int.
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = __builtin_huge_valf();

  static bool queries_hit_triggers();  // default true
  static void set_queries_hit_triggers(bool on);
  static Vector3 gravity();  // (0, -9.81, 0)
  static void set_gravity(Vector3 g);

  // The third argument is the distance, not the mask: Raycast(o, d, 1 << 8) casts 256 units
  // against the default layers. To pass a mask, pass a distance first.
  static bool Raycast(Vector3 origin, Vector3 direction, float max_distance = kInfinity,
                      int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance = kInfinity,
                      int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = kInfinity,
                      int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float max_distance = kInfinity,
                                            int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> out,
                             float max_distance = kInfinity, int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  // The end points bound the segment, so here the third argument is the mask.
  static bool Linecast(Vector3 from, Vector3 to, int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int mask = DefaultRaycastLayers,
                       QTI q = QTI::UseGlobal);
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float max_distance = kInfinity, int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float max_distance = kInfinity, int mask = DefaultRaycastLayers,
                                               QTI q = QTI::UseGlobal);
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> out,
                                float max_distance = kInfinity, int mask = DefaultRaycastLayers,
                                QTI q = QTI::UseGlobal);
  // Orientation comes before max_distance, so a call that limits the distance must spell out the
  // rotation too.
  static bool BoxCast(Vector3 center, Vector3 half_extents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation = Quaternion::identity(), float max_distance = kInfinity,
                      int mask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
  // Overlaps default to AllLayers, so they include layer 2, which the casts skip by default.
  static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int mask = AllLayers,
                                                  QTI q = QTI::UseGlobal);
  static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 half_extents,
                                               Quaternion orientation = Quaternion::identity(), int mask = AllLayers,
                                               QTI q = QTI::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Ref<Collider>> out, int mask = AllLayers,
                                   QTI q = QTI::UseGlobal);
  // The span comes before the orientation here, whereas OverlapBox takes the orientation third.
  static int OverlapBoxNonAlloc(Vector3 center, Vector3 half_extents, std::span<Ref<Collider>> out,
                                Quaternion orientation = Quaternion::identity(), int mask = AllLayers,
                                QTI q = QTI::UseGlobal);
  // PhysicsScene has no data members, so each returned value is interchangeable with the others.
  static PhysicsScene default_physics_scene() { return {}; }
};

}  // namespace engine
