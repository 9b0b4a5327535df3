#include "engine/physics/bullet_world.h"

#include "engine/core/prefetch.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::physics_detail {
namespace {

// Far enough for any level, near enough that Bullet's ray maths keeps its precision.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr btScalar kBroadphaseMargin = 0.2f;  // Bullet's default is 0.05
// The most children of a compound that an overlap sphere tests itself (SphereTouchesSurely).
constexpr int kSphereTestChildren = 8;

bool WorldFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Mesh contacts are bent towards the triangle normal at internal edges, so that bodies and sweeps do
// not catch on the seams between level triangles.
bool AdjustMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                       const btCollisionObjectWrapper* w1, int part1, int index1) {
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}

bool HasBody(const Proxy& p) { return p.kind != BodyKind::Static; }
bool IsTrigger(const Proxy& p) { return !p.parts.empty() && p.parts[0].trigger; }

// What the pair filter needs of a proxy, kept in its Bullet object's user index so that the
// filter reads no further than the objects the broadphase hands it.
enum PairFlag : int { kPairActive = 1, kPairDynamic = 2, kPairTrigger = 4, kPairHasBody = 8, kPairOfBody = 16 };

int PairFlags(const Proxy& p) {
  return (p.active ? kPairActive : 0) | (p.kind == BodyKind::Dynamic ? kPairDynamic : 0) | (IsTrigger(p) ? kPairTrigger : 0) |
         (HasBody(p) ? kPairHasBody : 0) | (p.body ? kPairOfBody : 0);
}

// Which proxies a proxy can ever pair with (World::PairWanted): a pair needs a dynamic body on one
// side, or a trigger on one side and a body (kinematic, controller or dynamic) on either. So a plain
// collider (no body, no trigger: every wall, floor and most enemies) pairs only with triggers and
// dynamic bodies, a body that is neither trigger nor dynamic only with those too, and a trigger
// without a body only with bodies; such partners are few. Bullet's own broadphase, except that a
// new or moving trigger without a body looks for new pairs in a small tree that mirrors the bodies'
// boxes, and a plain collider or a body (which seldom move: a crowd's colliders are triggers) in
// the queries' view of its mask's layers; triggers with a body, dynamic bodies and objects whose
// flags are not ours (-1) search every leaf as Bullet does.
enum class PairClass { kPlain, kBodied, kLoneTrigger, kAny };

// Bullet gives a new proxy the shape's bare box and adds the contact threshold around it at the
// next step; a collider that never moves gets that box from OrderedWorld::updateAabbs, told by this
// mark in its object's third user index.
constexpr int kBareBox = 1;
void MarkBareBox(void* client_object) { static_cast<btCollisionObject*>(client_object)->setUserIndex3(kBareBox); }

PairClass ClassOf(const void* client_object) {
  const int flags = static_cast<const btCollisionObject*>(client_object)->getUserIndex();
  if (flags < 0 || (flags & kPairDynamic)) return PairClass::kAny;
  if (flags & kPairTrigger) return (flags & kPairHasBody) ? PairClass::kAny : PairClass::kLoneTrigger;
  return (flags & kPairHasBody) ? PairClass::kBodied : PairClass::kPlain;
}

// A broadphase entry with what the world keeps of it, in the entry itself: every entry of the world
// is made by PartnerBroadphase::createProxy. Tables by Bullet's entry id would grow all run long,
// as each proxy made (a pooled object waking, a collider switched back on) takes a new id.
struct Entry : btDbvtProxy {
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  static constexpr uint8_t kFlagsKnown = 0x80;
  Entry(const btVector3& lo, const btVector3& hi, void* user, int group, int mask) : btDbvtProxy(lo, hi, user, group, mask) {}
  uint64_t first_order = 0;                     // the first creation order among its parts + 1; 0: none
  uint32_t mirror_slot = kNoSlot;               // its place in the mirror's members
  uint8_t mirror_list = 0;                      // and which of the bodies' mirrors that is
  uint32_t loose_slot = kNoSlot;                // its place in the list of loose leaves, if its leaf is one
  uint8_t pair_flags = 0;                       // PairFlags | kFlagsKnown, 0 until known
  bool lead = false;                            // its leaf is in the leading tree
};
Entry& EntryOf(btBroadphaseProxy* bp) { return *static_cast<Entry*>(bp); }
const Entry& EntryOf(const btBroadphaseProxy* bp) { return *static_cast<const Entry*>(bp); }

// The colliders of one crowded layer by where they stand, for the queries: a square of cells over
// the ground (x and z), each holding the colliders whose boxes are centred in it, in the first
// creation order of their parts, with a copy of each box as the broadphase's leaf holds it
// (refreshed at each change of the leaf). A query reads the cells its box or path reaches instead
// of every mover of the layer, and an overlap that wants only the first colliders in creation order
// merges its cells in that order, or walks a list of all the entries kept in that order, and stops
// early. Beyond the square's edge its border cells hold
// what stands there, so a stray is still found; a box too wide for a cell's reach (a giant, a long
// shot) lies in a list of its own that every query reads.
class LayerGrid {
 public:
  // What an overlap reads of a candidate before Bullet's test, 64 bytes side by side: its leaf's box,
  // layers and creation order, and what lets a sphere settle it with no read of its broadphase
  // entry or proxy (its proxy's sphere_parts, trigger flag, parts and Bullet object).
  struct Entry {
    float lo[3], hi[3];
    int group;
    uint8_t sphere_parts = 0;  // 0 for the trees' and lists' entries an overlap gathers
    bool trigger = false;
    bool dynamic = false;  // its box lags its pose by a step, so no distance settles it
    uint64_t first_order;
    btDbvtProxy* proxy;
    const Part* parts = nullptr;
    const btCollisionObject* object = nullptr;  // where sphere_parts is not 0
  };
  static constexpr int kSide = 64;
  static constexpr float kCell = 4.0f;
  static constexpr float kReach = 2.0f;  // the widest half box a cell holds
  static constexpr uint32_t kWide = kSide * kSide;  // the list of wider boxes
  static constexpr uint32_t kNowhere = UINT32_MAX;
  // A crowded layer's cells at their busiest (a thousand enemies' colliders, with the blocks that
  // cells outgrew), at once: 512 KiB, of which pages are touched as they are used.
  static constexpr size_t kReservedEntries = 8192;

  // A cell's entries, as a query reads them.
  struct Span {
    const Entry* first;
    const Entry* last;
    const Entry* begin() const { return first; }
    const Entry* end() const { return last; }
    bool empty() const { return first == last; }
  };

  LayerGrid() {
    std::fill(std::begin(free_), std::end(free_), kNoBlock);
    pool_.reserve(kReservedEntries);
    ordered_.reserve(kReservedEntries);
  }
  // Where its square lies, before anything is inserted.
  void Centre(float centre_x, float centre_z) {
    x0_ = centre_x - kSide * kCell / 2;
    z0_ = centre_z - kSide * kCell / 2;
  }

  void Insert(Proxy& p, btDbvtProxy* bp) {
    Entry e;
    if (!MakeEntry(p, bp, e)) return;
    ToCell(p, e);
    if (!ordered_kept_) return;
    Entry* at = std::upper_bound(ordered_.data(), ordered_.data() + ordered_.size(), e.first_order,
                                 [](uint64_t order, const Entry& x) { return order < x.first_order; });
    p.query_order = static_cast<uint32_t>(at - ordered_.data());
    ordered_.insert(ordered_.begin() + p.query_order, e);
  }
  void Remove(Proxy& p, const btBroadphaseProxy* bp) {
    if (p.query_cell == kNowhere) return;
    FromCell(p, bp);
    if (!ordered_kept_) return;
    if (Entry* at = FindOrdered(p, bp)) ordered_.erase(ordered_.begin() + (at - ordered_.data()));
  }
  // After the entry's leaf changed its box: most often it stays in its cell, in the place it had.
  void Follow(Proxy& p, btDbvtProxy* bp) {
    if (p.query_cell == kNowhere) {
      Insert(p, bp);
      return;
    }
    Entry e;
    const uint32_t cell = Place(bp, p.first_order, e);
    if (cell == kNowhere) {
      Remove(p, bp);
      return;
    }
    // Only its box and layers change; what it says of the proxy's parts holds for its life.
    auto follow = [&e](Entry& at) {
      std::copy(std::begin(e.lo), std::end(e.lo), at.lo);
      std::copy(std::begin(e.hi), std::end(e.hi), at.hi);
      at.group = e.group;
    };
    if (ordered_kept_) {
      if (Entry* at = FindOrdered(p, bp)) follow(*at);
    }
    if (cell == p.query_cell) {
      if (Entry* at = Find(cells_[cell], p, bp)) {
        follow(*at);
        Widen(cells_[cell], e);
        return;
      }
    }
    // Into another cell, with the rest of its record as it stands in the one it leaves, which the
    // search for it has just read: the proxy's parts and object lie farther off.
    if (Entry* at = Find(cells_[p.query_cell], p, bp)) {
      e.sphere_parts = at->sphere_parts;
      e.trigger = at->trigger;
      e.dynamic = at->dynamic;
      e.parts = at->parts;
      e.object = at->object;
      FromCell(p, at);
      p.query_cell = cell;
      ToCell(p, e);
      return;
    }
    FromCell(p, bp);
    if (MakeEntry(p, bp, e)) ToCell(p, e);
  }

  // Every entry of the grid, the wide ones too, in the first creation order of their parts: an
  // overlap whose box holds a good share of the grid's entries and that wants only the first few in
  // that order finds them sooner in one walk along this than in a merge of its box's cells. Made
  // at the first such walk and kept from then on: a grid that no such overlap reads (a layer of
  // shots, made and dropped all the time) never pays for its upkeep.
  Span Ordered() const {
    if (!ordered_kept_) {
      ordered_.clear();
      for (const Cell& c : cells_) ordered_.insert(ordered_.end(), pool_.begin() + c.begin, pool_.begin() + c.begin + c.count);
      std::sort(ordered_.begin(), ordered_.end(), [](const Entry& a, const Entry& b) { return a.first_order < b.first_order; });
      ordered_kept_ = true;
    }
    return {ordered_.data(), ordered_.data() + ordered_.size()};
  }
  size_t Size() const { return size_; }
  // How many cells ListsNear reads for the box, from their rows and columns alone.
  int CellsNear(const btDbvtVolume& b) const {
    return (Col(b.Maxs().x() + reach_) - Col(b.Mins().x() - reach_) + 1) * (Row(b.Maxs().z() + reach_) - Row(b.Mins().z() - reach_) + 1);
  }
  // How many entries the lists that ListsNear hands out hold, read from the cells alone.
  size_t CountNear(const btDbvtVolume& b) const {
    size_t n = 0;
    ListsNear(b, [&n](Span list) { n += static_cast<size_t>(list.last - list.first); });
    return n;
  }

  // Asks for the cell and the entry that a move of the proxy out of its leaf reads and rewrites
  // (Follow), from the places last known: others that came or went since moved the entry a place
  // or two, or its cell's block, and then the wrong line is asked for, and Follow finds it anyway.
  void Prefetch(const Proxy& p) const {
    if (p.query_cell > kWide) return;
    detail::Prefetch(&cells_[p.query_cell]);
    if (p.query_entry < pool_.size()) detail::Prefetch(pool_.data() + p.query_entry);
    if (ordered_kept_ && p.query_order < ordered_.size()) detail::Prefetch(ordered_.data() + p.query_order);
  }

  // Every test taken, without a branch between them: a walk over a cell's entries reads them all.
  static bool Meets(const Entry& e, const btDbvtVolume& b) {
    return (e.lo[0] <= b.Maxs().x()) & (e.hi[0] >= b.Mins().x()) & (e.lo[1] <= b.Maxs().y()) &
           (e.hi[1] >= b.Mins().y()) & (e.lo[2] <= b.Maxs().z()) & (e.hi[2] >= b.Mins().z());
  }

  // Each list of entries that may meet the box (every one in it still to be tested), wide ones first.
  template <class Each>
  void ListsNear(const btDbvtVolume& b, Each each) const {
    if (const Span wide = Of(kWide); !wide.empty()) each(wide);
    if (!(b.Mins().y() <= y_hi_ && b.Maxs().y() >= y_lo_)) return;
    const int c0 = Col(b.Mins().x() - reach_), c1 = Col(b.Maxs().x() + reach_);
    const int r0 = Row(b.Mins().z() - reach_), r1 = Row(b.Maxs().z() + reach_);
    for (int r = r0; r <= r1; ++r)
      for (uint64_t bits = Occupied(r, c0, c1); bits != 0; bits &= bits - 1) each(Of(CellAt(r, std::countr_zero(bits))));
  }
  // Each entry that meets the box, in the order of ListsNear's lists: a cell read whole takes its
  // bounds anew on the way.
  template <class Visit>
  void EachMeeting(const btDbvtVolume& b, Visit visit) const {
    for (const Entry& e : Of(kWide))
      if (Meets(e, b)) visit(e);
    if (!(b.Mins().y() <= y_hi_ && b.Maxs().y() >= y_lo_)) return;
    const int c0 = Col(b.Mins().x() - reach_), c1 = Col(b.Maxs().x() + reach_);
    const int r0 = Row(b.Mins().z() - reach_), r1 = Row(b.Maxs().z() + reach_);
    for (int r = r0; r <= r1; ++r)
      for (uint64_t bits = Occupied(r, c0, c1); bits != 0; bits &= bits - 1) {
        Cell& cell = cells_[CellAt(r, std::countr_zero(bits))];
        if (!BoundsMeet(cell, b)) continue;
        Tightening tight;
        for (const Entry& e : SpanOf(cell)) {
          tight.Take(e);
          if (Meets(e, b)) visit(e);
        }
        tight.Store(cell);
      }
  }

  // The entries near a path from `from` along the unit `dir`, as far as `reach()` (which may only
  // shrink as the walk goes), for a shape whose box about each point of the path runs from
  // grow_min to grow_max: wide ones first, then the cells the path crosses from its start on, each
  // handed to `visit` until it returns false. A cell whose bounds `meets(lo, hi)` turns down (a
  // test that can only turn down a box inside one it turns down) is passed over whole.
  template <class Reach, class Meets, class Visit>
  void WalkPath(const btVector3& from, const btVector3& dir, const btVector3& grow_min, const btVector3& grow_max,
                Reach reach, Meets meets, Visit visit) const {
    for (const Entry& e : Of(kWide))
      if (!visit(e)) return;
    if (!(y_lo_ <= y_hi_)) return;  // no entry ever stood in a cell
    // A spare for rounding along the path, which may be long.
    const btScalar spare = btScalar(0.05) + btScalar(1e-4) * reach();
    btScalar t0 = 0, t1 = reach() + spare;
    // A box [lo, hi] is met where the path's point lies within [lo - grow_max, hi - grow_min].
    if (!Clip(from.y(), dir.y(), y_lo_ - grow_max.y() - spare, y_hi_ - grow_min.y() + spare, t0, t1)) return;
    auto at = [&](int axis, btScalar t) { return from[axis] + dir[axis] * t; };
    const int row_step = dir.z() < 0 ? -1 : 1, col_step = dir.x() < 0 ? -1 : 1;
    const btScalar z_lo = std::min(at(2, t0), at(2, t1)), z_hi = std::max(at(2, t0), at(2, t1));
    int r = Row(z_lo + grow_min.z() - reach_), r_end = Row(z_hi + grow_max.z() + reach_);
    if (row_step < 0) std::swap(r, r_end);
    for (;; r += row_step) {
      // The stretch of the path over which a box centred in this row can be met.
      btScalar ta = t0, tb = std::min(t1, reach() + spare);
      const btScalar band_lo = r == 0 ? -BT_LARGE_FLOAT : z0_ + static_cast<btScalar>(r) * kCell;
      const btScalar band_hi = r == kSide - 1 ? BT_LARGE_FLOAT : z0_ + static_cast<btScalar>(r + 1) * kCell;
      if (Clip(from.z(), dir.z(), band_lo - grow_max.z() - reach_, band_hi - grow_min.z() + reach_, ta, tb)) {
        const btScalar x_lo = std::min(at(0, ta), at(0, tb)), x_hi = std::max(at(0, ta), at(0, tb));
        const int c0 = Col(x_lo + grow_min.x() - reach_), c1 = Col(x_hi + grow_max.x() + reach_);
        // The row's occupied cells in the path's direction.
        for (uint64_t bits = Occupied(r, c0, c1); bits != 0;) {
          const int c = col_step > 0 ? std::countr_zero(bits) : 63 - std::countl_zero(bits);
          bits &= ~(uint64_t{1} << c);
          Cell& cell = cells_[CellAt(r, c)];
          if (meets(btVector3(cell.lo[0], cell.lo[1], cell.lo[2]), btVector3(cell.hi[0], cell.hi[1], cell.hi[2]))) {
            Tightening tight;
            for (const Entry& e : SpanOf(cell)) {
              tight.Take(e);
              if (!visit(e)) return;
            }
            tight.Store(cell);
          }
        }
      } else if (dir.z() != 0 && ta > tb && ta > reach() + spare) {
        return;  // the rows ahead begin farther along still
      }
      if (r == r_end) break;
    }
  }

 private:
  // Narrows [t0, t1] to where from + dir * t lies within [lo, hi] on one axis; false if nowhere.
  static bool Clip(btScalar from, btScalar dir, btScalar lo, btScalar hi, btScalar& t0, btScalar& t1) {
    if (dir == 0) return from >= lo && from <= hi && t0 <= t1;
    btScalar a = (lo - from) / dir, b = (hi - from) / dir;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  }
  static int Clamp(btScalar cell) {
    if (!(cell >= 0)) return 0;  // NaN too
    if (cell >= kSide) return kSide - 1;
    return static_cast<int>(cell);
  }
  int Col(btScalar x) const { return Clamp((x - x0_) * (1 / kCell)); }
  static uint32_t CellAt(int row, int col) { return static_cast<uint32_t>(row * kSide + col); }
  // The occupied cells of a row from column c0 to c1, by bit (none when c0 > c1).
  uint64_t Occupied(int row, int c0, int c1) const {
    return occupied_[row] & (~uint64_t{0} << c0) & (~uint64_t{0} >> (kSide - 1 - c1));
  }
  int Row(btScalar z) const { return Clamp((z - z0_) * (1 / kCell)); }

  // The proxy's entry as its leaf is now, its cell taken into query_cell; false where it has none
  // (switched off).
  bool MakeEntry(Proxy& p, btDbvtProxy* bp, Entry& e) {
    p.query_cell = Place(bp, p.first_order, e);
    e.sphere_parts = p.sphere_parts;
    e.trigger = IsTrigger(p);
    e.dynamic = p.kind == BodyKind::Dynamic;
    e.parts = p.parts.data();
    e.object = p.object.get();
    return p.query_cell != kNowhere;
  }
  void ToCell(Proxy& p, const Entry& e) {
    Cell& cell = cells_[p.query_cell];
    if (cell.count == Capacity(cell)) Grow(cell);
    Entry* first = &pool_[cell.begin];
    Entry* at = std::upper_bound(first, first + cell.count, e.first_order,
                                 [](uint64_t order, const Entry& x) { return order < x.first_order; });
    std::copy_backward(at, first + cell.count, first + cell.count + 1);
    *at = e;
    ++cell.count;
    ++size_;
    if (p.query_cell != kWide) {
      Widen(cell, e);
      occupied_[p.query_cell / kSide] |= uint64_t{1} << (p.query_cell % kSide);
    }
    p.query_index = static_cast<uint32_t>(at - first);
    p.query_entry = cell.begin + p.query_index;
  }
  void FromCell(Proxy& p, const btBroadphaseProxy* bp) { FromCell(p, Find(cells_[p.query_cell], p, bp)); }
  // The same for its entry found there (none: not found).
  void FromCell(Proxy& p, Entry* at) {
    Cell& cell = cells_[p.query_cell];
    if (at) {
      Entry* last = &pool_[cell.begin] + cell.count;
      std::copy(at + 1, last, at);
      --size_;
      if (--cell.count == 0) {
        Release(cell);
        Clear(cell);
        if (p.query_cell != kWide) occupied_[p.query_cell / kSide] &= ~(uint64_t{1} << (p.query_cell % kSide));
      }
    }
    p.query_cell = kNowhere;
  }
  // The proxy's entry in the ordered list: at the place it was given, unless others came or went
  // before it since, which moved it a few places on or back; so it is looked for outwards from there.
  Entry* FindOrdered(Proxy& p, const btBroadphaseProxy* bp) {
    const size_t n = ordered_.size();
    if (n == 0) return nullptr;
    Entry* first = ordered_.data();
    Entry* last = first + n;
    const size_t at = std::min<size_t>(p.query_order, n - 1);
    if (first[at].proxy == bp) return first + at;
    const uint64_t order = p.first_order;
    // The first entry of its order lies in [lo, hi], and at hi if nowhere before it.
    size_t lo = 0, hi = n;
    if (first[at].first_order < order) {
      size_t below = at, step = 1;
      hi = at + 1;
      while (hi < n && first[hi].first_order < order) {
        below = hi;
        step *= 2;
        hi = std::min(n, at + step);
      }
      lo = below + 1;
    } else {
      size_t step = 1;
      hi = at;
      for (;;) {
        if (hi < step) break;
        const size_t probe = hi - step;
        if (first[probe].first_order < order) {
          lo = probe + 1;
          break;
        }
        hi = probe;
        step *= 2;
      }
    }
    Entry* it = std::lower_bound(first + lo, first + hi, order, [](const Entry& x, uint64_t o) { return x.first_order < o; });
    while (it != last && it->first_order == p.first_order && it->proxy != bp) ++it;
    if (it == last || it->proxy != bp) return nullptr;
    p.query_order = static_cast<uint32_t>(it - first);
    return it;
  }

  // The entry's record and its cell from its leaf as it is now.
  uint32_t Place(btDbvtProxy* bp, uint64_t first_order, Entry& e) {
    if (bp->m_collisionFilterGroup == 0) return kNowhere;
    const btDbvtVolume& v = bp->leaf->volume;
    bool finite = true;
    for (int i = 0; i < 3; ++i) {
      e.lo[i] = v.Mins()[i];
      e.hi[i] = v.Maxs()[i];
      finite = finite && std::isfinite(e.lo[i]) && std::isfinite(e.hi[i]);
    }
    e.group = bp->m_collisionFilterGroup;
    e.first_order = first_order;
    e.proxy = bp;
    const float half = std::max(e.hi[0] - e.lo[0], e.hi[2] - e.lo[2]) / 2;
    if (!finite || half > kReach) return kWide;
    y_lo_ = std::min(y_lo_, e.lo[1]);
    y_hi_ = std::max(y_hi_, e.hi[1]);
    reach_ = std::max(reach_, half + kSpare);
    const int c = Col((e.lo[0] + e.hi[0]) / 2), r = Row((e.lo[2] + e.hi[2]) / 2);
    return static_cast<uint32_t>(r * kSide + c);
  }
  // A cell's entries lie in a block of the pool, of a power of two entries (its size class), taken
  // from the blocks that cells have outgrown before the pool grows: a crowd moving into cells it has
  // not stood in allocates nothing once the pool has held as many at once.
  // With bounds that hold the box of every entry in the cell (not the wide list): widened as an
  // entry comes in or its box changes, never narrowed as one leaves or shrinks, but made again
  // from the entries whenever a walk reads all of them. A crowd's cells are passed over by most
  // paths and boxes that come near them, without a read of their entries. Each record on one
  // cache line, which the moves of its entries and the walks read.
  struct alignas(32) Cell {
    uint32_t begin = 0;
    uint32_t count : 24 = 0;
    int32_t size_class : 8 = -1;  // none yet
    float lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    float hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  };
  static void Widen(Cell& c, const Entry& e) {
    for (int i = 0; i < 3; ++i) {
      c.lo[i] = std::min(c.lo[i], e.lo[i]);
      c.hi[i] = std::max(c.hi[i], e.hi[i]);
    }
  }
  static void Clear(Cell& c) {
    std::fill(std::begin(c.lo), std::end(c.lo), BT_LARGE_FLOAT);
    std::fill(std::begin(c.hi), std::end(c.hi), -BT_LARGE_FLOAT);
  }
  // Meets for a cell's bounds: false only where it is false for each entry inside them.
  static bool BoundsMeet(const Cell& c, const btDbvtVolume& b) {
    return (c.lo[0] <= b.Maxs().x()) & (c.hi[0] >= b.Mins().x()) & (c.lo[1] <= b.Maxs().y()) &
           (c.hi[1] >= b.Mins().y()) & (c.lo[2] <= b.Maxs().z()) & (c.hi[2] >= b.Mins().z());
  }
  // The bounds of a cell's entries as a walk reads them all.
  struct Tightening {
    float lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    float hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    void Take(const Entry& e) {
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], e.lo[i]);
        hi[i] = std::max(hi[i], e.hi[i]);
      }
    }
    void Store(Cell& c) const {
      std::copy(std::begin(lo), std::end(lo), c.lo);
      std::copy(std::begin(hi), std::end(hi), c.hi);
    }
  };
  static constexpr uint32_t kNoBlock = UINT32_MAX;
  static constexpr int kSmallestClass = 2;
  static uint32_t Capacity(const Cell& c) { return c.size_class < 0 ? 0 : uint32_t{1} << c.size_class; }
  Span Of(uint32_t cell) const { return SpanOf(cells_[cell]); }
  Span SpanOf(const Cell& c) const {
    const Entry* first = pool_.data() + c.begin;
    return {first, first + c.count};
  }
  void Grow(Cell& c) {
    const int size_class = c.size_class < 0 ? kSmallestClass : c.size_class + 1;
    uint32_t block = free_[size_class];
    if (block != kNoBlock) {
      free_[size_class] = static_cast<uint32_t>(pool_[block].first_order);  // a free block's link
    } else {
      block = static_cast<uint32_t>(pool_.size());
      pool_.resize(pool_.size() + (size_t{1} << size_class));
    }
    std::copy(pool_.begin() + c.begin, pool_.begin() + c.begin + c.count, pool_.begin() + block);
    Release(c);
    c.begin = block;
    c.size_class = size_class;
  }
  // An emptied cell gives its block back: otherwise every cell that a crowd ever crossed would keep
  // one, and the pool would grow with the ground covered over a run.
  void Release(Cell& c) {
    if (c.size_class < 0) return;
    pool_[c.begin].first_order = free_[c.size_class];
    free_[c.size_class] = c.begin;
    c.begin = 0;
    c.size_class = -1;
  }
  // The proxy's entry in its cell: at the place it was given, unless others came or went before it.
  Entry* Find(const Cell& cell, Proxy& p, const btBroadphaseProxy* bp) {
    Entry* first = pool_.data() + cell.begin;
    Entry* last = first + cell.count;
    if (p.query_index < cell.count && first[p.query_index].proxy == bp) return first + p.query_index;
    Entry* it = std::lower_bound(first, last, p.first_order, [](const Entry& x, uint64_t order) { return x.first_order < order; });
    while (it != last && it->first_order == p.first_order && it->proxy != bp) ++it;
    if (it == last || it->proxy != bp) return nullptr;
    p.query_index = static_cast<uint32_t>(it - first);
    p.query_entry = cell.begin + p.query_index;
    return it;
  }

  float x0_ = 0, z0_ = 0;
  // The heights every entry in a cell has ever reached: only ever wider, which is all a path's
  // clipping needs.
  float y_lo_ = BT_LARGE_FLOAT, y_hi_ = -BT_LARGE_FLOAT;
  // The widest half box in x or z that an entry in a cell has ever had, with a spare for rounding:
  // what a query adds to its own reach to find the cells of the boxes it meets.
  static constexpr float kSpare = 0.05f;
  float reach_ = kSpare;
  // By row * kSide + column, then the wide list (in the grid's own block); a walk that reads a
  // cell whole keeps the bounds it found.
  mutable std::array<Cell, kWide + 1> cells_;
  // Which cells hold entries, a row to a word: the walks read no record of an empty cell.
  static_assert(kSide == 64);
  uint64_t occupied_[kSide] = {};
  std::vector<Entry> pool_;
  mutable std::vector<Entry> ordered_;  // see Ordered
  mutable bool ordered_kept_ = false;
  size_t size_ = 0;  // entries in the cells and the wide list
  uint32_t free_[32];  // the first free block of each size class, each linking to the next
};

// btDbvt::collideTVNoStackAlloc, term for term (the last child pushed is the first one taken, so
// the leaves come in its order), on a stack of our own: Bullet's array took each push through a
// call, and each leaf its policy's virtual call. The stack keeps its storage from walk to walk. The
// partner searches and the contact queries share one: a policy must not start another walk (nor add
// a collider, which starts a partner search), or the inner walk overwrites the outer one's nodes.
template <class Policy>
void CollideTV(const btDbvtNode* root, const btDbvtVolume& vol, std::vector<const btDbvtNode*>& stack, Policy& policy) {
  if (!root) return;
  const btDbvtVolume volume = vol;
  if (stack.size() < 2) stack.resize(64);
  size_t top = 0;
  stack[top++] = root;
  do {
    const btDbvtNode* n = stack[--top];
    if (!Intersect(n->volume, volume)) continue;
    if (n->isinternal()) {
      if (top + 2 > stack.size()) stack.resize(2 * stack.size());
      stack[top++] = n->childs[0];
      stack[top++] = n->childs[1];
    } else {
      policy.Process(n);
    }
  } while (top > 0);
}

// The broadphase keeps its leaves in lists by layer: one for each of the 32 layers, and one more for
// the leaves on several layers.
constexpr int kSeveralLayers = 32;
constexpr int kLayerLists = kSeveralLayers + 1;
// The list of a leaf on these layers.
constexpr int LayerListOf(uint32_t group) { return std::has_single_bit(group) ? std::countr_zero(group) : kSeveralLayers; }
// The lists, by bit, whose leaves a search with this mask may pair with: its layers', and the one
// of leaves on several.
constexpr uint64_t ListsMeeting(int mask) {
  return static_cast<uint64_t>(static_cast<uint32_t>(mask)) | (uint64_t{1} << kSeveralLayers);
}

class PartnerBroadphase : public btDbvtBroadphase {
  // A tree of the boxes of one set of possible partners, following the main trees' boxes. Its
  // members are kept in an order that follows from what was created and destroyed (never from
  // addresses), so that the tree is built alike in every run; the map only finds them.
  struct Mirror {
    struct Member {
      btDbvtProxy* proxy;
      btDbvtNode* node;
    };
    static constexpr uint32_t kNone = Entry::kNoSlot;
    btDbvt tree;
    std::vector<Member> members;

    static uint32_t& Slot(btBroadphaseProxy* bp) { return EntryOf(bp).mirror_slot; }
    static uint32_t Find(const btBroadphaseProxy* bp) { return EntryOf(bp).mirror_slot; }
    void Insert(btDbvtProxy* proxy) {
      uint32_t& slot = Slot(proxy);
      if (slot != kNone) return;
      slot = static_cast<uint32_t>(members.size());
      members.push_back({proxy, tree.insert(proxy->leaf->volume, proxy)});
    }
    void Remove(btBroadphaseProxy* bp) {
      const uint32_t i = Find(bp);
      if (i == kNone) return;
      tree.remove(members[i].node);
      Slot(bp) = kNone;
      if (i + 1 != members.size()) {
        members[i] = members.back();
        Slot(members[i].proxy) = i;
      }
      members.pop_back();
    }
    void Follow(const btBroadphaseProxy* bp) {
      if (const uint32_t i = Find(bp); i != kNone) Refit(members[i]);
    }
    // A mirror only finds the partners to test: each is tested against the leaf's own box (see
    // PartnerCollider), so a member's box may be wider than its leaf's. Held a little wider, it
    // follows a crowd's leaves once for every few of their moves.
    static constexpr btScalar kSlack = 2 * kBroadphaseMargin;
    void Refit(Member& m) {
      const btDbvtVolume& leaf = m.proxy->leaf->volume;
      if (m.node->volume.Contain(leaf)) return;
      btDbvtVolume v = leaf;
      v.Expand(btVector3(kSlack, kSlack, kSlack));
      tree.update(m.node, v);
    }
    void Rebuild() {
      tree.clear();
      for (Member& m : members) m.node = tree.insert(m.proxy->leaf->volume, m.proxy);
    }
  };
  // The bodies (and foreign objects) a trigger without a body pairs with, a mirror for each layer
  // and one for those on several: a trigger reads only those of its mask's layers. In one mirror,
  // nearly all a trigger's search met failed the pair filter's layer test (pickups that seek the
  // player among a crowd's bodies). A leaf on no layer (switched off) fails that test with every
  // trigger, and is in none.
  struct BodyMirrors {
    Mirror lists[kLayerLists];
    uint64_t held = 0;  // which mirrors were ever given a member, by bit
    // A leaf's layers never change while it lives (a switch or a layer change makes a new one),
    // but a switch off sets them to none before the old leaf goes: so each member keeps its mirror.
    void Insert(btDbvtProxy* proxy) {
      Entry& e = EntryOf(proxy);
      const auto group = static_cast<uint32_t>(proxy->m_collisionFilterGroup);
      if (e.mirror_slot != Mirror::kNone || group == 0) return;
      const int i = LayerListOf(group);
      e.mirror_list = static_cast<uint8_t>(i);
      lists[i].Insert(proxy);
      held |= uint64_t{1} << i;
    }
    void Remove(btBroadphaseProxy* bp) {
      if (Mirror::Find(bp) != Mirror::kNone) lists[EntryOf(bp).mirror_list].Remove(bp);
    }
    void Follow(const btBroadphaseProxy* bp) {
      if (Mirror::Find(bp) != Mirror::kNone) lists[EntryOf(bp).mirror_list].Follow(bp);
    }
    void Rebuild() {
      for (Mirror& m : lists) m.Rebuild();
    }
    void Reserve(size_t n) {
      for (Mirror& m : lists) m.members.reserve(n);
    }
    // The members of the mirrors of these layers (and the one of several) whose boxes meet `box`.
    // The bodies skipped add nothing to Bullet's count of new pairs, which sets how many pairs its
    // clean-up visits a step: a stale pair may live a step longer, which changes no result (a clean-up
    // of every pair at every step plays the same runs).
    template <class Policy>
    void Collide(int mask, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack, Policy& collide) {
      for (uint64_t bits = ListsMeeting(mask) & held; bits != 0; bits &= bits - 1) CollideTV(lists[std::countr_zero(bits)].tree.m_root, box, stack, collide);
    }
  };

 public:
  PartnerBroadphase() {
    // The lists by entry sized for a crowded arena's run at once rather than grown step by step as
    // the crowd and its shots grow.
    to_bodies_.Reserve(kCrowdEntries);
    bare_.reserve(kCrowdEntries);
    loose_.reserve(kCrowdEntries);
    by_order_.reserve(kCrowdEntries);
    // A layer's list of movers never passes kFewMovers + 1 (it turns into a grid then).
    for (std::vector<btDbvtProxy*>& list : movers_) list.reserve(kFewMovers + 1);
    grid_found_.reserve(kCrowdEntries);
    for (auto& grid : ready_) grid = std::make_unique<LayerGrid>();
    order_gathered_.reserve(kCrowdEntries);
    order_runs_.reserve(kCrowdEntries / 4);
  }
  static constexpr size_t kCrowdEntries = 2048;

  btBroadphaseProxy* createProxy(const btVector3& aabb_min, const btVector3& aabb_max, int, void* user,
                                 int group, int mask, btDispatcher*) override {
    const PairClass c = ClassOf(user);
    MarkBareBox(user);
    // A new entry holds the bare box, not the one World::MoveBox makes.
    if (Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(user))) p->box_current = false;
    bare_.push_back(static_cast<btCollisionObject*>(user));
    const bool lead = MovesAhead(user);
    // btDbvtBroadphase::createProxy (its allocation, which its destroyProxy frees), with the
    // entry's own records, and but for the others the tree and the pair search.
    auto* proxy = new (btAlignedAlloc(sizeof(Entry), 16)) Entry(aabb_min, aabb_max, user, group, mask);
    // The object's flags are in place before it is added (World::AddToWorld, World::SetActive).
    if (const int flags = static_cast<const btCollisionObject*>(user)->getUserIndex(); flags >= 0 && flags < Entry::kFlagsKnown)
      proxy->pair_flags = static_cast<uint8_t>(flags | Entry::kFlagsKnown);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabb_min, aabb_max);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    proxy->lead = lead;
    if (lead) lead_groups_ |= group;
    proxy->leaf = (lead ? leads_ : m_sets[0]).insert(aabb, proxy);
    Append(proxy);
    if (c == PairClass::kAny && !lead) {
      // Bullet's search of both sets for the new leaf's pairs, then the mirrors and the leads.
      if (!m_deferedcollide) {
        EveryPartner collider(this, proxy);
        for (btDbvt& set : m_sets)
          if (set.m_root) set.collideTVNoStackAlloc(set.m_root, aabb, stack_, collider);
        for (btDbvtProxy* other : loose_)
          if (Intersect(other->leaf->volume, aabb)) collider.Process(other->leaf);
      }
      to_bodies_.Insert(proxy);
      QueryInsert(proxy);
      if (!m_deferedcollide && MayMeetLeads(proxy)) {
        EveryPartner collider(this, proxy);
        leads_.collideTV(leads_.m_root, proxy->leaf->volume, collider);
      }
      return proxy;
    }
    if (lead) {
      QueryInsert(proxy);
      if (!m_deferedcollide) SeekEveryPartner(proxy);
      return proxy;
    }
    if (c == PairClass::kBodied) to_bodies_.Insert(proxy);
    QueryInsert(proxy);
    SeekPairs(proxy, c);
    return proxy;
  }

  void destroyProxy(btBroadphaseProxy* bp, btDispatcher* dispatcher) override {
    std::erase(bare_, static_cast<btCollisionObject*>(bp->m_clientObject));
    to_bodies_.Remove(bp);
    QueryRemove(bp);
    if (EntryOf(bp).loose_slot != Entry::kNoSlot) {
      // btDbvtBroadphase::destroyProxy, for a loose leaf, which goes as the tree's remove would
      // free it.
      auto* proxy = static_cast<btDbvtProxy*>(bp);
      Unloose(proxy);
      btAlignedFree(m_sets[0].m_free);
      m_sets[0].m_free = proxy->leaf;
      Unlink(proxy);
      m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
      btAlignedFree(proxy);
      m_needcleanup = true;
      return;
    }
    if (!IsLead(bp)) {
      btDbvtBroadphase::destroyProxy(bp, dispatcher);
      return;
    }
    // btDbvtBroadphase::destroyProxy, for a leaf of the leading tree.
    auto* proxy = static_cast<btDbvtProxy*>(bp);
    EntryOf(proxy).lead = false;
    leads_.remove(proxy->leaf);
    Unlink(proxy);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
  }

  void setAabb(btBroadphaseProxy* bp, const btVector3& aabb_min, const btVector3& aabb_max, btDispatcher*) override {
    const PairClass c = ClassOf(bp->m_clientObject);
    if (c == PairClass::kAny) {
      SetWideBox(static_cast<btDbvtProxy*>(bp), aabb_min, aabb_max, IsLead(bp));
      return;
    }
    // btDbvtBroadphase::setAabb, but for the pair search.
    auto* proxy = static_cast<btDbvtProxy*>(bp);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabb_min, aabb_max);
    bool moved = false;
    if (proxy->stage == STAGECOUNT) {
      BackFromFixedSet(proxy, aabb);
      moved = true;
    } else {
      ++m_updates_call;
      btDbvtNode* leaf = proxy->leaf;
      const bool loose = EntryOf(proxy).loose_slot != Entry::kNoSlot;
      if (Intersect(leaf->volume, aabb)) {
        const btVector3 delta = aabb_min - proxy->m_aabbMin;
        btVector3 velocity((proxy->m_aabbMax - proxy->m_aabbMin) / 2 * m_prediction);
        for (int i = 0; i < 3; ++i)
          if (delta[i] < 0) velocity[i] = -velocity[i];
        if (!loose && !LeavesTree(proxy)) {
          moved = m_sets[0].update(leaf, aabb, velocity, gDbvtMargin);
        } else if (!leaf->volume.Contain(aabb)) {
          // The box btDbvt::update gives the leaf.
          aabb.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
          aabb.SignedExpand(velocity);
          if (!loose) Loosen(proxy);
          proxy->leaf->volume = aabb;
          moved = true;
        }
      } else {
        if (loose || LeavesTree(proxy)) {
          if (!loose) Loosen(proxy);
          proxy->leaf->volume = aabb;
        } else {
          m_sets[0].update(leaf, aabb);
        }
        moved = true;
      }
      if (moved) ++m_updates_done;
    }
    TakeBox(proxy, aabb_min, aabb_max);
    if (!moved) return;
    if (c == PairClass::kBodied) to_bodies_.Follow(bp);
    QueryFollow(proxy);
    m_needcleanup = true;
    SeekPairs(proxy, c);
  }

  // Bullet moves a proxy whose box was not set during the last two steps to its fixed set. Before
  // the world stopped refreshing every box each step (OrderedWorld::updateAabbs) none ever went
  // there; none goes now either, so that the pairs and the order in which they are found stay
  // Bullet's own: the stage that the step would empty into the fixed set is held back from it and
  // becomes the current one, as if each of its proxies had been set again.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    const int next = (m_stageCurrent + 1) % STAGECOUNT;
    btDbvtProxy* resting = m_stageRoots[next];
    m_stageRoots[next] = nullptr;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_stageRoots[next] = resting;
  }

  // Hands each leaf the leading tree's walk meets to a broadphase callback (a ray's callback is one).
  struct LeafCallback : btDbvt::ICollide {
    explicit LeafCallback(btBroadphaseAabbCallback& c) : cb(c) {}
    void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& cb;
  };

  // Bullet's walks of its two sets, then of the leading tree.
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& aabb_min = btVector3(0, 0, 0),
               const btVector3& aabb_max = btVector3(0, 0, 0)) override {
    btDbvtBroadphase::rayTest(from, to, cb, aabb_min, aabb_max);
    // The loose leaves, each tested as rayTestInternal tests a node. The world's own queries use
    // their view and not this walk, which only Bullet's sweep of a near-zero move reaches; it is
    // kept so that the broadphase stays whole for every caller.
    const btScalar lambda_max = cb.m_lambda_max;
    for (btDbvtProxy* proxy : loose_) {
      const btDbvtVolume& v = proxy->leaf->volume;
      btVector3 bounds[2] = {v.Mins() - aabb_max, v.Maxs() - aabb_min};
      btScalar tmin = 1, lambda_min = 0;
      if (btRayAabb2(from, cb.m_rayDirectionInverse, cb.m_signs, bounds, tmin, lambda_min, lambda_max)) cb.process(proxy);
    }
    if (!leads_.m_root) return;
    LeafCallback leaves(cb);
    leads_.rayTestInternal(leads_.m_root, from, to, cb.m_rayDirectionInverse, cb.m_signs, cb.m_lambda_max, aabb_min, aabb_max,
                           lead_walk_, leaves);
  }
  void aabbTest(const btVector3& aabb_min, const btVector3& aabb_max, btBroadphaseAabbCallback& cb) override {
    btDbvtBroadphase::aabbTest(aabb_min, aabb_max, cb);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabb_min, aabb_max);
    for (btDbvtProxy* proxy : loose_)
      if (Intersect(proxy->leaf->volume, box)) cb.process(proxy);
    if (!leads_.m_root) return;
    LeafCallback leaves(cb);
    leads_.collideTV(leads_.m_root, btDbvtVolume::FromMM(aabb_min, aabb_max), leaves);
  }

  // The objects whose proxies were made since the last step, which still hold their bare boxes
  // (appended to `out`; the list starts again).
  void TakeBare(std::vector<btCollisionObject*>& out) {
    out.insert(out.end(), bare_.begin(), bare_.end());
    bare_.clear();
  }

  void resetPool(btDispatcher* dispatcher) override {
    if (leads_.m_leaves != 0 || !loose_.empty()) return;  // Bullet's would count ids from 1 again
    btDbvtBroadphase::resetPool(dispatcher);
    to_bodies_.Rebuild();
  }

  // The queries' own view of the broadphase: every collider that has not moved once more in a tree
  // of its layer (one more tree for those on several), and the ones that move listed by layer, so
  // that a ray or a sweep for the level and the player walks only those layers, and a crowd on its
  // own layer no longer lies in the way. Moving colliders keep their one box in Bullet's tree: a
  // second tree of them would cost every move of a crowd another update. A layer with more movers
  // than a query can look at one by one keeps all its colliders in a grid instead (LayerGrid), whose
  // entry for a collider changes only when its leaf's box does.
  static constexpr size_t kFewMovers = 16;
  static constexpr size_t kOrderedWalk = 4;  // see InOrderMeeting
  static constexpr int kOrderedCells = 16;
  // Query slots that are no place in a list: in no tree, list or grid; in the layer's grid.
  static constexpr uint32_t kUnlisted = UINT32_MAX, kGridded = UINT32_MAX - 1;
  struct QuerySet {
    const btDbvt* trees[kLayerLists];
    int tree_count = 0;
    const std::vector<btDbvtProxy*>* movers[kLayerLists];
    int mover_lists = 0;
    const LayerGrid* grids[kLayerLists];
    int grid_count = 0;
  };
  // The trees, lists and grids a query on the layers of `mask` looks at, in a fixed order: its
  // layers upwards, then the colliders on several.
  void QueryView(int mask, QuerySet& q) const {
    q.tree_count = q.mover_lists = q.grid_count = 0;
    auto add = [&](int i) {
      const int before = q.tree_count + q.mover_lists + q.grid_count;
      if (still_[i].m_root) q.trees[q.tree_count++] = &still_[i];
      if (grids_[i]) q.grids[q.grid_count++] = grids_[i].get();
      else if (!movers_[i].empty()) q.movers[q.mover_lists++] = &movers_[i];
      if (q.tree_count + q.mover_lists + q.grid_count == before) in_view_ &= ~(uint64_t{1} << i);
    };
    for (uint64_t bits = ListsMeeting(mask) & in_view_; bits != 0; bits &= bits - 1) add(std::countr_zero(bits));
  }
  // The grid's record of a collider on a crowded layer, ahead of a move (see LayerGrid::Prefetch).
  void PrefetchQueryEntry(const Proxy& p) const {
    if (p.query_slot != kGridded) return;
    if (const LayerGrid* grid = grids_[p.query_list].get()) grid->Prefetch(p);
  }
  // Whether a query on these layers reads a grid.
  bool ViewHasGrid(int mask) const {
    return (ListsMeeting(mask) & gridded_) != 0;
  }

  // The entries on the layers of `mask` whose leaves meet `bounds` and that `keep` keeps, handed to
  // `visit` in the first creation order of their parts for as long as `wanted(order)` holds for the
  // next one: those of the layers' trees and short lists gathered and sorted, then merged with the
  // grids' cells, which keep that order. So a walk that wants only the first few in that order
  // reads as far into each cell as they reach; and most entries in a box's cells lie outside a
  // sphere in it, which `keep` turns down before the merge.
  // A walk that wants about `want` entries reads each grid in one run along its ordered list
  // rather than cell by cell where the box's cells hold enough of the grid's entries.
  template <class Keep, class Wanted, class Prepare, class Visit>
  void InOrderMeeting(int mask, const btDbvtVolume& bounds, size_t want, Keep keep, Wanted wanted, Prepare prepare,
                      Visit visit) const {
    QuerySet q;
    QueryView(mask, q);
    std::vector<LayerGrid::Entry>& gathered = order_gathered_;
    gathered.clear();
    // With the box the walk met it by.
    auto gather = [&](btDbvtProxy* bp, const btDbvtVolume& box) {
      if ((bp->m_collisionFilterGroup & mask) == 0) return;
      uint64_t first = 0;
      if (!FirstOrderOf(*bp, first)) {
        const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        if (p == nullptr) return;
        first = p->first_order;
      }
      LayerGrid::Entry e;
      for (int i = 0; i < 3; ++i) {
        e.lo[i] = box.Mins()[i];
        e.hi[i] = box.Maxs()[i];
      }
      e.group = bp->m_collisionFilterGroup;
      e.first_order = first;
      e.proxy = bp;
      gathered.push_back(e);
    };
    struct Leaves final : btDbvt::ICollide {
      explicit Leaves(decltype(gather)& g) : take(g) {}
      void Process(const btDbvtNode* leaf) override { take(static_cast<btDbvtProxy*>(leaf->data), leaf->volume); }
      decltype(gather)& take;
    } leaves(gather);
    for (int t = 0; t < q.tree_count; ++t) CollideTV(q.trees[t]->m_root, bounds, walk_, leaves);
    for (int l = 0; l < q.mover_lists; ++l)
      for (btDbvtProxy* proxy : *q.movers[l])
        if (Intersect(proxy->leaf->volume, bounds)) gather(proxy, proxy->leaf->volume);
    std::sort(gathered.begin(), gathered.end(),
              [](const LayerGrid::Entry& a, const LayerGrid::Entry& b) { return a.first_order < b.first_order; });
    // Each list's entries that pass, in its order, as one stretch of `offered`; runs by index while
    // the list may still grow.
    // One run per list, a heap of them by the order of each one's next entry that passes: each run
    // steps over the entries that do not as it goes, so that only those that do come through the
    // heap, and no list is read much past the last entry the walk wants.
    auto passes = [&](const LayerGrid::Entry& e) {
      return ((e.group & mask) != 0) & LayerGrid::Meets(e, bounds) && keep(e);
    };
    auto skip = [&](const LayerGrid::Entry* at, const LayerGrid::Entry* end) {
      while (at != end && !passes(*at)) ++at;
      return at;
    };
    std::vector<OrderRun>& runs = order_runs_;
    runs.clear();
    auto add = [&](LayerGrid::Span list) {
      if (const LayerGrid::Entry* at = skip(list.first, list.last); at != list.last)
        runs.push_back({at->first_order, at, list.last});
    };
    if (!gathered.empty()) add({gathered.data(), gathered.data() + gathered.size()});
    for (int g = 0; g < q.grid_count; ++g) {
      const LayerGrid& grid = *q.grids[g];
      // A walk along the ordered list reads about want * all / near entries, one after another; a
      // merge of the cells reads each cell's first entries from all over the pool, and then takes
      // each entry wanted from a heap of the cells: with near entries in the cells out of all,
      // the one walk is the quicker while want * all stays within a few times near * near.
      // A box over a few cells has little to merge: their entries are not even counted.
      const size_t near = grid.CellsNear(bounds) < kOrderedCells ? 0 : grid.CountNear(bounds), all = grid.Size();
      if (near > 0 && want <= all && want * all <= kOrderedWalk * near * near) {
        add(grid.Ordered());
        continue;
      }
      // The cells' blocks lie all over the grid's pool: each one's first entries are asked for
      // before any is read, rather than one cell's miss after another's.
      grid.ListsNear(bounds, [](LayerGrid::Span list) {
        detail::Prefetch(list.first);
        if (list.last - list.first > 1) detail::Prefetch(list.first + 1);
      });
      grid.ListsNear(bounds, add);
    }
    auto later = [](const OrderRun& a, const OrderRun& b) { return a.next > b.next; };
    std::make_heap(runs.begin(), runs.end(), later);
    auto take = [&]() -> const LayerGrid::Entry* {
      if (runs.empty()) return nullptr;
      const OrderRun& first = runs.front();
      const LayerGrid::Entry* e = first.at;
      const LayerGrid::Entry* at = skip(first.at + 1, first.end);
      if (at == first.end) {
        std::pop_heap(runs.begin(), runs.end(), later);
        runs.pop_back();
      } else {
        SiftDown(runs, OrderRun{at->first_order, at, first.end});
      }
      return e;
    };
    // The entries are taken from the heap a few ahead of their visits and handed to `prepare` at
    // up to three steps on their way (0 first; the steps that a full queue of entries ahead allows),
    // so that what a visit reads further of it is asked for while the ones before it are visited.
    // The walk stops at the same entry as one without.
    constexpr size_t kAhead = 8;
    const LayerGrid::Entry* ahead[kAhead];
    size_t head = 0, count = 0;
    for (;;) {
      while (count < kAhead) {
        const LayerGrid::Entry* next = take();
        if (next == nullptr) break;
        ahead[(head + count) % kAhead] = next;
        ++count;
        prepare(*next, 0);
        if (count == kAhead) {
          prepare(*ahead[(head + kAhead / 2) % kAhead], 1);
          prepare(*ahead[(head + 1) % kAhead], 2);
        }
      }
      if (count == 0) return;
      const LayerGrid::Entry& e = *ahead[head];
      head = (head + 1) % kAhead;
      --count;
      if (!wanted(e.first_order)) return;
      visit(e);
    }
  }

  // The entries by the first creation order of their proxy's parts, with their layers as the entry
  // was made (none for a switched-off proxy, whose entry is made again when it is switched on).
  struct OrderedEntry {
    uint64_t first_order;
    btBroadphaseProxy* proxy;
    int group;
  };
  const std::vector<OrderedEntry>& ByOrder() const { return by_order_; }
  // The first creation order among an entry's parts, by its broadphase id, for walks that read no
  // collision object (false: not known).
  static bool FirstOrderOf(const btBroadphaseProxy& bp, uint64_t& out) {
    const uint64_t first = EntryOf(&bp).first_order;
    if (first == 0) return false;
    out = first - 1;
    return true;
  }

 private:
  void OrderInsert(const Proxy& p, btBroadphaseProxy* bp) {
    auto it = std::upper_bound(by_order_.begin(), by_order_.end(), p.first_order,
                               [](uint64_t order, const OrderedEntry& e) { return order < e.first_order; });
    by_order_.insert(it, OrderedEntry{p.first_order, bp, bp->m_collisionFilterGroup});
    EntryOf(bp).first_order = p.first_order + 1;
  }
  void OrderRemove(const Proxy& p, btBroadphaseProxy* bp) {
    auto it = std::lower_bound(by_order_.begin(), by_order_.end(), p.first_order,
                               [](const OrderedEntry& e, uint64_t order) { return e.first_order < order; });
    while (it != by_order_.end() && it->first_order == p.first_order && it->proxy != bp) ++it;
    if (it != by_order_.end() && it->proxy == bp) by_order_.erase(it);
    EntryOf(bp).first_order = 0;
  }
  void QueryInsert(btDbvtProxy* proxy) {
    Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return;
    KeepLeafBox(*p, proxy);
    OrderInsert(*p, proxy);
    const auto group = static_cast<uint32_t>(p->group);
    p->query_list = static_cast<uint8_t>(LayerListOf(group));
    p->query_leaf = nullptr;
    p->query_cell = LayerGrid::kNowhere;
    if (proxy->m_collisionFilterGroup == 0) {
      // Switched off (see World::SetActive): no query sees it, so none need walk past it. Its entry
      // is made again when it is switched on.
      p->query_slot = kUnlisted;
      return;
    }
    if (LayerGrid* grid = grids_[p->query_list].get()) {
      p->query_slot = kGridded;
      grid->Insert(*p, proxy);
      return;
    }
    if (p->kind == BodyKind::Static) {
      p->query_leaf = still_[p->query_list].insert(proxy->leaf->volume, proxy);
      in_view_ |= uint64_t{1} << p->query_list;
    } else {
      ListMover(p, proxy);
    }
  }
  void ListMover(Proxy* p, btDbvtProxy* proxy) {
    in_view_ |= uint64_t{1} << p->query_list;
    std::vector<btDbvtProxy*>& list = movers_[p->query_list];
    p->query_slot = static_cast<uint32_t>(list.size());
    list.push_back(proxy);
    if (list.size() > kFewMovers) MakeGrid(p->query_list);
  }
  // Crowded: the layer's grid from now on, over where its movers stand now, with every collider of
  // the layer in it, the still ones too, so that an overlap in creation order merges one kind of
  // list. A still collider in a grid costs nothing more than in the tree: its entry changes when
  // its box does.
  void MakeGrid(int i) {
    std::vector<btDbvtProxy*>& list = movers_[i];
    btVector3 sum(0, 0, 0);
    int counted = 0;
    for (const btDbvtProxy* m : list) {
      const btVector3 centre = m->leaf->volume.Center();
      if (!WorldFinite(centre)) continue;
      sum += centre;
      ++counted;
    }
    if (counted > 0) sum /= static_cast<btScalar>(counted);
    if (ready_grids_ > 0) {
      grids_[i] = std::move(ready_[--ready_grids_]);
    } else {
      grids_[i] = std::make_unique<LayerGrid>();
    }
    grids_[i]->Centre(sum.x(), sum.z());
    gridded_ |= uint64_t{1} << i;
    in_view_ |= uint64_t{1} << i;
    auto take = [&](btDbvtProxy* m) {
      Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(m->m_clientObject));
      p->query_leaf = nullptr;
      p->query_slot = kGridded;
      grids_[i]->Insert(*p, m);
    };
    for (btDbvtProxy* m : list) take(m);
    list.clear();
    struct Leaves : btDbvt::ICollide {
      explicit Leaves(std::vector<btDbvtProxy*>& f) : found(f) {}
      void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<btDbvtProxy*>(leaf->data)); }
      std::vector<btDbvtProxy*>& found;
    } still(grid_found_);
    grid_found_.clear();
    if (still_[i].m_root) btDbvt::enumLeaves(still_[i].m_root, still);
    for (btDbvtProxy* m : grid_found_) take(m);
    still_[i].clear();
  }
  void QueryRemove(btBroadphaseProxy* bp) {
    Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    if (!p) return;
    p->leaf_known = false;
    OrderRemove(*p, bp);
    if (p->query_leaf) {
      still_[p->query_list].remove(p->query_leaf);
      p->query_leaf = nullptr;
      return;
    }
    if (p->query_slot == kGridded) {
      grids_[p->query_list]->Remove(*p, bp);
      p->query_slot = kUnlisted;
      return;
    }
    std::vector<btDbvtProxy*>& list = movers_[p->query_list];
    if (p->query_slot >= list.size() || list[p->query_slot] != bp) return;
    list[p->query_slot] = list.back();
    ProxyOf(static_cast<const btCollisionObject*>(list[p->query_slot]->m_clientObject))->query_slot = p->query_slot;
    list.pop_back();
  }
  // A collider that moves leaves its tree for its layer's list of movers, for good. The box a new
  // collider gets at its first step (see MarkBareBox), or from a move before it, is no move: its
  // leaf in the tree takes it. In a grid, its entry follows its box.
  void QueryFollow(btDbvtProxy* proxy) {
    Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return;
    KeepLeafBox(*p, proxy);
    if (!p->query_leaf) {
      if (p->query_slot == kGridded) grids_[p->query_list]->Follow(*p, proxy);
      return;
    }
    if (!NotEqual(p->query_leaf->volume, proxy->leaf->volume)) return;
    if (static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3() == kBareBox) {
      btDbvtVolume box = proxy->leaf->volume;
      still_[p->query_list].update(p->query_leaf, box);
      return;
    }
    still_[p->query_list].remove(p->query_leaf);
    p->query_leaf = nullptr;
    ListMover(p, proxy);
  }

  // A trigger carried by a kinematic body: a shot, most of the time, that crosses its own box in a
  // step or two, so that Bullet's fattened box held it for no step at all and each step took its
  // leaf out of three trees and put it back, then searched the whole world for its partners. Its
  // leaf stretches ahead along its last step's motion, as far as kLeadSteps more such steps: a
  // shot that keeps its course stays inside it that long. Dynamic bodies keep Bullet's box, as
  // their pairs' manifolds carry contact points from one step to the next; a trigger's are
  // emptied each step (World::Step), so a pair kept longer changes no point of it.
  // Nearly every search on a lead's move finds no partner, and the few more pairs that a longer
  // leaf holds cost the step less than the searches it spares.
  // A longer step is a jump (a pooled shot taken from where it was parked) or a flight so fast
  // that a box as long as that many steps would meet too much: its leaf is its bare box, as
  // Bullet gives a teleported proxy.
  static constexpr btScalar kLeadSteps = 16, kLeadLongestStep = 3;
  // Such leaves live in a tree of their own: every other leaf sits in Bullet's tree (which holds
  // the whole level) and, for most, a mirror or two, where a lead's reinsertion would cost three
  // updates of larger trees. Every search for partners looks there too.
  static bool MovesAhead(const void* client_object) {
    const int flags = static_cast<const btCollisionObject*>(client_object)->getUserIndex();
    return flags >= 0 && (flags & kPairTrigger) && (flags & kPairHasBody) && !(flags & kPairDynamic);
  }

  // btDbvtBroadphase::setAabb for the proxies that pair with anything, with the leading tree: a
  // lead's leaf stretched ahead (see kLeadSteps) in its own tree, another's kept as Bullet keeps
  // it (no velocity prediction is set) in the main tree and followed by the mirrors.
  void SetWideBox(btDbvtProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max, bool lead) {
    // A loose leaf is in no tree: an update here would splice it into one unseen.
    assert(EntryOf(proxy).loose_slot == Entry::kNoSlot);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabb_min, aabb_max);
    btDbvt& tree = lead ? leads_ : m_sets[0];
    bool moved = false;
    if (proxy->stage == STAGECOUNT) {  // never a lead's
      BackFromFixedSet(proxy, aabb);
      moved = true;
    } else {
      ++m_updates_call;
      if (Intersect(proxy->leaf->volume, aabb)) {
        moved = !proxy->leaf->volume.Contain(aabb);
        if (moved) {
          aabb.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
          const btVector3 step = aabb_min - proxy->m_aabbMin;
          if (lead && step.length2() <= kLeadLongestStep * kLeadLongestStep) aabb.SignedExpand(step * kLeadSteps);
        }
      } else {
        moved = true;  // Bullet's teleport: the bare box
        const btVector3 step = aabb_min - proxy->m_aabbMin;
        if (lead && step.length2() <= kLeadLongestStep * kLeadLongestStep) {
          aabb.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
          aabb.SignedExpand(step * kLeadSteps);
        }
      }
      if (moved) {
        tree.update(proxy->leaf, aabb);
        ++m_updates_done;
      }
    }
    TakeBox(proxy, aabb_min, aabb_max);
    if (!moved) return;
    if (!lead) to_bodies_.Follow(proxy);
    QueryFollow(proxy);
    m_needcleanup = true;
    if (m_deferedcollide) return;
    SeekEveryPartner(proxy);
  }

  // Bullet's search of every tree for the pairs of a leaf that pairs with anything, but through
  // the queries' view (which follows every leaf's box) of the layers of the proxy's mask alone: a
  // leaf on no layer of it fails the pair filter's first test. A shot among a crowd so reads its
  // grid's nearby cells instead of the main tree. The pairs are Bullet's; the order in which they
  // are found, which no result depends on (see TouchingIslands and World::CollectPairs), is not.
  void SeekEveryPartner(btDbvtProxy* proxy) {
    SeekInView(proxy, [](const btDbvtProxy*) { return true; });
  }
  // The same for the leaves that `keep` keeps.
  template <class Keep>
  void SeekInView(btDbvtProxy* proxy, Keep keep) {
    const int mask = proxy->m_collisionFilterMask;
    if (mask == 0) return;
    const btDbvtVolume& box = proxy->leaf->volume;
    auto add = [this, proxy, &keep](btDbvtProxy* other) {
      if (other == proxy || !keep(other)) return;
      m_paircache->addOverlappingPair(other, proxy);
      ++m_newpairs;
    };
    struct Leaves final : btDbvt::ICollide {
      explicit Leaves(decltype(add)& a) : take(a) {}
      void Process(const btDbvtNode* leaf) override { take(static_cast<btDbvtProxy*>(leaf->data)); }
      decltype(add)& take;
    } leaves(add);
    QuerySet q;
    QueryView(mask, q);
    for (int t = 0; t < q.tree_count; ++t) CollideTV(q.trees[t]->m_root, box, walk_, leaves);
    for (int l = 0; l < q.mover_lists; ++l)
      for (btDbvtProxy* other : *q.movers[l])
        if (Intersect(other->leaf->volume, box)) add(other);
    for (int g = 0; g < q.grid_count; ++g) q.grids[g]->EachMeeting(box, [&](const LayerGrid::Entry& e) { add(e.proxy); });
  }

  // Bullet's pair collider of a tree against one leaf: every other leaf met is a pair to add.
  struct EveryPartner : btDbvt::ICollide {
    EveryPartner(btDbvtBroadphase* b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
    void Process(const btDbvtNode* na, const btDbvtNode* nb) override {
      if (na == nb) return;
      auto* a = static_cast<btDbvtProxy*>(na->data);
      auto* b = static_cast<btDbvtProxy*>(nb->data);
      broadphase->m_paircache->addOverlappingPair(a, b);
      ++broadphase->m_newpairs;
    }
    void Process(const btDbvtNode* n) override { Process(n, proxy->leaf); }
    btDbvtBroadphase* broadphase;
    btDbvtProxy* proxy;
  };

  struct PartnerCollider final : btDbvt::ICollide {
    PartnerCollider(btDbvtBroadphase* b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
    void Process(const btDbvtNode* n) override {
      auto* other = static_cast<btDbvtProxy*>(n->data);
      // The same test as the main trees' search: the two boxes as the broadphase keeps them.
      if (other == proxy || !Intersect(other->leaf->volume, proxy->leaf->volume)) return;
      btDbvtProxy* a = proxy;
      btDbvtProxy* b = other;
      if (a > b) std::swap(a, b);
      broadphase->m_paircache->addOverlappingPair(a, b);
      ++broadphase->m_newpairs;
    }
    btDbvtBroadphase* broadphase;
    btDbvtProxy* proxy;
  };

  // New pairs of a proxy at its current box, among the partners its class can have: for a plain
  // collider or a body, the triggers and dynamic bodies (and foreign objects) in the queries' view,
  // which holds the leads too. A mirror of those partners would follow every move of a crowd of
  // triggers for the few moves of these.
  void SeekPairs(btDbvtProxy* proxy, PairClass c) {
    if (m_deferedcollide) return;
    if (c != PairClass::kLoneTrigger) {
      SeekInView(proxy, [](const btDbvtProxy* other) {
        const Entry& e = EntryOf(other);
        const int flags = e.pair_flags & Entry::kFlagsKnown ? e.pair_flags & ~Entry::kFlagsKnown
                                                             : static_cast<const btCollisionObject*>(other->m_clientObject)->getUserIndex();
        return flags < 0 || (flags & (kPairTrigger | kPairDynamic)) != 0;
      });
      return;
    }
    PartnerCollider collider(this, proxy);
    to_bodies_.Collide(proxy->m_collisionFilterMask, proxy->leaf->volume, walk_, collider);
    if (MayMeetLeads(proxy)) CollideTV(leads_.m_root, proxy->leaf->volume, walk_, collider);
  }
  // Whether any leaf of the leading tree could pass the pair filter's layer test with the proxy:
  // shots are mostly on layers that ignore each other, and a shot's search then skips every other.
  bool MayMeetLeads(const btBroadphaseProxy* proxy) const {
    return leads_.m_root && (lead_groups_ & proxy->m_collisionFilterMask) != 0;
  }
  // From the fixed set back to the dynamic one (Bullet's; see calculateOverlappingPairs).
  void BackFromFixedSet(btDbvtProxy* proxy, const btDbvtVolume& aabb) {
    assert(EntryOf(proxy).loose_slot == Entry::kNoSlot);  // a loose leaf is in neither set
    m_sets[1].remove(proxy->leaf);
    proxy->leaf = m_sets[0].insert(aabb, proxy);
  }
  // The proxy's new box. Bullet moves the proxy to the head of its stage's list on every update;
  // here the lists only keep its bookkeeping whole (its destroyProxy unlinks a proxy from the list
  // of its stage), and no proxy joins the fixed set (see calculateOverlappingPairs), so a proxy
  // stays in the list it joined: only one back from the fixed set would join the current stage's.
  void TakeBox(btDbvtProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max) {
    proxy->m_aabbMin = aabb_min;
    proxy->m_aabbMax = aabb_max;
    if (proxy->stage == STAGECOUNT) {
      Unlink(proxy);
      proxy->stage = m_stageCurrent;
      Append(proxy);
    }
  }
  // Every change of a leaf's box passes through QueryInsert or QueryFollow: the proxy keeps a copy.
  static void KeepLeafBox(Proxy& p, const btDbvtProxy* proxy) {
    p.leaf_lo = proxy->leaf->volume.Mins();
    p.leaf_hi = proxy->leaf->volume.Maxs();
    p.leaf_node = proxy->leaf;
    p.leaf_known = true;
  }

 public:
  // setAabb for a box inside the proxy's leaf (its copy in `p` says so): no tree changes, whatever
  // the proxy's class, and no pair is sought. False when the proxy is in the fixed set, which
  // setAabb handles.
  // What setAabb does for a box equal to the one the proxy holds (which lies inside its leaf): it
  // counts the call, and changes nothing else (no proxy stays in the fixed set: see
  // calculateOverlappingPairs).
  void CountKeptBox() { ++m_updates_call; }
  bool KeepInsideLeaf(btBroadphaseProxy* bp, const btVector3& aabb_min, const btVector3& aabb_max) {
    auto* proxy = static_cast<btDbvtProxy*>(bp);
    if (proxy->stage == STAGECOUNT) return false;
    ++m_updates_call;
    TakeBox(proxy, aabb_min, aabb_max);
    return true;
  }

 private:
  static bool IsLead(const btBroadphaseProxy* bp) { return EntryOf(bp).lead; }
  // A plain collider, a body or a trigger without one finds its partners in a mirror, and is found
  // in turn by the mirrors and the queries' view: in Bullet's tree, only a new proxy that pairs
  // with anything and Bullet's own ray and box tests would look for it. So once it moves, its leaf
  // leaves the tree for good and is a loose one, a box that each move sets as the tree's update
  // would (the broadphase's pair clean-up and every list of the leaf's box read it there), and
  // those few searches read the loose leaves from a list: a crowd's moves out of their leaves took
  // a removal and an insertion in a tree of the level and the crowd each.
  // Whether a leaf of the tree that is to change leaves it: at a move, not at the box a new
  // collider takes at its first step (see MarkBareBox), which one that never moves keeps there.
  static bool LeavesTree(const btDbvtProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3() != kBareBox;
  }
  // Takes the leaf out of Bullet's tree, keeping its node, which the tree's remove hands to its
  // one spare: the proxy's leaf stays where every record that reads its box points.
  void Loosen(btDbvtProxy* proxy) {
    btDbvtNode* leaf = proxy->leaf;
    const btDbvtVolume box = leaf->volume;
    m_sets[0].remove(leaf);
    // The tree's remove parks the node in its one spare; a library that frees it there instead
    // would leave the proxy pointing at freed memory.
    assert(m_sets[0].m_free == leaf);
    m_sets[0].m_free = nullptr;
    leaf->volume = box;
    leaf->parent = nullptr;
    leaf->data = proxy;
    EntryOf(proxy).loose_slot = static_cast<uint32_t>(loose_.size());
    loose_.push_back(proxy);
  }
  void Unloose(btDbvtProxy* proxy) {
    uint32_t& slot = EntryOf(proxy).loose_slot;
    if (slot + 1 != loose_.size()) {
      loose_[slot] = loose_.back();
      EntryOf(loose_[slot]).loose_slot = slot;
    }
    loose_.pop_back();
    slot = Entry::kNoSlot;
  }
  void Unlink(btDbvtProxy* p) {
    if (p->links[0]) p->links[0]->links[1] = p->links[1];
    else m_stageRoots[p->stage] = p->links[1];
    if (p->links[1]) p->links[1]->links[0] = p->links[0];
  }
  void Append(btDbvtProxy* p) {
    btDbvtProxy*& list = m_stageRoots[m_stageCurrent];
    p->links[0] = nullptr;
    p->links[1] = list;
    if (list) list->links[0] = p;
    list = p;
  }

  // The partners of triggers without a body: every body (and foreign objects) on a layer.
  BodyMirrors to_bodies_;
  std::vector<btCollisionObject*> bare_;  // see TakeBare
  // The leaves of plain colliders, bodies and triggers without one that have moved, out of
  // Bullet's tree (see LeavesTree).
  std::vector<btDbvtProxy*> loose_;
  btDbvt leads_;                          // see MovesAhead
  int lead_groups_ = 0;                   // every layer group a leaf of leads_ was made with
  btAlignedObjectArray<const btDbvtNode*> lead_walk_;  // rayTest's stack
  btDbvt still_[kLayerLists];
  std::vector<btDbvtProxy*> movers_[kLayerLists];
  std::unique_ptr<LayerGrid> grids_[kLayerLists];  // the crowded layers'
  // Grids made with the world for the first layers to crowd (a crowded run crowds four), so that
  // none is made mid-run: some 4.3 MiB with each grid's room for its list in creation order, mostly
  // untouched until a grid is used.
  static constexpr int kReadyGrids = 4;
  std::unique_ptr<LayerGrid> ready_[kReadyGrids];
  int ready_grids_ = kReadyGrids;
  std::vector<btDbvtProxy*> grid_found_;          // MakeGrid's still colliders, kept for its storage
  uint64_t gridded_ = 0;                          // which lists have one, by bit
  // The layers (and the list of several, bit kSeveralLayers) whose tree, list or grid may hold anything: set as
  // one is given a collider, cleared by a query view that finds it empty. A shot's pair search
  // looks at the layers of its mask that hold colliders without reading the others' records.
  mutable uint64_t in_view_ = 0;
  // InOrderMeeting's scratch, kept for its storage.
  struct OrderRun {
    uint64_t next;
    const LayerGrid::Entry* at;
    const LayerGrid::Entry* end;
  };
  // The heap's first run, which `x` replaces (the same run, at its next entry), moved down to its
  // place: handed over whole rather than written into the heap and read back at once, which would
  // stall on the wider read of the narrower writes.
  static void SiftDown(std::vector<OrderRun>& heap, const OrderRun x) {
    const size_t n = heap.size();
    size_t i = 0;
    for (;;) {
      size_t c = 2 * i + 1;
      if (c >= n) break;
      if (c + 1 < n && heap[c + 1].next < heap[c].next) ++c;
      if (!(heap[c].next < x.next)) break;
      heap[i] = heap[c];
      i = c;
    }
    heap[i] = x;
  }
  mutable std::vector<LayerGrid::Entry> order_gathered_;
  mutable std::vector<OrderRun> order_runs_;
  std::vector<OrderedEntry> by_order_;
  mutable btNodeStack stack_;
  // The walks' stack (CollideTV), sized at once far past any tree's depth.
  mutable std::vector<const btDbvtNode*> walk_ = std::vector<const btDbvtNode*>(1024);

 public:
  // The leaves of one of the queries' trees that meet the box, each handed to the policy.
  template <class Policy>
  void WalkTree(const btDbvt& tree, const btDbvtVolume& box, Policy& policy) const {
    CollideTV(tree.m_root, box, walk_, policy);
  }
};

// Objects in the world's own order, the order in which Bullet's walks over all its objects meet them.
void SortByWorldPlace(std::vector<btCollisionObject*>& objects) {
  std::sort(objects.begin(), objects.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
}

// Appends the dynamic bodies of a world to `out`, in no particular order.
void AddDynamicBodies(btDiscreteDynamicsWorld& world, std::vector<btCollisionObject*>& out) {
  const btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isStaticOrKinematicObject()) out.push_back(bodies[i]);
}

// Bullet joins bodies into one island, which sleeps and wakes as a whole, when the broadphase holds
// their pair, so a resting body is kept awake by another that only passes within the box margin.
// These islands join the bodies that touch.
//
// Only dynamic bodies have islands. Bullet numbers them, here and in storeIslandActivationState,
// in a walk over every object of the world that also writes each static and kinematic one
// (no island, companion marks, a hit fraction of 1, which it already has). Nothing reads those
// marks, and a level and a crowd are thousands of such objects: so only the dynamic bodies are
// visited, numbered as that walk would number them.
class TouchingIslands : public btSimulationIslandManager {
 public:
  TouchingIslands() {
    dynamic_.reserve(kBodies);
    keyed_.reserve(kBodies);
  }
  static constexpr size_t kBodies = 1024;  // sized at once for a crowded arena's bodies and contacts
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    dynamic_.clear();
    AddDynamicBodies(*static_cast<btDiscreteDynamicsWorld*>(world), dynamic_);
    SortByWorldPlace(dynamic_);
    for (size_t i = 0; i < dynamic_.size(); ++i) {
      btCollisionObject* o = dynamic_[i];
      o->setIslandTag(static_cast<int>(i));
      o->setCompanionId(-1);
      o->setHitFraction(1);
    }
    initUnionFind(static_cast<int>(dynamic_.size()));
    SortManifolds(*static_cast<btCollisionDispatcher*>(dispatcher));
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }

  // Bullet's, over the bodies numbered above (nothing joins or leaves the world in between).
  void storeIslandActivationState(btCollisionWorld*) override {
    for (size_t i = 0; i < dynamic_.size(); ++i) {
      btCollisionObject* o = dynamic_[i];
      const int index = static_cast<int>(i);
      o->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
    }
  }

 private:
  using Key = std::tuple<uint32_t, uint32_t, int, int>;  // the two colliders' serials, then their parts

  // Bullet keeps manifolds in the order they were made, that is the order the broadphase found the
  // pairs, and islands and the solver take them in that order. Sorted by the colliders they join,
  // the manifolds with points come in one order however long the broadphase kept each pair. Bullet's
  // islands still take in the empty manifolds of bodies that respond and sort all of them by island,
  // not stably, so where those fall may still reorder the touching ones within an island.
  void SortManifolds(btCollisionDispatcher& dispatcher) {
    const int n = dispatcher.getNumManifolds();
    btPersistentManifold** m = dispatcher.getInternalManifoldPointer();
    // Only manifolds with points join islands or give the solver constraints: those come first,
    // sorted; the empty ones follow in any order.
    btPersistentManifold** touching_end =
        std::partition(m, m + n, [](const btPersistentManifold* x) { return x->getNumContacts() > 0; });
    std::vector<std::pair<Key, btPersistentManifold*>>& keyed = keyed_;
    keyed.clear();
    for (btPersistentManifold** it = m; it != touching_end; ++it) {
      const btPersistentManifold* x = *it;
      const Proxy* a = ProxyOf(x->getBody0());
      const Proxy* b = ProxyOf(x->getBody1());
      const uint32_t sa = a ? a->serial : 0, sb = b ? b->serial : 0;
      const int ia = x->getContactPoint(0).m_index0, ib = x->getContactPoint(0).m_index1;
      keyed.emplace_back(sb < sa ? Key{sb, sa, ib, ia} : Key{sa, sb, ia, ib}, *it);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) m[i] = keyed[i].second;
    for (int i = 0; i < n; ++i) m[i]->m_index1a = i;
  }

  std::vector<std::pair<Key, btPersistentManifold*>> keyed_;  // kept between steps: no allocation
  std::vector<btCollisionObject*> dynamic_;  // this step's dynamic bodies, numbered by place
};

// A crowded arena's collision objects: its thousand enemies with their colliders, their shots and
// the level (a 20-minute run stays within 2,048).
constexpr int kCrowdObjects = 4096;

// Bullet's solver with its per-step arrays sized at once for a crowded arena's dynamic bodies and
// their contacts (a few dozen at the busiest, which the arrays hold several times over; some 200
// KiB): Bullet sizes them to each step's exact count, so that each new high took a block.
class CrowdSolver : public btSequentialImpulseConstraintSolver {
 public:
  CrowdSolver() {
    constexpr int kBodies = 256, kContacts = 512;
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderFrictionConstraintPool.reserve(kContacts);
  }
};

class OrderedWorld : public btDiscreteDynamicsWorld {
 public:
  OrderedWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, b, s, c) {
    due_.reserve(TouchingIslands::kBodies);
    // Bullet's lists of objects and bodies, which would double as a crowd first grows.
    m_collisionObjects.reserve(kCrowdObjects);
    m_nonStaticRigidBodies.reserve(kCrowdObjects);
    // Bullet made its own manager with btAlignedAlloc and frees the one it owns the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands();
  }

  // Bullet refreshes every object's box before each step. Only dynamic bodies move by themselves;
  // everything else moves by World::SetPose, which refreshes its box there and then, so here that
  // would find the same box again, except for a proxy still holding the bare box it was made with.
  // Those few are taken from the broadphase and the body list, not found by reading every object
  // of the world, and refreshed in the world's order, as a walk over all of them would.
  void updateAabbs() override {
    std::vector<btCollisionObject*>& due = due_;
    due.clear();
    AddDynamicBodies(*this, due);
    static_cast<PartnerBroadphase*>(getBroadphase())->TakeBare(due);
    SortByWorldPlace(due);
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (btCollisionObject* o : due) {
      if (!o->isStaticOrKinematicObject() || o->getUserIndex3() == kBareBox) {
        updateSingleAabb(o);
        o->setUserIndex3(0);
      }
    }
  }

  // Bullet reads every object of the world for the kinematic bodies among them, since a body could
  // once be made kinematic after it was added. Here each body enters the world with its final
  // flags (World::AddToWorld), so the list of bodies that are not static holds every one. The
  // velocity worked out there is read only by the solver, which never meets a trigger: a kinematic
  // trigger (a flying shot) is left out.
  void saveKinematicState(btScalar step) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject() && body->hasContactResponse())
        body->saveKinematicState(step);
    }
  }

 private:
  std::vector<btCollisionObject*> due_;  // kept between steps: no allocation
};

}  // namespace

const Part& Proxy::PartAt(int child_index) const {
  if (child_index < 0 || child_index >= static_cast<int>(parts.size())) return parts[0];
  return parts[static_cast<size_t>(child_index)];
}

// Broadphase filter: the 32-bit layer test, then only pairs that can produce a message or a
// simulated contact (one dynamic side, or a trigger with a body on either side).
struct PairFilter : public btOverlapFilterCallback {
  explicit PairFilter(const World* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const auto* oa = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return World::PairWanted(world->FlagsOf(p0, oa), world->FlagsOf(p1, ob), oa, ob);
  }
  const World* world;
};

// A trigger pair only answers whether its shapes meet (Step, CollectPairs): no solver, island or
// message reads its points. Where two convex shapes overlap deeper than their margins, Bullet runs
// EPA for the depth and the witness points, and that is most of what a deep pair costs (an enemy's
// attack zone around the player, every step). Pairs with a trigger side get a solver that answers
// "they meet" at once, with a depth of the two margins; pairs that respond keep Bullet's own, and so
// do the queries' closest-point tests.
struct World::TriggerPairs {
  class MeetOnlyDepth : public btConvexPenetrationDepthSolver {
   public:
    bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape* a, const btConvexShape* b, const btTransform& ta,
                      const btTransform& tb, btVector3& axis, btVector3& on_a, btVector3& on_b, btIDebugDraw*) override {
      axis = tb.getOrigin() - ta.getOrigin();
      if (axis.length2() > SIMD_EPSILON) {
        axis.normalize();
      } else {
        axis = btVector3(0, 1, 0);
      }
      const btScalar depth = std::max(a->getMargin() + b->getMargin(), btScalar(1e-3));
      on_a = ta.getOrigin();
      on_b = on_a - axis * depth;
      return true;
    }
  };

  // Bullet's convex algorithm, less its closest-point search for a pair that is certainly apart. A
  // broadphase pair with fat boxes is mostly a capsule some way off a box, and Bullet's GJK then
  // only finds a distance past the manifold's threshold and adds no point. Where a lower bound of
  // the cores' distance (the capsule's axis or the sphere's centre against the box within its
  // margin, by their boxes in the box's frame) exceeds the margins, that threshold and a spare, and
  // the pair's manifold holds no point to refresh, that search cannot add one. A pair's first call
  // always runs in full: it makes the manifold, and an empty manifold still counts (Bullet's islands
  // wake a body through one with a kinematic object).
  class ApartFirst : public btConvexConvexAlgorithm {
   public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;
    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo& info,
                          btManifoldResult* out) override {
      const btPersistentManifold* m = getManifold();
      if (m != nullptr && m->getNumContacts() == 0 && Apart(*w0, *w1, *m, out->m_closestPointDistanceThreshold)) return;
      btConvexConvexAlgorithm::processCollision(w0, w1, info, out);
    }

   private:
    static constexpr btScalar kSpare = 0.02f;  // well beyond GJK's error at an arena's coordinates

    static bool Apart(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, const btPersistentManifold& m,
                      btScalar closest) {
      const btCollisionShape* sa = a.getCollisionShape();
      const btCollisionShape* sb = b.getCollisionShape();
      if (sa->getShapeType() == BOX_SHAPE_PROXYTYPE) return Apart(b, a, m, closest, *sa, *sb);
      if (sb->getShapeType() == BOX_SHAPE_PROXYTYPE) return Apart(a, b, m, closest, *sb, *sa);
      return false;
    }
    // `round` a capsule or a sphere, `box` a box.
    static bool Apart(const btCollisionObjectWrapper& round, const btCollisionObjectWrapper& box, const btPersistentManifold& m,
                      btScalar closest, const btCollisionShape& box_shape, const btCollisionShape& round_shape) {
      btVector3 axis(0, 0, 0);
      const int type = round_shape.getShapeType();
      if (type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(round_shape);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      } else if (type != SPHERE_SHAPE_PROXYTYPE) {
        return false;
      }
      const btScalar threshold = m.getContactBreakingThreshold();
      const btScalar reach = round_shape.getMargin() + box_shape.getMargin() + threshold + std::max(closest, btScalar(0)) + kSpare;
      const btTransform& rt = round.getWorldTransform();
      const btTransform& bt = box.getWorldTransform();
      const btVector3 p = bt.invXform(rt(axis)), q = bt.invXform(rt(-axis));
      // A box thinner than its margin keeps a core of less than nothing across, whose corners GJK
      // still reaches on both sides: the core's size, whatever its sign.
      const btVector3 half = static_cast<const btBoxShape&>(box_shape).getHalfExtentsWithoutMargin().absolute();
      btScalar d2 = 0;
      for (int i = 0; i < 3; ++i) {
        const btScalar gap = std::max({btScalar(0), std::min(p[i], q[i]) - half[i], -half[i] - std::max(p[i], q[i])});
        d2 += gap * gap;
      }
      return d2 > reach * reach;
    }
  };

  // Bullet's convex create function, making the algorithm above with the same settings.
  class ApartFirstFunc : public btConvexConvexAlgorithm::CreateFunc {
   public:
    explicit ApartFirstFunc(const btConvexConvexAlgorithm::CreateFunc& like) : btConvexConvexAlgorithm::CreateFunc(like.m_pdSolver) {
      m_numPerturbationIterations = like.m_numPerturbationIterations;
      m_minimumPointsPerturbationThreshold = like.m_minimumPointsPerturbationThreshold;
    }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      static_assert(sizeof(ApartFirst) == sizeof(btConvexConvexAlgorithm), "fits Bullet's pool of algorithms");
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ApartFirst));
      return new (mem) ApartFirst(ci.m_manifold, ci, w0, w1, m_pdSolver, m_numPerturbationIterations, m_minimumPointsPerturbationThreshold);
    }
  };

  // Picks, when a pair of convex shapes first meets, between Bullet's convex algorithm and the same
  // algorithm with the solver above. A collider's trigger flag is fixed for its Bullet object's life
  // (a change rebuilds the object, and its pairs with it), so the choice holds for the pair's life.
  class CreateFunc : public btCollisionAlgorithmCreateFunc {
   public:
    CreateFunc(btCollisionAlgorithmCreateFunc* usual, btConvexPenetrationDepthSolver* meet_only)
        : usual_(usual), apart_usual_(Settings(usual)), trigger_(btConvexConvexAlgorithm::CreateFunc(meet_only)) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      if (w0->getCollisionObject()->hasContactResponse() && w1->getCollisionObject()->hasContactResponse())
        return apart_usual_.CreateCollisionAlgorithm(ci, w0, w1);
      return trigger_.CreateCollisionAlgorithm(ci, w0, w1);
    }

    btCollisionAlgorithmCreateFunc* usual() const { return usual_; }

   private:
    // Bullet's default configuration makes its general convex function of this class.
    static const btConvexConvexAlgorithm::CreateFunc& Settings(btCollisionAlgorithmCreateFunc* usual) {
      return *static_cast<const btConvexConvexAlgorithm::CreateFunc*>(usual);
    }

    btCollisionAlgorithmCreateFunc* usual_;
    ApartFirstFunc apart_usual_;
    ApartFirstFunc trigger_;
  };

  // Bullet's general convex algorithm: what it gives two convex hulls.
  static btCollisionAlgorithmCreateFunc* General(btCollisionConfiguration& config) {
    return config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE);
  }

  TriggerPairs(btCollisionConfiguration& config, btCollisionDispatcher& dispatcher) : convex(General(config), &meet_only) {
    // Every pair of convex shape types that Bullet hands to that algorithm (boxes against capsules,
    // for one; sphere against sphere and box against box have algorithms of their own).
    btCollisionAlgorithmCreateFunc* general = convex.usual();
    for (int i = 0; i < CONCAVE_SHAPES_START_HERE; ++i)
      for (int j = 0; j < CONCAVE_SHAPES_START_HERE; ++j)
        if (config.getCollisionAlgorithmCreateFunc(i, j) == general) dispatcher.registerCollisionCreateFunc(i, j, &convex);
  }

  MeetOnlyDepth meet_only;
  CreateFunc convex;
};

World::World() {
  // Before this world makes anything (see kept_memory.h).
  kept_memory::InstallForBullet();
  kept_memory::Prepare();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  trigger_pairs_ = std::make_unique<TriggerPairs>(*config_, *dispatcher_);
  // Fatter broadphase boxes: a crowd creeping a few centimetres a step re-inserts far fewer leaves.
  // Nothing that is reported depends on how long the broadphase keeps a pair (see the trigger
  // points in Step and the tie rules of the queries), save the order within an island noted at the
  // manifolds' sort above. Bullet keeps this margin in one global.
  gDbvtMargin = kBroadphaseMargin;
  auto broadphase = std::make_unique<PartnerBroadphase>();
  dbvt_ = broadphase.get();
  broadphase_ = std::move(broadphase);
  solver_ = std::make_unique<CrowdSolver>();
  world_ = std::make_unique<OrderedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  pair_filter_ = std::make_unique<PairFilter>(this);
  world_->getPairCache()->setOverlapFilterCallback(pair_filter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  world_->getDispatchInfo().m_allowedCcdPenetration = 0;
  for (auto& row : matrix_) row = 0xffffffffu;
  gContactAddedCallback = &AdjustMeshContact;
  // Sized for a crowded arena's run at once, as the broadphase's lists are.
  proxies_.reserve(kCrowdObjects);
  spare_.reserve(kCrowdObjects);
  point_refs_.reserve(PartnerBroadphase::kCrowdEntries);
  groups_.reserve(PartnerBroadphase::kCrowdEntries / 4);
  cast_inside_.reserve(64);
  cast_skip_.reserve(64);
  overlap_candidates_.reserve(PartnerBroadphase::kCrowdEntries);
  listed_orders_.reserve(PartnerBroadphase::kCrowdEntries);
  keyed_parts_.reserve(PartnerBroadphase::kCrowdEntries);
}

World::~World() {
  for (Proxy* p : proxies_) {
    world_->removeCollisionObject(p->object.get());
    delete p;
  }
  proxies_.clear();
}

void World::SetMatrix(const uint32_t rows[32]) {
  for (int i = 0; i < 32; ++i) matrix_[i] = rows[i];
  for (Proxy* p : proxies_) RefreshFilter(p);
}

void World::SetGravity(const btVector3& g) {
  world_->setGravity(g);
  for (Proxy* p : proxies_) {
    if (auto* body = btRigidBody::upcast(p->object.get())) {
      if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) body->setGravity(g);
    }
  }
}

// Both active, not two colliders of one body, and one side dynamic or a trigger with a body on
// either side.
int World::FlagsOf(const btBroadphaseProxy* bp, const btCollisionObject* o) const {
  if (const uint8_t f = EntryOf(bp).pair_flags; f & Entry::kFlagsKnown) return f & ~Entry::kFlagsKnown;
  return o->getUserIndex();
}

void World::StoreFlags(Proxy* p) {
  const int flags = PairFlags(*p);
  btCollisionObject* o = p->object.get();
  o->setUserIndex(flags);
  if (btBroadphaseProxy* bp = o->getBroadphaseHandle()) EntryOf(bp).pair_flags = static_cast<uint8_t>(flags | Entry::kFlagsKnown);
}

void World::RemoveFromWorld(Proxy* p) { world_->removeCollisionObject(p->object.get()); }

bool World::PairWanted(int fa, int fb, const btCollisionObject* oa, const btCollisionObject* ob) {
  if (fa < 0 || fb < 0 || !(fa & fb & kPairActive)) return false;  // -1: not one of ours
  const int any = fa | fb;
  if (!(any & kPairDynamic) && !((any & kPairTrigger) && (any & kPairHasBody))) return false;
  if (fa & fb & kPairOfBody) {
    const Proxy* a = ProxyOf(oa);
    const Proxy* b = ProxyOf(ob);
    if (!a || !b || a->body == b->body) return false;
  }
  return true;
}

namespace {

// Builds one primitive; nullptr when its size is not a positive finite number.
std::unique_ptr<btCollisionShape> MakePrimitive(const ShapeGeometry& s) {
  switch (s.type) {
    case ShapeGeometry::Box: {
      const btVector3& h = s.half_extents;
      if (!WorldFinite(h) || h.x() <= 0 || h.y() <= 0 || h.z() <= 0) return nullptr;
      auto box = std::make_unique<btBoxShape>(h);
      // Bullet keeps the margin inside the box. `minAxis()` is the index of the thinnest axis, not
      // its length, so the margin is 0 when that axis is x and 0.04 otherwise (a box thinner than
      // 8 cm on y or z keeps a core of less than nothing). The game's results rest on it as it is.
      box->setMargin(std::min<btScalar>(0.04f, h.minAxis() * 0.5f));
      return box;
    }
    case ShapeGeometry::Sphere:
      if (!std::isfinite(s.radius) || s.radius <= 0) return nullptr;
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeGeometry::Capsule: {
      if (!std::isfinite(s.radius) || !std::isfinite(s.height) || s.radius <= 0 || s.height <= 0) return nullptr;
      const float cylinder = s.height - 2 * s.radius;
      if (cylinder <= 0) return std::make_unique<btSphereShape>(s.radius);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    case ShapeGeometry::Mesh:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

static bool BuildShapes(Proxy& p, const std::vector<ShapeGeometry>& shapes) {
  p.owned_shapes.clear();
  p.shape.reset();
  p.mesh_array.reset();
  p.edge_info.reset();
  if (shapes.empty()) return false;
  if (shapes.size() == 1 && shapes[0].type == ShapeGeometry::Mesh) {
    const ShapeGeometry& s = shapes[0];
    const MeshData* m = s.mesh;
    if (!m || m->indices.size() < 3 || m->indices.size() % 3 != 0 || !WorldFinite(s.mesh_scale)) return false;
    for (int i : m->indices)
      if (i < 0 || static_cast<size_t>(i) >= m->vertices.size()) return false;
    for (const btVector3& v : m->vertices)
      if (!WorldFinite(v)) return false;
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(m->indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(m->vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
    mesh.m_vertexStride = sizeof(btVector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    p.mesh_array = std::make_unique<btTriangleIndexVertexArray>();
    p.mesh_array->addIndexedMesh(mesh, PHY_INTEGER);
    p.mesh_array->setScaling(s.mesh_scale);
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(p.mesh_array.get(), true, true);
    p.edge_info = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(bvh.get(), p.edge_info.get());
    p.shape = std::move(bvh);
    return true;
  }
  if (shapes.size() == 1 && shapes[0].center.isZero() && shapes[0].rotation == btQuaternion::getIdentity()) {
    // Nothing to offset: the primitive itself, which Bullet tests faster than a one-child compound.
    auto child = MakePrimitive(shapes[0]);
    if (!child) return false;
    p.shape = std::move(child);
    return true;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
  p.owned_shapes.reserve(shapes.size());
  for (const ShapeGeometry& s : shapes) {
    if (!WorldFinite(s.center)) return false;
    auto child = MakePrimitive(s);
    if (!child) return false;
    compound->addChildShape(btTransform(s.rotation, s.center), child.get());
    p.owned_shapes.push_back(std::move(child));
  }
  p.shape = std::move(compound);
  return true;
}

namespace {

// Proxy::sphere_parts of a proxy with this shape and part count: the parts a sphere's own test
// (SphereTouchesSurely) lists when every child touches, where it settles each child.
uint8_t SphereParts(const btCollisionShape& shape, size_t parts) {
  auto primitive = [](const btCollisionShape& s) {
    const int type = s.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
  };
  if (!shape.isCompound()) return primitive(shape) ? 1 : 0;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  const int n = compound.getNumChildShapes();
  if (n < 1 || n > kSphereTestChildren || (parts > 1 && parts < static_cast<size_t>(n))) return 0;
  for (int i = 0; i < n; ++i)
    if (!primitive(*compound.getChildShape(i))) return 0;
  return static_cast<uint8_t>(parts > 1 ? n : 1);
}

}  // namespace

Proxy* World::Create(BodyKind kind, const std::vector<ShapeGeometry>& shapes, std::span<const Part> parts,
                     const btTransform& pose, float mass, const void* body) {
  if (parts.empty() || parts.size() != shapes.size()) return nullptr;
  std::unique_ptr<Proxy> p;
  if (spare_.empty()) {
    p = std::make_unique<Proxy>();
  } else {
    p = std::move(spare_.back());
    spare_.pop_back();
  }
  p->kind = kind;
  p->body = body;
  p->parts.assign(parts.begin(), parts.end());
  p->first_order = p->parts.front().order;
  for (const Part& part : p->parts) p->first_order = std::min(p->first_order, part.order);
  p->serial = next_serial_++;
  p->mass = mass;
  if (!BuildShapes(*p, shapes)) return nullptr;
  p->sphere_parts = kind == BodyKind::Dynamic ? 0 : SphereParts(*p->shape, p->parts.size());
  if (kind == BodyKind::Dynamic || kind == BodyKind::Kinematic) {
    const float m = kind == BodyKind::Dynamic ? std::max(mass, 1e-7f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (m > 0) p->shape->calculateLocalInertia(m, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, p->shape.get(), inertia);
    info.m_startWorldTransform = pose;
    p->object = std::make_unique<btRigidBody>(info);
  } else {
    p->object = std::make_unique<btCollisionObject>();
    p->object->setCollisionShape(p->shape.get());
    p->object->setWorldTransform(pose);
  }
  p->object->setUserPointer(p.get());
  TakeBoxForm(*p);
  TakeExtent(*p);
  Proxy* raw = p.release();
  proxies_.push_back(raw);
  AddToWorld(raw);
  return raw;
}

void World::AddToWorld(Proxy* p) {
  btCollisionObject* o = p->object.get();
  int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (p->kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (p->kind == BodyKind::Kinematic || p->kind == BodyKind::Controller) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (IsTrigger(*p)) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  o->setCollisionFlags(flags);
  // Everything but dynamic bodies stays awake: kinematic bodies never sleep, and a static trigger
  // must keep producing pairs with sleeping-free kinematic movers.
  if (p->kind != BodyKind::Dynamic) o->forceActivationState(DISABLE_DEACTIVATION);
  int group = 0, mask = 0;
  for (const Part& part : p->parts) {
    group |= static_cast<int>(1u << (part.layer & 31));
    mask |= static_cast<int>(matrix_[part.layer & 31]);
  }
  p->group = group;
  p->mask = mask;
  o->setUserIndex(PairFlags(*p));
  const int g = p->active ? group : 0, m = p->active ? mask : 0;
  if (auto* body = btRigidBody::upcast(o))
    world_->addRigidBody(body, g, m);
  else
    world_->addCollisionObject(o, g, m);
  if (auto* body = btRigidBody::upcast(o); body && p->kind == BodyKind::Dynamic && !p->active)
    body->forceActivationState(DISABLE_SIMULATION);
  StoreFlags(p);
}

void World::Destroy(Proxy* p) {
  if (!p) return;
  RemoveFromWorld(p);
  proxies_.erase(std::remove(proxies_.begin(), proxies_.end(), p), proxies_.end());
  // Emptied as its destruction would (members in reverse order: a shape before what it refers to
  // is gone), then every field but the lists' storage back to a new record's.
  auto parts = std::move(p->parts);
  auto owned = std::move(p->owned_shapes);
  parts.clear();
  p->edge_info.reset();
  p->mesh_array.reset();
  owned.clear();
  p->shape.reset();
  p->object.reset();
  *p = Proxy{};
  p->parts = std::move(parts);
  p->owned_shapes = std::move(owned);
  spare_.emplace_back(p);
}

void World::SetPose(Proxy* p, const btTransform& pose) {
  btCollisionObject* o = p->object.get();
  const btVector3& was = o->getWorldTransform().getOrigin();
  const bool same_origin = was.x() == pose.getOrigin().x() && was.y() == pose.getOrigin().y() && was.z() == pose.getOrigin().z();
  // A teleported dynamic body starts its motion from here. A kinematic body keeps its last pose
  // there, for the velocity Bullet works out at the step; the other kinds are not bodies, and
  // nothing reads that pose of them (a crowd's colliders would only write one more cache line).
  // Nor does anything read the revision count that setWorldTransform bumps, on a line of the
  // object that a move reads for nothing else: the other kinds' moves write the pose alone, as
  // SetOrigin does.
  if (p->kind == BodyKind::Dynamic) {
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    o->activate(true);
  } else {
    o->getWorldTransform() = pose;
  }
  if (!o->getBroadphaseHandle()) return;
  if (p->kind != BodyKind::Dynamic) {
    TakeExtent(*p);
    if (p->extent_known) {
      // A round box turned where it stood (an enemy's spheres as its carrier turns to the player):
      // the box the entry holds is the one MoveBox would make again, and a box set to the one it
      // holds changes no tree (it lies inside its leaf) nor any list, as KeepInsideLeaf finds.
      if (p->box_current && p->box_form == kRound && same_origin) {
        static_cast<PartnerBroadphase*>(dbvt_)->CountKeptBox();
        return;
      }
      MoveBox(*p, pose.getOrigin());
      return;
    }
  }
  p->box_current = false;
  world_->updateSingleAabb(o);
}

void World::SetOrigin(Proxy* p, const btVector3& origin) {
  btCollisionObject* o = p->object.get();
  o->getWorldTransform().setOrigin(origin);
  if (!o->getBroadphaseHandle()) return;
  if (p->extent_known) {
    MoveBox(*p, origin);
    return;
  }
  p->box_current = false;
  world_->updateSingleAabb(o);
}

namespace {

// The fields of a collision object that a pose update or an overlap reads past its transform, by address.
struct ObjectFields : btCollisionObject {
  static const void* Shape(const btCollisionObject& o) { return &(o.*(&ObjectFields::m_collisionShape)); }
  static const void* Handle(const btCollisionObject& o) { return &(o.*(&ObjectFields::m_broadphaseHandle)); }
  static const void* User(const btCollisionObject& o) { return &(o.*(&ObjectFields::m_userObjectPointer)); }
};

}  // namespace

void World::PrefetchMove(const Proxy& p) const {
  const btCollisionObject* o = p.object.get();
  if (!o) return;
  // The transform's second line, the broadphase entry, and the user pointer and pair flags the
  // broadphase reads.
  detail::Prefetch(reinterpret_cast<const char*>(&o->getWorldTransform()) + 63);
  detail::Prefetch(ObjectFields::Handle(*o));
  detail::Prefetch(ObjectFields::User(*o));
  if (p.leaf_known) detail::PrefetchLines(p.leaf_node, sizeof(btDbvtVolume));
  static_cast<const PartnerBroadphase*>(dbvt_)->PrefetchQueryEntry(p);
}

void World::PrefetchEntry(const Proxy& p) {
  const btCollisionObject* o = p.object.get();
  if (!o) return;
  // Its box and the stage that the move reads and writes, on its first two lines.
  if (const btBroadphaseProxy* bp = o->getBroadphaseHandle()) detail::PrefetchLines(bp, 2 * 64);
}

namespace {

// A compound's own box about its children, which its box at every pose is made from.
struct CompoundFields : btCompoundShape {
  static const btVector3& Lo(const btCompoundShape& s) { return s.*(&CompoundFields::m_localAabbMin); }
  static const btVector3& Hi(const btCompoundShape& s) { return s.*(&CompoundFields::m_localAabbMax); }
};

}  // namespace

void World::TakeBoxForm(Proxy& p) {
  p.box_form = kNoForm;
  const btCollisionShape* shape = p.shape.get();
  if (!shape || p.kind == BodyKind::Dynamic) return;
  const int type = shape->getShapeType();
  if (type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
    // Each of these makes its box as |basis| times its half extents about the origin: at the
    // identity basis and origin zero, its top corner is those half extents exactly.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    p.half = hi;
    p.box_form = type == SPHERE_SHAPE_PROXYTYPE ? kRound : kCentred;
    return;
  }
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (compound.getNumChildShapes() == 0) return;
    // As btCompoundShape::getAabb takes them from its local box.
    const btVector3& lo = CompoundFields::Lo(compound);
    const btVector3& hi = CompoundFields::Hi(compound);
    const btScalar margin = compound.getMargin();
    p.half = btScalar(0.5) * (hi - lo);
    p.half += btVector3(margin, margin, margin);
    p.centre = btScalar(0.5) * (hi + lo);
    p.box_form = kOffCentre;
  }
}

void World::TakeExtent(Proxy& p) {
  switch (p.box_form) {
    case kNoForm:
      p.extent_known = false;
      return;
    case kRound:
      // A sphere's box is the same at every basis: a turn leaves its extent as it was.
      p.extent = p.half;
      p.extent_known = true;
      return;
    default: {
      // The shapes' own sums (btTransformAabb, btCapsuleShape and btCompoundShape::getAabb), term
      // for term in the same order, so that the box comes out as theirs bit for bit.
      const btMatrix3x3& basis = p.object->getWorldTransform().getBasis();
      const btMatrix3x3 abs_b = basis.absolute();
      p.extent = p.half.dot3(abs_b[0], abs_b[1], abs_b[2]);
      if (p.box_form == kOffCentre) p.offset = p.centre.dot3(basis[0], basis[1], basis[2]);
      p.extent_known = true;
    }
  }
}

void World::MoveBox(Proxy& p, const btVector3& origin) {
  // As updateSingleAabb: the shape's box, widened by the contact threshold (no continuous
  // widening: only dynamic bodies get one), and a moving object of absurd size left to Bullet,
  // which switches it off with a warning.
  // A compound's box is centred where its pose takes its local box centre (btTransform's
  // operator(): the turned centre, then the origin added).
  btVector3 lo, hi;
  if (p.box_form == kOffCentre) {
    const btVector3 centre = p.offset + origin;
    lo = centre - p.extent;
    hi = centre + p.extent;
  } else {
    lo = origin - p.extent;
    hi = origin + p.extent;
  }
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  btCollisionObject* o = p.object.get();
  if (!o->isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
    p.box_current = false;
    world_->updateSingleAabb(o);
    return;
  }
  p.box_current = true;
  // Most moves of a crowd stay inside the fattened box the broadphase keeps: as its setAabb finds,
  // without reading its tree's leaf.
  if (p.leaf_known && p.leaf_lo.x() <= lo.x() && p.leaf_lo.y() <= lo.y() && p.leaf_lo.z() <= lo.z() && p.leaf_hi.x() >= hi.x() &&
      p.leaf_hi.y() >= hi.y() && p.leaf_hi.z() >= hi.z() &&
      static_cast<PartnerBroadphase*>(dbvt_)->KeepInsideLeaf(o->getBroadphaseHandle(), lo, hi))
    return;
  broadphase_->setAabb(o->getBroadphaseHandle(), lo, hi, dispatcher_.get());
}

void World::SetActive(Proxy* p, bool active) {
  if (p->active == active) return;
  p->active = active;
  btCollisionObject* o = p->object.get();
  StoreFlags(p);
  btBroadphaseProxy* bp = o->getBroadphaseHandle();
  if (!bp) return;
  bp->m_collisionFilterGroup = active ? p->group : 0;
  bp->m_collisionFilterMask = active ? p->mask : 0;
  // Drop existing pairs now; new ones come from the next broadphase update.
  world_->getPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
  if (p->kind == BodyKind::Dynamic) {
    if (active) {
      o->forceActivationState(ACTIVE_TAG);
      o->activate(true);
    } else {
      o->forceActivationState(DISABLE_SIMULATION);
    }
  }
  world_->refreshBroadphaseProxy(o);
}

void World::RefreshFilter(Proxy* p) {
  if (!p->object->getCollisionShape()) return;
  RemoveFromWorld(p);
  AddToWorld(p);
}

void World::Step(float dt) {
  // A trigger pair's manifold only answers "do they overlap now", and no solver reads it. Bullet
  // keeps a point for as long as it neither separates along its own normal nor drifts sideways, so
  // a collider that passes straight through a zone leaves behind the point of the face it entered
  // by, ever deeper, until the broadphase drops the pair. Each step therefore starts these empty.
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() > 0 && (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()))
      m->clearManifold();
  }
  world_->stepSimulation(dt, 0, dt);
}

size_t World::CollectPairs(std::vector<ContactPair>& out) const {
  // A pair's list takes a manifold's worth of points at once: most pairs have one manifold.
  constexpr size_t kPointsPerManifold = 4;
  // Keyed by (proxy serial, part index) of both sides so that the pair of two colliders is found
  // whichever manifold or compound child reported it.
  std::vector<PointRef>& refs = point_refs_;
  refs.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const Proxy* pa = ProxyOf(m->getBody0());
    const Proxy* pb = ProxyOf(m->getBody1());
    if (!pa || !pb || !pa->active || !pb->active) continue;
    // Bullet also keeps points that are only near (within its breaking threshold); a trigger is
    // touched when its shapes meet.
    const bool trigger = IsTrigger(*pa) || IsTrigger(*pb);
    for (int c = 0; c < m->getNumContacts(); ++c) {
      const btManifoldPoint& pt = m->getContactPoint(c);
      if (trigger && pt.getDistance() > 0) continue;
      int ia = pa->parts.size() > 1 ? pt.m_index0 : 0;
      int ib = pb->parts.size() > 1 ? pt.m_index1 : 0;
      if (ia < 0 || ia >= static_cast<int>(pa->parts.size())) ia = 0;
      if (ib < 0 || ib >= static_cast<int>(pb->parts.size())) ib = 0;
      PointRef r{pa->serial, pb->serial, ia, ib, static_cast<uint32_t>(refs.size()), i, c, false};
      if (std::make_pair(r.serial_b, r.part_b) < std::make_pair(r.serial_a, r.part_a)) {
        std::swap(r.serial_a, r.serial_b);
        std::swap(r.part_a, r.part_b);
        r.swapped = true;
      }
      refs.push_back(r);
    }
  }
  // Points of one pair together, in the order they were met; pairs in the order first met.
  auto key = [](const PointRef& r) { return std::make_tuple(r.serial_a, r.part_a, r.serial_b, r.part_b, r.seen); };
  std::sort(refs.begin(), refs.end(), [&](const PointRef& a, const PointRef& b) { return key(a) < key(b); });
  groups_.clear();
  for (size_t i = 0; i < refs.size();) {
    size_t j = i + 1;
    while (j < refs.size() && refs[j].serial_a == refs[i].serial_a && refs[j].part_a == refs[i].part_a &&
           refs[j].serial_b == refs[i].serial_b && refs[j].part_b == refs[i].part_b)
      ++j;
    groups_.push_back(PairGroup{refs[i].seen, i, j});
    i = j;
  }
  std::sort(groups_.begin(), groups_.end(), [](const PairGroup& a, const PairGroup& b) { return a.first_seen < b.first_seen; });
  size_t count = 0;
  for (const PairGroup& g : groups_) {
    if (count == out.size()) {
      out.emplace_back();
      out.back().points.reserve(kPointsPerManifold);
    }
    ContactPair& pair = out[count++];
    pair.points.clear();
    for (size_t k = g.begin; k < g.end; ++k) {
      const PointRef& r = refs[k];
      const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(r.manifold);
      btManifoldPoint pt = m->getContactPoint(r.contact);
      const Proxy* first = ProxyOf(r.swapped ? m->getBody1() : m->getBody0());
      const Proxy* second = ProxyOf(r.swapped ? m->getBody0() : m->getBody1());
      if (r.swapped) {
        std::swap(pt.m_positionWorldOnA, pt.m_positionWorldOnB);
        pt.m_normalWorldOnB = -pt.m_normalWorldOnB;
      }
      if (k == g.begin) {
        pair.proxy_a = first;
        pair.proxy_b = second;
        pair.a = &first->parts[static_cast<size_t>(r.part_a)];
        pair.b = &second->parts[static_cast<size_t>(r.part_b)];
      }
      pair.points.push_back(pt);
    }
  }
  return count;
}

bool World::Accepts(const Proxy& p, const QueryFilter& f) const {
  if (!p.active || !p.object->getCollisionShape()) return false;
  if ((p.group & f.mask) == 0) return false;
  if (!f.hit_triggers && IsTrigger(p)) return false;
  if (f.ignore_collider && p.parts.size() == 1 && p.parts[0].collider == f.ignore_collider) return false;
  return true;
}

namespace {

// What a single-hit query passes back to Bullet after a hit at `fraction`: Bullet goes on to report
// only hits nearer than that, so a second collider hit at exactly the same distance went unseen and
// the first one met won, in whatever order the broadphase trees happened to hold them. One step
// further lets it through, and AddHit keeps the earlier-created of the two.
btScalar NextFraction(btScalar fraction) { return std::nextafter(fraction, btScalar(BT_LARGE_FLOAT)); }

// Keeps the nearest hit per collider (meshes and compounds report several).
void AddHit(std::vector<RawHit>& hits, bool all, const RawHit& h) {
  for (RawHit& e : hits) {
    if (e.part == h.part) {
      if (h.distance < e.distance) e = h;
      return;
    }
  }
  if (!all && !hits.empty()) {
    RawHit& best = hits[0];
    if (h.distance < best.distance || (h.distance == best.distance && h.part->order < best.part->order)) best = h;
    return;
  }
  hits.push_back(h);
}

// A leaf's broadphase handle carries its layer bits (none while it is switched off): most leaves a
// query meets are turned down there, before their object is read.
bool LeafAccepted(const World& world, const btBroadphaseProxy& bp, const QueryFilter& f) {
  if ((bp.m_collisionFilterGroup & f.mask) == 0) return false;
  const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp.m_clientObject));
  return p && world.Accepts(*p, f);
}

bool PartAccepted(const Part& part, const QueryFilter& f) {
  if ((static_cast<int>(1u << (part.layer & 31)) & f.mask) == 0) return false;
  return part.collider != f.ignore_collider;
}

struct RayCollector : public btCollisionWorld::RayResultCallback {
  RayCollector(const World* w, const QueryFilter& f, bool a, std::vector<RawHit>& o, const btVector3& from,
               const btVector3& to, float len)
      : world(w), filter(f), all(a), out(o), from_(from), to_(to), length(len) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    return LeafAccepted(*world, *bp, filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const Proxy* p = ProxyOf(r.m_collisionObject);
    if (!p) return m_closestHitFraction;
    const int child = (p->parts.size() > 1 && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : 0;
    const Part& part = p->PartAt(child);
    if (!PartAccepted(part, filter)) return m_closestHitFraction;
    RawHit h;
    h.proxy = p;
    h.part = &part;
    h.distance = r.m_hitFraction * length;
    h.point = from_.lerp(to_, r.m_hitFraction);
    h.normal = normal_in_world ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (h.normal.length2() > 0) h.normal.normalize();
    AddHit(out, all, h);
    m_collisionObject = r.m_collisionObject;
    if (filter.any_hit) m_closestHitFraction = 0;  // Bullet tests no further object
    else if (!all) m_closestHitFraction = std::min(m_closestHitFraction, NextFraction(r.m_hitFraction));
    return m_closestHitFraction;
  }
  // A hit found without Bullet's test, for a query that asks only whether there is one: it carries
  // no distance, point or normal.
  void AddSureHit(const Proxy& proxy, const Part& part) {
    RawHit h;
    h.proxy = &proxy;
    h.part = &part;
    AddHit(out, all, h);
    m_collisionObject = proxy.object.get();
    m_closestHitFraction = 0;
  }
  const World* world;
  QueryFilter filter;
  bool all;
  std::vector<RawHit>& out;
  btVector3 from_, to_;
  float length;
};

struct ContactCollector : public btCollisionWorld::ContactResultCallback {
  ContactCollector(const World* w, const btCollisionObject* self, const QueryFilter& f, std::vector<RawHit>& out)
      : world(w), self_(self), filter(f), hits(out) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    return LeafAccepted(*world, *bp, filter);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const bool self_first = w0->getCollisionObject() == self_;
    const btCollisionObject* other = self_first ? w1->getCollisionObject() : w0->getCollisionObject();
    const Proxy* p = ProxyOf(other);
    if (!p || cp.getDistance() > 1e-4f) return 0;
    const int child = p->parts.size() > 1 ? (self_first ? index1 : index0) : 0;
    const Part& part = p->PartAt(child);
    if (!PartAccepted(part, filter)) return 0;
    RawHit h;
    h.proxy = p;
    h.part = &part;
    h.distance = -cp.getDistance();
    // Normal pointing from the other collider towards the query shape.
    h.normal = self_first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    h.point = self_first ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
    for (RawHit& e : hits) {
      if (e.part == h.part) {
        if (h.distance > e.distance) e = h;
        return 0;
      }
    }
    hits.push_back(h);
    return 0;
  }
  const World* world;
  const btCollisionObject* self_;
  QueryFilter filter;
  std::vector<RawHit>& hits;  // the caller's list, filled in place
};

// Squared distance between the segments p0-p1 and q0-q1 (the closest points of two segments, with
// the degenerate cases of either being a point).
btScalar SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  constexpr btScalar kTiny = btScalar(1e-12);
  btScalar s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// The spare that the checks below leave around a primitive for a query of that path, which grows
// with its length. Bullet's convex ray test stops within a centimetre of a surface, and rays leave
// several times that; sweeps keep the wider spare that they were checked with.
constexpr btScalar kRaySparePerMetre = 0.002f, kSweepSparePerMetre = 0.01f;
btScalar HitSpare(const btVector3& from, const btVector3& to, btScalar per_metre) {
  return btScalar(0.02) + per_metre * (to - from).length();
}

// Whether the segment a-b, in the box's own frame, runs through the box of these half extents
// shrunk by the spare, from a start outside the box grown by it.
bool DeepInBox(const btVector3& half, const btVector3& a, const btVector3& b, btScalar spare) {
  bool outside = false;
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar h = half[i] - spare;
    if (h <= 0) return false;
    if (std::fabs(a[i]) > half[i] + spare) outside = true;
    const btScalar d = b[i] - a[i];
    if (std::fabs(d) < btScalar(1e-12)) {
      if (std::fabs(a[i]) >= h) return false;
      continue;
    }
    btScalar t0 = (-h - a[i]) / d, t1 = (h - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter >= leave) return false;
  }
  return outside;
}

// What Bullet's ray or sweep test of one primitive can report, for a ball of the radius swept along
// from-to (a ray: radius 0), with the spare left for the tolerance of those tests:
// - kMiss: surely nothing. The path passes wide of the sphere or capsule (margin included), or it
//   starts well inside the sphere, capsule or box: Bullet's ray test reports nothing for a ray that
//   starts inside a convex shape, and a cast that starts touching a collider skips it
//   (World::ConvexCast). A box that the path passes wide of is not a sure miss: a slab test with
//   this spare turned down rays that Bullet's test of the box hits near its edges, and reporting
//   exactly what Bullet reports is the point.
// - kSure (rays only): surely a hit. The ray passes well inside the sphere, capsule or box from a
//   start well outside it.
// - kMaybe: anything else, and every other shape.
enum class Reach { kMiss, kMaybe, kSure };

Reach ReachOf(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              btScalar radius, btScalar spare) {
  btVector3 a = pose.getOrigin(), b = a;
  btScalar r = radius;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      r += static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
      a -= axis;
      b += axis;
      r += capsule.getRadius();
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btVector3 half = box.getHalfExtentsWithMargin();
      const btVector3 at = pose.invXform(from);
      bool inside = true;
      for (int i = 0; i < 3; ++i)
        if (std::fabs(at[i]) > half[i] - spare) inside = false;
      if (inside) return Reach::kMiss;
      return radius == 0 && DeepInBox(half, at, pose.invXform(to), spare) ? Reach::kSure : Reach::kMaybe;
    }
    default:
      return Reach::kMaybe;
  }
  const btScalar outer = r + spare, inner = r - spare;
  const btScalar path = SegmentDistance2(from, to, a, b);
  if (path > outer * outer) return Reach::kMiss;
  if (inner <= 0) return Reach::kMaybe;
  const btScalar start = SegmentDistance2(from, from, a, b);
  if (start < inner * inner) return Reach::kMiss;
  return radius == 0 && path < inner * inner && start > outer * outer ? Reach::kSure : Reach::kMaybe;
}

// Whether Bullet's ray or sweep test of the object could report anything, its primitives checked one
// by one (ReachOf). Most leaves a ray crosses in a crowd are missed by the capsule inside their
// fattened box, an enemy's line of sight starts inside its own body, and Bullet's convex tests cost
// far more than this one. With `sure`, a query that asks only whether anything is hit also learns of
// a part that it surely hits (one the filter accepts), and needs no Bullet test then.
bool MayHit(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar radius, btScalar spare,
            const QueryFilter* filter = nullptr, const Part** sure = nullptr) {
  const btCollisionShape* shape = object.getCollisionShape();
  const auto* compound = shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
  const int n = compound ? compound->getNumChildShapes() : 1;
  const Proxy* proxy = sure ? ProxyOf(&object) : nullptr;
  bool may = false;
  for (int i = 0; i < n; ++i) {
    const Reach reach = compound ? ReachOf(*compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i),
                                           from, to, radius, spare)
                                 : ReachOf(*shape, object.getWorldTransform(), from, to, radius, spare);
    if (reach == Reach::kMiss) continue;
    may = true;
    if (!proxy) return true;
    const Part& part = proxy->PartAt(compound && proxy->parts.size() > 1 ? i : 0);
    if (reach == Reach::kSure && PartAccepted(part, *filter)) {
      *sure = &part;
      return true;
    }
  }
  return may;
}

struct ConvexCollector : public btCollisionWorld::ConvexResultCallback {
  ConvexCollector(const World* w, const QueryFilter& f, bool a, std::vector<RawHit>& o, float len,
                  const std::vector<const Part*>& skip)
      : world(w), filter(f), all(a), out(o), length(len), skip_(skip) {}
  // A swept sphere is handed to Bullet's sweep only where it comes near the object's primitives
  // (see MayHit); other shapes always are.
  bool needsCollision(btBroadphaseProxy* bp) const override {
    if (!LeafAccepted(*world, *bp, filter)) return false;
    if (sweep_radius < 0) return true;
    return MayHit(*static_cast<const btCollisionObject*>(bp->m_clientObject), sweep_from, sweep_to, sweep_radius, sweep_spare);
  }
  btVector3 sweep_from{0, 0, 0}, sweep_to{0, 0, 0};
  btScalar sweep_radius = -1, sweep_spare = 0;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const Proxy* p = ProxyOf(r.m_hitCollisionObject);
    if (!p) return m_closestHitFraction;
    const int child = (p->parts.size() > 1 && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : 0;
    const Part& part = p->PartAt(child);
    if (!PartAccepted(part, filter)) return m_closestHitFraction;
    if (std::find(skip_.begin(), skip_.end(), &part) != skip_.end()) return m_closestHitFraction;
    RawHit h;
    h.proxy = p;
    h.part = &part;
    h.distance = r.m_hitFraction * length;
    h.point = r.m_hitPointLocal;
    h.normal = normal_in_world ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (h.normal.length2() > 0) h.normal.normalize();
    AddHit(out, all, h);
    if (!all) m_closestHitFraction = std::min(m_closestHitFraction, NextFraction(r.m_hitFraction));
    return m_closestHitFraction;
  }
  const World* world;
  QueryFilter filter;
  bool all;
  std::vector<RawHit>& out;
  float length;
  const std::vector<const Part*>& skip_;
};

// btRayAabb2 over [lo, hi] from 0 to lambda_max, term for term, with each axis's near and far bounds
// picked by the ray's signs: inline in every walk, where a call of Bullet's own for each node and
// entry met (the compiler's choice) costs more than its test.
[[gnu::always_inline]] inline bool RayMeetsBox(const btVector3& from, const btVector3& inverse, const unsigned signs[3],
                                               const btVector3& lo, const btVector3& hi, btScalar lambda_max) {
  btScalar tmin = ((signs[0] ? hi : lo).getX() - from.getX()) * inverse.getX();
  btScalar tmax = ((signs[0] ? lo : hi).getX() - from.getX()) * inverse.getX();
  const btScalar tymin = ((signs[1] ? hi : lo).getY() - from.getY()) * inverse.getY();
  const btScalar tymax = ((signs[1] ? lo : hi).getY() - from.getY()) * inverse.getY();
  if ((tmin > tymax) || (tymin > tmax)) return false;
  if (tymin > tmin) tmin = tymin;
  if (tymax < tmax) tmax = tymax;
  const btScalar tzmin = ((signs[2] ? hi : lo).getZ() - from.getZ()) * inverse.getZ();
  const btScalar tzmax = ((signs[2] ? lo : hi).getZ() - from.getZ()) * inverse.getZ();
  if ((tmin > tzmax) || (tzmin > tmax)) return false;
  if (tzmin > tmin) tmin = tzmin;
  if (tzmax < tmax) tmax = tzmax;
  return (tmin < lambda_max) && (tmax > btScalar(0));
}

// Bullet's walk of its broadphase trees for rays and sweeps (btDbvt::rayTestInternal: a node's
// children pushed in order and the last one taken first, each box grown by the swept shape's own),
// over the broadphase's query view of the layers asked for (the trees of colliders that never
// moved, the lists of those that move, then the crowded layers' grids, cell by cell along the
// path), and with
// two more differences: the walk ends at once when any hit will do and one is found, and it does
// not enter boxes that begin beyond the nearest hit so far. Every shape lies inside its box, and a
// swept shape inside its own box, so a hit in such a box comes farther away, and Bullet passes on
// only hits nearer than the nearest so far (and as near: see NextFraction). So the nearest hit is
// Bullet's, but for a ray that grazes a box beyond the nearest hit, which Bullet's convex tests,
// stopping within a centimetre of a surface, may report as hitting the box before it reaches it,
// where this walk keeps the nearest hit that it found.
// `visit` tests one leaf.
template <class Visit>
void WalkTrees(const btDbvtBroadphase& dbvt, int mask, std::vector<const btDbvtNode*>& stack,
               const btVector3& from, const btVector3& to, const btVector3& grow_min, const btVector3& grow_max,
               const btScalar& closest, Visit&& visit) {
  btVector3 dir = to - from;
  if (!(dir.length2() > 0)) return;
  dir.normalize();
  const btScalar length = dir.dot(to - from);
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  // Well below the margin Bullet adds around every box, well above rounding.
  constexpr btScalar kSlack = 1e-3f;
  auto reach = [&] { return std::min(length, closest * length + kSlack); };
  auto reaches_box = [&](const btVector3& lo, const btVector3& hi) __attribute__((always_inline)) {
    return RayMeetsBox(from, inverse, signs, lo - grow_max, hi - grow_min, reach());
  };
  auto reaches = [&](const btDbvtVolume& box) __attribute__((always_inline)) { return reaches_box(box.Mins(), box.Maxs()); };
  PartnerBroadphase::QuerySet q;
  static_cast<const PartnerBroadphase&>(dbvt).QueryView(mask, q);
  // The stack as CollideTV keeps it.
  if (stack.size() < 2) stack.resize(64);
  for (int t = 0; t < q.tree_count; ++t) {
    size_t top = 0;
    stack[top++] = q.trees[t]->m_root;
    while (top > 0) {
      if (closest == btScalar(0)) return;
      const btDbvtNode* node = stack[--top];
      if (!reaches(node->volume)) continue;
      if (node->isinternal()) {
        if (top + 2 > stack.size()) stack.resize(2 * stack.size());
        stack[top++] = node->childs[0];
        stack[top++] = node->childs[1];
        continue;
      }
      visit(static_cast<btBroadphaseProxy*>(node->data));
    }
  }
  for (int l = 0; l < q.mover_lists; ++l) {
    for (btDbvtProxy* proxy : *q.movers[l]) {
      if (closest == btScalar(0)) return;
      if (reaches(proxy->leaf->volume)) visit(proxy);
    }
  }
  for (int g = 0; g < q.grid_count; ++g) {
    if (closest == btScalar(0)) return;
    q.grids[g]->WalkPath(from, dir, grow_min, grow_max, reach, reaches_box, [&](const LayerGrid::Entry& e) {
      if (closest == btScalar(0)) return false;
      if ((e.group & mask) != 0 &&
          reaches_box(btVector3(e.lo[0], e.lo[1], e.lo[2]), btVector3(e.hi[0], e.hi[1], e.hi[2])))
        visit(e.proxy);
      return true;
    });
  }
}

}  // namespace

bool World::Raycast(const btVector3& from, const btVector3& dir, float max, const QueryFilter& filter, bool all,
                    std::vector<RawHit>& out) const {
  out.clear();
  if (!WorldFinite(from) || !WorldFinite(dir) || std::isnan(max) || max <= 0 || filter.mask == 0) return false;
  btVector3 d = dir;
  if (d.length2() <= 1e-20f) return false;
  d.normalize();
  const float len = std::min(max, kMaxQueryDistance);
  const btVector3 to = from + d * len;
  RayCollector cb(this, filter, all, out, from, to, len);
  // Backfaces of meshes do not count, as rays from inside a closed solid do not.
  cb.m_flags = 1u;  // btTriangleRaycastCallback::kF_FilterBackfaces
  // Objects whose primitives the ray surely misses are not handed to Bullet's ray test at all, nor,
  // when any hit will do, one that it surely hits.
  const btTransform from_pose(btQuaternion::getIdentity(), from), to_pose(btQuaternion::getIdentity(), to);
  const btScalar spare = HitSpare(from, to, kRaySparePerMetre);
  const btVector3 none(0, 0, 0);
  WalkTrees(*dbvt_, filter.mask, ray_stack_, from, to, none, none, cb.m_closestHitFraction, [&](btBroadphaseProxy* bp) {
    if (!cb.needsCollision(bp)) return;  // turns other layers down on the handle's bits
    auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
    const Part* sure = nullptr;
    if (!MayHit(*object, from, to, 0, spare, &filter, filter.any_hit ? &sure : nullptr)) return;
    if (sure) {
      cb.AddSureHit(*ProxyOf(object), *sure);
      return;
    }
    btCollisionWorld::rayTestSingle(from_pose, to_pose, object, object->getCollisionShape(), object->getWorldTransform(), cb);
  });
  return !out.empty();
}

namespace {

// Whether a basis is the identity, entry for entry.
bool Unturned(const btMatrix3x3& b) {
  return b[0].x() == 1 && b[0].y() == 0 && b[0].z() == 0 && b[1].x() == 0 && b[1].y() == 1 && b[1].z() == 0 && b[2].x() == 0 &&
         b[2].y() == 0 && b[2].z() == 1;
}

}  // namespace

void World::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, int mask,
                  btCollisionWorld::ConvexResultCallback& cb) const {
  // A sweep that does not move: Bullet's own handling of it, which walks with a zero direction.
  if ((to.getOrigin() - from.getOrigin()).fuzzyZero()) {
    world_->convexSweepTest(&shape, from, to, cb, 0);
    return;
  }
  // The swept shape's box as Bullet's sweep takes it: turned as at the start, about the origin.
  btVector3 grow_min, grow_max;
  if (Unturned(from.getBasis()) && Unturned(to.getBasis())) {
    // A sweep that keeps the identity basis, as the controllers' moves and most casts do: Bullet's
    // turn between the ends is then exactly none, and its box is the shape's own at the origin
    // after two sums with a zero motion (which make a negative zero bound a positive one). Its
    // turn's basis, its angle's arc cosine and its shape's motion disc are left out. (A shape too
    // large for its disc to be finite gave Bullet a box of NaNs; such a shape meets nothing anyway.)
    shape.getAabb(btTransform::getIdentity(), grow_min, grow_max);
    const btVector3 none(0, 0, 0);
    grow_min += none;
    grow_max += none;
  } else {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(from.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, grow_min, grow_max);
  }
  WalkTrees(*dbvt_, mask, ray_stack_, from.getOrigin(), to.getOrigin(), grow_min, grow_max, cb.m_closestHitFraction,
            [&](btBroadphaseProxy* bp) {
              auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
              if (!cb.needsCollision(object->getBroadphaseHandle())) return;
              btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                                  object->getWorldTransform(), cb, 0);
            });
}

namespace {

// Overlap queries made so far: each marks the parts it lists with its own number.
uint64_t g_overlap_queries = 0;

// Overlap results: each collider once, straight into the caller's list.
// How a sphere lies against one primitive, from the distance between the sphere's centre and the
// primitive's core (a point, a segment, a box with rounded edges), with a spare on both sides of the touching distance
// that Bullet's closest-point tests stay well within: kMiss apart by more than the spare, kHit
// overlapping by more, kMaybe (too near the surface to say, or a shape of another kind) for Bullet.
enum class Touch { kMiss, kMaybe, kHit };
constexpr btScalar kTouchSpare = 0.02f;

Touch SphereTouch(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
  btScalar reach = radius, d2 = 0;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      reach += static_cast<const btSphereShape&>(shape).getRadius();
      d2 = (center - pose.getOrigin()).length2();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
      reach += capsule.getRadius();
      d2 = SegmentDistance2(center, center, pose.getOrigin() - axis, pose.getOrigin() + axis);
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // Bullet's sphere and box test rounds the box's edges by its margin: a box of the inner half
      // extents, grown by the margin all round.
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btVector3& core = box.getHalfExtentsWithoutMargin();
      reach += box.getMargin();
      const btVector3 at = pose.invXform(center);
      btVector3 out(0, 0, 0);
      for (int i = 0; i < 3; ++i) out[i] = std::max(btScalar(0), std::fabs(at[i]) - std::fabs(core[i]));
      d2 = out.length2();
      // A box thinner than its margin keeps a core of less than nothing across: GJK meets only the
      // corners of the core's size, but not as the box of that size would (it finds such a plank
      // farther beside its edges on one side than on the other). Only a miss is sure then.
      if (core.x() < 0 || core.y() < 0 || core.z() < 0) {
        const btScalar outer = reach + kTouchSpare;
        return d2 > outer * outer ? Touch::kMiss : Touch::kMaybe;
      }
      break;
    }
    default:
      return Touch::kMaybe;
  }
  const btScalar outer = reach + kTouchSpare, inner = reach - kTouchSpare;
  if (d2 > outer * outer) return Touch::kMiss;
  if (inner > 0 && d2 < inner * inner) return Touch::kHit;
  return Touch::kMaybe;
}

}  // namespace

namespace {

struct OverlapCollector : public btCollisionWorld::ContactResultCallback {
  OverlapCollector(const World* w, const btCollisionObject* self, const QueryFilter& f, std::vector<const Part*>& o)
      : world(w), self_(self), filter(f), out(o), query_(++g_overlap_queries) {}
  bool needsCollision(btBroadphaseProxy* bp) const override {
    return LeafAccepted(*world, *bp, filter);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0;
    const bool self_first = w0->getCollisionObject() == self_;
    const Proxy* p = ProxyOf(self_first ? w1->getCollisionObject() : w0->getCollisionObject());
    if (!p) return 0;
    List(p->PartAt(p->parts.size() > 1 ? (self_first ? index1 : index0) : 0));
    return 0;
  }
  // A part that Bullet's test would report as touching.
  void List(const Part& part) {
    if ((static_cast<int>(1u << (part.layer & 31)) & filter.mask) == 0) return;
    // Listed once: a crowd of compound enemies inside the sphere reports many points per part.
    if (part.listed_by == query_) return;
    part.listed_by = query_;
    out.push_back(&part);
  }
  const World* world;
  const btCollisionObject* self_;
  const QueryFilter& filter;
  std::vector<const Part*>& out;
  const uint64_t query_;
};

}  // namespace

namespace {

// btCollisionWorld::contactTest's walk, over the broadphase's query view of these layers: the leaves
// whose boxes meet the probe's box, each handed to `visit`.
template <class Visit>
void ForEachCandidate(const btDbvtBroadphase* dbvt, btCollisionObject& probe, int mask, Visit visit) {
  struct Leaves final : btDbvt::ICollide {
    explicit Leaves(Visit& v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override { visit(static_cast<btBroadphaseProxy*>(leaf->data)); }
    Visit& visit;
  };
  PartnerBroadphase::QuerySet q;
  static_cast<const PartnerBroadphase*>(dbvt)->QueryView(mask, q);
  btVector3 lo, hi;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  Leaves leaves(visit);
  for (int t = 0; t < q.tree_count; ++t) static_cast<const PartnerBroadphase*>(dbvt)->WalkTree(*q.trees[t], bounds, leaves);
  for (int l = 0; l < q.mover_lists; ++l)
    for (btDbvtProxy* proxy : *q.movers[l])
      if (Intersect(proxy->leaf->volume, bounds)) leaves.Process(proxy->leaf);
  for (int g = 0; g < q.grid_count; ++g) q.grids[g]->EachMeeting(bounds, [&](const LayerGrid::Entry& e) { visit(e.proxy); });
}

// The listed parts from `from` on asked for at once before an ordering reads them: they lie all
// over the heap, most listed without a read (a crowd's under an aura), and a sort would meet their
// misses one after another.
void PrefetchParts(const std::vector<const Part*>& parts, size_t from = 0) {
  for (size_t i = from; i < parts.size(); ++i) detail::Prefetch(&parts[i]->order);
}

// Squared distance from a point to an entry's box.
btScalar BoxDistance2(const LayerGrid::Entry& e, const btVector3& p) {
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = std::max({e.lo[i] - p[i], btScalar(0), p[i] - e.hi[i]});
    d2 += d * d;
  }
  return d2;
}

// Squared distance from a point to the farthest corner of an entry's box.
btScalar BoxFarthest2(const LayerGrid::Entry& e, const btVector3& p) {
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = std::max(std::fabs(p[i] - e.lo[i]), std::fabs(e.hi[i] - p[i]));
    d2 += d * d;
  }
  return d2;
}

// Each child's touch by a sphere (the object itself when it is no compound), into `touch`, its count
// into `n`: false when a child is past the sphere's own test, which Bullet's test then settles.
bool SphereTouchesEach(const btCollisionObject& object, const btVector3& center, btScalar radius,
                       Touch (&touch)[kSphereTestChildren], int& n) {
  const btCollisionShape* shape = object.getCollisionShape();
  const auto* compound = shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
  n = compound ? compound->getNumChildShapes() : 1;
  if (n > kSphereTestChildren) return false;
  for (int i = 0; i < n; ++i) {
    touch[i] = compound ? SphereTouch(*compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i), center, radius)
                        : SphereTouch(*shape, object.getWorldTransform(), center, radius);
    if (touch[i] == Touch::kMaybe) return false;
  }
  return true;
}

// SphereTouchesSurely for a collider whose parts the query sees, none listed yet (see
// Proxy::sphere_parts): with one part, it is listed once for any child touched.
bool SphereSettles(const btCollisionObject& object, const btVector3& center, btScalar radius, const Part* parts,
                   int part_count, std::vector<const Part*>& out) {
  Touch touch[kSphereTestChildren];
  int n = 0;
  if (!SphereTouchesEach(object, center, radius, touch, n)) return false;
  if (part_count == 1) {
    if (std::find(touch, touch + n, Touch::kHit) != touch + n) out.push_back(&parts[0]);
    return true;
  }
  for (int i = 0; i < n; ++i)
    if (touch[i] == Touch::kHit) out.push_back(&parts[i]);
  return true;
}

// Whether a sphere's overlap with the object is settled without Bullet's test (SphereTouch, each
// primitive in turn), the parts it touches listed then: a protector's aura over a crowd of
// compound enemies meets hundreds of them, and Bullet's test of a compound pair builds an
// algorithm for each of its children.
bool SphereTouchesSurely(const btCollisionObject& object, const btVector3& center, btScalar radius, OverlapCollector& cb) {
  Touch touch[kSphereTestChildren];
  int n = 0;
  if (!SphereTouchesEach(object, center, radius, touch, n)) return false;
  const bool compound = object.getCollisionShape()->isCompound();
  const Proxy* proxy = ProxyOf(&object);
  if (!proxy) return false;
  for (int i = 0; i < n; ++i)
    if (touch[i] == Touch::kHit) cb.List(proxy->PartAt(compound && proxy->parts.size() > 1 ? i : 0));
  return true;
}

}  // namespace

void World::ContactTest(btCollisionObject& probe, int mask, btCollisionWorld::ContactResultCallback& cb) const {
  // Each through the callback's filter, then Bullet's test of the pair, as btCollisionWorld::contactTest does.
  ForEachCandidate(dbvt_, probe, mask, [&](btBroadphaseProxy* bp) {
    auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
    if (object != &probe && cb.needsCollision(bp)) world_->contactPairTest(&probe, object, cb);
  });
}

void World::GatherCandidates(btCollisionObject& probe, int mask) const {
  // Only what the broadphase entry itself says (a switched-off proxy has no group there): the
  // callback's filter reads the collision object and the proxy, and is left to the few tested.
  overlap_candidates_.clear();
  const auto& broadphase = *static_cast<const PartnerBroadphase*>(dbvt_);
  ForEachCandidate(dbvt_, probe, mask, [&](btBroadphaseProxy* bp) {
    if ((bp->m_collisionFilterGroup & mask) == 0 || bp->m_clientObject == &probe) return;
    uint64_t first = 0;
    if (!broadphase.FirstOrderOf(*bp, first)) {
      const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
      if (p == nullptr) return;
      first = p->first_order;
    }
    overlap_candidates_.push_back(OverlapCandidate{first, bp});
  });
}

namespace {

// The limit-th earliest collider listed so far, worked out again only when the list grew, from the
// creation orders of what was listed (`orders`, emptied here), each part read once.
struct LimitOrder {
  LimitOrder(size_t l, std::vector<uint64_t>& o) : limit(l), orders(o) { orders.clear(); }
  size_t limit, seen = 0;
  uint64_t order = 0;
  std::vector<uint64_t>& orders;
  // Whether a candidate whose parts come no earlier than `first` can still be among the limit.
  bool Admits(const std::vector<const Part*>& out, uint64_t first) {
    if (out.size() < limit) return true;
    if (out.size() != seen) {
      PrefetchParts(out, seen);
      for (size_t i = seen; i < out.size(); ++i) orders.push_back(out[i]->order);
      std::nth_element(orders.begin(), orders.begin() + static_cast<std::ptrdiff_t>(limit - 1), orders.end());
      order = orders[limit - 1];
      seen = out.size();
    }
    return first <= order;
  }
};

}  // namespace

void World::SortParts(std::vector<const Part*>& parts) const {
  if (parts.size() < 2) return;
  // The comparisons of a sort of the parts themselves by their orders, so the same permutation of
  // this input. Equal orders belong to the parts of one collider, and callers read only the collider.
  PrefetchParts(parts);
  std::vector<KeyedPart>& keyed = keyed_parts_;
  keyed.clear();
  for (const Part* p : parts) keyed.push_back({p->order, p});
  std::sort(keyed.begin(), keyed.end(), [](const KeyedPart& a, const KeyedPart& b) { return a.order < b.order; });
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = keyed[i].part;
}

namespace {

}  // namespace

void World::Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                    std::vector<const Part*>& out, size_t limit) const {
  out.clear();
  if (filter.mask == 0 || limit == 0 || !WorldFinite(pose.getOrigin())) return;
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btScalar radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0;
  auto test = [&](OverlapCollector& cb, btBroadphaseProxy* bp) {
    if (!cb.needsCollision(bp)) return;
    auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
    if (sphere && SphereTouchesSurely(*object, pose.getOrigin(), radius, cb)) return;
    world_->contactPairTest(&probe, object, cb);
  };
  auto collector = [&] {
    OverlapCollector cb(this, &probe, filter, out);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = filter.mask;
    return cb;
  };
  if (limit == SIZE_MAX) {
    OverlapCollector cb = collector();
    ForEachCandidate(dbvt_, probe, filter.mask, [&](btBroadphaseProxy* bp) {
      if (bp->m_clientObject != &probe) test(cb, bp);
    });
    SortParts(out);
    return;
  }
  // Only the first `limit` colliders in creation order are wanted. Bullet's test is the costly
  // part (a sphere over a crowd of compound enemies meets hundreds of them), so it runs on the
  // candidates in the order of their first part and stops once no candidate left can come before
  // the limit-th collider found: the first `limit` listed are those the whole test would list.
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  const auto& broadphase = *static_cast<const PartnerBroadphase*>(dbvt_);
  if (broadphase.ViewHasGrid(filter.mask)) {
    // A crowded layer's grid keeps its cells in creation order: the candidates come in that order
    // from the cells the box reaches, and the walk reads no further than the limit needs.
    OverlapCollector cb = collector();
    LimitOrder bound(limit, listed_orders_);
    // A sphere does not reach a collider whose box it does not reach (with a spare for the pairs
    // Bullet reports as touching a hair apart): a box's corners hold a fifth of a crowd in it.
    const btScalar reach = radius + btScalar(0.01);
    // A sphere that holds a collider's whole box with room to spare touches each of its parts
    // (see Proxy::sphere_parts), when the query sees them all: most of a crowd under an aura.
    const btScalar inner = radius - 2 * kTouchSpare;
    const bool sure = sphere && inner > 0 && filter.ignore_collider == nullptr;
    auto settled = [&](const LayerGrid::Entry& e) {
      return sure && e.sphere_parts != 0 && (e.group & ~filter.mask) == 0 && (filter.hit_triggers || !e.trigger);
    };
    // A collider the sphere settles by its own test of each child, not by its box alone.
    auto measured = [&](const LayerGrid::Entry& e) { return settled(e) && !(BoxFarthest2(e, pose.getOrigin()) < inner * inner); };
    broadphase.InOrderMeeting(
        filter.mask, btDbvtVolume::FromMM(lo, hi), limit,
        [&](const LayerGrid::Entry& e) { return !sphere | e.dynamic | !(BoxDistance2(e, pose.getOrigin()) > reach * reach); },
        [&](uint64_t order) { return bound.Admits(out, order); },
        [&](const LayerGrid::Entry& e, int step) {
          // The object's pose and shape, then its shape's record, then a compound's first child:
          // what the sphere's own test reads one after another.
          if (!measured(e)) return;
          const btCollisionObject& object = *e.object;
          if (step == 0) {
            const char* pose_at = reinterpret_cast<const char*>(&object.getWorldTransform());
            detail::Prefetch(pose_at);
            detail::Prefetch(pose_at + 48);
            detail::Prefetch(ObjectFields::Shape(object));
            return;
          }
          const btCollisionShape* shape = object.getCollisionShape();
          if (step == 1) {
            detail::Prefetch(shape);
            detail::Prefetch(reinterpret_cast<const char*>(shape) + 64);
          } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            if (compound->getNumChildShapes() > 0) {
              const char* child = reinterpret_cast<const char*>(&compound->getChildTransform(0));
              detail::Prefetch(child);
              detail::Prefetch(child + 64);
            }
          }
        },
        [&](const LayerGrid::Entry& e) {
          if (settled(e)) {
            // The query sees the collider and each of its parts, and no other entry holds them: so
            // each part is listed once, as the callback would, and only a child that the sphere's
            // own test cannot settle is left to Bullet's.
            if (BoxFarthest2(e, pose.getOrigin()) < inner * inner) {
              for (int i = 0; i < e.sphere_parts; ++i) out.push_back(&e.parts[i]);
            } else if (!SphereSettles(*e.object, pose.getOrigin(), radius, e.parts, e.sphere_parts, out)) {
              world_->contactPairTest(&probe, const_cast<btCollisionObject*>(e.object), cb);
            }
            return;
          }
          test(cb, e.proxy);  // the probe itself is in no list
        });
    SortParts(out);
    return;
  }
  if (std::min({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()}) >= kWideOverlap) {
    // A box this wide holds most of a crowd: the world's objects on the query's layers taken in
    // creation order reach the limit long before a walk of the box's leaves would end. A budget
    // keeps a box over a sparse part of the world from reading them all; past it the walk starts
    // over the usual way.
    // Boxes are widened a little: a pair Bullet reports as touching may lie a hair apart.
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    const btVector3 wlo = lo - slack, whi = hi + slack;
    OverlapCollector cb = collector();
    LimitOrder bound(limit, listed_orders_);
    const size_t budget = 4 * limit + 32;
    size_t read = 0;
    bool done = true;
    for (const PartnerBroadphase::OrderedEntry& e : static_cast<const PartnerBroadphase*>(dbvt_)->ByOrder()) {
      if ((e.group & filter.mask) == 0) continue;  // from the list itself, without reading the entry
      if (!bound.Admits(out, e.first_order)) break;
      if (++read > budget) {
        done = false;
        break;
      }
      btBroadphaseProxy* bp = e.proxy;
      if ((bp->m_collisionFilterGroup & filter.mask) == 0 || !TestAabbAgainstAabb2(bp->m_aabbMin, bp->m_aabbMax, wlo, whi))
        continue;
      test(cb, bp);
    }
    if (done) {
      SortParts(out);
      return;
    }
    out.clear();
  }
  // A new query number: the parts listed above are listed again.
  OverlapCollector cb = collector();
  GatherCandidates(probe, filter.mask);
  // A heap, since the few candidates taken need not wait for the order of all the others.
  auto later = [](const OverlapCandidate& a, const OverlapCandidate& b) { return a.first_order > b.first_order; };
  std::make_heap(overlap_candidates_.begin(), overlap_candidates_.end(), later);
  LimitOrder bound(limit, listed_orders_);
  for (auto end = overlap_candidates_.end(); end != overlap_candidates_.begin(); --end) {
    std::pop_heap(overlap_candidates_.begin(), end, later);
    const OverlapCandidate& c = *(end - 1);
    if (!bound.Admits(out, c.first_order)) break;
    test(cb, c.proxy);
  }
  SortParts(out);
}

void World::Penetrations(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                         std::vector<RawHit>& out) const {
  out.clear();
  if (filter.mask == 0 || !WorldFinite(pose.getOrigin())) return;
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  ContactCollector cb(this, &probe, filter, out);
  cb.m_collisionFilterGroup = -1;
  cb.m_collisionFilterMask = filter.mask;
  ContactTest(probe, filter.mask, cb);
  // In creation order, not the order the trees offered them: the deepest of equals is the first.
  if (out.size() > 1)
    std::sort(out.begin(), out.end(), [](const RawHit& a, const RawHit& b) { return a.part->order < b.part->order; });
}

bool World::ConvexCast(const btConvexShape& shape, const btTransform& start, const btVector3& dir, float max,
                       const QueryFilter& filter, bool all, std::vector<RawHit>& out) const {
  out.clear();
  if (!WorldFinite(start.getOrigin()) || !WorldFinite(dir) || std::isnan(max) || max < 0 || filter.mask == 0) return false;
  btVector3 d = dir;
  if (d.length2() <= 1e-20f) return false;
  d.normalize();
  // Colliders that the shape already touches at the start are never swept against. The all and
  // buffer forms list them at distance 0; the single-hit form passes through them and reports the
  // first collider it reaches, so a cast resting on the floor still sees what lies ahead.
  // Kept for their storage: a cast makes no call back into game code, so none runs inside another.
  std::vector<RawHit>& inside = cast_inside_;
  Penetrations(const_cast<btConvexShape&>(shape), start, filter, inside);
  std::vector<const Part*>& skip = cast_skip_;
  skip.clear();
  for (RawHit& h : inside) {
    skip.push_back(h.part);
    if (!all) continue;
    h.distance = 0;
    h.point = btVector3(0, 0, 0);
    h.normal = -d;
    h.started_inside = true;
    AddHit(out, all, h);
  }
  const float len = std::min(max, kMaxQueryDistance);
  if (len > 0) {
    btTransform end = start;
    end.setOrigin(start.getOrigin() + d * len);
    ConvexCollector cb(this, filter, all, out, len, skip);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      cb.sweep_from = start.getOrigin();
      cb.sweep_to = end.getOrigin();
      cb.sweep_radius = static_cast<const btSphereShape&>(shape).getRadius();
      cb.sweep_spare = HitSpare(cb.sweep_from, cb.sweep_to, kSweepSparePerMetre);
    }
    Sweep(shape, start, end, filter.mask, cb);
  }
  return !out.empty();
}

}  // namespace engine::physics_detail
