#pragma once
// Private to engine/physics: the per-runtime physics state that ties components to the Bullet world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3{v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}; }

// Physics bookkeeping of one collider.
// A slot whose pose was never compared with its transform's.
inline constexpr uint64_t kNeverSynced = ~0ull;

// The pose check of every moved collider, each frame, reads the first cache line only.
struct alignas(64) ColliderSlot : kept_memory::Record {
  Transform* transform = nullptr;  // the collider's own (see FollowReplacedTransforms)
  Proxy* proxy = nullptr;          // own Bullet object, unless it is a child of a dynamic body
  uint64_t synced_at = kNeverSynced;  // transform epoch of the last pose check
  Vector3 pose_position{0, 0, 0};
  Quaternion pose_rotation = Quaternion::identity();
  Vector3 pose_scale{1, 1, 1};
  Collider* collider = nullptr;
  GameObject* owner = nullptr;  // the collider's object, which never changes
  uint64_t order = 0;           // creation order
  uint64_t seq = 0;             // registration order: the order of the slot list
  bool is_controller = false;
  Rigidbody* in_body = nullptr;  // dynamic body whose compound holds it
  Part part;
  bool shape_dirty = true;
  bool was_active = false;
  bool bad_logged = false;
  bool activation = false;  // listed for an activation change
  bool in_local = false;    // taken into the local rebuild being worked out
  MeshData mesh;  // MeshCollider triangles, kept alive for Bullet
};

// A body's colliders, on the kept heap as the slots are.
using ColliderList = std::vector<Collider*, kept_memory::Allocator<Collider*>>;

// Physics bookkeeping of one rigid body.
struct BodySlot : kept_memory::Record {
  Rigidbody* body = nullptr;
  Transform* transform = nullptr;  // the body's own (see FollowReplacedTransforms)
  uint64_t seq = 0;                // registration order
  bool pending = false;
  Proxy* proxy = nullptr;  // the dynamic compound, when the body is dynamic and has solid colliders
  ColliderList parts;
  ColliderList scratch;  // the previous parts, while rebuilding
  Vector3 pose_position{0, 0, 0};
  Quaternion pose_rotation = Quaternion::identity();
  Vector3 pose_scale{1, 1, 1};
  uint64_t synced_at = kNeverSynced;  // transform epoch of the last pose check
  Vector3 pre_step_velocity{0, 0, 0};
  bool dirty = true;
  bool in_local = false;  // listed for the next local rebuild, or taken into the one being worked out
};

// Whether a component type hears collision and trigger messages, found once per type; on the kept
// heap, as a type first met mid-run adds a node.
using ReceiverTypes = std::unordered_map<const detail::ComponentType*, bool, std::hash<const detail::ComponentType*>,
                                         std::equal_to<const detail::ComponentType*>,
                                         kept_memory::Allocator<std::pair<const detail::ComponentType* const, bool>>>;

class PhysicsSystem {
 public:
  PhysicsSystem();
  static PhysicsSystem& Get();
  static void Reset();  // drops the world with the runtime that owned it

  World world;
  bool queries_hit_triggers = true;
  Vector3 gravity{0, -9.81f, 0};

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  // What a destructor removes may have left its parent already: the parents' lists of what lies
  // below them cannot be corrected along the chain, so every one is found again.
  void ForgetBelowEverywhere() { below_epoch_ = ~0ull; }
  void MarkDirty() { structure_dirty_ = true; }
  // A body was switched on or off.
  void BodyActivityChanged(Rigidbody* b);
  // A force was added to the body: the next step applies it or, if the body does not move, drops it.
  void Forced(Rigidbody* b) { forced_.push_back(b); }
  // A collider was enabled or disabled (or its object activated): its proxy alone is updated when
  // no dynamic body's compound holds it or is to hold it.
  void ActivationChanged(Collider* c);

  // Pushes moved transforms and changed colliders to Bullet (skipped when nothing changed).
  void Sync();
  // The same, and after any layer edit a look at every collider's layer (before each step).
  void SyncNow(bool full);
  // A collider's size, centre or trigger flag changed.
  void ShapeChanged(Collider* c);
  // World box of a collider, zero when it is not in the world.
  Bounds BoundsOf(const Collider* c);
  // A body's kind, mass or gravity switch changed.
  void BodyChanged(Rigidbody* b);
  Vector3 BodyVelocity(const Rigidbody* b, bool angular);
  void SetBodyVelocity(Rigidbody* b, Vector3 v, bool angular);
  // A controller moved itself: update its Bullet pose at once.
  void ControllerMoved(Collider* c);
  // A body's velocity before the last step (collision records); the current one for kinematic bodies.
  static Vector3 PreStepVelocity(Rigidbody* body);
  // One fixed step: sync, forces, simulate, write back, then trigger and collision messages.
  void FixedStep(float dt);

  Ref<Collider> RefOf(const Part* part) const;
  bool HitTriggers(QTI q) const { return q == QTI::Collide || (q == QTI::UseGlobal && queries_hit_triggers); }

 private:
  void Rebuild();
  void RebuildCollider(ColliderSlot& s);
  bool RebuildBody(BodySlot& b);
  // What a rebuild would change for the listed bodies, their colliders and the pending activations
  // alone; false (nothing done) when it may reach further and a full rebuild is due.
  bool RebuildLocally();
  // Whether a local rebuild does what a full one would for what it takes: no watched transform
  // changed parent since the last full rebuild (an item may belong elsewhere now), that rebuild left
  // no failed proxy to try again, and no layer edit waits for a full sync to read it.
  bool MayRebuildLocally() const;
  // The rebuilds that changes since the last sync ask for, local where they may be.
  void RebuildChanged();
  // A collider's size, centre, trigger flag or scale changed: it is made again at the next sync.
  void Reshaped(ColliderSlot& s);
  void TouchBody(BodySlot* b);
  void CollidersBelow(Transform* root, std::vector<ColliderSlot*>& out);
  bool Failed(const ColliderSlot& s) const;
  bool Failed(const BodySlot& b) const;
  bool ActivationIsLocal(ColliderSlot& s);
  void ApplyActivations();
  bool CollectMoved();
  // After a watched transform was freed: an object's transform that was replaced (by a UI one) is
  // followed to its replacement by the slots on it.
  void FollowReplacedTransforms();
  uint64_t followed_epoch_ = 0;  // detail::g_watched_transforms_freed when that was last done
  void Link(Transform* t, ColliderSlot* c, BodySlot* b);
  void Unlink(Transform* t, ColliderSlot* c, BodySlot* b);
  bool ScaledShapes(ColliderSlot& s, Vector3 scale, Vector3 rel_pos, Quaternion rel_rot, std::vector<ShapeGeometry>& out);
  void SyncCollider(ColliderSlot& s);
  // The basis SyncCollider last made, with the rotation it made it from.
  btMatrix3x3 turn_basis_;
  Quaternion turn_rotation_ = Quaternion::identity();
  bool turn_known_ = false;
  void SyncBody(BodySlot& b);

 public:
  void DropPairsOf(const Collider* c);

 private:
  void DeliverMessages();

  uint64_t layer_epoch_ = 0;  // detail::g_layer_epoch at the last full sync
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  // A collider slot with its registration order, so that lists of them sort and lose their
  // repeats without a visit to each slot.
  struct SeqSlot {
    uint64_t seq;
    ColliderSlot* slot;
  };
  // The colliders on one transform, nearly always one or two: kept inside the list itself, so that
  // the walk over moved transforms reads no further block for them. In the order they were added.
  class SlotList {
   public:
    const SeqSlot* begin() const { return spilled_ ? more_.data() : first_; }
    const SeqSlot* end() const { return begin() + size(); }
    size_t size() const { return spilled_ ? more_.size() : count_; }
    bool empty() const { return size() == 0; }
    void push_back(SeqSlot e) {
      if (!spilled_ && count_ < kInPlace) {
        first_[count_++] = e;
        return;
      }
      if (!spilled_) {
        more_.assign(first_, first_ + count_);
        spilled_ = true;
      }
      more_.push_back(e);
    }
    void Erase(const ColliderSlot* x) {
      if (spilled_) {
        std::erase_if(more_, [x](const SeqSlot& e) { return e.slot == x; });
        return;
      }
      size_t kept = 0;
      for (size_t i = 0; i < count_; ++i)
        if (first_[i].slot != x) first_[kept++] = first_[i];
      count_ = static_cast<uint32_t>(kept);
    }

   private:
    static constexpr uint32_t kInPlace = 2;
    SeqSlot first_[kInPlace] = {};
    uint32_t count_ = 0;
    bool spilled_ = false;
    std::vector<SeqSlot> more_;
  };
  // Slots by the transform they sit on, to find what a moved transform carries on or below it.
  struct Links {
    SlotList colliders;
    std::vector<BodySlot*, kept_memory::Allocator<BodySlot*>> bodies;
  };
  // Indexed by Transform::watch_index; entry 0 and freed entries have no owner. A moved transform
  // with nothing of its own (an enemy's carrier) gets an entry for its list of what lies below.
  static constexpr uint32_t kBelowInPlace = 3;
  struct TransformLinks : Links {
    const Transform* owner = nullptr;
    // Every slot on or below the owner, as the walk below a moved transform finds them, kept while
    // nothing is added or removed on or below it and no watched transform changes parent: a moved
    // enemy's slots are read from here rather than found again through its children each frame.
    // The first colliders are kept here, the others and the bodies in the shared lists below.
    bool below_known = false;
    uint8_t below_count = 0;
    SeqSlot below_first[kBelowInPlace] = {};
    uint32_t more_begin = 0, more_count = 0;      // in below_colliders_
    uint32_t bodies_begin = 0, bodies_count = 0;  // in below_bodies_
    bool own_empty() const { return colliders.empty() && bodies.empty(); }
  };
  // The lists of what lies below that do not fit in their entries, shared so that their storage is
  // reused whichever transform moves: a list found again is added at the end, and once most of the
  // lists' length is out of use, every one that uses them is found again and the lists start over.
  std::vector<SeqSlot> below_colliders_;
  std::vector<BodySlot*> below_bodies_;
  size_t below_live_ = 0;  // the length still in use
  std::vector<SeqSlot> found_colliders_;  // FindBelow's own
  std::vector<BodySlot*> found_bodies_;
  void Forget(TransformLinks& l) {
    if (l.below_known) below_live_ -= l.more_count + l.bodies_count;
    l.below_known = false;
    l.below_count = 0;
    l.more_count = l.bodies_count = 0;
  }
  std::vector<TransformLinks> links_{1};
  std::vector<uint32_t> free_links_;
  size_t linked_ = 0;  // entries in use
  TransformLinks* LinksOf(const Transform* t) {
    const uint32_t i = t->watch_index();
    return i != 0 && i < links_.size() && links_[i].owner == t ? &links_[i] : nullptr;
  }
  uint32_t NewLinks(Transform* t);
  // Fills the lists of what lies on or below root.
  void FindBelow(Transform* root, TransformLinks& into);
  // Frees an entry without reading its owner, which may be gone.
  void FreeLinks(TransformLinks& l);
  // What was added or removed at t changes the lists of what lies below t and its parents.
  void ForgetBelowUpFrom(Transform* t);
  // The lists of what lies below, dropped everywhere after a watched transform changed parent.
  void ForgetAllBelow();
  uint64_t below_epoch_ = 0;  // detail::g_watched_hierarchy_epoch when the lists below were last dropped
  std::vector<Transform*> moved_, walk_;
  std::vector<SeqSlot> pending_colliders_;  // for the next pose check, repeats allowed
  std::vector<SeqSlot> seq_scratch_;        // the sort of that list, kept for its storage
  static void SortBySeq(std::vector<SeqSlot>& list, std::vector<SeqSlot>& scratch);
  std::vector<ColliderSlot*> activations_;
  std::vector<BodySlot*> pending_bodies_;
  // The bodies that are on and not kinematic at the last rebuild, in registration order: those that
  // a step moves.
  std::vector<BodySlot*> moving_bodies_;
  std::vector<Rigidbody*> forced_;  // bodies given a force since the last step (repeats allowed)
  uint64_t next_seq_ = 0;
  bool structure_dirty_ = true;
  bool reshaped_ = false;  // a collider listed with the activations to be made again
  // A body's change that a rebuild of it and the colliders on and below it covers, as long as no
  // watched transform changed parent since the last full rebuild (an item may belong elsewhere now)
  // and that rebuild left no failed proxy to try again.
  bool local_dirty_ = false;
  std::vector<BodySlot*> local_bodies_;
  std::vector<ColliderSlot*> local_colliders_;  // of unregistered bodies, found while they were there
  std::vector<ColliderSlot*> local_walk_;       // the local rebuild's colliders
  uint64_t hierarchy_epoch_ = ~0ull;           // detail::g_watched_hierarchy_epoch at the last full rebuild
  bool has_failures_ = false;                  // a proxy that a full rebuild tries to make again
  uint64_t seen_epoch_ = ~0ull;
  using PairKey = std::pair<uint64_t, uint64_t>;  // the colliders' creation orders, lower first
  struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  std::vector<std::pair<PairKey, PairState>> pairs_, next_pairs_;  // sorted by key
  // Message delivery's buffers, kept for their storage (a nested delivery uses its own).
  struct CurrentPair {
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    const PointList* points;
    bool a_first;  // the raw pair's a is our a
    size_t seen;   // index of the raw report
  };
  enum class Phase { Enter, Stay, Exit };
  struct PairEvent {
    Phase phase;
    Ref<Collider> a, b;
    bool trigger;
    const PointList* points;
    bool a_first;
  };
  struct DeliveryBuffers {
    std::vector<ContactPair> raw;
    std::vector<CurrentPair> current;
    std::vector<PairEvent> events;
    std::vector<Ref<Behaviour>> receivers;
    Collision collision;
  };
  DeliveryBuffers delivery_;
  // Shape and part lists kept between rebuilds for their storage: every pooled object that wakes or
  // sleeps rebuilds its colliders. A rebuild takes its list out while it works, so that one nested
  // in it (a log line's listener that queries the world) starts with a list of its own.
  template <class T>
  struct Kept {
    explicit Kept(std::vector<T>& home) : list(std::move(home)), home_(home) { list.clear(); }
    ~Kept() {
      list.clear();
      home_ = std::move(list);
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    std::vector<T> list;

   private:
    std::vector<T>& home_;
  };
  std::vector<ShapeGeometry> described_, collider_shapes_, body_shapes_;
  std::vector<Part> collider_parts_, body_parts_;
  ReceiverTypes receiver_types_;
  bool delivering_ = false;
};

}  // namespace engine::physics_detail
