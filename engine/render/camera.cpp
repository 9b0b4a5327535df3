/*
 * Converts between world and screen space from a camera's transform, its vertical field of view
 * and the current screen size, and finds the main camera. OnEnable and OnDisable keep a shared
 * list in creation order and mark the cached main camera stale, and main() searches that list
 * again when needed. Runtime hooks reset the shared state, so a new runtime does not inherit
 * cameras, fog or gizmo colour from the last one.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime_state.h"
#include "engine/core/tags.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

struct ScreenSize {
  float width, height;
};

ScreenSize CurrentScreen() {
  return ScreenSize{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The camera-space direction scale at unit depth: half extents of the view at z = 1.
struct Frustum {
  float half_w, half_h;
};

// At 60 degrees half_h is tan(30°) = 0.577, and on a 1920x1080 screen half_w is 0.577 * 1.778 =
// 1.026. A zero height falls back to a square aspect instead of dividing by zero.
Frustum UnitFrustum(float fov_degrees, ScreenSize s) {
  const float half_h = std::tan(fov_degrees * 0.5f * Mathf::Deg2Rad);
  const float aspect = s.height > 0 ? s.width / s.height : 1.0f;
  return Frustum{half_h * aspect, half_h};
}

// Enabled cameras in creation order, and the main camera found among them.
struct CameraList {
  std::vector<Ref<Camera>> enabled;
  Ref<Camera> main;
  // False forces the next main() to search; tag_changes holds the tag count that the cached answer
  // was found under.
  bool valid = false;
  uint64_t tag_changes = 0;
};

CameraList& Cameras() {
  static CameraList list;
  return list;
}

uint64_t SerialOf(Camera& c) { return detail::ObjectAccess::serial(c); }

// Process-wide render state starts fresh with each runtime.
void ResetRenderState() {
  Cameras() = CameraList{};
  RenderSettings::set_fog_color(Color{0.5f, 0.5f, 0.5f, 1});
  RenderSettings::set_fog_density(0.01f);
  Gizmos::set_color(Color{1, 1, 1, 1});
  testing::RenderLog::Clear();
}

// Registered during static initialisation. The second hook drops only the cameras; fog and gizmo
// colour wait for the next creation.
[[maybe_unused]] const bool kRenderHooks =
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &ResetRenderState) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, [] { Cameras() = CameraList{}; });

}  // namespace

Ref<Camera> Camera::main() {
  CameraList& list = Cameras();
  const uint64_t tags = detail::TagChangeCount();
  // A dead reference tests false yet differs from an empty one. An empty main is a valid cached
  // answer, so having no tagged camera does not cause a search on each call.
  const bool gone = !list.main && !(list.main == Ref<Camera>{});  // held a camera that no longer lives
  if (list.valid && list.tag_changes == tags && !gone) return list.main;
  list.main = {};
  for (const Ref<Camera>& cam : list.enabled) {
    if (cam && cam->game_object()->CompareTag("MainCamera")) {
      list.main = cam;
      break;
    }
  }
  list.valid = true;
  list.tag_changes = tags;
  return list.main;
}

void Camera::OnEnable() {
  CameraList& list = Cameras();
  Ref<Camera> self(this);
  const uint64_t serial = SerialOf(*this);
  // Inserts before the first live camera with a higher serial: enabling 5 among 3 and 7 gives 3,
  // 5, 7. Without one it goes to the end. Dead references are passed over before their serial is
  // read.
  auto at = std::find_if(list.enabled.begin(), list.enabled.end(),
                         [&](const Ref<Camera>& c) { return c && SerialOf(*c.get()) > serial; });
  list.enabled.insert(at, self);
  list.valid = false;
}

void Camera::OnDisable() {
  CameraList& list = Cameras();
  std::erase(list.enabled, Ref<Camera>(this));
  list.valid = false;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) {
  const ScreenSize s = CurrentScreen();
  const Frustum f = UnitFrustum(field_of_view_, s);
  // The inverse rotation turns the offset into camera space, where z is the depth along forward.
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  float z = local.z;
  // A point in the camera plane projects to infinity; keep the sign and a finite answer.
  if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
  // At 60 degrees and depth 10, a point 5.77 above the axis gives ny = 1, the top edge of the
  // screen. Behind the camera the negative z mirrors x and y, so callers need the sign of the
  // returned z, which is the depth before the adjustment above.
  const float nx = local.x / (z * f.half_w);
  const float ny = local.y / (z * f.half_h);
  return Vector3{(nx * 0.5f + 0.5f) * s.width, (ny * 0.5f + 0.5f) * s.height, local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) {
  const ScreenSize s = CurrentScreen();
  const Frustum f = UnitFrustum(field_of_view_, s);
  // Maps 0..width to -1..1, so x = 480 of 1920 gives -0.5. An empty screen gives the centre.
  const float nx = s.width > 0 ? screen.x / s.width * 2.0f - 1.0f : 0.0f;
  const float ny = s.height > 0 ? screen.y / s.height * 2.0f - 1.0f : 0.0f;
  const Vector3 unit_depth{nx * f.half_w, ny * f.half_h, 1.0f};
  const Quaternion rot = transform()->rotation();
  // Scales the direction before it is normalized, so each origin lies on the near plane, at depth
  // 0.3 along forward, and not 0.3 along the slanted ray.
  const Vector3 origin = transform()->position() + rot * (unit_depth * kNearClipPlane);
  return Ray{origin, (rot * unit_depth).normalized()};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) {
  const ScreenSize s = CurrentScreen();
  const Frustum f = UnitFrustum(field_of_view_, s);
  const float nx = s.width > 0 ? screen.x / s.width * 2.0f - 1.0f : 0.0f;
  const float ny = s.height > 0 ? screen.y / s.height * 2.0f - 1.0f : 0.0f;
  // The offsets grow with screen.z, so a depth of 0 gives the camera's own position for every
  // pixel.
  const Vector3 local{nx * f.half_w * screen.z, ny * f.half_h * screen.z, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

ENGINE_COMPONENT(Camera);
ENGINE_COMPONENT(Light);
ENGINE_COMPONENT(DecalProjector);

// The near plane is a compile-time constant and has no entry here.
const FieldTable<Camera> Camera::fields{{"field_of_view", &Camera::field_of_view_},
                                        {"orthographic_size", &Camera::orthographic_size_},
                                        {"orthographic", &Camera::orthographic_}};

const FieldTable<Light> Light::fields{{"intensity", &Light::intensity_}, {"color", &Light::color_}};

const FieldTable<DecalProjector> DecalProjector::fields{{"material", &DecalProjector::material_}};

}  // namespace engine
