#include "src/weapon_kinds/multi_stream_weapon.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/ray_instances.h"

namespace game {

const engine::FieldTable<MultiStreamWeapon> MultiStreamWeapon::fields{
    WeaponBase::fields,
    {{"streams", &MultiStreamWeapon::streams},
     {"stream_particles", &MultiStreamWeapon::stream_particles},
     {"loop_sound", &MultiStreamWeapon::loop_sound}}};
ENGINE_COMPONENT(MultiStreamWeapon);
[[maybe_unused]] static const bool kMultiStreamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<MultiStreamWeapon>("MultiStreamWeapon", {MultiStreamWeapon::kTypeId});

void MultiStreamWeapon::Fire(bool /*automatic*/) {
  PlayerController* player = PlayerController::Current();
  if (needs_count) {
    needs_count = false;
    if (player != nullptr) ++player->active_stream_weapons;
  }
  Shoot(true, 0, false, false, 0, false, 0, false, {});
  // A higher level drives more streams, each thinner; so do other stream weapons firing at once.
  const int b = std::min(level + 1, kMaxDrivenStreams);
  const int a = std::max(player != nullptr ? player->active_stream_weapons : 0, 1);
  const float rate = static_cast<float>(engine::Random::Range(64 / b + 64 / a, 128 / b + 128 / a));
  const size_t driven = std::min(stream_particles.size(), static_cast<size_t>(level + 1));
  for (size_t i = 0; i < driven; ++i) {
    if (stream_particles[i]) stream_particles[i]->emission().set_rate_over_time(rate);
  }
  if (!started) {
    started = true;
    for (const engine::Ref<engine::ParticleSystem>& particles : stream_particles) {
      if (particles) particles->Play();
    }
    beam_sounds::Play(loop_sound);
  }
  // The salvo clock runs only while the weapon fires.
  salvo_timer -= engine::Time::delta_time();
  if (salvo_timer < 0) {
    salvo_timer += kSalvoInterval;
    ShootVariant(true, false, true, false);
  }
}

bool MultiStreamWeapon::DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color /*color*/, int /*count*/,
                                       int column) {
  ShowInstance(from, to, column);
  return true;
}

void MultiStreamWeapon::ShowInstance(engine::Vector3 from, engine::Vector3 to, int index) {
  ray_instances::Show(streams, stream_particles, from, to, index);
}

void MultiStreamWeapon::StopStreams() {
  for (const engine::Ref<engine::ParticleSystem>& particles : stream_particles) {
    if (particles) particles->Stop();
  }
}

void MultiStreamWeapon::OnFiringStopped() {
  // Only a weapon that counted itself in takes itself out: a stop with no shot since the last one
  // would leave the count below the weapons that fire.
  if (!needs_count) {
    if (PlayerController* player = PlayerController::Current()) --player->active_stream_weapons;
  }
  needs_count = true;
  // Cleared at once, so that a Fire in the same frame starts the loop again.
  started = false;
  stop_requested = true;
  beam_sounds::Stop(loop_sound, false);
  StopStreams();
}

void MultiStreamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  if (!stop_requested) return;
  started = stop_requested = false;
  beam_sounds::Stop(loop_sound, false);
  StopStreams();
}

void MultiStreamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  for (const engine::Ref<engine::Transform>& stream : streams) {
    if (stream) stream->game_object()->SetActive(false);
  }
  salvo_timer = kSalvoInterval;
  started = stop_requested = false;
  StopStreams();
  needs_count = true;
}

}  // namespace game
