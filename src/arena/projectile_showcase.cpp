/*
 * Runs a firing bench on which the aimer, the shots and the launcher's shake work independently
 * once started. The bench's Start collects the rig's cameras, shows a prefab and gives the aimer a
 * camera before starting its loop. That loop keeps refreshing aim_rotation, which a shot from the
 * spawn point copies when it is created. From then on the prop moves itself, and its first
 * accepted collision stops it, releases its trails and starts its removal.
 */
#include "src/arena/projectile_showcase.h"

#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_device.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"

namespace game {

namespace {

// False without a keyboard, and true just in the frame of the press, so holding a key steps once.
bool KeyDown(engine::Key key) {
  const engine::Ref<engine::Keyboard> keyboard = engine::Keyboard::current();
  return keyboard && (*keyboard)[key]->was_pressed_this_frame();
}

engine::Vector3 MouseScreenPoint() {
  const engine::Ref<engine::Mouse> mouse = engine::Mouse::current();
  // Without a mouse the aim falls back to screen point (0, 0).
  const engine::Vector2 p = mouse ? mouse->position()->ReadValue() : engine::Vector2{0, 0};
  return engine::Vector3{p.x, p.y, 0};
}

// How long an effect lives: its particle system's duration, on the effect or its first child.
float EffectDuration(const engine::GameObject& effect) {
  // The effect's own particle system wins over the child's. With neither, the result is 0 and
  // PlayEffect destroys the effect without a delay.
  engine::Ref<engine::ParticleSystem> ps = effect.GetComponent<engine::ParticleSystem>();
  if (!ps && effect.transform()->child_count() > 0)
    ps = effect.transform()->GetChild(0)->game_object()->GetComponent<engine::ParticleSystem>();
  return ps ? ps->main().duration() : 0.0f;
}

}  // namespace

// --- MouseAimer ---

void MouseAimer::StartAiming() { StartCoroutine(AimLoop()); }

// Reads view_camera anew on every pass, so a camera swapped in by SetCamera counts from the next
// tick. Once a pass finds no camera the loop ends, and setting one later does not revive it;
// StartAiming has to be called again.
engine::Coroutine MouseAimer::AimLoop() {
  while (view_camera) {
    AimOnce();
    co_await engine::WaitForSeconds{kTick};
  }
}

void MouseAimer::AimOnce() {
  if (aim_2d) {
    // The 2D aim projects through the main camera; view_camera merely keeps the loop alive in this
    // mode.
    const engine::Ref<engine::Camera> main = engine::Camera::main();
    if (!main) return;
    const engine::Vector3 world = main->ScreenToWorldPoint(MouseScreenPoint());
    const engine::Vector3 d = world - transform()->position();
    const float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // Yaw 90 lays the forward axis into the screen plane and the pitch tilts it there: an offset
    // of (1, 1) gives a = 45 and so a pitch of -45.
    aim_rotation = engine::Quaternion::Euler(-a, 90, 0);
    transform()->set_rotation(aim_rotation);
    return;
  }
  aim_ray = view_camera->ScreenPointToRay(MouseScreenPoint());
  engine::RaycastHit hit;
  // When the ray hits nothing, the target is the point max_distance along it, so there is still
  // something to aim at over empty space.
  const engine::Vector3 target = engine::Physics::Raycast(aim_ray, hit, max_distance)
                                     ? hit.point
                                     : aim_ray.origin + aim_ray.direction * max_distance;
  AimAt(game_object(), target);
}

void MouseAimer::AimAt(engine::Ref<engine::GameObject> target, engine::Vector3 point) {
  if (!target) return;
  aim_direction = point - target->transform()->position();
  aim_rotation = engine::Quaternion::LookRotation(aim_direction);
  target->transform()->set_local_rotation(aim_rotation);
}

// --- LaunchedProp ---

void LaunchedProp::PlayEffect(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at,
                              engine::Quaternion rotation) {
  // The instance is not parented to the prop, so it stays where it was placed and outlives the
  // prop's removal.
  engine::Ref<engine::GameObject> effect = engine::Object::Instantiate(prefab, at, rotation);
  if (effect) engine::Object::Destroy(effect, EffectDuration(*effect));
}

void LaunchedProp::Start() {
  rigid_body = GetComponent<engine::Rigidbody>();
  if (accuracy != 100.0f) {
    // Turns the percentage into a spread and stores it back: 90 becomes 0.1, and the y and z
    // deviations each fall between -0.1 and 0.1. From here on accuracy no longer holds a
    // percentage. At exactly 100 the block is skipped and deviation stays zero.
    const float s = 1.0f - accuracy / 100.0f;
    accuracy = s;
    auto draw = [s] {
      const float r = engine::Random::Range(-s, s);
      return engine::Random::Range(0, 2) == 0 ? -r : r;
    };
    const float r1 = draw();
    deviation = engine::Vector3{0, r1, draw()};
  }
  // Has to follow the draw above, since the effect faces along the deviated flight direction.
  if (launch_effect)
    PlayEffect(launch_effect, transform()->position(),
               engine::Quaternion::LookRotation(transform()->forward() + deviation));
  if (launch_clip)
    if (engine::Ref<engine::AudioSource> audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(launch_clip);
}

void LaunchedProp::Update() {
  // A hit sets speed to 0, which ends the flight here while the prop waits for its removal.
  if (speed == 0) return;
  // Scaled by frame time: speed 10 over a 0.02 s frame moves an undeviated prop 0.2 units.
  const engine::Vector3 step = (transform()->forward() + deviation) * (speed * engine::Time::delta_time());
  if (rigid_body) rigid_body->set_position(rigid_body->position() + step);
  else transform()->set_position(transform()->position() + step);
}

void LaunchedProp::OnCollisionEnter(const engine::Collision& collision) {
  // has_hit lets a single collision through, so touching several objects does not repeat the
  // sound, the effect and the removal. A collision without a game object still counts as a hit.
  if (has_hit || (collision.game_object() && collision.game_object()->CompareTag(kIgnoreTag))) return;
  has_hit = true;
  if (impact_clip)
    if (engine::Ref<engine::AudioSource> audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(impact_clip);
  for (const engine::Ref<engine::GameObject>& trail : detach_on_hit) {
    if (!trail) continue;
    // Trails leave the prop with their world pose kept; as children they would vanish with it when
    // RemoveAfter destroys it.
    trail->transform()->SetParent({}, true);
    if (engine::Ref<engine::ParticleSystem> ps = trail->GetComponent<engine::ParticleSystem>()) {
      ps->Stop();
      // Waits for the longest-lived particle as well: a duration of 1 s and a lifetime of up to
      // 0.5 s keep the trail for 1.5 s.
      engine::Object::Destroy(trail, ps->main().duration() + ps->main().start_lifetime().Max());
    }
  }
  speed = 0;
  // Kinematic, so that the impact's forces do not push the stopped prop away.
  if (rigid_body) rigid_body->set_is_kinematic(true);
  // The effect needs a contact for its position, and its up axis is turned onto the surface
  // normal. A collision without contacts shows none.
  if (impact_effect && !collision.contacts().empty()) {
    const engine::ContactPoint& contact = collision.contacts()[0];
    PlayEffect(impact_effect, contact.point, engine::Quaternion::FromToRotation(engine::Vector3::up(), contact.normal));
  }
  StartCoroutine(RemoveAfter(0));
}

// A delay of 0, as used after a hit, skips the shrink and goes straight to the wait and the
// destruction. Otherwise the full delay is waited after the shrink, not alongside it.
engine::Coroutine LaunchedProp::RemoveAfter(float delay) {
  if (transform()->child_count() > 0 && delay != 0) {
    const engine::Ref<engine::Transform> first = transform()->GetChild(0);
    const engine::Vector3 shrink{kShrinkStep, kShrinkStep, kShrinkStep};
    // Takes 0.1 off per tick, so a child at scale 1 is gone in about ten ticks. The reference is
    // tested on each pass because the child may be destroyed during a wait.
    while (first && first->local_scale().x > 0) {
      first->set_local_scale(first->local_scale() - shrink);
      for (int i = 0; i < first->child_count(); ++i)
        first->GetChild(i)->set_local_scale(first->GetChild(i)->local_scale() - shrink);
      co_await engine::WaitForSeconds{kShrinkTick};
    }
  }
  co_await engine::WaitForSeconds{delay};
  engine::Object::Destroy(game_object());
}

// --- AnimationOrShake ---

void AnimationOrShake::PlayOrShake() {
  // Play's result decides: false leads to the shake just as a missing animation does.
  if (animation && animation->Play()) return;
  StartShake(*this, kMagnitude, kDuration);
}

void AnimationOrShake::StartShake(AnimationOrShake& host, float magnitude, float duration) {
  host.StartCoroutine(host.Shake(magnitude, duration));
}

engine::Coroutine AnimationOrShake::Shake(float magnitude, float duration) {
  const engine::Vector3 start = transform()->local_position();
  float remaining = duration;
  int n = 0;
  // Each step waits 0.1 s but counts one frame off the duration, so a shake lasts far longer than
  // its duration says (six steps for 0.1 s at 60 frames per second).
  while (remaining > kLastStep) {
    n += 1;
    // The amplitude fades with the step number: a magnitude of 0.25 gives 0.25, 0.125, then about
    // 0.083.
    const float scale = magnitude / static_cast<float>(n);
    const engine::Vector3 target =
        start + engine::Vector3{engine::Random::Range(-1.0f, 1.0f) * scale, engine::Random::Range(-1.0f, 1.0f) * scale, 0};
    // Goes half of the way to the target, which softens the jumps; the line after the loop puts
    // the object back exactly at start.
    transform()->set_local_position(transform()->local_position() + (target - transform()->local_position()) * 0.5f);
    remaining -= engine::Time::delta_time();
    co_await engine::WaitForSeconds{kStepWait};
  }
  transform()->set_local_position(start);
}

// --- CameraZoomPreview ---

void CameraZoomPreview::Start() {
  if (camera_rig) {
    engine::Transform& rig = *camera_rig->transform();
    if (rig.child_count() > 0) {
      for (int i = 0; i < rig.child_count(); ++i) {
        const engine::Ref<engine::Transform> child = rig.GetChild(i);
        const engine::Ref<engine::Camera> camera = child->game_object()->GetComponent<engine::Camera>();
        // Pushed even when null, as is the child's camera below, so that both lists share one
        // index per rig child. Zoom relies on that pairing.
        cameras.push_back(camera);
        child_cameras.push_back(child->child_count() > 0
                                    ? child->GetChild(0)->game_object()->GetComponent<engine::Camera>()
                                    : engine::Ref<engine::Camera>{});
      }
    } else {
      // A rig without children is taken as the camera itself; child_cameras then stays empty.
      single_camera = camera_rig->GetComponent<engine::Camera>();
      if (single_camera) cameras.push_back(single_camera);
    }
  }
  if (!prefabs.empty()) ShowPrefab();
  if (!cameras.empty() && aimer) {
    // The camera must be set before StartAiming, as the aim loop ends at once without one.
    aimer->SetCamera(cameras.back());
    if (aim_2d) aimer->SetAim2D(true);
    aimer->StartAiming();
  }
}

void CameraZoomPreview::ShowPrefab() {
  // Callers make sure that prefabs is not empty and prefab_index is within it. A null entry leaves
  // the old label and stops the firing in Update.
  current_prefab = prefabs[static_cast<std::size_t>(prefab_index)];
  if (label && current_prefab) label->set_text(current_prefab->name());
}

void CameraZoomPreview::Update() {
  const engine::Ref<engine::Mouse> mouse = engine::Mouse::current();
  if (mouse && mouse->left_button()->is_pressed() && !prefabs.empty() && current_prefab) {
    const float now = engine::Time::time();
    if (now >= next_fire_time) {
      const engine::Ref<LaunchedProp> prop = current_prefab->GetComponent<LaunchedProp>();
      // A fire_rate of 4 gives 0.25 s between shots; a prefab without a LaunchedProp, or with a
      // rate of 0 or less, fires once per second. Counting from now means a slow frame is not
      // followed by catch-up shots.
      next_fire_time = now + 1.0f / (prop && prop->fire_rate > 0 ? prop->fire_rate : 1.0f);
      Fire();
    }
  }
  if (KeyDown(engine::Key::D)) NextPrefab();
  if (KeyDown(engine::Key::A)) PreviousPrefab();
  if (KeyDown(engine::Key::C)) CycleCamera();
  if (KeyDown(engine::Key::Digit1)) ToggleAnimateHolder();
  if (KeyDown(engine::Key::X)) ZoomOut();
  if (KeyDown(engine::Key::Z)) ZoomIn();
}

void CameraZoomPreview::Fire() {
  if (animate_holder && camera_rig)
    if (engine::Ref<AnimationOrShake> shake = camera_rig->GetComponent<AnimationOrShake>()) shake->PlayOrShake();
  if (!current_prefab) return;
  // Without a spawn point the prefab appears at its own pose and the aim is not applied.
  if (!spawn_point) {
    engine::Object::Instantiate(current_prefab);
    return;
  }
  engine::Ref<engine::GameObject> shot = engine::Object::Instantiate(
      current_prefab, spawn_point->transform()->position(), engine::Quaternion::identity());
  if (shot && aimer) shot->transform()->set_local_rotation(aimer->aim_rotation);
}

void CameraZoomPreview::NextPrefab() {
  if (prefabs.empty()) return;
  // Wraps at the end: with three prefabs, index 2 is followed by 0, and PreviousPrefab goes from 0
  // to 2.
  prefab_index = prefab_index + 1 >= static_cast<int>(prefabs.size()) ? 0 : prefab_index + 1;
  ShowPrefab();
}

void CameraZoomPreview::PreviousPrefab() {
  if (prefabs.empty()) return;
  prefab_index = prefab_index - 1 < 0 ? static_cast<int>(prefabs.size()) - 1 : prefab_index - 1;
  ShowPrefab();
}

// Switches from the first active camera to the next in the list, wrapping at the end, and moves
// the aimer along with it. Does nothing when no camera is active.
void CameraZoomPreview::CycleCamera() {
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    if (!cameras[i] || !cameras[i]->game_object()->active_self()) continue;
    cameras[i]->game_object()->SetActive(false);
    const engine::Ref<engine::Camera>& next = cameras[(i + 1) % cameras.size()];
    if (next) {
      next->game_object()->SetActive(true);
      if (aimer) aimer->SetCamera(next);
    }
    // Stops after one switch; going on would find the camera just activated and pass the turn
    // along again.
    return;
  }
}

// The first camera decides the projection mode and the limits for all of them, and every camera
// gets the same step, so their differences are kept.
void CameraZoomPreview::Zoom(bool out) {
  if (cameras.empty() || !cameras[0]) return;
  const engine::Camera& first = *cameras[0];
  auto each = [this](auto&& change) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      // The size check covers the single-camera rig, whose child list is empty; a missing child
      // arrives as a null pointer.
      if (cameras[i]) change(*cameras[i], i < child_cameras.size() ? child_cameras[i].get() : nullptr);
    }
  };
  if (first.orthographic()) {
    if (out ? first.orthographic_size() >= kOrthoMax : first.orthographic_size() <= kOrthoMin) return;
    const float d = out ? kOrthoStep : -kOrthoStep;
    each([d](engine::Camera& c, engine::Camera* child) {
      c.set_orthographic_size(c.orthographic_size() + d);
      if (child != nullptr) child->set_field_of_view(child->field_of_view() + d);
    });
    return;
  }
  // The limit is tested before the step, so the last step may pass it: 100 is below 101 and
  // becomes 105, where zooming out stops.
  if (out ? first.field_of_view() >= kFovMax : first.field_of_view() <= kFovMin) return;
  const float d = out ? kFovStep : -kFovStep;
  each([d](engine::Camera& c, engine::Camera* child) {
    c.set_field_of_view(c.field_of_view() + d);
    if (child != nullptr) child->set_field_of_view(child->field_of_view() + d);
  });
}

ENGINE_COMPONENT(MouseAimer);
ENGINE_COMPONENT(LaunchedProp);
ENGINE_COMPONENT(AnimationOrShake);
ENGINE_COMPONENT(CameraZoomPreview);

// The aim results are left out, since AimOnce recomputes them while the loop runs.
const engine::FieldTable<MouseAimer> MouseAimer::fields{{"max_distance", &MouseAimer::max_distance},
                                                       {"aim_2d", &MouseAimer::aim_2d},
                                                       {"view_camera", &MouseAimer::view_camera}};

const engine::FieldTable<LaunchedProp> LaunchedProp::fields{
    {"speed", &LaunchedProp::speed},           {"accuracy", &LaunchedProp::accuracy},
    {"fire_rate", &LaunchedProp::fire_rate},   {"launch_effect", &LaunchedProp::launch_effect},
    {"impact_effect", &LaunchedProp::impact_effect}, {"launch_clip", &LaunchedProp::launch_clip},
    {"impact_clip", &LaunchedProp::impact_clip},     {"detach_on_hit", &LaunchedProp::detach_on_hit}};

// Empty because animation is looked up on the object in Awake.
const engine::FieldTable<AnimationOrShake> AnimationOrShake::fields{};

// The camera lists and current_prefab are not listed; Start fills them from camera_rig and
// prefabs.
const engine::FieldTable<CameraZoomPreview> CameraZoomPreview::fields{
    {"aim_2d", &CameraZoomPreview::aim_2d},         {"animate_holder", &CameraZoomPreview::animate_holder},
    {"label", &CameraZoomPreview::label},           {"aimer", &CameraZoomPreview::aimer},
    {"spawn_point", &CameraZoomPreview::spawn_point}, {"camera_rig", &CameraZoomPreview::camera_rig},
    {"prefabs", &CameraZoomPreview::prefabs}};

}  // namespace game
