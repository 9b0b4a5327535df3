// The scene's navmesh, its query object and the crowd, with the agents and queries that use them.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_builder.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/nav_memory.h"
#include "engine/navigation/off_mesh_link.h"

namespace engine::navigation_detail {

struct AgentAccess {
  static Vector3& position(NavMeshAgent& a) { return a.position_; }
  static int& crowd_index(NavMeshAgent& a) { return a.crowd_index_; }
  static bool& path_pending(NavMeshAgent& a) { return a.path_pending_; }
  static bool& has_destination(NavMeshAgent& a) { return a.has_destination_; }
  static bool& arrived(NavMeshAgent& a) { return a.arrived_; }
  static bool& on_link(NavMeshAgent& a) { return a.on_link_; }
  static OffMeshLinkData& link(NavMeshAgent& a) { return a.link_; }
  static Vector3& target(NavMeshAgent& a) { return a.target_; }
  static bool is_stopped(const NavMeshAgent& a) { return a.is_stopped_; }
};

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxPath = 256;
constexpr float kArriveEpsilon = 0.05f;
constexpr float kMovedEpsilon = 1e-3f;
// A crowd this large is kept in spatial slot order, re-sorted every kSortInterval steps.
constexpr int kSortMinAgents = 256;
constexpr int kSortInterval = 30;
constexpr float kSortCell = 4.0f;

// Per-agent bookkeeping that needs Detour types.
struct AgentSlot {
  float applied_speed = -1;          // maxSpeed last given to the crowd
  int filter = 0;                    // crowd query filter index
  unsigned char last_state = DT_CROWDAGENT_STATE_INVALID;
  bool crossing = false;             // the crowd is animating it over a link
  bool avoids = false;               // its parameters, as last given to the crowd, ask for avoidance
};

struct World {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtCrowdAgent* slot_base = nullptr;  // the crowd's records, one array made with the crowd
  NavMeshBuildSettings settings;
  std::vector<Ref<OffMeshLink>> links;             // user id = index
  std::vector<NavMeshAgent*> agents;               // enabled agents, in enabling order
  std::vector<AgentSlot> slots;                    // by crowd index
  // The end point of a corridor's string-pulled path for the last polygon and target it was worked
  // out for, by crowd index: both stay put for many frames. Keyed by the whole input, an entry is
  // right whichever agent reads it.
  struct CorridorEnd {
    dtPolyRef poly = 0;
    float target[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};
  };
  std::vector<CorridorEnd> ends;
  std::vector<int> filter_masks;                   // crowd filter index -> area mask
  std::vector<std::pair<Ref<GameObject>, int>> statics;
  std::vector<Vector3> before;                     // agent positions before the crowd update, beside `agents`
  // A walk over `agents` that game code may run inside (a log listener, while an agent is planned or
  // placed): the list closes up over an agent switched off, and the walk's place and end move back
  // with it, so that it skips no agent; one switched on again joins the list's end. `end` is the
  // list's length when the walk began, less the agents that left: those past it joined during it.
  struct AgentWalk {
    bool on = false;
    size_t at = 0, end = 0;
  } walk;
  // The last nearest-polygon answer: a crowd chasing one point asks the same question once per
  // agent, every frame. Cleared with the mesh.
  struct NearestCache {
    bool valid = false;
    float p[3] = {0, 0, 0}, half[3] = {0, 0, 0};
    unsigned short include = 0, exclude = 0;
    dtPolyRef ref = 0;
    Vector3 nearest;
  } nearest_cache;
  // The last surface walk a corridor's target took (see MoveCorridorTarget). Cleared with the mesh;
  // like nearest_cache, it holds only while the mesh's polygons and flags stay as built, so an edit
  // of them at run time must clear both.
  static constexpr int kWalkVisited = 16;  // the room dtPathCorridor::moveTargetPosition gives it
  struct TargetWalk {
    bool valid = false;
    dtPolyRef start = 0;
    float from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
    const dtQueryFilter* filter = nullptr;
    dtStatus status = 0;
    float result[3] = {0, 0, 0};
    dtPolyRef visited[kWalkVisited] = {};
    int nvisited = 0;
  } target_walk;
  struct PointText {
    bool valid = false;
    float p[3] = {0, 0, 0};
    std::string text;
  } point_text;
  float avoidance_prediction_time = 2.0f;
  int pathfinding_iterations_per_frame = 100;
  // Far agents' corridors cut short for the crowd step, with what is put back after it.
  ShortCorridorSettings short_corridor;
  // Both lists name the agent, not its crowd slot: the slots may be sorted between a cut and the step.
  struct Shortened {
    NavMeshAgent* agent = nullptr;
    dtPolyRef end = 0;              // the last polygon kept
    size_t tail_begin = 0, tail_count = 0;  // the polygons after it, in `tails`
    float target[3] = {0, 0, 0};    // the corridor's own end point
    float target_pos[3] = {0, 0, 0};
    dtPolyRef target_ref = 0;
    bool partial = false;
  };
  std::vector<Shortened> shortened;
  std::vector<dtPolyRef> tails;
  std::vector<NavMeshAgent*> no_shortcut;  // agents whose visibility shortcut is off for this step
  int last_shortened = 0;
  // Spatial order of the crowd's slots (see SortCrowdSlots).
  int steps_since_sort = 0;
  struct Keyed {
    uint32_t key;
    int slot;
    NavMeshAgent* agent;
  };
  std::vector<Keyed> keyed;
  std::vector<int> sorted_slots;
  std::vector<unsigned char> moved;   // agents in transit, as raw bytes
  std::vector<AgentSlot> moved_slots;
};

World& W() {
  static World world;
  return world;
}

// The crowd's record for a slot (0 <= idx < capacity), read straight from its array: the crowd's
// own lookup is a call into the library, and the step's loops ask for it several times per agent.
dtCrowdAgent* SlotAgent(const World& w, int idx) { return w.slot_base + idx; }

void Fill(float* out, Vector3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

std::string NameOf(const Component& c) {
  std::string out = "'";
  out.append(c.name()).append("'");
  return out;
}

// Lines about an agent are built in one kept buffer, sized when a runtime starts: a crowd that
// cannot reach its target, or a full crowd, logs one for every agent every frame. A listener gets
// its own copy of the line (Debug), so the next line may reuse the buffer.
constexpr size_t kLineRoom = 512;
std::string& KeptLine() {
  static std::string line;
  return line;
}
// Whether the game's log lets a Debug::Log line through: a game may filter out all but its
// exceptions, and a crowd chasing a point off the mesh would build a dropped line for every agent
// every frame.
bool LogsPass() { return detail::LogTypeAllowed(Debug::unity_logger().filter_log_type(), LogType::Log); }
std::string& AgentLine(const Component& a, std::string_view what = {}) {
  std::string& line = KeptLine();
  line.assign("NavMeshAgent '").append(a.name()).append("'").append(what);
  return line;
}
// A number as std::to_string ("%f") writes it: std::to_chars gives the same digits (both round the
// exact binary value, ties to even) without printf's cost.
void AppendFixed(std::string& line, double v) {
  char number[64];
  const std::to_chars_result r = std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, 6);
  line.append(number, r.ptr);
}

// A point's three numbers as AppendFixed writes them, ", " between. A crowd chasing a point off the
// mesh logs that point for every agent, every frame, and the numbers are most of a line's cost:
// the last point's text is kept (in a buffer sized when a runtime starts).
const std::string& PointText(Vector3 p) {
  World::PointText& kept = W().point_text;
  const float c[3] = {p.x, p.y, p.z};
  if (!kept.valid || std::memcmp(kept.p, c, sizeof c) != 0) {
    kept.text.clear();
    for (int i = 0; i < 3; ++i) {
      AppendFixed(kept.text, c[i]);
      if (i < 2) kept.text.append(", ");
    }
    std::memcpy(kept.p, c, sizeof c);
    kept.valid = true;
  }
  return kept.text;
}

void SetupFilter(dtQueryFilter& f, int mask) {
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(mask) & 0xffffu));
  f.setExcludeFlags(0);
  const auto& areas = W().settings.areas;
  for (int i = 0; i < 16; ++i) f.setAreaCost(i, i < static_cast<int>(areas.size()) ? areas[i].cost : 1.0f);
}

// Crowd filter index for an area mask; the crowd has 16 filters, so later masks share filter 0 and
// set `shared`. The caller then warns (WarnSharedFilter) once its agent's change is whole: a log
// listener is game code, which may switch that agent off or warp it.
int FilterFor(int mask, bool* shared) {
  World& w = W();
  for (size_t i = 0; i < w.filter_masks.size(); ++i) {
    if (w.filter_masks[i] == mask) return static_cast<int>(i);
  }
  if (w.crowd == nullptr) return 0;
  if (w.filter_masks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    *shared = true;
    return 0;
  }
  w.filter_masks.push_back(mask);
  const int index = static_cast<int>(w.filter_masks.size()) - 1;
  SetupFilter(*w.crowd->getEditableFilter(index), mask);
  return index;
}

// The agent is named only in the warning: an agent placed on the mesh builds no string.
void WarnSharedFilter(const Component& who) {
  Debug::LogWarning("NavMeshAgent " + NameOf(who) + ": too many distinct area masks; walking all areas");
}

// Nearest polygon to p within the half extents, or 0. The same question as the last one (same
// point, reach and flags on the same mesh) takes the last answer; the filter is made only to ask a
// new one (the answer depends on its flags alone, not its costs).
template <typename MakeFilter>
dtPolyRef NearestBy(Vector3 p, Vector3 half, unsigned short include, unsigned short exclude,
                    const MakeFilter& make_filter, Vector3* on_mesh) {
  World& w = W();
  if (w.query == nullptr) return 0;
  float c[3], e[3], nearest[3] = {0, 0, 0};
  Fill(c, p);
  Fill(e, half);
  World::NearestCache& cache = w.nearest_cache;
  if (cache.valid && std::memcmp(cache.p, c, sizeof c) == 0 && std::memcmp(cache.half, e, sizeof e) == 0 &&
      cache.include == include && cache.exclude == exclude) {
    if (cache.ref != 0 && on_mesh) *on_mesh = cache.nearest;
    return cache.ref;
  }
  dtPolyRef ref = 0;
  if (dtStatusFailed(w.query->findNearestPoly(c, e, &make_filter(), &ref, nearest))) ref = 0;
  cache.valid = true;
  std::memcpy(cache.p, c, sizeof c);
  std::memcpy(cache.half, e, sizeof e);
  cache.include = include;
  cache.exclude = exclude;
  cache.ref = ref;
  cache.nearest = ToVec(nearest);
  if (ref == 0) return 0;
  if (on_mesh) *on_mesh = cache.nearest;
  return ref;
}

dtPolyRef Nearest(Vector3 p, Vector3 half, const dtQueryFilter& filter, Vector3* on_mesh) {
  return NearestBy(p, half, filter.getIncludeFlags(), filter.getExcludeFlags(),
                   [&filter]() -> const dtQueryFilter& { return filter; }, on_mesh);
}

// Room for a filter made only if it is needed. An empty std::optional of one has its 264 bytes
// zeroed at every call, most of the cost of a question the cache answers (a crowd asks one each
// frame for every agent chasing a moving point).
class LazyFilter {
 public:
  LazyFilter() {}
  ~LazyFilter() {
    if (made_) filter_.~dtQueryFilter();
  }
  LazyFilter(const LazyFilter&) = delete;
  LazyFilter& operator=(const LazyFilter&) = delete;
  dtQueryFilter& Make() {
    if (!made_) ::new (static_cast<void*>(&filter_)) dtQueryFilter();
    made_ = true;
    return filter_;
  }

 private:
  union {
    dtQueryFilter filter_;
  };
  bool made_ = false;
};

// The same for the filter SetupFilter makes for an area mask.
dtPolyRef Nearest(Vector3 p, Vector3 half, int area_mask, Vector3* on_mesh) {
  LazyFilter filter;
  return NearestBy(p, half, static_cast<unsigned short>(static_cast<unsigned int>(area_mask) & 0xffffu), 0,
                   [&filter, area_mask]() -> const dtQueryFilter& {
                     dtQueryFilter& f = filter.Make();
                     SetupFilter(f, area_mask);
                     return f;
                   },
                   on_mesh);
}

// The agent's snapping box: 2 x height in every direction.
Vector3 SnapExtents(const NavMeshAgent& a) {
  const float r = 2.0f * std::max(a.height(), 0.1f);
  return {r, r, r};
}

void FillParams(const NavMeshAgent& a, dtCrowdAgentParams& p, float max_speed, int filter) {
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(a.radius(), 0.01f);
  p.height = std::max(a.height(), 0.01f);
  p.maxAcceleration = std::max(a.acceleration(), 0.0f);
  p.maxSpeed = std::max(max_speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // An agent without avoidance steers around nobody: no velocity sampling and no separation
  // (the collision pass still keeps bodies apart). With avoidance, the quality picks the preset.
  const int quality = static_cast<int>(a.obstacle_avoidance_type());
  if (quality > 0) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(quality - 1, 0, 3));
  }
  p.queryFilterType = static_cast<unsigned char>(filter);
}

// A registered agent is a live component of a live object.
Transform* TransformOf(const NavMeshAgent& a) { return a.game_object_ptr()->transform_ptr(); }

bool Held(NavMeshAgent& a) { return AgentAccess::is_stopped(a) || AgentAccess::arrived(a); }

// The loops over the agents go in enabling order while the crowd keeps its records in spatial
// order, and each agent, its object, its transform and its record are apart in memory: a loop
// would wait on memory at every step. So the agent a few places ahead is asked for, then its
// record, slot and object, then its transform (for the loops that read it). Hints only: nothing is
// read that is not valid.
void PrefetchAgent(const World& w, size_t i, bool transform = true) {
  constexpr size_t kAgentAhead = 8, kPartsAhead = 4, kTransformAhead = 2;
  const std::vector<NavMeshAgent*>& list = w.agents;
  if (i + kAgentAhead < list.size()) detail::PrefetchLines(list[i + kAgentAhead], sizeof(NavMeshAgent));
  if (i + kPartsAhead < list.size()) {
    NavMeshAgent& a = *list[i + kPartsAhead];
    if (const int idx = AgentAccess::crowd_index(a); idx >= 0 && w.crowd != nullptr) {
      const dtCrowdAgent* ag = SlotAgent(w, idx);
      detail::Prefetch(&ag->state);
      detail::Prefetch(&ag->corridor);
      detail::Prefetch(ag->npos);
      detail::Prefetch(ag->vel);
      detail::Prefetch(ag->cornerVerts);
      detail::Prefetch(&ag->ncorners);
      detail::Prefetch(&ag->targetState);
      detail::Prefetch(&w.slots[static_cast<size_t>(idx)]);
    }
    detail::Prefetch(a.game_object_ptr());
  }
  if (transform && i + kTransformAhead < list.size()) detail::PrefetchLines(TransformOf(*list[i + kTransformAhead]), sizeof(Transform));
}

// A crowd moved into a larger one takes along two parts of the library's state that it keeps to
// itself: the off-mesh animations by slot and the path queue (with the mesh query that holds a
// running search). An explicit instantiation may name private members (access is not checked
// there), and hands out pointers to them.
template <class Tag, auto Member>
struct PrivateMember {
  friend constexpr auto Get(Tag) { return Member; }
};
struct CrowdAnims {
  friend constexpr auto Get(CrowdAnims);
};
struct CrowdQueue {
  friend constexpr auto Get(CrowdQueue);
};
struct QueueEntries {
  friend constexpr auto Get(QueueEntries);
};
struct QuerySearch {
  friend constexpr auto Get(QuerySearch);
};

}  // namespace
template struct PrivateMember<CrowdAnims, &dtCrowd::m_agentAnims>;
template struct PrivateMember<CrowdQueue, &dtCrowd::m_pathq>;
template struct PrivateMember<QueueEntries, &dtPathQueue::m_queue>;
template struct PrivateMember<QuerySearch, &dtNavMeshQuery::m_query>;
// The growth below was checked against every member of these objects as the installed library lays
// them out; a library whose objects differ in size needs that list checked again.
static_assert(sizeof(dtCrowd) == 5072 && sizeof(dtCrowdAgent) == 624 && sizeof(dtCrowdAgentAnimation) == 52 &&
                  sizeof(dtPathQueue) == 600,
              "the crowd library's layout differs from the one its growth was checked against");
namespace {

// Swaps two library objects byte for byte, so that each buffer they own stays with one of them
// (their copies would share it). Both were made by the same init, so their buffers are alike.
template <class T>
void SwapBytes(T& a, T& b) {
  unsigned char held[sizeof(T)];
  std::memcpy(held, static_cast<void*>(&a), sizeof(T));
  std::memcpy(static_cast<void*>(&a), static_cast<void*>(&b), sizeof(T));
  std::memcpy(static_cast<void*>(&b), held, sizeof(T));
}

int FullCapacity(const World& w) { return std::max(w.settings.crowd_capacity, 1); }
float CrowdRadius(const World& w) { return std::max(w.settings.crowd_max_agent_radius, 0.1f); }

// Moves the crowd into one of `slots` slots, every agent staying in its slot, so that the step
// goes on as the larger crowd would have run it from the start: the agents' records and the path
// queue move whole (swapped, so that each corridor's and each request's buffer stays with one
// crowd; the queue's mesh query holds the search it may be running), with the animations by slot,
// the filters and the avoidance presets; what pointed at the old crowd's filters points at the
// same filters of the new one. The larger crowd's further slots are as new as they would have been.
// It may run inside game code (a log listener), so no crowd record is held across a log line.
bool GrowCrowd(World& w, int slots) {
  dtCrowd& from = *w.crowd;
  const int old_slots = from.getAgentCount();
  slots = std::min(slots, FullCapacity(w));
  if (slots <= old_slots) return false;
  dtCrowd* to = dtAllocCrowd();
  if (to == nullptr || !to->init(slots, CrowdRadius(w), w.mesh)) {
    dtFreeCrowd(to);
    return false;
  }
  for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) *to->getEditableFilter(i) = *from.getFilter(i);
  for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) to->setObstacleAvoidanceParams(i, from.getObstacleAvoidanceParams(i));
  dtCrowdAgentAnimation* const from_anims = from.*Get(CrowdAnims{});
  dtCrowdAgentAnimation* const to_anims = to->*Get(CrowdAnims{});
  for (int k = 0; k < old_slots; ++k) {
    SwapBytes(*from.getEditableAgent(k), *to->getEditableAgent(k));
    to_anims[k] = from_anims[k];
  }
  dtPathQueue& queue = to->*Get(CrowdQueue{});
  SwapBytes(from.*Get(CrowdQueue{}), queue);
  const auto same_filter = [&](const dtQueryFilter* f) {
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) {
      if (f == from.getFilter(i)) return to->getFilter(i);
    }
    return f;
  };
  for (auto& e : queue.*Get(QueueEntries{})) {
    if (e.ref != DT_PATHQ_INVALID) e.filter = same_filter(e.filter);  // an entry never asked for holds no filter
  }
  auto& search = const_cast<dtNavMeshQuery*>(queue.getNavQuery())->*Get(QuerySearch{});
  search.filter = same_filter(search.filter);
  dtFreeCrowd(w.crowd);
  w.crowd = to;
  w.slot_base = to->getEditableAgent(0);
  w.target_walk = {};  // keyed by the old crowd's filter
  return true;
}

// The crowd's proximity grid has room for four cells an agent, all an agent of at most the crowd's
// radius can cover; a wider one may take more, and only the full crowd's room is sure to hold them.
void FitRadius(World& w, float radius) {
  if (radius > CrowdRadius(w)) GrowCrowd(w, FullCapacity(w));
}

void PushParams(NavMeshAgent& a) {
  World& w = W();
  const int idx = AgentAccess::crowd_index(a);
  if (w.crowd == nullptr || idx < 0) return;
  AgentSlot& slot = w.slots[idx];
  const float speed = Held(a) ? 0.0f : a.speed();
  dtCrowdAgentParams p;
  FillParams(a, p, speed, slot.filter);
  slot.applied_speed = speed;
  slot.avoids = (p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
  FitRadius(w, p.radius);
  w.crowd->updateAgentParameters(idx, &p);
}

void ZeroVelocity(dtCrowdAgent* ag) {
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
}

void PlaceTransform(NavMeshAgent& a, Vector3 p) {
  if (a.update_position()) a.transform()->set_position(p);
}

// Puts an enabled agent into the crowd at the nearest mesh point to `at`; false when it is left off.
bool Insert(NavMeshAgent& a, Vector3 at) {
  World& w = W();
  AgentAccess::crowd_index(a) = -1;
  AgentAccess::position(a) = at;
  if (w.crowd == nullptr) return false;
  Vector3 snapped;
  if (Nearest(at, SnapExtents(a), a.area_mask(), &snapped) == 0 || Vector3::Distance(snapped, at) > SnapExtents(a).x) {
    std::string& line = AgentLine(a, ": no navmesh near (");
    for (int i = 0; i < 3; ++i) {
      AppendFixed(line, i == 0 ? at.x : i == 1 ? at.y : at.z);
      line.append(i < 2 ? ", " : "); the agent is not on the mesh");
    }
    Debug::LogWarning(line);
    return false;
  }
  bool shared = false;
  const int filter_index = FilterFor(a.area_mask(), &shared);
  dtCrowdAgentParams p;
  FillParams(a, p, AgentAccess::is_stopped(a) ? 0.0f : a.speed(), filter_index);
  float pos[3];
  Fill(pos, snapped);
  FitRadius(w, p.radius);
  int idx = w.crowd->addAgent(pos, &p);
  if (idx < 0 && GrowCrowd(w, 2 * w.crowd->getAgentCount())) idx = w.crowd->addAgent(pos, &p);
  if (idx < 0) {
    if (shared) WarnSharedFilter(a);
    std::string& line = AgentLine(a, ": the crowd is full (");
    char number[16];
    const std::to_chars_result r = std::to_chars(number, number + sizeof number, w.settings.crowd_capacity);
    Debug::LogWarning(line.append(number, r.ptr).append(" agents); the agent is not on the mesh"));
    return false;
  }
  if (static_cast<int>(w.slots.size()) <= idx) w.slots.resize(static_cast<size_t>(idx) + 1);
  w.slots[idx] = AgentSlot{p.maxSpeed, filter_index, DT_CROWDAGENT_STATE_WALKING, false,
                           (p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0};
  AgentAccess::crowd_index(a) = idx;
  AgentAccess::position(a) = snapped;
  AgentAccess::on_link(a) = false;
  AgentAccess::link(a) = {};
  PlaceTransform(a, snapped);
  if (AgentAccess::has_destination(a)) AgentAccess::path_pending(a) = true;
  // Last, with the agent in its slot: a listener that switches it off or warps it leaves no slot behind.
  if (shared) WarnSharedFilter(a);
  return AgentAccess::crowd_index(a) >= 0;
}

void Remove(NavMeshAgent& a) {
  World& w = W();
  int& idx = AgentAccess::crowd_index(a);
  if (w.crowd != nullptr && idx >= 0) w.crowd->removeAgent(idx);
  idx = -1;
  // An agent can leave between its step edits and their undo (a log listener that switches it off
  // while a later agent plans): its freed record needs no undo, as adding an agent refills it. The
  // entries are blanked, not erased, as the undo loops may be walking the lists.
  for (World::Shortened& cut : w.shortened) {
    if (cut.agent == &a) cut.agent = nullptr;
  }
  for (NavMeshAgent*& skipped : w.no_shortcut) {
    if (skipped == &a) skipped = nullptr;
  }
}

// What dtPathCorridor::moveTargetPosition does (a walk along the surface from the corridor's target
// to `to`, starting in its last polygon, then the polygons walked merged onto its end), with the walk
// shared: the agents chasing one point have corridors that end at the same target in the same
// polygon, and move them to the same new point each frame. The walk depends on nothing else but the
// filter (part of the key; the crowd's filters never change) and the mesh, so the last one's answer
// serves the same question.
bool MoveCorridorTarget(World& w, dtPathCorridor& corridor, const float* to, const dtQueryFilter* filter) {
  World::TargetWalk& walk = w.target_walk;
  const dtPolyRef start = corridor.getLastPoly();
  const float* from = corridor.getTarget();
  if (!walk.valid || walk.start != start || walk.filter != filter || std::memcmp(walk.from, from, sizeof walk.from) != 0 ||
      std::memcmp(walk.to, to, sizeof walk.to) != 0) {
    walk.nvisited = 0;
    walk.status = w.query->moveAlongSurface(start, from, to, filter, walk.result, walk.visited, &walk.nvisited,
                                            World::kWalkVisited);
    walk.valid = true;
    walk.start = start;
    walk.filter = filter;
    std::memcpy(walk.from, from, sizeof walk.from);
    std::memcpy(walk.to, to, sizeof walk.to);
  }
  if (dtStatusFailed(walk.status)) return false;
  dtPolyRef path[kMaxPath];
  const int n = corridor.getPathCount();
  std::copy(corridor.getPath(), corridor.getPath() + n, path);
  const int merged = dtMergeCorridorEndMoved(path, n, kMaxPath, walk.visited, walk.nvisited);
  // setCorridor takes fewer polygons than the corridor's room (the crowd's is kMaxPath); a full
  // one is left to the library's own move.
  if (merged >= kMaxPath) return corridor.moveTargetPosition(to, w.query, filter);
  corridor.setCorridor(walk.result, path, merged);
  return true;
}

// Plans the whole path now (the crowd's own queue would take frames), partial when the target is cut off.
void Plan(NavMeshAgent& a) {
  World& w = W();
  const int idx = AgentAccess::crowd_index(a);
  dtCrowdAgent* ag = SlotAgent(w, idx);
  if (ag == nullptr || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  const dtQueryFilter* filter = w.crowd->getFilter(ag->params.queryFilterType);
  Vector3 target;
  const dtPolyRef end_ref = Nearest(AgentAccess::target(a), SnapExtents(a), *filter, &target);
  // A target that moved a little (a chased player) slides along the surface; no new search is needed
  // while that reaches the target's polygon.
  if (end_ref != 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
      ag->corridor.getPathCount() > 0) {
    float moved[3];
    Fill(moved, target);
    if (MoveCorridorTarget(w, ag->corridor, moved, filter) && ag->corridor.getLastPoly() == end_ref) {
      ag->targetRef = end_ref;
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      return;
    }
  }
  const dtPolyRef start_ref = ag->corridor.getFirstPoly();
  dtPolyRef path[kMaxPath];
  int npath = 0;
  float end[3];
  Fill(end, target);
  bool ok = end_ref != 0 && start_ref != 0;
  if (ok) {
    // setCorridor takes fewer polygons than the corridor's room: a longer path ends partial.
    const dtStatus st = w.query->findPath(start_ref, end_ref, ag->npos, end, filter, path, &npath, kMaxPath - 1);
    ok = dtStatusSucceed(st) && npath > 0;
  }
  if (!ok) {
    if (LogsPass()) Debug::Log(AgentLine(a, ": no path to the destination"));
    // A log listener is game code: it may have taken the agent out or grown the crowd.
    const int now = AgentAccess::crowd_index(a);
    if (now < 0) return;
    w.crowd->resetMoveTarget(now);
    SlotAgent(w, now)->targetState = DT_CROWDAGENT_TARGET_FAILED;
    return;
  }
  ag->partial = path[npath - 1] != end_ref;
  if (ag->partial) {
    float clamped[3];
    if (dtStatusSucceed(w.query->closestPointOnPoly(path[npath - 1], end, clamped, nullptr))) dtVcopy(end, clamped);
  }
  ag->corridor.setCorridor(end, path, npath);
  ag->boundary.reset();
  ag->targetRef = path[npath - 1];
  dtVcopy(ag->targetPos, end);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

// The end point findStraightPath takes for a corridor (the last polygon's boundary point nearest
// its target), from the cache entry `index` when it was worked out for the same polygon and target.
bool CorridorEndPoint(World& w, int index, dtPolyRef last, const float* target, float* end) {
  World::CorridorEnd* e = nullptr;
  if (index >= 0 && static_cast<size_t>(index) < w.ends.size()) {
    e = &w.ends[static_cast<size_t>(index)];
    if (e->poly == last && std::memcmp(e->target, target, sizeof e->target) == 0) {
      dtVcopy(end, e->end);
      return true;
    }
  }
  if (dtStatusFailed(w.query->closestPointOnPolyBoundary(last, target, end))) return false;
  if (e != nullptr) {
    e->poly = last;
    std::memcpy(e->target, target, sizeof e->target);
    dtVcopy(e->end, end);
  }
  return true;
}

// Length of the path from the agent to its end. With a finite `limit` the answer is exact only
// below it: a path whose end lies at least that far in a straight line is not walked (its string
// pulling costs as much as the path is long), and the answer is then some length >= limit. `index`
// is the agent's crowd index, for the cached end point.
float PathLength(const dtCrowdAgent* ag, float limit = Mathf::Infinity, int index = -1) {
  World& w = W();
  float length = 0;
  const float* from = ag->npos;
  if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    for (int i = 0; i < ag->ncorners; ++i) {
      length += dtVdist(from, &ag->cornerVerts[i * 3]);
      from = &ag->cornerVerts[i * 3];
    }
    return length;
  }
  const int npath = ag->corridor.getPathCount();
  if (limit < Mathf::Infinity && npath > 0) {
    // The string-pulled path runs from the start's closest boundary point to the end's, so it is
    // no shorter than the line from the agent to that end. The margin is far wider than the
    // rounding of a sum of up to kMaxPath distances, so the bound never passes a path below limit.
    float end[3];
    const dtPolyRef* path = ag->corridor.getPath();
    // Only the start polygon's validity matters here, so it is not projected onto.
    if (w.mesh->isValidPolyRef(path[0]) && CorridorEndPoint(w, index, path[npath - 1], ag->corridor.getTarget(), end)) {
      const float bound = dtVdist(ag->npos, end) * 0.999f;
      if (bound >= limit) return bound;
    }
  }
  static float straight[kMaxPath * 3];
  int n = 0;
  if (dtStatusFailed(w.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                ag->corridor.getPathCount(), straight, nullptr, nullptr, &n,
                                                kMaxPath))) {
    return dtVdist(ag->npos, ag->corridor.getTarget());
  }
  for (int i = 0; i < n; ++i) {
    length += dtVdist(from, &straight[i * 3]);
    from = &straight[i * 3];
  }
  return length;
}

// The link an agent entering a crossing is on: the off-mesh corner it was heading for, else the nearest end.
bool FindLink(const dtCrowdAgent* ag, Vector3 before, OffMeshLinkData& out) {
  World& w = W();
  const dtOffMeshConnection* con = nullptr;
  if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
    con = w.mesh->getOffMeshConnectionByRef(ag->cornerPolys[ag->ncorners - 1]);
  }
  Vector3 a, b;
  if (con != nullptr) {
    a = ToVec(&con->pos[0]);
    b = ToVec(&con->pos[3]);
  } else {
    float best = Mathf::Infinity;
    for (const Ref<OffMeshLink>& link : w.links) {
      if (!link) continue;
      const Vector3 s = link->start_transform ? link->start_transform->position() : link->transform()->position();
      const Vector3 e = link->end_transform ? link->end_transform->position() : s;
      for (int dir = 0; dir < 2; ++dir) {
        const Vector3 from = dir == 0 ? s : e, to = dir == 0 ? e : s;
        if (dir == 1 && !link->bi_directional) break;
        const float d = Vector3::Distance(from, before);
        if (d < best) best = d, a = from, b = to;
      }
    }
    if (!(best < Mathf::Infinity)) return false;
  }
  // A two-way link is entered from whichever end the agent stands at.
  if (Vector3::Distance(b, before) < Vector3::Distance(a, before)) std::swap(a, b);
  out = OffMeshLinkData{a, b, true, true};
  return true;
}

// Cuts the corridor of a far agent to its first polygons for the crowd step, ending at the point of
// the last one kept nearest the real end. The crowd's corner search, and its test that replans when
// the end of a path is near, then see only that head; RestoreShortenedCorridors puts the rest back.
// A cut reads and changes only the agent's own record, so it may be made once the agent's own
// work for the step is done (ClearCorridorEdits empties the lists first; Remove blanks its entries).
void ShortenFarCorridor(World& w, NavMeshAgent* a) {
  const int keep = std::min(w.short_corridor.polygons, kMaxPath);
  const float far = w.short_corridor.far_distance;
  if (keep < 1 || !(far < Mathf::Infinity)) return;
  const int idx = AgentAccess::crowd_index(*a);
  if (idx < 0) return;
  dtCrowdAgent* ag = SlotAgent(w, idx);
  if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  dtPathCorridor& corridor = ag->corridor;
  const int npath = corridor.getPathCount();
  if (npath <= keep || !(dtVdistSqr(ag->npos, corridor.getTarget()) > far * far)) return;
  const dtPolyRef* path = corridor.getPath();
  float end[3];
  if (dtStatusFailed(w.query->closestPointOnPoly(path[keep - 1], corridor.getTarget(), end, nullptr))) return;
  // The crowd slows an agent near the end of its path: a head this short is walked whole.
  const float reach = 4.0f * ag->params.radius;
  if (dtVdistSqr(ag->npos, end) < reach * reach) return;
  World::Shortened cut;
  cut.agent = a;
  cut.end = path[keep - 1];
  cut.tail_begin = w.tails.size();
  cut.tail_count = static_cast<size_t>(npath - keep);
  w.tails.insert(w.tails.end(), path + keep, path + npath);
  dtVcopy(cut.target, corridor.getTarget());
  dtVcopy(cut.target_pos, ag->targetPos);
  cut.target_ref = ag->targetRef;
  cut.partial = ag->partial;
  w.shortened.push_back(cut);
  dtPolyRef head[kMaxPath];
  std::copy(path, path + keep, head);
  corridor.setCorridor(end, head, keep);
  ag->targetRef = cut.end;
  dtVcopy(ag->targetPos, end);
}

// Joins each shortened corridor, as the step left it, to its saved rest. The step only ever changes
// a corridor's start, so it still ends at the polygon it was cut at, unless the crowd began planning
// again: that plan now aims at the real end.
void RestoreShortenedCorridors() {
  World& w = W();
  for (const World::Shortened& cut : w.shortened) {
    if (cut.agent == nullptr) continue;  // left the crowd since the cut
    dtCrowdAgent* ag = SlotAgent(w, AgentAccess::crowd_index(*cut.agent));
    ag->targetRef = cut.target_ref;
    dtVcopy(ag->targetPos, cut.target_pos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    dtPathCorridor& corridor = ag->corridor;
    const int n = corridor.getPathCount();
    if (n == 0 || corridor.getLastPoly() != cut.end || static_cast<size_t>(n) + cut.tail_count >= kMaxPath) {
      // Not the head it was given (or too long to join): the whole path is planned again.
      Plan(*cut.agent);
      continue;
    }
    dtPolyRef whole[kMaxPath];
    std::copy(corridor.getPath(), corridor.getPath() + n, whole);
    std::copy(w.tails.begin() + static_cast<std::ptrdiff_t>(cut.tail_begin),
              w.tails.begin() + static_cast<std::ptrdiff_t>(cut.tail_begin + cut.tail_count), whole + n);
    corridor.setCorridor(cut.target, whole, n + static_cast<int>(cut.tail_count));
    ag->partial = cut.partial;
    // The head's end point is no corner of the whole path.
    if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) --ag->ncorners;
  }
  w.last_shortened = static_cast<int>(w.shortened.size());
  w.shortened.clear();
}

// The crowd looks, for every agent in every step, for a straight line along its corridor to the
// corner after next (a navmesh ray up to the optimisation range) and cuts the corridor short to it.
// A corridor of one polygon has nothing to cut: the ray starts in that polygon, which is then the
// furthest one the corridor and the ray share at the ray's start, and the merge leaves the corridor
// as it is. Such an agent is spared the ray when nothing in the step can give it a longer corridor
// first: its target is valid and reached by its path (no replanning), it walks, and its polygon is
// still one its filter allows (else the step would place it again and replan). Like a cut, this
// reads only the agent's own record; it follows the agent's cut, which may leave one polygon.
void SkipIdleShortcut(World& w, NavMeshAgent* a) {
  const int k = AgentAccess::crowd_index(*a);
  if (k < 0) return;
  dtCrowdAgent* ag = SlotAgent(w, k);
  if (!ag->active || !(ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS)) return;
  if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->targetReplan) return;
  const dtPathCorridor& corridor = ag->corridor;
  if (corridor.getPathCount() != 1 || corridor.getFirstPoly() != ag->targetRef) return;
  if (!w.query->isValidPolyRef(ag->targetRef, w.crowd->getFilter(ag->params.queryFilterType))) return;
  ag->params.updateFlags = static_cast<unsigned char>(ag->params.updateFlags & ~DT_CROWD_OPTIMIZE_VIS);
  w.no_shortcut.push_back(a);
}

// An agent whose desired speed is zero and stays so through the step gets no velocity sampling: one
// with no speed to give (held, or stopping), or one with no target, which the step does not steer. The
// desired speed is the sampling's top speed, and sampling the velocities within a speed of zero
// around a desired velocity of zero gives a zero velocity (only its zeros' signs may differ): what
// the crowd takes without sampling, and the step's integration reaches the same velocity and
// position from either. The flag is worked out afresh before every step, from the parameters last
// given to the crowd (a target set since the last step, or a speed, gives it back).
void SkipIdleAvoidance(World& w, NavMeshAgent& a) {
  const int k = AgentAccess::crowd_index(a);
  if (k < 0) return;
  dtCrowdAgent* ag = SlotAgent(w, k);
  const bool idle = ag->desiredSpeed == 0 && (ag->params.maxSpeed == 0 || ag->targetState == DT_CROWDAGENT_TARGET_NONE);
  const int avoid = w.slots[static_cast<size_t>(k)].avoids && !idle ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
  ag->params.updateFlags = static_cast<unsigned char>((ag->params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE) | avoid);
}

void RestoreShortcuts() {
  World& w = W();
  for (NavMeshAgent* a : w.no_shortcut) {
    if (a == nullptr) continue;  // left the crowd since the edit
    dtCrowdAgent* ag = SlotAgent(w, AgentAccess::crowd_index(*a));
    ag->params.updateFlags = static_cast<unsigned char>(ag->params.updateFlags | DT_CROWD_OPTIMIZE_VIS);
  }
  w.no_shortcut.clear();
}

void ClearCorridorEdits(World& w) {
  w.shortened.clear();
  w.tails.clear();
  w.no_shortcut.clear();
}

// Interleaves the bits of x and y (16 each): nearby cells get nearby codes.
uint32_t Morton(uint32_t x, uint32_t y) {
  auto spread = [](uint32_t v) {
    v &= 0xffffu;
    v = (v | (v << 8)) & 0x00ff00ffu;
    v = (v | (v << 4)) & 0x0f0f0f0fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
  };
  return spread(x) | (spread(y) << 1);
}

// Puts the walking agents of a large crowd into the slots they already hold, ordered along a
// Morton curve of their positions. The crowd visits agents in slot order and each one's neighbours,
// so with neighbours in nearby slots a step works through its agents in cache-sized pieces; in
// enabling order a neighbour is anywhere in the array. Moving a walking agent's state between slots
// changes nothing it owns (its corridor's path travels with it); agents crossing a link stay put,
// as the crowd keeps their crossing by slot.
void SortCrowdSlots() {
  World& w = W();
  if (static_cast<int>(w.agents.size()) < kSortMinAgents || ++w.steps_since_sort < kSortInterval) return;
  w.steps_since_sort = 0;
  w.keyed.clear();
  for (NavMeshAgent* a : w.agents) {
    const int idx = AgentAccess::crowd_index(*a);
    if (idx < 0) continue;
    const dtCrowdAgent* ag = SlotAgent(w, idx);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || w.slots[idx].crossing) continue;
    // Cells from -131 km on: any mesh fits the 16 bits.
    const auto cell = [](float v) {
      const float c = std::clamp(std::floor(v / kSortCell) + 32768.0f, 0.0f, 65535.0f);
      return static_cast<uint32_t>(c);
    };
    w.keyed.push_back({Morton(cell(ag->npos[0]), cell(ag->npos[2])), idx, a});
  }
  if (static_cast<int>(w.keyed.size()) < kSortMinAgents) return;
  w.sorted_slots.clear();
  for (const World::Keyed& k : w.keyed) w.sorted_slots.push_back(k.slot);
  std::sort(w.sorted_slots.begin(), w.sorted_slots.end());
  std::sort(w.keyed.begin(), w.keyed.end(),
            [](const World::Keyed& a, const World::Keyed& b) { return a.key != b.key ? a.key < b.key : a.slot < b.slot; });
  // Out of the old slots first, then into the new ones: every slot in the set ends with one agent.
  constexpr size_t kSize = sizeof(dtCrowdAgent);
  w.moved.resize(w.keyed.size() * kSize);
  w.moved_slots.resize(w.keyed.size());
  size_t n = 0;
  for (size_t i = 0; i < w.keyed.size(); ++i) {
    const int from = w.keyed[i].slot;
    if (from == w.sorted_slots[i]) continue;
    std::memcpy(w.moved.data() + n * kSize, static_cast<const void*>(SlotAgent(w, from)), kSize);
    w.moved_slots[n] = w.slots[from];
    ++n;
  }
  n = 0;
  for (size_t i = 0; i < w.keyed.size(); ++i) {
    const int to = w.sorted_slots[i];
    if (w.keyed[i].slot == to) continue;
    std::memcpy(static_cast<void*>(SlotAgent(w, to)), w.moved.data() + n * kSize, kSize);
    w.slots[to] = w.moved_slots[n];
    AgentAccess::crowd_index(*w.keyed[i].agent) = to;
    ++n;
  }
}

void Yaw(const NavMeshAgent& a, Transform* t, Vector3 vel, float dt) {
  const Vector3 flat{vel.x, 0, vel.z};
  if (flat.sqr_magnitude() < 1e-6f) return;
  const Quaternion want = Quaternion::LookRotation(flat.normalized());
  t->set_rotation(Quaternion::RotateTowards(t->rotation(), want, a.angular_speed() * dt));
}

void UpdateCrowd() {
  World& w = W();
  if (w.crowd == nullptr) return;
  const float dt = Time::delta_time();
  const bool stepping = dt > 0;
  std::vector<Vector3>& before = w.before;
  before.resize(w.agents.size());
  // A crowd three quarters full grows here, before it fills in the middle of a frame.
  if (const int n = w.crowd->getAgentCount();
      stepping && 4 * w.agents.size() > 3 * static_cast<size_t>(n) && n < FullCapacity(w)) {
    GrowCrowd(w, 2 * n);
  }
  // The crowd's step begins by reading the first line of every slot of its capacity to find the
  // active agents; the slots lie a record apart, too far for the hardware to see the pattern, and
  // the empty ones are touched by nothing else. Their lines are asked for along the pass below, a
  // share at each agent, so that the step finds them in the cache.
  const size_t slots = static_cast<size_t>(w.crowd->getAgentCount());
  const size_t agents = w.agents.size();
  size_t asked = stepping ? 0 : slots;
  const auto ask_slot = [&w](size_t k) { detail::Prefetch(SlotAgent(w, static_cast<int>(k))); };
  ClearCorridorEdits(w);
  // One pass over the agents before the step: each agent's work reads only its own state (and the
  // mesh), so doing it agent by agent, rather than stage by stage, gives the same result. Agents that
  // game code adds during it (a log listener) join its walk but plan in the next pass; those it
  // switches off leave it.
  World::AgentWalk& walk = w.walk;
  walk = {true, 0, w.agents.size()};
  // A log listener run in the agent's work may have switched it off (and perhaps on again, which puts
  // it at the list's end, where the pass meets it): its place is then another agent's, or past the
  // list (walk.at wraps round at the list's start), so nothing may read by it before this test.
  const auto moved_away = [&w, &walk](const NavMeshAgent& a) {
    return walk.at >= w.agents.size() || w.agents[walk.at] != &a;
  };
  for (; walk.at < w.agents.size(); ++walk.at) {
    PrefetchAgent(w, walk.at);
    // Agents that game code adds during the pass must not carry the hints past the slots.
    for (const size_t upto = std::min((walk.at + 1) * slots / agents, slots); asked < upto; ++asked) ask_slot(asked);
    NavMeshAgent& a = *w.agents[walk.at];
    // A transform that game code moved (a teleport, a pool placing a unit) takes its agent along.
    if (AgentAccess::crowd_index(a) >= 0 && a.update_position()) {
      const Vector3 at = TransformOf(a)->position();
      if ((at - AgentAccess::position(a)).sqr_magnitude() > kMovedEpsilon * kMovedEpsilon) {
        Remove(a);
        Insert(a, at);
        if (moved_away(a)) continue;
      }
    }
    // Paths are planned even when time stands still, so path_pending ends with this phase. An agent
    // that joined the list during the pass (a log listener that switched it on, perhaps as a failed
    // plan of its own logged) waits for the next pass: planning it again here could go on forever.
    if (AgentAccess::path_pending(a) && walk.at < walk.end) {
      AgentAccess::path_pending(a) = false;
      if (AgentAccess::crowd_index(a) >= 0) Plan(a);
    }
    if (moved_away(a)) continue;
    const int idx = AgentAccess::crowd_index(a);
    if (!stepping || idx < 0) continue;
    const dtCrowdAgent* ag = SlotAgent(w, idx);
    const size_t i = walk.at;  // as the game code above left the list
    // Game code run in this pass (a log listener) may have added agents after the list was sized.
    if (i >= before.size()) before.resize(w.agents.size());
    before[i] = ToVec(ag->npos);
    // Within the stopping distance the agent holds still and keeps its destination.
    bool arrived = false;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      arrived = PathLength(ag) <= std::max(a.stopping_distance(), kArriveEpsilon);
    }
    AgentAccess::arrived(a) = arrived;
    if ((Held(a) ? 0.0f : a.speed()) != w.slots[idx].applied_speed) PushParams(a);
    // The step's corridor edits come after the agent's own work above; they read nothing of the
    // others, so making them here spares two more passes over the agents (the slot sort below
    // moves an edited record whole, and the edits are undone through the agent's slot as it is then).
    ShortenFarCorridor(w, &a);
    SkipIdleShortcut(w, &a);
    SkipIdleAvoidance(w, a);
  }
  walk.on = false;
  if (!stepping) return;
  for (; asked < slots; ++asked) ask_slot(asked);

  SortCrowdSlots();
  w.crowd->update(dt, nullptr);
  RestoreShortcuts();
  RestoreShortenedCorridors();  // may plan, and so log
  before.resize(w.agents.size());

  for (size_t i = 0; i < w.agents.size(); ++i) {
    PrefetchAgent(w, i);
    NavMeshAgent& a = *w.agents[i];
    const int idx = AgentAccess::crowd_index(a);
    if (idx < 0) continue;
    dtCrowdAgent* ag = SlotAgent(w, idx);
    AgentSlot& slot = w.slots[idx];
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH && slot.last_state != DT_CROWDAGENT_STATE_OFFMESH) {
      OffMeshLinkData data;
      if (FindLink(ag, before[i], data)) AgentAccess::link(a) = data;
      if (!a.auto_traverse_off_mesh_link()) {
        // Halt at the link for the game to carry the agent over (ended by Warp or CompleteOffMeshLink).
        const Vector3 at = ToVec(ag->npos);
        w.crowd->removeAgent(idx);
        AgentAccess::crowd_index(a) = -1;
        AgentAccess::on_link(a) = true;
        AgentAccess::position(a) = at;
        PlaceTransform(a, at);
        continue;
      }
    }
    if (ag->state != DT_CROWDAGENT_STATE_OFFMESH && slot.last_state == DT_CROWDAGENT_STATE_OFFMESH) {
      AgentAccess::link(a) = {};
    }
    slot.last_state = ag->state;
    if (Held(a)) ZeroVelocity(ag);
    const Vector3 p = ToVec(ag->npos);
    AgentAccess::position(a) = p;
    // The transform is looked up once for both writes.
    const bool place = a.update_position(), turn = a.update_rotation();
    if (!place && !turn) continue;
    Transform* t = TransformOf(a);
    if (place) t->set_position(p);
    if (turn) Yaw(a, t, ToVec(ag->vel), dt);
  }
}

// The lists a crowd step fills, sized for a full crowd when the mesh is built, so that a crowd
// growing mid-run never grows them. For 1,024 agents: the agent and position lists 20 KiB, the cut
// corridors 64 KiB with their tails 1 MiB (every one cut from the longest path), the sort 36 KiB
// with its moved agents' records 624 KiB; the system provides the pages as they are first used, so
// a run costs only the part it reaches.
void ReserveStepLists(World& w, size_t capacity) {
  w.agents.reserve(capacity);
  w.before.reserve(capacity);
  w.shortened.reserve(capacity);
  w.tails.reserve(capacity * kMaxPath);
  w.no_shortcut.reserve(capacity);
  w.keyed.reserve(capacity);
  w.sorted_slots.reserve(capacity);
  w.moved.reserve(capacity * sizeof(dtCrowdAgent));
  w.moved_slots.reserve(capacity);
}

void FreeWorld() {
  World& w = W();
  for (NavMeshAgent* a : w.agents) {
    AgentAccess::crowd_index(*a) = -1;
    AgentAccess::on_link(*a) = false;
  }
  dtFreeCrowd(w.crowd);
  dtFreeNavMeshQuery(w.query);
  dtFreeNavMesh(w.mesh);
  w.crowd = nullptr;
  w.slot_base = nullptr;
  w.query = nullptr;
  w.mesh = nullptr;
  w.slots.clear();
  w.ends.clear();
  w.filter_masks.clear();
  w.links.clear();
  w.nearest_cache = {};
  w.target_walk = {};
}

void ResetAll() {
  FreeWorld();
  World& w = W();
  KeptLine().reserve(kLineRoom);
  w.point_text.valid = false;
  w.point_text.text.reserve(kLineRoom);
  w.agents.clear();
  w.statics.clear();
  w.settings = NavMeshBuildSettings{};
  w.avoidance_prediction_time = 2.0f;
  w.pathfinding_iterations_per_frame = 100;
  w.short_corridor = ShortCorridorSettings{};
  w.last_shortened = 0;
  w.steps_since_sort = 0;
}

}  // namespace

void SetAvoidancePresets(dtCrowd& crowd) {
  // Low, medium, good and high quality, as adaptive sampling grids of growing size.
  const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = divs[i];
    params.adaptiveRings = rings[i];
    params.adaptiveDepth = depth[i];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

namespace {

[[maybe_unused]] const bool g_registered =
    engine::detail::RegisterFrameHook(engine::detail::FramePhase::kNavigation, 0, &UpdateCrowd) &&
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kCreated, 0, &ResetAll) &&
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kDestroyed, 0, &ResetAll);

void RegisterAgent(NavMeshAgent* a) {
  auto& list = W().agents;
  if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}
void UnregisterAgent(NavMeshAgent* a) {
  World& w = W();
  const auto it = std::find(w.agents.begin(), w.agents.end(), a);
  if (it == w.agents.end()) return;
  const size_t at = static_cast<size_t>(it - w.agents.begin());
  w.agents.erase(it);
  if (at < w.before.size()) w.before.erase(w.before.begin() + static_cast<std::ptrdiff_t>(at));
  if (w.walk.on) {
    if (at <= w.walk.at) --w.walk.at;  // at the list's start it wraps round, and the walk's step brings it back
    if (at < w.walk.end) --w.walk.end;
  }
}

}  // namespace

// ---- build ----

void SetNavigationStatic(Ref<GameObject> object, bool is_static, int area) {
  auto& statics = W().statics;
  statics.erase(std::remove_if(statics.begin(), statics.end(), [&](const auto& e) { return !e.first || e.first == object; }),
                statics.end());
  if (is_static && object) statics.emplace_back(object, area);
}

bool IsNavigationStatic(Ref<GameObject> object) {
  for (const auto& e : W().statics) {
    if (e.first && e.first == object) return true;
  }
  return false;
}

bool BuildNavMesh(std::string_view scene_name, const NavMeshBuildSettings& settings,
                  const std::vector<NavMeshSource>& sources) {
  nav_memory::Install();
  FreeWorld();
  World& w = W();
  w.settings = settings;
  std::string scene = "'";
  scene.append(scene_name).append("'");
  if (w.settings.areas.size() > 16) {
    Debug::LogWarning("NavMesh of scene " + scene + ": only 16 areas; the rest are dropped");
    w.settings.areas.resize(16);
  }

  std::vector<BuildLink> links;
  for (const Ref<OffMeshLink>& link : Object::FindObjectsOfType<OffMeshLink>()) {
    if (!link->activated) continue;
    if (!link->end_transform) {
      Debug::LogWarning("OffMeshLink " + NameOf(*link) + " has no end transform; it is not built");
      continue;
    }
    BuildLink b;
    b.start = link->start_transform ? link->start_transform->position() : link->transform()->position();
    b.end = link->end_transform->position();
    b.radius = settings.agent_radius;
    b.bidirectional = link->bi_directional;
    b.area = link->area;
    b.user_id = static_cast<unsigned int>(w.links.size());
    w.links.push_back(link);
    links.push_back(b);
  }
  std::vector<BuildVolume> volumes;
  for (const Ref<NavMeshModifierVolume>& vol : Object::FindObjectsOfType<NavMeshModifierVolume>()) {
    const Ref<Transform> t = vol->transform();
    BuildVolume b{t->TransformPoint(vol->center), t->TransformPoint(vol->center), vol->area};
    for (int c = 0; c < 8; ++c) {
      const Vector3 corner{vol->center.x + vol->size.x * ((c & 1) ? 0.5f : -0.5f),
                           vol->center.y + vol->size.y * ((c & 2) ? 0.5f : -0.5f),
                           vol->center.z + vol->size.z * ((c & 4) ? 0.5f : -0.5f)};
      const Vector3 p = t->TransformPoint(corner);
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    volumes.push_back(b);
  }

  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
  const BuildOutcome outcome = BuildNavMeshData(w.settings, sources, links, volumes, &data, &size, error);
  if (outcome == BuildOutcome::kFailed) {
    Debug::LogError("NavMesh build of scene " + scene + " failed: " + error);
    w.links.clear();
    return false;
  }
  if (outcome == BuildOutcome::kEmpty) {
    Debug::Log("NavMesh of scene " + scene + ": no walkable navigation-static surface; the mesh is empty");
    w.links.clear();
    return true;
  }
  auto failed = [&](const char* what) {
    FreeWorld();  // first: a log listener is game code, which may place agents in what was half made
    Debug::LogError("NavMesh build of scene " + scene + " failed: " + what);
    return false;
  };
  w.mesh = dtAllocNavMesh();
  if (w.mesh == nullptr) {
    dtFree(data);
    return failed("dtAllocNavMesh");
  }
  if (dtStatusFailed(w.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // init failed before taking the tile
    return failed("dtNavMesh::init");
  }
  w.query = dtAllocNavMeshQuery();
  if (w.query == nullptr || dtStatusFailed(w.query->init(w.mesh, kQueryNodes))) return failed("dtNavMeshQuery::init");
  w.crowd = dtAllocCrowd();
  const int capacity = FullCapacity(w);
  if (w.crowd == nullptr || !w.crowd->init(std::clamp(settings.crowd_first_slots, 1, capacity), CrowdRadius(w), w.mesh)) {
    return failed("dtCrowd::init");
  }
  w.slot_base = w.crowd->getEditableAgent(0);
  SetAvoidancePresets(*w.crowd);
  w.filter_masks.push_back(NavMesh::AllAreas);
  SetupFilter(*w.crowd->getEditableFilter(0), NavMesh::AllAreas);
  w.slots.assign(static_cast<size_t>(capacity), AgentSlot{});
  w.ends.assign(static_cast<size_t>(capacity), World::CorridorEnd{});
  ReserveStepLists(w, static_cast<size_t>(capacity));

  // Placing an agent may log, and a log listener is game code: it may switch agents off, or place
  // one itself (warped, or switched on). The walk keeps its place; an agent placed since is left.
  World::AgentWalk& walk = w.walk;
  walk = {true, 0, w.agents.size()};
  for (; walk.at < walk.end; ++walk.at) {
    NavMeshAgent& a = *w.agents[walk.at];
    if (AgentAccess::crowd_index(a) < 0) Insert(a, a.transform()->position());
  }
  walk.on = false;
  return true;
}

bool BuildSceneNavMesh(std::string_view scene_name, const NavMeshBuildSettings& settings) {
  return BuildNavMesh(scene_name, settings, GatherSceneSources());
}

void ClearNavMesh() { FreeWorld(); }

const NavMeshBuildSettings& CurrentNavMeshSettings() { return W().settings; }

int NavMeshPolygonCount() {
  const dtNavMesh* mesh = W().mesh;
  if (mesh == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

std::vector<std::pair<Ref<GameObject>, int>> NavigationStaticObjects() { return W().statics; }

void SetShortCorridor(const ShortCorridorSettings& settings) { W().short_corridor = settings; }
int ShortenedCorridorCount() { return W().last_shortened; }

}  // namespace engine::navigation_detail

// ---- queries ----

namespace engine {
using namespace navigation_detail;

bool NavMesh::SamplePosition(Vector3 p, NavMeshHit& hit, float max_distance, int area_mask) {
  hit = NavMeshHit{};
  hit.position = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  hit.distance = Mathf::Infinity;
  World& w = W();
  if (w.query == nullptr || !(max_distance >= 0) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    return false;
  }
  const float r = std::min(max_distance, 1e6f);
  Vector3 on;
  const dtPolyRef ref = Nearest(p, {r, r, r}, area_mask, &on);
  if (ref == 0) return false;
  const float d = Vector3::Distance(on, p);
  if (d > max_distance) return false;
  unsigned char area = 0;
  w.mesh->getPolyArea(ref, &area);
  hit.position = on;
  hit.normal = Vector3::up();
  hit.distance = d;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int area_mask) {
  hit = NavMeshHit{};
  World& w = W();
  hit.position = from;
  if (w.query == nullptr) {
    hit.hit = true;
    return true;
  }
  dtQueryFilter filter;
  SetupFilter(filter, area_mask);
  Vector3 start;
  const float reach = 2.0f * w.settings.agent_height;
  const dtPolyRef ref = Nearest(from, {reach, reach, reach}, filter, &start);
  if (ref == 0) {
    hit.hit = true;
    return true;
  }
  float s[3], e[3], normal[3] = {0, 0, 0}, t = 0;
  Fill(s, start);
  Fill(e, to);
  dtPolyRef path[kMaxPath];
  int npath = 0;
  if (dtStatusFailed(w.query->raycast(ref, s, e, &filter, &t, normal, path, &npath, kMaxPath))) {
    hit.hit = true;
    hit.position = start;
    return true;
  }
  unsigned char area = 0;
  const dtPolyRef last = npath > 0 ? path[npath - 1] : ref;
  w.mesh->getPolyArea(last, &area);
  hit.mask = 1 << area;
  if (t >= 1.0f || t == FLT_MAX) {
    // Reached: the end point with the surface's height.
    float h = to.y;
    w.query->getPolyHeight(last, e, &h);
    hit.position = {to.x, h, to.z};
    hit.distance = Vector3::Distance(start, hit.position);
    hit.normal = Vector3::zero();
    return false;
  }
  Vector3 p = Vector3::LerpUnclamped(start, to, t);
  float at[3];
  Fill(at, p);
  float h = p.y;
  if (dtStatusSucceed(w.query->getPolyHeight(last, at, &h))) p.y = h;
  hit.position = p;
  hit.normal = ToVec(normal);
  hit.distance = Vector3::Distance(start, p);
  hit.hit = true;
  return true;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  const auto& areas = W().settings.areas;
  for (size_t i = 0; i < areas.size(); ++i) {
    if (areas[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float NavMesh::avoidance_prediction_time() { return W().avoidance_prediction_time; }
void NavMesh::set_avoidance_prediction_time(float seconds) { W().avoidance_prediction_time = seconds; }
int NavMesh::pathfinding_iterations_per_frame() { return W().pathfinding_iterations_per_frame; }
void NavMesh::set_pathfinding_iterations_per_frame(int iterations) { W().pathfinding_iterations_per_frame = iterations; }

// ---- agents ----

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() {
  Remove(*this);
  UnregisterAgent(this);
}

void NavMeshAgent::OnEnable() {
  RegisterAgent(this);
  on_link_ = false;
  link_ = {};
  arrived_ = false;
  if (W().crowd != nullptr) Insert(*this, transform()->position());
}

void NavMeshAgent::OnDisable() {
  Remove(*this);
  UnregisterAgent(this);
  on_link_ = false;
  link_ = {};
  has_destination_ = false;
  path_pending_ = false;
  arrived_ = false;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

bool NavMeshAgent::SetDestination(Vector3 p) {
  if (crowd_index_ < 0 && !on_link_) {
    Debug::LogError(AgentLine(*this, ": SetDestination can only be called on an active agent that has been placed on a NavMesh"));
    return false;
  }
  // The destination it already has a path to: nothing to plan again (a chaser sends the same
  // point every frame while its target stands still).
  if (has_destination_ && !path_pending_ && !on_link_ && p.x == destination_.x && p.y == destination_.y &&
      p.z == destination_.z && W().crowd != nullptr &&
      SlotAgent(W(), crowd_index_)->targetState == DT_CROWDAGENT_TARGET_VALID) {
    return true;
  }
  Vector3 snapped;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
      Nearest(p, SnapExtents(*this), area_mask_, &snapped) == 0) {
    // A crowd chasing a player off the mesh logs this for every agent, every frame.
    if (LogsPass()) Debug::Log(AgentLine(*this, ": destination (").append(PointText(p)).append(") is off the navmesh"));
    return false;
  }
  destination_ = p;
  target_ = snapped;
  has_destination_ = true;
  path_pending_ = true;
  arrived_ = false;
  return true;
}

Vector3 NavMeshAgent::velocity() const {
  if (crowd_index_ < 0 || W().crowd == nullptr) return Vector3::zero();
  return ToVec(W().crowd->getAgent(crowd_index_)->vel);
}

void NavMeshAgent::set_velocity(Vector3 v) {
  if (crowd_index_ < 0 || W().crowd == nullptr) return;
  dtCrowdAgent* ag = W().crowd->getEditableAgent(crowd_index_);
  Fill(ag->vel, v);
}

void NavMeshAgent::set_is_stopped(bool stopped) {
  is_stopped_ = stopped;
  if (crowd_index_ < 0 || W().crowd == nullptr) return;
  PushParams(*this);
  if (stopped) ZeroVelocity(W().crowd->getEditableAgent(crowd_index_));
}

void NavMeshAgent::set_update_position(bool on) {
  const bool was = update_position_;
  update_position_ = on;
  if (on && !was && crowd_index_ >= 0) transform()->set_position(position_);
}

void NavMeshAgent::set_speed(float v) {
  speed_ = v;
  PushParams(*this);
}
void NavMeshAgent::set_acceleration(float v) {
  acceleration_ = v;
  PushParams(*this);
}
void NavMeshAgent::set_radius(float v) {
  radius_ = v;
  PushParams(*this);
}
void NavMeshAgent::set_height(float v) {
  height_ = v;
  PushParams(*this);
}
void NavMeshAgent::set_obstacle_avoidance_type(ObstacleAvoidanceType type) {
  obstacle_avoidance_type_ = type;
  PushParams(*this);
}
void NavMeshAgent::set_area_mask(int mask) {
  area_mask_ = mask;
  if (crowd_index_ < 0 || W().crowd == nullptr) return;
  bool shared = false;
  W().slots[crowd_index_].filter = FilterFor(mask, &shared);
  PushParams(*this);
  if (has_destination_) path_pending_ = true;
  if (shared) WarnSharedFilter(*this);  // last, as Insert does
}

float NavMeshAgent::remaining_distance() const { return RemainingDistance(Mathf::Infinity); }

bool NavMeshAgent::IsRemainingDistanceBelow(float limit) const { return RemainingDistance(limit) < limit; }

float NavMeshAgent::RemainingDistance(float limit) const {
  if (on_link_) return Mathf::Infinity;
  if (path_pending_) {
    // Until the next navigation phase plans the new destination the agent keeps following the
    // path it has, so a destination refreshed every frame still reads the distance left on it.
    if (crowd_index_ < 0 || W().crowd == nullptr) return Mathf::Infinity;
    const dtCrowdAgent* ag = W().crowd->getAgent(crowd_index_);
    const bool following = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->state != DT_CROWDAGENT_STATE_OFFMESH;
    return following ? PathLength(ag, limit, crowd_index_) : Mathf::Infinity;
  }
  if (crowd_index_ < 0 || W().crowd == nullptr || !has_destination_) return 0;
  const dtCrowdAgent* ag = W().crowd->getAgent(crowd_index_);
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      return ag->state == DT_CROWDAGENT_STATE_OFFMESH ? Mathf::Infinity : PathLength(ag, limit, crowd_index_);
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return Mathf::Infinity;  // the crowd is re-planning
    default:
      return 0;
  }
}

bool NavMeshAgent::is_on_nav_mesh() const {
  if (on_link_) return true;
  if (crowd_index_ < 0 || W().crowd == nullptr) return false;
  return W().crowd->getAgent(crowd_index_)->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavMeshAgent::PrefetchCrowdRecord() const {
  if (crowd_index_ < 0 || W().crowd == nullptr) return;
  const dtCrowdAgent* ag = W().crowd->getAgent(crowd_index_);
  detail::Prefetch(&ag->state);
  detail::Prefetch(ag->vel);
  detail::Prefetch(&ag->targetState);
}

bool NavMeshAgent::is_on_off_mesh_link() const {
  if (on_link_) return true;
  if (crowd_index_ < 0 || W().crowd == nullptr) return false;
  return W().crowd->getAgent(crowd_index_)->state == DT_CROWDAGENT_STATE_OFFMESH;
}

OffMeshLinkData NavMeshAgent::current_off_mesh_link_data() const {
  return is_on_off_mesh_link() ? link_ : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!on_link_) return;
  Warp(link_.end_pos);
}

void NavMeshAgent::Move(Vector3 offset) {
  World& w = W();
  if (crowd_index_ < 0 || w.crowd == nullptr) {
    if (LogsPass()) Debug::Log(AgentLine(*this, ": Move on an agent that is not on the mesh"));
    return;
  }
  dtCrowdAgent* ag = w.crowd->getEditableAgent(crowd_index_);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  float want[3];
  Fill(want, ToVec(ag->npos) + offset);
  if (!ag->corridor.movePosition(want, w.query, w.crowd->getFilter(ag->params.queryFilterType))) return;
  dtVcopy(ag->npos, ag->corridor.getPos());
  position_ = ToVec(ag->npos);
  PlaceTransform(*this, position_);
}

bool NavMeshAgent::Warp(Vector3 p) {
  World& w = W();
  if (!is_active_and_enabled()) {
    if (LogsPass()) Debug::Log(AgentLine(*this, ": Warp on an inactive agent"));
    return false;
  }
  Vector3 snapped;
  if (w.crowd == nullptr || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
      Nearest(p, SnapExtents(*this), area_mask_, &snapped) == 0) {
    if (LogsPass()) Debug::Log(AgentLine(*this, ": Warp target is off the navmesh"));
    return false;
  }
  Remove(*this);
  const bool was_update = update_position_;
  update_position_ = true;  // a warp always moves the transform
  const bool ok = Insert(*this, snapped);
  update_position_ = was_update;
  return ok;
}

}  // namespace engine
