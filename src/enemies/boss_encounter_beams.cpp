// The beam boss's twin beams: each set's two emitters draw straight beams to one end point, which
// slides towards its aim while the set fires (and, for the tracking beam, late in the charge), and
// stops on level geometry. All sets share one charge-and-fire cycle; the boss turns to face set A's
// end point.
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_encounter.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

constexpr engine::Color kBeamColour{0, 0, 1, 1};

// A null transform is skipped, so a beam set without an impact marker still works.
void Place(engine::Transform* t, Vector3 at) {
  if (t != nullptr) t->set_position(at);
}

void Hide(const Ref<engine::Transform>& t) {
  if (t) t->game_object()->SetActive(false);
}

void Play(std::string_view name, int clip) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(name, clip, 1.0f);
}

}  // namespace

// Runs one frame of one beam set and changes its end point in place, so the position carries over
// to the next frame. The firing flag and both timers are shared by the sets: pass use_timers as
// true in one call per frame, since a second such call would run the cycle at double speed. With
// use_timers false the set follows the cycle without advancing it.
void BossEncounter::UpdateTwinBeam(Vector3& end, Vector3 aim, Vector3 emitter_1, Vector3 emitter_2,
                                   bool track_while_charging, engine::Transform* impact, engine::Transform* beam_1,
                                   engine::Material* material_1, engine::Transform* beam_2,
                                   engine::Material* material_2, bool face, bool use_timers) {
  const float dt = engine::Time::delta_time();
  if (firing) {
    if (use_timers) {
      fire_timer -= dt;
      if (fire_timer <= 0) {
        // Refilled as it runs out, so the next firing starts with the full time.
        fire_timer = fire_time;
        firing = false;
        beam_done = true;
        SetImpactMarkersActive(false);
      }
    }
    // The beams are still drawn in the frame their time runs out; the state hides them.
    Place(impact, end);
    // The ray starts at emitter 2, but both beams are drawn to the point it yields. The marker was
    // placed before this step, so it shows the end point as it stood a frame earlier.
    TrackBeamEnd(end, aim, emitter_2);
    StretchBeam(emitter_1, end, kBeamColour, kBeamWidth, beam_1, material_1);
    StretchBeam(emitter_2, end, kBeamColour, kBeamWidth, beam_2, material_2);
  } else {
    if (use_timers) {
      charge_timer -= dt;
      if (charge_timer <= 0) {
        charge_timer = charge_time;
        firing = true;
        SetImpactMarkersActive(true);
        charge_effects_spawned = false;
        Play(kBeamSound, 0);
        Play(kBossSound, 9);
        // StopBeams clears this flag. If the boss fires again before that, the sounds replay but
        // the effects do not.
        if (!fire_effects_spawned) {
          SpawnFireEffects();
          fire_effects_spawned = true;
        }
      }
    }
    // With a charge_time of 2 this opens once charge_timer is below 1.6, which is 0.4 seconds in.
    // In the frame that starts firing the timer has just been refilled to 2, so the test fails and
    // charge_effects_spawned stays cleared for the next charge.
    if (charge_timer < kChargeEffectsAt * charge_time) {
      if (track_while_charging) TrackBeamEnd(end, aim, emitter_2);
      if (!charge_effects_spawned) {
        charge_effects_spawned = true;
        SpawnChargeEffects();
      }
    }
    Place(impact, end);
  }
  if (face) FaceBeam();
}

// Yaws the turning transform by the angle between a reference direction and the line to end_a,
// whichever end point the caller was moving.
void BossEncounter::FaceBeam() {
  Vector3 forward;
  Vector3 reference;
  // Off the anchors the angle is measured from the stored start direction, which does not turn
  // with the boss, so the result does not build up from frame to frame.
  if (!attached) {
    forward = Vector3{start_forward_x, 0, start_forward_z};
    reference = upper_pivot ? upper_pivot->position() : transform()->position();
  } else if (state == 6 && ring_head) {
    forward = ring_head->transform()->forward();
    reference = ring_head->transform()->position();
  } else {
    forward = transform()->forward();
    const Ref<engine::Transform>& origin = player_behind ? beam_origin_back : beam_origin_front;
    reference = origin ? origin->position() : transform()->position();
  }
  // Only x and z enter the angle, so an end point far below the boss does not tilt it. The angle
  // is negated below to become a yaw.
  const float m = engine::Vector2::SignedAngle(engine::Vector2{forward.x, forward.z},
                                               engine::Vector2{end_a.x - reference.x, end_a.z - reference.z});
  engine::Transform& turning = turning_transform ? *turning_transform : *transform();
  turning.set_local_rotation(engine::Quaternion::Euler(turn_pitched ? -90.0f : 0.0f, -m, 0));
}

// Snaps the end point to the geometry found along the ray, then slides it level towards the aim.
// Height changes only through the snap, so the beam follows slopes and steps one frame after it
// slides onto them.
void BossEncounter::TrackBeamEnd(Vector3& end, Vector3 aim, Vector3 origin) {
  const Vector3 to_end = end - origin;
  if (to_end.sqr_magnitude() > 0) {
    // Cleared first so that a miss does not leave the previous frame's hit behind.
    last_beam_hit = {};
    // The end point stops on level geometry (a body with a rigidbody, the player or an enemy, does
    // not stop it) and slides along it.
    if (engine::Physics::Raycast(origin, to_end.normalized(), last_beam_hit, kRayLength, beam_ray_mask.value) &&
        last_beam_hit.collider && !last_beam_hit.collider->attached_rigidbody()) {
      end = last_beam_hit.point;
    }
  }
  // Beyond 1 unit the end point moves at full beam_end_speed; closer in, the step shrinks with the
  // distance, so it settles without overshooting. At speed 4, an aim 5 units away gives 4 units
  // per second, one 0.5 away gives 2.
  Vector3 d{aim.x - end.x, 0, aim.z - end.z};
  if (d.sqr_magnitude() > 1.0f) d = d.normalized();
  end += d * (engine::Time::delta_time() * beam_end_speed);
}

void BossEncounter::StretchBeam(Vector3 from, Vector3 to, engine::Color tint, float width, engine::Transform* beam,
                                engine::Material* material) {
  if (beam == nullptr) return;
  beam->game_object()->SetActive(true);
  beam->set_position((from + to) * 0.5f);
  const Vector3 along = from - to;
  // Emitter and end point in the same place give no direction, so the old rotation is kept.
  // Otherwise the extra 90 degrees about x lay the beam's y axis, the one scaled below, along the
  // line.
  if (along.sqr_magnitude() > 0)
    beam->set_rotation(engine::Quaternion::LookRotation(along) * engine::Quaternion::AngleAxis(90.0f, Vector3::right()));
  // Half the length suits a mesh 2 units tall at scale 1: points 8 apart give a y scale of 4,
  // centred on their midpoint.
  beam->set_local_scale(Vector3{width, along.magnitude() / 2.0f, width});
  if (material != nullptr) material->SetColor(kBeamTint, tint);
}

// One pooled effect on every active emitter, parented to it.
void BossEncounter::SpawnEmitterEffects(std::string_view effect) {
  auto spawn = [effect](const Ref<engine::Transform>& at) {
    if (at) PooledSpawner::SpawnAt(std::string(effect), at->position(), at, 1.0f, true);
  };
  spawn(emitter_a1), spawn(emitter_a2);
  // The phase flags decide which sets count as active here, in StopBeams and in
  // SetImpactMarkersActive, so a new set has to be added to all three.
  if (phase2) spawn(emitter_b1), spawn(emitter_b2);
  if (phase3) spawn(emitter_c1), spawn(emitter_c2), spawn(emitter_d2), spawn(emitter_d1);
}

// Hides the beams and markers but leaves firing and both timers alone; a caller that wants a fresh
// charge has to reset those itself.
void BossEncounter::StopBeams() {
  Hide(beam_a1), Hide(beam_a2);
  if (phase2) Hide(beam_b1), Hide(beam_b2);
  if (phase3) Hide(beam_c1), Hide(beam_c2), Hide(beam_d1), Hide(beam_d2);
  SetImpactMarkersActive(false);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->StopSound(std::string(kBeamSound));
  fire_effects_spawned = false;
}

void BossEncounter::SetImpactMarkersActive(bool on) {
  auto set = [on](const Ref<engine::Transform>& t) {
    if (t) t->game_object()->SetActive(on);
  };
  set(impact_a);
  if (phase2) set(impact_b);
  if (phase3) set(impact_c), set(impact_d);
}

// Draws a further set in step with the shared cycle: it reads firing and charge_timer but never
// advances them, does not turn the boss, and holds its end point still during the charge. A set
// lacking an emitter is skipped.
void BossEncounter::FollowSet(Vector3& end, Vector3 aim, const Ref<engine::Transform>& e1,
                              const Ref<engine::Transform>& e2, const Ref<engine::Transform>& b1,
                              const Ref<engine::Material>& m1, const Ref<engine::Transform>& b2,
                              const Ref<engine::Material>& m2, const Ref<engine::Transform>& impact) {
  if (!e1 || !e2) return;
  if (firing) {
    Place(impact.get(), end);
    TrackBeamEnd(end, aim, e2->position());
    StretchBeam(e1->position(), end, kBeamColour, kBeamWidth, b1.get(), m1.get());
    StretchBeam(e2->position(), end, kBeamColour, kBeamWidth, b2.get(), m2.get());
  } else {
    // The flag is shared and SpawnChargeEffects covers the emitters of all active sets, so
    // whichever set gets here first spawns them for the others too.
    if (charge_timer < kChargeEffectsAt * charge_time && !charge_effects_spawned) {
      charge_effects_spawned = true;
      SpawnChargeEffects();
    }
    Place(impact.get(), end);
  }
}

}  // namespace game
