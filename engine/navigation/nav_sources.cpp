// World-space triangles of the navigation-static colliders: what the navmesh is built from.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_builder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

namespace engine::navigation_detail {
namespace {

// Walks the navigation-static list and turns each accepted collider into its own NavMeshSource,
// which BuildSceneNavMesh passes on to the build. The collider's type picks an Add helper, which
// appends vertices already transformed to world space, then indices offset by the vertex count
// found on entry. Box and rounded shapes finish with Outward to settle their winding; mesh
// colliders keep the winding of their mesh.
constexpr float kPi = 3.14159265358979f;

// Orients every triangle of a convex shape outwards from `inside`, as Recast reads slopes from winding.
void Outward(NavMeshSource& s, size_t first_index, Vector3 inside) {
  for (size_t t = first_index; t + 2 < s.indices.size(); t += 3) {
    const Vector3 a = s.vertices[s.indices[t]], b = s.vertices[s.indices[t + 1]], c = s.vertices[s.indices[t + 2]];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // The normal is compared with the direction from `inside` to the triangle's centroid. With
    // inside at the origin, (0,1,0), (1,1,0), (0,1,1) has normal (0,-1,0) and a dot of -1, so two
    // indices swap and it faces up. A zero-area triangle gives 0 and stays as it is.
    if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(s.indices[t + 1], s.indices[t + 2]);
  }
}

void AddBox(NavMeshSource& s, const Transform& t, Vector3 center, Vector3 size) {
  const int base = static_cast<int>(s.vertices.size());
  const size_t first = s.indices.size();
  for (int c = 0; c < 8; ++c) {
    // Corner 5 (binary 101) is +x, -y, +z: a size of 2 around the origin puts it at (1,-1,1).
    // kFaces relies on this numbering.
    const Vector3 local{center.x + size.x * ((c & 1) ? 0.5f : -0.5f), center.y + size.y * ((c & 2) ? 0.5f : -0.5f),
                        center.z + size.z * ((c & 4) ? 0.5f : -0.5f)};
    s.vertices.push_back(t.TransformPoint(local));
  }
  // Corner bits: 1 = +x, 2 = +y, 4 = +z; two triangles per face.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    s.indices.insert(s.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
  // Done on world-space points, so a mirroring scale that flips the winding is corrected too.
  Outward(s, first, t.TransformPoint(center));
}

// A sphere (half_segment 0) or capsule along `axis`, as a coarse latitude-longitude hull.
void AddRounded(NavMeshSource& s, const Transform& t, Vector3 center, float radius, float half_segment, int axis) {
  constexpr int kRings = 6, kSegments = 10;
  const int base = static_cast<int>(s.vertices.size());
  const size_t first = s.indices.size();
  auto along = [&](float u, float v, float w) {
    // (u, w) around the axis, v along it.
    Vector3 p;
    // Swapping coordinates for axes 0 and 2 also mirrors the hull; the Outward call at the end
    // makes up for it.
    if (axis == 0) p = {v, u, w};
    else if (axis == 2) p = {u, w, v};
    else p = {u, v, w};
    return center + p;
  };
  for (int r = 0; r <= kRings; ++r) {
    const float phi = kPi * static_cast<float>(r) / kRings;  // 0 at the top pole
    // The equator row (r = 3) is raised with the upper half, so the band between rows 3 and 4
    // spans a capsule's straight part.
    const float v = radius * std::cos(phi) + (r <= kRings / 2 ? half_segment : -half_segment);
    const float ring = radius * std::sin(phi);
    for (int k = 0; k < kSegments; ++k) {
      const float theta = 2 * kPi * static_cast<float>(k) / kSegments;
      s.vertices.push_back(t.TransformPoint(along(ring * std::cos(theta), v, ring * std::sin(theta))));
    }
  }
  for (int r = 0; r < kRings; ++r) {
    for (int k = 0; k < kSegments; ++k) {
      // The modulo joins the last segment to the first. Each pole row is kSegments copies of
      // practically one point, so one triangle of each quad there has next to no area.
      const int a = base + r * kSegments + k, b = base + r * kSegments + (k + 1) % kSegments;
      const int c = a + kSegments, d = b + kSegments;
      s.indices.insert(s.indices.end(), {a, b, d, a, d, c});
    }
  }
  Outward(s, first, t.TransformPoint(center));
}

void AddMesh(NavMeshSource& s, const Transform& t, const MeshCollider& m) {
  const Ref<Mesh> mesh = m.shared_mesh();
  if (!mesh) return;  // no mesh assigned: nothing to add
  const int base = static_cast<int>(s.vertices.size());
  const int count = static_cast<int>(mesh->vertices().size());
  for (const Vector3& v : mesh->vertices()) s.vertices.push_back(t.TransformPoint(v));
  // A bad index becomes -1 instead of being dropped, which keeps the later indices grouped in
  // their threes; readers of `indices` must expect it.
  for (int i : mesh->triangles()) s.indices.push_back(i < 0 || i >= count ? -1 : base + i);
}

}  // namespace

std::vector<NavMeshSource> GatherSceneSources() {
  std::vector<NavMeshSource> out;
  for (const auto& [object, area] : NavigationStaticObjects()) {
    if (!object || !object->active_in_hierarchy()) continue;
    const Transform& t = *object->transform();
    for (const Ref<Collider>& c : object->GetComponentsInChildren<Collider>()) {
      // Colliders on children are passed over: a child counts only through its own entry in the
      // list, with its own area. This also makes `t` the right transform for every collider kept.
      if (c->game_object() != object || !c->enabled() || c->is_trigger()) continue;
      if (c.As<CharacterController>()) continue;  // a moving body, not level geometry
      NavMeshSource s;
      s.area = area;
      s.solid = !c.As<MeshCollider>();
      s.object_name = object->name();
      if (auto box = c.As<BoxCollider>()) {
        AddBox(s, t, box->center(), box->size());
      } else if (auto sphere = c.As<SphereCollider>()) {
        AddRounded(s, t, sphere->center(), sphere->radius(), 0, 1);
      } else if (auto capsule = c.As<CapsuleCollider>()) {
        // Height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A
        // capsule shorter than its diameter becomes a sphere.
        const float half = std::fmax(0.0f, capsule->height() / 2 - capsule->radius());
        AddRounded(s, t, capsule->center(), capsule->radius(), half, capsule->direction());
      } else if (auto mesh = c.As<MeshCollider>()) {
        AddMesh(s, t, *mesh);
      }
      // A mesh collider without a mesh still adds a source, with no triangles.
      out.push_back(std::move(s));
    }
  }
  return out;
}

}  // namespace engine::navigation_detail
