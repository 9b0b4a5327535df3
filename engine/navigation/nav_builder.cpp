/*
 * Turns triangle meshes, area volumes and links into one Detour navigation mesh tile. Bad
 * triangles are dropped first, then the rest pass through Recast's stages in a fixed order: voxel
 * heightfield, filters, compact heightfield, erosion, volumes, regions, contours, polygons and
 * height detail. Each stage reads what the previous one produced, and a stage that reports failure
 * ends the build with its name in the error text. Area indices are shifted up by one while Recast
 * works and shifted back before Detour sees them.
 */
#include "engine/navigation/nav_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/debug.h"

namespace engine::navigation_detail {
namespace {

// Keeps Recast's last error so the build error can say what went wrong.
class BuildContext : public rcContext {
 public:
  // Logging has to be enabled here, or rcContext would not pass messages on to doLog.
  BuildContext() : rcContext(true) {}
  std::string last_error;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // The text is copied because msg belongs to the caller. A later error replaces an earlier one,
    // and other categories are ignored.
    if (category == RC_LOG_ERROR) last_error.assign(msg, static_cast<size_t>(std::max(len, 0)));
  }
};

// Owns the output of each Recast stage, so each return from the build frees whatever exists by
// then. The free functions accept null, which covers stages that were not reached.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// A single infinite or NaN corner would spoil the bounds and the grid size taken from them.
bool NavFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Triangles with indices in range, finite corners and a non-zero area; the others are reported.
std::vector<int> UsableTriangles(const NavMeshSource& source) {
  std::vector<int> out;
  const int nv = static_cast<int>(source.vertices.size());
  const size_t nt = source.indices.size() / 3;
  // Leftover indices that do not make a whole triangle count as one dropped triangle: 7 indices
  // give two triangles and one drop.
  size_t dropped = source.indices.size() % 3 != 0 ? 1 : 0;
  out.reserve(nt * 3);
  for (size_t t = 0; t < nt; ++t) {
    const int a = source.indices[t * 3], b = source.indices[t * 3 + 1], c = source.indices[t * 3 + 2];
    // This test has to come before the vertices are read through these indices.
    if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) {
      ++dropped;
      continue;
    }
    const Vector3 va = source.vertices[a], vb = source.vertices[b], vc = source.vertices[c];
    // The cross product's length is twice the area, so the limit of 1e-12 on its square drops
    // areas up to about 5e-7.
    if (!NavFinite(va) || !NavFinite(vb) || !NavFinite(vc) || Vector3::Cross(vb - va, vc - va).sqr_magnitude() <= 1e-12f) {
      ++dropped;
      continue;
    }
    // Corner order is kept, because the slope test later uses it to tell upward faces from
    // downward ones.
    out.insert(out.end(), {a, b, c});
  }
  if (dropped > 0) {
    Debug::Log("NavMesh build: " + std::to_string(dropped) + " degenerate triangle(s) of '" + source.object_name +
               "' ignored");
  }
  return out;
}

// Sixteen areas fit the 16-bit polygon flags, one bit each. Values outside the range are pulled to
// the nearest end, so 20 becomes 15.
int ClampArea(int area) { return std::clamp(area, 0, 15); }

// Recast keeps surfaces only, so the inside of a closed shape would read as open space (a floor
// under a tall crate stays walkable). Fill each column the shape covers from its lowest to its
// highest surface; the fill has no area, so the top surface keeps its own.
bool FillSolid(rcContext& ctx, rcHeightfield& hf, const float* verts, const std::vector<int>& tris, int merge) {
  // Index 0 holds x and index 1 holds z; height is tracked per column further down.
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (int i : tris) {
    lo[0] = std::min(lo[0], verts[i * 3]), hi[0] = std::max(hi[0], verts[i * 3]);
    lo[1] = std::min(lo[1], verts[i * 3 + 2]), hi[1] = std::max(hi[1], verts[i * 3 + 2]);
  }
  const float cs = hf.cs, ch = hf.ch;
  // Limits the work to the columns under this shape and inside the heightfield. A shape that ends
  // exactly on the far border would otherwise yield an index one past the last column.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - hf.bmin[0]) / cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - hf.bmin[2]) / cs)));
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((hi[0] - hf.bmin[0]) / cs)));
  const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((hi[1] - hf.bmin[2]) / cs)));
  if (x1 < x0 || z1 < z0) return true;
  const int w = x1 - x0 + 1, h = z1 - z0 + 1;
  // Stored relative to x0 and z0. The reversed starting values mark a column that no triangle has
  // touched.
  std::vector<float> ymin(static_cast<size_t>(w) * h, 1e30f), ymax(static_cast<size_t>(w) * h, -1e30f);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const float* a = &verts[tris[t] * 3];
    const float* b = &verts[tris[t + 1] * 3];
    const float* c = &verts[tris[t + 2] * 3];
    const float det = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
    // Such a triangle covers no area in the xz plane, and det divides the weights below.
    if (std::fabs(det) < 1e-12f) continue;  // seen edge-on from above
    const float tx0 = std::min({a[0], b[0], c[0]}), tx1 = std::max({a[0], b[0], c[0]});
    const float tz0 = std::min({a[2], b[2], c[2]}), tz1 = std::max({a[2], b[2], c[2]});
    // Columns are sampled at their centres, hence the half-cell shift. With cs 0.5 and a triangle
    // from 0.6 to 1.4 past bmin, the range is ceil(0.7) = 1 to floor(2.3) = 2, whose centres are
    // 0.75 and 1.25.
    const int cx0 = std::max(x0, static_cast<int>(std::ceil((tx0 - hf.bmin[0]) / cs - 0.5f)));
    const int cx1 = std::min(x1, static_cast<int>(std::floor((tx1 - hf.bmin[0]) / cs - 0.5f)));
    const int cz0 = std::max(z0, static_cast<int>(std::ceil((tz0 - hf.bmin[2]) / cs - 0.5f)));
    const int cz1 = std::min(z1, static_cast<int>(std::floor((tz1 - hf.bmin[2]) / cs - 0.5f)));
    for (int z = cz0; z <= cz1; ++z) {
      const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
      for (int x = cx0; x <= cx1; ++x) {
        const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
        // u and v are the weights of b and c at the column centre, and a has the rest. Dividing by
        // the signed det makes the inside test work for either corner order.
        const float u = ((px - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (pz - a[2])) / det;
        const float v = ((b[0] - a[0]) * (pz - a[2]) - (px - a[0]) * (b[2] - a[2])) / det;
        if (u < 0 || v < 0 || u + v > 1) continue;
        const float y = a[1] + u * (b[1] - a[1]) + v * (c[1] - a[1]);
        const size_t k = static_cast<size_t>(z - z0) * w + (x - x0);
        ymin[k] = std::min(ymin[k], y);
        ymax[k] = std::max(ymax[k], y);
      }
    }
  }
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(z) * w + x;
      // Skips untouched columns and those where just one height was found, as there is nothing
      // between two surfaces to fill.
      if (!(ymax[k] > ymin[k])) continue;
      // Rounds outwards so that the fill reaches both surfaces. With ch 0.25, heights 0.3 to 1.1
      // above bmin become span 1 to 5. The clamp keeps both ends within what a span can store.
      const int smin = std::clamp(static_cast<int>(std::floor((ymin[k] - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
      const int smax = std::clamp(static_cast<int>(std::ceil((ymax[k] - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
      if (smax <= smin) continue;
      // Window coordinates are turned back into grid coordinates. When the fill joins a span whose
      // top is within merge of its own, Recast keeps the higher area value, so a walkable top
      // stays walkable.
      if (!rcAddSpan(&ctx, hf, x0 + x, z0 + z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                     RC_NULL_AREA, merge)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// On kBuilt the caller receives the tile buffer; on kEmpty and kFailed data stays null and
// data_size 0. The error text is written for kFailed, while kEmpty leaves it as it was.
BuildOutcome BuildNavMeshData(const NavMeshBuildSettings& s, const std::vector<NavMeshSource>& sources,
                              const std::vector<BuildLink>& links, const std::vector<BuildVolume>& volumes,
                              unsigned char** data, int* data_size, std::string& error) {
  *data = nullptr;
  *data_size = 0;
  // Unset sizes follow from the agent: a radius of 0.6 gives cells 0.2 wide and 0.1 high. A zero
  // radius therefore needs an explicit cell_size.
  const float cs = s.cell_size > 0 ? s.cell_size : s.agent_radius / 3.0f;
  const float ch = s.cell_height > 0 ? s.cell_height : cs / 2.0f;
  // The negated comparisons also reject NaN, which would pass a plain "less than or equal" test.
  if (!(cs > 0) || !(ch > 0) || !(s.agent_height > 0) || !(s.agent_radius >= 0) || !(s.agent_climb >= 0) ||
      !std::isfinite(cs) || !std::isfinite(ch)) {
    error = "invalid agent or cell settings";
    return BuildOutcome::kFailed;
  }

  // Usable geometry first: an empty scene is not an error, only an empty mesh.
  std::vector<std::vector<int>> tris(sources.size());
  bool any = false;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  for (size_t i = 0; i < sources.size(); ++i) {
    tris[i] = UsableTriangles(sources[i]);
    // Bounds grow from the corners of kept triangles, so stray vertices that no kept triangle uses
    // do not enlarge the grid.
    for (int idx : tris[i]) {
      const Vector3 v = sources[i].vertices[idx];
      // The first corner seeds the box; starting from the zeros would wrongly pull the origin into
      // it.
      if (!any) {
        bmin[0] = bmax[0] = v.x;
        bmin[1] = bmax[1] = v.y;
        bmin[2] = bmax[2] = v.z;
        any = true;
      }
      bmin[0] = std::min(bmin[0], v.x), bmin[1] = std::min(bmin[1], v.y), bmin[2] = std::min(bmin[2], v.z);
      bmax[0] = std::max(bmax[0], v.x), bmax[1] = std::max(bmax[1], v.y), bmax[2] = std::max(bmax[2], v.z);
    }
  }
  if (!any) return BuildOutcome::kEmpty;

  rcConfig cfg;
  // Fields not set below stay zero.
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agent_slope;
  // Recast wants whole cells, so each value rounds to the strict side: height and radius up, climb
  // down. With ch 0.25 and cs 0.5, a height of 1.9 becomes 8, a climb of 0.6 becomes 2 and a
  // radius of 0.6 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cs));
  cfg.maxEdgeLen = static_cast<int>(s.max_edge_length / cs);
  cfg.maxSimplificationError = s.max_simplification_error;
  // The region settings are used as side lengths in cells and squared into cell counts, so 8 means
  // 64 cells.
  cfg.minRegionArea = static_cast<int>(s.min_region_area * s.min_region_area);
  cfg.mergeRegionArea = static_cast<int>(s.merge_region_area * s.merge_region_area);
  // Detour accepts at most six vertices per polygon.
  cfg.maxVertsPerPoly = 6;
  // Both detail values are world distances, unlike the cell counts above.
  cfg.detailSampleDist = cs * 6;
  cfg.detailSampleMaxError = ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Room above the highest floor for the agent's height.
  cfg.bmax[1] += s.agent_height;
  // Counted in double before the integer grid size is computed, so a huge extent is refused before
  // it can overflow or claim memory. An area of 1000 by 1000 with cells of 0.1 has about 100
  // million columns, over the limit of 67,108,864.
  const double cells_x = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cs);
  const double cells_z = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cs);
  if (cells_x * cells_z > 64.0 * 1024 * 1024) {
    error = "the geometry spans too many cells for the cell size";
    return BuildOutcome::kFailed;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  RecastParts p;
  // Reads ctx when called, so it adds the latest error Recast has logged by then, if there is one.
  auto fail = [&](const char* step) {
    error = std::string(step) + " failed" + (ctx.last_error.empty() ? "" : ": " + ctx.last_error);
    return BuildOutcome::kFailed;
  };

  p.solid = rcAllocHeightfield();
  if (p.solid == nullptr ||
      !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return fail("rcCreateHeightfield");
  }
  // Both buffers are reused from source to source to save allocations.
  std::vector<float> verts;
  std::vector<unsigned char> areas;
  for (size_t i = 0; i < sources.size(); ++i) {
    if (tris[i].empty()) continue;
    const NavMeshSource& src = sources[i];
    // The whole vertex list is copied, unused entries included, because the triangle indices refer
    // to the original positions.
    verts.resize(src.vertices.size() * 3);
    for (size_t v = 0; v < src.vertices.size(); ++v) {
      verts[v * 3] = src.vertices[v].x;
      verts[v * 3 + 1] = src.vertices[v].y;
      verts[v * 3 + 2] = src.vertices[v].z;
    }
    const int nt = static_cast<int>(tris[i].size() / 3);
    const int nv = static_cast<int>(src.vertices.size());
    // The marking call writes just the triangles that are flat enough, so the rest need to start
    // at zero.
    areas.assign(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris[i].data(), nt, areas.data());
    // Recast's area 0 is "no surface", so area index i is stored as i + 1 until the polygons exist.
    const int area = ClampArea(src.area);
    const unsigned char id = area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
    // Replaces Recast's general walkable mark with this source's own area. Steep triangles keep
    // the null area but are still rasterized, so they act as obstacles.
    for (unsigned char& a : areas) a = a != RC_NULL_AREA ? id : RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris[i].data(), areas.data(), nt, *p.solid,
                              cfg.walkableClimb)) {
      return fail(("rcRasterizeTriangles ('" + src.object_name + "')").c_str());
    }
    // Uses the verts just filled for this source, so it has to run before the next source
    // overwrites them.
    if (src.solid && !FillSolid(ctx, *p.solid, verts.data(), tris[i], cfg.walkableClimb)) {
      return fail(("rcAddSpan ('" + src.object_name + "')").c_str());
    }
  }
  // This filter can make low obstacles walkable, so it runs before the two that remove ledges and
  // places with too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);

  p.chf = rcAllocCompactHeightfield();
  if (p.chf == nullptr || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf)) {
    return fail("rcBuildCompactHeightfield");
  }
  // The compact form replaces the voxel spans, so their memory is released early. The pointer is
  // cleared to keep the destructor from freeing it again.
  rcFreeHeightField(p.solid);
  p.solid = nullptr;
  // Pulls the walkable area back from walls and edges by the agent's radius, so the agent can be
  // treated as a point on the mesh.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf)) return fail("rcErodeWalkableArea");
  for (const BuildVolume& vol : volumes) {
    const float vmin[3] = {vol.min.x, vol.min.y, vol.min.z}, vmax[3] = {vol.max.x, vol.max.y, vol.max.z};
    const int area = ClampArea(vol.area);
    // Recast changes only spans that are still walkable, so a volume cannot reopen eroded ground.
    // Where volumes overlap the later one wins, unless an earlier one already removed the surface.
    // Coming after erosion, a not-walkable box gets no extra margin for the agent's radius.
    rcMarkBoxArea(&ctx, vmin, vmax, area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(area + 1),
                  *p.chf);
  }
  // The region step reads these distances, so it cannot come first.
  if (!rcBuildDistanceField(&ctx, *p.chf)) return fail("rcBuildDistanceField");
  if (!rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("rcBuildRegions");
  // Contours trace the region outlines, and the flag applies the edge length limit to outer walls.
  p.cset = rcAllocContourSet();
  if (p.cset == nullptr ||
      !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset, RC_CONTOUR_TESS_WALL_EDGES)) {
    return fail("rcBuildContours");
  }
  p.pmesh = rcAllocPolyMesh();
  if (p.pmesh == nullptr || !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh)) {
    return fail("rcBuildPolyMesh");
  }
  p.dmesh = rcAllocPolyMeshDetail();
  if (p.dmesh == nullptr ||
      !rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.dmesh)) {
    return fail("rcBuildPolyMeshDetail");
  }
  // Geometry existed but left no walkable polygon, for example when erosion removed it all. That
  // is an empty result and not an error, and Detour would refuse a mesh without vertices.
  if (p.pmesh->npolys == 0) return BuildOutcome::kEmpty;
  // Polygons store 16-bit vertex indices, with 0xffff reserved for an unused slot.
  if (p.pmesh->nverts >= 0xffff) {
    error = "too many vertices for one tile";
    return BuildOutcome::kFailed;
  }
  for (int i = 0; i < p.pmesh->npolys; ++i) {
    // Undoes the shift by one: a source with area 3 was stored as 4, returns to 3 here and gets
    // flag 1 << 3 = 8. Query filters can then select areas by bit.
    const int area = p.pmesh->areas[i] == RC_NULL_AREA ? 0 : p.pmesh->areas[i] - 1;
    p.pmesh->areas[i] = static_cast<unsigned char>(area);
    p.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  // Parallel arrays with one entry per link, except con_verts, which holds six floats for each:
  // start, then end.
  std::vector<float> con_verts, con_rad;
  std::vector<unsigned char> con_dir, con_areas;
  std::vector<unsigned short> con_flags;
  std::vector<unsigned int> con_ids;
  for (const BuildLink& link : links) {
    con_verts.insert(con_verts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
    con_rad.push_back(link.radius);
    // Zero lets the link be used from start to end but not back.
    con_dir.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    const int area = ClampArea(link.area);
    con_areas.push_back(static_cast<unsigned char>(area));
    // Uses the same area-to-flag rule as the polygons, so one filter mask works for both.
    con_flags.push_back(static_cast<unsigned short>(1u << area));
    con_ids.push_back(link.user_id);
  }

  dtNavMeshCreateParams params;
  // The zeros also place this single tile at position 0, 0 in layer 0.
  std::memset(&params, 0, sizeof(params));
  // The parameters hold bare pointers, so p and the link arrays have to stay alive and unchanged
  // until the create call returns.
  params.verts = p.pmesh->verts;
  params.vertCount = p.pmesh->nverts;
  params.polys = p.pmesh->polys;
  params.polyAreas = p.pmesh->areas;
  params.polyFlags = p.pmesh->flags;
  params.polyCount = p.pmesh->npolys;
  params.nvp = p.pmesh->nvp;
  params.detailMeshes = p.dmesh->meshes;
  params.detailVerts = p.dmesh->verts;
  params.detailVertsCount = p.dmesh->nverts;
  params.detailTris = p.dmesh->tris;
  params.detailTriCount = p.dmesh->ntris;
  params.offMeshConVerts = con_verts.empty() ? nullptr : con_verts.data();
  params.offMeshConRad = con_rad.empty() ? nullptr : con_rad.data();
  params.offMeshConDir = con_dir.empty() ? nullptr : con_dir.data();
  params.offMeshConAreas = con_areas.empty() ? nullptr : con_areas.data();
  params.offMeshConFlags = con_flags.empty() ? nullptr : con_flags.data();
  params.offMeshConUserID = con_ids.empty() ? nullptr : con_ids.data();
  params.offMeshConCount = static_cast<int>(links.size());
  // These three are in world units, whereas cfg holds them as cell counts.
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.agent_climb;
  // The polygon vertices are stored as cell steps from these bounds, so the mesh's own bounds and
  // the same cs and ch are needed to restore positions.
  rcVcopy(params.bmin, p.pmesh->bmin);
  rcVcopy(params.bmax, p.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour copies everything into one new buffer, independent of p. It comes from Detour's
  // allocator, so its owner has to release it with dtFree or hand it over to a dtNavMesh.
  if (!dtCreateNavMeshData(&params, data, data_size)) {
    *data = nullptr;
    *data_size = 0;
    error = "dtCreateNavMeshData failed";
    return BuildOutcome::kFailed;
  }
  return BuildOutcome::kBuilt;
}

}  // namespace engine::navigation_detail
