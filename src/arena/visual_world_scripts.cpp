/*
 * Small independent decor behaviours that work on their own references, mostly once a frame, and
 * skip the references that are unset. Only the last two are linked: FallWatcher sets the released
 * flag of the LineMover found on its line holder, and that mover clears the flag itself once its
 * delay has run out. Both give the line the same resting scale.
 */
#include "src/arena/visual_world_scripts.h"

#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

void LightHueCycler::Update() {
  if (!light) return;
  const float turns = speed * engine::Time::realtime_since_startup() * 0.1f;
  // Keeps the fraction of a turn as the hue: 25 s at speed 1 is 2.5 turns, so 0.5. Using floor
  // keeps it in range for a negative speed too: -0.25 becomes 0.75.
  const float h = turns - std::floor(turns);
  light->set_color(engine::Color::HSVToRGB(h, saturation, brightness, true));
}

void RandomDecalTexture::Start() {
  if (!projector || !source_material || textures.empty()) return;
  // The texture goes on a copy, so other users of the source material keep their look.
  engine::Ref<engine::Material> own = engine::Object::Instantiate(source_material);
  projector->set_material(own);
  own->SetTexture(kTextureProperty, textures[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(textures.size())))]);
}

// Tests before it adds, so expiry shows on the call after the limit is passed. With lifetime 1 and
// steps of 0.5, elapsed is 1.5 after the third call and the fourth returns true. Each call
// advances the timer, so an extra caller shortens the life.
bool TimedSelfDestroy::HasExpired() {
  if (elapsed > lifetime) return true;
  elapsed += engine::Time::delta_time();
  return false;
}

void TimedSelfDestroy::Update() {
  if (HasExpired()) engine::Object::Destroy(game_object());
}

void CameraFacingSpinner::Update() {
  if (!cached_transform) return;
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (camera) {
    const engine::Vector3 view = camera->transform()->forward();
    // Takes x and z from the camera but keeps the object's own y, so the camera's pitch is not
    // copied.
    cached_transform->set_forward(engine::Vector3{view.x, cached_transform->forward().y, view.z});
  }
  // Zero or a negative speed means no spin; a missing camera does not stop it.
  if (spin_speed > 0) cached_transform->Rotate(engine::Vector3{0, 0, 1}, spin_speed * engine::Time::delta_time());
}

void LineMover::Update() {
  if (!released) return;
  waited_ += engine::Time::delta_time();
  if (waited_ < delay) return;
  released = false;
  // Cleared so that the next release waits the full delay again.
  waited_ = 0;
  if (engine::Ref<engine::Transform> parent = transform()->parent()) parent->game_object()->SetActive(false);
  transform()->set_local_position(engine::Vector3{0, 0, 0});
  if (line) line->set_local_scale(kRestingLineScale);
}

void FallWatcher::Update() {
  if (!watched) return;
  const float y = watched->transform()->position().y;
  // With a reset height below the fall height, the code after this block runs in the same frame
  // and shows the fallen object again; the line holder stays at its local origin.
  if (y <= reset_height) {
    if (hide_on_reset) hide_on_reset->SetActive(false);
    if (fallen_object) fallen_object->SetActive(false);
    if (line_holder) line_holder->set_local_position(engine::Vector3{0, 0, 0});
    if (line) line->set_local_scale(LineMover::kRestingLineScale);
  }
  if (y > kFallHeight) return;
  if (fallen_object) fallen_object->SetActive(true);
  if (standing_object) standing_object->SetActive(false);
  // Repeated every frame while the object is low; setting the flag again does not restart a wait
  // in progress.
  if (line_holder)
    if (engine::Ref<LineMover> mover = line_holder->GetComponent<LineMover>()) mover->released = true;
  if (line) line->set_local_scale(LineMover::kRestingLineScale);
}

ENGINE_COMPONENT(LightHueCycler);
ENGINE_COMPONENT(RandomDecalTexture);
ENGINE_COMPONENT(TimedSelfDestroy);
ENGINE_COMPONENT(CameraFacingSpinner);
ENGINE_COMPONENT(LineMover);
ENGINE_COMPONENT(FallWatcher);

const engine::FieldTable<LightHueCycler> LightHueCycler::fields{{"light", &LightHueCycler::light},
                                                               {"speed", &LightHueCycler::speed},
                                                               {"saturation", &LightHueCycler::saturation},
                                                               {"brightness", &LightHueCycler::brightness}};

const engine::FieldTable<RandomDecalTexture> RandomDecalTexture::fields{
    {"textures", &RandomDecalTexture::textures},
    {"projector", &RandomDecalTexture::projector},
    {"source_material", &RandomDecalTexture::source_material}};

const engine::FieldTable<TimedSelfDestroy> TimedSelfDestroy::fields{{"elapsed", &TimedSelfDestroy::elapsed},
                                                                   {"lifetime", &TimedSelfDestroy::lifetime}};

const engine::FieldTable<CameraFacingSpinner> CameraFacingSpinner::fields{
    {"spin_speed", &CameraFacingSpinner::spin_speed}};

const engine::FieldTable<LineMover> LineMover::fields{
    {"released", &LineMover::released}, {"delay", &LineMover::delay}, {"line", &LineMover::line}};

const engine::FieldTable<FallWatcher> FallWatcher::fields{
    {"hide_on_reset", &FallWatcher::hide_on_reset},     {"fallen_object", &FallWatcher::fallen_object},
    {"standing_object", &FallWatcher::standing_object}, {"watched", &FallWatcher::watched},
    {"line_holder", &FallWatcher::line_holder},         {"line", &FallWatcher::line},
    {"reset_height", &FallWatcher::reset_height}};

}  // namespace game
