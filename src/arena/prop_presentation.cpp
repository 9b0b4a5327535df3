/*
 * Moves props, spawns effects, fires animator triggers and plays sounds, one step per frame. The
 * components share no state with each other: what an Update needs from the last frame, such as a
 * phase, a timer or a flag, sits in its own members. The field tables name the configurable
 * members and leave that running state out.
 */
#include "src/arena/prop_presentation.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

const engine::FieldTable<FogPreset> FogPreset::fields{{"fog_color", &FogPreset::fog_color},
                                                      {"fog_density", &FogPreset::fog_density}};

const engine::FieldTable<Bobber> Bobber::fields{{"speed", &Bobber::speed}, {"amplitude", &Bobber::amplitude}};
ENGINE_COMPONENT(Bobber);

const engine::FieldTable<EffectStreamer> EffectStreamer::fields{{"interval", &EffectStreamer::interval},
                                                                {"stream_speed", &EffectStreamer::stream_speed},
                                                                {"effect_name", &EffectStreamer::effect_name}};
ENGINE_COMPONENT(EffectStreamer);

const engine::FieldTable<AnimatorKeyDriver> AnimatorKeyDriver::fields{{"animator_a", &AnimatorKeyDriver::animator_a},
                                                                      {"animator_b", &AnimatorKeyDriver::animator_b},
                                                                      {"props", &AnimatorKeyDriver::props}};
ENGINE_COMPONENT(AnimatorKeyDriver);

const engine::FieldTable<DeferredSound> DeferredSound::fields{{"sound_name", &DeferredSound::sound_name}};
ENGINE_COMPONENT(DeferredSound);

const engine::FieldTable<ArcGizmo> ArcGizmo::fields{
    {"linked", &ArcGizmo::linked}, {"offset_a", &ArcGizmo::offset_a}, {"offset_b", &ArcGizmo::offset_b}};
ENGINE_COMPONENT(ArcGizmo);

const engine::FieldTable<ObjectToggle> ObjectToggle::fields{{"target", &ObjectToggle::target}};
ENGINE_COMPONENT(ObjectToggle);

void FogPreset::Apply() const {
  engine::RenderSettings::set_fog_color(fog_color);
  engine::RenderSettings::set_fog_density(fog_density);
}

void Bobber::Update() {
  // The phase is summed up frame by frame, so a change of speed alters the pace without a jump in
  // height. At speed 1 a full swing takes about 6.28 s.
  phase += engine::Time::delta_time() * speed;
  // The position is rebuilt from base_position, so whatever else moves the prop is overwritten
  // here.
  transform()->set_position({base_position.x, base_position.y + std::sin(phase) * amplitude, base_position.z});
}

void EffectStreamer::Update() {
  const float dt = engine::Time::delta_time();
  timer += dt;
  // At most one spawn per frame, and the overshoot is dropped: with an interval of 3 and frames of
  // 0.4 s, the eighth frame reaches 3.2, spawns and restarts from 0, not 0.2.
  if (timer > interval) {
    timer = 0.0f;
    last_spawned = PooledSpawner::SpawnAt(effect_name, transform()->position(), {}, 1.0f, false);
  }
  // Only the newest effect streams; the older ones stay where they were left.
  if (last_spawned && last_spawned->active_self()) {
    engine::Transform* t = last_spawned->transform().get();
    t->set_position(t->position() + engine::Vector3{0.0f, 0.0f, dt * stream_speed});
  }
}

void AnimatorKeyDriver::SetPropsActive(bool active) {
  for (const engine::Ref<engine::GameObject>& p : props)
    if (p) p->SetActive(active);
}

// Runs without the debug switch test of Update, so the props are hidden in any build.
void AnimatorKeyDriver::Start() { SetPropsActive(false); }

void AnimatorKeyDriver::Update() {
  if (GameState::debug_switches == nullptr) return;
  using engine::Input;
  using engine::KeyCode;
  // The else-if chain lets one key act per frame; of several pressed together, the lowest number
  // wins.
  if (Input::GetKeyDown(KeyCode::Alpha1)) {
    if (animator_a) animator_a->SetTrigger(kTriggerA);
  } else if (Input::GetKeyDown(KeyCode::Alpha2)) {
    if (animator_b) {
      // The blend value is set first, so it is in place once the trigger is acted on.
      animator_b->SetFloat(kFloatP, kBlendValue);
      animator_b->SetTrigger(kTriggerA);
    }
  } else if (Input::GetKeyDown(KeyCode::Alpha3)) {
    SetPropsActive(false);
    if (animator_a) animator_a->SetTrigger(kTriggerB);
    if (animator_b) animator_b->SetTrigger(kTriggerB);
  } else if (Input::GetKeyDown(KeyCode::Alpha4)) {
    SetPropsActive(true);
    if (animator_a) animator_a->SetTrigger(kTriggerC);
    if (animator_b) animator_b->SetTrigger(kTriggerC);
  }
}

void DeferredSound::Update() {
  if (!pending) return;
  // With no name or no sound player the request is dropped, not retried, because the flag is
  // cleared either way. Several requests before one update give one sound.
  if (!sound_name.empty()) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(sound_name, 0, 1.0f);
  }
  pending = false;
}

}  // namespace game
