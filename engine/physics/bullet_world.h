#pragma once
// Private to engine/physics: the Bullet collision world and its bookkeeping. Never included by a
// public header; every Bullet object is created, owned and freed here.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/kept_memory.h"

namespace engine::physics_detail {

// How a collision object takes part: static colliders never move by themselves, kinematic ones follow
// their transforms, dynamic ones are simulated, controllers are moved by CharacterController::Move.
enum class BodyKind : uint8_t { Static, Kinematic, Dynamic, Controller };

// Triangles of a static mesh collider, in the collider's local space.
struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;  // three per triangle
};

// One collider's geometry in its owner's local frame, with scale already applied.
struct ShapeGeometry {
  enum Type : uint8_t { Box, Sphere, Capsule, Mesh } type = Box;
  btVector3 center{0, 0, 0};
  btQuaternion rotation = btQuaternion::getIdentity();
  btVector3 half_extents{0.5f, 0.5f, 0.5f};
  float radius = 0.5f, height = 2.0f;  // capsule height includes both caps
  int axis = 1;
  const MeshData* mesh = nullptr;  // Mesh only; must outlive the proxy's shape
  btVector3 mesh_scale{1, 1, 1};
};

// One collider inside a collision object; dynamic bodies hold one per compound child.
struct Part {
  void* collider = nullptr;  // the Collider component (opaque here)
  uint64_t order = 0;        // creation order: ties and overlap order
  int layer = 0;
  bool trigger = false;
  mutable uint64_t listed_by = 0;  // the overlap query that last listed it (see World::Overlap)
};

// A collision object with its shapes; Bullet's user pointer points back at it.
struct alignas(64) Proxy : kept_memory::Record {
  // What a pose update of a moved collider reads, ahead of the rest.
  std::unique_ptr<btCollisionObject> object;  // btRigidBody for dynamic bodies
  BodyKind kind = BodyKind::Static;
  bool active = true;  // false: kept in the world but invisible to pairs and queries
  // A sphere, box, capsule or compound that no step moves: its shape's box about its origin at the
  // basis it holds, so that a move which keeps the basis makes the new box without reading the shape.
  bool extent_known = false;
  bool leaf_known = false;  // the broadphase leaf's box below, while it has one
  // How the shape's own box follows the object's pose (see BoxForm), so that a turn makes the
  // extent again from the half extents below without reading the shape either.
  uint8_t box_form = 0;
  // The broadphase entry holds the box made (by World::MoveBox) at the object's present origin
  // and basis: a turn that leaves a round box as it was has nothing to hand the broadphase.
  bool box_current = false;
  btVector3 extent{0, 0, 0};
  btVector3 leaf_lo{0, 0, 0}, leaf_hi{0, 0, 0};
  uint64_t first_order = 0;  // the earliest creation order among its parts (overlap queries)
  // How many of its parts (from the first) a sphere lists when it holds the proxy's whole box: each
  // child a sphere, capsule or box that then lies inside it, so Bullet's test could only say
  // "touching". 0 where that takes Bullet's test or a closer look (a dynamic body, whose box lags
  // its pose by a step; a mesh; a compound too large for the sphere's own test).
  uint8_t sphere_parts = 0;
  uint8_t query_list = 0;            // its layer's place in the broadphase's query view (see the source)
  uint32_t query_slot = 0;           // a moving collider's place in its layer's list
  uint32_t query_cell = 0;           // and in its layer's grid, where the layer has one,
  uint32_t query_index = 0;          // with its place in the cell when last known
  uint32_t query_order = 0;          // and in the grid's ordered list
  uint32_t query_entry = 0;          // and in the grid's store of entries (a hint: see World::PrefetchMove)
  btDbvtNode* query_leaf = nullptr;  // a still collider's leaf in its layer's tree
  const btDbvtNode* leaf_node = nullptr;  // the broadphase leaf whose box leaf_lo and leaf_hi copy (a hint)
  std::unique_ptr<btCollisionShape> shape;    // compound, or the scaled mesh
  std::vector<std::unique_ptr<btCollisionShape>, kept_memory::Allocator<std::unique_ptr<btCollisionShape>>> owned_shapes;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_array;
  std::unique_ptr<btTriangleInfoMap> edge_info;
  std::vector<Part, kept_memory::Allocator<Part>> parts;  // by compound child index
  int group = 0, mask = 0;
  uint32_t serial = 0;  // unique per proxy, for stable pair keys
  const void* body = nullptr;  // the rigid body it belongs to: colliders of one body never pair
  float mass = 1.0f;
  // After the fields the queries read, on a line of their own (a move asks for it): the box's centre
  // off the origin at the basis held, a compound's local box centre turned (zero for the other
  // forms, which centre their box on the origin); the shape's half extents with its margin as its
  // box takes them, and a compound's local box centre. The extent at a basis is |basis| times the
  // half extents, the offset the basis times the centre.
  alignas(64) btVector3 offset{0, 0, 0};
  btVector3 half{0, 0, 0};
  btVector3 centre{0, 0, 0};

  const Part& PartAt(int child_index) const;  // clamps unknown indices to part 0
};

// A hit as Bullet reports it, before it is turned into the public record.
struct RawHit {
  const Proxy* proxy = nullptr;
  const Part* part = nullptr;
  float distance = 0;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
  bool started_inside = false;
};

// Which objects a query may see.
struct QueryFilter {
  int mask = -1;
  bool hit_triggers = true;
  const void* ignore_collider = nullptr;  // the caster itself (controller sweeps)
  bool solids_only_for_controller = false;
  bool any_hit = false;  // rays: whether anything is hit, not which hit is nearest
};

// A pair's contact points, on the kept heap: a step that meets more pairs than any before takes
// their lists from a chunk rather than one C library call each.
using PointList = std::vector<btManifoldPoint, kept_memory::Allocator<btManifoldPoint>>;

// A contact between two colliders found in the last step.
struct ContactPair {
  const Part* a = nullptr;
  const Part* b = nullptr;
  const Proxy* proxy_a = nullptr;
  const Proxy* proxy_b = nullptr;
  PointList points;  // as seen from a
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Layer collision matrix: row i is the mask of layers that layer i collides with.
  void SetMatrix(const uint32_t rows[32]);
  uint32_t MatrixRow(int layer) const { return matrix_[layer & 31]; }
  void SetGravity(const btVector3& g);

  // Builds a collision object from shapes; returns nullptr (and leaves the world untouched) on a
  // degenerate shape list.
  Proxy* Create(BodyKind kind, const std::vector<ShapeGeometry>& shapes, std::span<const Part> parts,
                const btTransform& pose, float mass, const void* body = nullptr);
  void Destroy(Proxy* proxy);
  void SetPose(Proxy* proxy, const btTransform& pose);
  // A move that keeps the rotation of a proxy that is not a dynamic body (no step turns it): the
  // same as SetPose with its basis unchanged, without making that basis again.
  void SetOrigin(Proxy* proxy, const btVector3& origin);
  // Asks the cache for the fields of the proxy's object that SetPose or SetOrigin reads past its
  // first line, and for what a move out of its broadphase leaf reads and rewrites (the leaf, and
  // the record of it that the queries' grid of its layer keeps): a loop over many moved proxies
  // calls it a few ahead.
  void PrefetchMove(const Proxy& proxy) const;
  // And for the broadphase entry a move writes its box to, once the object's line is in.
  static void PrefetchEntry(const Proxy& proxy);
  void SetActive(Proxy* proxy, bool active);
  void RefreshFilter(Proxy* proxy);  // after a layer or trigger change

  void Step(float dt);
  // Contact pairs of the last step, in the order first met; each unordered pair of colliders appears
  // once. Fills out[0..n) and returns n: the entries past n keep their storage for the next call.
  size_t CollectPairs(std::vector<ContactPair>& out) const;

  bool Raycast(const btVector3& from, const btVector3& dir, float max, const QueryFilter& filter,
               bool all, std::vector<RawHit>& out) const;
  bool ConvexCast(const btConvexShape& shape, const btTransform& start, const btVector3& dir, float max,
                  const QueryFilter& filter, bool all, std::vector<RawHit>& out) const;
  // Colliders that the shape at pose touches or penetrates, each once, in creation order. With a
  // limit, the first `limit` of them in that order and perhaps a few more (see the source).
  void Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
               std::vector<const Part*>& out, size_t limit = SIZE_MAX) const;
  // Bullet's convex sweep of the shape from one pose to the other, over the objects on the layers
  // of `mask`, on a walk that stops at the nearest hit so far (see the source).
  void Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, int mask,
             btCollisionWorld::ConvexResultCallback& cb) const;
  // Deepest penetrations of a shape at pose (controller depenetration), each collider once, in
  // creation order.
  void Penetrations(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                    std::vector<RawHit>& out) const;

  // Whether a query with this filter may see the proxy at all.
  bool Accepts(const Proxy& proxy, const QueryFilter& filter) const;

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const btDiscreteDynamicsWorld& bullet() const { return *world_; }

 private:
  friend struct PairFilter;
  static bool PairWanted(int flags_a, int flags_b, const btCollisionObject* a, const btCollisionObject* b);
  // A proxy's pair flags, from its broadphase entry: the filter meets most proxies only to turn the
  // pair down, and the entry spares it a read of each Bullet object.
  int FlagsOf(const btBroadphaseProxy* bp, const btCollisionObject* o) const;
  void StoreFlags(Proxy* proxy);
  void AddToWorld(Proxy* proxy);
  void RemoveFromWorld(Proxy* proxy);
  // How a proxy's shape makes its box (Proxy::box_form): not at all here (a dynamic body, a mesh),
  // about its origin the same at every basis (a sphere), about its origin (a box, a capsule), or
  // about a centre off its origin (a compound).
  enum BoxForm : uint8_t { kNoForm = 0, kRound, kCentred, kOffCentre };
  // Takes the proxy's box form and half extents from its shape, once, when it is made.
  static void TakeBoxForm(Proxy& proxy);
  // Takes the proxy's extent at the basis its object holds (see Proxy::extent).
  static void TakeExtent(Proxy& proxy);
  // Bullet's box update of an object that is not a dynamic body (updateSingleAabb), from its extent.
  void MoveBox(Proxy& proxy, const btVector3& origin);
  // Bullet's contact test of a probe object, over the objects on the layers of `mask`.
  void ContactTest(btCollisionObject& probe, int mask, btCollisionWorld::ContactResultCallback& cb) const;
  // The objects on the layers of `mask` whose boxes meet the probe's, with neither a query's filter
  // nor Bullet's test of the pair, into overlap_candidates_.
  void GatherCandidates(btCollisionObject& probe, int mask) const;

  // The narrow phase of trigger pairs (see the source); declared first, as the dispatcher and the
  // pairs' algorithms point into it.
  struct TriggerPairs;
  std::unique_ptr<TriggerPairs> trigger_pairs_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  btDbvtBroadphase* dbvt_ = nullptr;  // broadphase_ itself, for the walks of the queries
  mutable std::vector<const btDbvtNode*> ray_stack_ = std::vector<const btDbvtNode*>(1024);  // the query walks' stack
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> pair_filter_;
  std::vector<Proxy*> proxies_;
  // Destroyed proxies, emptied, kept for the storage of the record and its part list: pooled objects
  // that wake and sleep make and drop proxies all run long. Only the memory is reused; a proxy made
  // from one is numbered, built and added to the world as a new one is.
  std::vector<std::unique_ptr<Proxy>> spare_;
  // CollectPairs' scratch: one entry per contact point, kept for its storage.
  struct PointRef {
    uint32_t serial_a, serial_b;
    int part_a, part_b;
    uint32_t seen;      // encounter order
    int manifold, contact;
    bool swapped;
  };
  mutable std::vector<PointRef> point_refs_;
  struct PairGroup {
    uint32_t first_seen;
    size_t begin, end;
  };
  mutable std::vector<PairGroup> groups_;
  // ConvexCast's lists of what the shape touches at the start.
  mutable std::vector<RawHit> cast_inside_;
  mutable std::vector<const Part*> cast_skip_;
  // A limited overlap's candidates: the broadphase entry and the first creation order among its
  // proxy's parts (which the broadphase keeps by entry id, for the walk's sake).
  struct OverlapCandidate {
    uint64_t first_order;
    btBroadphaseProxy* proxy;
  };
  mutable std::vector<OverlapCandidate> overlap_candidates_;
  // An overlap's orderings, which read each listed part once (they lie all over the heap) and
  // then work on these: the creation orders a limited overlap has listed (see the source), and
  // the parts with their orders as the final sort takes them.
  mutable std::vector<uint64_t> listed_orders_;
  struct KeyedPart {
    uint64_t order;
    const Part* part;
  };
  mutable std::vector<KeyedPart> keyed_parts_;
  // The listed parts in creation order.
  void SortParts(std::vector<const Part*>& parts) const;
  // The width of a limited overlap's box from which it walks the objects in creation order (see the source).
  static constexpr float kWideOverlap = 16.0f;
  uint32_t matrix_[32];
  uint32_t next_serial_ = 1;
};

// Proxy behind a Bullet object.
inline Proxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine::physics_detail

namespace engine::physics_detail {

// The contacts of a query shape at one place, as Penetrations listed them, kept by a caller that
// asks again at the same place within one move (the world does not change in between).
struct KnownContacts {
  const btConvexShape* shape = nullptr;
  btVector3 at{0, 0, 0};
  bool valid = false;
  std::vector<RawHit> hits;
  // Whether these are the contacts of `s` at `where`: the same place bit for bit and a shape of the
  // same kind and size, so Bullet's test would give the same list.
  bool Answers(const btConvexShape& s, const btVector3& where) const;
};

// Input of one character controller move: a vertical capsule swept through the world.
struct SweepMoveInput {
  btVector3 center{0, 0, 0};  // capsule centre in world space
  btVector3 motion{0, 0, 0};
  float radius = 0.5f, height = 2.0f;  // height includes the caps
  float skin = 0.08f, step_offset = 0.3f, slope_limit_deg = 45.0f;
  QueryFilter filter;  // the controller's layer row, triggers excluded, itself ignored
  const KnownContacts* known = nullptr;  // contacts already listed with this filter, if any
};

// Result of a move: where the capsule ended, the collision flags and every surface touched.
struct SweepMoveResult {
  // Lists a controller's moves fill every frame, sized at once for the most surfaces one meets.
  SweepMoveResult() {
    hits.reserve(64);
    penetrations.reserve(64);
  }
  btVector3 center{0, 0, 0};
  int flags = 0;  // 1 sides, 2 above, 4 below
  bool grounded = false;
  std::vector<RawHit> hits;  // in the order they were met; the hit's point and normal are the contact's
  std::vector<RawHit> penetrations;  // the move's own scratch list
};

// Collide-and-slide with up to three iterations, stepping over edges up to step_offset and treating
// surfaces steeper than slope_limit as walls. Fills `res` anew; its lists keep their storage, so that
// a controller moved every frame allocates nothing.
void SweepMove(const World& world, const SweepMoveInput& in, SweepMoveResult& res);

}  // namespace engine::physics_detail
